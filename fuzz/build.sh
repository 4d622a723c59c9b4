#!/usr/bin/env bash
# Builds the libFuzzer programs (one per fuzz/*_fuzz.cpp) with clang, the address and the
# undefined-behaviour sanitizers, in a CMake build of their own: the core is compiled from
# the sources CMake lists for it (see fuzz/CMakeLists.txt), so nothing here needs updating
# when the core gains a file. The normal build runs every harness over its seeds as a test
# and needs no clang.
#
#   fuzz/build.sh [BUILD_DIR]          # default: build-fuzz; JOBS=n for the parallel jobs
#   build-fuzz/bin/project_reader_fuzz -max_total_time=300 -max_len=4096 \
#       build-fuzz/corpus/project_reader tests/data/damaged-projects
#
# The first folder given is the working corpus (new inputs are written there; build.sh starts
# it from fuzz/seeds/<name>); further folders serve as seeds. An input that crashes is written
# as crash-<hash>: add it, with the fix, to fuzz/seeds/<name>/ (project files to
# tests/data/damaged-projects) under a name that says what it does.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-fuzz}

cmake -S "$root" -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DRILLENHOF_FUZZ=ON -DRILLENHOF_TESTS=OFF -DRILLENHOF_BENCH=OFF -DRILLENHOF_ASAN_READER=OFF
cmake --build "$out" -j"${JOBS:-2}" --target fuzzers

for seeds in "$root"/fuzz/seeds/*/; do
  name=$(basename "$seeds")
  mkdir -p "$out/corpus/$name"
  cp -n "$seeds"* "$out/corpus/$name/"
done
echo "built in $out/bin:" $(cd "$out/bin" && ls -- *_fuzz)
