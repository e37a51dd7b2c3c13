/*
 * Implements vectors whose components are expressions, with a common base for arithmetic, text,
 * markup, layout and storage and two thin classes fixing the size at two or three. The components
 * are the single column of a matrix, numbered from 1, and the loops over them stop at the first
 * missing one. Arithmetic and hashing lean on the matrix, while text and layout walk the
 * components in order. The two-dimensional class also keeps a numeric tip and can produce an arrow
 * shape for plotting. Loading replaces the components but never the size, which the concrete class
 * decides.
 */
#include "mexpvector.h"

#include "carchive.h"
#include "markuphelpers.h"
#include "mathfonts.h"
#include "mexception.h"
#include "mexpression.h"
#include "mlinesegment.h"
#include "mpaintcontext.h"
#include "msimplelinesegment.h"
#include "textruns.h"

#include <QFont>
#include <QString>

VELTO_IMPLEMENT_SERIAL_FACTORY(MExpVector2D, "CObject", 1, &MExpVector2D::createObject)
VELTO_IMPLEMENT_SERIAL_FACTORY(MExpVector3D, "CObject", 1, &MExpVector3D::createObject)

namespace {

constexpr std::int32_t expvectorArchiveVersion = 1;
// Plotted vectors: blue in 0x00BBGGRR.
constexpr int arrowColour = 0xFF0000;

} // namespace

// MExpVectorBase

MExpVectorBase::MExpVectorBase(int n) : m_components(n, 1), m_dimension(n) {}

MExpVectorBase::MExpVectorBase(const MExpVectorBase& other)
    : CObject(), MPrintable(), m_components(other.m_components), m_dimension(other.m_dimension)
{
}

MExpVectorBase::~MExpVectorBase() = default;

MExpVectorBase& MExpVectorBase::operator=(const MExpVectorBase& other)
{
    if (this != &other) {
        m_dimension = other.m_dimension;
        m_components = other.m_components;
    }
    return *this;
}

MExpVectorBase& MExpVectorBase::multiplyBy(const MExpression& scalar)
{
    m_components.multiplyEntriesBy(scalar);
    return *this;
}

MExpVectorBase& MExpVectorBase::add(const MExpVectorBase& other)
{
    // The sum goes into a scratch matrix, so a refused addition cannot leave half-changed
    // components behind.
    MMatrix sum(m_dimension, 1);
    // Vectors of different sizes have no sum: the components stay as they are.
    if (m_components.add(other.m_components, sum))
        m_components = sum;
    return *this;
}

// Builds the square root of the sum of the squared components as an expression, not a number:
// components 3 and 4 give the root of 3^2 + 4^2.
MExpression MExpVectorBase::magnitude() const
{
    MExpression sum;
    for (int i = 1; i <= m_dimension; ++i) {
        const MExpression* c = component(i);
        if (!c)
            break;
        const MExpression square = MExpression::makePower(*c, MExpression::two);
        // The first square is assigned, so the sum starts from it and not from a default
        // expression.
        if (i == 1)
            sum = square;
        else
            sum.add(square);
    }
    MExpression root;
    MExpression::squareRootOf(&root, sum);
    return root;
}

bool MExpVectorBase::isFlat() const
{
    for (int i = 1; i <= m_dimension; ++i) {
        const MExpression* c = component(i);
        if (c && !c->isFlat())
            return false;
    }
    return true;
}

bool MExpVectorBase::containsKindOrVariable(int code) const
{
    return m_components.containsKindOrVariable(code);
}

std::uint32_t MExpVectorBase::hash() const
{
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t c = 0;
    m_components.hashParts(&a, &b, &c);
    // Unsigned arithmetic, so the subtraction may wrap without harm. With a = 5, b = 2, c = 3 and
    // dimension 2 the result is 111 + 10 - 34 = 87.
    return c * 37u + a * std::uint32_t(m_dimension) - b * 17u;
}

