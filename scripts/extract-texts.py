#!/usr/bin/env python3
"""Extracts every text a player reads into gettext catalogs.

    scripts/extract-texts.py [--root DIR] [--check]

Writes po/<domain>/<domain>.pot for each content pack of data-src (story,
quests, events, expeditions, lists) and for the code's texts (interface),
then brings every existing po/<domain>/<lang>.po up to date with msgmerge:
translations are kept, a text that changed becomes fuzzy, a text that is
gone becomes obsolete (#~). A missing en.po is created with empty
translations.

The unit of translation is one whole text as the player sees it: a message
line, a question, a name, or a whole story or dialogue block with its lines
joined by "\\n". The game looks each text up by exactly this key as it reads
the file, so the parse below follows the runners' reading of the arguments.
"""
import argparse
import os
import re
import subprocess
import sys
from collections import OrderedDict

HANGUL = re.compile('[\uac00-\ud7a3\u3131-\u318e]')

# Keyword -> argument shapes: N a number, T a text shown to the player,
# F a line read but not shown (a file name), B a text block (&start .. &end).
TEXT_KEYWORDS = {
    ':dlg': 'T',
    ':confirm': 'T',
    ':announce': 'B',
    ':talk': 'TB',
    ':talkchr': 'B',
    ':addgoto': 'NTF',
    ':addcarry': 'NT',
    ':nocarry': 'NT',
    ':fight': 'T',
}

DOMAINS = ['story', 'quests', 'events', 'expeditions', 'lists', 'interface']


class Catalog:
    def __init__(self):
        self.entries = OrderedDict()  # msgid -> [references]

    def add(self, text, ref):
        if not text.strip():
            return
        refs = self.entries.setdefault(text, [])
        if ref not in refs:
            refs.append(ref)


def read_lines(path):
    with open(path, encoding='utf-8') as f:
        text = f.read()
    # A last line end ends the last line; it does not begin another.
    return text[:-1].split('\n') if text.endswith('\n') else text.split('\n')


class Reader:
    """Reads a script file line by line as the runners do."""

    def __init__(self, lines):
        self.lines = lines
        self.pos = 0

    def done(self):
        return self.pos >= len(self.lines)

    def line(self):
        text = self.lines[self.pos] if not self.done() else ''
        self.pos += 1
        return text, self.pos  # 1-based number of the line just read

    def number(self):
        while not self.done() and not self.lines[self.pos].strip():
            self.pos += 1
        self.line()

    def block(self):
        while not self.done():
            text, _ = self.line()
            if text == '&start':
                break
        first = self.pos + 1
        body = []
        while not self.done():
            text, _ = self.line()
            if text == '&end':
                break
            body.append(text)
        return '\n'.join(body), first


def extract_script(lines, ref, catalog):
    r = Reader(lines)
    while not r.done():
        word, _ = r.line()
        shapes = TEXT_KEYWORDS.get(word.rstrip('\r'))
        if not shapes:
            continue
        for shape in shapes:
            if shape == 'N':
                r.number()
            elif shape == 'F':
                r.line()
            elif shape == 'T':
                text, at = r.line()
                catalog.add(text, ref(at))
            elif shape == 'B':
                text, at = r.block()
                catalog.add(text, ref(at))


def extract_story(lines, ref, catalog):
    """A prologue or ending: the lines after "&start" up to "&end", one text."""
    if '&start' not in lines:
        return
    start = lines.index('&start')
    body = []
    for text in lines[start + 1:]:
        if text == '&end':
            break
        body.append(text)
    catalog.add('\n'.join(body), ref(start + 2))


def extract_rumours(lines, ref, catalog):
    """Rumours: the lines after each ":start", up to the next, one text."""
    body, at = None, 0
    for n, text in enumerate(lines, 1):
        if text == ':start':
            if body is not None:
                catalog.add('\n'.join(body), ref(at))
            body, at = [], n + 1
        elif body is not None:
            body.append(text)
    if body is not None:
        catalog.add('\n'.join(body), ref(at))


