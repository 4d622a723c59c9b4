#!/usr/bin/python3
"""Puts a hand-made ID3v2 tag in front of an untagged MP3 file, for the tag-writing tests: tags
that taggers write in the wild but mutagen does not make (ID3v2.2, whole-tag
unsynchronisation, frame flags, texts without byte order mark, a v2.1 header).

Usage: rawtag.py FILE CASE
"""
import struct
import sys
import zlib

JPEG = b"\xff\xd8\xff\xe0" + bytes(range(256)) * 2


def syncsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])


def unsynch(data):
    out = bytearray()
    for i, b in enumerate(data):
        out.append(b)
        if b == 0xFF and (i + 1 == len(data) or data[i + 1] == 0 or data[i + 1] >= 0xE0):
            out.append(0)
    return bytes(out)


def frame22(fid, data):
    return fid.encode() + struct.pack(">I", len(data))[1:] + data


def frame23(fid, data, flags=b"\0\0"):
    return fid.encode() + struct.pack(">I", len(data)) + flags + data


def frame24(fid, data, flags=b"\0\0"):
    return fid.encode() + syncsafe(len(data)) + flags + data


def tag(major, body, flags=0, padding=64):
    body += b"\0" * padding
    return b"ID3" + bytes([major, 0, flags]) + syncsafe(len(body)) + body


def latin(text):
    return b"\0" + text.encode("latin-1")


def utf16le_no_bom(text):
    return b"\x01" + text.encode("utf-16-le")


def utf16be_no_bom(text):
    return b"\x01" + text.encode("utf-16-be")


def id3v1(title):
    return b"TAG" + title.encode("latin-1").ljust(30, b"\0") + b"v1 Interpret".ljust(30, b"\0") + b"\0" * 30 \
        + b"1999" + b"\0" * 30 + b"\xff"


def utf8_text(text):
    return b"\x03" + text.encode("utf-8")


def case_v22(extra):
    frames = [
        frame22("TT2", latin("alt")),
        frame22("TP1", latin("Interpret")),
        frame22("TAL", latin("Album")),
        frame22("TDA", latin("0503")),
        frame22("TIM", latin("1230")),
        frame22("TRD", latin("5. März")),
        frame22("RVA", bytes([3, 16, 0x12, 0x34, 0x56, 0x78])),
        frame22("COM", b"\0deu\0Kommentar zwei"),
        frame22("POP", b"a@b.example\0\x80"),
        frame22("TXX", b"\0NAME\0Wert"),
        frame22("PIC", b"\0JPG\x03Cover\0" + JPEG),
    ]
    if extra:
        frames += [frame22("CRM", b"owner\0desc\0\x01\x02"), frame22("WFD", b"http://x.example/")]
    return tag(2, b"".join(frames))


def case_unsynch():
    frames = [
        frame23("TIT2", latin("alt")),
        frame23("RVAD", bytes([3, 16, 0xFF, 0xE0, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0xFF])),
        frame23("EQUA", bytes([16, 0x80, 0x40, 0xFF, 0xF0])),
        frame23("TSIZ", latin("123456")),
        frame23("TRDA", latin("12. Mai")),
    ]
    return tag(3, unsynch(b"".join(frames)), flags=0x80)


def case_compressed():
    content = b"\x01" + "Komprimiert äöü".encode("utf-16")
    packed = struct.pack(">I", len(content)) + zlib.compress(content)
    return tag(3, frame23("TIT2", latin("alt")) + frame23("TPE1", packed, b"\0\x80"))


CASES = {
    "v22": lambda: case_v22(False),
    "v22-lossy": lambda: case_v22(True),
    "utf8-in-v23": lambda: tag(3, frame23("TIT2", latin("alt")) + frame23("TPE1", utf8_text("Müller 東京"))
                               + frame23("TALB", utf8_text("Straße"))),
    "utf16-no-bom": lambda: tag(3, frame23("TIT2", latin("alt")) + frame23("TPE1", utf16le_no_bom("Roger Subirana"))
                                + frame23("TALB", utf16le_no_bom("XII"))),
    "unsynch": case_unsynch,
    "odd-frames": lambda: tag(3, frame23("TIT2", latin("alt")) + frame23("POPM", b"a@b.example\0\xc4")
                              + frame23("TLEN", latin("keine Zahl")) + frame23("PRIV", b"")),
    "v24-flags": lambda: tag(4, frame24("TIT2", latin("alt")) + frame24("TPE2", b"\x07" + latin("Gruppe"), b"\0\x40")
                             + frame24("TCOM", b"\x81" + b"\x13\x37geheim", b"\0\x04")),
    "compressed": case_compressed,
    "v24-zero-size": lambda: tag(4, frame24("TENC", b"") + frame24("TIT2", latin("alt"))
                                 + frame24("TPE1", utf8_text("Nach leerem Frame")) + frame24("TALB", latin("Album"))),
    "utf16-be-no-bom": lambda: tag(4, frame24("TIT2", utf16be_no_bom("Between Worlds"))
                                   + frame24("TPE1", utf16be_no_bom("Östlich 東京"))),
    "v24-zero-size-v1": lambda: tag(4, frame24("TENC", b"") + frame24("TIT2", latin("alt"))
                                    + frame24("TPE1", latin("Künstler"))),
    "v24-genre": lambda: tag(4, frame24("TIT2", latin("alt")) + frame24("TCON", latin("(13)Pop"))),
    "tdrc-in-v23": lambda: tag(3, frame23("TIT2", latin("alt")) + frame23("TDRC", latin("2004-05-06"))),
    "cut-title": lambda: tag(3, b"TIT2" + struct.pack(">I", 400) + b"\0\0" + latin("alt"), padding=0),
    "v21": lambda: b"ID3\x01\x00\x00" + syncsafe(20) + frame23("TIT2", latin("alt")) + b"\0" * 7,
}


def info_frame_at_64(audio):
    """The file's LAME Info frame (first frame, 128 kbit/s) coded again at 64 kbit/s, as some
    encoders write it: the stream behind it stays at 128 kbit/s."""
    size = 144 * 64000 // 44100
    header = bytes([audio[0], audio[1], (audio[2] & 0x0F) | 0x50, audio[3]])
    first = 144 * 128000 // 44100 + ((audio[2] >> 1) & 1)
    return header + audio[4:size] + audio[first:]


def lone_frame(audio):
    """A title tag, the second MPEG frame of the file alone, then zero bytes: no run of frames."""
    first = 144 * 128000 // 44100 + ((audio[2] >> 1) & 1)
    second = audio[first:]
    size = 144 * 128000 // 44100 + ((second[2] >> 1) & 1)
    return tag(3, frame23("TIT2", latin("alt"))) + second[:size] + b"\0" * 300


# Cases that also put an ID3v1 tag at the end of the file.
TRAILERS = {
    "v24-zero-size-v1": lambda: id3v1("v1 Titel"),
}


def main():
    path, case = sys.argv[1], sys.argv[2]
    with open(path, "rb") as f:
        audio = f.read()
    with open(path, "wb") as f:
        if case == "info-at-64":
            f.write(info_frame_at_64(audio))
        elif case == "lone-frame":
            f.write(lone_frame(audio))
        else:
            f.write(CASES[case]() + audio + TRAILERS.get(case, lambda: b"")())


main()
