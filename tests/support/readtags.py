#!/usr/bin/python3
"""Prints what an independent reader (mutagen) sees in an MP3 file, for the tests.

Usage: readtags.py FILE
One line per fact, "KEY<TAB>VALUE", line ends in values written as \\n:
  version      the ID3v2 version ("2.3", "2.4") or "none"
  <key>        every frame by mutagen's key (TIT2, TXXX:desc, COMM:desc:lang, APIC:desc) with its text;
               PRIV:owner as the hex data, USLT (any language) as its text, APIC as mime|type|desc|size;
               a second frame of the same key gets "#2" appended
  enc:<key>    the frame's text encoding, where it has one
  lang:USLT    the lyrics frame's language
  id3v1        the ID3v1 tag's 128 bytes as hex, or "none"
  audio_md5    md5 of the bytes between the ID3v2 tag and the ID3v1 tag
  mpeg         mutagen's length in seconds (rounded) when it finds MPEG audio
"""
import hashlib
import sys
from mutagen import id3
from mutagen.mp3 import MP3


def esc(text):
    return str(text).replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r")


def main():
    path = sys.argv[1]
    data = open(path, "rb").read()
    start = 0
    if data[:3] == b"ID3":
        size = 0
        for b in data[6:10]:
            size = (size << 7) | b
        start = 10 + size + (10 if data[3] == 4 and data[5] & 0x10 else 0)
    end = len(data)
    v1 = "none"
    if len(data) >= 128 and data[-128:-125] == b"TAG":
        end -= 128
        v1 = data[-128:].hex()
    try:
        tags = id3.ID3(path)
        print("version\t2.%d" % tags.version[1])
        seen = set()
        for key, frame in tags.items():
            if isinstance(frame, id3.PRIV):
                key = "PRIV:" + frame.owner
            elif isinstance(frame, id3.USLT):
                key = "USLT"
            while key in seen:
                key += "#2"
            seen.add(key)
            if isinstance(frame, id3.PRIV):
                value = frame.data.hex()
            elif isinstance(frame, id3.APIC):
                value = "%s|%d|%s|%d" % (frame.mime, frame.type, frame.desc, len(frame.data))
            elif isinstance(frame, id3.USLT):
                value = frame.text
            elif hasattr(frame, "text"):
                value = "/".join(str(t) for t in frame.text)
            else:
                value = ""
            print("%s\t%s" % (esc(key), esc(value)))
            if isinstance(frame, id3.USLT):
                print("lang:%s\t%s" % (esc(key), esc(frame.lang)))
            if hasattr(frame, "encoding"):
                print("enc:%s\t%d" % (esc(key), int(frame.encoding)))
    except id3.ID3NoHeaderError:
        print("version\tnone")
    print("id3v1\t%s" % v1)
    print("audio_md5\t%s" % hashlib.md5(data[start:end]).hexdigest())
    try:
        print("mpeg\t%d" % round(MP3(path).info.length))
    except Exception:
        pass


main()
