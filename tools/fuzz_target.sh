#!/usr/bin/env bash
# Runs one libFuzzer program of a fuzz build for a given time; used by `make fuzz`.
#
#   tools/fuzz_target.sh FUZZ_BUILD TARGET SECONDS
#
# The working corpus grows in FUZZ_BUILD/corpus/TARGET; the seeds (read-only) are the files the
# target reads in real use, from assets/, tests/replays/ and tests/fuzz/seeds/, and every kept
# finding of tests/fuzz/regressions/TARGET. A crash, leak, timeout or out-of-memory input is
# written to FUZZ_BUILD/findings/TARGET/ and the script fails.
set -euo pipefail

build=${1:?usage: tools/fuzz_target.sh FUZZ_BUILD TARGET SECONDS}
target=${2:?target}
seconds=${3:?seconds}
root=$(cd "$(dirname "$0")/.." && pwd)
corpus=$build/corpus/$target
findings=$build/findings/$target
seeds=$build/seeds/$target
mkdir -p "$corpus" "$findings" "$seeds"

case $target in
  scene) find "$root/assets/scenes" -name '*.json' -exec cp {} "$seeds" \; ;;
  prefab) find "$root/assets/prefabs" -name '*.json' -exec cp --backup=numbered {} "$seeds" \; ;;
  replay) cp "$root"/tests/replays/*.replay "$seeds" ;;
  *) cp "$root/tests/fuzz/seeds/$target"/* "$seeds" ;;
esac

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp:print_suppressions=0
echo "== fuzz_$target for $seconds s"
# Inputs up to 64 KiB: the deepest kept findings (1.5 MB) run whole in the regression test.
"$build/tests/fuzz/fuzz_$target" "$corpus" "$seeds" "$root/tests/fuzz/regressions/$target" \
  -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 -max_len=65536 \
  -artifact_prefix="$findings/" -print_final_stats=1 2>&1 | tail -n 25
