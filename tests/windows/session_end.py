#!/usr/bin/env python3
"""The end of the Windows session (logging off, shutting down) reaching the student's program
under Wine: wineboot --end-session sends every window the query and the end of the session, as
Windows does. Before the test the program ends in order; during it, it writes what "Изход"
writes and leaves the run marker empty, as a run cut short does. And a program killed outright
(a power cut) leaves the marker empty, so that the next start is refused.

Usage: session_end.py WINDOWS_BUILD WINE_RUN
Runs in a Wine session (packaging/windows/wine-session): WINEPREFIX and DISPLAY are set.
"""

import os
import shutil
import subprocess
import sys
import time
import unittest

from student import CLASS, NAME, REGISTER, RUN_INI, TWO_ANSWERS, press, window_of_the_test

WINDOWS = WINE_RUN = ""


class SessionEnd(unittest.TestCase):
    def setUp(self):
        drive_c = os.path.join(os.environ["WINEPREFIX"], "drive_c")
        self.folder = os.path.join(drive_c, "Orvanta")
        self.test = os.path.join(drive_c, "TEST")
        for f in (self.folder, self.test):
            shutil.rmtree(f, ignore_errors=True)
            os.makedirs(f)
        shutil.copy(os.path.join(WINDOWS, "orvanta.exe"), self.folder)
        with open(os.path.join(self.folder, "run.ini"), "w", encoding="utf-8") as f:
            f.write(RUN_INI.format(code="GEOM10"))
        done = subprocess.run([WINE_RUN, os.path.join(WINDOWS, "orvanta-cfg.exe"), "write",
                               "C:\\Orvanta\\run.ini", "C:\\TEST\\GEOM10.CFG"],
                              capture_output=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.marker = os.path.join(self.test, "GEOM10.0AS")
        self.results = os.path.join(self.test, "GEOM1001.CSV")

    def start(self):
        program = subprocess.Popen([WINE_RUN, "C:\\Orvanta\\orvanta.exe"], cwd=self.folder)
        window = window_of_the_test()
        time.sleep(1)
        return program, window

    def end_the_session(self, program):
        # Windows, and Wine with it, ends a program soon after it has been told: what counts
        # is what the program has done by then.
        subprocess.run([WINE_RUN, "wineboot", "--end-session"], timeout=120,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        program.wait(timeout=60)

    def test_before_the_test_the_program_ends_in_order(self):
        program, _ = self.start()
        self.assertEqual(os.path.getsize(self.marker), 0)  # held open, not yet written
        self.end_the_session(program)
        with open(self.marker, "rb") as f:
            self.assertEqual(f.read(), b" \r\n")
        self.assertFalse(os.path.exists(self.results))

    def test_during_the_test_the_results_so_far_are_written(self):
        program, window = self.start()
        press(window, REGISTER + TWO_ANSWERS)
        self.end_the_session(program)
        with open(self.results, "rb") as f:
            lines = f.read().decode("cp1251").split("\r\n")
        # The file a run without supplementary help renews: the title row, the summary, the two
        # questions shown, and the last line's end.
        self.assertEqual(len(lines), 5, lines)
        self.assertTrue(lines[1].startswith("% успеваемост"), lines)
        self.assertTrue(lines[2].startswith("GEOM10," + CLASS + ",7," + NAME + ", 1, 1,"), lines)
        self.assertTrue(lines[3].startswith("GEOM10," + CLASS + ",7," + NAME + ", 2, 2,"), lines)
        self.assertEqual(os.path.getsize(self.marker), 0)

    def test_a_killed_run_is_refused_at_the_next_start(self):
        program, _ = self.start()
        program.kill()
        program.wait(timeout=60)
        self.assertEqual(os.path.getsize(self.marker), 0)
        again = subprocess.Popen([WINE_RUN, "C:\\Orvanta\\orvanta.exe"], cwd=self.folder)
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                "^Orvanta$"], capture_output=True, text=True, timeout=60)
        box = found.stdout.split()[0]
        time.sleep(0.5)
        press(box, [("key", "Return")])
        again.wait(timeout=60)
        self.assertEqual(os.path.getsize(self.marker), 0)  # the guard stays
        self.assertFalse(os.path.exists(self.results))


if __name__ == "__main__":
    WINDOWS, WINE_RUN = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1], verbosity=2)
