#!/usr/bin/env bash
# Sets up and builds the project, then starts the full application.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
if [ -x build/app/GlimmoxStarvelApp ]; then
  exec build/app/GlimmoxStarvelApp "$@"
fi
exec build/cli/glimmox --help
