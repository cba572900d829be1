#!/usr/bin/env python3
# Namespaces of a library folder not named after it: each folder of src/ with a
# CMakeLists.txt is one library (src/<area>/, and src/energy/charts/), its code in the
# namespace of the folder's name, smaller ones nested inside it (`namespace reports::monthly`).
# Counts the outermost namespace blocks (`namespace x {`) whose first name is not the
# library's; an alias (`namespace x = …;`) and a block that only declares another
# library's names ahead (`namespace report { class RunControl; }`) are not counted.
# src/common is the shared layer, whose namespaces (report, schema, …) every area uses by
# name: not counted. Prints the count, then (-v) each as "library: namespace (blocks)".
#   scripts/structure/area_namespaces.py [-v]     (from the checkout's top)
import os, re, sys
verbose = '-v' in sys.argv[1:]
libs = sorted(os.path.dirname(os.path.join(r, 'CMakeLists.txt')) for r, _, fs in os.walk('src') if 'CMakeLists.txt' in fs and r != 'src')
opening = re.compile(r'^namespace ([A-Za-z_]\w*)(?:::[\w:]+)?\s*\{(.*)$')
ahead = re.compile(r'^\s*((class|struct|enum class|enum)\s+\w+(\s*:\s*[\w:]+)?\s*;|)\s*$')
found = {}
for path in (os.path.join(r, f) for r, _, fs in os.walk('src') for f in fs if f.endswith(('.h', '.cpp'))):
    lib = max((l for l in libs if path.startswith(l + '/')), key=len, default=None)
    if lib is None or os.path.basename(lib) == 'common':
        continue
    name = os.path.basename(lib)
    lines = open(path, encoding='utf-8').read().split('\n')
    depth = 0  # braces open before the line (comments, strings and characters left out)
    for i, line in enumerate(lines):
        at = depth
        code = re.sub(r'//.*|"(\\.|[^"\\])*"|\'(\\.|[^\'\\])*\'', '', line)
        depth += code.count('{') - code.count('}')
        m = opening.match(line)
        if not m or m.group(1) == name or at > 0:
            continue
        # the block's body up to its closing brace: only names declared ahead?
        body, rest = [], m.group(2)
        j = i
        while '}' not in rest and j + 1 < len(lines):
            body.append(rest)
            j += 1
            rest = lines[j]
        body.append(rest.split('}')[0])
        if all(ahead.match(b) for b in ' '.join(body).replace(';', ';\n').split('\n')):
            continue
        key = (name, m.group(1))
        found[key] = found.get(key, 0) + 1
print(sum(found.values()))
if verbose:
    for (lib, ns), n in sorted(found.items()):
        print(f'{lib}: {ns} ({n})')