# List files whose first line is a title nothing shows.
TITLED_LISTS = re.compile(r'^(move/.*|chr/golist\d+\.txt|chr/gocity\d+\.txt|common/commongo\.txt|'
                          r'common/commoncity\.txt)$')
# Files with nothing a player reads.
UNREAD = re.compile(r'^(contentversion\.txt|quests/questbool\.txt|wars/warbool\.txt)$')


def extract_list(rel, lines, ref, catalog):
    """Every line with Hangul of a list file is a name or a line shown."""
    first = 1 if TITLED_LISTS.match(rel) else 0
    if rel == 'describe.txt':  # its notes stand before the first entry
        first = next((i for i, t in enumerate(lines) if t.startswith(':')), 0)
    for n, text in enumerate(lines[first:], first + 1):
        if HANGUL.search(text):
            catalog.add(text, ref(n))


def is_script(rel):
    if rel.endswith(('.scn', '.evn', '.trd')):
        return True
    if re.match(r'^search/c\d+_.*\.txt$', rel):
        return True
    return bool(re.match(r'^wars/war\d+\.txt$', rel))


def domain_of(rel):
    if rel.startswith(('scenario/', 'prologue/')) or rel == 'common/death.txt':
        return 'story'
    if rel.startswith('quests/') and rel.endswith('.scn'):
        return 'quests'
    if rel.startswith(('dateevn/', 'go/', 'chr/go/', 'contact/')) and rel.endswith('.evn'):
        return 'events'
    if rel.startswith('pubevent'):
        return 'events'
    if is_script(rel) and rel.startswith(('search/', 'wars/', 'dungeon/', 'trade/')):
        return 'expeditions'
    return 'lists'


def extract_content(root, catalogs):
    src = os.path.join(root, 'data-src')
    for folder, dirs, files in sorted(os.walk(src)):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src).replace(os.sep, '/')
            if UNREAD.match(rel):
                continue
            try:
                lines = read_lines(path)
            except UnicodeDecodeError:
                continue  # pictures and tunes
            ref = (lambda r: lambda n: 'data-src/%s:%d' % (r, n))(rel)
            catalog = catalogs[domain_of(rel)]
            if rel.startswith('prologue/') or rel == 'common/death.txt':
                extract_story(lines, ref, catalog)
            elif rel == 'gossip/gossip.txt':
                extract_rumours(lines, ref, catalog)
            elif is_script(rel):
                extract_script(lines, ref, catalog)
            else:
                extract_list(rel, lines, ref, catalog)


# The code marks a text for the interface catalog with tx("...") (a whole
# message, placeholders %1, %2, ...) or N_("...") where only the text is
# marked and looked up later.
CODE_MARKERS = ['tx', 'trq', 'N_']


def extract_interface(root, pot):
    files = []
    for folder, dirs, names in sorted(os.walk(os.path.join(root, 'src'))):
        dirs.sort()
        files += [os.path.relpath(os.path.join(folder, n), root) for n in sorted(names) if n.endswith(('.cpp', '.h'))]
    # The map picture tool draws the map's names in the language of the
    # catalogs it is given.
    if os.path.exists(os.path.join(root, 'tools', 'make_map_picture.cpp')):
        files.append(os.path.join('tools', 'make_map_picture.cpp'))
    args = ['xgettext', '--from-code=UTF-8', '--language=C++', '--no-wrap', '--sort-by-file',
            '--add-comments=TRANSLATORS:', '--package-name=brimwold', '-o', pot]
    args += ['--keyword=%s' % k for k in CODE_MARKERS] + ['--flag=tx:1:qt-format', '--flag=trq:1:qt-format']
    subprocess.run(args + files, cwd=root, check=True)
    if os.path.exists(pot):  # no date in the template: extracting again changes nothing
        with open(pot, encoding='utf-8') as f:
            lines = [line for line in f if not line.startswith('"POT-Creation-Date:')]
        with open(pot, 'w', encoding='utf-8') as f:
            f.writelines(lines)
    if not os.path.exists(pot):  # xgettext writes nothing when nothing is marked
        with open(pot, 'w', encoding='utf-8') as f:
            f.write(HEADER)


