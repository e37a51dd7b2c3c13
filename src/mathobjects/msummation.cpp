/*
 * Represents a sum sign with its index equation, upper bound and summand, which can be parsed from
 * text, compared, printed, marked up, drawn and archived. The object owns the three parts through
 * raw pointers and sets or deletes them together, so a summation is either complete or holds
 * nothing. Methods that need all parts ask isComplete first and fall back to an error text, an
 * empty result or false. Drawing measures the parts before it places them, and loading replaces
 * the old parts only with a full new set.
 */
#include "msummation.h"

#include "carchive.h"
#include "markuphelpers.h"
#include "mathfonts.h"
#include "mathglyphs.h"
#include "mbinaryrelation.h"
#include "mexception.h"
#include "mexpression.h"
#include "mfancytext.h"
#include "mpaintcontext.h"
#include "textfunctions.h"
#include "textruns.h"

#include <algorithm>
#include <memory>

VELTO_IMPLEMENT_SERIAL_FACTORY(MSummation, "CObject", 1, &MSummation::createObject)

namespace {

// Written at the head of each stored summation; a higher number makes loading throw.
constexpr std::int32_t summationArchiveVersion = 1;
// The capital sigma's glyph code.
constexpr int sigmaGlyph = 74;

// Tells whether the summand is itself a sum at its top level. It then needs parentheses, as
// otherwise only its first term would seem to belong to the sigma. e must not be null.
bool isSum(const MExpression* e)
{
    return e->kind() == KindSum;
}

} // namespace

CObject* MSummation::createObject()
{
    // Starts without parts; serialize can fill it from an archive.
    return new MSummation;
}

MSummation::MSummation() = default;

// The assignment runs deleteParts on the new object, so it relies on the part pointers starting
// out null.
MSummation::MSummation(const MSummation& other) : CObject(), MPrintable()
{
    *this = other;
}

// Reads text in the form "sum from ... to ... of ...". Null text, another beginning or a missing
// group leaves the summation incomplete rather than raising an error, so callers find out through
// isComplete.
MSummation::MSummation(const char* text)
{
    CString s(text ? text : "");
    s.trim(' ');
    // Takes off the outer brackets that toLinearText puts on.
    if (s.length() >= 2 && s.startsWith("[") && s.endsWith("]"))
        s = s.middle(1, s.length() - 2);
    if (!s.startsWith("sum", false) && !s.startsWith("the sum", false) && !s.startsWith("thesum", false))
        return;

    CString index;
    CString upper;
    CString summand;
    // All three texts must be found before any part is created, so a failed parse leaves no
    // half-filled object.
    if (!bracketGroupTextAfter(s, "from", index) || !bracketGroupTextAfter(s, "to", upper) || !bracketGroupTextAfter(s, "of", summand))
        return;
    m_indexEquation = new MEquation(index.data());
    m_upperBound = new MExpression(upper.data());
    m_summand = new MExpression(summand.data());
    m_indexEquation->simplify(SIMPLIFY_TIDY);
    m_upperBound->simplify(SIMPLIFY_TIDY);
    m_summand->simplify(SIMPLIFY_TIDY);
}

MSummation::~MSummation()
{
    deleteParts();
}

MSummation& MSummation::operator=(const MSummation& other)
{
    // Without this test deleteParts would destroy the parts that are about to be copied.
    if (this == &other)
        return *this;
    deleteParts();
    // Copying from an incomplete summation leaves this one incomplete as well, its old parts gone.
    if (other.isComplete()) {
        m_indexEquation = new MEquation(*other.m_indexEquation);
        m_upperBound = new MExpression(*other.m_upperBound);
        m_summand = new MExpression(*other.m_summand);
    }
    return *this;
}

void MSummation::deleteParts()
{
    delete m_indexEquation;
    delete m_upperBound;
    delete m_summand;
    // With the pointers null again isComplete turns false, and a second call does nothing because
    // deleting null has no effect.
    m_indexEquation = nullptr;
    m_upperBound = nullptr;
    m_summand = nullptr;
}

// Queries ------------------------------------------------------------------------------------------

bool MSummation::isComplete() const
{
    return m_indexEquation && m_upperBound && m_summand;
}

bool MSummation::isWellFormed() const
{
    // isComplete comes first so that the later tests never follow a null pointer.
    return isComplete() && !m_indexEquation->isMalformed() && m_upperBound->isWellFormed()
           && m_summand->isWellFormed();
}

bool MSummation::isEqual(const MSummation& other) const
{
    // Incomplete summations are all alike, and like no complete one, so that equality stays
    // reflexive and agrees with the hash.
    if (!isComplete() || !other.isComplete())
        return isComplete() == other.isComplete();
    return m_indexEquation->isEqual(*other.m_indexEquation)
           && MExpression::isEquivalent(*m_upperBound, *other.m_upperBound)
           && MExpression::isEquivalent(*m_summand, *other.m_summand);
}

