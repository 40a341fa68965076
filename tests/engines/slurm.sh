#!/bin/bash
# Slurm on this machine, one node: munged, slurmctld and slurmd of the
# test's own (its configuration, ports, key and folders; no systemd). The
# job scripts of cluster/ run a census as a job array and a merge that
# waits for it; one share cancelled part way leaves no file, the merge
# waiting for it is cancelled rather than pending for ever, the merge by
# hand names it, and the share submitted again completes the census: the
# bytes of one run.
#   tests/engines/slurm.sh CENSUS
. "$(dirname "$0")/engines.sh"
needs munged mungekey slurmctld slurmd sbatch squeue scancel scontrol
[ "$(id -u)" -eq 0 ] || skip_or_fail "a Slurm of the test's own runs as root"
export PATH=$PATH:/usr/sbin
cluster=$(realpath "$(dirname "$0")/../../cluster")
s=$work/slurm
mkdir -p "$s/state" "$s/spool" "$s/munge"
chmod 700 "$s/munge"
mungekey -c -k "$s/munge/key" 2>/dev/null || mungekey -c -f -k "$s/munge/key"
munged --key-file="$s/munge/key" --socket="$s/munge/socket" \
  --pid-file="$s/munge/pid" --log-file="$s/munge/log" \
  --seed-file="$s/munge/seed" -f
# Waits for munged's end, which removes its socket and its pid file: the
# folders go only once nothing writes in them.
stop_munged() {
  local pid wait
  pid=$(cat "$s/munge/pid")
  kill "$pid"
  for wait in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
}
on_exit stop_munged
node=$(hostname -s)
port=$((20000 + (RANDOM % 20000)))
export SLURM_CONF=$s/slurm.conf
cat >"$SLURM_CONF" <<END
ClusterName=favoris-test
SlurmctldHost=$node(127.0.0.1)
SlurmctldPort=$port
SlurmdPort=$((port + 1))
AuthType=auth/munge
AuthInfo=socket=$s/munge/socket
CredType=cred/munge
SlurmUser=root
SlurmdUser=root
StateSaveLocation=$s/state
SlurmdSpoolDir=$s/spool
SlurmctldPidFile=$s/slurmctld.pid
SlurmdPidFile=$s/slurmd.pid
SlurmctldLogFile=$s/slurmctld.log
SlurmdLogFile=$s/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SwitchType=switch/none
MpiDefault=none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
NodeName=$node NodeAddr=127.0.0.1 CPUs=$(nproc)
PartitionName=test Nodes=$node Default=YES MaxTime=INFINITE State=UP
END
slurmctld -c || skip_or_fail "slurmctld would not start: $(tail -n 3 "$s/slurmctld.log")"
stop_slurm() {
  scontrol shutdown >/dev/null 2>&1
  for wait in $(seq 100); do
    pgrep -F "$s/slurmctld.pid" >/dev/null 2>&1 || pgrep -F "$s/slurmd.pid" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
}
on_exit stop_slurm
slurmd || skip_or_fail "slurmd would not start: $(tail -n 3 "$s/slurmd.log")"
for wait in $(seq 100); do
  sinfo -h -o %t 2>/dev/null | grep -q idle && break
  sleep 0.1
done
sinfo -h -o %t | grep -q idle || skip_or_fail "the node is not idle: $(sinfo 2>&1)"

export FAVORIS_CENSUS=$census
options=(--seeds 0..7999999 --soft 2)
one_run "$work/one.csv" "${options[@]}"
mkdir "$work/shares"
cd "$work"
# The shares TASKS (1-8, 8) of the census as a job array; prints its id.
submit_shares() {
  sbatch --parsable --array="$1" -o "$work/slurm-%A_%a.out" \
    "$cluster/census-share.sbatch" shares 8 "${options[@]}"
}
array=$(submit_shares 1-8)
# Until no task of job $1 is queued or running: a loaded machine may take
# minutes, and a query that fails is asked again, never taken for an end.
wait_for_end() {
  local wait queued
  for wait in $(seq 12000); do
    if queued=$(squeue -h -j "$1" 2>/dev/null) && [ -z "$queued" ]; then
      return 0
    fi
    sleep 0.1
  done
  echo "FAILED: job $1 had not ended after 20 minutes" >&2
  exit 1
}
# Share 8 cancelled once it runs. A share that completed before the cancel
# reached it (a fast build, a slow query) is no test of a cancel: its file
# goes and it runs again, five times at most. So is one that Slurm calls
# cancelled but that had written its file before the cancel (its task was
# ending): that file must be the whole share. A share that failed fails.
one_run "$work/share-8.csv" "${options[@]}" --share 8/8
job=$array
cancelled=false
for try in 1 2 3 4 5; do
  for wait in $(seq 600); do
    [ -n "$(squeue -h -t R -j "${job}_8" 2>/dev/null)" ] && break
    sleep 0.05
  done
  scancel "${job}_8"
  wait_for_end "$job"
  state=
  for wait in $(seq 100); do
    state=$(squeue -h -t all -j "${job}_8" -o %T 2>/dev/null) && break
    sleep 0.1
  done
  if [ "$state" = CANCELLED ] && [ ! -e shares/share-8.csv ]; then
    cancelled=true
    break
  fi
  if [ "$state" = CANCELLED ]; then
    if ! cmp -s shares/share-8.csv share-8.csv; then
      echo "FAILED: the cancelled share left a file that is not the whole share" >&2
      exit 1
    fi
    echo "share 8 was written whole before its cancel; again" >&2
  elif [ "$state" = COMPLETED ]; then
    echo "share 8 ended COMPLETED before its cancel; again" >&2
  else
    echo "FAILED: share 8 ended ${state:-in no state squeue gave}, not cancelled or completed" >&2
    tail -n 5 slurm-*.out >&2 || true
    exit 1
  fi
  rm -f shares/share-8.csv
  job=$(submit_shares 8)
done
$cancelled || { echo "FAILED: share 8 ended before each of five cancels" >&2; exit 1; }
# The merge that waited for the array with the cancelled share can never
# start: Slurm cancels it, and it leaves nothing.
merge=$(sbatch --parsable --dependency=afterok:"$job" -o "$work/slurm-dead.out" \
  "$cluster/census-merge.sbatch" shares)
wait_for_end "$merge"
state=$(squeue -h -t all -j "$merge" -o %T 2>/dev/null || true)
if [ "$state" != CANCELLED ] || [ -e shares/census.csv ]; then
  echo "FAILED: the merge after a cancelled share ended ${state:-in no state squeue gave}, not CANCELLED, or left a census" >&2
  exit 1
fi
if "$census" --merge shares/share-*.csv 2>merge.err >/dev/null ||
  ! grep -q '(share 8 of 8)' merge.err; then
  echo "FAILED: the merge did not name share 8 missing: $(cat merge.err)" >&2
  tail -n 5 slurm-*.out >&2 || true
  exit 1
fi
again=$(submit_shares 8)
sbatch --wait --dependency=afterok:"$again" -o "$work/slurm-merge.out" \
  "$cluster/census-merge.sbatch" shares >/dev/null
same shares/census.csv one.csv
echo "8 shares as a Slurm job array, one cancelled and run again, then merged: the bytes of one run"