def quote(text):
    body = text.replace('\\', '\\\\').replace('"', '\\"').replace('\t', '\\t')
    parts = body.split('\n')
    if len(parts) == 1:
        return '"%s"' % body
    out = ['""'] + ['"%s\\n"' % part for part in parts[:-1]]
    if parts[-1]:
        out.append('"%s"' % parts[-1])
    return '\n'.join(out)


HEADER = '''# The Brimwold: texts a player reads.
msgid ""
msgstr ""
"Project-Id-Version: brimwold\\n"
"PO-Revision-Date: 2027-01-03 00:00+0000\\n"
"Last-Translator: The Brimwold translators\\n"
"Language-Team: The Brimwold translators\\n"
"MIME-Version: 1.0\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"

'''


def write_pot(path, catalog):
    with open(path, 'w', encoding='utf-8') as f:
        f.write(HEADER)
        for text, refs in catalog.entries.items():
            for ref in refs:
                f.write('#: %s\n' % ref)
            if '%' in text:
                f.write('#, no-c-format\n')
            f.write('msgid %s\nmsgstr ""\n\n' % quote(text))


def update_po(pot, po, lang):
    if os.path.exists(po):
        subprocess.run(['msgmerge', '--quiet', '--update', '--backup=none', '--no-wrap', po, pot], check=True)
        with open(po, encoding='utf-8') as f:
            lines = [line for line in f if not line.startswith('"POT-Creation-Date:')]
        with open(po, 'w', encoding='utf-8') as f:
            f.writelines(lines)
    else:  # a new language: the template with empty translations
        with open(pot, encoding='utf-8') as f:
            text = f.read()
        header_end = text.index('\n\n')
        with open(po, 'w', encoding='utf-8') as f:
            f.write(text[:header_end] + '\n"Language: %s\\n"' % lang + text[header_end:])


def check(root):
    """Extracts into a scratch folder and compares with the templates in
    po/: a text added or changed without extracting again is named."""
    import filecmp
    import tempfile
    stale = []
    with tempfile.TemporaryDirectory() as scratch:
        catalogs = {d: Catalog() for d in DOMAINS}
        extract_content(root, catalogs)
        for domain in DOMAINS:
            pot = os.path.join(scratch, domain + '.pot')
            if domain == 'interface':
                extract_interface(root, pot)
            else:
                write_pot(pot, catalogs[domain])
            kept = os.path.join(root, 'po', domain, domain + '.pot')
            if not os.path.exists(kept) or not filecmp.cmp(pot, kept, shallow=False):
                stale.append(kept)
    for pot in stale:
        print('%s: not up to date with the texts; run scripts/extract-texts.py' % pot, file=sys.stderr)
    return 1 if stale else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--root', default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument('--check', action='store_true',
                        help='change nothing; fail when a template is not up to date')
    args = parser.parse_args()
    if args.check:
        return check(args.root)
    catalogs = {d: Catalog() for d in DOMAINS}
    extract_content(args.root, catalogs)
    for domain in DOMAINS:
        folder = os.path.join(args.root, 'po', domain)
        os.makedirs(folder, exist_ok=True)
        pot = os.path.join(folder, domain + '.pot')
        if domain == 'interface':
            extract_interface(args.root, pot)
        else:
            write_pot(pot, catalogs[domain])
        langs = sorted(n[:-3] for n in os.listdir(folder) if n.endswith('.po')) or ['en']
        for lang in langs:
            update_po(pot, os.path.join(folder, lang + '.po'), lang)
        print('%s: %d texts' % (domain, len(catalogs[domain].entries)) if domain != 'interface' else
              'interface: extracted from src/')
    return 0


if __name__ == '__main__':
    sys.exit(main())
