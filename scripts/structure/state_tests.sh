#!/usr/bin/env bash
# Counts hand-written tests of the state columns of the receipt sheet (票据) and the
# receivable (WYZJ) in src/, outside the two state headers (receipts/sheetstate.*,
# receivables/receivablestate.*), at a revision of a repository.
#
#   state_tests.sh [revision] [repository]      (defaults: HEAD, the current directory)
#   state_tests.sh main /work/wt/states          before
#   state_tests.sh states /work/wt/states        after
#   state_tests.sh --worktree /work/wt/states   the files as they stand, uncommitted
#   LIST=1 state_tests.sh ...                    also prints every line counted
#
# Two kinds are counted apart:
#   null  a column tested for being set or not: `col IS [NOT] NULL`, `col <> ''`,
#         `col = ''`, `COALESCE(col, '') <> ''`
#   dated a dated column compared with a bound value: `col < ?`, `col >= ?` ...
#         (a cut-off or a window; month keys and ranges of values are among them)
# A line is counted once per kind, however many tests it holds. The owners' own schema
# steps (receipts_module.cpp, receivables_module.cpp) are left out: a partial index's
# predicate is written as the planner matches it against the queries' conditions (an
# `IS NOT NULL` that an equality implies), beside the table it indexes.
# Lines that test another table's columns of the same names are left out: the receipt
# books' list (票据领用清单: 核销日期 beside 归还日期), the vouchers' own states (交审日期)
# and the contracts' void (c.作废日期).
# Flags built in C++ from a read column (`!q.value(3).isNull()`) name no column and are
# not counted.
set -euo pipefail
rev=${1:-HEAD}
repo=${2:-.}
cols='开票日期|收款日期|作废日期|核销日期|退票日期|内换日期|对应调换票据入库单|收款凭证编号|税额凭证编号|退票凭证编号|内换凭证编号|内换票据编号|被换票票据编号|ZJ_SKRQ|发票号码|票据入库单编号|ZJ_Jzrq|ZJ_TZRQ|ZJ_TKRQ|凭证号码|收费通知ID|HBDJHM|ZJ_NY|ZJ_Bdrq'
dated='开票日期|收款日期|作废日期|核销日期|退票日期|内换日期|ZJ_SKRQ|ZJ_Jzrq|ZJ_TZRQ|ZJ_TKRQ|ZJ_Bdrq'
null_re="(?i)(?<![A-Za-z0-9_\\x{4e00}-\\x{9fff}])(\\w+\\.)?($cols)\\s*(IS\\s+(NOT\\s+)?NULL|<>\\s*''|=\\s*'')|COALESCE\\(\\s*(\\w+\\.)?($cols)\\s*,\\s*''\\s*\\)\\s*<>"
dated_re="(?i)(?<![A-Za-z0-9_\\x{4e00}-\\x{9fff}])(\\w+\\.)?($dated)\\s*(<|<=|>|>=)\\s*\\?"
at=("$rev")
[ "$rev" = --worktree ] && at=()
count() {
    git -C "$repo" grep -n -P "$1" "${at[@]}" -- 'src/*.cpp' 'src/*.h' \
        ':!src/receipts/sheetstate.*' ':!src/receivables/receivablestate.*' \
        ':!src/receipts/receipts_module.cpp' ':!src/receivables/receivables_module.cpp' | grep -v -P '归还日期|交审日期|c\.作废日期' || true
}
for kind in null dated; do
    re=$null_re
    [ "$kind" = dated ] && re=$dated_re
    lines=$(count "$re")
    n=$(printf '%s' "$lines" | grep -c . || true)
    field=2
    [ ${#at[@]} -eq 0 ] && field=1
    files=$(printf '%s' "$lines" | grep . | cut -d: -f$field | sort -u | grep -c . || true)
    echo "$kind: $n lines in $files files ($rev)"
    if [ "${LIST:-0}" = 1 ]; then printf '%s\n' "$lines" | grep . | sed "s/^${rev}://" | cut -c1-200 || true; fi
done
