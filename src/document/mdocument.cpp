/*
 * Keeps an ordered list of question sets together with the page setup and heading, and derives the
 * page geometry from them in twips. One document, the application's, also publishes its column
 * count, question widths and usable height to settings shared by the questions, so changes of
 * geometry must end in publishQuestionLayout. Measuring runs drawPage with a page cursor and gives
 * questions their places, which the page queries and the overflow check then read. Vertical
 * positions start at 0 at the top edge of the page and become more negative further down.
 * Layout-dependent queries give up early while a set is being generated.
 */
#include "mdocument.h"

#include "mexpquestion.h"
#include "mgenerator.h"
#include "mpagecursor.h"
#include "mpaintcontext.h"
#include "mpreferences.h"
#include "mreadonlygenerator.h"
#include "papersize.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <cmath>

namespace {

// Questions are set this far in from the content width, and never narrower than the minimum.
constexpr int questionIndent = MExpQuestion::questionIndent;
constexpr int minimumQuestionWidth = 3168;

// The application's document, whose content rectangle the heading lays itself into.
MDocument* applicationDocument = nullptr;

// Dereferences the pointer without a test: the constructor sets it before installing this
// function, and the destructor removes the function before clearing it.
MIntRect applicationContentRect()
{
    return applicationDocument->pageContentRect();
}

// Every question of the document, set by set, in order.
template<typename F>
void forEachQuestion(const CObList& sets, F f)
{
    for (CPosition pos = sets.headPosition(); pos;) {
        const auto* set = static_cast<MGenerator*>(sets.next(pos));
        const CObList& questions = set->questionList();
        for (CPosition q = questions.headPosition(); q;)
            f(static_cast<MExpQuestion*>(questions.next(q)));
    }
}

// There is no early exit, so callers that want a yes or no accumulate it with && or || in a
// captured variable.
template<typename F>
void forEachSet(const CObList& sets, F f)
{
    for (CPosition pos = sets.headPosition(); pos;)
        f(static_cast<MGenerator*>(sets.next(pos)));
}

// The document owns its sets. Each one leaves the list before it is deleted, so the list never
// holds a dangling pointer.
void deleteSets(CObList& sets)
{
    while (!sets.isEmpty())
        delete static_cast<MGenerator*>(sets.takeHead());
}

} // namespace

MDocument::MDocument(QObject* parent) : QObject(parent)
{
    const MPreferences& preferences = MPreferences::global();
    // Seeds the values setModified compares against, so its first call reports a page setup change
    // if the setup then differs from the preferences.
    m_notifiedPageSizeCode = preferences.defaultPageSize;
    m_notifiedOrientation = preferences.defaultPageOrientation;
    // The first document created with a parent takes the role and keeps it until destroyed.
    // Documents without a parent never publish their layout.
    if (parent && !applicationDocument) {
        applicationDocument = this;
        MHeading::setContentRectSource(&applicationContentRect);
        // Has to follow the assignment above, because it returns at once for a document that is
        // not the application's.
        publishQuestionLayout();
    }
}

MDocument* MDocument::application()
{
    return applicationDocument;
}

MDocument::~MDocument()
{
    if (applicationDocument == this) {
        MHeading::setContentRectSource(nullptr);
        applicationDocument = nullptr;
    }
    deleteSets(m_sets);
}

// Life cycle --------------------------------------------------------------------------------------

void MDocument::reset()
{
    reset(MPreferences::global());
}

// Drops the sets and returns to the given preferences. The modified flag is written directly, so
// listeners hear nothing until setModified or notifyDocumentChanged is called.
void MDocument::reset(const MPreferences& preferences)
{
    deleteSets(m_sets);
    if (preferences.defaultPageSize != m_pageSizeCode) {
        m_pageSizeCode = preferences.defaultPageSize;
        updatePageSize();
    }
    m_orientation = preferences.defaultPageOrientation;
    m_margins = preferences.margins;
    m_tightLayout = preferences.tightLayout;
    m_answersRevealed = 1;
    m_startNumber = 1;
    m_modified = false;
    m_pageCount = 1;

    m_heading = MHeading::fromPreferences(preferences);

    m_numColumns = 2;
    m_storingForService = false;
    // Comes after page size, orientation, margins and columns are in place, since the published
    // widths are computed from them.
    publishQuestionLayout();
}

