#!/usr/bin/env bash
# Builds the libFuzzer targets and runs one of them for a number of seconds.
#   tools/fuzz.sh TARGET SECONDS [libFuzzer options...]
#   TARGET is ParseFuzzer or LibraryJsonFuzzer.
# Builds in build-fuzz/; the corpus it grows and any finding stay there (build-fuzz/corpus/TARGET,
# build-fuzz/findings/TARGET-*); the seed corpus in fuzz/corpus/ is only read. Exits non-zero on a finding.
set -euo pipefail

target=${1:-}
seconds=${2:-}
case "$target" in
ParseFuzzer | LibraryJsonFuzzer) ;;
*)
    echo "usage: $0 ParseFuzzer|LibraryJsonFuzzer SECONDS [libFuzzer options...]" >&2
    exit 2
    ;;
esac
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "SECONDS must be a whole number above zero" >&2
    exit 2
fi
shift 2

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-fuzz"

# Clang 14 and 16 cannot compile std::expected from g++ 12's standard library (their __cpp_concepts is
# below 202002), and core's Result is built on it; clang 19 from Debian 12 can.
llvm=19
runtime=(/usr/lib/llvm-$llvm/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a)
if ! command -v clang++-$llvm >/dev/null || [ ! -e "${runtime[0]}" ]; then
    echo "Installing clang $llvm with its fuzzing runtime"
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        clang-$llvm libclang-rt-$llvm-dev cmake ninja-build qt6-base-dev
fi

if [ ! -f "$build/build.ninja" ]; then
    CXX=clang++-$llvm cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DPACEWELL_FUZZ=ON -DPACEWELL_BUILD_TESTING=OFF -DPACEWELL_BUILD_APP=OFF
fi
cmake --build "$build" --target "$target"

corpus="$build/corpus/$target"
mkdir -p "$corpus" "$build/findings"
# New inputs go to the first folder; the seeds are read from the second.
exec "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -dict="$root/fuzz/$target.dict" -artifact_prefix="$build/findings/$target-" \
    "$@" "$corpus" "$root/fuzz/corpus/$target"
