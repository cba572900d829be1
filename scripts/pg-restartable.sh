#!/usr/bin/env bash
# Starts a PostgreSQL instance of the tests' own on 127.0.0.1:55433 (its files under
# /tmp/corvanta-pg-restart, the test login corvanta_test), which the connection tests
# may restart under a save without disturbing the machine's server. Prints the command
# that restarts it; nothing else on success.
set -euo pipefail
port=55433
dir=/tmp/corvanta-pg-restart
ver=$(ls /usr/lib/postgresql | sort -n | tail -1)
bin=/usr/lib/postgresql/$ver/bin
as_postgres() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else sudo -u postgres "$@"; fi; }
if [ ! -f "$dir/PG_VERSION" ]; then
  rm -rf "$dir"
  mkdir -p "$dir"
  chown postgres "$dir" 2>/dev/null || sudo chown postgres "$dir"
  chmod 700 "$dir"
  as_postgres "$bin/initdb" -D "$dir" -U postgres --auth-local=peer --auth-host=scram-sha-256 >/dev/null
fi
opts="-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories=$dir -c fsync=off"
as_postgres "$bin/pg_ctl" -D "$dir" -o "$opts" -w status >/dev/null 2>&1 ||
  as_postgres "$bin/pg_ctl" -D "$dir" -o "$opts" -l "$dir/server.log" -w start >/dev/null
as_postgres psql -h "$dir" -p "$port" -qAt -v ON_ERROR_STOP=1 <<'SQL' >/dev/null
DO $$BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'corvanta_test') THEN
    CREATE ROLE corvanta_test LOGIN CREATEDB PASSWORD 'corvanta_test';
  END IF;
END$$;
SQL
if [ "$(id -u)" -eq 0 ]; then
  echo "runuser -u postgres -- $bin/pg_ctl -D $dir -o '$opts' -w restart -m fast >/dev/null"
else
  echo "sudo -u postgres $bin/pg_ctl -D $dir -o '$opts' -w restart -m fast >/dev/null"
fi
