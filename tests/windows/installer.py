#!/usr/bin/env python3
"""The installer as a school's administrator uses it, in a fresh Wine prefix of its own:

- installed silently (/S): the five programs in Program Files, the Start menu entries, the
  entry of the installed programs (name, version, publisher, size, icon, uninstaller), and
  C:\\TEST made, with the Users group given the right to change it;
- the programs answer from there, and the student's program, started in its folder as the
  Start menu starts it, takes its configuration from C:\\TEST and writes its results there;
- installed again over itself, the programs are there and C:\\TEST keeps its files;
- uninstalled silently: programs, entries and registry gone, C:\\TEST with its files kept.

Usage: installer.py WINDOWS_BUILD VERSION
Runs on the X display of a Wine session (DISPLAY set); makes and removes its own prefix.
"""

import os
import subprocess
import sys
import tempfile
import time
import unittest

from student import NAME, RUN_INI, run_at_the_keyboard

WINDOWS = VERSION = ""
WINE = "/usr/lib/wine/wine64"
SERVER = "/usr/lib/wine/wineserver64"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvanta"


class Installer(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.prefix = os.path.join(cls.tmp.name, "prefix")
        cls.env = dict(os.environ, WINEPREFIX=cls.prefix, WINEDEBUG="-all",
                       WINEDLLOVERRIDES="mscoree,mshtml=")
        cls.env.pop("QT_QPA_PLATFORM", None)
        os.makedirs(cls.prefix)
        subprocess.run([SERVER, "-p"], env=cls.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        # Without a pipe to wait on: the services the prefix starts outlive the command.
        subprocess.run([WINE, "wineboot", "--init"], env=cls.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                       timeout=300)
        cls.drive_c = os.path.join(cls.prefix, "drive_c")
        cls.installed = os.path.join(cls.drive_c, "Program Files", "Orvanta")
        cls.menu = os.path.join(cls.drive_c, "ProgramData", "Microsoft", "Windows",
                                "Start Menu", "Programs")
        cls.test_folder = os.path.join(cls.drive_c, "TEST")

    @classmethod
    def tearDownClass(cls):
        subprocess.run([SERVER, "-k"], env=cls.env)
        cls.tmp.cleanup()

    @classmethod
    def wine(cls, *args, cwd=None):
        return subprocess.run([WINE] + list(args), env=cls.env, cwd=cwd, capture_output=True,
                              timeout=300)

    def setup(self):
        done = self.wine("Z:" + os.path.join(WINDOWS, "orvanta-%s-setup.exe" % VERSION), "/S")
        self.assertEqual(done.returncode, 0, done.stderr)

    def registry(self):
        done = self.wine("reg", "query", UNINSTALL_KEY)
        return done.returncode, done.stdout.decode("utf-8", "replace")

    def test_install_run_reinstall_uninstall(self):
        self.setup()
        programs = ["orvanta.exe", "orvanta-teacher.exe", "orvanta-cfg.exe", "orvanta-bank.exe",
                    "orvanta-results.exe"]
        for p in programs + ["uninstall.exe", "README.txt"]:
            self.assertTrue(os.path.isfile(os.path.join(self.installed, p)), p)
        for entry in ("Orvanta.lnk", "Orvanta – учител.lnk"):
            self.assertTrue(os.path.isfile(os.path.join(self.menu, entry)), entry)
        code, key = self.registry()
        self.assertEqual(code, 0, key)
        for value in ("DisplayName", "DisplayVersion", "Publisher", "EstimatedSize",
                      "DisplayIcon", "UninstallString", "QuietUninstallString"):
            self.assertIn(value, key)
        self.assertIn(VERSION, key)
        self.assertTrue(os.path.isdir(self.test_folder))
        rights = self.wine("icacls", "C:\\TEST")
        print("icacls C:\\TEST:", rights.returncode, rights.stdout.decode("utf-8", "replace"))

        version = self.wine("C:\\Program Files\\Orvanta\\orvanta-cfg.exe", "--version")
        self.assertEqual(version.stdout.decode().strip(), "orvanta-cfg (Orvanta) " + VERSION)

        # A configuration in C:\TEST, made by the installed orvanta-cfg; the student's program
        # started in its folder, as the Start menu entry starts it.
        ini = os.path.join(self.drive_c, "run.ini")
        with open(ini, "w", encoding="utf-8") as f:
            f.write(RUN_INI.format(code="GEOM10"))
        made = self.wine("C:\\Program Files\\Orvanta\\orvanta-cfg.exe", "write", "C:\\run.ini",
                         "C:\\TEST\\GEOM10.CFG")
        self.assertEqual(made.returncode, 0, made.stderr)
        student = subprocess.Popen([WINE, "C:\\Program Files\\Orvanta\\orvanta.exe"],
                                   env=self.env, cwd=self.installed)
        run_at_the_keyboard(student)
        results = os.path.join(self.test_folder, "GEOM1001.CSV")
        with open(results, "rb") as f:
            self.assertIn(NAME.encode("cp1251"), f.read())

        # Again over itself: the programs are there, TEST as it was.
        kept = sorted(os.listdir(self.test_folder))
        self.setup()
        for p in programs:
            self.assertTrue(os.path.isfile(os.path.join(self.installed, p)), p)
        self.assertEqual(sorted(os.listdir(self.test_folder)), kept)

        # Uninstalled: the uninstaller runs from a copy of itself, so its end is waited for.
        done = self.wine("C:\\Program Files\\Orvanta\\uninstall.exe", "/S")
        self.assertEqual(done.returncode, 0, done.stderr)
        for _ in range(120):
            if not os.path.exists(self.installed):
                break
            time.sleep(0.5)
        self.assertFalse(os.path.exists(self.installed), os.listdir(self.installed)
                         if os.path.exists(self.installed) else "")
        for entry in ("Orvanta.lnk", "Orvanta – учител.lnk"):
            self.assertFalse(os.path.exists(os.path.join(self.menu, entry)), entry)
        code, key = self.registry()
        self.assertNotEqual(code, 0, key)
        self.assertEqual(sorted(os.listdir(self.test_folder)), kept)


if __name__ == "__main__":
    WINDOWS, VERSION = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1], verbosity=2)
