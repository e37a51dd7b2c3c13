#pragma once

#include <QRect>
#include <QString>

#include <cstdint>

class QFont;

// One glyph of a built-in face: font units, y upward.
struct MBuiltinGlyph
{
    std::uint32_t codePoint;
    std::uint16_t advance;
    std::uint16_t glyphIndex;  // index in the face's font file; not used for measuring
    std::int16_t xMin;
    std::int16_t yMin;
    std::int16_t xMax;
    std::int16_t yMax;
};

// A kerning pair of a built-in face; the value is in font units, negative to tighten.
struct MBuiltinKernPair
{
    std::uint32_t left;
    std::uint32_t right;
    std::int16_t value;
};

// A font face whose metrics the program carries as tables. The font file is never loaded.
struct MBuiltinFace
{
    const char* family;
    std::uint8_t bold;
    std::uint8_t italic;
    std::uint8_t ownFamily;  // 1 for the program's own families; not read when measuring
    std::uint16_t unitsPerEm;
    std::int16_t ascent;
    std::int16_t descent;
    std::int16_t reserved[3];
    const char* resourcePath;
    const MBuiltinGlyph* glyphs;  // sorted by code point
    std::int32_t glyphCount;
    const MBuiltinKernPair* kernPairs;  // sorted by (left, right)
    std::int32_t kernPairCount;
};

// The table of built-in faces, in lookup order.
constexpr int builtinFaceCount = 12;
extern const MBuiltinFace builtinFaces[builtinFaceCount];

// Characters that take no room and do not interrupt kerning (soft hyphen, joiners, variation
// selectors and the like).
bool isDefaultIgnorable(std::uint32_t codePoint);

// Text measurement from the built-in tables, in pixels with y downward from the baseline, like
// QFontMetrics. Without a matching face every width is 0 and every rectangle null.
class MBuiltinFontMetrics
{
public:
    // Family, bold (weight above 500), italic (any style but normal) and pixel size of the font.
    explicit MBuiltinFontMetrics(const QFont& font);
    MBuiltinFontMetrics(const QString& family, bool bold, bool italic, int pixelSize);

    // Takes the first face whose family matches exactly (case-sensitive) with the same bold and
    // italic flags; with none the metrics measure nothing.
    void selectFace(const QString& family, bool bold, bool italic, int pixelSize);

    const MBuiltinFace* face() const { return m_face; }
    int pixelSize() const { return m_pixelSize; }
    // 16.16 fixed point: advance * scale / 65536 is the advance in 1/64 pixel.
    std::int64_t scale() const { return m_scale; }

    // The glyph of a code point, or null.
    const MBuiltinGlyph* glyph(std::uint32_t codePoint) const;

    int horizontalAdvance(const QString& text) const;
    QRect boundingRect(const QString& text) const;
    QRect boundingRect(QChar character) const;
    // Kerning of the pair in font units; 0 when the face has no such pair.
    std::int16_t kerning(std::uint32_t left, std::uint32_t right) const;

private:
    std::int64_t kerningOffset(std::uint32_t left, std::uint32_t right) const;

    const MBuiltinFace* m_face = nullptr;
    int m_pixelSize = 0;
    std::int64_t m_scale = 0;
};
