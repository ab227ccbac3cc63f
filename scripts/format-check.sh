#!/usr/bin/env bash
# Fails when a C++ source of the repository differs from what clang-format makes of it with the
# committed .clang-format, and lists the files. `scripts/format-check.sh --fix` formats them.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${sources[@]}"
  exit 0
fi
differing=()
for file in "${sources[@]}"; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    differing+=("$file")
  fi
done
if [ ${#differing[@]} -ne 0 ]; then
  echo "These files differ from clang-format (run scripts/format-check.sh --fix):" >&2
  printf '  %s\n' "${differing[@]}" >&2
  exit 1
fi
echo "All ${#sources[@]} C++ sources are formatted."
