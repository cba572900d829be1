#!/usr/bin/env python3
"""Lists includes of another area's header none of whose declared names the file uses.

    python3 stale_includes.py [--with-common] [SRC_DIR]        (default: ./src)

An area is a folder directly under SRC_DIR; the shared layer `common`, which every
area builds on, is left out unless --with-common is given. For every .cpp/.h of an area, each
`#include "<other area>/<header>"` is checked: the header's declared names are the
names it declares at namespace scope (classes, structs, unions and enums it defines,
their enumerators, type aliases, functions, variables and constants, macros). A
forward declaration (`class Session;`) declares no name of the header, and members of
its classes do not count. The include is listed when the file (comments and string
literals left out) names none of them; a .cpp also counts the names of its own header
(the .h of the same name beside it), whose forward-declared classes the .cpp completes
by the include. Prints one `file:line: include` a line and the count last. A listed include still wants a build without it to confirm.
"""
import os
import re
import sys

KEYWORDS = {
    "if", "for", "while", "switch", "return", "sizeof", "alignof", "decltype", "static_assert",
    "noexcept", "operator", "template", "typename", "const", "constexpr", "inline", "static",
    "extern", "explicit", "virtual", "friend", "mutable", "volatile", "unsigned", "signed",
    "int", "long", "short", "char", "bool", "void", "double", "float", "auto", "class", "struct",
    "union", "enum", "namespace", "using", "typedef", "public", "private", "protected", "final",
    "override", "default", "delete", "new", "this", "true", "false", "nullptr", "consteval",
    "constinit", "requires", "concept",
}

TOKEN = re.compile(r"[A-Za-z_\u0080-\uffff][A-Za-z0-9_\u0080-\uffff]*|::|[{}()\[\];=,:<>]|\S")
IDENT = re.compile(r"[A-Za-z_\u0080-\uffff][A-Za-z0-9_\u0080-\uffff]*$")


