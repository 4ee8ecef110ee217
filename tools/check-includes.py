#!/usr/bin/env python3
"""Fails when a file includes a header of a target its own target does not link.

A folder is a build target (or, in plugin/, a few); a header belongs to the
target that lists it. A file may include its own target's headers and those
of the targets it links, directly or through their public links. Any cycle
between folders fails too, and so does a file of a folder without controls
(NO_CONTROLS) that reaches a header of the toolkit's controls, even through
other headers.

Usage: check-includes.py SOURCE_ROOT TARGETS_TSV
TARGETS_TSV is written by the top-level CMakeLists.txt at configure time:
name, source dir, sources, interface sources, links, interface links, include
dirs, interface include dirs (lists separated by '|').
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

# Folders whose files may not reach the headless toolkit's controls, even
# through the headers they include: the price core works on values, and
# whatever it needs of a field (its handle, its format) comes from headers
# that hold no control.
NO_CONTROLS = {'pricing'}
TOOLKIT = {'common/Control.h', 'common/Form.h', 'common/ScriptedUi.h', 'common/UiPort.h'}


def split(field):
    return [x for x in field.split('|') if x and not x.endswith('-NOTFOUND')]


def main(root, tsv):
    root = os.path.realpath(root)
    targets = {}
    with open(tsv, encoding='utf-8') as f:
        for line in f:
            name, src_dir, sources, isources, links, ilinks, incs, iincs = \
                line.rstrip('\n').split('\t')
            targets[name] = {
                'dir': os.path.realpath(src_dir),
                'sources': [os.path.realpath(os.path.join(src_dir, s))
                            for s in split(sources) + split(isources)],
                'links': split(links),
                'ilinks': split(ilinks),
                'incs': [os.path.realpath(d) for d in split(incs) + split(iincs)],
            }

    def public_closure(name, seen):
        if name in seen or name not in targets:
            return
        seen.add(name)
        for dep in targets[name]['ilinks']:
            public_closure(dep, seen)

    reach = {}
    for name, t in targets.items():
        seen = {name}
        for dep in t['links']:
            public_closure(dep, seen)
        reach[name] = seen

    owners = {}
    for name, t in targets.items():
        for s in t['sources']:
            owners.setdefault(s, set()).add(name)

    by_name = {}
    for path in owners:
        if path.endswith('.h'):
            by_name.setdefault(os.path.basename(path), path)

    def folder(path):
        rel = os.path.relpath(path, root)
        return rel.split(os.sep)[0]

    errors = []
    for name, t in sorted(targets.items()):
        search = list(t['incs'])
        for dep in reach[name]:
            search += targets[dep]['incs'] if dep in targets else []
        for source in t['sources']:
            if not os.path.isfile(source):
                continue
            with open(source, encoding='utf-8', errors='replace') as f:
                text = f.read()
            for include in INCLUDE.findall(text):
                candidates = [os.path.join(os.path.dirname(source), include)]
                candidates += [os.path.join(d, include) for d in search]
                found = next((os.path.realpath(c) for c in candidates if os.path.isfile(c)), None)
                if found is None:
                    # Not on the include path: a project header of that name
                    # still names the target the file would need.
                    found = by_name.get(os.path.basename(include))
                if found is None:
                    continue  # generated or external
                owned = owners.get(found)
                if owned and not owned & reach[name]:
                    errors.append('%s (%s) includes %s of %s, which %s does not link' % (
                        os.path.relpath(source, root), name, os.path.relpath(found, root),
                        '/'.join(sorted(owned)), name))

    # Files of the folders without controls, and every project header they
    # reach, include no header of the toolkit.
    all_incs = sorted({d for t in targets.values() for d in t['incs']})

    def resolve(source, include):
        candidates = [os.path.join(os.path.dirname(source), include)]
        candidates += [os.path.join(d, include) for d in all_incs]
        found = next((os.path.realpath(c) for c in candidates if os.path.isfile(c)), None)
        return found or by_name.get(os.path.basename(include))

    toolkit = {os.path.realpath(os.path.join(root, h)) for h in TOOLKIT}
    for name, t in sorted(targets.items()):
        if folder(t['dir']) not in NO_CONTROLS:
            continue
        for source in t['sources']:
            seen, todo = set(), [(source, [])]
            while todo:
                path, chain = todo.pop()
                if path in seen or not os.path.isfile(path):
                    continue
                seen.add(path)
                with open(path, encoding='utf-8', errors='replace') as f:
                    text = f.read()
                for include in INCLUDE.findall(text):
                    found = resolve(path, include)
                    if found is None or found not in owners:
                        continue
                    if found in toolkit:
                        errors.append('%s (%s) reaches %s%s; %s holds no control' % (
                            os.path.relpath(source, root), name, os.path.relpath(found, root),
                            ''.join(' through ' + os.path.relpath(c, root)
                                    for c in chain + ([path] if path != source else [])),
                            folder(t['dir'])))
                        continue
                    todo.append((found, chain + ([path] if path != source else [])))

    # Headers in the project's folders that no target holds have no owner to check.
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = [d for d in dirnames if not d.startswith('.') and d != 'tests'
                       and not d.startswith('build')]
        for fname in filenames:
            path = os.path.realpath(os.path.join(dirpath, fname))
            if fname.endswith('.h') and path not in owners:
                errors.append('%s is listed by no target' % os.path.relpath(path, root))

    # Folders depend on each other through their targets' links; no cycles.
    graph = {}
    for name, t in targets.items():
        a = folder(t['dir'])
        for dep in t['links']:
            if dep in targets and folder(targets[dep]['dir']) != a:
                graph.setdefault(a, set()).add(folder(targets[dep]['dir']))

    def cycle_from(start):
        stack = [(start, [start])]
        while stack:
            node, path = stack.pop()
            for nxt in graph.get(node, ()):
                if nxt == start:
                    return path + [start]
                if nxt not in path:
                    stack.append((nxt, path + [nxt]))
        return None

    for start in sorted(graph):
        cycle = cycle_from(start)
        if cycle:
            errors.append('folders depend on each other: ' + ' -> '.join(cycle))
            break

    for e in errors:
        print(e)
    if errors:
        return 1
    print('%d targets, includes follow their links' % len(targets))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
