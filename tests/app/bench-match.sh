#!/bin/bash
# bench_match takes only its two numbers: anything else, another benchmark's options among it,
# prints the usage and exits 2 before any match runs; a run too short for a frame still reports.
set -u
program=$1
failed=0

for args in "--benchmark_list_tests" "--benchmark_filter=." "five" "0" "-1" "nan" "inf" "1e9" "" "1 x" "1 0" \
    "1 2.5" "1 2 3" "drift x" "drift 0" "drift 1 2"; do
    read -ra words <<<"$args"
    [ -z "$args" ] && words=("")
    err=$("$program" "${words[@]}" 2>&1 >/dev/null)
    rc=$?
    if [ "$rc" -ne 2 ] || ! grep -q "^usage: bench_match" <<<"$err"; then
        echo "bench_match '$args' was not refused with its usage (exit $rc): $err"
        failed=1
    fi
done

out=$("$program" 0.001 1 2>&1)
rc=$?
if [ "$rc" -ne 0 ] || ! grep -q "^default .*no frames" <<<"$out"; then
    echo "a run without frames did not report (exit $rc): $out"
    failed=1
fi
exit $failed
