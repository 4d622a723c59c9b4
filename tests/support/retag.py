#!/usr/bin/python3
"""Gives an audio file of any type mutagen knows a new title and a long comment, for the tests
that need the same audio under other tags.

Usage: retag.py FILE TITLE [COMMENT_LENGTH]
"""
import sys
import mutagen
from mutagen import id3, mp4


def main():
    path, title = sys.argv[1], sys.argv[2]
    comment = "x" * (int(sys.argv[3]) if len(sys.argv) > 3 else 6000)
    f = mutagen.File(path)
    if f.tags is None:
        f.add_tags()
    if isinstance(f.tags, id3.ID3):
        f.tags.add(id3.TIT2(encoding=3, text=[title]))
        f.tags.add(id3.COMM(encoding=3, lang="deu", desc="", text=[comment]))
    elif isinstance(f, mp4.MP4):
        f.tags["\xa9nam"] = [title]
        f.tags["\xa9cmt"] = [comment]
    else:
        f.tags["title"] = [title]
        f.tags["comment"] = [comment]
    f.save()


main()
