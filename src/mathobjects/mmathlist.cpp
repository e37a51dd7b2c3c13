/*
 * Keeps an owned row of math items and answers painting, markup, text, hashing, query, style and
 * archive calls by going through the items in order. Items come in as copies or as pointers the
 * list takes over, and leave through deletion or a move to another list. Several lines are held as
 * one vertical-list item whose lines are lists themselves, so asking for a line can push the whole
 * row one level down. The box from the first paint or measure is kept behind m_sizeCached; code
 * that can change the layout has to reset that flag, or measuring returns the old box.
 */
#include "mmathlist.h"

#include "carchive.h"
#include "mbinaryrelation.h"
#include "mexception.h"
#include "mexpression.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "mshape.h"
#include "mverticallist.h"

#include <algorithm>
#include <cstdint>
#include <utility>

VELTO_IMPLEMENT_SERIAL(MMathList, "CObject", 1)

namespace {

// Reading refuses only larger numbers, so a changed layout needs a higher number here and a branch
// in serialize for the older one.
constexpr std::int32_t mathlistArchiveVersion = 1;

} // namespace

// Construction and ownership

MMathList::MMathList() = default;

// Each item is cloned, because both lists delete their items when destroyed and must not share a
// pointer.
MMathList::MMathList(const MMathList& other) : CObject(), MPrintable()
{
    m_items.reserve(other.m_items.size());
    for (const MMathObject* item : other.m_items)
        m_items.append(new MMathObject(*item));
    m_sizeCached = other.m_sizeCached;
    m_cachedSize = other.m_cachedSize;
}

// The flag keeps its initial 0, so the first paint or measure works the box out.
MMathList::MMathList(const MMathObject& item)
{
    m_items.append(new MMathObject(item));
}

MMathList::MMathList(MMathList&& source) noexcept : CObject(), MPrintable()
{
    takeOver(source);
}

MMathList::~MMathList()
{
    // This leaves dangling pointers in m_items, which is fine only because the list ends here;
    // elsewhere a clear follows.
    qDeleteAll(m_items);
}

MMathList& MMathList::operator=(const MMathList& other)
{
    // Returning early also keeps item pointers obtained from at() valid, since nothing is deleted
    // or cloned.
    if (&other == this)
        return *this;
    // Copy first so that a list holding the other list's owner stays valid while copying.
    MMathList copy(other);
    takeItems(copy);
    return *this;
}

MMathList& MMathList::operator=(MMathList&& source) noexcept
{
    if (&source == this)
        return *this;
    // Taken out first, in case the source belongs to one of the items deleted here.
    MMathList taken(std::move(source));
    takeItems(taken);
    return *this;
}

void MMathList::takeItems(MMathList& source)
{
    // Without this test the items would be deleted first and the list would end up empty.
    if (&source == this)
        return;
    // The source must not live inside one of these items, as it would be destroyed before takeOver
    // reads it. The assignment operators meet this by passing a local list.
    qDeleteAll(m_items);
    m_items.clear();
    takeOver(source);
}

// Overwrites m_items without deleting anything, so the list must be empty on entry, as it is in
// the move constructor and in takeItems.
void MMathList::takeOver(MMathList& source)
{
    m_items = std::move(source.m_items);
    // A moved-from QList has no promised content; clearing it makes sure the source's destructor
    // does not delete items that now belong here.
    source.m_items.clear();
    m_sizeCached = source.m_sizeCached;
    m_cachedSize = source.m_cachedSize;
    // The emptied source must not go on reporting the box of the items it gave away.
    source.m_sizeCached = 0;
    source.m_cachedSize = MLayoutBox();
}

// Items

