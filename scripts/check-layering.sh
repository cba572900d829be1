#!/usr/bin/env bash
# Include order of the areas: a file in src/<area>/ may include headers of its own
# area and of the areas listed before it, never of one listed after it.
#   check-layering.sh SRC_DIR AREA...   (areas in order, lowest first)
# Prints every include that breaks the order as "file:line: includes "header"" and
# fails when there is one. An area in a folder of another ("energy/charts") is
# its own area: its files are checked as its own, not as the outer area's.
set -euo pipefail
src=$1
shift
areas=("$@")
bad=0
for ((i = 0; i < ${#areas[@]}; i++)); do
  area=${areas[i]}
  [ -d "$src/$area" ] || continue
  above=("${areas[@]:i+1}")
  [ ${#above[@]} -gt 0 ] || continue
  pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($(IFS='|'; echo "${above[*]}"))/"
  # The area's own files: those of areas nested in its folder are left out.
  prune=()
  for other in "${areas[@]}"; do
    if [[ $other == "$area"/* ]]; then prune+=(-path "$src/$other" -prune -o); fi
  done
  mapfile -t files < <(find "$src/$area" "${prune[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print)
  [ ${#files[@]} -gt 0 ] || continue
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    header=$(sed -E 's/^[^"<]*["<]([^">]*)[">].*/\1/' <<<"${rest#*:}")
    echo "${file#"$src"/}:$line: includes \"$header\" of an area that comes after $area"
    bad=1
  done < <(grep -nHE "$pattern" "${files[@]}" || true)
done
if [ "$bad" -ne 0 ]; then
  echo "area order: ${areas[*]} (CORVANTA_AREAS in src/CMakeLists.txt)"
  exit 1
fi