// Besides storing the flag, this is the broadcast point: even setModified(false) notifies the
// document listeners. A page setup change is announced first, and it covers paper and orientation
// but not margins.
void MDocument::setModified(bool modified)
{
    m_modified = modified;
    const bool pageSetupChanged =
        m_pageSizeCode != m_notifiedPageSizeCode || m_orientation != m_notifiedOrientation;
    // Recorded before the listeners run, so that one that calls back here sees no change.
    m_notifiedPageSizeCode = m_pageSizeCode;
    m_notifiedOrientation = m_orientation;
    // Published before the listeners run, so that they see questions with the current widths.
    publishQuestionLayout();
    if (pageSetupChanged)
        m_pageSetupChanged.notify();
    m_documentChanged.notify();
}

void MDocument::notifyDocumentChanged()
{
    m_documentChanged.notify();
}

void MDocument::publishQuestionLayout() const
{
    // The setters below are static and shared by the questions of every document, so another
    // document must not overwrite them.
    if (applicationDocument != this)
        return;
    // Questions stand above the footer band.
    MExpQuestion::setPrintableHeight(printableSize().height - footerBandHeight());
    MExpQuestion::setDocumentColumns(m_numColumns);
    MExpQuestion::setQuestionWidths(questionWidth(), columnQuestionWidth());
}

void MDocument::deleteAllSets()
{
    deleteSets(m_sets);
}

// Page geometry -----------------------------------------------------------------------------------

void MDocument::updatePageSize()
{
    // The cached size must be refreshed whenever the code changes. Orientation is left out here
    // and applied in pageSizeInTwips.
    m_pageSizeMm = paperSizeMillimetres(m_pageSizeCode);
}

MIntSize MDocument::pageSizeInTwips() const
{
    const int width = millimetresToTwips(m_pageSizeMm.width());
    const int height = millimetresToTwips(m_pageSizeMm.height());
    // Orientation 1 swaps the sides: 12240 by 15840 becomes 15840 by 12240.
    return m_orientation == 1 ? MIntSize(height, width) : MIntSize(width, height);
}

MIntSize MDocument::printableSize() const
{
    const MIntSize page = pageSizeInTwips();
    return MIntSize(page.width - m_margins.left - m_margins.right, page.height - m_margins.top - m_margins.bottom);
}

// Because y falls down the page, top is greater than bottom. With a page of 12240 by 15840 and
// margins of 720, the result is left 720, top -720, right 11520, bottom -15120.
MIntRect MDocument::pageContentRect() const
{
    const MIntSize page = pageSizeInTwips();
    return MIntRect(m_margins.left, -m_margins.top, page.width - m_margins.right, m_margins.bottom - page.height);
}

int MDocument::questionWidth() const
{
    const int width = pageSizeInTwips().width - m_margins.left - m_margins.right - questionIndent;
    // On narrow paper the minimum wins, and the result can then exceed the space between the
    // margins.
    return std::max(width, minimumQuestionWidth);
}

// The printable width is halved before the indent comes off, so each column bears a full indent:
// 10800 between the margins gives 5400 less questionIndent. At 6000 the half is 3000, and the
// minimum of 3168 is returned instead.
int MDocument::columnQuestionWidth() const
{
    const int width = (pageSizeInTwips().width - m_margins.left - m_margins.right) / 2 - questionIndent;
    return std::max(width, minimumQuestionWidth);
}

MPageCursor MDocument::initPageCursor() const
{
    MPageCursor cursor;
    // With a negative side there is no usable paper size, and the cursor keeps its default page.
    if (m_pageSizeMm.width() >= 0 && m_pageSizeMm.height() >= 0)
        cursor.setPage(pageSizeInTwips(), m_margins, footerBandHeight());
    return cursor;
}

bool MDocument::isBeingGenerated() const
{
    bool busy = false;
    forEachSet(m_sets, [&busy](MGenerator* set) { busy = busy || set->isBeingGenerated(); });
    return busy;
}

