#!/usr/bin/env python3
"""web/language-faces.py FACES MAIN LANG_DIR: which further faces each language draws with.

FACES is the folder of the faces the page fetches on demand (Noto Sans Arabic, Devanagari and
the CJK cuts, each as -Regular and -Bold); MAIN the page's main face (DejaVu Sans, in the data
file); LANG_DIR the language tables. Writes FACES/languages.json: for each table's code the
files its letters need, in the order the text engine picks faces (engine/src/FontEngine.cpp):
the main face first, then the faces made for that language ("NotoSansCJK-ja-..."), then the
others. A language whose letters the main face has (English, German, Russian) needs none.
"""
import json, os, re, sys

from fontTools.ttLib import TTFont


def cmap(path):
    font = TTFont(path, lazy=True)
    try:
        return set(font.getBestCmap() or {})
    finally:
        font.close()


def main():
    faces_dir, main_face, lang_dir = sys.argv[1:]
    main_chars = cmap(main_face)
    # A face's family is its file name without the weight: both weights go together.
    families = {}
    for name in sorted(os.listdir(faces_dir)):
        m = re.match(r'(.+)-(Regular|Bold)\.(ttf|otf)$', name)
        if m:
            families.setdefault(m.group(1), []).append(name)
    chars = {family: cmap(os.path.join(faces_dir, files[0])) for family, files in families.items()}
    # "NotoSansCJK-zh-CN" is made for zh-CN; the others serve any language.
    made_for = {family: (re.match(r'NotoSansCJK-(.+)$', family) or [None, ''])[1] for family in families}

    needs = {}
    for table in sorted(os.listdir(lang_dir)):
        if not table.endswith('.txt'):
            continue
        code = table[:-4]
        with open(os.path.join(lang_dir, table), encoding='utf-8') as f:
            text = f.read()
        chain = [f for f in families if made_for[f] and code.startswith(made_for[f])]
        chain += [f for f in families if f not in chain]
        used = []
        for c in sorted({ord(c) for c in text} - main_chars):
            family = next((f for f in chain if c in chars[f]), None)
            if family and family not in used:
                used.append(family)
        needs[code] = [name for family in chain if family in used for name in families[family]]
    with open(os.path.join(faces_dir, 'languages.json'), 'w') as f:
        json.dump(needs, f, indent=1, sort_keys=True)


if __name__ == '__main__':
    main()