bool MSummation::containsKindOrVariable(int code) const
{
    // Each pointer is tested on its own, so the question can also be asked of an incomplete
    // summation, which gives false.
    return (m_summand && m_summand->containsKindOrVariable(code))
           || (m_indexEquation && m_indexEquation->containsKindOrVariable(code))
           || (m_upperBound && m_upperBound->containsKindOrVariable(code));
}

bool MSummation::largestMagnitude(double* out) const
{
    if (!isComplete())
        return false;
    double index = 0.0;
    double upper = 0.0;
    double summand = 0.0;
    // One part without a magnitude makes the whole query fail, and out is then left unwritten.
    if (!m_indexEquation->largestMagnitude(&index) || !m_upperBound->largestMagnitude(&upper)
        || !m_summand->largestMagnitude(&summand))
        return false;
    if (out)
        *out = std::max({index, upper, summand});
    return true;
}

std::uint32_t MSummation::hashCode() const
{
    if (!isComplete())
        return 0;
    // The different factors make the position of a part count. Part hashes 1, 2 and 3 give 30000 +
    // 400 + 3 = 30403, while swapping the last two gives 30602. Large values wrap at 32 bits.
    return m_indexEquation->hashCode() * 30000u + m_upperBound->hashCode() * 200u + m_summand->hashCode();
}

void MSummation::clearCachedSizes()
{
    if (m_summand)
        m_summand->clearCachedSizes();
    if (m_indexEquation)
        m_indexEquation->clearCachedSizes();
    if (m_upperBound)
        m_upperBound->clearCachedSizes();
}

// Texts --------------------------------------------------------------------------------------------

CString MSummation::toPlainText() const
{
    if (!isComplete())
        return CString("Invalid Summation");
    return "sum from " + m_indexEquation->toLinearText() + " to " + m_upperBound->toLinearText(true) + " of "
           + m_summand->toLinearText(true);
}

CString MSummation::toLinearText() const
{
    return "[" + toPlainText() + "]";
}

CString MSummation::markup(int notation)
{
    if (!isComplete())
        return CString();
    const CString index = m_indexEquation->markup(notation);
    CString upper = m_upperBound->markup(notation);
    const CString summand = m_summand->toMarkup(notation, isSum(m_summand));
    // TeX applies ^ to a single token, so a bound of 12 without braces would raise only the 1.
    if (notation == NotationTeX) {
        if (!isSingleTeXOperand(upper))
            upper = "{" + upper + "}";
        // A bare control word as the bound ("^\pi") must not run into a summand that starts
        // with a letter, so the seam goes through the join.
        return joinNotationText(notation, "\\sum_{" + index + "}^" + upper, summand);
    }
    // Every notation other than TeX takes this path. AsciiMath drops the round brackets around a
    // whole superscript when it renders it.
    if (!isSingleAsciiMathOperand(upper, true, true))
        upper = "(" + upper + ")";
    return joinNotationText(notation, "sum_(" + index + ")^" + upper, summand);
}

bool MSummation::supportsNotation(int notation)
{
    // The well-formed test also proves that the pointers are set, so it has to stay in front.
    return isWellFormed() && m_indexEquation->supportsNotation(notation) && m_upperBound->supportsNotation(notation)
           && m_summand->supportsNotation(notation);
}

QList<MPrintable*> MSummation::childPrintables()
{
    QList<MPrintable*> children;
    if (!isComplete())
        return children;
    // The index equation hands over its own children instead of itself, while bound and summand
    // are listed directly. The summation keeps ownership, so the pointers end with its parts.
    children = m_indexEquation->childPrintables();
    children << m_upperBound << m_summand;
    return children;
}

// Measuring and drawing ----------------------------------------------------------------------------

QFont MSummation::sigmaFont(const QFont& font)
{
    QFont sigma = symbolFontCopy(font, QFont::StyleNormal);
    sigma.setPixelSize(2 * fontPixelSize(font));
    return sigma;
}

QFont MSummation::limitFont(const QFont& font)
{
    QFont limit(font);
    // Multiplies before dividing; a 20 pixel font gives 140 / 12, cut to 11 pixels for the limits.
    limit.setPixelSize(fontPixelSize(font) * 7 / 12);
    return limit;
}