CString MExpVectorBase::toLinearText() const
{
    CString text("vector(");
    for (int i = 1; i <= m_dimension; ++i) {
        const MExpression* c = component(i);
        if (!c)
            break;
        if (i > 1)
            text += ", ";
        text += c->toLinearText(false);
    }
    return text + ")";
}

CString MExpVectorBase::toPlainText() const
{
    CString text("<");
    for (int i = 1; i <= m_dimension; ++i) {
        const MExpression* c = component(i);
        if (!c)
            break;
        if (i > 1)
            text += ", ";
        // The text is made from a copy, so the stored component is not touched by this const
        // method.
        MExpression copy(*c);
        text += copy.toPlainText();
    }
    return text + ">";
}

CString MExpVectorBase::markup(int notation)
{
    // Each notation other than TeX is written as AsciiMath, with (: and :) as the angle brackets.
    const bool asciiMath = notation != NotationTeX;
    const int n = asciiMath ? NotationAsciiMath : NotationTeX;
    CString inner;
    bool flat = true;
    for (int i = 1; i <= m_dimension; ++i) {
        MExpression* c = component(i);
        if (!c)
            break;
        if (i > 1)
            inner = joinNotationText(n, inner, CString(","));
        inner = joinNotationText(n, inner, c->toMarkup(n));
        // One component that is not flat is enough to make the TeX brackets below stretch.
        flat = flat && c->isFlat();
    }
    if (asciiMath)
        return joinNotationText(n, CString("(:"), inner, CString(":)"));
    if (flat)
        return joinNotationText(n, CString("\\langle"), inner, CString("\\rangle"));
    return joinNotationText(n, CString("\\left\\langle"), inner, CString("\\right\\rangle"));
}

bool MExpVectorBase::supportsNotation(int notation)
{
    return m_components.supportsNotation(notation);
}

QList<MPrintable*> MExpVectorBase::childPrintables()
{
    return m_components.childPrintables();
}

MLayoutBox* MExpVectorBase::layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly)
{
    // Runs through the components and commas once, either measuring or drawing, so both passes
    // produce the same row.
    auto row = [&](bool measuring) {
        MLayoutBox rowBox;
        for (int i = 1; i <= m_dimension; ++i) {
            MExpression* c = component(i);
            if (!c)
                break;
            if (i > 1) {
                MLayoutBox comma;
                drawTextRun(comma, ctx, *font, QStringLiteral(", "), origin, measuring);
                rowBox.joinHorizontallyInPlace(comma);
            }
            MLayoutBox b;
            c->layout(&b, ctx, origin, font, false, false, false, measuring, false);
            rowBox.joinHorizontallyInPlace(b);
        }
        return rowBox;
    };

    // The row is measured first because the left bracket is fitted to its height before any
    // component is drawn.
    const MLayoutBox content = row(true);
    MLayoutBox left;
    drawAngleBracket(left, content, true, ctx, origin, *font, measureOnly);
    // Brackets and row share origin, so the row has to be drawn between the two bracket calls. Its
    // box is not needed again; the measured one is used for the result.
    if (!measureOnly)
        row(false);
    MLayoutBox right;
    drawAngleBracket(right, content, false, ctx, origin, *font, measureOnly);

    const MLayoutBox box = left.joinHorizontally(content).joinHorizontally(right);
    if (out)
        *out = box;
    return out;
}

MLayoutBox MExpVectorBase::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    QFont font(*defaultMathFont());
    MLayoutBox box;
    layout(&box, ctx, origin, &font, measureOnly != 0);
    return box;
}

void MExpVectorBase::serializeComponents(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(expvectorArchiveVersion);
        m_components.serialize(ar);
        return;
    }
    if (ar.readInt32() > expvectorArchiveVersion)
        throwFutureVersionError();
    // Loaded into a scratch matrix, so a failed read or a wrong size throws before the present
    // components are replaced.
    MMatrix loaded;
    loaded.serialize(ar);
    // Every component is used without a further check: a column of another size is damaged data.
    if (loaded.rowCount() != m_dimension || loaded.columnCount() != 1)
        MArchiveInvalidIndex().throwSelf();
    m_components = loaded;
}

