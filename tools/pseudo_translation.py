#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes a pseudo-translation of a Qt .ts file: every message's translation is its source
between the marks ⟦ and ⟧, so a window shown with it tells at a glance which texts went
through the translation and which did not.

    pseudo_translation.py IN.ts [IN.ts...] OUT.ts
"""
import sys
import xml.etree.ElementTree as ElementTree


def main(source_paths, target_path):
    tree = ElementTree.parse(source_paths[0])
    root = tree.getroot()
    root.set("language", "eo")
    for path in source_paths[1:]:
        root.extend(ElementTree.parse(path).getroot().findall("context"))
    for message in root.iter("message"):
        source = message.findtext("source", default="")
        translation = message.find("translation")
        if translation is None:
            translation = ElementTree.SubElement(message, "translation")
        translation.attrib.clear()  # neither unfinished nor vanished: every one is used
        translation.text = "\u27e6" + source + "\u27e7"
    tree.write(target_path, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: pseudo_translation.py IN.ts [IN.ts...] OUT.ts")
    main(sys.argv[1:-1], sys.argv[-1])
