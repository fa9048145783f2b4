#!/usr/bin/env python3
"""The extraction of the catalogs, over a small data folder of its own:
which lines are texts, how a block is joined, where each comes from, that a
translation survives extracting again (a changed text turns fuzzy), and that
--check names a template that fell behind the data.

    extract_test.py SOURCE_DIR SCRATCH_DIR
"""
import os
import shutil
import subprocess
import sys
import unittest

SOURCE, SCRATCH = sys.argv[1], sys.argv[2]
SCRIPT = os.path.join(SOURCE, 'scripts', 'extract-texts.py')


def write(root, rel, lines):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')


def entries(pot):
    """msgid -> references, from a catalog the script wrote."""
    found, refs, text, field = {}, [], None, None
    with open(pot, encoding='utf-8') as f:
        for line in f.read().split('\n') + ['']:
            if line.startswith('#:'):
                refs += line[2:].split()
            elif line.startswith('msgid '):
                text, field = eval(line[6:]), 'id'
            elif line.startswith('msgstr '):
                field = 'str'
            elif line.startswith('"') and field == 'id':
                text += eval(line)
            elif not line and text is not None:
                if text:
                    found[text] = refs
                refs, text, field = [], None, None
    return found


class Extraction(unittest.TestCase):
    def setUp(self):
        self.root = os.path.join(SCRATCH, self.id().split('.')[-1])
        shutil.rmtree(self.root, ignore_errors=True)
        os.makedirs(os.path.join(self.root, 'src'))
        write(self.root, 'src/a.cpp', ['void f() { tx("파티 %1이(가) 전멸했습니다."); }'])
        write(self.root, 'data-src/quests/q.scn', [
            '제목은 읽히지 않는다', '[START]', '-optend-',
            ':dlg', '동전을 찾았다.',
            ':talk', '에드릭', '&start', '첫 줄', '', '셋째 줄', '&end',
            ':addgoto', '', '3', '등대', 'go\\lighthouse.evn',
            ':dlg', '선술집 뒤편 잡동사니 더미에서 누군가 흘린 동전 주머니를 찾았습니다.',
            ':gp', '50', '[END]'])
        write(self.root, 'data-src/quests/questlist.txt', ['1', '상인 호위', 'quests\\q.scn'])
        write(self.root, 'data-src/gossip/gossip.txt', ['2', ':start', '소문 하나', '둘째 줄', ':start', '소문 둘'])

    def run_script(self, *args):
        return subprocess.run([sys.executable, SCRIPT, '--root', self.root] + list(args),
                              capture_output=True, text=True)

    def test_texts_are_whole_with_their_places(self):
        self.assertEqual(self.run_script().returncode, 0)
        quests = entries(os.path.join(self.root, 'po/quests/quests.pot'))
        self.assertEqual(quests, {
            '동전을 찾았다.': ['data-src/quests/q.scn:5'],
            '에드릭': ['data-src/quests/q.scn:7'],
            '첫 줄\n\n셋째 줄': ['data-src/quests/q.scn:9'],
            '등대': ['data-src/quests/q.scn:16'],
            '선술집 뒤편 잡동사니 더미에서 누군가 흘린 동전 주머니를 찾았습니다.': ['data-src/quests/q.scn:19'],
        })
        lists = entries(os.path.join(self.root, 'po/lists/lists.pot'))
        self.assertEqual(lists['상인 호위'], ['data-src/quests/questlist.txt:2'])
        self.assertIn('소문 하나\n둘째 줄', lists)
        self.assertNotIn('quests\\q.scn', lists)
        interface = entries(os.path.join(self.root, 'po/interface/interface.pot'))
        self.assertEqual(list(interface), ['파티 %1이(가) 전멸했습니다.'])
        for domain in ('quests', 'lists', 'interface'):
            self.assertTrue(os.path.exists(os.path.join(self.root, 'po', domain, 'en.po')), domain)

    def test_translations_survive_and_a_changed_text_turns_fuzzy(self):
        self.run_script()
        po = os.path.join(self.root, 'po/quests/en.po')
        with open(po, encoding='utf-8') as f:
            text = f.read()
        text = text.replace('msgid "동전을 찾았다."\nmsgstr ""', 'msgid "동전을 찾았다."\nmsgstr "You found coins."')
        text = text.replace('msgid "등대"\nmsgstr ""', 'msgid "등대"\nmsgstr "Lighthouse"')
        text = text.replace('msgid "선술집 뒤편 잡동사니 더미에서 누군가 흘린 동전 주머니를 찾았습니다."\nmsgstr ""',
                            'msgid "선술집 뒤편 잡동사니 더미에서 누군가 흘린 동전 주머니를 찾았습니다."\n'
                            'msgstr "Behind the tavern you found a purse."')
        with open(po, 'w', encoding='utf-8') as f:
            f.write(text)
        # The coins stay; the purse's sentence changes a little, the
        # lighthouse's name wholly.
        scn = os.path.join(self.root, 'data-src/quests/q.scn')
        with open(scn, encoding='utf-8') as f:
            script = f.read().replace('등대\n', '옛 등대\n').replace('찾았습니다.', '주웠습니다.')
        with open(scn, 'w', encoding='utf-8') as f:
            f.write(script)
        self.assertEqual(self.run_script('--check').returncode, 1)
        self.assertEqual(self.run_script().returncode, 0)
        self.assertEqual(self.run_script('--check').returncode, 0)
        with open(po, encoding='utf-8') as f:
            merged = f.read()
        self.assertIn('msgid "동전을 찾았다."\nmsgstr "You found coins."', merged)
        purse = merged.index('msgid "선술집 뒤편 잡동사니 더미에서 누군가 흘린 동전 주머니를 주웠습니다."')
        self.assertIn('#, fuzzy', merged[purse - 40:purse])
        self.assertIn('msgstr "Behind the tavern you found a purse."', merged[purse:purse + 200])
        # A text with nothing like it left is kept aside, never lost.
        self.assertIn('#~ msgid "등대"\n#~ msgstr "Lighthouse"', merged)


if __name__ == '__main__':
    unittest.main(argv=[sys.argv[0]])
