/*
 * Holds a vector as either a variable with an optional subscript or a longer name, and reads,
 * compares, hashes, marks up, draws and stores it. Where m_name is not empty it takes precedence
 * over m_variable in the texts, hash, markup and drawing. The bold-or-arrow choice is looked up
 * through style() at each use, so the object keeps no copy of the preference. paint() passes the
 * default font to layout(), which measures and draws in one pass and moves the caller's origin
 * only when it draws.
 */
#include "mvectorvar.h"

#include "carchive.h"
#include "markuphelpers.h"
#include "mathfonts.h"
#include "mathglyphs.h"
#include "mbuiltinfontmetrics.h"
#include "mexception.h"
#include "mlinesegment.h"
#include "mmathobject.h"
#include "mnumber.h"
#include "mpaintcontext.h"
#include "mpreferences.h"
#include "msimplelinesegment.h"
#include "mterm.h"
#include "roundingfunctions.h"
#include "textruns.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cstdlib>

VELTO_IMPLEMENT_SERIAL_FACTORY(MVectorVar, "CObject", 1, &MVectorVar::createObject)

namespace {

// Written first in the archive; loading accepts this number or a lower one.
constexpr std::int32_t vectorvarArchiveVersion = 1;

int vectorStylePreference()
{
    return MPreferences::global().vectorStyle;
}

// The ink rectangle of a text as font metrics give it (y downward from the baseline): for one
// character its bounding rectangle, for longer texts the whole text's, stretched up and down to
// the highest and lowest character.
QRect textInkRect(MPaintContext* ctx, const QFont& font, const QString& text)
{
    if (text.isEmpty())
        return QRect();
    QPainter* painter = ctx->painter();
    // Measures one piece with the metrics that match the output: the painter's device if there is
    // a painter, the built-in metrics otherwise.
    auto rectOf = [&](const QString& piece) -> QRect {
        if (painter) {
            // The characters the painter is really given (Symbol positions mapped).
            const QList<MDrawnTextPiece> pieces = drawnTextPieces(font, piece);
            QString drawn;
            for (const MDrawnTextPiece& p : pieces)
                drawn += p.text;
            const QFont drawnFont = pieces.isEmpty() ? font : pieces.first().font;
            const QFontMetrics metrics =
                painter->device() ? QFontMetrics(drawnFont, painter->device()) : QFontMetrics(drawnFont);
            return drawn.size() == 1 ? metrics.boundingRect(drawn.at(0)) : metrics.boundingRect(drawn);
        }
        const MBuiltinFontMetrics metrics(font);
        return piece.size() == 1 ? metrics.boundingRect(piece.at(0)) : metrics.boundingRect(piece);
    };
    QRect r = rectOf(text);
    if (text.size() > 1) {
        // Only top and bottom are stretched here; left and width stay those of the whole text. As
        // y runs downward, the smaller top is the higher one.
        for (QChar c : text) {
            const QRect one = rectOf(QString(c));
            // A character without ink has a null rectangle, whose zero top would count as real ink
            // if it were joined in.
            if (one.isNull())
                continue;
            r.setTop(std::min(r.top(), one.top()));
            r.setBottom(std::max(r.bottom(), one.bottom()));
        }
    }
    return r;
}

} // namespace

MVectorVar::MVectorVar() : m_variable('0', 1, nullptr) {}

MVectorVar::MVectorVar(const MVectorVar& other)
    : CObject(), MPrintable(), m_variable(other.m_variable), m_name(other.m_name)
{
}

// The code is cut to one byte. layout() reads it back as unsigned and isWellFormed() as signed, so
// code 200 is 200 for drawing but -56, and therefore ill-formed, for the check.
MVectorVar::MVectorVar(int code, MMathObject* subscript) : m_variable(char(code), 1, subscript) {}

MVectorVar::~MVectorVar() = default;

MVectorVar& MVectorVar::operator=(const MVectorVar& other)
{
    if (this != &other) {
        m_variable.assign(other.m_variable);
        m_name = other.m_name;
    }
    return *this;
}

CObject* MVectorVar::createObject()
{
    return new MVectorVar;
}