MMathObject* MMathList::at(int index)
{
    // The range is tested first because QList::at requires a valid index.
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

const MMathObject* MMathList::at(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

void MMathList::append(const MMathObject& item)
{
    m_items.append(new MMathObject(item));
    m_sizeCached = 0;
}

void MMathList::appendOwned(MMathObject* item)
{
    if (!item)
        return;
    // The pointer must come from new and belong to no other list, since this list will delete it.
    m_items.append(item);
    m_sizeCached = 0;
}

void MMathList::appendShape(MShape* shape)
{
    if (!shape)
        return;
    m_items.append(new MMathObject(shape));
    m_sizeCached = 0;
}

void MMathList::appendCopies(const MMathList& other)
{
    // Noted before the loop, after which the list may no longer be empty.
    const bool wasEmpty = m_items.isEmpty();
    // The count is taken first: the other list may be this one.
    const qsizetype n = other.m_items.size();
    m_items.reserve(m_items.size() + n);
    // Counting up to the fixed n with an index keeps self-appending finite and avoids iterators
    // that append would invalidate: a list of 2 items appended to itself stops at 4.
    for (qsizetype i = 0; i < n; ++i)
        m_items.append(new MMathObject(*other.m_items.at(i)));
    if (wasEmpty) {
        // The row now consists of just the other list's items, so the other's box fits it as well.
        m_sizeCached = other.m_sizeCached;
        m_cachedSize = other.m_cachedSize;
    } else {
        m_sizeCached = 0;
    }
}

// The old box stays in m_cachedSize but counts for nothing while the flag is 0.
void MMathList::deleteAll()
{
    qDeleteAll(m_items);
    m_items.clear();
    m_sizeCached = 0;
}

MExpression* MMathList::singleExpression()
{
    // The payload still belongs to the item. A caller that changes it so that its size differs
    // must call clearCachedSizes, because this list does not notice the change.
    return m_items.size() == 1 && m_items.at(0)->kind() == MathObjectExpression ? m_items.at(0)->expression() : nullptr;
}

MEquation* MMathList::singleEquation()
{
    return m_items.size() == 1 && m_items.at(0)->kind() == MathObjectEquation ? m_items.at(0)->equation() : nullptr;
}

MInequality* MMathList::singleInequality()
{
    return m_items.size() == 1 && m_items.at(0)->kind() == MathObjectInequality ? m_items.at(0)->inequality() : nullptr;
}

MCompoundInequality* MMathList::singleCompoundInequality()
{
    return m_items.size() == 1 && m_items.at(0)->kind() == MathObjectCompoundInequality
        ? m_items.at(0)->compoundInequality()
        : nullptr;
}

MShape* MMathList::singleShape()
{
    return m_items.size() == 1 && m_items.at(0)->kind() == MathObjectShape ? m_items.at(0)->shape() : nullptr;
}

MApproximation* MMathList::singleApproximation()
{
    return m_items.size() == 1 && m_items.at(0)->kind() == MathObjectApproximation ? m_items.at(0)->approximation()
                                                                                    : nullptr;
}

// Lines

int MMathList::lineCount() const
{
    if (m_items.isEmpty())
        return 0;
    // A vertical list counts its lines only when it is the sole item; beside a text item, a
    // vertical list of 3 lines is part of one line.
    if (m_items.size() == 1 && m_items.at(0)->kind() == MathObjectVerticalList && m_items.at(0)->verticalList())
        return m_items.at(0)->verticalList()->lineCount();
    return 1;
}

MMathList* MMathList::lineAt(int index)
{
    // Tested before any rebuilding, so a negative index leaves a flat row flat.
    if (index < 0)
        return nullptr;
    if (m_items.isEmpty()) {
        m_items.append(new MMathObject(new MVerticalList));
    } else if (m_items.size() != 1 || m_items.at(0)->kind() != MathObjectVerticalList
               || !m_items.at(0)->verticalList()) {
        // A flat list becomes line 0 of a new vertical list, its items moved over.
        auto* lines = new MVerticalList;
        // takeItems empties this list, so the append that follows makes the vertical list its only
        // item, as lineCount expects.
        lines->lineAt(0, 1)->takeItems(*this);
        m_items.append(new MMathObject(lines));
    }
    // The caller can write to the returned line, and such changes do not reach this flag. Whoever
    // keeps the pointer and writes after another measure must clear the size again.
    m_sizeCached = 0;
    return m_items.at(0)->verticalList()->lineAt(index, 1);
}

void MMathList::appendLine(const MMathList& other)
{
    if (MMathList* line = lineAt(lineCount()))
        line->appendCopies(other);
}

void MMathList::appendLine(MMathList&& other)
{
    // Making the line may rebuild this list, so a list appended to itself is copied first.
    if (&other == this) {
        appendLine(static_cast<const MMathList&>(other));
        return;
    }
    MMathList* line = lineAt(lineCount());
    if (!line)
        return;
    // takeItems deletes what the line already holds, so it is used only on an empty line;
    // otherwise copies are added and the other list is emptied to give the same end state.
    if (line->isEmpty()) {
        line->takeItems(other);
    } else {
        line->appendCopies(other);
        other.deleteAll();
    }
}

// Printable slots

MLayoutBox MMathList::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    // Only measuring may stop here; a real paint has to reach the items even when the box is
    // known.
    if (measureOnly != 0 && m_sizeCached != 0)
        return m_cachedSize;
    MLayoutBox joined;
    for (MMathObject* item : std::as_const(m_items))
        joined.joinHorizontallyInPlace(item->paint(ctx, origin, measureOnly));
    // The first box is kept until the flag is reset, so painting a measured list returns the
    // earlier box and not the one just joined.
    if (m_sizeCached == 0) {
        m_cachedSize = joined;
        m_sizeCached = 1;
    }
    return m_cachedSize;
}

CString MMathList::markup(int notation)
{
    return m_items.size() == 1 ? m_items.at(0)->markup(notation) : CString();
}

CString MMathList::delimitedMarkup(int mode)
{
    CString result;
    for (MMathObject* item : std::as_const(m_items))
        result += item->delimitedMarkup(mode);
    return result;
}

bool MMathList::supportsNotation(int notation)
{
    return std::all_of(m_items.cbegin(), m_items.cend(),
                       [notation](MMathObject* item) { return item->supportsNotation(notation); });
}

QList<MPrintable*> MMathList::childPrintables()
{
    QList<MPrintable*> children;
    // The items themselves are not listed, only what they report as their children.
    for (MMathObject* item : std::as_const(m_items))
        children += item->childPrintables();
    return children;
}

// Text forms

CString MMathList::toMarkedText() const
{
    // For example, a text ending in a backslash followed by [x] is written with a blank between
    // them; without it parseMarkedText would see an escaped bracket and read one text run.
    CString result;
    for (const MMathObject* item : m_items) {
        const CString piece = item->linearText();
        // A backslash right before a math segment would escape its bracket and turn the segment
        // into text; a blank keeps the two apart.
        if (result.endsWith("\\") && piece.startsWith("["))
            result += ' ';
        result += piece;
    }
    return result;
}

CString MMathList::toPlainText() const
{
    CString result;
    for (const MMathObject* item : m_items)
        result += item->plainText();
    return result;
}

CString MMathList::accessibleText(int includeAnswers) const
{
    // An item goes out as short markup when it supports that and is neither a described shape nor
    // a list of several lines. Otherwise its accessible text is used, then its linear text, and an
    // item with neither is skipped.
    CString result;
    for (MMathObject* item : m_items) {
        const MShape* shape = item->kind() == MathObjectShape ? item->shape() : nullptr;
        const bool describedShape = shape && !shape->description().isEmpty();
        // Several lines are read as text; their markup would only show them apart.
        const MVerticalList* lines = std::as_const(*item).verticalList();
        const bool severalLines = lines && lines->lineCount() > 1;
        if (!describedShape && !severalLines && item->supportsNotation(NotationShorter)) {
            result += item->delimitedMarkup(NotationShorter);
            continue;
        }
        CString piece = item->accessibleText(includeAnswers);
        if (piece.isEmpty())
            piece = item->linearText();
        if (piece.isEmpty())
            continue;
        // Text pieces get two blanks after them and, unless first, two before, so neighbouring
        // pieces A and B stand four blanks apart.
        if (!result.isEmpty())
            result += "  ";
        result += piece;
        result += "  ";
    }
    return result;
}

// Comparison and hashing

bool MMathList::isEqual(const MMathList& other) const
{
    // Items are compared position by position, so the same items in another order make a different
    // list; cached sizes play no part.
    if (m_items.size() != other.m_items.size())
        return false;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (!m_items.at(i)->isEquivalent(*other.m_items.at(i)))
            return false;
    }
    return true;
}

