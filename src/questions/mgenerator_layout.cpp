// How a question set places its directions, questions and answer-key entries into the page flow,
// including the compact arrangement of one-question sets used by the tight layout.

#include "coblist.h"
#include "mexpquestion.h"
#include "mgenerator.h"
#include "mlayoutbox.h"
#include "mmathlist.h"
#include "mpagecursor.h"
#include "numberfunctions.h"

#include <algorithm>

namespace {

constexpr int DirectionsGap = 200;
constexpr int BoldWeight = 700;

bool drawsPage(int page, const MPageCursor& cursor)
{
    return page == 0 || page == cursor.currentPage();
}

MExpQuestion* firstQuestion(const MGenerator& set)
{
    return static_cast<MExpQuestion*>(set.questionList().at(set.questionList().headPosition()));
}

MIntSize measureQuestion(MQuestion* question, MPaintContext* ctx)
{
    MIntPoint origin(0, 0);
    return question->paintBody(ctx, &origin, 1, 1, 0);
}

// The directions as printed: the effective directions wrapped to width, bold, measured. box is the
// measured box grown by the gap below the directions; ascent is that of the first line.
struct DirectionsBlock
{
    DirectionsBlock(const MGenerator& set, int wrapWidth, MPaintContext* ctx)
    {
        list.setText(set.effectiveDirections(), wrapWidth, ctx);
        list.setFontWeight(BoldWeight);
        int origin[2] = {0, 0};
        box = list.paint(ctx, origin, 1);
        ascent = box.ascent();
        box.grow(0, DirectionsGap, 0);
    }

    // Draws the list with its top-left corner at position; returns the drawn box grown by the gap.
    MLayoutBox draw(MPaintContext* ctx, const MIntPoint& position)
    {
        int origin[2] = {position.x, position.y - ascent};
        MLayoutBox drawn = list.paint(ctx, origin, 0);
        drawn.grow(0, DirectionsGap, 0);
        return drawn;
    }

    MMathList list;
    MLayoutBox box;
    int ascent = 0;
};

int fullWrapWidth(const MPageCursor& cursor)
{
    return multiplyDivideRounded(cursor.printableWidth(), 35, 40);
}

int compactWrapWidth(const MPageCursor& cursor)
{
    return multiplyDivideRounded(cursor.printableWidth() / 2 - 200, 35, 40);
}

// Questions of the set and of the sets after it in the document that continue its directions.
int compactRunLength(const MGenerator& set, const MPageCursor& cursor)
{
    int count = set.questionCount();
    const CObList* sets = cursor.documentSets();
    CPosition pos = sets ? sets->find(&set) : nullptr;
    if (!pos)
        return count;
    sets->next(pos);
    const CString directions = set.effectiveDirections();
    while (pos) {
        const auto* other = static_cast<const MGenerator*>(sets->next(pos));
        if (other->effectiveDirections() != directions)
            break;
        count += other->questionCount();
    }
    return count;
}

// Whether the set's directions-over-question block can join the cursor's current row; placed, when
// given, receives a copy of the cursor with the block placed in it. Only a set of exactly one
// question qualifies (an empty set whose run a later set completes has no question to measure).
bool compactBlockFits(const MGenerator& set, MPaintContext* ctx, const MPageCursor& cursor, MPageCursor* placed)
{
    if (set.questionCount() != 1 || compactRunLength(set, cursor) != 1 || !set.hasDirections())
        return false;
    const DirectionsBlock directions(set, compactWrapWidth(cursor), ctx);
    const MIntSize question = measureQuestion(firstQuestion(set), ctx);
    const MIntSize block(std::max(directions.box.width(), question.width),
                         directions.box.height() + question.height);
    if (placed) {
        *placed = cursor;
        MIntSize size = block;
        MIntPoint position;
        placed->place(&size, &position, MPageCursor::PlaceColumn);
    }
    MIntSize size = block;
    return cursor.staysInRow(&size);
}

bool useCompactLayout(const MGenerator& set, MPaintContext* ctx, const MPageCursor& cursor, int sameDirections,
                      const MGenerator* next)
{
    if (sameDirections || !set.hasDirections() || cursor.tightLayout() != 1)
        return false;
    if (next && (!next->hasDirections() || next->effectiveDirections() == set.effectiveDirections()))
        return false;
    if (!cursor.rowIsFull() && compactBlockFits(set, ctx, cursor, nullptr))
        return true;
    if (next && compactRunLength(set, cursor) == 1) {
        // This set would start a row that the next one joins.
        MPageCursor scratch = cursor;
        compactBlockFits(set, ctx, cursor, &scratch);
        return compactBlockFits(*next, ctx, scratch, nullptr);
    }
    return false;
}

// The set's one question below its narrow directions, the pair placed as one column box.
MIntSize layoutCompact(MGenerator& set, MPaintContext* ctx, MPageCursor* cursor, int page)
{
    DirectionsBlock directions(set, compactWrapWidth(*cursor), ctx);
    MExpQuestion* question = firstQuestion(set);
    const MIntSize questionSize = measureQuestion(question, ctx);

    MIntSize out(std::max(directions.box.width(), questionSize.width),
                 directions.box.height() + questionSize.height);
    MIntPoint position;
    cursor->place(&out, &position, MPageCursor::PlaceColumn);
    const bool drawing = drawsPage(page, *cursor);
    if (drawing) {
        directions.draw(ctx, position);
        MPlacement& placement = set.directionsPlacement();
        placement.position = position;
        placement.size = directions.box.size();
        placement.page = cursor->currentPage();
    }

    MIntPoint questionPosition(position.x, position.y - directions.box.height());
    question->placement().position = questionPosition;
    question->placement().page = cursor->currentPage();
    if (drawing)
        question->paintBody(ctx, &questionPosition, 0, 1, 0);
    return out;
}

} // namespace

