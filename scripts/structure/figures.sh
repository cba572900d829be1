#!/usr/bin/env bash
# The structure figures of a revision, each from its own counter in this folder:
#   scripts/structure/figures.sh [REV]        (default HEAD; run from the checkout's top)
# Writers of the receipt sheet, the receivable, the fee period and the commission standard
# outside their owners, other names of the fee period record, hand tests of
# their state columns, codes cut from shown texts, values read back from what a screen
# shows, stale includes between areas, screen members still named by control name, and
# public pointer members (widgets another object could steer) and the member counts of the
# largest screen classes.
set -euo pipefail
rev=${1:-HEAD}
here=$(cd "$(dirname "$0")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
git archive "$rev" src | tar -x -C "$tree"

echo "== writes of 票据 outside receipts (UPDATE/INSERT/DELETE)"
{ git grep -nE "(UPDATE|INSERT INTO|DELETE FROM)\s+票据( |$|\")" "$rev" -- src ':!src/receipts/*' || true; } | wc -l
echo "== writes of WYZJ outside the receivable transitions and writer"
{ git grep -nE "(UPDATE|INSERT INTO|DELETE FROM)\s+WYZJ\b" "$rev" -- src \
    ':!src/receivables/transitions.cpp' ':!src/receivables/receivablewriter.cpp' || true; } | wc -l
echo "== writes of the fee period table outside contracts"
{ git grep -nE "(UPDATE|INSERT INTO|DELETE FROM)\s+合同收费标准设置\b" "$rev" -- src ':!src/contracts/*' || true; } | wc -l
echo "== writes of the commission standard outside commission"
{ git grep -nE "(UPDATE|INSERT INTO|DELETE FROM)\s+合同收费提成标准设置\b" "$rev" -- src ':!src/commission/*' || true; } | wc -l
echo "== other names of the fee period record (lines naming PeriodTerms, StoredPeriod, EditorPeriod or an alias)"
{ git grep -nE "\b(PeriodTerms|StoredPeriod|EditorPeriod)\b|using FeePeriod =" "$rev" -- src || true; } | wc -l
echo "== hand tests of the sheet's and the receivable's state columns outside their state headers"
bash "$here/state_tests.sh" "$rev" .
echo "== codes cut from shown texts"
sh "$here/code_cuts.sh" "$rev"
echo "== values read back from what a screen shows (all of src)"
sh "$here/cell_reads.sh" -a "$rev"
echo "== includes of another area's header none of whose names the file uses"
python3 "$here/stale_includes.py" "$tree/src" | tail -1
echo "== screen members named by control name (members, headers)"
(cd "$tree" && python3 "$here/control_named_members.py") | awk 'NR == 1'
echo "== public pointer members of the classes (widgets another object could steer; headers)"
(cd "$tree" && python3 "$here/public_widgets.py") | awk 'NR == 1'
echo "== namespace lines of an area not named after its folder"
(cd "$tree" && python3 "$here/area_namespaces.py")
echo "== the ten largest classes of the screens and their parts (functions + data members)"
# every header outside common that declares a class derived from another (a widget,
# a panel, a screen base), whatever its file is named
grep -rlE "(class|struct) [^;{]+: *public " "$tree/src" --include='*.h' | grep -v "^$tree/src/common/" | sort |
    xargs python3 "$here/classmembers.py" 2>/dev/null | sed "s|^$tree/||" |
    awk -F', ' '{n=$NF; sub(/ in all/, "", n); print n "\t" $0}' | sort -rn | head -10 | cut -f2 || true
