#!/usr/bin/env bash
# Feeds setStateInformation hostile state blocks with libFuzzer, under
# AddressSanitizer and UndefinedBehaviorSanitizer, in build-fuzz/ (clang).
#   scripts/fuzz.sh [seconds]     default 60
# A crash, a sanitizer report or a broken state check fails the run and
# leaves the input as build-fuzz/crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
jobs=$(nproc)
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"

echo "== libFuzzer: state block reader for $seconds s, AddressSanitizer and UndefinedBehaviorSanitizer (build-fuzz/)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Release \
    -DVANTREL_FUZZ=ON -DVANTREL_SANITIZER="fuzzer-no-link,address,undefined" \
    -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=OFF -DVANTREL_PLUGIN_FORMATS_ONLY_SHARED=ON > /dev/null
cmake --build build-fuzz -j"$jobs" --target vantrel_state_fuzz

# The corpus grows in the build folder; the seeds stay as committed. Inputs
# may reach 32 KB, room for a few thousand levels of nested elements.
mkdir -p build-fuzz/corpus
cd build-fuzz
ASAN_OPTIONS="abort_on_error=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    fuzz/vantrel_state_fuzz -max_total_time="$seconds" -max_len=32768 -timeout=10 -print_final_stats=1 \
    -dict=../fuzz/state.dict corpus ../fuzz/seeds