void MGenerator::fitToPage()
{
    const MQuestionPage page = MQuestion::currentPage();
    for (CPosition pos = m_questionList.headPosition(); pos;) {
        auto* question = static_cast<MExpQuestion*>(m_questionList.next(pos));
        if (question->figuresPage() == page)
            continue;
        if (fitFiguresToPage(question))
            question->invalidateLayout();
        question->setFiguresPage(page);
    }
}

bool MGenerator::fitFiguresToPage(MExpQuestion*)
{
    return false;
}

MIntSize MGenerator::layoutQuestions(MPaintContext* ctx, MPageCursor* cursor, int sameDirections, int page,
                                     MGenerator* next)
{
    MIntSize out;
    if (m_questionList.isEmpty())
        return out;
    if (useCompactLayout(*this, ctx, *cursor, sameDirections, next))
        return layoutCompact(*this, ctx, cursor, page);

    if (!sameDirections && hasDirections()) {
        DirectionsBlock directions(*this, fullWrapWidth(*cursor), ctx);
        // The directions never end a page without their first question.
        const MIntSize first = measureQuestion(firstQuestion(*this), ctx);
        MIntSize together(directions.box.width(), directions.box.height() + first.height);
        if (!cursor->fitsOnPage(&together, MPageCursor::PlaceFullWidth))
            cursor->newPage();

        MIntSize box = directions.box.size();
        MIntPoint position;
        cursor->place(&box, &position, MPageCursor::PlaceFullWidth);
        if (drawsPage(page, *cursor)) {
            const MLayoutBox drawn = directions.draw(ctx, position);
            m_directionsPlacement.position = position;
            m_directionsPlacement.size = drawn.size();
            m_directionsPlacement.page = cursor->currentPage();
        }
        out = directions.box.size();
    }

    for (CPosition pos = m_questionList.headPosition(); pos;) {
        auto* question = static_cast<MExpQuestion*>(m_questionList.next(pos));
        const MIntSize size = measureQuestion(question, ctx);
        MIntSize box = size;
        MIntPoint position;
        cursor->place(&box, &position, MPageCursor::PlaceColumn);
        question->placement().position = position;
        question->placement().page = cursor->currentPage();
        if (drawsPage(page, *cursor)) {
            MIntPoint origin = position;
            question->paintBody(ctx, &origin, 0, 1, 0);
        }
        out.height += size.height;
    }
    return out;
}

void MGenerator::paintAnswerKey(MPaintContext* ctx, MPageCursor* cursor, int page, int oddOnly)
{
    for (CPosition pos = m_questionList.headPosition(); pos;) {
        auto* question = static_cast<MExpQuestion*>(m_questionList.next(pos));
        if (oddOnly && question->number() % 2 == 0)
            continue;
        MIntPoint origin(0, 0);
        MIntSize box = question->paintAnswerKeyEntry(ctx, &origin, 1);
        MIntPoint position;
        cursor->place(&box, &position, MPageCursor::PlaceColumn);
        if (drawsPage(page, *cursor)) {
            origin = position;
            question->paintAnswerKeyEntry(ctx, &origin, 0);
        }
    }
}
