#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Every text the code marks for translation is translated: lupdate is run over the sources
into a scratch folder (as tools/update_translations.sh does for translations/), and every
message it finds must have a finished translation there, keeping the %1..%9 of its source.

    check_translations.py ROOT
"""
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree


def main(root):
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run([os.path.join(root, "tools", "update_translations.sh"), scratch],
                       check=True)
        for name in sorted(os.listdir(scratch)):
            for context in ElementTree.parse(os.path.join(scratch, name)).getroot():
                where = context.findtext("name")
                for message in context.iter("message"):
                    source = message.findtext("source") or ""
                    translation = message.find("translation")
                    text = translation.text if translation is not None else None
                    if translation is None or translation.get("type") == "unfinished" or not text:
                        problems.append(f"{name}: {where}: not translated: {source!r}")
                    elif sorted(re.findall(r"%[1-9]", source)) != sorted(re.findall(r"%[1-9]", text)):
                        problems.append(f"{name}: {where}: other places (%N) than {source!r}")
    for problem in problems:
        print(problem)
    if problems:
        print("Run tools/update_translations.sh and translate what it marks unfinished.")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