def strip(text):
    """The text without comments, string and character literals (kept as spaces)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
            out.append(" ")
        elif c == 'R' and text.startswith('R"', i):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if m:
                end = text.find(")" + m.group(1) + '"', i)
                i = n if end < 0 else end + len(m.group(1)) + 2
                out.append(' "" ')
            else:
                out.append(c)
                i += 1
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append(' "" ')
        else:
            out.append(c)
            i += 1
    return "".join(out)


class Names(dict):
    """name -> the namespace it is declared in ("" at global scope, "a::b" nested)."""

    def add(self, name):
        self.setdefault(name, self.namespace)


def header_names(path):
    text = strip(open(path, encoding="utf-8", errors="replace").read())
    names = Names()
    names.namespace = ""
    for macro in re.findall(r"^\s*#\s*define\s+(\w+)", text, re.M):
        names.add(macro)
    body = re.sub(r"^\s*#.*$", " ", text, flags=re.M)
    tokens = TOKEN.findall(body)
    stack = []  # "ns", "class", "enum", "scoped-enum", "other"
    spaces = []  # the namespace names of the "ns" entries, in order
    stmt = []

    def at_namespace():
        return all(s == "ns" for s in stack)

    def set_namespace():
        names.namespace = "::".join(x for x in spaces if x)

    def statement_names(st, opening):
        """Names a namespace-scope statement declares (`opening`: it ends with `{`)."""
        if not st:
            return
        if st[0] == "template":
            depth, k = 0, 1
            while k < len(st):
                if st[k] == "<":
                    depth += 1
                elif st[k] == ">":
                    depth -= 1
                    if depth == 0:
                        break
                k += 1
            st = st[k + 1:]
        if not st or st[0] in ("namespace", "friend") or st[:2] == ["using", "namespace"]:
            return
        for k, t in enumerate(st):
            if t in ("class", "struct", "union", "enum"):
                rest = [x for x in st[k + 1:] if x not in ("class", "struct", "final")]
                if rest and IDENT.match(rest[0]):
                    after = rest[1] if len(rest) > 1 else None
                    if opening or after in (":", "{"):
                        names.add(rest[0])
                    # `class X;` and `struct Y;` are forward declarations: no name
                return
        if st[0] == "using" and len(st) >= 3:
            if st[2] == "=":
                names.add(st[1])
            elif IDENT.match(st[-1]):
                names.add(st[-1])  # using ns::name;
            return
        if st[0] == "typedef":
            idents = [x for x in st if IDENT.match(x) and x not in KEYWORDS]
            if idents:
                names.add(idents[-1])
            return
        depth = 0
        for k, t in enumerate(st):
            if t == "<":
                depth += 1
            elif t == ">":
                depth = max(0, depth - 1)
            elif depth == 0 and t == "(":
                if k > 0 and IDENT.match(st[k - 1]) and st[k - 1] not in KEYWORDS and (k < 2 or st[k - 2] != "operator"):
                    if not re.match(r"Q_[A-Z_]+$", st[k - 1]):
                        names.add(st[k - 1])
                return
            elif depth == 0 and t in ("=", "["):
                if k > 0 and IDENT.match(st[k - 1]) and st[k - 1] not in KEYWORDS:
                    names.add(st[k - 1])
                return
        if st and IDENT.match(st[-1]) and st[-1] not in KEYWORDS and len(st) > 1:
            names.add(st[-1])  # extern const QString kName;  /  X name{...}

    enum_item_start = True
    for t in tokens:
        top = stack[-1] if stack else "ns"
        if top in ("enum", "scoped-enum") and all(s == "ns" for s in stack[:-1]):
            if t == "}":
                stack.pop()
                stmt = []
                enum_item_start = True
                continue
            if t == ",":
                enum_item_start = True
            elif enum_item_start and IDENT.match(t):
                if top == "enum":  # a scoped enum's values are named through the enum
                    names.add(t)
                enum_item_start = False
            continue
        if t == "{":
            kind = "other"
            space = None
            if "namespace" in stmt:
                kind = "ns"
                k = stmt.index("namespace")
                space = "".join(x for x in stmt[k + 1:] if x != "inline")
            elif stmt == ["extern"]:
                kind, space = "ns", ""
            elif "enum" in stmt:
                k = stmt.index("enum")
                kind = "scoped-enum" if k + 1 < len(stmt) and stmt[k + 1] in ("class", "struct") else "enum"
                enum_item_start = True
            elif any(x in ("class", "struct", "union") for x in stmt) and "(" not in stmt and "=" not in stmt:
                kind = "class"
            if at_namespace():
                statement_names(stmt, True)
            stack.append(kind)
            if kind == "ns":
                spaces.append(space)
                set_namespace()
            stmt = []
        elif t == "}":
            if stack:
                if stack.pop() == "ns" and spaces:
                    spaces.pop()
                    set_namespace()
            stmt = []
        elif t == ";":
            if at_namespace():
                statement_names(stmt, False)
            stmt = []
        else:
            stmt.append(t)
    return names


def main():
    args = [a for a in sys.argv[1:] if a != "--with-common"]
    with_common = "--with-common" in sys.argv[1:]
    src = os.path.abspath(args[0] if args else "src")
    areas = {d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d))}
    checked = areas if with_common else areas - {"common"}
    cache = {}
    found = []
    for area in sorted(areas):
        for root, _, files in os.walk(os.path.join(src, area)):
            for f in sorted(files):
                if not f.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(root, f)
                raw = open(path, encoding="utf-8", errors="replace").read()
                includes = []
                for no, line in enumerate(raw.splitlines(), 1):
                    m = re.match(r'\s*#\s*include\s+"(([^/"]+)/[^"]+)"', line)
                    if m and m.group(2) in checked and m.group(2) != area:
                        includes.append((no, m.group(1)))
                if not includes:
                    continue
                code = re.sub(r"^\s*#\s*include.*$", " ", strip(raw), flags=re.M)
                used = set(re.findall(r"[A-Za-z_\u0080-\uffff][A-Za-z0-9_\u0080-\uffff]*", code))
                own = path[: -len(".cpp")] + ".h" if f.endswith(".cpp") else None
                if own and os.path.exists(own):
                    own_code = strip(open(own, encoding="utf-8", errors="replace").read())
                    used |= set(re.findall(r"[A-Za-z_\u0080-\uffff][A-Za-z0-9_\u0080-\uffff]*", own_code))
                # Namespaces whose names the file may write bare: opened or used.
                open_spaces = set()
                for m in re.finditer(r"\b(?:using\s+)?namespace\s+([\w:]+)\s*(?:\{|;)", code):
                    parts = m.group(1).split("::")
                    open_spaces.update("::".join(parts[: k + 1]) for k in range(len(parts)))

                def names_used(names):
                    for name, space in names.items():
                        if name not in used:
                            continue
                        if not space or space in open_spaces:
                            return True
                        last = space.split("::")[-1]
                        if re.search(r"\b%s::(\w+::)*%s\b" % (re.escape(last), re.escape(name)), code):
                            return True
                    return False

                for no, inc in includes:
                    hpath = os.path.join(src, inc)
                    if not os.path.exists(hpath):
                        continue
                    if hpath not in cache:
                        cache[hpath] = header_names(hpath)
                    if not names_used(cache[hpath]):
                        found.append("%s:%d: %s" % (os.path.relpath(path, src), no, inc))
    for line in found:
        print(line)
    print("count: %d" % len(found))


if __name__ == "__main__":
    main()