int MVectorVar::style() const
{
    return m_name.isEmpty() ? vectorStylePreference() : 1;
}

// Tries three readings in order: a lone letter, a term that is exactly one variable, then a name.
// The term must come before the name, or v_1 would be kept as a name instead of a letter with a
// subscript. AB is a product of two variables as a term, so it falls through to the name.
bool MVectorVar::setFromText(const CString& text)
{
    if (text.length() == 1 && isAsciiLetter(text.charAt(0))) {
        m_variable = MVariablePower(text.charAt(0), 1, nullptr);
        m_name = CString();
        return true;
    }
    MTerm term;
    // Coefficient 1 and a single factor: 2v is refused here, and as it does not begin with a
    // letter it is refused below too.
    if (term.readText(text.data()) && term.coefficient().equals(MNumber(1)) && term.variables().count() == 1) {
        const MVariablePower factor = term.variables().factorAt(0);
        if (factor.exponent() == 1) {
            m_variable = factor;
            // An old name has to go, since it would hide the new variable.
            m_name = CString();
            return true;
        }
    }
    if (text.length() >= 2 && isAsciiLetter(text.charAt(0))) {
        m_name = text;
        return true;
    }
    return false;
}

bool MVectorVar::isEqual(const MVectorVar& other) const
{
    // Named vectors all keep the default variable: the names must agree as well.
    return m_variable.sameBase(other.m_variable) && m_name == other.m_name;
}

// Texts

CString MVectorVar::toPlainText() const
{
    if (!m_name.isEmpty())
        return m_name;
    // The variable is wrapped in a term of one factor to use the term's text output.
    return MTerm(m_variable).toPlainText();
}

CString MVectorVar::toLinearText() const
{
    if (!m_name.isEmpty())
        return "vector(" + m_name + ")";
    return "vector(" + MTerm(m_variable).linearText() + ")";
}

std::uint32_t MVectorVar::hash() const
{
    // Unsigned arithmetic, so overflow wraps. The letter v (code 118) without a subscript gives
    // 118 * 100013 = 11801534; a subscript that hashes to 5 takes 45 off that.
    if (!m_name.isEmpty())
        return m_name.simpleHash() * 1001u;
    const std::uint32_t code = std::uint32_t(std::int32_t(static_cast<signed char>(m_variable.code())));
    if (!m_variable.subscript())
        return code * 100013u;
    return code * 100013u - 9u * std::uint32_t(m_variable.subscript()->hash());
}

bool MVectorVar::isWellFormed() const
{
    // A name is enough by itself; the variable is then not looked at.
    return !m_name.isEmpty() || (static_cast<signed char>(m_variable.code()) > 0 && m_variable.exponent() == 1);
}

bool MVectorVar::hasSubscript() const
{
    // A subscript left in the variable does not count while a name is set, just as layout() does
    // not draw it.
    return m_name.isEmpty() && m_variable.subscript();
}

bool MVectorVar::isFlat() const
{
    // A bold letter stays on the line; an arrow reaches above it.
    return m_name.isEmpty() && vectorStylePreference() == 0 && m_variable.isFlat();
}

bool MVectorVar::containsKindOrVariable(int code) const
{
    return m_variable.subscriptContains(code);
}

bool MVectorVar::largestMagnitude(double* out) const
{
    // Without a subscript the answer is 0 and success, and out may then be null.
    if (MMathObject* subscript = m_variable.subscript())
        return subscript->largestMagnitude(out);
    if (out)
        *out = 0.0;
    return true;
}

void MVectorVar::clearCachedSizes()
{
    if (MMathObject* subscript = m_variable.subscript())
        subscript->clearCachedSizes();
}

QList<MPrintable*> MVectorVar::childPrintables()
{
    // Hands out the children of the subscript, not the subscript itself.
    if (MMathObject* subscript = m_variable.subscript())
        return subscript->childPrintables();
    return {};
}

bool MVectorVar::supportsNotation(int notation)
{
    if (m_name.isEmpty())
        return m_variable.supportsNotation(notation);
    return isPlainMarkupText(notation, m_name);
}

