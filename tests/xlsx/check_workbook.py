#!/usr/bin/env python3
"""The results workbook read back by openpyxl, a reader that shares nothing with the writer.

orvanta-results reads the small class's results files (tests/support/small_class.h) and writes
the two CSV files and the workbook in one run; every figure of the workbook is checked against
the CSV files and against the figures worked out by hand, and every sheet against the form a
teacher's spreadsheet needs: numbers as numbers, dates as dates, a frozen and filtered header row,
columns wide enough for their headers, and the charts.

Usage: check_workbook.py ORVANTA_RESULTS ORVANTA_SMALL_CLASS [EMULATOR...]

The programs of a cross build run through the emulator given after them (Wine for Windows).
"""

import csv
import datetime
import os
import subprocess
import sys
import tempfile
import unittest

import openpyxl
from openpyxl.utils import get_column_letter

RESULTS_TOOL = []
SMALL_CLASS = []

RUN_HEADERS = ["Тест", "Файл", "Клас", "№ в клас", "Име", "Дата", "Час", "Процент", "Оценка",
               "Показани въпроси", "Време (s)", "Завършен"]
ITEM_HEADERS = (["Тест", "Въпрос", "Показан", "Отговорен", "Верни", "% верни", "Дискриминация",
                 "Ср. време (s)", "Помощни текстове"]
                + ["Отговор %d" % a for a in range(1, 7)] + ["Бележка"])


def host_path(path):
    """A path as the programs wrote it, named as this script names it: a Windows program under
    Wine sees the Linux root as drive Z:."""
    if path.startswith("Z:\\"):
        return path[2:].replace("\\", "/")
    return path


def read_csv(path):
    with open(path, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f))
    return rows[0], rows[1:]


def data_rows(ws):
    return [row for row in ws.iter_rows(min_row=2) if any(c.value is not None for c in row)]


def fill_of(cell):
    rgb = cell.fill.fgColor.rgb if cell.fill and cell.fill.fill_type == "solid" else None
    return rgb[-6:].upper() if isinstance(rgb, str) else None


