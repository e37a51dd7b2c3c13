/*
 * Keeps a variable number of expressions as one tuple, in an owned array with its length beside
 * it, and compares, hashes, prints, draws and archives them. Changes of size go through
 * setCount(), which discards the old components, so copying, setting and loading first size the
 * array and then fill it. The queries walk the components in index order and stop at the first one
 * that settles the answer. Plain text and drawing give the empty tuple a wording of its own.
 * Loading has to read the fields in the order in which storing writes them.
 */
#include "morderedntuple.h"

#include "carchive.h"
#include "markuphelpers.h"
#include "mathfonts.h"
#include "mexception.h"
#include "morderedpair.h"
#include "textruns.h"

#include <QFont>
#include <QString>

#include <algorithm>

VELTO_IMPLEMENT_SERIAL_FACTORY(MOrderedNTuple, "CObject", 1, MOrderedNTuple::createObject)

namespace {

// Written ahead of the data; serialize() refuses to load a larger number.
constexpr std::int32_t orderedntupleArchiveVersion = 1;
// The smallest stored expression (the older node layout: three options, kind and state).
constexpr qint64 smallestExpressionBytes = 5 * 4;

} // namespace

MOrderedNTuple::MOrderedNTuple() = default;

// The bases start afresh, and the array is null with count 0 before the copy. A unique_ptr cannot
// be copied, so each tuple builds its own array.
MOrderedNTuple::MOrderedNTuple(const MOrderedNTuple& other) : CObject(), MPrintable()
{
    copyComponentsFrom(other);
}

MOrderedNTuple::MOrderedNTuple(const MExpression& a, const MExpression& b, const MExpression& c)
{
    setComponents(a, b, c);
}

MOrderedNTuple::~MOrderedNTuple() = default;

MOrderedNTuple& MOrderedNTuple::operator=(const MOrderedNTuple& other)
{
    // Without this test a self-assignment would destroy the components in setCount() before they
    // are read.
    if (this != &other)
        copyComponentsFrom(other);
    return *this;
}

void MOrderedNTuple::copyComponentsFrom(const MOrderedNTuple& other)
{
    setCount(other.m_count);
    for (int i = 0; i < m_count; ++i)
        MExpression::assign(m_components[i], other.m_components[i]);
}

CObject* MOrderedNTuple::createObject()
{
    return new MOrderedNTuple;
}

void MOrderedNTuple::setCount(int n)
{
    // The tuple is made empty before allocating, so if the allocation throws, count and array
    // still agree. Nothing is carried over: going from 3 to 4 components gives four zeros.
    m_components.reset();
    m_count = 0;
    if (n <= 0)
        return;
    m_components = std::make_unique<MExpression[]>(std::size_t(n));
    m_count = n;
}

void MOrderedNTuple::setComponents(const MExpression& a, const MExpression& b, const MExpression& c)
{
    // The arguments must not refer to components of this same tuple, because setCount() destroys
    // those before they are read.
    setCount(3);
    MExpression::assign(m_components[0], a);
    MExpression::assign(m_components[1], b);
    MExpression::assign(m_components[2], c);
}

bool MOrderedNTuple::setComponent(int index, const MExpression& value)
{
    // This only replaces an existing component; an index equal to the count does not append.
    if (index < 0 || index >= m_count)
        return false;
    MExpression::assign(m_components[index], value);
    return true;
}

bool MOrderedNTuple::toOrderedPair(MOrderedPair& out) const
{
    if (m_count != 2)
        return false;
    MExpression::assign(out.x(), m_components[0]);
    MExpression::assign(out.y(), m_components[1]);
    return true;
}

bool MOrderedNTuple::isEqual(const MOrderedNTuple& other) const
{
    // Equal counts also keep the index below valid for both arrays. Two empty tuples are equal.
    if (m_count != other.m_count)
        return false;
    for (int i = 0; i < m_count; ++i) {
        if (!MExpression::isEquivalent(m_components[i], other.m_components[i]))
            return false;
    }
    return true;
}

std::uint32_t MOrderedNTuple::hash() const
{
    std::uint32_t h = 0;
    // The order of the components matters. Component hashes 1, 2, 3 give 1, then 2 - 3 = -1
    // (wrapped), then 3 + 3 = 6, while 3, 2, 1 give 22.
    for (int i = 0; i < m_count; ++i)
        h = m_components[i].hashCode() - 3u * h;
    return h;
}

bool MOrderedNTuple::containsKindOrVariable(int code) const
{
    for (int i = 0; i < m_count; ++i) {
        if (m_components[i].containsKindOrVariable(code))
            return true;
    }
    return false;
}

bool MOrderedNTuple::isMalformed() const
{
    for (int i = 0; i < m_count; ++i) {
        if (!m_components[i].isWellFormed())
            return true;
    }
    return false;
}

