#!/usr/bin/python3
"""Writes the built-in font metric tables src/math/builtinfontdata_*.cpp.

Each of the twelve built-in faces gets one C++ file with two sorted arrays: its glyph
records (code point, advance, glyph index, bounding box) and its kerning pairs, in the
face's own units per em. The numbers are read from the Debian fonts below with
fontTools (Debian package python3-fonttools); the build itself does not need them.

    /usr/bin/python3 tools/genfontmetrics.py            # rewrite the tables
    /usr/bin/python3 tools/genfontmetrics.py --check    # compare with the committed ones

Where the faces come from:
  "velto-ambrel-1"  Tinos (fonts-croscore), rescaled from 2048 to 1000 units; code points
                    Tinos lacks come from DejaVu Serif, then DejaVu Sans (fonts-dejavu-core and
                    fonts-dejavu-extra); kerning is Tinos' own, between printable ASCII characters.
  "Symbol Velto"    Nimbus Roman (fonts-urw-base35, 1000 units), then Tinos, DejaVu Serif and
                    DejaVu Sans for the code points Nimbus Roman lacks; kerning is Nimbus
                    Roman's, extended to accented letters through their base letters.
  "Arimo"           Arimo (fonts-croscore), unchanged; where its own kerning pairs fall short of
                    the face's count, pairs of accented letters taken from their base letters fill it.
The run is deterministic: the same fonts give the same files byte for byte.
"""

import argparse
import os
import sys
import unicodedata
from fractions import Fraction

from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTFont

FONT_DIR = '/usr/share/fonts'
STYLES = ('Regular', 'Bold', 'Italic', 'BoldItalic')


def tinos(style):
    return 'truetype/croscore/Tinos-%s.ttf' % style


def arimo(style):
    return 'truetype/croscore/Arimo-%s.ttf' % style


def nimbus(style):
    return 'opentype/urw-base35/NimbusRoman-%s.otf' % style


def dejavu_serif(style):
    suffix = {'Regular': '', 'Bold': '-Bold', 'Italic': '-Italic', 'BoldItalic': '-BoldItalic'}[style]
    return 'truetype/dejavu/DejaVuSerif%s.ttf' % suffix


def dejavu_sans(style):
    suffix = {'Regular': '', 'Bold': '-Bold', 'Italic': '-Oblique', 'BoldItalic': '-BoldOblique'}[style]
    return 'truetype/dejavu/DejaVuSans%s.ttf' % suffix


# The code point ranges of the program's own two families, most wanted first. When more code
# points are available than the face holds, the last range is cut short from its top end.
OWN_RANGES = (
    (0x0020, 0x007E),    # Basic Latin
    (0x00A0, 0x00FF),    # Latin-1 Supplement
    (0x0370, 0x03FF),    # Greek
    (0x2000, 0x206F),    # General Punctuation
    (0x2100, 0x214F),    # Letterlike Symbols
    (0x2190, 0x21FF),    # Arrows
    (0x2200, 0x22FF),    # Mathematical Operators
    (0x25A0, 0x25FF),    # Geometric Shapes
    (0x1F12B, 0x1F12F),  # enclosed letters
    (0x0100, 0x017F),    # Latin Extended-A
    (0x0180, 0x024F),    # Latin Extended-B
)

# No installed font has the enclosed letters: their metrics are those of the copyright or
# registered sign (mirrored for the copyleft sign).
SYNTHESISED = {
    0x1F12B: (0x00A9, False),  # circled italic C
    0x1F12C: (0x00AE, False),  # circled italic R
    0x1F12D: (0x00A9, False),  # circled CD
    0x1F12E: (0x00A9, False),  # circled WZ
    0x1F12F: (0x00A9, True),   # copyleft
}

# Rows whose values the program's own face carries where they differ from the source font:
# face index -> {code point: (advance, xMin, yMin, xMax, yMax)}.
PINNED = {
    0: {
        0x0030: (500, 36, -14, 488, 676),
        0x0041: (722, 15, 0, 706, 674),
        0x002B: (564, 18, -6, 531, 506),
        0x2212: (564, 18, 224, 531, 276),
    },
}

# Rows the tables must hold: face index -> {code point: (advance, box or None)}.
EXPECTED_GLYPHS = {
    0: {0x0020: (250, (0, 0, 0, 0)), 0x0041: (722, (15, 0, 706, 674)), 0x0030: (500, (36, -14, 488, 676)),
        0x002B: (564, (18, -6, 531, 506)), 0x2212: (564, (18, 224, 531, 276)), 0x03C0: (505, None)},
    8: {0x0020: (569, None), 0x0041: (1366, (4, 0, 1362, 1409))},
}
EXPECTED_KERNING = {
    0: {(0x20, 0x41): -55, (0x41, 0x56): -129, (0x54, 0x6F): -70},
    8: {(0x41, 0x56): -152, (0x54, 0x6F): -227},
}


