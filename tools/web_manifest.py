#!/usr/bin/env python3
"""Writes the web page's manifest of the assets: every file with its size, the files the first
screen needs before anything else (boot), and for each scene the pictures and sounds it refers to,
directly or through its prefabs and animation controllers (its pack), and the scenes whose packs
are fetched in the background once the game runs (prefetch). Pictures under
Resources/Language/<folder>/ are written with the folder as "{lang}": the page fetches the ones of
the language it plays in. Files in no pack are fetched when the game first opens them.

usage: web_manifest.py ASSETS_DIR OUT_FILE
"""
import hashlib
import json
import os
import re
import sys

TEXT = ('.json', '.xml', '.txt')
MEDIA = ('.svg', '.png', '.wav', '.ogg')
LANG = re.compile(r'^Resources/Language/[^/]+/')
# Fetched in the background once the game runs: the options menu opens over every scene.
PREFETCH = ['Option']


def all_files(root):
    out = {}
    for folder, _, names in os.walk(root):
        for name in names:
            if name.endswith('.md'):
                continue
            full = os.path.join(folder, name)
            out[os.path.relpath(full, root).replace(os.sep, '/')] = os.path.getsize(full)
    return out


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings(v)


def resolve(text, files):
    """The asset file a content string names, or None."""
    if text.startswith('prefab:'):
        text = 'prefabs/' + text[len('prefab:'):]
    text = text.split('#')[0].replace('\\', '/')
    if '..' in text or text.startswith('/'):
        return None
    for ext in TEXT + MEDIA:
        for candidate in (text + ext, 'Resources/' + text + ext):
            if candidate in files:
                return candidate
    return None


def references(start, root, files, cache):
    """Every file reachable from a JSON file through the content strings in it."""
    seen, todo = set(), [start]
    while todo:
        path = todo.pop()
        if path in seen:
            continue
        seen.add(path)
        if not path.endswith('.json'):
            continue
        if path not in cache:
            with open(os.path.join(root, path), encoding='utf-8-sig') as f:
                try:
                    cache[path] = [r for r in (resolve(s, files) for s in strings(json.load(f))) if r]
                except ValueError:
                    cache[path] = []
        todo.extend(cache[path])
    return seen


def lang_token(path):
    return LANG.sub('Resources/Language/{lang}/', path)


def main():
    root, out = sys.argv[1], sys.argv[2]
    files = all_files(root)
    cache = {}
    boot = sorted(p for p in files if p.endswith(TEXT))
    persistent = set()
    for p in files:
        if p.startswith('Resources/Prefabs/') and p.endswith('.json'):
            persistent |= references(p, root, files, cache)
    boot_set = set(boot)
    boot += sorted(lang_token(p) for p in persistent if p.endswith(MEDIA) and p not in boot_set)
    boot = sorted(set(boot))
    with open(os.path.join(root, 'scenes', 'build.json'), encoding='utf-8') as f:
        build_list = json.load(f)['scenes']
    scenes = {}
    for p in sorted(files):
        if p.startswith('scenes/') and p.endswith('.json') and p != 'scenes/build.json':
            name = p[len('scenes/'):-len('.json')]
            media = {lang_token(r) for r in references(p, root, files, cache) if r.endswith(MEDIA)}
            scenes[name] = sorted(media - set(boot))
    digest = hashlib.sha1()
    for p in sorted(files):
        digest.update(p.encode())
        with open(os.path.join(root, p), 'rb') as f:
            digest.update(f.read())
    manifest = {'version': digest.hexdigest()[:16], 'buildList': build_list, 'files': files, 'boot': boot,
                'scenes': scenes, 'prefetch': [s for s in PREFETCH if s in scenes]}
    with open(out, 'w', encoding='utf-8') as f:
        json.dump(manifest, f, indent=0, sort_keys=True)
        f.write('\n')


if __name__ == '__main__':
    main()
