#!/usr/bin/env bash
# Installs, builds and runs every test: once on the embedded database (SQLite)
# and once more on a PostgreSQL server started here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
CORVANTA_CMAKE_ARGS="${CORVANTA_CMAKE_ARGS:-} -DCORVANTA_WERROR=ON" bash scripts/build.sh
jobs=$(nproc)
echo "== tests on SQLite"
CORVANTA_TEST_BACKEND=sqlite ctest --test-dir build --output-on-failure -j "$jobs"
echo "== tests on PostgreSQL"
bash scripts/pg.sh
CORVANTA_TEST_BACKEND=postgres ctest --test-dir build --output-on-failure -j "$jobs"