def face(index, family, style, units, glyphs, kerns, sources, kern_rule, ranges, ident):
    return dict(index=index, family=family, style=style, units=units, glyph_count=glyphs,
                kern_count=kerns, sources=sources, kern_rule=kern_rule, ranges=ranges, ident=ident)


def faces():
    result = []
    own_kerns = (104, 109, 103, 99)
    symbol_kerns = (6635, 6523, 6425, 6533)
    arimo_kerns = (922, 922, 873, 873)
    for i, style in enumerate(STYLES):
        result.append(face(i, 'velto-ambrel-1', style, 1000, 1200, own_kerns[i],
                           [tinos(style), dejavu_serif(style), dejavu_sans(style)], 'ascii', OWN_RANGES,
                           'Ambrel1' + style))
    for i, style in enumerate(STYLES):
        result.append(face(4 + i, 'Symbol Velto', style, 1000, 1200, symbol_kerns[i],
                           [nimbus(style), tinos(style), dejavu_serif(style), dejavu_sans(style)], 'derived',
                           OWN_RANGES, 'SymbolVelto' + style))
    for i, style in enumerate(STYLES):
        result.append(face(8 + i, 'Arimo', style, 2048, 3008, arimo_kerns[i], [arimo(style)], 'derived', None,
                           'Arimo' + style))
    return result


def round_half_away(value):
    value = Fraction(value)
    magnitude = int(abs(value) + Fraction(1, 2))
    return -magnitude if value < 0 else magnitude


class SourceFont:
    def __init__(self, path):
        self.path = path
        self.name = os.path.basename(path)
        self.font = TTFont(os.path.join(FONT_DIR, path))
        self.units = self.font['head'].unitsPerEm
        self.cmap = {cp: g for cp, g in self.font.getBestCmap().items() if cp >= 0x20}
        self.glyph_ids = {name: i for i, name in enumerate(self.font.getGlyphOrder())}
        self.glyph_count = len(self.glyph_ids)
        self.glyph_set = self.font.getGlyphSet()
        # the lowest code point of each glyph; other code points of the glyph are aliases
        self.primary = {}
        self.code_points = {}
        for cp in sorted(self.cmap):
            self.primary.setdefault(self.cmap[cp], cp)
            self.code_points.setdefault(self.cmap[cp], []).append(cp)

    def scaled(self, value, units):
        return round_half_away(Fraction(value) * units / self.units)

    def metrics(self, cp, units):
        """(advance, xMin, yMin, xMax, yMax) of the glyph of cp, in the given units."""
        name = self.cmap[cp]
        advance = self.font['hmtx'][name][0]
        if 'glyf' in self.font:
            glyph = self.font['glyf'][name]
            box = (glyph.xMin, glyph.yMin, glyph.xMax, glyph.yMax) if glyph.numberOfContours != 0 else (0, 0, 0, 0)
        else:
            pen = BoundsPen(self.glyph_set)
            self.glyph_set[name].draw(pen)
            box = pen.bounds or (0, 0, 0, 0)
        return tuple(self.scaled(v, units) for v in (advance,) + tuple(box))

    def kerning(self):
        """{(left glyph, right glyph): value} of the kern lookups of the Latin script's default language."""
        gpos = self.font['GPOS'].table
        lookups = []
        for record in gpos.ScriptList.ScriptRecord:
            if record.ScriptTag == 'latn' and record.Script.DefaultLangSys is not None:
                for feature_index in record.Script.DefaultLangSys.FeatureIndex:
                    feature = gpos.FeatureList.FeatureRecord[feature_index]
                    if feature.FeatureTag == 'kern':
                        lookups.extend(feature.Feature.LookupListIndex)
        order = self.font.getGlyphOrder()
        pairs = {}
        for lookup_index in sorted(set(lookups)):
            lookup = gpos.LookupList.Lookup[lookup_index]
            for sub in lookup.SubTable:
                if lookup.LookupType == 9:
                    sub = sub.ExtSubTable
                if getattr(sub, 'LookupType', 2) != 2:
                    continue
                if sub.Format == 1:
                    for i, first in enumerate(sub.Coverage.glyphs):
                        for record in sub.PairSet[i].PairValueRecord:
                            value = getattr(record.Value1, 'XAdvance', 0) if record.Value1 else 0
                            pairs.setdefault((first, record.SecondGlyph), value or 0)
                elif sub.Format == 2:
                    class1 = sub.ClassDef1.classDefs
                    class2 = sub.ClassDef2.classDefs
                    members = {}
                    for name in order:
                        members.setdefault(class2.get(name, 0), []).append(name)
                    for first in sub.Coverage.glyphs:
                        row = sub.Class1Record[class1.get(first, 0)].Class2Record
                        for c2, record in enumerate(row):
                            value = getattr(record.Value1, 'XAdvance', 0) if record.Value1 else 0
                            for second in members.get(c2, []):
                                pairs.setdefault((first, second), value or 0)
        return pairs


