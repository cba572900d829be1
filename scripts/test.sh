#!/usr/bin/env bash
# Installs, builds and runs every test: once on the embedded database (SQLite)
# and once more on a PostgreSQL server started here; then runs each benchmark once
# at a small size on both, so that they keep building and running.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
CORVANTA_CMAKE_ARGS="${CORVANTA_CMAKE_ARGS:-} -DCORVANTA_WERROR=ON -DCORVANTA_BENCH=ON" bash scripts/build.sh
jobs=$(nproc)
# The server runs for both passes: the report checks compare the two back ends.
bash scripts/pg.sh
echo "== tests on SQLite"
CORVANTA_TEST_BACKEND=sqlite ctest --test-dir build --output-on-failure -j "$jobs" -LE bench
echo "== tests on PostgreSQL"
CORVANTA_TEST_BACKEND=postgres ctest --test-dir build --output-on-failure -j "$jobs" -LE bench
echo "== connection tests on a server of their own that they restart under a save"
restart=$(bash scripts/pg-restartable.sh)
CORVANTA_TEST_BACKEND=postgres CORVANTA_TEST_PG_HOST=127.0.0.1:55433 CORVANTA_TEST_PG_RESTART="$restart" \
  ctest --test-dir build --output-on-failure -R '^common/tst_dbfailures$'
echo "== benchmarks, once each at a small size"
CORVANTA_TEST_BACKEND=sqlite ctest --test-dir build --output-on-failure -j "$jobs" -L bench
CORVANTA_TEST_BACKEND=postgres ctest --test-dir build --output-on-failure -j "$jobs" -L bench