bool MOrderedNTuple::largestMagnitude(double* out) const
{
    if (m_count == 0)
        return false;
    double largest = 0.0;
    for (int i = 0; i < m_count; ++i) {
        double value = 0.0;
        if (!m_components[i].largestMagnitude(&value))
            return false;
        // The first value is taken as it is, so the initial 0 does not take part in the
        // comparison. Since out is written in each round, it stays untouched when the first
        // component fails; a null out is allowed.
        largest = i == 0 ? value : std::max(largest, value);
        if (out)
            *out = largest;
    }
    return true;
}

void MOrderedNTuple::clearCachedSizes()
{
    for (int i = 0; i < m_count; ++i)
        m_components[i].clearCachedSizes();
}

// Texts

CString MOrderedNTuple::toPlainText() const
{
    if (m_count == 0)
        return "(Empty n-tuple)";
    CString text("(");
    for (int i = 0; i < m_count; ++i) {
        if (i > 0)
            text += ", ";
        // The text is taken from a copy, so the call cannot alter the stored component.
        MExpression component(m_components[i]);
        text += component.toPlainText();
    }
    return text + ")";
}

CString MOrderedNTuple::toLinearText() const
{
    // The empty tuple therefore gives "[(Empty n-tuple)]".
    return "[" + toPlainText() + "]";
}

CString MOrderedNTuple::markup(int notation)
{
    CString inner;
    bool flat = true;
    for (int i = 0; i < m_count; ++i) {
        if (i > 0)
            inner = joinNotationText(notation, inner, CString(","));
        inner = joinNotationText(notation, inner, m_components[i].markup(notation));
        // A single component that is not flat is enough to select the stretching \left( and
        // \right) below, except in AsciiMath, which gets plain parentheses in either case.
        flat = flat && m_components[i].isFlat();
    }
    if (notation == NotationAsciiMath || flat)
        return joinNotationText(notation, CString("("), inner, CString(")"));
    return joinNotationText(notation, CString("\\left("), inner, CString("\\right)"));
}

bool MOrderedNTuple::supportsNotation(int notation)
{
    // Without this test the loop would find no objection and report support for every notation.
    if (m_count == 0)
        return false;
    for (int i = 0; i < m_count; ++i) {
        if (!m_components[i].supportsNotation(notation))
            return false;
    }
    return true;
}

QList<MPrintable*> MOrderedNTuple::childPrintables()
{
    QList<MPrintable*> list;
    list.reserve(m_count);
    // The pointers lead into the tuple's own array. They are not the caller's to delete, and they
    // dangle once setCount(), an assignment or the destructor replaces or frees the array.
    for (int i = 0; i < m_count; ++i)
        list.append(&m_components[i]);
    return list;
}

// Drawing

MLayoutBox MOrderedNTuple::layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly)
{
    MLayoutBox box;
    if (m_count == 0) {
        drawTextRun(box, ctx, *font, QStringLiteral("(Empty N-Tuple)"), origin, measureOnly);
        if (out)
            *out = box;
        return box;
    }

    // The components keep the default math font; only the parentheses follow font.
    const QFont componentFont(*defaultMathFont());
    // Builds the inside of the parentheses, with a comma before each component but the first: a,
    // comma, b, comma, c for three. It captures locals by reference, so it must not be kept beyond
    // this call.
    auto row = [&](bool measuring) {
        MLayoutBox rowBox;
        for (int i = 0; i < m_count; ++i) {
            if (i > 0) {
                MLayoutBox comma;
                drawTextRun(comma, ctx, componentFont, QStringLiteral(", "), origin, measuring);
                rowBox.joinHorizontallyInPlace(comma);
            }
            rowBox.joinHorizontallyInPlace(m_components[i].paint(ctx, origin, measuring ? 1 : 0));
        }
        return rowBox;
    };

    box = drawParenthesizedRow(ctx, origin, *font, measureOnly, row);
    if (out)
        *out = box;
    return box;
}

MLayoutBox MOrderedNTuple::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    // layout() wants a pointer to a modifiable font, so it gets a local copy and the shared
    // default stays as it is.
    QFont font(*defaultMathFont());
    return layout(nullptr, ctx, origin, &font, measureOnly != 0);
}

// Archive

void MOrderedNTuple::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(orderedntupleArchiveVersion);
        ar.writeInt32(m_count);
        for (int i = 0; i < m_count; ++i)
            MExpression::store(ar, m_components[i]);
        return;
    }
    // The version is checked before setCount(0), so a refused archive leaves the present
    // components in place.
    if (ar.readInt32() > orderedntupleArchiveVersion)
        throwFutureVersionError();
    setCount(0);
    const qint32 stored = ar.readInt32();
    // No tuple has fewer than no components: the data is damaged.
    if (stored < 0)
        MArchiveInvalidIndex().throwSelf();
    // A damaged count cannot make room for more components than the data can still hold.
    setCount(int(std::min<qint64>(stored, ar.bytesRemaining() / smallestExpressionBytes)));
    // The loop runs to m_count, not to the stored count, which may have been cut down. A stored
    // count of 1000 with 100 bytes left gives 100 / 20 = 5 components.
    for (int i = 0; i < m_count; ++i)
        MExpression::load(ar, m_components[i]);
}
