#!/usr/bin/env bash
# Installs, builds and runs the whole test suite against real Firebird:
# the embedded engine for local paths and a private network server on 127.0.0.1.
# The suites are built once, in build-test/, with AddressSanitizer, UndefinedBehaviorSanitizer
# and the standard library's assertions; any report of theirs fails the test that caused it.
# The build treats warnings as errors.
# DODO_JOBS in the environment sets how many compilations and suites run at once.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build-test -- -DDODO_SANITIZE=ON -DDODO_WERROR=ON

work=$(mktemp -d /tmp/dodo-test.XXXXXX)
chmod 777 "$work"
export FIREBIRD_LOCK="$work/lock"
mkdir -p "$FIREBIRD_LOCK"
export DODO_TEST_TMP="$work"

cleanup() {
  bash tests/support/fbserver.sh stop "$work/server" || true
  rm -rf "$work"
}
trap cleanup EXIT

# Exports the server's port, root and credentials for the tests.
eval "$(bash tests/support/fbserver.sh start "$work/server")"
# Every remote-connection test must run here: a missing server fails them.
export DODO_FBSERVER_REQUIRED=1

jobs=${DODO_JOBS:-$(nproc)}; [ "$jobs" -gt 8 ] && jobs=8
QT_QPA_PLATFORM=offscreen ctest --test-dir build-test --output-on-failure -j "$jobs" --timeout 600
