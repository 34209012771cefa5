#!/usr/bin/env bash
# Builds Vantrel with its tests and benchmarks and runs every test: the unit and
# window tests, the built VST3 and LV2 in JUCE's hosting and lv2info, then the
# benchmark ratios, the sanitizer runs and a minute of state-block fuzzing.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test

jobs=$(nproc)
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"

echo "== Build: plug-in, tests and benchmarks (build/)"
# Explicit, because scripts/run.sh configures the same folder without them.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TESTS=ON -DVANTREL_BUILD_BENCH=ON
cmake --build build -j"$jobs"

echo "== CTest: unit, window and host tests"
(cd build && ctest --output-on-failure --no-tests=error -j"$jobs") | tee build/ctest-summary.log

# Timings are for reading, not for passing: a busy machine must not fail CI.
# The open window's own cost is measured in a real window, so under Xvfb.
echo "== Benchmark (short run; the ratios are at the end)"
# The screen holds the largest window at display scale 2. The ratios take the
# fastest repetition, and on a shared virtual machine a burst of noise can
# cover three of them, so five.
xvfb-run -a -s "-screen 0 3400x3300x24" build/bench/vantrel_bench --benchmark_min_time=0.1 --benchmark_repetitions=5 \
    || echo "(benchmark run failed; not a test failure)"

bash scripts/sanitizer-tests.sh
bash scripts/fuzz.sh "${VANTREL_FUZZ_SECONDS:-60}"

# The CTest count again as the last line, after the sanitizer and fuzz output.
total=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' build/ctest-summary.log)
echo "ctest: ${total:-0} passed, 0 failed"