// Runs the page drawing in measuring mode and returns the extent in pages, possibly fractional.
// While a set is being generated it returns the last stored count without a layout.
double MDocument::measurePages(bool includeAnswerKey, bool oddAnswersOnly)
{
    if (isBeingGenerated())
        return m_pageCount;
    MPaintContext ctx;
    ctx.setupTwipMapping(0, 1.0);
    MPageCursor cursor = initPageCursor();
    drawPage(&ctx, MeasuringPage, oddAnswersOnly, includeAnswerKey, &cursor, true);
    const double extent = cursor.pageExtent();
    // Just the run without the answer key updates the stored count: an extent of 2.3 stores 3.
    if (!includeAnswerKey)
        m_pageCount = static_cast<int>(std::ceil(extent));
    return extent;
}

QList<int> MDocument::questionsBeyondPrintableArea()
{
    QList<int> numbers;
    if (isBeingGenerated())
        return numbers;
    // Laid out as the pages lay it out, which gives every question its place; what it prints there
    // must lie inside the margins.
    MPaintContext ctx;
    ctx.setupTwipMapping(0, 1.0);
    MPageCursor cursor = initPageCursor();
    // Must run before the loop below, which reads the placements this pass assigns.
    drawPage(&ctx, MeasuringPage, false, false, &cursor, true);
    // A box edge less than a pixel at 96 dpi past the margin (a glyph's side bearing, say) prints
    // nothing that is cut off.
    constexpr int hair = 15;
    const MIntRect content = pageContentRect();
    // Adding moves the limit up, above the footer band: a content bottom of -15120 with a band of
    // 600 gives -14520.
    const int bottom = content.bottom + footerBandHeight();
    forEachQuestion(m_sets, [&](MExpQuestion* question) {
        const MIntRect printed = question->printedArea(&ctx, question->placement().position);
        // A question that left choices out to fit its page prints fewer than the teacher set.
        const int wanted = std::min(MPreferences::global().numChoices,
                                    question->availableChoices() + question->choicesLeftOut());
        // With 5 choices preferred, 3 available and 1 left out, wanted is min(5, 4) = 4, so a
        // question printing 3 is reported. With 3 preferred, wanted is 3 and it is not.
        const bool choicesLeftOut = question->format() == QuestionMultipleChoice && !question->suppressChoices()
                                    && question->choicesLeftOut() > 0 && question->numChoices() < wanted;
        // The vertical tests run opposite to the horizontal ones: beyond the top means a greater
        // y, below the bottom a smaller one.
        if (printed.left < content.left - hair || printed.right > content.right + hair
            || printed.top > content.top + hair || printed.bottom < bottom - hair || choicesLeftOut)
            numbers.append(question->number());
    });
    return numbers;
}

// Counts sheets by measuring afresh. If the assignment takes 2.3 pages and 3.6 with the key,
// choice 0 gives 4, or 4 - 3 = 1 without the assignment; choice 2 gives 6, or 3.
int MDocument::printedPageCount(int choice, bool withAssignment)
{
    const auto pages = [](double extent) { return static_cast<int>(std::ceil(extent)); };
    int count = 0;
    switch (choice) {
    case 0:
        count = pages(measurePages(true, false));
        break;
    case 1:
        count = pages(measurePages(true, true));
        break;
    case 2:
        count = 2 * pages(measurePages(false, false));
        break;
    case 3:
        count = pages(measurePages(false, false));
        break;
    default:
        break;
    }
    if (!withAssignment)
        count -= pages(measurePages(false, false));
    return count;
}

// Setters -----------------------------------------------------------------------------------------

void MDocument::setPageSizeCode(int code)
{
    if (code == m_pageSizeCode)
        return;
    m_pageSizeCode = code;
    updatePageSize();
    publishQuestionLayout();
}

void MDocument::setOrientation(int orientation)
{
    m_orientation = orientation;
    publishQuestionLayout();
}

// Does not check that the margins fit the paper; setPageSetup does that first. The result tells
// whether something changed.
bool MDocument::setMargins(const MIntRect& margins)
{
    if (margins == m_margins)
        return false;
    m_margins = margins;
    publishQuestionLayout();
    return true;
}

// Applies the three values together or not at all. True means accepted, even if the values equal
// the current ones.
bool MDocument::setPageSetup(int code, int orientation, const MIntRect& margins)
{
    const int oldCode = m_pageSizeCode;
    const int oldOrientation = m_orientation;
    setPageSizeCode(code);
    setOrientation(orientation);
    // The check uses the document's current page, so the new size and orientation have to be in
    // force already. On failure both are put back, and the margins have not been touched yet.
    if (!marginsFitPage(margins)) {
        setPageSizeCode(oldCode);
        setOrientation(oldOrientation);
        return false;
    }
    setMargins(margins);
    return true;
}

