#!/usr/bin/env bash
# Soak: long headless matches under the sanitizers, with the autopilot flying the ship. Fails on
# any sanitizer report, error log line, failed run, entity at no finite position, entity count
# growing without bound or resident memory that keeps rising; prints a table.
#   scripts/soak.sh                  10 seeds, one hour of game time each, `asan` preset
#   scripts/soak.sh --short          3 seeds, 3 minutes each (CI)
#   scripts/soak.sh ... --binary B   use the program B instead of building the asan preset
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=10
seconds=3600
binary=""
while [ $# -gt 0 ]; do
  case "$1" in
    --short) seeds=3; seconds=180 ;;
    --seeds) seeds=$2; shift ;;
    --seconds) seconds=$2; shift ;;
    --binary) binary=$2; shift ;;
    *) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
if [ -z "$binary" ]; then
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j"$(nproc)" --target starhaul >/dev/null
  binary=build/asan/starhaul
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
quarantine_mb=32  # freed memory the sanitizer holds back before reuse
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:quarantine_size_mb=$quarantine_mb
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

run() {  # one seed: summary, log and samples in $work/<seed>.*
  local seed=$1
  mkdir -p "$work/$seed.data"
  set +e
  "$binary" --headless --scene MainLevel --autopilot --seed "$seed" --seconds "$seconds" \
    --data-dir "$work/$seed.data" --samples "$work/$seed.samples" >"$work/$seed.out" 2>"$work/$seed.err"
  echo $? >"$work/$seed.rc"
}
jobs=$(nproc)
for seed in $(seq 1 "$seeds"); do
  run "$seed" &
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
done
wait

# Growth is judged after the first quarter (fighters launch and fields fill early): the entity count
# at the end may not pass 1.5 times the most seen up to half time, and the resident memory may
# not rise from half time through three quarters to the end by more than a fifth in all and by
# more than the sanitizer's quarantine of freed memory, which fills up over a short run and shows
# as resident growth without any leak.
verdict() {  # samples file -> a word
  awk -v quarantine_kib=$((quarantine_mb * 1024)) '
    { t[NR] = $1; n[NR] = $2; rss[NR] = $3; if ($4 > 0) lost = 1 }
    END {
      if (NR < 4) { print "too-short"; exit }
      if (lost) { print "non-finite"; exit }
      q = int(NR / 4); h = int(NR / 2); tq = int(3 * NR / 4)
      most = 0; for (i = q; i <= h; i++) if (n[i] > most) most = n[i]
      if (n[NR] > 1.5 * most) { print "entities-growing"; exit }
      if (rss[NR] > rss[tq] && rss[tq] > rss[h] && rss[NR] > 1.2 * rss[h] && rss[NR] - rss[h] > quarantine_kib) { print "memory-rising"; exit }
      print "ok"
    }' "$1"
}

failed=0
printf '%-5s %-9s %-18s %-20s %-22s %s\n' seed "run s" "entities max/end" "resident MiB half/end" outcome verdict
for seed in $(seq 1 "$seeds"); do
  rc=$(cat "$work/$seed.rc")
  v=ok
  if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$work/$seed.err"; then v=sanitizer
  elif [ "$rc" -ne 0 ]; then v="exit-$rc"
  elif grep -qE "\[(error|critical)\]" "$work/$seed.err"; then v=error-log
  else v=$(verdict "$work/$seed.samples"); fi
  figures=$(awk '{ if ($2 > m) m = $2; n = $2; r[NR] = $3; t = $1 }
                 END { h = int(NR / 2); if (h < 1) h = 1; printf "%s %d/%d %.0f/%.0f", t, m, n, r[h] / 1024, r[NR] / 1024 }' \
            "$work/$seed.samples" 2>/dev/null || echo "- -/- -/-")
  read -r t ents mem <<<"$figures"
  outcome=$(grep -m1 '^outcome:' "$work/$seed.out" | cut -d' ' -f2- || true)
  printf '%-5s %-9s %-18s %-20s %-22s %s\n' "$seed" "$t" "$ents" "$mem" "${outcome:--}" "$v"
  if [ "$v" != ok ]; then
    failed=1
    echo "  seed $seed: $(grep -m3 -E "ERROR|runtime error|\[(error|critical)\]" "$work/$seed.err" || tail -3 "$work/$seed.err")"
  fi
done
[ $failed -eq 0 ] && echo "soak: every seed held" || echo "soak: FAILED"
exit $failed
