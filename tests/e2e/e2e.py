#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A new user's roads through the real editor: the built binary in a real X window (Xvfb),
driven with xdotool at the client coordinates of the window's layout, with the saves and
the settings file checked byte by byte afterwards.

Usage: e2e.py BINARY ASSETS_DIR REFERENCE_PNG [--update-reference]
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

BINARY, ASSETS, REFERENCE = (os.path.abspath(a) for a in sys.argv[1:4])
UPDATE_REFERENCE = "--update-reference" in sys.argv

FIRST_GM1, STRIDE_GM = 1958, 236
SKILLS, CODES, COUNTS, SPELLS = 53, 91, 96, 138

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def make_save(path):
    """A .GM1 save: a never-zero pattern, 54 named heroes with known skills and armies, and
    what the game writes in every save: the map's size, the campaign field, slot numbers."""
    length = FIRST_GM1 + 54 * STRIDE_GM + 64
    data = bytearray((1 + (i * 37 + i // 251) % 255) for i in range(length))
    data[0:8] = (108).to_bytes(4, "little") * 2
    data[662:666] = bytes(4)
    for slot in range(54):
        rec = FIRST_GM1 + slot * STRIDE_GM
        data[rec - 8] = slot
        data[rec:rec + 12] = (b"Hero%02d" % slot).ljust(12, b"\0")
        data[rec + SKILLS:rec + SKILLS + 4] = bytes([5, 1, 2, 3])
        data[rec + CODES:rec + CODES + 5] = bytes([1, 255, 255, 255, 255])
        data[rec + COUNTS:rec + COUNTS + 10] = bytes([12, 0] + [0, 0] * 4)
        data[rec + SPELLS:rec + SPELLS + 65] = bytes(65)
    with open(path, "wb") as f:
        f.write(data)
    return bytes(data)


def changed(before, after):
    return {i for i in range(min(len(before), len(after))) if before[i] != after[i]}


def field(slot, offset):
    return FIRST_GM1 + slot * STRIDE_GM + offset


class X:
    """One Xvfb display and xdotool on it."""

    def __init__(self):
        # Xvfb picks a free display itself and tells it through a pipe, so runs side by side
        # never race for the same number.
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                                        "-nolisten", "tcp"], pass_fds=(write_end,),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = f":{number}"
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("QT_QPA_PLATFORM", None)
        time.sleep(0.3)

    def close(self):
        self.server.terminate()
        self.server.wait(timeout=5)

    def run(self, *args, check_rc=True):
        out = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=20)
        if check_rc and out.returncode != 0:
            raise RuntimeError(f"xdotool {' '.join(args)}: {out.stderr.strip()}")
        return out.stdout.rstrip("\n")

    def window(self, name, timeout=10):
        """The visible window whose title matches the regular expression `name`."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            out = self.run("search", "--onlyvisible", "--name", name, check_rc=False)
            if out:
                return out.split()[-1]
            time.sleep(0.1)
        raise RuntimeError(f"no window named {name!r}")

    def gone(self, name, timeout=10):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if not self.run("search", "--onlyvisible", "--name", name, check_rc=False):
                return True
            time.sleep(0.1)
        return False

    def geometry(self, window):
        out = self.run("getwindowgeometry", "--shell", window)
        values = dict(line.split("=") for line in out.splitlines())
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def click(self, window, x, y, count=1):
        # With no window manager the keyboard follows the pointer.
        self.run("mousemove", "--window", window, str(x), str(y))
        time.sleep(0.15)
        self.run("click", "--repeat", str(count), "--delay", "80", "1")
        time.sleep(0.3)

    def key(self, *keys):
        self.run("key", "--delay", "60", *keys)
        time.sleep(0.3)

    def type(self, text):
        self.run("type", "--delay", "60", text)
        time.sleep(0.3)

    def shot(self, window, path):
        subprocess.run(["import", "-window", window, path], env=self.env, check=True, timeout=20)


class Editor:
    """The editor started from `start` as its start folder; client coordinates as laid out."""

    CLIENT_HEIGHT = 407

    def __init__(self, x, start):
        self.x = x
        self.process = subprocess.Popen([BINARY], cwd=start, env=x.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.window = x.window(r"^ Heroes II Valmora \(")
        time.sleep(0.5)
        width, height = x.geometry(self.window)
        self.menu = height - self.CLIENT_HEIGHT  # the menu bar sits above the client area
        self.size = (width, height)

    def click(self, cx, cy, count=1):
        self.x.click(self.window, cx, cy + self.menu, count)

    def title(self):
        return self.x.run("getwindowname", self.window)

    def wait_exit(self, timeout=10):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()


def compare_layout(shot, reference):
    """Loose: same size, and the parts of the window that hold no paths or file names look
    as they did (the pictures, the hero editor, the buttons and the status bar)."""
    def size(path):
        out = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True)
        return tuple(int(v) for v in out.stdout.split())

    check(size(shot) == size(reference), f"main window is {size(shot)}, reference {size(reference)}")
    if size(shot) != size(reference):
        return
    menu = size(shot)[1] - Editor.CLIENT_HEIGHT
    for name, (x, y, w, h) in {"pictures": (352, 8, 233, 153), "hero editor": (6, 178, 339, 167),
                               "buttons": (6, 350, 579, 33), "status bar": (0, 388, 592, 19)}.items():
        crop = f"{w}x{h}+{x}+{y + menu}"
        out = subprocess.run(["compare", "-metric", "AE", "-fuzz", "15%",
                              f"{shot}[{crop}]", f"{reference}[{crop}]", "null:"],
                             capture_output=True, text=True)
        differing = float(out.stderr.split()[0]) if out.stderr.strip() else 1e9
        check(differing <= 0.03 * w * h, f"layout of the {name}: {int(differing)} of {w * h} pixels differ")


def main():
    x = X()
    root = tempfile.mkdtemp(prefix="valmora-e2e-")
    try:
        start = os.path.join(root, "start")
        saves = os.path.join(start, "saves")
        os.makedirs(saves)
        for name in ("music1.mid", "music2.mid", "music3.mid", "Click.wav", "Readme.txt"):
            shutil.copy(os.path.join(ASSETS, name), start)
        save = os.path.join(saves, "QUEST.GM1")
        original = make_save(save)

        editor = Editor(x, start)
        try:
            check(editor.title() == " Heroes II Valmora (No File)", "starts with no file")
            shot = os.path.join(root, "main.png")
            x.shot(editor.window, shot)
            if UPDATE_REFERENCE:
                shutil.copy(shot, REFERENCE)
            compare_layout(shot, REFERENCE)

            # Browse: the folder list shows "/", then the chain down to the start folder,
            # then its subfolders; "saves" is the first of those.
            depth = len([p for p in start.split("/") if p]) + 1
            editor.click(60, 56 + 16 * depth + 8, count=2)
            editor.click(260, 42 + 8, count=2)  # the only save, first in the file list
            check(editor.title() == f" Heroes II Valmora ({save})", "the double-clicked save is open")

            editor.click(96 + 8, 217 + 10)      # Attack
            x.key("ctrl+a")
            x.type("12")
            editor.click(456 + 60, 354 + 12)    # "&Save changes"
            with open(save, "rb") as f:
                after = f.read()
            check(changed(original, after) == {field(0, SKILLS)} and after[field(0, SKILLS)] == 12,
                  "attack 12 written into hero 0 and nothing else")
            backups = os.path.join(start, "Backups")
            folders = os.listdir(backups) if os.path.isdir(backups) else []
            # "QUEST.GM1 copies " and a hash of the save's full path, which its note names.
            own = folders[0] if len(folders) == 1 else ""
            check(own.startswith("QUEST.GM1 copies ") and len(own) == len("QUEST.GM1 copies ") + 16,
                  "the copies go into a folder of the save's own in Backups")
            backups = os.path.join(backups, own)
            note = os.path.join(backups, "save path.txt")
            check(os.path.isfile(note) and open(note, "rb").read() == os.fsencode(os.path.realpath(save)) + b"\n",
                  "the save's folder of copies names the save's full path")
            copies = sorted(n for n in os.listdir(backups) if n != "save path.txt") if own else []
            check(len(copies) == 1 and copies[0].startswith("QUEST ") and copies[0].endswith(".GM1")
                  and open(os.path.join(backups, copies[0]), "rb").read() == original,
                  "the first save of the run left a copy of the save as it was in its folder of copies")

            editor.click(96 + 8, 248 + 10)      # Defence
            x.key("ctrl+a")
            x.type("33")
            editor.click(16 + 60, 187 + 10)     # the hero list opens
            x.key("Down", "Return")
            question = x.window("^Save changes\\?$")
            x.click(question, 32 + 37, 65 + 12)  # "Save"
            check(x.gone("^Save changes\\?$"), "the question closes")
            with open(save, "rb") as f:
                after2 = f.read()
            check(changed(after, after2) == {field(0, SKILLS + 1)} and after2[field(0, SKILLS + 1)] == 33,
                  "the switch saved hero 0's defence only")

            editor.click(13 + 62, 354 + 12)     # "Add / Remove spells", hero 1 now
            book = x.window("^Spell Book$")
            x.click(book, 240 + 28, 392 + 12)   # "All"
            x.click(book, 16 + 64, 440 + 16)    # "Save Spell List"
            check(x.gone("^Spell Book$"), "the spell book closes")
            with open(save, "rb") as f:
                after3 = f.read()
            area = set(range(field(1, SPELLS), field(1, SPELLS) + 65))
            check(changed(after2, after3) == area and after3[field(1, SPELLS):field(1, SPELLS) + 65] == b"\1" * 65,
                  "hero 1's spell book holds all 65 spells and nothing else changed")
            check(len(after3) == len(original), "the save kept its length")
            check(sorted(n for n in os.listdir(backups) if n != "save path.txt") == copies,
                  "later saves of the run make no further copy")

            editor.click(300, 170)              # the window's background, then the menu key
            x.key("alt+q")
            quit_dialog = x.window("^End Program$")
            x.click(quit_dialog, 24 + 44, 60 + 12)  # "Yes"
            check(editor.wait_exit() == 0, "the program ends after \"Yes\"")
        finally:
            editor.kill()

        setup_path = os.path.join(start, "Setup.Tuv")
        setup = open(setup_path, "rb").read() if os.path.exists(setup_path) else b""
        check(setup == bytes([0xFF, 0, 0, 0, 0xFF, 1, 0]) + os.fsencode(os.path.realpath(saves)),
              "Setup.Tuv holds the default settings and the saves folder")

        # Second start: the browser opens on the stored folder.
        editor = Editor(x, start)
        try:
            editor.click(260, 42 + 8, count=2)
            check(editor.title() == f" Heroes II Valmora ({os.path.realpath(save)})",
                  "the next start browses the stored folder")
            editor.click(300, 170)
            x.key("alt+q")
            quit_dialog = x.window("^End Program$")
            x.key("Return")                     # "No" has the focus
            check(x.gone("^End Program$") and editor.process.poll() is None, "Enter answers \"No\"")
            editor.click(300, 170)
            x.key("alt+q")
            x.click(x.window("^End Program$"), 24 + 44, 60 + 12)
            check(editor.wait_exit() == 0, "the second run ends after \"Yes\" too")
        finally:
            editor.kill()
    finally:
        x.close()
        shutil.rmtree(root, ignore_errors=True)

    print(f"{len(failures)} failed" if failures else "all roads passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
