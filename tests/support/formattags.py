#!/usr/bin/python3
"""Tags and reads FLAC, Ogg Vorbis, Opus and MP4 files with mutagen, an independent tagger, and
hashes their decoded audio with the standard decoders, for the tests.

Usage:
  formattags.py tag FILE KEY=VALUE ...   sets each key (Vorbis comment name, or MP4 atom name
                                         such as "\xa9nam", "trkn=3/12", "----:mean:name");
                                         PICTURES=n adds n small pictures (the first a front
                                         cover); BIGPICTURE=bytes one front cover of that size
  formattags.py dump FILE                every comment, picture and atom, one line each, in file order
  formattags.py audio FILE               the MD5 of the decoded audio
"""
import hashlib
import subprocess
import sys

import mutagen
from mutagen.flac import FLAC, Picture
from mutagen.mp4 import MP4, MP4Cover, MP4FreeForm
from mutagen.oggopus import OggOpus
from mutagen.oggvorbis import OggVorbis

PNG = bytes.fromhex("89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d49444154789c63f8cfc0f01f00050001ff89993d1d0000000049454e44ae426082")


def open_file(path):
    low = path.lower()
    if low.endswith(".flac"):
        return FLAC(path)
    if low.endswith(".opus"):
        return OggOpus(path)
    if low.endswith(".ogg") or low.endswith(".oga"):
        return OggVorbis(path)
    return MP4(path)


def picture(kind, data, description):
    p = Picture()
    p.type = kind
    p.mime = "image/png"
    p.desc = description
    p.data = data
    return p


def tag(path, pairs):
    f = open_file(path)
    if f.tags is None:
        f.add_tags()
    pictures = []
    for pair in pairs:
        key, value = pair.split("=", 1)
        if key == "PICTURES":
            pictures += [picture(3 if i == 0 else 4 + i, PNG + bytes([i]), "Bild %d" % i) for i in range(int(value))]
        elif key == "BIGPICTURE":
            pictures.append(picture(3, PNG + bytes(int(value)), "gross"))
        elif isinstance(f, MP4):
            if key == "trkn":
                a, b = value.split("/")
                f.tags[key] = [(int(a), int(b))]
            elif key.startswith("----"):
                f.tags[key] = [MP4FreeForm(value.encode())]
            else:
                f.tags[key] = [value]
        else:
            f.tags[key] = [value]
    if pictures:
        if isinstance(f, FLAC):
            for p in pictures:
                f.add_picture(p)
        elif isinstance(f, MP4):
            f.tags["covr"] = [MP4Cover(p.data, imageformat=MP4Cover.FORMAT_PNG) for p in pictures]
        else:
            import base64
            f.tags["METADATA_BLOCK_PICTURE"] = [base64.b64encode(p.write()).decode("ascii") for p in pictures]
    f.save()


def show(value):
    if isinstance(value, bytes):
        return "bytes:" + hashlib.md5(value).hexdigest()
    return repr(value).replace("\n", "\\n")


def dump(path):
    f = open_file(path)
    lines = []
    if isinstance(f, MP4):
        for key, values in (f.tags or {}).items():
            for v in values:
                lines.append("%s\t%s" % (key, show(bytes(v) if isinstance(v, (MP4Cover, MP4FreeForm)) else v)))
    else:
        for key, value in (f.tags or []):
            if key.upper() == "METADATA_BLOCK_PICTURE":
                import base64
                p = Picture(base64.b64decode(value))
                lines.append("PICTURE\t%d\t%s\t%s\t%s" % (p.type, p.mime, p.desc, show(p.data)))
            else:
                lines.append("%s\t%s" % (key.upper(), show(value)))
        for p in getattr(f, "pictures", []):
            lines.append("PICTURE\t%d\t%s\t%s\t%s" % (p.type, p.mime, p.desc, show(p.data)))
    for line in lines:
        print(line)


def audio(path):
    low = path.lower()
    if low.endswith(".flac"):
        cmd = ["flac", "-d", "-c", "-s", path]
    elif low.endswith(".opus"):
        cmd = ["opusdec", "--quiet", path, "-"]
    elif low.endswith(".ogg") or low.endswith(".oga"):
        cmd = ["oggdec", "-Q", "-o", "-", path]
    else:
        cmd = ["ffmpeg", "-v", "error", "-i", path, "-map", "0:a", "-f", "md5", "-"]
    out = subprocess.run(cmd, check=True, stdout=subprocess.PIPE).stdout
    print(hashlib.md5(out).hexdigest())


def main():
    mode, path = sys.argv[1], sys.argv[2]
    if mode == "tag":
        tag(path, sys.argv[3:])
    elif mode == "dump":
        dump(path)
    else:
        audio(path)


if __name__ == "__main__":
    main()
