#!/bin/sh
# verify_unit.sh UNIT INSTALLED_PROGRAM BUILT_PROGRAM: systemd-analyze verify
# accepts the unit. It checks that ExecStart names an executable, so the
# installed path is pointed at the build tree's program for the check.
command -v systemd-analyze >/dev/null || { echo "systemd-analyze not installed: skipped"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
sed "s|$2|$3|" "$1" >"$dir/brontel-serve@.service"
cp "$dir/brontel-serve@.service" "$dir/brontel-serve@plotter1.service"
out=$(SYSTEMD_LOG_LEVEL=warning systemd-analyze verify --man=no "$dir/brontel-serve@plotter1.service" 2>&1)
rc=$?
printf '%s\n' "$out"
# Complaints about this unit fail the check; those about the machine's own
# units (a container's missing targets, say) do not.
if [ $rc -ne 0 ] || printf '%s\n' "$out" | grep -q "brontel-serve@"; then
    exit 1
fi
