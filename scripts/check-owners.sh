#!/usr/bin/env bash
# The owners' figures, each held where it stands: a line that breaks one is named and
# the check fails.
#   check-owners.sh SOURCE_DIR        (the checkout's top; a git work tree)
# - Writes of the shared tables only by their owners: 票据 (the receipt sheet) only in
#   receipts/; WYZJ (the receivable) only by the receivable transitions and writer;
#   合同收费标准设置 (the fee period) only in contracts/; 合同收费提成标准设置 (the
#   commission standard) only in commission/.
# - No hand test of the sheet's or the receivable's state columns outside their state
#   headers (scripts/structure/state_tests.sh).
# - No code or value cut from a text a screen shows (scripts/structure/code_cuts.sh).
# - No id read back from a grid cell.
# - No reach into another object's controls (`x->m_y`, not `this->m_y`).
# - Public pointer members of the classes (scripts/structure/public_widgets.py: widgets
#   another object could steer) no more than the ceiling below, the few left being data
#   (a rule's texts, a descriptor) rather than widgets; a panel keeps its widgets to
#   itself, so the ceiling only comes down.
# - Each library folder's code in the namespace of the folder's name
#   (scripts/structure/area_namespaces.py).
# - No behaviour chosen by comparing a refusal's text: a refusal that decides an icon,
#   a title or a control carries its kind (scripts/structure/refusal_compares.sh).
set -euo pipefail
top=$1
src=$top/src
structure=$top/scripts/structure
reach_ceiling=0
public_pointer_ceiling=16
bad=0
check() {
    local table=$1 what=$2 owners=$3
    local hits
    hits=$(grep -rnP --include='*.cpp' --include='*.h' "(UPDATE|INSERT INTO|DELETE FROM)\\s+${table}(?![\\w\\x{4e00}-\\x{9fff}])" "$src" |
        grep -vP "^\\Q$src\\E/($owners)" || true)
    if [ -n "$hits" ]; then
        echo "writes of $table ($what) outside its owner:"
        printf '%s\n' "$hits" | sed "s|^$src/||"
        bad=1
    fi
}
check '票据' 'the receipt sheet' 'receipts/'
check 'WYZJ' 'the receivable' 'receivables/(transitions|receivablewriter)\.cpp:'
check '合同收费标准设置' 'the fee period' 'contracts/'
check '合同收费提成标准设置' 'the commission standard' 'commission/'

cd "$top"
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "$top is not a git work tree: the state tests and the shown-text cuts are counted with git grep."
    exit 1
fi
states=$(LIST=1 bash "$structure/state_tests.sh" --worktree .)
if printf '%s\n' "$states" | grep -qE '^(null|dated): [1-9]'; then
    echo "hand tests of the state columns outside receipts/sheetstate and receivables/receivablestate:"
    printf '%s\n' "$states"
    bad=1
fi
cuts=$(sh "$structure/code_cuts.sh" -v)
if ! printf '%s\n' "$cuts" | grep -qE '^total +0$'; then
    echo "codes or values cut from what a screen shows (take them from the item's data or the loaded rows):"
    printf '%s\n' "$cuts" | grep '^  \['
    bad=1
fi
ids=$(grep -rnE --include='*.cpp' --include='*.h' 'TextMatrix\([^;]*\)\.(toLongLong|toLong|toInt|toUInt|toULongLong)\(' src || true)
if [ -n "$ids" ]; then
    echo "ids read back from grid cells (keep them in the row's data):"
    printf '%s\n' "$ids"
    bad=1
fi
reaches=$(grep -rnE --include='*.cpp' --include='*.h' '[a-zA-Z_0-9)]->m_[a-zA-Z_]' src | grep -v 'this->m_' || true)
n=$(printf '%s' "$reaches" | grep -c . || true)
if [ "$n" -gt "$reach_ceiling" ]; then
    echo "reaches into another object's controls: $n, above the ceiling of $reach_ceiling;" \
        "hand the value over through the panel's surface instead. Listed by:"
    echo "  grep -rnE --include='*.cpp' --include='*.h' '[a-zA-Z_0-9)]->m_[a-zA-Z_]' src | grep -v 'this->m_'"
    bad=1
fi
publics=$(python3 "$structure/public_widgets.py" "$top" | awk 'NR == 1 {print $1}')
if [ "$publics" -gt "$public_pointer_ceiling" ]; then
    echo "public pointer members of the classes: $publics, above the ceiling of $public_pointer_ceiling;" \
        "keep a panel's widgets private and hand values over through its surface. Listed by:"
    echo "  LIST=1 python3 scripts/structure/public_widgets.py ."
    bad=1
fi
foreign=$(cd "$top" && python3 "$structure/area_namespaces.py" -v)
if [ "$(printf '%s\n' "$foreign" | awk 'NR == 1')" != 0 ]; then
    echo "namespaces of a library not named after its folder (nest them in it: namespace <area>::x):"
    printf '%s\n' "$foreign" | awk 'NR > 1'
    bad=1
fi
compares=$(sh "$structure/refusal_compares.sh" -v)
if [ "$(printf '%s\n' "$compares" | awk 'NR == 1')" != 0 ]; then
    echo "behaviour chosen by comparing a refusal's text (let the refusal carry its kind):"
    printf '%s\n' "$compares" | awk 'NR > 1'
    bad=1
fi
exit $bad
