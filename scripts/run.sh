#!/usr/bin/env bash
# Sets up and builds the project, then starts the full application (arguments go to it,
# for example a deal file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
exec build/app/GlimmoxStarvelApp "$@"
