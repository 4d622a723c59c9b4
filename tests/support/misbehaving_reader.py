#!/usr/bin/python3
"""A reader worker that misbehaves on command, for the pool's tests.

The real worker is the program named by RILLENHOF_REAL_READER. Every request goes to it and
its answer comes back (FAKE_READER_DELAY seconds later, when set; each answer adds a line to
the file FAKE_READER_LOG, when set), except for files whose name asks otherwise:
  extra-*     the answer, then the same frame once more (a frame nobody asked for)
  garbled-*   an answer that cannot be decoded, under the right sequence number
  wrongseq-*  the real answer under another sequence number
  exit-*      the answer, then this worker ends (it dies while idle)
With FAKE_READER_DIE_ON_OP=n set, a request of that kind (the op byte) kills the real worker
and this one before any answer: a worker killed in the middle of its work.
With FAKE_READER_TRUNCATE_ON_OP=n and FAKE_READER_TRUNCATE=path set, the file at path is cut
to 1000 bytes before a request of that kind is passed on: another program shortens a file
while the program holds it.
"""
import os
import struct
import subprocess
import time


def read_exact(stream, n):
    data = b""
    while len(data) < n:
        chunk = stream.read(n - len(data))
        if not chunk:
            return None
        data += chunk
    return data


def read_frame(stream):
    head = read_exact(stream, 4)
    if head is None:
        return None
    body = read_exact(stream, struct.unpack("<I", head)[0])
    return None if body is None else head + body


def main():
    real = subprocess.Popen([os.environ["RILLENHOF_REAL_READER"], "--parent=%d" % os.getpid()],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
    delay = float(os.environ.get("FAKE_READER_DELAY", "0"))
    die_on_op = int(os.environ.get("FAKE_READER_DIE_ON_OP", "0"))
    truncate_on_op = int(os.environ.get("FAKE_READER_TRUNCATE_ON_OP", "0"))
    truncate = os.environ.get("FAKE_READER_TRUNCATE")
    log = os.environ.get("FAKE_READER_LOG")
    inp = os.fdopen(0, "rb", buffering=0)
    out = os.fdopen(1, "wb", buffering=0)
    while True:
        request = read_frame(inp)
        if request is None:
            return
        seq = struct.unpack("<I", request[4:8])[0]
        path_len = struct.unpack("<I", request[9:13])[0]
        name = os.path.basename(request[13:13 + path_len].decode("utf-8", "replace"))
        if die_on_op and request[8] == die_on_op:
            real.kill()
            os._exit(9)
        if truncate_on_op and request[8] == truncate_on_op and truncate:
            os.truncate(truncate, 1000)
        real.stdin.write(request)
        answer = read_frame(real.stdout)
        time.sleep(delay)
        if name.startswith("garbled-"):
            answer = struct.pack("<II", 7, seq) + b"\x01\xff\xff"
        elif name.startswith("wrongseq-"):
            answer = answer[:4] + struct.pack("<I", seq + 1) + answer[8:]
        out.write(answer)
        if log:
            with open(log, "a") as f:
                f.write(name + "\n")
        if name.startswith("extra-"):
            out.write(answer)
        if name.startswith("exit-"):
            return


main()
