#!/usr/bin/env bash
# Installs what is missing, then configures and builds the project in build/ (Release).
# Extra arguments go to the CMake configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
cmake --build build --parallel "${JOBS:-$(nproc)}"
