#!/usr/bin/python3
"""Checks a scan against an independent reader (mutagen): every MP3 file of a folder is scanned
into a project with rillenhof-cli, then title, artist, album, track, year, bit rate, sample rate and
length of every record are compared with what mutagen reads from the same file.

Usage: compare_with_mutagen.py CLI FOLDER
Prints the number of files, each mismatch (at most 20), and exits 1 when there is any.
"""
import os
import subprocess
import sys
import tempfile

from mutagen.mp3 import MP3


def leading_number(text):
    digits = ""
    for c in text.strip():
        if not c.isdigit():
            break
        digits += c
    return int(digits) if digits else -1


def main():
    cli, folder = sys.argv[1], os.path.abspath(sys.argv[2])
    with tempfile.TemporaryDirectory() as tmp:
        project = os.path.join(tmp, "p.rhof")
        subprocess.run([cli, "scan", folder, "-o", project, "--typen", "mp3"], check=True, capture_output=True)
        # directory, name, title, artist, album, track, year, bit rate, sample rate, length
        out = subprocess.run([cli, "list", project, "--columns", "20,9,1,2,3,5,6,13,14,16"], check=True,
                             capture_output=True, text=True).stdout.splitlines()[1:]
    mismatches = []
    for line in out:
        d, n, title, artist, album, track, year, rate, sample, length = line.split("\t")
        path = os.path.join(d, n)
        m = MP3(path)
        tags = m.tags or {}
        text = lambda k: str(tags[k].text[0]) if k in tags else ""
        ours_len = 0
        for part in length.split(":") if length else []:
            ours_len = ours_len * 60 + int(part)
        want = {
            "title": (title, text("TIT2")),
            "artist": (artist, text("TPE1")),
            "album": (album, text("TALB")),
            "track": (int(track) if track else -1, leading_number(text("TRCK"))),
            "year": (int(year) if year else -1, leading_number(text("TYER") or text("TDRC"))),
            "sample rate": (int(sample), m.info.sample_rate),
        }
        bad = [k for k, (a, b) in want.items() if a != b]
        if abs(int(rate.split()[0]) - m.info.bitrate / 1000) > 2:
            bad.append("bit rate %s vs %.1f" % (rate, m.info.bitrate / 1000))
        if abs(ours_len - m.info.length) > 1:
            bad.append("length %s vs %.2f" % (length, m.info.length))
        if bad:
            mismatches.append("%s: %s" % (path, ", ".join(bad)))
    print("%d files compared, %d mismatches" % (len(out), len(mismatches)))
    for line in mismatches[:20]:
        print("  " + line)
    return 1 if mismatches else 0


sys.exit(main())
