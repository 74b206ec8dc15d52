#!/usr/bin/env bash
# scripts/setup while another install holds the package manager's lock: stand-in package tools
# on PATH report one package missing, and apt-get fails for want of the lock the first times it
# runs, as apt-get does while another install runs. setup must wait and install, and must
# still fail at once on any other apt-get failure.
# Usage: setup_waits_for_lock.sh SOURCE_DIR
set -u
src=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/bin" "$dir/scripts"
cp "$src/scripts/setup" "$dir/scripts/setup"
printf 'korvel-not-installed\n' >"$dir/scripts/packages.txt"
cat >"$dir/bin/dpkg-query" <<'SH'
#!/usr/bin/env bash
exit 1
SH
cat >"$dir/bin/sudo" <<'SH'
#!/usr/bin/env bash
exec "$@"
SH
# Fails with the lock message while $STATE/held holds a number above 0 (one less each call);
# with MODE=broken it fails with another message.
cat >"$dir/bin/apt-get" <<'SH'
#!/usr/bin/env bash
echo "apt-get $*" >>"$STATE/calls"
if [ "${MODE:-}" = broken ]; then
  echo "E: Unable to locate package korvel-not-installed" >&2
  exit 100
fi
held=$(cat "$STATE/held")
if [ "$held" -gt 0 ]; then
  echo $((held - 1)) >"$STATE/held"
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
echo "installed" >>"$STATE/calls"
SH
chmod +x "$dir/bin/"*
export STATE=$dir PATH="$dir/bin:$PATH"
fail() { echo "FAILED: $*" >&2; cat "$dir/calls" >&2 2>/dev/null; exit 1; }

# 1. The lock is held for two calls: setup waits, then updates and installs.
echo 2 >"$dir/held"
: >"$dir/calls"
KORVEL_APT_LOCK_SLEEP=0.1 "$dir/scripts/setup" >"$dir/out" 2>&1 || fail "setup gave up while the lock was held: $(cat "$dir/out")"
grep -q "waiting" "$dir/out" || fail "setup did not say it waits for the lock"
grep -q "^installed" "$dir/calls" || fail "nothing was installed"
grep -q -- "install -y .*korvel-not-installed" "$dir/calls" || fail "the missing package was not asked for"

# 2. Another failure is not waited on: setup fails with apt-get's status.
: >"$dir/calls"
MODE=broken "$dir/scripts/setup" >"$dir/out" 2>&1
rc=$?
[ "$rc" -eq 100 ] || fail "a failure other than the lock ended with $rc, not 100"
[ "$(grep -c '^apt-get' "$dir/calls")" -eq 1 ] || fail "a failure other than the lock was tried again"

# 3. A lock that is never released: setup gives up after its wait.
echo 1000 >"$dir/held"
: >"$dir/calls"
KORVEL_APT_LOCK_WAIT=1 KORVEL_APT_LOCK_SLEEP=0.2 "$dir/scripts/setup" >"$dir/out" 2>&1
rc=$?
[ "$rc" -eq 100 ] || fail "a lock never released ended with $rc, not 100"
echo "setup waits for the package manager's lock: ok"
