#!/usr/bin/env bash
# Kills the library's and the take file's writers at random moments, KILLS times (400 unless given), during
# library saves, take appends and take-file trims; after each kill a start clears what was left and reads
# both files. Fails on a damaged file, a stray temporary file, a lost or doubled take, or a changed file of
# the user's beside the library. The test run does the same with fewer kills.
#   tools/kill-loop.sh [KILLS] [BUILD-FOLDER]
set -euo pipefail

kills=${1:-400}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${2:-$root/build}
if ! [[ "$kills" =~ ^[1-9][0-9]*$ ]]; then
    echo "KILLS must be a whole number above zero" >&2
    exit 2
fi
if [ ! -x "$build/tests/test_library" ]; then
    echo "no $build/tests/test_library: build the tests first (tools/quickstart.sh test)" >&2
    exit 2
fi
PACEWELL_KILLS=$kills QT_QPA_PLATFORM=offscreen "$build/tests/test_library" \
    --gtest_filter='LibraryCrash.KillsDuringSavesTakesAndTrims*'