// MExpVector2D

MExpVector2D::MExpVector2D() : MExpVectorBase(2) {}

MExpVector2D::MExpVector2D(const MExpression& a, const MExpression& b) : MExpVectorBase(2)
{
    // The components keep the exact expressions; the tip below is just their numeric shadow.
    m_components.setColumn2(1, a, b);
    double x = 0.0;
    double y = 0.0;
    // No variable is given a value here, so a component without a number of its own counts as 0:
    // components 3 and t put the tip at (3, 0).
    if (!a.approximate(&x, 0, 0.0))
        x = 0.0;
    if (!b.approximate(&y, 0, 0.0))
        y = 0.0;
    m_tip = MPoint(x, y);
}

MExpVector2D::MExpVector2D(const MExpVector2D& other)
    : MExpVectorBase(other), m_tip(other.m_tip), m_tail(other.m_tail)
{
}

MExpVector2D::~MExpVector2D() = default;

MExpVector2D& MExpVector2D::operator=(const MExpVector2D& other)
{
    if (this != &other) {
        MExpVectorBase::operator=(other);
        m_tip = other.m_tip;
        m_tail = other.m_tail;
    }
    return *this;
}

CObject* MExpVector2D::createObject()
{
    return new MExpVector2D;
}

MShape* MExpVector2D::toArrow(double length, MPoint from, MPoint to, double width)
{
    MVector offset(to.x - from.x, to.y - from.y);
    const MPoint origin(0, 0);
    // Both points at the origin mean that no position was given, and the direction then comes from
    // the components. Otherwise the arrow runs from one point to the other, and length and
    // components play no part.
    if (from == origin && to == origin) {
        double x = 0.0;
        double y = 0.0;
        const MExpression* c1 = component(1);
        const MExpression* c2 = component(2);
        MVector direction(0, 0);
        // Both components need a numeric value; if either has none, the direction stays the zero
        // vector.
        if (c1 && c2 && c1->approximate(&x, 0, 0.0) && c2->approximate(&y, 0, 0.0))
            direction = MVector(x, y);
        // The components supply the direction alone, and the size comes from length. Components 3
        // and 4 with length 2 give the unit vector (0.6, 0.8) and the offset (1200, 1600).
        offset = direction.unit() * (length * 1000.0);
    }
    auto* arrow = new MLineSegment(from, from + offset, CString("Vector"));
    if (MSimpleLineSegment* segment = arrow->segment())
        segment->style().setWidth(int(width * 10.0));
    arrow->addArrowAtEnd(1.0, 0);
    arrow->setColorDeep(arrowColour, nullptr, 1);
    // The shape is newly allocated and passes to the caller.
    return arrow;
}

void MExpVector2D::serialize(CArchive& ar)
{
    // Just the components are archived; loading leaves the tip and tail as they were.
    serializeComponents(ar);
}

// MExpVector3D

MExpVector3D::MExpVector3D() : MExpVectorBase(3) {}

MExpVector3D::MExpVector3D(const MExpression& a, const MExpression& b, const MExpression& c) : MExpVectorBase(3)
{
    // Fills the one column of the matrix from top to bottom; columns, like components, count from
    // 1.
    m_components.setColumn3(1, a, b, c);
}

MExpVector3D::MExpVector3D(const MExpVector3D& other)
    : MExpVectorBase(other), m_first(other.m_first), m_second(other.m_second)
{
}

MExpVector3D::~MExpVector3D() = default;

MExpVector3D& MExpVector3D::operator=(const MExpVector3D& other)
{
    if (this != &other) {
        // The base copies the size and components, so just the members added by this class remain.
        MExpVectorBase::operator=(other);
        m_first = other.m_first;
        m_second = other.m_second;
    }
    return *this;
}

CObject* MExpVector3D::createObject()
{
    return new MExpVector3D;
}

void MExpVector3D::serialize(CArchive& ar)
{
    serializeComponents(ar);
}