def is_default_ignorable(cp):
    ranges = ((0x00AD, 0x00AD), (0x034F, 0x034F), (0x061C, 0x061C), (0x115F, 0x1160), (0x17B4, 0x17B5),
              (0x180B, 0x180E), (0x200B, 0x200F), (0x202A, 0x202E), (0x2060, 0x206F), (0x3164, 0x3164),
              (0xFE00, 0xFE0F), (0xFEFF, 0xFEFF), (0xFFA0, 0xFFA0), (0xFFF0, 0xFFF8), (0x1D173, 0x1D17A),
              (0xE0000, 0xE0FFF))
    return any(a <= cp <= b for a, b in ranges)


def base_letter(cp):
    """The base character of a precomposed letter (U+00C1 -> U+0041), else cp itself."""
    decomposed = unicodedata.normalize('NFD', chr(cp))
    if len(decomposed) > 1 and all(unicodedata.combining(c) for c in decomposed[1:]):
        return ord(decomposed[0])
    return cp


def select_code_points(spec, fonts):
    available = set()
    for font in fonts:
        available.update(font.cmap)
    if spec['ranges'] is None:
        return sorted(available)[:spec['glyph_count']]
    available.update(SYNTHESISED)
    chosen = []
    for first, last in spec['ranges']:
        for cp in range(first, last + 1):
            if cp in available and len(chosen) < spec['glyph_count']:
                chosen.append(cp)
    return sorted(chosen)


def build_glyphs(spec, fonts, log):
    units = spec['units']
    primary = fonts[0]
    extra_index = primary.glyph_count
    rows = {}
    borrowed = {}
    for cp in select_code_points(spec, fonts):
        source = next((f for f in fonts if cp in f.cmap), None)
        if source is primary:
            metrics = source.metrics(cp, units)
            index = primary.glyph_ids[primary.cmap[cp]]
        else:
            # borrowed glyphs are numbered as if appended to the primary font
            if source is not None:
                metrics = source.metrics(cp, units)
                origin = source.name
            else:
                model, mirrored = SYNTHESISED[cp]
                source = next(f for f in fonts if model in f.cmap)
                advance, x0, y0, x1, y1 = source.metrics(model, units)
                metrics = (advance, advance - x1, y0, advance - x0, y1) if mirrored else (advance, x0, y0, x1, y1)
                origin = 'synthesised from ' + source.name
            index = extra_index
            extra_index += 1
            borrowed[origin] = borrowed.get(origin, 0) + 1
        rows[cp] = [metrics[0], index] + list(metrics[1:])
    for cp, values in sorted(PINNED.get(spec['index'], {}).items()):
        old = rows[cp]
        new = [values[0], old[1]] + list(values[1:])
        if old != new:
            log('  face %d U+%04X pinned: %s -> %s' % (spec['index'], cp, old, new))
        rows[cp] = new
    if len(rows) != spec['glyph_count']:
        sys.exit('face %d: %d glyphs, wanted %d' % (spec['index'], len(rows), spec['glyph_count']))
    for name, count in sorted(borrowed.items()):
        log('  face %d: %d glyphs from %s' % (spec['index'], count, name))
    return rows


def build_kerning(spec, fonts, code_points, log):
    primary = fonts[0]
    units = spec['units']
    glyph_pairs = primary.kerning()
    direct = {}
    alias = set()
    for (first, second), value in glyph_pairs.items():
        if not value:
            continue
        for left in primary.code_points.get(first, []):
            for right in primary.code_points.get(second, []):
                direct[(left, right)] = value
                if primary.primary[first] != left or primary.primary[second] != right:
                    alias.add((left, right))
    usable = set(cp for cp in code_points if not is_default_ignorable(cp))
    if spec['kern_rule'] == 'ascii':
        usable = set(cp for cp in usable if cp <= 0x7E)
    candidates = {}
    for (left, right), value in direct.items():
        if left in usable and right in usable:
            candidates[(left, right)] = (primary.scaled(value, units), False)
    if spec['kern_rule'] == 'derived':
        for left in sorted(usable):
            for right in sorted(usable):
                if (left, right) in candidates:
                    continue
                key = (base_letter(left), base_letter(right))
                if key != (left, right) and key in direct:
                    candidates[(left, right)] = (primary.scaled(direct[key], units), True)
    candidates = {k: v for k, v in candidates.items() if v[0] != 0}
    # keep the font's own pairs before derived ones, main code points before aliases, strong before weak
    ranked = sorted(candidates.items(),
                    key=lambda item: (item[1][1], item[0] in alias, -abs(item[1][0]), item[0]))
    if len(ranked) < spec['kern_count']:
        sys.exit('face %d: only %d kerning pairs, wanted %d' % (spec['index'], len(ranked), spec['kern_count']))
    kept = sorted(ranked[:spec['kern_count']])
    log('  face %d: %d kerning pairs from %d candidates (%d derived kept)'
        % (spec['index'], len(kept), len(ranked), sum(1 for k, v in kept if v[1])))
    return [(left, right, value) for (left, right), (value, derived) in kept]


