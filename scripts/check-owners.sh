#!/usr/bin/env bash
# The owners of the shared tables: each is written only by its own area's code.
#   check-owners.sh SRC_DIR
# 票据 (the receipt sheet) only in receipts/; WYZJ (the receivable) only by the
# receivable transitions and writer; 合同收费标准设置 (the fee period) only in
# contracts/; 合同收费提成标准设置 (the commission standard) only in commission/.
# Prints every write found elsewhere as "file:line: text" and fails when there is one.
set -euo pipefail
src=$1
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
exit $bad
