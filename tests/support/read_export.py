#!/usr/bin/env python3
"""Reads an exported list with independent means and prints it as `rillenhof-cli list` does:
one line per row, cells separated by tabs, tabs and line ends inside a cell as blanks.

  read_export.py csv FILE    the CSV read by Python's csv module (delimiter ";")
  read_export.py xlsx FILE   the first worksheet read with zipfile and XML; first a line
                             "columns=<last column letter> formulas=<n> nonstring=<n> width=<w>"
"""
import csv
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}


def cell_text(text):
    return re.sub(r"[\t\r\n]", " ", text)


def unescape(text):
    """The character codes "_xHHHH_" of the sheet's strings, as spreadsheet programs read them."""
    return re.sub(r"_x([0-9A-Fa-f]{4})_", lambda m: chr(int(m.group(1), 16)), text)


def print_rows(rows):
    out = sys.stdout
    for row in rows:
        out.write("\t".join(cell_text(c) for c in row) + "\n")


def column_number(letters):
    n = 0
    for ch in letters:
        n = n * 26 + ord(ch) - ord("A") + 1
    return n


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        print_rows(csv.reader(f, delimiter=";"))


def read_xlsx(path):
    with zipfile.ZipFile(path) as z:
        shared = []
        if "xl/sharedStrings.xml" in z.namelist():
            for si in ET.fromstring(z.read("xl/sharedStrings.xml")).findall("m:si", NS):
                shared.append("".join(t.text or "" for t in si.iter("{%s}t" % NS["m"])))
        sheet = ET.fromstring(z.read("xl/worksheets/sheet1.xml"))
    formulas = len(sheet.findall(".//m:f", NS))
    widths = sorted({c.get("width") for c in sheet.findall(".//m:col", NS)})
    nonstring = 0
    last = 0
    rows = []
    for row in sheet.findall(".//m:sheetData/m:row", NS):
        cells = {}
        for c in row.findall("m:c", NS):
            letters = re.match(r"[A-Z]+", c.get("r")).group(0)
            col = column_number(letters)
            last = max(last, col)
            kind = c.get("t")
            if kind == "inlineStr":
                value = unescape("".join(t.text or "" for t in c.iter("{%s}t" % NS["m"])))
            elif kind == "s":
                value = unescape(shared[int(c.find("m:v", NS).text)])
            else:
                nonstring += 1
                v = c.find("m:v", NS)
                value = v.text if v is not None else ""
            cells[col] = value
        rows.append(cells)
    letters = ""
    n = last
    while n:
        n, r = divmod(n - 1, 26)
        letters = chr(ord("A") + r) + letters
    print("columns=%s formulas=%d nonstring=%d width=%s" % (letters, formulas, nonstring, ",".join(widths)))
    print_rows([[cells.get(i, "") for i in range(1, last + 1)] for cells in rows])


if __name__ == "__main__":
    {"csv": read_csv, "xlsx": read_xlsx}[sys.argv[1]](sys.argv[2])
