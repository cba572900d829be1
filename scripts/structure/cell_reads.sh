#!/bin/sh
# Counts the places in src/ where a screen takes a value back from what it shows
# instead of from its loaded rows. Run inside a worktree:
#   scripts/cell_reads.sh [-v] [-a] [rev]
# -v lists the lines; -a counts the whole of src/ (default: the screens of the
# "nothing read back" work: the commission adjustment, the detail summaries, the
# receivable adjustment frame and split dialog, the fee items, the desk services,
# the deposit screen and the income voucher); rev (default: the work tree) counts a
# commit instead.
#   cell    a grid cell read back (TextMatrix), leaving out width measures
#           (horizontalAdvance) and the grid copied as shown into a workbook
#   money   an amount read from a box's or cell's text (Decimal::fromText/parse of ->text())
#   label   a label's text read back (Label…->text())
#   byname  a control found by its object name (findChild<…>, control<…>)
verbose=0
all=0
while [ $# -gt 0 ]; do
    case "$1" in
    -v) verbose=1; shift ;;
    -a) all=1; shift ;;
    *) break ;;
    esac
done
rev="$1"
if [ $all = 1 ]; then
    set -- src
else
    set -- 'src/commission/frm提成标准调整处理.cpp' 'src/reports/detailsummaryscreen.cpp' \
        'src/receivables/adjustmentframe.cpp' 'src/reference/frm收费项目设置.cpp' \
        'src/receivables/frm应收金额调整.cpp' 'src/collection/deskservices.cpp' \
        'src/collection/frm押金处理.cpp' 'src/vouchers/frm收入凭证.cpp'
fi
run() {
    if [ -n "$rev" ]; then git grep -nE "$1" "$rev" -- "$@"; else git grep -nE "$1" -- "$@"; fi
}
grepit() {
    pattern="$1"
    shift
    if [ -n "$rev" ]; then git grep -nE "$pattern" "$rev" -- "$@"; else git grep -nE "$pattern" -- "$@"; fi
}
cell='(^|[^A-Za-z_])TextMatrix\('
money='Decimal::(fromText|parse)\([^;]*(->text\(\)|TextMatrix\()'
label='Label[0-9_]*(\[[0-9]+\])?->text\(\)'
byname='findChild<|[^A-Za-z_]control<'
total=0
for kind in cell money label byname; do
    eval pattern=\$$kind
    if [ $kind = cell ]; then
        lines=$(grepit "$pattern" "$@" | grep -v 'horizontalAdvance' | grep -v 'cells << g->TextMatrix')
    else
        lines=$(grepit "$pattern" "$@")
    fi
    n=$(printf '%s' "$lines" | grep -c .)
    total=$((total + n))
    echo "$kind: $n"
    [ $verbose = 1 ] && [ -n "$lines" ] && printf '%s\n' "$lines" | sed 's/^/    /'
done
echo "total: $total"
