#!/usr/bin/env python3
# Public pointer data members (any name; arrays and lists of pointers too) of the classes
# and structs in the headers under src/: a panel keeps its widgets to itself, so each is a
# control another object could steer. Run from the checkout's top (or give it); LIST=1
# lists them, ONLY=text keeps the headers whose path holds the text.
import os, re, sys
top = sys.argv[1] if len(sys.argv) > 1 else '.'
LIST = os.environ.get('LIST'); ONLY = os.environ.get('ONLY')
total = 0; files = 0; byarea = {}
decl = re.compile(r'^(?:mutable\s+)?(?:const\s+)?(?:[\w:]+(?:<[^;()]*>)?)\s*\*\s*(?:const\s+)?(\w+)\s*(\[[^\]]*\])?\s*(=[^;()]*|\{[^}()]*\})?\s*;')
listdecl = re.compile(r'^(?:QList|QVector|std::vector|std::array|QHash|QMap)<[^;()]*\*[^;()]*>\s+(\w+)\s*(=[^;]*|\{[^}]*\})?\s*;')
for root, _, names in os.walk(os.path.join(top, 'src')):
    for n in sorted(names):
        if not n.endswith('.h'): continue
        p = os.path.join(root, n)
        if ONLY and ONLY not in p: continue
        text = re.sub(r'//[^\n]*', '', open(p, encoding='utf-8').read())
        text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
        stack = []; depth = 0; cnt = 0; pending = None
        for line in text.split('\n'):
            s = line.strip()
            m = re.match(r'(?:template\s*<[^>]*>\s*)?(class|struct)\s+(?:\w+\s+)?[\w:]+[^;]*$', s)
            if m and not s.startswith('enum') and '(' not in s:
                pending = 'private' if m.group(1) == 'class' else 'public'
            am = re.match(r'(public|private|protected)\s*(slots|Q_SLOTS)?\s*:', s)
            if am and stack and stack[-1][2] == depth: stack[-1][1] = am.group(1)
            at_depth = depth
            for ch in s:
                if ch == '{':
                    depth += 1
                    if pending: stack.append([pending, pending, depth]); pending = None
                elif ch == '}':
                    if stack and stack[-1][2] == depth: stack.pop()
                    depth -= 1
            if stack and stack[-1][1] == 'public' and stack[-1][2] == at_depth and depth == at_depth:
                if s.startswith(('static', 'using', 'typedef', 'friend', 'return')): continue
                if decl.match(s) or listdecl.match(s):
                    cnt += 1
                    if LIST: print(f'{p}: {s}')
        if cnt:
            total += cnt; files += 1
            area = os.path.relpath(p, os.path.join(top, 'src')).split('/')[0]
            byarea[area] = byarea.get(area, 0) + cnt
print(f'{total} in {files} headers')
print(' '.join(f'{a} {c}' for a, c in sorted(byarea.items(), key=lambda x: -x[1])))
