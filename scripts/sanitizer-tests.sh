#!/usr/bin/env bash
# Runs the headless unit tests under sanitizers, each in a build folder of its
# own (only the test program is built there):
#   build-tsan/   ThreadSanitizer: the state calls racing the editor's writes
#   build-ubsan/  UndefinedBehaviorSanitizer: every headless unit test
# Any report fails the run. Needs the packages of install-deps.sh test.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"

configure_and_build() {
    local dir=$1 sanitizer=$2
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DVANTREL_SANITIZER="$sanitizer" \
          -DVANTREL_PLUGIN_FORMATS_ONLY_SHARED=ON -DVANTREL_BUILD_BENCH=OFF > /dev/null
    cmake --build "$dir" -j"$jobs" --target vantrel_tests
}

echo "== ThreadSanitizer: state calls against editor writes"
configure_and_build build-tsan thread
# setarch -R: this GCC's ThreadSanitizer cannot lay out its shadow memory on
# kernels that randomise addresses more widely (vm.mmap_rnd_bits above 28).
TSAN_OPTIONS="halt_on_error=1:abort_on_error=1:second_deadlock_stack=1" DISPLAY= \
    setarch "$(uname -m)" -R build-tsan/tests/vantrel_tests --gtest_filter='StateRace.*'

echo "== UndefinedBehaviorSanitizer: all headless unit tests"
configure_and_build build-ubsan undefined
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" DISPLAY= \
    build-ubsan/tests/vantrel_tests