CString MVectorVar::markup(int notation)
{
    const int st = style();
    if (notation == NotationTeX) {
        if (!m_name.isEmpty()) {
            if (m_name.length() == 1)
                return joinNotationText(notation, CString("\\vec"), m_name);
            // The accent of \vec has a fixed width, which still suits two letters; longer names
            // take the arrow that stretches.
            if (m_name.length() == 2)
                return "\\vec{" + m_name + "}";
            return "\\overrightarrow{" + m_name + "}";
        }
        const CString v = m_variable.markup(notation);
        if (st == 1)
            return v.length() == 1 ? joinNotationText(notation, CString("\\vec"), v) : "\\vec{" + v + "}";
        // \bf does not embolden TeX's lower-case Greek letters, so symbols go through \boldsymbol.
        if (m_variable.isSpecial())
            return "\\boldsymbol{" + v + "}";
        // The brace opened in front of \bf is closed at the end of the operand, which confines the
        // bold face to this vector.
        return joinNotationText(notation, CString("{\\bf"), v + "}");
    }

    const CString v = m_name.isEmpty() ? m_variable.markup(notation) : m_name;
    const CString op = st == 1 ? CString("vec") : CString("bb");
    // An operand of several parts needs the parentheses, otherwise vec or bb would apply to its
    // first part only.
    if (isSingleAsciiMathOperand(v, false, false))
        return joinNotationText(notation, op, v);
    return op + "(" + v + ")";
}

// Drawing