bool MDocument::marginsFitPage(const MIntRect& margins) const
{
    return marginsFitPaper(margins, pageSizeInTwips());
}

// Existing questions keep their numbers until renumberQuestionSets runs.
void MDocument::setStartNumber(int n)
{
    m_startNumber = n;
}

void MDocument::setTightLayout(int tight)
{
    m_tightLayout = tight;
}

void MDocument::setVersionNumber(int version)
{
    m_heading.version = version;
}

void MDocument::setHeading(const MHeading& heading)
{
    if (m_heading.differs(heading))
        m_heading = heading;
}

bool MDocument::setNumColumns(int n)
{
    // Accepts 1 or 2; another value, or the current one, returns false and keeps the layouts.
    if ((n != 1 && n != 2) || n == m_numColumns)
        return false;
    m_numColumns = n;
    // The question width depends on the column count, so the sets' existing layouts no longer
    // hold.
    forEachSet(m_sets, [](MGenerator* set) { set->invalidateLayout(); });
    publishQuestionLayout();
    return true;
}

void MDocument::setAnswersRevealed(bool revealed)
{
    m_answersRevealed = revealed ? 1 : 0;
    forEachSet(m_sets, [this](MGenerator* set) { set->setAnswersRevealed(m_answersRevealed); });
}

bool MDocument::toggleAnswers()
{
    setAnswersRevealed(m_answersRevealed == 0);
    // Returns the new state, not the previous one.
    return m_answersRevealed != 0;
}

void MDocument::setNumChoicesAll(int n)
{
    forEachSet(m_sets, [n](MGenerator* set) { set->setNumChoicesAll(n); });
}

void MDocument::setSpaceAfterAll(int twips)
{
    forEachSet(m_sets, [twips](MGenerator* set) { set->setSpaceAfterAll(twips); });
}

void MDocument::setQuestionFormatAll(int format)
{
    // Formats other than 8 and 9 are ignored, as is a call on a document without questions.
    if ((format != 8 && format != 9) || questionCount() == 0)
        return;
    forEachSet(m_sets, [format](MGenerator* set) { set->setQuestionFormat(format); });
}

// Queries -----------------------------------------------------------------------------------------

int MDocument::questionCount() const
{
    int count = 0;
    forEachSet(m_sets, [&count](MGenerator* set) { count += set->questionCount(); });
    return count;
}

int MDocument::nonEmptySetCount() const
{
    int count = 0;
    forEachSet(m_sets, [&count](MGenerator* set) { count += set->questionCount() > 0 ? 1 : 0; });
    return count;
}

// Returns -1 both when there are no questions and when they disagree: 240, 240, 360 gives -1,
// while 240, 240 gives 240.
int MDocument::commonSpaceAfter() const
{
    int common = -1;
    bool first = true;
    bool differ = false;
    forEachQuestion(m_sets, [&](MExpQuestion* question) {
        if (first)
            common = question->spaceAfter();
        else if (question->spaceAfter() != common)
            differ = true;
        first = false;
    });
    return differ ? -1 : common;
}

// True for a document without sets, so a caller that needs questions must check for them
// separately.
bool MDocument::allQuestionsHaveFormat(int format) const
{
    bool all = true;
    forEachSet(m_sets, [&](MGenerator* set) { all = all && set->allQuestionsHaveFormat(format); });
    return all;
}

bool MDocument::allSetsCustomOrReadOnly() const
{
    bool all = true;
    forEachSet(m_sets, [&all](MGenerator* set) {
        // Holds as well for an empty list of sets.
        all = all && (set->skipsChoiceCheck() || dynamic_cast<MReadOnlyGenerator*>(set));
    });
    return all;
}

bool MDocument::anySetCanBecomeMultipleChoice() const
{
    bool any = false;
    forEachSet(m_sets, [&](MGenerator* set) { any = any || set->anyCanBecomeMultipleChoice(); });
    return any;
}

