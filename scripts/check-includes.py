#!/usr/bin/env python3
"""Holds every include in src/ to the layers of src/layers.txt.

An include names a layer in any of its forms: "inspect/x.h", <inspect/x.h>,
or a path relative to the including file ("../inspect/x.h", "x.h"), which is
resolved first. A file may include its own layer and the layers below it;
any other layer of src/ fails the check, and so does an OS or window-framework
header outside src/platform and src/host. Run by every build (CMakeLists.txt);
`--root DIR` checks the tree DIR/src with its own DIR/src/layers.txt.
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE = re.compile(r'\.(h|hpp|cpp|cc|c|inc)$')
# Headers of the OS and the window frameworks, which only these layers may use.
OS_HEADER = re.compile(
    r'^(unistd|fcntl|poll|spawn|signal|pthread|gtk/|glib|gio/|webkit2/|jsc/|sys/|windows|winbase|bcrypt|objbase|wrl|WebView2)')
OS_LAYERS = {'platform', 'host'}


def read_layers(path):
    """Each layer and the layers right below it, in the file's order."""
    below = {}
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            name, sep, rest = line.partition(':')
            if not sep:
                sys.exit(f'{path}:{number}: "layer: layers below" expected')
            below[name.strip()] = rest.split()
    for name, under in below.items():
        for u in under:
            if u not in below or list(below).index(u) >= list(below).index(name):
                sys.exit(f'{path}: {name} builds on {u}, which is not a layer listed before it')
    return below


def reachable(below):
    """Every layer each layer may include: itself and all it builds on."""
    out = {}
    for name in below:  # lowest first, so every layer below is done
        out[name] = {name}.union(*(out[u] for u in below[name]))
    return out


def layer_of(src, path):
    """The layer a path inside src/ belongs to, or None."""
    rel = os.path.relpath(path, src)
    if rel.startswith('..'):
        return None
    parts = rel.split(os.sep)
    return parts[0] if len(parts) > 1 else None


def included_layer(src, layers, including, form, name):
    """The layer an include names, or None when it names none of src/."""
    if form == '"':
        here = os.path.normpath(os.path.join(os.path.dirname(including), name))
        if name.startswith('.') or os.path.exists(here):
            return layer_of(src, here)
    first = name.split('/', 1)[0]
    return first if '/' in name and first in layers else None


def check(root):
    src = os.path.join(root, 'src')
    below = read_layers(os.path.join(src, 'layers.txt'))
    allowed = reachable(below)
    faults = []
    for folder, _, files in sorted(os.walk(src)):
        for file in sorted(files):
            path = os.path.join(folder, file)
            layer = layer_of(src, path)
            if not SOURCE.search(file) or layer not in allowed:
                continue
            with open(path, encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    form, name = m.groups()
                    where = f'{os.path.relpath(path, root)}:{number}'
                    target = included_layer(src, allowed, path, form, name)
                    if target and target not in allowed[layer]:
                        faults.append(f'{where}: src/{layer} may not include src/{target} ({line.strip()})')
                    if form == '<' and OS_HEADER.match(name) and layer not in OS_LAYERS:
                        faults.append(f'{where}: an OS header outside src/platform and src/host ({line.strip()})')
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    faults = check(os.path.abspath(parser.parse_args().root))
    for fault in faults:
        print(f'check-includes: {fault}', file=sys.stderr)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