int MMathList::hash() const
{
    // Unsigned arithmetic makes the wrap-around well defined. The order counts: item hashes 5 and
    // 7 give 7 - 15 = -8, while 7 and 5 give 5 - 21 = -16.
    std::uint32_t h = 0;
    for (const MMathObject* item : m_items)
        h = std::uint32_t(item->hash()) - 3u * h;
    return int(h);
}

// Queries

bool MMathList::largestMagnitude(double* out) const
{
    if (m_items.isEmpty())
        return false;
    double largest = 0.0;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        double value = 0.0;
        // One item without a value fails the whole query, and out is left untouched.
        if (!m_items.at(i)->largestMagnitude(&value))
            return false;
        if (i == 0 || value > largest)
            largest = value;
    }
    if (out)
        *out = largest;
    return true;
}

bool MMathList::containsKindOrVariable(int code) const
{
    // any_of is false for an empty list, here and in the next three queries.
    return std::any_of(m_items.cbegin(), m_items.cend(),
                       [code](const MMathObject* item) { return item->containsKindOrVariable(code); });
}

bool MMathList::hasIllFormedItem() const
{
    return std::any_of(m_items.cbegin(), m_items.cend(), [](const MMathObject* item) { return item->isMalformed(); });
}

bool MMathList::hasLineArt() const
{
    return std::any_of(m_items.cbegin(), m_items.cend(),
                       [](const MMathObject* item) { return item->containsFigure(); });
}

