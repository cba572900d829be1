#!/bin/sh
# Behaviour chosen by comparing a refusal's text: a refusal compared with a text or a
# named refusal (`message == S("…")`, `refusal == usageMonthClosedText()`,
# `o.message == MonthClosing::saveRefused()`), or looked up in a list of texts
# (`{…}.contains(o.message)`). A refusal that decides anything carries its kind.
# Prints the count, then (-v) each line.
#   scripts/structure/refusal_compares.sh [-v]     (from the checkout's top; a git work tree)
pattern='\b(message|refusal|closed|reason|msg)\b(\(\))?\s*(==|!=)\s*[\w:]*(S|QStringLiteral|Refused|Refusal|Message|Text)\(|\.contains\(\w+\.(message|refusal)\)|[\w:]+(Refused|Refusal|Message)\(\)\s*(==|!=)'
hits=$(git grep -nP "$pattern" -- src || true)
printf '%s\n' "$hits" | grep -c . || true
[ "$1" = "-v" ] && [ -n "$hits" ] && printf '%s\n' "$hits"
exit 0
