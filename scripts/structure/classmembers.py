#!/usr/bin/env python3
"""Counts the members of C++ classes declared in headers: data members and member
functions (constructors, handlers, overrides), each array or comma-separated
declarator counted once per name; nested types, access labels and comments are not
members. Usage: classmembers.py HEADER [HEADER...] (prints one line per class)."""
import re, sys

def strip_comments(s):
    s = re.sub(r'/\*.*?\*/', '', s, flags=re.S)
    return re.sub(r'//[^\n]*', '', s)

def classes(text):
    for m in re.finditer(r'\b(class|struct)\s+([^\s:;{]+)\s*(?::[^{;]*)?\{', text):
        start = m.end(); depth = 1; i = start
        while depth and i < len(text):
            depth += {'{': 1, '}': -1}.get(text[i], 0); i += 1
        yield m.group(2), text[start:i - 1]

def top_level_statements(body):
    out, cur, depth, paren = [], '', 0, 0
    for ch in body:
        if ch == '{':
            depth += 1
            if depth == 1 and paren == 0:
                # a function body or a nested type: keep the head, end the statement at its close
                cur += '{'
                continue
        if ch == '}':
            depth -= 1
            if depth == 0 and paren == 0:
                cur += '}'
                out.append(cur.strip()); cur = ''
                continue
        if depth == 0:
            if ch == '(': paren += 1
            if ch == ')': paren -= 1
            if ch == ';' and paren == 0:
                out.append(cur.strip()); cur = ''
                continue
            cur += ch
    return [s for s in out if s]

def count(body):
    funcs = data = 0
    for st in top_level_statements(body):
        st = re.sub(r'^(public|protected|private)\s*:\s*', '', st).strip()
        while re.match(r'^(public|protected|private)\s*:', st):
            st = re.sub(r'^(public|protected|private)\s*:\s*', '', st).strip()
        if not st or st.startswith(('using ', 'friend ', 'typedef ', 'Q_OBJECT')): continue
        if re.match(r'^(enum|struct|class|union)\b', st): continue
        head = st.split('{', 1)[0]
        head = re.sub(r'=\s*[^,;]*$', '', head) if '(' not in head else head
        if re.search(r'\)\s*(const)?\s*(override|final|noexcept|= *default|= *delete|= *0)?\s*(\{|$)', st) and '(' in head and not re.match(r'^std::function', head):
            funcs += 1
        else:
            # data: one per declarator
            decl = re.sub(r'\{[^}]*\}', '', head)
            decl = re.sub(r'<[^<>]*(<[^<>]*>[^<>]*)*>', 'T', decl)
            data += len([d for d in decl.split(',') if d.strip()])
    return funcs, data

for path in sys.argv[1:]:
    text = strip_comments(open(path, encoding='utf-8').read())
    for name, body in classes(text):
        f, d = count(body)
        print(f'{path}: {name}: {f} functions, {d} data members, {f + d} in all')
