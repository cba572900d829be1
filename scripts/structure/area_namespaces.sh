#!/usr/bin/env sh
# Namespaces of a library folder not named after it: each folder of src/ with a
# CMakeLists.txt is one library (src/<area>/, and src/energy/charts/), its code in the
# namespace of the folder's name, smaller ones nested inside it (`namespace reports::monthly`).
# Prints the count of namespace lines (`namespace x {`, not an alias `namespace x = …;`)
# whose first name is not the library's, then (with -v) each as "library: namespace (lines)".
# src/common is the shared layer, whose namespaces (report, schema, …) every area uses by
# name: not counted.
#   scripts/structure/area_namespaces.sh [-v]     (from the checkout's top)
verbose=$1
total=0
out=""
for cm in $(find src -mindepth 2 -name CMakeLists.txt | sort); do
    dir=$(dirname "$cm")
    lib=$(basename "$dir")
    [ "$lib" = common ] && continue
    # the library's own files: those whose nearest folder with a CMakeLists.txt is this one
    nested=$(find "$dir" -mindepth 2 -name CMakeLists.txt -exec dirname {} \;)
    files=$(find "$dir" \( -name '*.h' -o -name '*.cpp' \) | while read -r f; do
        skip=""
        for n in $nested; do case "$f" in "$n"/*) skip=1 ;; esac; done
        [ -z "$skip" ] && printf '%s\n' "$f"
    done)
    [ -z "$files" ] && continue
    found=$(printf '%s\n' "$files" | tr '\n' '\0' | xargs -0 grep -hoE '^namespace [A-Za-z_][A-Za-z_0-9]*( *(::|\{)|$)' |
        awk '{sub(/[ :{].*/, "", $2); print $2}' | grep -vx "$lib" | sort | uniq -c)
    [ -z "$found" ] && continue
    n=$(printf '%s\n' "$found" | awk '{s += $1} END {print s}')
    total=$((total + n))
    out="$out$(printf '%s\n' "$found" | awk -v a="$lib" '{printf "%s: %s (%s)\n", a, $2, $1}')
"
done
echo "$total"
[ "$verbose" = -v ] && printf '%s' "$out"
exit 0
