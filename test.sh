#!/usr/bin/env bash
# Sets everything up and runs the whole test suite, then builds the fuzzing
# harnesses with clang and runs each once over its seed corpus.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh test
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DBRIM_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzzers
ctest --test-dir build-fuzz -R '^fuzz_' --output-on-failure
