#!/usr/bin/python3
"""Prints every ID3v2 frame of an MP3 file as mutagen reads it, untranslated, for comparing a
tag before and after a write frame by frame.

Usage: framesof.py [--raw] FILE
One line per frame: the ID3v2.3/2.4 identifier (an ID3v2.2 frame under the identifier mutagen
gives its v2.3 twin), a tab, and mutagen's representation of its content; frames mutagen
does not know as "?" and the stored bytes in hex. Line ends in values written as \\n.
With --raw the frames are walked here, without mutagen: identifier, flag bytes and stored data
in hex (a whole-tag unsynchronisation of ID3v2.2/2.3 undone), to see that bytes stayed bytes.
"""
import sys
from mutagen import id3


def raw_frames(path):
    data = open(path, "rb").read()
    if data[:3] != b"ID3":
        return
    major, flags = data[3], data[5]
    size = 0
    for b in data[6:10]:
        size = (size << 7) | b
    body = data[10:10 + size]
    if major < 4 and flags & 0x80:
        body = body.replace(b"\xff\x00", b"\xff")
    pos = 0
    if major >= 3 and flags & 0x40:
        ext = int.from_bytes(body[:4], "big")
        pos = 4 + ext if major == 3 else sum(b << (7 * (3 - i)) for i, b in enumerate(body[:4]))
    head = 6 if major == 2 else 10
    while pos + head <= len(body) and body[pos] != 0:
        if major == 2:
            fid, n, fl = body[pos:pos + 3], int.from_bytes(body[pos + 3:pos + 6], "big"), b""
        else:
            fid, fl = body[pos:pos + 4], body[pos + 8:pos + 10]
            n = int.from_bytes(body[pos + 4:pos + 8], "big")
            if major == 4:
                n = sum(b << (7 * (3 - i)) for i, b in enumerate(body[pos + 4:pos + 8]))
        print("%s\t%s\t%s" % (fid.decode("latin-1"), fl.hex(), body[pos + head:pos + head + n].hex()))
        pos += head + n


def main():
    if sys.argv[1] == "--raw":
        raw_frames(sys.argv[2])
        return
    try:
        tags = id3.ID3(sys.argv[1], translate=False)
    except id3.ID3NoHeaderError:
        return
    for frame in tags.values():
        cls = type(frame)
        if len(cls.__name__) == 3 and cls.__base__.__name__ != "Frame":
            cls = cls.__base__
        text = repr(frame)
        text = text[text.index("("):] if "(" in text else text
        print("%s\t%s" % (cls.__name__, text.replace("\\", "\\\\").replace("\n", "\\n")))
    for raw in tags.unknown_frames:
        print("?\t%s" % raw.hex())


main()
