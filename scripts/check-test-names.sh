#!/usr/bin/env bash
# The suites of one test folder are linked into one program (tests/support/suitemain.h).
# Two of its files that both declare a class of one name outside an anonymous
# namespace would be merged by the linker without a word, each suite then running
# the other's inline code. This check names such classes and fails.
#   check-test-names.sh TESTS_DIR
set -euo pipefail
root=$1
bad=0
while IFS= read -r dir; do
  dupes=$(awk '
    FNR == 1 { anon = 0 }
    /^namespace[[:space:]]*\{/ { anon = 1 }
    /^}[[:space:]]*\/\/[[:space:]]*namespace/ { anon = 0 }
    !anon && match($0, /^(class|struct)[[:space:]]+[A-Za-z_][A-Za-z0-9_]*/) {
      split(substr($0, RSTART, RLENGTH), w, /[[:space:]]+/)
      if ($0 !~ /;[[:space:]]*$/) print w[2], FILENAME
    }' "$dir"/tst_*.cpp | sort | awk '{ n[$1]++; f[$1] = f[$1] " " $2 } END { for (k in n) if (n[k] > 1) print k ":" f[k] }')
  if [ -n "$dupes" ]; then
    while IFS= read -r d; do echo "${dir#"$root"/}: class $d"; done <<<"$dupes"
    bad=1
  fi
done < <(find "$root" -name 'tst_*.cpp' -printf '%h\n' | sort -u)
if [ "$bad" -ne 0 ]; then
  echo "one test program holds these files: give the classes distinct names or put them in an anonymous namespace"
  exit 1
fi
