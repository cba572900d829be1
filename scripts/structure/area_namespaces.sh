#!/usr/bin/env sh
# Namespaces of an area folder not named after it: each src/<area>/ is one library, its
# code in namespace <area> (smaller ones nested inside it). Prints the count of such
# namespace lines, then (with -v) each as "area: namespace (lines)". src/common is the
# shared layer, whose namespaces (report, schema, …) every area uses by name: not counted.
#   scripts/structure/area_namespaces.sh [-v]     (from the checkout's top)
verbose=$1
total=0
out=""
for dir in src/*/; do
    area=$(basename "$dir")
    [ "$area" = common ] && continue
    found=$(grep -rhoE '^namespace [A-Za-z_][A-Za-z_0-9]*' "$dir" --include='*.h' --include='*.cpp' |
        awk '{print $2}' | grep -vx "$area" | sort | uniq -c)
    [ -z "$found" ] && continue
    n=$(printf '%s\n' "$found" | awk '{s += $1} END {print s}')
    total=$((total + n))
    out="$out$(printf '%s\n' "$found" | awk -v a="$area" '{printf "%s: %s (%s)\n", a, $2, $1}')
"
done
echo "$total"
[ "$verbose" = -v ] && printf '%s' "$out"
exit 0
