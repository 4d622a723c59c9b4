#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and the address and undefined-behaviour
# sanitizers, against the core sources each needs: the project reader first, the audio
# header readers at the end.
#
#   fuzz/build.sh [OUTPUT_DIR]            # default: build-fuzz
#   build-fuzz/project_reader_fuzz -max_total_time=300 -max_len=4096 \
#       build-fuzz/corpus tests/data/damaged-projects
#
# The first folder given is the working corpus (new inputs are written there; build.sh puts
# a valid project of every record schema into it); the damaged project files serve as
# further seeds. An input that crashes is written as crash-<hash>: add it to
# tests/data/damaged-projects under a name that says what it does, with the fix.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-fuzz}
mkdir -p "$out/corpus"

core=$root/src/core
sources=(
  "$root/fuzz/project_reader_fuzz.cpp"
  "$core"/catalogue/{ArchiveError,ArchiveReader,ArchiveWriter,AtomicFile,ColumnTable,FileContent,FileErrorText,ListData,ListDataArchive,ProjectReader,ProjectWriter,ProjektDataArchive}.cpp
  "$core"/base/{DateTime,Format,Guid,PathText,StringTable,Text,TextHelpers}.cpp
)

clang++ -std=c++20 -g -O1 -fPIC \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/src" $(pkg-config --cflags Qt6Core) \
  "${sources[@]}" $(pkg-config --libs Qt6Core) \
  -o "$out/project_reader_fuzz"

# Seeds: a two-record project of every record schema.
python3 - "$out/corpus" <<'PY'
import struct, sys, os
out = sys.argv[1]
def s(t):
    b = t.encode('cp1252'); return struct.pack('<B', len(b)) + b
def cls(name, schema): return struct.pack('<HHH', 0xFFFF, schema, len(name)) + name.encode()
def rec(schema):
    b = s('C:\\Musik\\a.mp3') + struct.pack('<i', 1000) + s('MPEG 1') + s('Layer III')
    if schema <= 3: b += s('x')
    b += struct.pack('<i', 128)
    if schema >= 4: b += struct.pack('<i', 1)
    b += struct.pack('<i', 44100) + s('Stereo') + struct.pack('<i', 60) + s('I') + s('T') + struct.pack('<i', 1)
    b += s('') + s('A') + struct.pack('<i', 1999) + b''.join(s(t) for t in ['G', 'K', '', '', '', '', '', '', ''])
    if schema >= 3: b += s('{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}')
    if schema >= 5: b += struct.pack('<H', 5)
    if schema >= 9: b += struct.pack('<id', 0, 41000.5)
    elif schema >= 6: b += struct.pack('<Iq', 0x8000000A, 1331139899)
    if schema >= 7: b += struct.pack('<i', 3)
    if schema >= 8: b += s('')
    if schema >= 10: b += struct.pack('<id', 0, 41001.5)
    if schema >= 11: b += s('') * 3
    if schema >= 12: b += s('')
    if schema >= 13: b += s('')
    return b
for schema in range(1, 14):
    body = b'2\r\n' + cls('CProjektData', 3) + struct.pack('<ii', 1, 1) + s('C:\\') + s('/m/') + b'2\r\n'
    body += cls('CListData', schema) + rec(schema) + struct.pack('<H', 0x8003) + rec(schema)
    open(os.path.join(out, 'seed-schema-%02d.rhof' % schema), 'wb').write(body)
PY
echo "built $out/project_reader_fuzz"

# The audio header readers (WAV; AAC channels in MP4). Seeds: the damaged audio files and,
# when it is there, the third-party corpus:
#   build-fuzz/wav_fuzz -max_total_time=300 -max_len=65536 tests/data/damaged-audio
#   build-fuzz/mp4channels_fuzz -max_total_time=300 -max_len=65536 tests/data/damaged-audio
audio_flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$root/src")
clang++ "${audio_flags[@]}" "$root/fuzz/wav_fuzz.cpp" "$core"/audio/{Util_WAV,WavCodecTable}.cpp \
  "$core"/base/{Format,StringTable}.cpp -o "$out/wav_fuzz"
clang++ "${audio_flags[@]}" "$root/fuzz/mp4channels_fuzz.cpp" "$core/audio/Mp4AacChannels.cpp" -o "$out/mp4channels_fuzz"
echo "built $out/wav_fuzz $out/mp4channels_fuzz"
