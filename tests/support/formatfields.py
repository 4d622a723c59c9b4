#!/usr/bin/python3
"""Tags FLAC, Ogg Vorbis, Opus and AIFF files with mutagen, and reads them back, for the tests.

Usage: formatfields.py write FILE KEY=VALUE ... [PICTURE=type|mime|description|bytes] ...
         Vorbis comments as given (a key given twice gets two values); AIFF: ID3 frames
         (TIT2=…, TPE1=…, PRIV=owner|hex, …) in an ID3v2.3 tag. PICTURE: a picture of that many bytes.
       formatfields.py read FILE
         Lines "name<TAB>value": info.length, info.sample_rate, info.channels, info.bits_per_sample,
         info.bitrate, then every comment "c:KEY" in file order, then "p:type|mime|description|size|sha1".
"""
import base64
import hashlib
import sys

import mutagen
from mutagen import id3
from mutagen.flac import FLAC, Picture
from mutagen.aiff import AIFF

PNG = bytes.fromhex("89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d49444154789c63f8cfc0f01f00050001ff89993d1d0000000049454e44ae426082")


def picture(spec):
    ptype, mime, desc, size = spec.split("|")
    p = Picture()
    p.type = int(ptype)
    p.mime = mime
    p.desc = desc
    size = int(size)
    p.data = (PNG + bytes(range(256)) * (size // 256 + 1))[:size]
    return p


def write(path, args):
    f = mutagen.File(path)
    if isinstance(f, AIFF):
        if f.tags is None:
            f.add_tags()
        for arg in args:
            key, value = arg.split("=", 1)
            if key == "PRIV":
                owner, data = value.split("|")
                f.tags.add(id3.PRIV(owner=owner, data=bytes.fromhex(data)))
            elif key == "PICTURE":
                p = picture(value)
                f.tags.add(id3.APIC(encoding=0, mime=p.mime, type=p.type, desc=p.desc, data=p.data))
            elif key == "USLT":
                f.tags.add(id3.USLT(encoding=1, lang="deu", desc="", text=value))
            elif key == "COMM":
                f.tags.add(id3.COMM(encoding=1, lang="deu", desc="", text=[value]))
            else:
                f.tags.add(getattr(id3, key)(encoding=1, text=[value]))
        f.save(v2_version=3)
        return
    if f.tags is None:
        f.add_tags()
    values = {}
    for arg in args:
        key, value = arg.split("=", 1)
        if key == "PICTURE":
            p = picture(value)
            if isinstance(f, FLAC):
                f.add_picture(p)
            else:
                values.setdefault("METADATA_BLOCK_PICTURE", []).append(base64.b64encode(p.write()).decode("ascii"))
        else:
            values.setdefault(key, []).append(value)
    for key, vals in values.items():
        f.tags[key] = vals
    f.save()


def read(path):
    f = mutagen.File(path)
    info = f.info
    print("info.length\t%.6f" % info.length)
    print("info.sample_rate\t%d" % getattr(info, "sample_rate", 48000))  # Opus always decodes at 48 kHz
    print("info.channels\t%d" % info.channels)
    print("info.bits_per_sample\t%d" % getattr(info, "bits_per_sample", 0))
    print("info.bitrate\t%d" % getattr(info, "bitrate", 0))
    pictures = []
    if isinstance(f, AIFF):
        for frame in (f.tags.values() if f.tags else []):
            if frame.FrameID == "APIC":
                pictures.append((frame.type, frame.mime, frame.desc, frame.data))
            else:
                print("c:%s\t%s" % (frame.FrameID, str(frame).replace("\n", "\\n")))
    else:
        for key, value in (f.tags or []):
            if key.upper() == "METADATA_BLOCK_PICTURE":
                p = Picture(base64.b64decode(value))
                pictures.append((p.type, p.mime, p.desc, p.data))
            else:
                print("c:%s\t%s" % (key, value.replace("\n", "\\n")))
        for p in getattr(f, "pictures", []):
            pictures.append((p.type, p.mime, p.desc, p.data))
    for t, mime, desc, data in pictures:
        print("p:%d|%s|%s|%d|%s" % (t, mime, desc, len(data), hashlib.sha1(data).hexdigest()))


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2], sys.argv[3:])
    else:
        read(sys.argv[2])
