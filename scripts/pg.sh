#!/usr/bin/env bash
# Starts the machine's PostgreSQL server and makes the test login
# (corvanta_test, allowed to create databases). Prints nothing on success.
set -euo pipefail
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
as_postgres() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else sudo -u postgres "$@"; fi; }
ver=$(ls /usr/lib/postgresql | sort -n | tail -1)
if ! pg_lsclusters -h 2>/dev/null | grep -q .; then
  $SUDO pg_createcluster "$ver" main >/dev/null
fi
cluster=$(pg_lsclusters -h | head -1 | awk '{print $1" "$2}')
if ! pg_lsclusters -h | head -1 | grep -q online; then
  # After an unclean stop the server replays its log and syncs every file before it
  # takes connections, which on a full data folder outlasts pg_ctl's minute.
  $SUDO pg_ctlcluster $cluster start -- -t 900
fi
ready=""
for i in $(seq 1 900); do
  if as_postgres psql -qAtc "select 1" >/dev/null 2>&1; then ready=1; break; fi
  sleep 1
done
if [ -z "$ready" ]; then
  echo "The PostgreSQL server $cluster did not take connections within 15 minutes." >&2
  exit 1
fi
as_postgres psql -qAt -v ON_ERROR_STOP=1 <<'SQL' >/dev/null
DO $$BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'corvanta_test') THEN
    CREATE ROLE corvanta_test LOGIN CREATEDB PASSWORD 'corvanta_test';
  END IF;
END$$;
SQL

# Leftovers of earlier runs: a suite's database whose process is gone (killed, or
# stopped by a failed check), and templates of build folders that no longer exist
# (the suites note their build folder on each template they make). A template in use
# is not dropped.
as_postgres psql -qAt -F $'\t' -c "SELECT datname, coalesce(shobj_description(oid, 'pg_database'), '') FROM pg_database WHERE datname LIKE 'corvanta\_t%'" |
while IFS=$'\t' read -r name folder; do
  case "$name" in
    corvanta_tpl_*)
      [ -n "$folder" ] && [ -d "$folder" ] && continue
      as_postgres psql -qAtc "DROP DATABASE IF EXISTS \"$name\"" >/dev/null 2>&1 || true ;;
    corvanta_t_*)
      pid=$(echo "$name" | awk -F_ '{print $4}')
      [ -n "$pid" ] && [ -d "/proc/$pid" ] && continue
      as_postgres psql -qAtc "DROP DATABASE IF EXISTS \"$name\" WITH (FORCE)" >/dev/null 2>&1 || true ;;
  esac
done
