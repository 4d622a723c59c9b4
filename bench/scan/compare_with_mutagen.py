#!/usr/bin/python3
"""Checks a scan against an independent reader (mutagen): every MP3 file of a folder is scanned
into a project with rillenhof-cli, then title, artist, album, track, year, bit rate, sample rate and
length of every record are compared with what mutagen reads from the same file.

Usage: compare_with_mutagen.py CLI FOLDER
       compare_with_mutagen.py CLI --lame-set   (files made here with lame: every MPEG-1 bit rate from
                                                 32 to 320 kbit/s mono and stereo, MPEG-2 and 2.5 rates,
                                                 each CBR with and without the Info header, and VBR)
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


MPEG1_RATES = [32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320]
MPEG2_RATES = [8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160]
MPEG25_RATES = [8, 16, 24, 32, 40, 48, 56, 64]


def make_lame_set(folder):
    wav = os.path.join(folder, "quelle.wav")
    subprocess.run(["sox", "-n", "-r", "44100", "-b", "16", "-c", "2", wav, "synth", "4", "sine", "300-3000"],
                   check=True)
    runs = []
    for rate in MPEG1_RATES:
        for mode in ("s", "m"):
            runs.append(("mpeg1-%d-%s" % (rate, mode), ["-b", str(rate), "-m", mode, "--resample", "44.1"]))
    for rate in MPEG2_RATES:
        runs.append(("mpeg2-%d" % rate, ["-b", str(rate), "--resample", "22.05"]))
    for rate in MPEG25_RATES:
        runs.append(("mpeg25-%d" % rate, ["-b", str(rate), "--resample", "8"]))
    for quality in ("0", "4", "9"):
        for resample in ("44.1", "22.05", "8"):
            runs.append(("vbr-%s-%s" % (quality, resample), ["-V", quality, "--resample", resample]))
    for name, options in runs:
        for info in (True, False):
            out = os.path.join(folder, "%s%s.mp3" % (name, "" if info else "-ohne-info"))
            subprocess.run(["lame", "--quiet"] + options + ([] if info else ["-t"]) + [wav, out], check=True)
    os.remove(wav)


def main():
    cli = sys.argv[1]
    if sys.argv[2] == "--lame-set":
        made = tempfile.TemporaryDirectory()
        folder = made.name
        make_lame_set(folder)
    else:
        folder = os.path.abspath(sys.argv[2])
    with tempfile.TemporaryDirectory() as tmp:
        project = os.path.join(tmp, "p.rhof")
        scan = subprocess.run([cli, "scan", folder, "-o", project, "--typen", "mp3"], capture_output=True)
        if scan.returncode not in (0, 3):  # 3: some files were unreadable (they show as missing)
            sys.exit("scan failed: %s" % scan.stderr.decode(errors="replace"))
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
    files = sum(1 for _, _, names in os.walk(folder) for n in names if n.lower().endswith(".mp3"))
    if files != len(out):
        mismatches.append("%d of %d files not read" % (files - len(out), files))
    print("%d files compared, %d mismatches" % (len(out), len(mismatches)))
    for line in mismatches[:20]:
        print("  " + line)
    return 1 if mismatches else 0


sys.exit(main())
