#!/usr/bin/env bash
# Plays levels of both restaurants with the autoplay bot, over varied seeds and level parameters,
# and fails when a level does not end cleanly: a non-zero exit (a sanitizer report exits non-zero
# too), an ERROR line, or a level that does not reach its result.
#
#   tools/autoplay_soak.sh BINARY [LEVELS]      e.g. tools/autoplay_soak.sh build-sanitize/snackstand 40
#
# Level i uses the donut shop when i is odd and the burger stand when it is even; its seed and
# parameters come from i, so a failing level is replayed by the command the script prints.
set -uo pipefail

binary=${1:?usage: tools/autoplay_soak.sh BINARY [LEVELS]}
levels=${2:-40}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

failures=0 wins=0 losses=0
start=$(date +%s)
for ((i = 1; i <= levels; i++)); do
  scene=$([ $((i % 2)) -eq 1 ] && echo 3.1.DonutGamePlayScene || echo 4.1.BurgerGamePlayScene)
  seed=$(( (i * 7919) % 100003 ))
  customers=$(( i % 12 ))                 # 0 customers too: the level ends on the first batch
  target=$(( 50 + (i * 37) % 400 ))
  seconds=$(( 20 + (i * 53) % 160 ))
  level=$(( 1 + i % 20 ))
  args=(--headless --autoplay --scene "$scene" --params "$customers,$target,$seconds,$level" --seed "$seed"
        --save "$work/level$i.db" --seconds $((seconds + 30)))
  "$binary" "${args[@]}" >"$work/out" 2>&1
  status=$?
  if [ $status -ne 0 ] || grep -q '^ERROR: ' "$work/out" ||
     ! grep -q 'Game is in the \(Winning\|losing\) state' "$work/out"; then
    failures=$((failures + 1))
    echo "FAILED (exit $status): $binary ${args[*]}"
    tail -n 20 "$work/out"
  elif grep -q 'Winning state' "$work/out"; then
    wins=$((wins + 1))
  else
    losses=$((losses + 1))
  fi
done
echo "autoplay soak: $levels levels ($wins won, $losses lost, $failures failed) in $(( $(date +%s) - start )) s"
[ $failures -eq 0 ]
