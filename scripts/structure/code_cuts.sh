#!/bin/sh
# Counts the places in src/ where a code or a value is taken out of a text the user is
# shown (combo, list, tree-node and box captions) instead of from the item's data or
# the loaded rows. Run inside a worktree: scripts/code_cuts.sh [-v] [rev]
# -v lists the lines; rev (default: the work tree) counts a commit instead.
#   cut     a "code name" text cut apart (section/split/left/mid of a shown text),
#           or a shown office entry handed on or cut
#   parser  a shown text put through a code parser (itemCode, noticeFormatCode,
#           readLinkMeterText, contractOfLabel, ...)
#   value   a book, sheet or number taken from a list's or combo's shown text
verbose=0
[ "$1" = "-v" ] && { verbose=1; shift; }
rev="$1"
run() {
    if [ -n "$rev" ]; then git grep -nE "$1" "$rev" -- src; else git grep -nE "$1" -- src; fi
}
shown='(currentText\(\)|->text\(\)|text\(0\)|itemText\([^)]*\)|currentItem\(\)->text\(\)|item\([^)]*\)->text\(\))'
cut="${shown}\.(section|split|left|mid)\(|office(Entry|Text)?\.(section|split)\(|(office|officeEntry|officeText)[ ]*=[^=;]*${shown}|officeEntry\(\)"
parser="(itemCode|noticeFormatCode|codeOfEntry|codeOf|entryCode|readLinkMeterText|contractOfLabel)\([^;]*${shown}"
value="[bB]ook\w*->(currentText\(\)|currentItem\(\)->text\(\)|item\([^)]*\)->text\(\))|[sS]heets?\w*->(currentText\(\)|currentItem\(\)->text\(\)|item\([^)]*\)->text\(\))|(book|number|books|sheets|Number|Book)[^=;(]*(=|<<|\{)[^=;]*(Combo|List)[0-9]+->(currentText\(\)|currentItem\(\)->text\(\)|item\([^)]*\)->text\(\))|(freeSheetsUpTo|fillSheets)\([^;]*->currentText\(\)|(Text[0-9]+|numberBox|drawerBox|redNumber)->setText\([^;]*(currentItem\(\)|item\([^)]*\))->text\(\)"
total=0
for kind in cut parser value; do
    eval pat=\$$kind
    n=$(run "$pat" | wc -l)
    [ $verbose = 1 ] && run "$pat" | sed "s/^/  [$kind] /"
    printf '%-7s %s\n' "$kind" "$n"
    total=$((total + n))
done
printf '%-7s %s\n' total "$total"
