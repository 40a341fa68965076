#!/bin/bash
# GNU parallel across hosts, as doc/machines.md runs it, to this machine's own
# sshd on the loopback: an sshd of the test's own on a port of its own,
# with keys made for the test. The shares run "remotely" in parallel's
# work folders, the port given in the login and the program found on a
# PATH the command sets, come back with --return, and merge into one
# run's bytes.
#   tests/engines/ssh.sh CENSUS
. "$(dirname "$0")/engines.sh"
needs parallel ssh ssh-keygen sshd

sshd=$(PATH=$PATH:/usr/sbin command -v sshd)
keys=$work/keys
mkdir "$keys"
ssh-keygen -q -t ed25519 -N '' -f "$keys/host" -C favoris-test-host
ssh-keygen -q -t ed25519 -N '' -f "$keys/user" -C favoris-test-user
cp "$keys/user.pub" "$keys/authorized_keys"
# sshd wants the folder of its privilege separation, which only root makes.
if [ ! -d /run/sshd ]; then
  mkdir -p /run/sshd 2>/dev/null || skip_or_fail "no /run/sshd, and it cannot be made"
fi
port=
for try in 1 2 3 4 5; do
  candidate=$((20000 + (RANDOM % 20000)))
  cat >"$keys/sshd_config" <<END
Port $candidate
ListenAddress 127.0.0.1
HostKey $keys/host
AuthorizedKeysFile $keys/authorized_keys
PidFile $keys/sshd.pid
StrictModes no
UsePAM no
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
END
  if "$sshd" -f "$keys/sshd_config" -E "$keys/sshd.log"; then
    port=$candidate
    break
  fi
done
[ -n "$port" ] || skip_or_fail "sshd would not start: $(tail -n 3 "$keys/sshd.log")"
stop_sshd() { [ -f "$keys/sshd.pid" ] && kill "$(cat "$keys/sshd.pid")"; }
on_exit stop_sshd
ssh=(ssh -p "$port" -i "$keys/user" -o BatchMode=yes -o StrictHostKeyChecking=no
  -o UserKnownHostsFile="$keys/known_hosts" -o LogLevel=ERROR)
for wait in $(seq 50); do
  "${ssh[@]}" 127.0.0.1 true 2>/dev/null && break
  sleep 0.1
done
"${ssh[@]}" 127.0.0.1 true

options=(--seeds 0..1999999 --soft 2 --hard 2)
one_run "$work/one.csv" "${options[@]}"
cd "$work"
mkdir shares
# As doc/machines.md: the sshd's port in the login, and the program found on a
# PATH the command sets, as on a machine where it is not in /usr/bin.
mkdir bin
ln -s "$census" bin/favoris-census
parallel --sshlogin "4/${ssh[*]} 127.0.0.1" --workdir ... \
  --return shares/share-{}.csv --cleanup --joblog shares/joblog --resume-failed \
  "mkdir -p shares && PATH=$(printf '%q' "$work/bin"):\$PATH favoris-census $(printf '%q ' "${options[@]}")--share {}/8 --csv --no-progress --threads 1 -o shares/share-{}.csv" \
  ::: $(seq 8)
remote=$(tail -n +2 shares/joblog | awk -F '\t' '$2 ~ /127\.0\.0\.1$/ && $7 == 0' | wc -l)
if [ "$remote" -ne 8 ]; then
  echo "FAILED: $remote shares of 8 ran over ssh" >&2
  exit 1
fi
"$census" --merge shares/share-*.csv --csv -o merged.csv
same merged.csv one.csv
echo "8 shares on GNU parallel over ssh: the bytes of one run"