MLayoutBox* MVectorVar::layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly)
{
    // The style decides fonts and arrow, the bare preference decides the gaps. They can differ for
    // a named vector, which has an arrow under any preference.
    const int st = style();
    const int preference = vectorStylePreference();
    const int code = static_cast<unsigned char>(m_variable.code());

    // 1. Fonts: bold for the bold style, else an italic letter and an upright symbol.
    const QFont s = symbolFontCopy(*font, QFont::StyleNormal);
    QFont letterFont(*font);
    QFont symbolFont(s);
    if (st == 0) {
        letterFont.setWeight(QFont::Bold);
        symbolFont.setWeight(QFont::Bold);
    } else {
        letterFont = italicFont(*font);
    }

    // 2. Leading gap.
    const int space = spaceWidth(ctx, letterFont);
    int gap = 0;
    // The bold style gives room only to j, a fifth of a space: 2 units for a space of 10.
    if (preference != 0)
        gap = leadingLetterGap(space, code);
    else if (code == 'j')
        gap = space / 5;
    if (!measureOnly)
        origin[0] += gap;
    MLayoutBox box(gap, 0, 0);

    // 3. The text and its font.
    QString text;
    QFont textFont;
    if (!m_name.isEmpty()) {
        text = QString::fromUtf8(m_name.data(), m_name.length());
        textFont = letterFont;
    } else {
        text = m_variable.glyphText();
        if (m_variable.isSpecial()) {
            // Under an arrow these two symbols are slanted like the letters; other symbols stay
            // upright.
            if (st == 1 && (code == SpecialTheta || code == SpecialPhi))
                textFont = symbolFontCopy(*font, QFont::StyleItalic);
            else
                textFont = symbolFont;
        } else {
            textFont = letterFont;
        }
    }

    // 4. The text box.
    MLayoutBox textBox;
    if (m_name.isEmpty() && code == SpecialRaisedEllipsis) {
        text = mathGlyph(75);
        // The ascent must be known before the glyph can be raised, so it is first measured on a
        // copy of the origin. With an ascent of 100 it is drawn 21 units higher.
        int measureOrigin[2] = {origin[0], origin[1]};
        drawTextRun(textBox, ctx, textFont, text, measureOrigin, true);
        if (!measureOnly) {
            int raised[2] = {origin[0], origin[1] + textBox.ascent() * 21 / 100};
            MLayoutBox drawn;
            drawTextRun(drawn, ctx, textFont, text, raised, false);
            // The drawing moved only the raised copy, so the real origin is advanced by hand.
            origin[0] += textBox.width();
        }
    } else {
        drawTextRun(textBox, ctx, textFont, text, origin, measureOnly);
    }

    // 5. The arrow over the text.
    int minimumWidth = 0;
    if (st == 1) {
        const QFont previousFont = ctx->font();
        ctx->setFont(textFont);
        const QRect r = textInkRect(ctx, textFont, text);
        // The arrow runs past the right edge of the ink by 7/12 of a space, 14 units for a space
        // of 24. The least width counts from the start of the box, hence with the leading gap.
        const int a = space * 7 / 12;
        minimumWidth = gap + r.left() + r.width() + a;
        if (!measureOnly) {
            MLineSegment arrow(MPoint(0, space), MPoint(r.width() + a, space), CString());
            if (MSimpleLineSegment* segment = arrow.segment())
                segment->style().setPenCode(PenCapSquare);
            arrow.addArrowAtEnd(0.4, 1);
            // The arrow takes the pen's present colour and so matches the text.
            arrow.setColorDeep(bgrFromColor(ctx->pen().color()), nullptr, 0);
            // The origin already stands behind the text: going back by the text width and forward
            // to the left edge of the ink finds the arrow's start. r.top() is negative above the
            // baseline, hence the absolute value.
            arrow.drawAt(ctx, MIntPoint(origin[0] - textBox.width() + r.left(), origin[1] + std::abs(r.top())), 0);
        }
        ctx->setFont(previousFont);
    }

    // 6. The letter stands as high and as deep as a plus sign.
    MLayoutBox plus;
    int plusOrigin[2] = {0, 0};
    drawTextRun(plus, ctx, s, QStringLiteral("+"), plusOrigin, true);
    // The real height of the letter is replaced, and the arrow adds none, so vectors in the same
    // font get the same height before a subscript is joined.
    textBox.setHeight(plus.height());
    textBox.setDescent(plus.descent());
    box.joinHorizontallyInPlace(textBox);

    // 7. Trailing gap.
    int trailing = 0;
    if (preference != 0)
        trailing = trailingLetterGap(space, code);
    else if (code == 'f')
        trailing = space * 2 / 5;
    else if (code == 'k' || code == 'K' || code == 'R' || code == SpecialMu)
        trailing = space / 10;
    if (!measureOnly)
        origin[0] += trailing;
    box.grow(trailing, 0, 0);

    // 8. Subscript.
    if (MMathObject* subscript = m_name.isEmpty() ? m_variable.subscript() : nullptr) {
        // The size must be set before measuring, as the position and the box below both follow
        // from that measurement.
        subscript->setSize(superscriptRise(*font));
        const MLayoutBox b = subscript->measure(ctx);
        const int scriptSpace = spaceWidth(ctx, scriptFont(s));
        if (!measureOnly) {
            // Puts the top of the subscript scriptSpace above the baseline. With a space of 4 and
            // a subscript of ascent 10 and height 13, its baseline lies 6 below ours and its
            // bottom 9 below, which is the depth joined next.
            int anchor[2] = {origin[0], origin[1] + scriptSpace - b.ascent()};
            subscript->paint(ctx, anchor, 0);
        }
        const int depth = b.height() - scriptSpace;
        // A box without width that lies wholly below the baseline deepens the result; the width is
        // added separately.
        box.joinHorizontallyInPlace(MLayoutBox(0, depth, depth));
        box.grow(b.width(), 0, 0);
        if (!measureOnly)
            origin[0] += b.width();
    }

    // 9. The arrow's room.
    if (st == 1 && box.width() < minimumWidth) {
        // Gaps and subscript count towards the arrow's room, so only the shortfall is added: a box
        // of 26 with a minimum of 30 grows by 4, and so does the origin.
        const int extra = minimumWidth - box.width();
        box.setWidth(minimumWidth);
        if (!measureOnly)
            origin[0] += extra;
    }

    if (out)
        *out = box;
    return out;
}

MLayoutBox MVectorVar::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    QFont font(*defaultMathFont());
    MLayoutBox box;
    layout(&box, ctx, origin, &font, measureOnly != 0);
    return box;
}

// Archive

void MVectorVar::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(vectorvarArchiveVersion);
        m_variable.store(ar);
        ar.writeString(m_name);
        return;
    }
    // The version is checked before any member is overwritten.
    if (ar.readInt32() > vectorvarArchiveVersion)
        throwFutureVersionError();
    m_variable.load(ar);
    ar.readString(m_name);
}