MGenerator* MDocument::generatorOfQuestion(const MQuestion* question) const
{
    for (CPosition pos = m_sets.headPosition(); pos;) {
        auto* set = static_cast<MGenerator*>(m_sets.next(pos));
        if (set->contains(question))
            return set;
    }
    return nullptr;
}

MExpQuestion* MDocument::findQuestionByNumber(int number) const
{
    for (CPosition pos = m_sets.headPosition(); pos;) {
        if (MExpQuestion* question = static_cast<MGenerator*>(m_sets.next(pos))->questionByNumber(number))
            return question;
    }
    return nullptr;
}

void MDocument::questionsOnPage(int page, QList<MExpQuestion*>& out) const
{
    // Cleared ahead of the busy test, so the caller never keeps a previous page's questions.
    out.clear();
    if (isBeingGenerated())
        return;
    forEachQuestion(m_sets, [&](MExpQuestion* question) {
        if (question->placement().page == page)
            out.append(question);
    });
}

// Values are in document order and carry no question identity, so restoreSpacing matches them by
// position. Adding, removing or moving questions in between would give spacing to the wrong ones.
QList<int> MDocument::spacingSnapshot() const
{
    QList<int> spacing;
    forEachQuestion(m_sets, [&](MExpQuestion* question) { spacing.append(question->spaceAfter()); });
    return spacing;
}

void MDocument::restoreSpacing(const QList<int>& spacing)
{
    qsizetype i = 0;
    forEachQuestion(m_sets, [&](MExpQuestion* question) {
        // With 5 saved values and 6 questions the sixth keeps its spacing; surplus values are
        // ignored.
        if (i < spacing.size())
            question->setSpaceAfter(spacing.at(i++));
    });
}

// Hit tests ---------------------------------------------------------------------------------------

bool MDocument::headingAt(int page, const MIntPoint& point, MIntRect* rect)
{
    if (page != 1)
        return false;
    MPaintContext ctx;
    ctx.setupTwipMapping(0, 1.0);
    int origin[2] = {0, 0};
    // The heading has no stored place, so its box is measured by painting at the origin and then
    // placed on a fresh cursor, as the first item of page 1.
    MIntSize box = m_heading.paint(&ctx, origin, 1).size();
    MPageCursor cursor = initPageCursor();
    MIntPoint position;
    cursor.place(&box, &position, MPageCursor::PlaceFullWidth);
    const MIntRect hit(position.x, position.y, position.x + box.width, position.y - box.height);
    // Filled in for page 1 even when the point misses.
    if (rect)
        *rect = hit;
    return hit.contains(point);
}

// Finds the set whose directions lie under the point, passing over directions that repeat those
// before them. For sets with directions A, A, B, the first and third are tested.
bool MDocument::directionsAt(int page, const MIntPoint& point, MGenerator** set, MIntRect* rect) const
{
    if (isBeingGenerated())
        return false;
    CString lastDirections;
    for (CPosition pos = m_sets.headPosition(); pos;) {
        auto* candidate = static_cast<MGenerator*>(m_sets.next(pos));
        const CString directions = candidate->effectiveDirections();
        if (!directions.isEmpty() && directions != lastDirections && candidate->directionsHitTest(page, point, rect)) {
            if (set)
                *set = candidate;
            return true;
        }
        // A set without questions does not count as the predecessor: with A, an empty set with B,
        // then A, the last A is still a repeat.
        if (candidate->questionCount() > 0)
            lastDirections = directions;
    }
    return false;
}

bool MDocument::questionAtPoint(int page, const MIntPoint& point, MExpQuestion** question, MIntRect* rect) const
{
    if (isBeingGenerated())
        return false;
    for (CPosition pos = m_sets.headPosition(); pos;) {
        if (static_cast<MGenerator*>(m_sets.next(pos))->questionHitTest(page, point, rect, question))
            return true;
    }
    return false;
}

// Numbering ---------------------------------------------------------------------------------------

void MDocument::renumberQuestionSets()
{
    int next = m_startNumber;
    forEachSet(m_sets, [&next](MGenerator* set) {
        // A false result means the set did not take the number as a change, so its questions are
        // renumbered explicitly, for instance after one was removed.
        if (!set->setStartNumber(next))
            set->renumberQuestions();
        // Starting at 1, sets with 4 and 3 numbered questions begin at 1 and 5, and a third begins
        // at 8.
        next += set->numberedQuestionCount();
    });
}
