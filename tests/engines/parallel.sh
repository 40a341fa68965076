#!/bin/bash
# GNU parallel on this machine (":" as the host), as doc/machines.md runs it: a
# census in shares, the run stopped part way and resumed with the shares it
# had not finished, then merged: the bytes of one run.
#   tests/engines/parallel.sh CENSUS
. "$(dirname "$0")/engines.sh"
needs parallel

options=(--seeds 0..3999999 --soft 2)
one_run "$work/one.csv" "${options[@]}"
mkdir "$work/shares"
cd "$work"
# In a subshell of its own, which it replaces: $! is parallel itself.
shares() {
  exec parallel --sshlogin 2/: --joblog shares/joblog --resume-failed \
    "$census" "${options[@]}" --share {}/16 --csv --no-progress --threads 1 \
    -o shares/share-{}.csv ::: $(seq 16)
}
(shares) &
run=$!
# Stopped once three shares are done.
until [ "$(tail -n +2 shares/joblog 2>/dev/null | wc -l)" -ge 3 ]; do
  kill -0 "$run" 2>/dev/null || break
  sleep 0.05
done
kill -TERM "$run"
status=0
wait "$run" || status=$?
done_before=$(ls shares | grep -c '^share-' || true)
if [ "$status" -eq 0 ] || [ "$done_before" -ge 16 ]; then
  echo "FAILED: the run was not stopped part way ($done_before shares)" >&2
  exit 1
fi
# What a stopped run left merges, or is named missing; never half a share.
if "$census" --merge shares/share-*.csv >/dev/null 2>"$work/merge.err"; then
  echo "FAILED: a stopped run merged as whole" >&2
  exit 1
fi
grep -q 'no file counts seeds' "$work/merge.err"
sleep 0.5 # the jobs the stop ended
(shares)
# Each share ran to its end once: the resumed run left alone those done.
ended_well=$(tail -n +2 shares/joblog | awk -F '\t' '$7 == 0 { print $1 }' | sort | uniq -c |
  awk '$1 != 1 { bad = 1 } END { print NR - bad }')
if [ "$ended_well" -ne 16 ]; then
  echo "FAILED: $ended_well shares ended well once, not 16" >&2
  cat shares/joblog >&2
  exit 1
fi
"$census" --merge shares/share-*.csv --csv -o merged.csv
same merged.csv one.csv
echo "16 shares on GNU parallel, stopped after $done_before and resumed: the bytes of one run"