class Workbook(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        folder = os.path.join(cls.tmp.name, "results")
        subprocess.run(SMALL_CLASS + [folder, "--second-test"], check=True)
        cls.runs_csv = os.path.join(cls.tmp.name, "runs.csv")
        cls.items_csv = os.path.join(cls.tmp.name, "items.csv")
        cls.book_path = os.path.join(cls.tmp.name, "results.xlsx")
        done = subprocess.run(RESULTS_TOOL + [folder, "--runs", cls.runs_csv, "--items",
                               cls.items_csv, "--xlsx", cls.book_path],
                              capture_output=True, text=True)
        assert done.returncode == 0, done.stderr
        cls.book = openpyxl.load_workbook(cls.book_path)
        cls.run_header, cls.run_rows = read_csv(cls.runs_csv)
        cls.item_header, cls.item_rows = read_csv(cls.items_csv)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_each_test_has_its_four_sheets_named_with_its_code(self):
        self.assertEqual(self.book.sheetnames,
                         ["Ученици T", "Въпроси T", "Оценки T", "Тест T",
                          "Ученици U", "Въпроси U", "Оценки U", "Тест U"])

    def test_every_sheet_has_a_frozen_filtered_header_row_wide_enough(self):
        for ws in self.book.worksheets:
            with self.subTest(sheet=ws.title):
                self.assertEqual(ws.freeze_panes, "A2")
                self.assertTrue(ws.auto_filter.ref, "no autofilter")
                first = ws.auto_filter.ref.split(":")[0]
                self.assertTrue(first.endswith("1") and not first[-2].isdigit(), first)
                for cell in ws[1]:
                    if cell.value is None:
                        continue
                    self.assertTrue(cell.font.b, cell.value)
                    width = ws.column_dimensions[get_column_letter(cell.column)].width
                    self.assertGreaterEqual(width, len(cell.value), cell.value)

    def test_runs_sheet_carries_the_runs_csv_as_numbers_and_dates(self):
        self.assertEqual(self.run_header, ["test", "file", "class", "number", "name", "date",
                                           "time", "percent", "grade", "shown", "seconds",
                                           "finished"])
        checked = 0
        for code in ("T", "U"):
            ws = self.book["Ученици " + code]
            self.assertEqual([c.value for c in ws[1]], RUN_HEADERS)
            expected = [r for r in self.run_rows if r[0] == code]
            rows = data_rows(ws)
            self.assertEqual(len(rows), len(expected))
            for cells, want in zip(rows, expected):
                test, file, klass, number, name, date, time, percent, grade, shown, seconds, \
                    finished = want
                v = [c.value for c in cells]
                self.assertEqual(v[0], test)
                self.assertEqual(v[1], file)
                self.assertEqual(v[2], klass)
                self.assertEqual(cells[3].data_type, "n")
                self.assertEqual(v[3], int(number))
                self.assertEqual(v[4], name)
                self.assertTrue(cells[5].is_date)
                self.assertEqual(cells[5].number_format, "dd.mm.yyyy")
                self.assertEqual(v[5].date(), datetime.date.fromisoformat(date))
                self.assertTrue(cells[6].is_date)
                self.assertEqual(cells[6].number_format, "hh:mm:ss")
                self.assertEqual(v[6], datetime.time.fromisoformat(time))
                self.assertEqual(v[11], "да" if finished == "1" else "не")
                if finished == "1":
                    self.assertEqual(cells[7].data_type, "n")
                    self.assertEqual(cells[7].number_format, "0%")
                    self.assertAlmostEqual(v[7] * 100, int(percent), places=9)
                    self.assertEqual(v[8], grade)
                    self.assertEqual(v[9], int(shown))
                    self.assertEqual(v[10], int(seconds))
                    self.assertEqual(cells[10].number_format, "0")
                else:
                    self.assertEqual(v[7:11], [None] * 4)
                checked += 1
        self.assertEqual(checked, 8)  # six runs of T, two of U

    def test_items_sheet_carries_the_items_csv_and_marks_the_flagged_questions(self):
        checked = 0
        for code in ("T", "U"):
            ws = self.book["Въпроси " + code]
            self.assertEqual([c.value for c in ws[1]], ITEM_HEADERS)
            expected = [r for r in self.item_rows if r[0] == code]
            rows = data_rows(ws)
            self.assertEqual(len(rows), len(expected))
            for cells, want in zip(rows, expected):
                v = [c.value for c in cells]
                self.assertEqual(v[0], want[0])
                for col in (1, 2, 3, 4, 8) + tuple(range(9, 15)):
                    self.assertEqual(cells[col].data_type, "n")
                    self.assertEqual(v[col], int(want[col]), ITEM_HEADERS[col])
                self.assertEqual(cells[5].number_format, "0.0%")
                self.assertAlmostEqual(round(v[5] * 100, 1), float(want[5]))
                self.assertEqual(cells[6].number_format, "0.000")
                if want[6] == "":
                    self.assertIsNone(v[6])
                else:
                    self.assertAlmostEqual(round(v[6], 3), float(want[6]))
                self.assertEqual(cells[7].number_format, "0.0")
                self.assertAlmostEqual(round(v[7], 1), float(want[7]))
                checked += 1
        self.assertEqual(checked, 5)

        # Worked by hand: q2 and q3 tell the strong from the weak too little.
        ws = self.book["Въпроси T"]
        notes = {r[1].value: (r[15].value, {fill_of(c) for c in r}) for r in data_rows(ws)}
        self.assertEqual(notes[1], (None, {None}))
        for q in (2, 3):
            words, fills = notes[q]
            self.assertEqual(words, "слабо различава")
            self.assertEqual(len(fills), 1)
            self.assertIsNotNone(next(iter(fills)))
        self.assertAlmostEqual(ws["G2"].value, 0.480384, places=6)
        self.assertAlmostEqual(ws["F4"].value, 0.6)

    def test_grades_sheet_has_the_distribution_and_the_histogram_with_their_charts(self):
        ws = self.book["Оценки T"]
        self.assertEqual([c.value for c in ws[1]][:5],
                         ["Оценка", "Брой", "Дял", "Най-нисък процент", "Най-висок процент"])
        grades = [[c.value for c in r[:5]] for r in ws.iter_rows(min_row=2, max_row=4)]
        self.assertEqual(grades, [["Слаб (2.00)", 2, 0.4, 0, 0.25],
                                  ["Добър (4.00)", 2, 0.4, 0.5, 0.5],
                                  ["Отличен (6.00)", 1, 0.2, 1, 1]])
        self.assertIsNone(ws["A5"].value)
        self.assertEqual(ws["C2"].number_format, "0%")
        self.assertEqual(ws["G1"].value, "Процент успеваемост")
        bins = [(ws.cell(row=r, column=7).value, ws.cell(row=r, column=8).value)
                for r in range(2, 22)]
        self.assertEqual(bins[0], ("0–4", 1))
        self.assertEqual(bins[5], ("25–29", 1))
        self.assertEqual(bins[10], ("50–54", 2))
        self.assertEqual(bins[19], ("95–100", 1))
        self.assertEqual(sum(n for _, n in bins), 5)
        self.assertTrue(all(ws.cell(row=r, column=8).data_type == "n" for r in range(2, 22)))

        charts = ws._charts
        self.assertEqual(len(charts), 2)
        kinds = sorted(c.type for c in charts)
        self.assertEqual(kinds, ["bar", "col"])  # grades as bars, the histogram as columns
        refs = {c.type: (c.series[0].cat.strRef.f if c.series[0].cat.strRef
                         else c.series[0].cat.numRef.f, c.series[0].val.numRef.f)
                for c in charts}
        self.assertEqual(refs["bar"], ("'Оценки T'!$A$2:$A$4", "'Оценки T'!$B$2:$B$4"))
        self.assertEqual(refs["col"], ("'Оценки T'!$G$2:$G$21", "'Оценки T'!$H$2:$H$21"))

    def test_test_sheet_has_the_figures_and_the_files_read(self):
        ws = self.book["Тест T"]
        figures = {r[0].value: r[1] for r in ws.iter_rows(min_row=2, max_col=2)
                   if r[0].value is not None}
        self.assertEqual(figures["Тест"].value, "T")
        self.assertEqual(figures["Завършени изпълнения"].value, 5)
        self.assertEqual(figures["Незавършени изпълнения"].value, 1)
        self.assertAlmostEqual(figures["Среден процент"].value, 0.45)
        self.assertEqual(figures["Среден процент"].number_format, "0.0%")
        self.assertAlmostEqual(figures["Медиана на процентите"].value, 0.5)
        self.assertAlmostEqual(figures["Стандартно отклонение"].value, 1100 ** 0.5 / 100)
        kr20 = figures["Надеждност (алфа на Кронбах, KR-20)"]
        self.assertEqual(kr20.data_type, "n")
        self.assertAlmostEqual(kr20.value, 6 / 13)
        self.assertEqual(figures["Изпълнения в KR-20"].value, 5)
        self.assertEqual(figures["Прочетени файлове"].value, 4)
        self.assertEqual(figures["Повторени изпълнения, броени веднъж"].value, 3)
        self.assertEqual(figures["Нечетими редове и файлове"].value, 1)
        self.assertTrue(figures["Изготвено"].is_date)

        self.assertEqual(ws["D1"].value, "Прочетен файл")
        files = {os.path.relpath(host_path(r[0].value), os.path.join(self.tmp.name, "results")):
                 r[1].value
                 for r in ws.iter_rows(min_row=2, min_col=4, max_col=5) if r[0].value}
        self.assertEqual(files, {"T01.CSV": 3, os.path.join("copy", "T01.CSV"): 0,
                                 "T02.TXT": 3, "U01.CSV": 0})
        self.assertEqual(ws.auto_filter.ref, "D1:E5")

    def test_one_test_names_its_sheets_plainly_and_a_bad_target_is_said(self):
        folder = os.path.join(self.tmp.name, "one")
        subprocess.run(SMALL_CLASS + [folder], check=True)
        path = os.path.join(self.tmp.name, "one.xlsx")
        done = subprocess.run(RESULTS_TOOL + [folder, "--xlsx", path], capture_output=True,
                              text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(openpyxl.load_workbook(path).sheetnames,
                         ["Ученици", "Въпроси", "Оценки", "Тест"])

        missing = os.path.join(self.tmp.name, "no such folder", "x.xlsx")
        done = subprocess.run(RESULTS_TOOL + [folder, "--xlsx", missing], capture_output=True,
                              text=True)
        self.assertEqual(done.returncode, 1)
        self.assertIn("не може да се пише в папката", done.stderr)
        self.assertFalse(os.path.exists(missing))


if __name__ == "__main__":
    emulator = sys.argv[3:]
    RESULTS_TOOL, SMALL_CLASS = emulator + [sys.argv[1]], emulator + [sys.argv[2]]
    unittest.main(argv=sys.argv[:1], verbosity=2)
