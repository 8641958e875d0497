#!/bin/sh
# check_version.sh PROGRAM EXPECTED: `PROGRAM --version` prints EXPECTED
# alone and exits 0, with no display needed.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$1" --version 2>&1)
rc=$?
if [ "$rc" -ne 0 ] || [ "$out" != "$2" ]; then
    echo "$1 --version: exit $rc, printed '$out', expected '$2'" >&2
    exit 1
fi
