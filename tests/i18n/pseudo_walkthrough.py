#!/usr/bin/env python3
"""One walkthrough played through a pseudo translation of every catalog (each
text "~" + its Korean original, so lines and placeholders stay as they are):
the game must take exactly the path of the Korean run (the same events on the
same dates, the same world at the end), and every story text, message and
name it shows must come from a catalog. A text that the game reads without
looking it up, or a name compared in one language and stored in another
(a job on the trading post, a place, a contact), shows here.

    pseudo_walkthrough.py SIM DATA WORK PLAY SEED WHO...
"""
import glob
import os
import re
import shutil
import subprocess
import sys

sim, data, work, play, seed, who = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6:]
HANGUL = re.compile('[\uac00-\ud7a3]')
TEXTKINDS = ('MSG', 'TALK', 'ANNOUNCE', 'NOTICE', 'CONFIRM', 'CAUTION')


def run(folder, *language):
    shutil.rmtree(os.path.join(folder, 'data', 'save'), ignore_errors=True)
    out = subprocess.run([sim] + who + ['--seed', seed, '--data', os.path.join(folder, 'data'), '--play', play,
                                        '--turns', '0'] + list(language), capture_output=True)
    if out.returncode != 0:
        sys.exit('brimwold-sim failed (%d):\n%s' % (out.returncode, out.stderr.decode('utf-8', 'replace')))
    return out.stdout.decode('utf-8').split('\n')


shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
shutil.copytree(data, os.path.join(work, 'data'), ignore=shutil.ignore_patterns('save'))
# The content's catalogs are made from their templates, so they hold every
# text whatever English has translated already; the interface keeps its
# English, whose sentences place the pseudo names among Latin words.
for po in glob.glob(os.path.join(work, 'data', 'po', '*', 'en.po')):
    if os.path.basename(os.path.dirname(po)) == 'interface':
        continue
    pot = os.path.join(os.path.dirname(po), os.path.basename(os.path.dirname(po)) + '.pot')
    subprocess.run('msgen "%s" | msgfilter -o "%s" sed -e "1s/^/~/"' % (pot, po + '.new'), shell=True, check=True,
                   stderr=subprocess.DEVNULL)
    os.replace(po + '.new', po)

korean = run(work)
pseudo = run(work, '--language', 'en')

def shape(lines):
    """Date and kind of each event; the state lines without their names."""
    kept = []
    for line in lines:
        if line.startswith('STATE'):
            kept.append(HANGUL.sub('', line.replace('~', '')))
        else:
            kept.append(' '.join(line.split(' ')[:2]))
    return kept

failures = []
if shape(korean) != shape(pseudo):
    for n, (k, p) in enumerate(zip(shape(korean), shape(pseudo))):
        if k != p:
            failures.append('the paths part at line %d: %r in Korean, %r translated' % (n + 1, k, p))
            break
    else:
        failures.append('the runs differ in length: %d and %d lines' % (len(korean), len(pseudo)))
# Every shown text is a catalog's: each run of Hangul follows a "~" with no
# Latin letter between (an English sentence of the interface may hold a
# translated name).
for line in pseudo:
    parts = line.split(' ', 2)
    if len(parts) == 3 and parts[1] in TEXTKINDS:
        text = re.sub(r'GP|gp', '', parts[2].replace('\\n', ' ')) # sums in Korean texts
        text = re.sub(r'~[^A-Za-z]*', '', text)
        if HANGUL.search(text):
            failures.append('not from a catalog: ' + line)
if failures:
    print('\n'.join(failures[:20]))
    sys.exit(1)
print('%d lines, the same path in both languages' % len(pseudo))
