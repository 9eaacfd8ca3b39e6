"""A student at the keyboard of the real program, on the X display of the Wine session: what the
Windows tests drive orvanta.exe with, the same keys as for the Linux program they compare it to.
No mouse, so that no position of the window's controls has to be known."""

import re
import subprocess
import time

# A configuration for a run that the same keys make the same on every system: questions and
# answers in the bank's order, registration required, results in a .CSV file numbered 01.
RUN_INI = """code = {code}
[settings]
Require_Registration = 1
Results_Format = 1
Results_File_Number = 1
Allow_Return = 1
Allow_Skip = 1
Mandatory_Count = 5
"""

# The name in Latin letters: Wine takes no Cyrillic from the keys xdotool lends a letter for a
# moment (it keeps the first letter lent). The class, a Cyrillic one, is chosen from its list.
NAME = "Ivan Petrov"
CLASS = "10б"


def xdotool(*args):
    subprocess.run(["xdotool"] + list(args), check=True, timeout=60)


def window_of_the_test(timeout=60):
    """The program's window, by its caption, which ends in the version of its configuration."""
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", r"1\.27"],
                           capture_output=True, text=True, timeout=timeout)
    return found.stdout.split()[0]


def caption(window):
    return subprocess.run(["xdotool", "getwindowname", window], capture_output=True,
                          text=True, timeout=30).stdout.strip()


# The keys of a run: registration (the class " 9а", " 9б", ... "10б" down its list) and "Въведи"; the first question's first answer, the next
# question's second; "Изход" from the menu bar, and "Да" beside the default "Не".
REGISTER = [("type", "--delay", "100", NAME), ("key", "Tab"), ("type", "7"), ("key", "Tab"),
            ("key",) + ("Down",) * 8, ("key", "Tab", "space")]
TWO_ANSWERS = [("key", "space"), ("key", "Tab", "Tab", "Tab", "Tab", "space"),
               ("key", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "Down")]
LEAVE = [("key", "F10", "Return"), ("key", "shift+Tab", "space")]


def press(window, steps):
    xdotool("windowfocus", "--sync", window)
    for step in steps:
        xdotool(*step)
        time.sleep(0.7)


def run_at_the_keyboard(process):
    """Registers, answers the first question with its first answer and the second with its
    second, then leaves with "Изход" and "Да". Returns the caption the window had at first."""
    try:
        window = window_of_the_test()
        shown = caption(window)
        time.sleep(1)
        press(window, REGISTER + TWO_ANSWERS + LEAVE)
        process.wait(timeout=60)
    finally:
        # A program that did not end as a student ends it must not stay for the next test.
        if process.poll() is None:
            process.kill()
    return shown


def masked(data):
    """A results file with what the clock gives taken out: the date, the time, the seconds."""
    out = []
    for line in data.decode("cp1251").split("\r\n"):
        line = re.sub(r"\d\d-\d\d-\d\d\d\d", "{date}", line)
        line = re.sub(r"\d\d:\d\d:\d\d", "{time}", line)
        fields = line.split(",")
        if len(fields) == 11 and fields[4].strip().isdigit():
            fields[8] = "{s}"
        out.append(",".join(fields))
    return out
