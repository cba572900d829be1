#!/usr/bin/env python3
"""Compiles each area library's sources as one unit, syntax only, and names the files
whose names clash with a neighbour's. The build puts a library's sources together a
few at a time, and which files meet changes as files are added; one unit of them all
finds every clash at once. Files listed in corvanta_unity_alone(...) stay out.
   check-unity.py BUILD_DIR      (a configured build with CORVANTA_UNITY on)"""
import collections, json, os, re, shlex, subprocess, sys, tempfile

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else 'build')
commands = json.load(open(os.path.join(build, 'compile_commands.json')))
areas, units = {}, collections.defaultdict(list)
for e in commands:
    m = re.search(r'/CMakeFiles/corvanta_(\w+)\.dir/Unity/unity_\d+_cxx\.cxx$', e['file'])
    if m:
        areas.setdefault(m.group(1), e)
        units[m.group(1)].append(e['file'])
if not areas:
    sys.exit('no unity units in %s: configure with -DCORVANTA_UNITY=ON' % build)
failed = False
tmp = tempfile.mkdtemp()
jobs = []
for name, e in sorted(areas.items()):
    sources = []
    for f in sorted(units[name]):
        # generated sources (the test templates' stamp) exist only after a build
        sources += [s for s in re.findall(r'#include "([^"]+\.cpp)"', open(f, encoding='utf-8').read())
                    if os.path.exists(s)]
    unit = os.path.join(tmp, name + '.cpp')
    with open(unit, 'w', encoding='utf-8') as out:
        out.write(''.join('#include "%s"\n' % s for s in sources))
    args, skip = [], False
    for a in shlex.split(e['command']):
        if skip:
            skip = False
            continue
        if a in ('-o', '-c', '-MT', '-MF'):
            skip = True
            continue
        if a != '-MD' and not a.endswith('ccache'):
            args.append(a)
    args = [a for a in args if a != '-Werror']
    args += ['-fsyntax-only', '-fmax-errors=1000', '-Wno-unused-function', unit]
    jobs.append((name, subprocess.Popen(args, cwd=e['directory'], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)))
for name, p in jobs:
    text = p.communicate()[0].decode(errors='replace')
    if p.returncode != 0:
        failed = True
        where = collections.Counter(re.findall(r'^(/[^:\s]+\.(?:cpp|h)):\d+:\d+: error:', text, re.M))
        print('%s: clashes in one unit (list the file in corvanta_unity_alone or rename):' % name)
        if not where:
            print(text[-2000:])
        for f, n in sorted(where.items()):
            print('   %s (%d)' % (f, n))
sys.exit(1 if failed else 0)
