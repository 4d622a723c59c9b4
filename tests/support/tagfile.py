#!/usr/bin/python3
"""Writes ID3 frames into an MP3 file with mutagen, an independent tagger, for the tests.

Usage: tagfile.py FILE VERSION FRAME=VALUE ...
  VERSION   3 or 4 (ID3v2.3 / ID3v2.4), or 1 for an ID3v1 tag only
  TIT2=…, TPE1=…, TALB=…, TRCK=…, TYER=…, TDRC=…, TCON=…, TCOM=…  text frames (UTF-16 when needed)
  COMM=desc|lang|text     a comment frame
  TXXX=desc|text          a user text frame (TXXX=text: one without description)
  USLT=text, USLT=lang|t  a lyrics frame (language "deu" unless given)
  PRIV=owner|hexbytes     a private frame
  APIC=n                  n pictures (tiny PNG data), front covers
  APICTYPES=t,t,…         one picture of each picture type, described "Bild 0", "Bild 1", …
  BIGAPIC=bytes           one picture of that many bytes (a large tag in front of the audio)
  MCDI=1, UFID=1          one such frame
  V1=title|artist|genre   (VERSION 1) an ID3v1 tag with this genre byte
"""
import sys
from mutagen import id3

PNG = bytes.fromhex("89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d49444154789c63f8cfc0f01f00050001ff89993d1d0000000049454e44ae426082")  # a valid 1x1 PNG (70 bytes)


def text_frame(fid, value):
    cls = getattr(id3, fid)
    enc = 0 if all(ord(c) < 256 for c in value) else 1
    return cls(encoding=enc, text=[value])


def main():
    path, version = sys.argv[1], int(sys.argv[2])
    if version == 1:
        title, artist, genre = dict(a.split("=", 1) for a in sys.argv[3:])["V1"].split("|")
        tag = b"TAG" + title.encode("latin-1").ljust(30, b"\0") + artist.encode("latin-1").ljust(30, b"\0")
        tag += b"\0" * 30 + b"1999" + b"\0" * 28 + b"\0\x07" + bytes([int(genre)])
        with open(path, "ab") as f:
            f.write(tag)
        return
    tags = id3.ID3()
    for arg in sys.argv[3:]:
        key, value = arg.split("=", 1)
        if key == "COMM":
            desc, lang, text = value.split("|")
            tags.add(id3.COMM(encoding=1, lang=lang, desc=desc, text=[text]))
        elif key == "TXXX" and "|" in value:
            desc, text = value.split("|")
            tags.add(id3.TXXX(encoding=1, desc=desc, text=[text]))
        elif key == "USLT":
            lang, text = value.split("|", 1) if "|" in value else ("deu", value)
            tags.add(id3.USLT(encoding=1, lang=lang, desc="", text=text))
        elif key == "PRIV":
            owner, data = value.split("|")
            tags.add(id3.PRIV(owner=owner, data=bytes.fromhex(data)))
        elif key == "APIC":
            for i in range(int(value)):
                tags.add(id3.APIC(encoding=0, mime="image/png", type=3, desc="Bild %d" % i, data=PNG))
        elif key == "APICTYPES":
            for i, t in enumerate(value.split(",")):
                tags.add(id3.APIC(encoding=0, mime="image/png", type=int(t), desc="Bild %d" % i, data=PNG))
        elif key == "BIGAPIC":
            tags.add(id3.APIC(encoding=0, mime="image/jpeg", type=3, desc="Cover", data=b"\xff\xd8" + b"p" * int(value)))
        elif key == "MCDI":
            tags.add(id3.MCDI(data=b"\x01\x02"))
        elif key == "UFID":
            tags.add(id3.UFID(owner="http://example.org", data=b"id"))
        else:
            tags.add(text_frame(key, value))
    tags.save(path, v2_version=version)


main()