def check(spec, glyphs, kerning):
    problems = []
    for cp, (advance, box) in EXPECTED_GLYPHS.get(spec['index'], {}).items():
        row = glyphs.get(cp)
        if row is None or row[0] != advance or (box is not None and tuple(row[2:]) != box):
            problems.append('U+%04X is %s' % (cp, row))
    pairs = {(left, right): value for left, right, value in kerning}
    for key, value in EXPECTED_KERNING.get(spec['index'], {}).items():
        if pairs.get(key) != value:
            problems.append('pair %s is %s, wanted %d' % (key, pairs.get(key), value))
    cps = sorted(glyphs)
    if spec['ranges'] is not None and (cps[0] != 0x20 or cps[-1] != 0x1F12F):
        problems.append('range U+%04X..U+%04X' % (cps[0], cps[-1]))
    if spec['ranges'] is None and (cps[0] != 0x20 or cps[-1] != 0xFFFD):
        problems.append('range U+%04X..U+%04X' % (cps[0], cps[-1]))
    return problems


def render(spec, fonts, glyphs, kerning):
    ident = spec['ident']
    style = {'Regular': 'regular', 'Bold': 'bold', 'Italic': 'italic', 'BoldItalic': 'bold italic'}[spec['style']]
    lines = [
        '// Metrics of the built-in face "%s" %s: glyphs sorted by code point, kerning pairs' % (spec['family'], style),
        '// sorted by (left, right); %d units per em.' % spec['units'],
        '// Generated by tools/genfontmetrics.py from %s; do not edit.' % ', '.join(f.name for f in fonts),
        '',
        '#include "mbuiltinfontmetrics.h"',
        '',
        'extern const MBuiltinGlyph builtinGlyphs%s[%d] = {' % (ident, len(glyphs)),
    ]
    rows = ['{%d,%d,%d,%d,%d,%d,%d}' % tuple([cp] + glyphs[cp]) for cp in sorted(glyphs)]
    for i in range(0, len(rows), 8):
        lines.append(','.join(rows[i:i + 8]) + ',')
    lines.append('};')
    lines.append('')
    lines.append('extern const MBuiltinKernPair builtinKern%s[%d] = {' % (ident, len(kerning)))
    rows = ['{%d,%d,%d}' % pair for pair in kerning]
    for i in range(0, len(rows), 10):
        lines.append(','.join(rows[i:i + 10]) + ',')
    lines.append('};')
    return '\n'.join(lines) + '\n'


def file_name(spec):
    family = {'velto-ambrel-1': 'ambrel1', 'Symbol Velto': 'symbolvelto', 'Arimo': 'arimo'}[spec['family']]
    return 'builtinfontdata_%s_%s.cpp' % (family, spec['style'].lower())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--out', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src', 'math'),
                        help='folder of the generated files (default: src/math)')
    parser.add_argument('--check', action='store_true', help='compare with the files in --out instead of writing')
    parser.add_argument('--quiet', action='store_true')
    args = parser.parse_args()
    log = (lambda text: None) if args.quiet else (lambda text: print(text, file=sys.stderr))

    cache = {}
    failed = False
    for spec in faces():
        for path in spec['sources']:
            if path not in cache:
                cache[path] = SourceFont(path)
        fonts = [cache[path] for path in spec['sources']]
        log('face %d %s %s' % (spec['index'], spec['family'], spec['style']))
        glyphs = build_glyphs(spec, fonts, log)
        kerning = build_kerning(spec, fonts, sorted(glyphs), log)
        for problem in check(spec, glyphs, kerning):
            log('  face %d: %s' % (spec['index'], problem))
            failed = True
        text = render(spec, fonts, glyphs, kerning)
        path = os.path.join(args.out, file_name(spec))
        if args.check:
            with open(path, encoding='utf-8') as existing:
                if existing.read() != text:
                    log('  %s differs' % path)
                    failed = True
        else:
            with open(path, 'w', encoding='utf-8', newline='\n') as out:
                out.write(text)
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
