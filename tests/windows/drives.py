#!/usr/bin/env python3
"""Where the Windows program keeps its files, and test programs packed on one system for the
other, run under Wine as a student runs them:

- a program packed on Linux from the Windows orvanta.exe, started from a network drive S:,
  shows its own test and writes its results in S:\\TEST, not on the system drive; a damaged
  copy of it is refused;
- a program packed by the Windows orvanta-bank.exe from the Linux program runs on Linux.

Usage: drives.py LINUX_BUILD WINDOWS_BUILD SOURCE_DIR WINE_RUN
Runs in a Wine session (packaging/windows/wine-session): WINEPREFIX and DISPLAY are set.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from student import NAME, RUN_INI, run_at_the_keyboard, xdotool

LINUX = WINDOWS = SOURCE = WINE_RUN = ""


def configure(folder, code):
    """The configuration of a keyboard run of the test code, written into folder/TEST."""
    os.makedirs(os.path.join(folder, "TEST"), exist_ok=True)
    ini = os.path.join(folder, "run.ini")
    with open(ini, "w", encoding="utf-8") as f:
        f.write(RUN_INI.format(code=code))
    subprocess.run([os.path.join(LINUX, "orvanta-cfg"), "write", ini,
                    os.path.join(folder, "TEST", code + ".CFG")], check=True,
                   capture_output=True)


def start_in(folder, program):
    """program started with folder (a Windows path) as its working directory, as Explorer
    starts a program it shows in that folder. (A network folder without a drive letter cannot
    be one under Wine, which starts such a program in the Windows folder instead; its rule is
    checked on paths, by TestFolder.*.)"""
    return subprocess.Popen([WINE_RUN, "start", "/wait", "/d", folder, program])


class Drives(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        devices = os.path.join(os.environ["WINEPREFIX"], "dosdevices")
        # A network drive S:, as a school's server offers one.
        self.share = self.path("share")
        os.makedirs(self.share)
        link = os.path.join(devices, "s:")
        if os.path.lexists(link):
            os.remove(link)
        os.symlink(self.share, link)
        self.addCleanup(os.remove, link)
        self.system_test = os.path.join(os.environ["WINEPREFIX"], "drive_c", "TEST")
        shutil.rmtree(self.system_test, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.tmp.name, name)

    def pack(self, bank, out, program):
        done = subprocess.run([os.path.join(LINUX, "orvanta-bank"), "pack", bank, out,
                               "--program", program], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)

    def test_a_program_packed_on_linux_runs_from_a_network_drive(self):
        small = os.path.join(SOURCE, "tests", "fixtures", "small")
        programs = os.path.join(self.share, "programs")
        os.makedirs(programs)
        packed = os.path.join(programs, "small.exe")
        self.pack(small, packed, os.path.join(WINDOWS, "orvanta.exe"))
        configure(self.share, "SMALL")

        shown = run_at_the_keyboard(start_in("S:\\programs", "S:\\programs\\small.exe"))
        self.assertIn("Проба", shown)
        with open(os.path.join(self.share, "TEST", "SMALL01.CSV"), "rb") as f:
            results = f.read()
        self.assertIn(NAME.encode("cp1251"), results)
        self.assertEqual(len(results.split(b"\r\n")), 5, results)
        self.assertFalse(os.path.exists(self.system_test), "results on the system drive")

        # A byte of its test changed: the program says so and ends, and starts no run.
        with open(packed, "r+b") as f:
            f.seek(-200, os.SEEK_END)
            byte = f.read(1)
            f.seek(-200, os.SEEK_END)
            f.write(bytes([byte[0] ^ 0xFF]))
        marker = os.path.join(self.share, "TEST", "SMALL.0AS")
        self.assertFalse(os.path.exists(marker))
        damaged = start_in("S:\\programs", "S:\\programs\\small.exe")
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                "^Orvanta$"], capture_output=True, text=True, timeout=60)
        box = found.stdout.split()[0]
        time.sleep(0.5)
        xdotool("windowfocus", "--sync", box)
        xdotool("key", "Return")
        self.assertEqual(damaged.wait(timeout=60), 1)
        self.assertFalse(os.path.exists(marker))

    def test_a_program_packed_on_windows_runs_on_linux(self):
        small = os.path.join(SOURCE, "tests", "fixtures", "small")
        packed = self.path("small")
        done = subprocess.run([WINE_RUN, os.path.join(WINDOWS, "orvanta-bank.exe"), "pack",
                               "Z:" + small, "Z:" + packed, "--program",
                               "Z:" + os.path.join(LINUX, "orvanta")], capture_output=True)
        self.assertEqual(done.returncode, 0, done.stderr.decode("utf-8", "replace"))
        home = self.path("home")
        configure(home, "SMALL")
        env = dict(os.environ, HOME=home, QT_QPA_PLATFORM="xcb")
        os.chmod(packed, 0o755)
        shown = run_at_the_keyboard(subprocess.Popen([packed], env=env))
        self.assertIn("Проба", shown)
        with open(os.path.join(home, "TEST", "SMALL01.CSV"), "rb") as f:
            self.assertIn(NAME.encode("cp1251"), f.read())


if __name__ == "__main__":
    LINUX, WINDOWS, SOURCE, WINE_RUN = sys.argv[1:5]
    unittest.main(argv=sys.argv[:1], verbosity=2)
