#!/usr/bin/env python3
"""The Windows programs under Wine against the Linux ones, on the same input: the files a school
keeps must not depend on the system that wrote them.

- orvanta-cfg.exe writes the same .CFG bytes from the same INI file, and shows it the same;
- orvanta-bank.exe checks the sample bank as orvanta-bank does;
- orvanta-results.exe writes the same CSV bytes of a class's results, and a report of the same
  pages and words;
- orvanta.exe, started in a folder on drive C: with its configuration in C:\\TEST, run by a
  student at the keyboard (registration, two answers, "Изход"), writes the same results file,
  under the same name, as the Linux program for the same keys: code page 1251, CR LF, byte for
  byte but for the date, the time and the seconds, which the clock gives.

Usage: same_as_linux.py LINUX_BUILD WINDOWS_BUILD SOURCE_DIR WINE_RUN
Runs in a Wine session (packaging/windows/wine-session): WINEPREFIX and DISPLAY are set.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from student import NAME, RUN_INI, masked, run_at_the_keyboard

LINUX = WINDOWS = SOURCE = WINE_RUN = ""


def linux(program):
    return [os.path.join(LINUX, program)]


def windows(program):
    return [WINE_RUN, os.path.join(WINDOWS, program + ".exe")]


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, timeout=120, **kwargs)


def text(output):
    """A program's printed text, whatever the line ends of its system."""
    return output.decode("utf-8").replace("\r\n", "\n")


def as_linux_paths(output):
    """The paths a Windows program under Wine writes (Z:\\tmp\\x) as Linux names them (/tmp/x):
    the one difference there must be."""
    return re.sub(r"Z:(\\[^,\r\n:]*)", lambda m: m.group(1).replace("\\", "/"), output)


def z(path):
    """A Linux path as a Windows program under Wine names it."""
    return "Z:" + path.replace("/", "\\")


class ToolsAgree(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)

    def path(self, name):
        return os.path.join(self.tmp.name, name)

    def test_the_configuration_file_is_the_same(self):
        ini = os.path.join(SOURCE, "banks", "sample", "demo.ini")
        a = run(linux("orvanta-cfg") + ["write", ini, self.path("linux.CFG")])
        b = run(windows("orvanta-cfg") + ["write", z(ini), z(self.path("windows.CFG"))])
        self.assertEqual(a.returncode, 0, a.stderr)
        self.assertEqual(b.returncode, 0, b.stderr)
        with open(self.path("linux.CFG"), "rb") as f, open(self.path("windows.CFG"), "rb") as g:
            self.assertEqual(f.read(), g.read())
        a = run(linux("orvanta-cfg") + ["show", self.path("linux.CFG")])
        b = run(windows("orvanta-cfg") + ["show", z(self.path("linux.CFG"))])
        self.assertEqual(text(b.stdout), text(a.stdout))

    def test_the_sample_bank_checks_the_same(self):
        bank = os.path.join(SOURCE, "banks", "sample")
        a = run(linux("orvanta-bank") + ["check", bank])
        b = run(windows("orvanta-bank") + ["check", z(bank)])
        self.assertEqual(a.returncode, 0, a.stderr)
        self.assertEqual(b.returncode, 0, text(b.stderr))
        self.assertEqual(as_linux_paths(text(b.stdout)), text(a.stdout))

    def test_a_class_s_results_give_the_same_csv_and_report(self):
        # The folder named as a teacher in it names it, so that the file column is the same.
        subprocess.run(linux("orvanta-small-class") + [self.path("class")], check=True)
        outputs = {}
        for system, program in (("linux", linux), ("windows", windows)):
            done = run(program("orvanta-results") + [
                "class", "--runs", "runs-%s.csv" % system, "--items", "items-%s.csv" % system,
                "--pdf", "report-%s.pdf" % system], cwd=self.tmp.name)
            self.assertEqual(done.returncode, 0, text(done.stderr))
            outputs[system] = text(done.stdout)
        self.assertEqual(as_linux_paths(outputs["windows"]), outputs["linux"])
        for kind in ("runs", "items"):
            with open(self.path(kind + "-linux.csv"), "rb") as f, \
                    open(self.path(kind + "-windows.csv"), "rb") as g:
                on_windows = as_linux_paths(g.read().decode("utf-8")).encode("utf-8")
                self.assertEqual(on_windows, f.read(), kind)
        # The report as poppler reads it: the same pages and the same words; the lines may
        # break elsewhere, the fonts being drawn by another system.
        words = {}
        for system in ("linux", "windows"):
            done = run(["pdftotext", "-layout", self.path("report-%s.pdf" % system), "-"])
            self.assertEqual(done.returncode, 0)
            words[system] = (done.stdout.count(b"\f"), sorted(text(done.stdout).split()))
        self.assertGreaterEqual(words["linux"][0], 2)
        self.assertEqual(words["windows"], words["linux"])


class StudentRun(unittest.TestCase):
    def test_the_same_keys_write_the_same_results_file(self):
        with tempfile.TemporaryDirectory() as home:
            test_folder = os.path.join(home, "TEST")
            os.makedirs(test_folder)
            with open(os.path.join(home, "run.ini"), "w", encoding="utf-8") as f:
                f.write(RUN_INI.format(code="GEOM10"))
            subprocess.run(linux("orvanta-cfg") + ["write", os.path.join(home, "run.ini"),
                                                   os.path.join(test_folder, "GEOM10.CFG")],
                           check=True, capture_output=True)
            env = dict(os.environ, HOME=home, QT_QPA_PLATFORM="xcb")
            run_at_the_keyboard(subprocess.Popen(linux("orvanta"), env=env))
            with open(os.path.join(test_folder, "GEOM1001.CSV"), "rb") as f:
                on_linux = f.read()

        drive_c = os.path.join(os.environ["WINEPREFIX"], "drive_c")
        program_folder = os.path.join(drive_c, "Orvanta")
        wine_test = os.path.join(drive_c, "TEST")
        shutil.rmtree(program_folder, ignore_errors=True)
        shutil.rmtree(wine_test, ignore_errors=True)
        os.makedirs(program_folder)
        os.makedirs(wine_test)
        shutil.copy(os.path.join(WINDOWS, "orvanta.exe"), program_folder)
        with open(os.path.join(program_folder, "run.ini"), "w", encoding="utf-8") as f:
            f.write(RUN_INI.format(code="GEOM10"))
        made = run(windows("orvanta-cfg") + ["write", "C:\\Orvanta\\run.ini",
                                             "C:\\TEST\\GEOM10.CFG"], cwd=program_folder)
        self.assertEqual(made.returncode, 0, text(made.stderr))
        run_at_the_keyboard(subprocess.Popen([WINE_RUN, "C:\\Orvanta\\orvanta.exe"],
                                             cwd=program_folder))
        self.assertEqual(sorted(os.listdir(wine_test)), ["GEOM10.CFG", "GEOM1001.CSV"])
        with open(os.path.join(wine_test, "GEOM1001.CSV"), "rb") as f:
            on_windows = f.read()

        self.assertIn(NAME.encode("cp1251"), on_windows)
        self.assertEqual(on_windows.count(b"\r\n"), on_windows.count(b"\n"))
        self.assertEqual(len(on_windows.split(b"\r\n")), 5, on_windows)
        self.assertEqual(masked(on_windows), masked(on_linux))


if __name__ == "__main__":
    LINUX, WINDOWS, SOURCE, WINE_RUN = sys.argv[1:5]
    unittest.main(argv=sys.argv[:1], verbosity=2)
