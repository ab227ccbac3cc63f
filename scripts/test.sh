#!/usr/bin/env bash
# Sets up and builds the project, then runs every test with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
