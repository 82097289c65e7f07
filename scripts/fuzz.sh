#!/usr/bin/env bash
# Fuzzes the readers of outside input with libFuzzer (clang, AddressSanitizer): the gamepad mapping
# file, the --script file, --set KEY=VALUE and the match journal and recording readers. Each target runs for SECONDS (default 60) from its
# seed corpus in fuzz/corpus/<target>/. A crash stops with its input saved under
# fuzz/corpus/<target>/, where the seed tests of the normal build replay it from then on; fix the
# fault and commit the input.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     targets: mapping script set journal (default: all)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(mapping script set journal)
build=build/fuzz
if [ ! -f "$build/CMakeCache.txt" ]; then
  flags="-fsanitize=address,fuzzer-no-link -fno-omit-frame-pointer -g -O1"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$flags" -DSTARHAUL_FUZZ=ON -DSTARHAUL_TESTS=OFF -DSTARHAUL_BENCH=OFF \
    -DSTARHAUL_DESKTOP=OFF >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target $(printf 'fuzz_%s ' "${targets[@]}") >/dev/null
failed=0
for t in "${targets[@]}"; do
  work=$(mktemp -d)  # what the run finds stays out of the repository's corpus
  echo "fuzz $t: $seconds s"
  max_len=4096
  [ "$t" = journal ] && max_len=32768  # a real journal's header alone holds the generator's state
  if ! "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=$max_len -timeout=10 \
       -artifact_prefix="fuzz/corpus/$t/crash-" "$work" "fuzz/corpus/$t" >"$work.log" 2>&1; then
    tail -30 "$work.log"
    echo "fuzz $t: FAILED; the input is saved in fuzz/corpus/$t/ (crash-*)"
    failed=1
  else
    grep -E "^(#[0-9]+ *DONE|Done)" "$work.log" | tail -1 || true
  fi
  rm -rf "$work" "$work.log"
done
exit $failed