bool MMathList::hasMathContent() const
{
    return std::any_of(m_items.cbegin(), m_items.cend(),
                       [](const MMathObject* item) { return item->isMathContent(); });
}

bool MMathList::isManuallyEditable() const
{
    return std::all_of(m_items.cbegin(), m_items.cend(),
                       [](const MMathObject* item) { return item->hasLinearText(); });
}

// Style

void MMathList::setItalic(int italic)
{
    // as_const keeps the loop from detaching the QList; the items can still be changed through
    // their pointers.
    for (MMathObject* item : std::as_const(m_items))
        item->setItalic(italic != 0);
    // Only this list's flag is dropped. A list that contains this one keeps its own box until it
    // is cleared too.
    m_sizeCached = 0;
}

void MMathList::setUnderline(int underline)
{
    for (MMathObject* item : std::as_const(m_items))
        item->setUnderline(underline != 0);
}

void MMathList::setFontSize(int size)
{
    for (MMathObject* item : std::as_const(m_items))
        item->setSize(size);
    m_sizeCached = 0;
}

void MMathList::setFontWeight(int weight)
{
    for (MMathObject* item : std::as_const(m_items))
        item->setWeight(weight);
    m_sizeCached = 0;
}

void MMathList::setColor(int color)
{
    for (MMathObject* item : std::as_const(m_items))
        item->setColor(color);
}

void MMathList::resetStyle()
{
    for (MMathObject* item : std::as_const(m_items)) {
        item->setSize(0);
        item->setColor(0);
        item->setWeight(400);
        item->setItalic(false);
        item->setUnderline(false);
    }
    m_sizeCached = 0;
}

void MMathList::clearCachedSizes(int deep)
{
    m_sizeCached = 0;
    // The shallow form suits a change in the row itself; the deep one is for when the items' own
    // layouts are out of date.
    if (deep != 0) {
        for (MMathObject* item : std::as_const(m_items))
            item->clearCachedSizes();
    }
}

void MMathList::simplifyItems(int mode)
{
    for (MMathObject* item : std::as_const(m_items)) {
        switch (item->kind()) {
        case MathObjectExpression:
            if (MExpression* expression = item->expression())
                expression->simplify(mode);
            break;
        case MathObjectEquation:
            if (MEquation* equation = item->equation())
                equation->simplify(mode);
            break;
        case MathObjectInequality:
            if (MInequality* inequality = item->inequality())
                inequality->simplify(mode);
            break;
        // Other kinds stay as they are, vertical lists included, so the lines of a wrapped list
        // are not simplified from here.
        default:
            break;
        }
    }
    m_sizeCached = 0;
}

void MMathList::markAsAnswer()
{
    for (MMathObject* item : std::as_const(m_items))
        item->applyAnswerStyle();
}

// Archive

void MMathList::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(mathlistArchiveVersion);
        ar.writeCount(quint32(m_items.size()));
        for (MMathObject* item : std::as_const(m_items))
            ar.writeObject(item);
        return;
    }

    const std::int32_t version = ar.readInt32();
    if (version > mathlistArchiveVersion)
        throwFutureVersionError();
    // Comes after the version check, so a refused archive leaves the present items in place.
    deleteAll();
    // Every item takes at least its two-byte reference tag.
    const quint32 n = ar.readBoundedCount(2);
    for (quint32 i = 0; i < n; ++i) {
        // A null reference holds nothing to show; the list never carries null items.
        if (MMathObject* item = ar.readOwnedObjectAs<MMathObject>())
            m_items.append(item);
    }
    // The box is not archived, so a loaded list is measured anew.
    m_sizeCached = 0;
}

void setShapesColor(MMathList& list, QRgb colour)
{
    // QColor::fromRgb ignores the alpha part of a QRgb, so transparency in the argument has no
    // effect.
    const int bgr = bgrFromColor(QColor::fromRgb(colour));
    for (int i = 0; i < list.count(); ++i) {
        MMathObject* item = list.at(i);
        if (item && item->kind() == MathObjectShape && item->shape())
            item->shape()->setColorDeep(bgr, nullptr, 1);
    }
}
