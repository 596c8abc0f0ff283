"""Subsets a font to the characters a face draws, for the web page, and
renames it: the fonts' licences keep their names for the fonts as made, so
a subset goes by a name of its own. Keeps the copyright and licence names.

    python3 subset_font.py FONT TEXT FAMILY OUT.woff2
"""
import logging
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def main():
    font_path, text, family, out_path = sys.argv[1:]
    # Remarks on glyphs that are dropped anyway.
    logging.disable(logging.WARNING)
    options = subset.Options()
    options.flavor = 'woff2'
    options.layout_features = ['kern']
    options.hinting = False
    options.desubroutinize = True
    options.name_IDs = [0, 1, 2, 4, 6, 13, 14]
    # The font's own date kept, not the day of the build: the same bytes
    # from every build.
    font = TTFont(font_path, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    missing = [c for c in text if ord(c) not in font.getBestCmap()]
    if missing:
        sys.exit(f'{font_path} lacks {"".join(missing)!r}')
    names = font['name']
    style = names.getDebugName(2) or 'Regular'
    for record in list(names.names):
        if record.nameID == 1:
            record.string = family
        elif record.nameID == 4:
            record.string = f'{family} {style}'
        elif record.nameID == 6:
            record.string = f'{family}-{style}'.replace(' ', '')
    if 'CFF ' in font:
        font['CFF '].cff.fontNames = [f'{family}-{style}'.replace(' ', '')]
    # The subsetter's flavour is only an option: the font itself must be
    # told, or it is written as the bare OpenType font it was read as.
    font.flavor = options.flavor
    font.save(out_path)


if __name__ == '__main__':
    main()