// Returns out itself, so the result is null when the caller passes null.
MLayoutBox* MSummation::layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly)
{
    MLayoutBox box;
    if (!isComplete()) {
        drawInvalidObjectText(&box, ctx, origin, *font, CString("Invalid summation"), measureOnly);
        if (out)
            *out = box;
        return out;
    }

    const QFont bigFont = sigmaFont(*font);
    QFont smallFont = limitFont(*font);
    const QString sigma = mathGlyph(sigmaGlyph);
    const bool parenthesize = isSum(m_summand);

    // Measure
    int at[2] = {origin[0], origin[1]};
    MLayoutBox sigmaBox;
    // Measuring works on the local position at, not on origin. The flags used here must match
    // those of the drawing pass below, or the parts would not fit their places.
    drawTextRun(sigmaBox, ctx, bigFont, sigma, at, true);
    MLayoutBox indexBox;
    m_indexEquation->layout(&indexBox, ctx, at, &smallFont, true);
    MLayoutBox upperBox;
    m_upperBound->layout(&upperBox, ctx, at, &smallFont, false, false, false, true, false);
    MLayoutBox summandBox;
    m_summand->layout(&summandBox, ctx, at, font, parenthesize, false, false, true, false);
    // The widest of sigma, index and bound sets the column in which all three are centred.
    const int w = std::max({sigmaBox.width(), indexBox.width(), upperBox.width()});

    // Positions
    const int x = origin[0];
    const int y = origin[1];
    // With widths of 20 for sigma, 30 for index and 12 for bound, w is 30, and they start at x +
    // 5, x and x + 9. The summand follows at x + 30 + 4. The y values grow upwards.
    int sigmaAt[2] = {x + w / 2 - sigmaBox.width() / 2, y - sigmaBox.height() / 8};
    // The top of the index lies half the sigma's descent below the baseline. With a sigma descent
    // of 10 and an index ascent of 8 its own baseline is y - 13.
    int indexAt[2] = {x + w / 2 - indexBox.width() / 2, y - 5 * sigmaBox.descent() / 10 - indexBox.ascent()};
    // The bottom of the bound sits at 7/10 of the sigma's ascent, counted from the lowered sigma.
    // For a sigma of ascent 30 and descent 10 and a bound descent of 2 that is y - 5 + 21 + 2 = y
    // + 18.
    int upperAt[2] = {x + w / 2 - upperBox.width() / 2,
                      sigmaAt[1] + 7 * sigmaBox.ascent() / 10 + upperBox.descent()};
    int summandAt[2] = {x + w + sigmaBox.width() / 5, y};

    const int width = w + sigmaBox.width() / 5 + summandBox.width();
    // The limits are measured from the baseline y: a bound at y + 18 with ascent 8 needs 26 above
    // it, unless the summand is taller.
    const int ascent = std::max(summandBox.ascent(), upperAt[1] - y + upperBox.ascent());
    const int descent = std::max(summandBox.descent(), y - indexAt[1] + indexBox.descent());
    box = MLayoutBox(width, ascent + descent, descent);

    if (!measureOnly) {
        MLayoutBox drawn;
        drawTextRun(drawn, ctx, bigFont, sigma, sigmaAt, false);
        m_indexEquation->layout(&drawn, ctx, indexAt, &smallFont, false);
        m_upperBound->layout(&drawn, ctx, upperAt, &smallFont, false, false, false, false, false);
        m_summand->layout(&drawn, ctx, summandAt, font, parenthesize, false, false, false, false);
        // Only drawing moves the origin, past the full width, so that following content starts
        // after the summand. The parts were drawn from their own positions and did not touch it.
        origin[0] += width;
    }
    if (out)
        *out = box;
    return out;
}

MLayoutBox MSummation::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    MLayoutBox box;
    // A local copy, as layout takes a pointer to a modifiable font.
    QFont font(*defaultMathFont());
    layout(&box, ctx, origin, &font, measureOnly != 0);
    return box;
}

// Archive ------------------------------------------------------------------------------------------

void MSummation::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(summationArchiveVersion);
        // The flag tells the reader whether three parts follow; an incomplete summation is stored
        // as version and flag alone.
        ar.writeInt32(isComplete() ? 1 : 0);
        if (!isComplete())
            return;
        m_indexEquation->store(ar);
        MExpression::store(ar, *m_upperBound);
        MExpression::store(ar, *m_summand);
        return;
    }
    // The version is checked before deleteParts, so an archive that is too new leaves the present
    // parts alone.
    if (ar.readInt32() > summationArchiveVersion)
        throwFutureVersionError();
    deleteParts();
    if (ar.readInt32() != 1)
        return;
    // Read into scratch parts first so that a failing read leaves the summation incomplete.
    auto index = std::make_unique<MEquation>();
    auto upper = std::make_unique<MExpression>();
    auto summand = std::make_unique<MExpression>();
    index->load(ar);
    MExpression::load(ar, *upper);
    MExpression::load(ar, *summand);
    // release hands ownership to the raw pointers, and it runs only after all three loads have
    // succeeded. Until then an exception lets the unique pointers free what was read.
    m_indexEquation = index.release();
    m_upperBound = upper.release();
    m_summand = summand.release();
}
