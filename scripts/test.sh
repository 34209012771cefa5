#!/usr/bin/env bash
# Builds Vantrel with its tests and benchmarks and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$jobs"

cd build
ctest --output-on-failure -j"$jobs"
