// Layout and drawing of an expression question, its answer-key entry, its plain text, its
// extent as a picture and its formats dialog. Geometry is in twips with y upward: a question
// hangs below its origin.

#include "mexpquestion.h"

#include "imagemargins.h"
#include "mathfonts.h"
#include "mgeometryelement.h"
#include "mgraph.h"
#include "mlinegraph.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "mshape.h"
#include "mverticallist.h"
#include "ovxpaintsink.h"
#include "textruns.h"

#include <QColor>
#include <QImage>
#include <QPair>
#include <QPen>
#include <QPointF>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace {

constexpr int rightMargin = 576;
constexpr int graphIndent = 200;
constexpr int figureIndent = 100;
constexpr int figureGap = 140;
constexpr int numberLineGap = 240;
constexpr int choiceGap = 720;
constexpr int rowGap = 20;
constexpr int answerKeyMinimumWidth = 2592;
constexpr int answerKeyPadding = 360;
constexpr int gridTestOffWidth = 50000;
// Figure choices that stand across the page only when drawn smaller are drawn no smaller than
// this, and in steps of this.
constexpr double smallestFigureChoiceScale = 0.6;
constexpr double figureChoiceScaleStep = 0.05;

std::atomic<int> documentColumnCount{1};
// Letter paper (8.5 inches) less the default left and right margins, across the page and halved,
// each less the question indent.
constexpr int letterQuestionWidth = 12240 - 972 - 720 - MExpQuestion::questionIndent;
std::atomic<int> questionWidthTwips{letterQuestionWidth};
// Letter paper (11 inches) less the default top and bottom margins.
constexpr int letterPrintableHeight = 15840 - 576 - 432;
std::atomic<int> columnQuestionWidthTwips{(12240 - 972 - 720) / 2 - MExpQuestion::questionIndent};

QColor answerColour()
{
    return QColor(255, 10, 10);
}

const QString noneOfTheseText = QStringLiteral("None of these");

// The first item of the kind in the list, or null.
const MMathObject* firstItemOfKind(const MMathList& list, int kind)
{
    for (int i = 0; i < list.count(); ++i) {
        if (list.at(i)->kind() == kind)
            return list.at(i);
    }
    return nullptr;
}

QString letterText(char letter)
{
    return QString::asprintf("%c)  ", letter);
}

// A revealed answer drawn smaller to fit is drawn at no less than this text size (in twips, 7 pt).
constexpr int smallestAnswerText = 140;

// Records the smallest text size drawn, in twips.
class SmallestTextSink : public OvxPaintSink
{
public:
    void drawText(MPaintContext* ctx, const QPointF&, const QString&) override
    {
        const double scale = std::sqrt(std::abs(ctx->transform().determinant()));
        smallest = std::min(smallest, ctx->font().pixelSize() * scale);
    }
    double smallest = 240;
};

// The least scale an answer or a figure choice may be drawn at: one that keeps its smallest text at
// 7 pt, and none below its own size for text as small as that already.
double readableScaleFloor(const std::function<void(MPaintContext*)>& draw)
{
    MScratchRaster raster(1, 1);
    if (raster.image().isNull())
        return 1.0;
    SmallestTextSink sink;
    {
        MPaintContext ctx(&raster.image());
        ctx.setupTwipMapping(0, 1.0);
        ctx.setSink(&sink);
        draw(&ctx);
        ctx.setSink(nullptr);
    }
    return sink.smallest > smallestAnswerText ? smallestAnswerText / sink.smallest : 1.0;
}

double readableScaleFloor(MMathList& list)
{
    return readableScaleFloor([&list](MPaintContext* ctx) {
        int origin[2] = {0, 0};
        list.paint(ctx, origin, 0);
    });
}

// The smallest scale a figure drawn smaller may take, from its readableScaleFloor: no smaller than
// a figure choice may be drawn either.
double figureScaleFloor(double readableFloor)
{
    return std::min(1.0, std::max(smallestFigureChoiceScale, readableFloor));
}

// A box drawn at scale, its ascent and descent rounded up.
MLayoutBox scaledBox(const MLayoutBox& box, double scale)
{
    if (scale >= 1.0)
        return box;
    const int descent = int(std::ceil(scale * box.descent()));
    return MLayoutBox(int(std::ceil(scale * box.width())), int(std::ceil(scale * box.ascent())) + descent, descent);
}

// The terms of a sum as it is written, nested sums opened.
void appendWrittenTerms(const MExpression& e, QList<const MExpression*>* terms)
{
    if (e.kind() != KindSum) {
        terms->append(&e);
        return;
    }
    for (int i = 0; i < e.operands().count(); ++i) {
        if (const MExpression* t = e.operands().at(i))
            appendWrittenTerms(*t, terms);
    }
}

// A line whose first sum is wider than width, broken before terms of the sum onto as few lines
// as fit it: the items before the sum start the first line and those after it end the last, and
// a line after the first starts with the sign of its first term. A line that would hold a single
// term too wide for it still holds it. False, and out untouched, when the line has no sum to break.
bool breakSumToWidth(const MMathList& line, MPaintContext* ctx, int width, MMathList* out)
{
    int at = 0;
    while (at < line.count() && !(line.at(at)->expression() && line.at(at)->expression()->kind() == KindSum))
        ++at;
    if (at == line.count())
        return false;
    const MExpression& sum = *line.at(at)->expression();
    QList<const MExpression*> terms;
    appendWrittenTerms(sum, &terms);

    // The line of terms [from, to), with what stands before or after the sum on the first and last.
    const auto lineOf = [&](int from, int to) {
        MMathList piece;
        for (int i = 0; from == 0 && i < at; ++i)
            piece.append(*line.at(i));
        if (from > 0 && !terms.at(from)->writtenWithMinus())
            piece.append(MMathObject(CString("+ ")));
        MExpression part(*terms.at(from));
        for (int i = from + 1; i < to; ++i)
            part.add(*terms.at(i));
        if (to - from > 1)
            part.setDisplayOption(sum.negativeConstantStyle(), true);
        piece.append(MMathObject(part));
        for (int i = at + 1; to == terms.count() && i < line.count(); ++i)
            piece.append(*line.at(i));
        return piece;
    };
    const auto widthOf = [ctx](MMathList& piece) {
        int origin[2] = {0, 0};
        return piece.paint(ctx, origin, 1).width();
    };

    MVerticalList lines;
    for (int from = 0; from < terms.count();) {
        int to = from + 1;
        MMathList fitting = lineOf(from, to);
        while (to < terms.count()) {
            MMathList longer = lineOf(from, to + 1);
            if (widthOf(longer) > width)
                break;
            fitting = std::move(longer);
            ++to;
        }
        lines.appendLine(fitting);
        from = to;
    }
    if (lines.lineCount() < 2)
        return false;
    out->deleteAll();
    out->appendOwned(new MMathObject(lines));
    return true;
}

// Words wider than width go on over lines of their own, as wrapped question text does. False, and
// out untouched, where the line holds no words or wrapping leaves it as wide as lineWidth.
bool wrapWordsToWidth(const MMathList& line, int width, int lineWidth, MMathList* out)
{
    bool words = false;
    for (int i = 0; i < line.count() && !words; ++i)
        words = line.at(i)->text() || line.at(i)->fancyText();
    if (!words)
        return false;
    MMathList wrapped(line);
    wrapped.wordWrap(width, nullptr);
    if (wrapped.measure().width() >= lineWidth)
        return false;
    *out = std::move(wrapped);
    return true;
}

// A row of boxes on one baseline.
MLayoutBox joinedRow(const MLayoutBox* boxes, int first, int last)
{
    MLayoutBox row;
    for (int i = first; i < last; ++i)
        row.joinHorizontallyInPlace(boxes[i]);
    return row;
}

}  // namespace

// Where each of the five choices stands, relative to the choice origin, and the block's size.
// A choice's box is its letter's beside its content's; figures among the contents are drawn at
// scale.
struct MExpQuestion::ChoiceBlock
{
    MLayoutBox boxes[5];
    MLayoutBox letters[5];
    MLayoutBox contents[5];
    bool figure[5] = {};
    // The question's choices, whose texts bound how small a figure choice may be drawn.
    MMathList* lists = nullptr;
    double scale = 1.0;
    int x[5] = {};
    int baseline[5] = {};   // offset from the choice origin's y (negative: below)
    int width = 0;
    int height = 0;
};

namespace {


// Rows [0, n), [n, n + m) and [n + m, 5); false when the width test fails.
template <class B>
bool placeChoiceRows(B* block, int n, int m, int available, bool testWidth)
{
    const int starts[3] = {0, n, n + m};
    const int ends[3] = {n, n + m, 5};
    int columnWidth[5] = {};
    for (int r = 0; r < 3; ++r) {
        for (int i = starts[r]; i < ends[r]; ++i)
            columnWidth[i - starts[r]] = std::max(columnWidth[i - starts[r]], block->boxes[i].width());
    }
    int width = columnWidth[0];
    for (int j = 1; j < 5; ++j) {
        if (columnWidth[j] > 0)
            width += columnWidth[j] + choiceGap;
    }
    if (testWidth && width > available)
        return false;
    int columnX[5] = {};
    for (int j = 1; j < 5; ++j)
        columnX[j] = columnX[j - 1] + columnWidth[j - 1] + choiceGap;

    int height = 0;
    int baseline = 0;
    MLayoutBox previous;
    for (int r = 0; r < 3; ++r) {
        const MLayoutBox row = joinedRow(block->boxes, starts[r], ends[r]);
        if (r == 0) {
            height = row.height();
            baseline = -row.ascent();
        } else {
            if (row.height() > 0)
                height += row.height() + rowGap;
            baseline -= previous.descent() + row.ascent() + rowGap;
        }
        for (int i = starts[r]; i < ends[r]; ++i) {
            block->x[i] = columnX[i - starts[r]];
            block->baseline[i] = baseline;
        }
        previous = row;
    }
    block->width = width;
    block->height = height;
    return true;
}

template <class B>
bool layoutChoicesInRow(B* block, int shown, int available)
{
    int width = 0;
    MLayoutBox row;
    for (int i = 0; i < shown; ++i) {
        width += block->boxes[i].width() + (i > 0 ? choiceGap : 0);
        row.joinHorizontallyInPlace(block->boxes[i]);
    }
    if (width > available)
        return false;
    int x = 0;
    for (int i = 0; i < shown; ++i) {
        block->x[i] = x;
        block->baseline[i] = -row.ascent();
        x += block->boxes[i].width() + choiceGap;
    }
    block->width = width;
    block->height = row.height();
    return true;
}

template <class B>
bool layoutChoicesInGrid(B* block, int shown, int available, bool fixed)
{
    B two = *block;
    const bool twoFits = placeChoiceRows(&two, 2, 2, available, !fixed);
    if (fixed || shown == 4) {
        if (twoFits)
            *block = two;
        return twoFits;
    }
    B three = *block;
    const bool threeFits = placeChoiceRows(&three, 3, 2, available, true);
    if (twoFits && !(threeFits && three.height < two.height)) {
        *block = two;
        return true;
    }
    if (threeFits && !(twoFits && two.height < three.height)) {
        *block = three;
        return true;
    }
    return false;
}

// The boxes with the figure choices drawn at scale.
template <class B>
void scaleFigureChoices(B* block, double scale)
{
    block->scale = scale;
    for (int i = 0; i < 5; ++i) {
        const MLayoutBox& c = block->contents[i];
        const MLayoutBox content = block->figure[i] ? MLayoutBox(int(std::ceil(scale * c.width())),
                                                                 int(std::ceil(scale * c.height())),
                                                                 int(std::ceil(scale * c.descent())))
                                                    : c;
        block->boxes[i] = block->letters[i].joinHorizontally(content);
    }
}

template <class B>
void layoutChoicesOnePerLine(B* block, int shown)
{
    int baseline = 0;
    int width = 0;
    for (int i = 0; i < shown; ++i) {
        const MLayoutBox& box = block->boxes[i];
        baseline -= box.ascent();
        block->x[i] = 0;
        block->baseline[i] = baseline;
        baseline -= box.descent() + rowGap;
        width = std::max(width, box.width());
    }
    block->width = width;
    block->height = -baseline;
}

// One row, a grid, or one per line (false), whichever fits first; fixed forces two to a row.
template <class B>
bool arrangeChoices(B* block, int shown, int available, bool fixed)
{
    if ((!fixed && layoutChoicesInRow(block, shown, available)) || layoutChoicesInGrid(block, shown, available, fixed))
        return true;
    layoutChoicesOnePerLine(block, shown);
    return false;
}

// As arrangeChoices in ownWidth where the block's height stays within room; else in a row or a
// grid across pageWidth (widened set), else with the figure choices drawn smaller, as large as
// lets them stand across pageWidth within room. Where nothing fits, the lowest of those: room is
// a page's, so the question is taller than a page, and should be as little taller as it can.
template <class B>
bool arrangeChoicesInRoom(B* block, int shown, int ownWidth, int pageWidth, int room, bool fixed, bool* widened)
{
    *widened = false;
    B own = *block;
    const bool placed = arrangeChoices(&own, shown, ownWidth, fixed);
    if (fixed || own.height <= room) {
        *block = own;
        return placed;
    }
    B lowest = own;
    bool lowestPlaced = placed;
    bool lowestWidened = false;
    const auto keepIfLower = [&](const B& candidate, bool candidatePlaced) {
        if (candidate.height < lowest.height) {
            lowest = candidate;
            lowestPlaced = candidatePlaced;
            lowestWidened = true;
        }
    };
    if (pageWidth > ownWidth) {
        B wide = *block;
        if (arrangeChoices(&wide, shown, pageWidth, false)) {
            if (wide.height <= room) {
                *block = wide;
                *widened = true;
                return true;
            }
            keepIfLower(wide, true);
        }
    }
    if (std::any_of(block->figure, block->figure + shown, [](bool f) { return f; })) {
        // No smaller than keeps their texts readable: where that does not fit, choices are left out.
        double smallest = smallestFigureChoiceScale;
        for (int i = 0; i < shown && block->lists; ++i)
            if (block->figure[i])
                smallest = std::max(smallest, readableScaleFloor(block->lists[i]));
        for (double scale = 1.0 - figureChoiceScaleStep; scale >= smallest - 1e-9; scale -= figureChoiceScaleStep) {
            B smaller = *block;
            scaleFigureChoices(&smaller, scale);
            const bool across = arrangeChoices(&smaller, shown, pageWidth, false);
            if (across || smaller.width <= pageWidth) {
                if (smaller.height <= room) {
                    *block = smaller;
                    *widened = true;
                    return across;
                }
                keepIfLower(smaller, across);
            }
        }
    }
    *block = lowest;
    *widened = lowestWidened;
    return lowestPlaced;
}

}  // namespace

// Document columns -------------------------------------------------------------------------------

void MExpQuestion::setDocumentColumns(int columns)
{
    documentColumnCount.store(columns);
}

int MExpQuestion::documentColumns()
{
    return documentColumnCount.load();
}

void MExpQuestion::setQuestionWidths(int questionWidth, int columnQuestionWidth)
{
    questionWidthTwips.store(questionWidth);
    columnQuestionWidthTwips.store(columnQuestionWidth);
}

int MExpQuestion::questionWidth()
{
    return questionWidthTwips.load();
}

int MExpQuestion::columnQuestionWidth()
{
    return columnQuestionWidthTwips.load();
}

MQuestionPage MQuestion::currentPage()
{
    return {MExpQuestion::printableHeight(), MExpQuestion::questionWidth(), MExpQuestion::columnQuestionWidth(),
            MExpQuestion::documentColumns()};
}

double MExpQuestion::pageFigureInches(double inchesOnLetter)
{
    return inchesOnLetter - std::max(0, letterQuestionWidth - questionWidth()) / 1440.0;
}

double MExpQuestion::pageFigureScale()
{
    const double across = double(questionWidth()) / letterQuestionWidth;
    const double down = double(printableHeight()) / letterPrintableHeight;
    return std::min({1.0, across, down});
}

double MExpQuestion::workFigureScale(MShape& combined, int room)
{
    const int height = combined.size().height;
    if (height <= room || height <= 0)
        return 1.0;
    const double floor =
        figureScaleFloor(readableScaleFloor([&combined](MPaintContext* ctx) { combined.drawAt(ctx, MIntPoint(), 0); }));
    return std::clamp(double(std::max(room, 0)) / height, floor, 1.0);
}

void MExpQuestion::figureScales(MMathList& questionLine, const MLayoutBox& numberBox, MLayoutBox* questionBox,
                                MShape* combined, int under, double* questionScale, double* workScale)
{
    *questionScale = 1.0;
    *workScale = 1.0;
    const int page = printableHeight();
    const int workHeight = combined ? combined->size().height : 0;
    const MLayoutBox whole = *questionBox;
    if (numberBox.joinHorizontally(whole).height() + workHeight + under <= page)
        return;
    if (whole.height() > 0 && questionLine.hasLineArt()) {
        const double floor = figureScaleFloor(readableScaleFloor(questionLine));
        // The number keeps its size, so the line may stand taller than the math drawn smaller:
        // smaller again by what it is over, as far as the floor lets it.
        double scale = 1.0;
        for (int step = 0; step < 5 && scale > floor; ++step) {
            const int over = numberBox.joinHorizontally(scaledBox(whole, scale)).height() + workHeight + under - page;
            if (over <= 0)
                break;
            scale = std::max(floor, scale - double(over) / std::max(whole.height(), 1));
        }
        *questionScale = scale;
        *questionBox = scaledBox(whole, scale);
    }
    if (workHeight > 0)
        *workScale = workFigureScale(*combined, page - under - numberBox.joinHorizontally(*questionBox).height());
}

bool MExpQuestion::questionOverLines(MPaintContext* ctx, int numberWidth, int questionWidthNow, MMathList* out)
{
    const int room = (documentColumns() == 1 ? questionWidth() : columnQuestionWidth()) + questionIndent - numberWidth;
    if (questionWidthNow <= room)
        return false;
    return breakSumToWidth(m_question, ctx, room, out) || wrapWordsToWidth(m_question, room, questionWidthNow, out);
}

QString MExpQuestion::numberLabelText(int drawNumber) const
{
    QString text;
    if (drawNumber && m_numbered)
        text = QString::asprintf("%i)  ", int(m_number));
    if (m_showLabelText)
        text += m_labelText.toQString();
    return text;
}

MLayoutBox MExpQuestion::numberLabelBox() const
{
    MScratchContext ctx;
    ctx->setupTwipMapping(0, 1.0);
    int origin[2] = {0, 0};
    MLayoutBox box;
    drawTextRun(box, ctx.get(), *defaultMathFont(), numberLabelText(1), origin, true);
    return box;
}

int MExpQuestion::minimumWidth()
{
    return documentColumns() == 1 ? 10080 : 4320;
}

int MExpQuestion::choicesWidth(int contentWidth)
{
    // The choices start indented: under content as wide as the page they still end inside it, and
    // on a page narrower than the smallest question too.
    const int pageRoom = choicesPageWidth();
    return std::min(std::max(std::min(contentWidth, pageRoom), minimumWidth() - rightMargin), pageRoom);
}

// Choices ----------------------------------------------------------------------------------------

MLayoutBox MExpQuestion::choiceBox(MPaintContext* ctx, int i, MLayoutBox* letterBox, MLayoutBox* contentBox)
{
    const QFont& font = *defaultMathFont();
    int origin[2] = {0, 0};
    MLayoutBox letter;
    drawTextRun(letter, ctx, font, letterText(choiceLetter(i)), origin, true);
    MLayoutBox content;
    if (i == m_choiceIsNoneOfThese)
        drawTextRun(content, ctx, font, noneOfTheseText, origin, true);
    else
        content = m_choices[i].paint(ctx, origin, 1);
    if (letterBox)
        *letterBox = letter;
    if (contentBox)
        *contentBox = content;
    return letter.joinHorizontally(content);
}

bool MExpQuestion::choiceIsFigure(int i) const
{
    return i != m_choiceIsNoneOfThese && m_choices[i].hasLineArt();
}

// The letter and the choice with the baseline's left end at (x, baseline), a figure choice drawn
// at scale; marked puts a "*" in the answer colour right before the letter.
void MExpQuestion::drawChoice(MPaintContext* ctx, int i, int x, int baseline, bool marked, double scale)
{
    const QFont& font = *defaultMathFont();
    if (marked) {
        MLayoutBox star;
        int probe[2] = {0, 0};
        drawTextRun(star, ctx, font, QStringLiteral("*"), probe, true);
        ctx->save();
        QPen pen = ctx->pen();
        pen.setColor(answerColour());
        ctx->setPen(pen);
        int starOrigin[2] = {x - star.width(), baseline};
        drawTextRun(star, ctx, font, QStringLiteral("*"), starOrigin, false);
        ctx->restore();
    }
    int origin[2] = {x, baseline};
    MLayoutBox box;
    drawTextRun(box, ctx, font, letterText(choiceLetter(i)), origin, false);
    if (i == m_choiceIsNoneOfThese) {
        drawTextRun(box, ctx, font, noneOfTheseText, origin, false);
    } else if (scale != 1.0 && choiceIsFigure(i)) {
        ctx->save();
        ctx->translate(origin[0], origin[1]);
        ctx->scale(scale, scale);
        int at[2] = {0, 0};
        m_choices[i].paint(ctx, at, 0);
        ctx->restore();
    } else {
        m_choices[i].paint(ctx, origin, 0);
    }
}

void MExpQuestion::measureChoices(MPaintContext* ctx, ChoiceBlock* block, int n)
{
    block->lists = m_choices.data();
    for (int i = 0; i < 5; ++i) {
        block->figure[i] = i < n && choiceIsFigure(i);
        block->boxes[i] = i < n ? choiceBox(ctx, i, &block->letters[i], &block->contents[i]) : MLayoutBox();
        if (i >= n)
            block->letters[i] = block->contents[i] = MLayoutBox();
    }
}

int MExpQuestion::choicesPageWidth()
{
    return questionWidth() + questionIndent - graphIndent;
}

bool MExpQuestion::choicesFitWidth(int width)
{
    MScratchContext ctx;
    ctx->setupTwipMapping(0, 1.0);
    ChoiceBlock block;
    const int shown = std::clamp(int(m_numChoices), 0, 5);
    measureChoices(ctx.get(), &block, shown);
    layoutChoicesInGrid(&block, shown, gridTestOffWidth, true);
    return block.width < width;
}

std::array<int, 5> MExpQuestion::arrangedChoiceHeights(int n, int contentWidth, int room)
{
    MScratchContext ctx;
    ctx->setupTwipMapping(0, 1.0);
    ChoiceBlock measured;
    measureChoices(ctx.get(), &measured, n);
    std::array<int, 5> heights{};
    for (int k = 1; k <= n; ++k) {
        ChoiceBlock block;
        std::copy_n(measured.boxes, k, block.boxes);
        std::copy_n(measured.letters, k, block.letters);
        std::copy_n(measured.contents, k, block.contents);
        std::copy_n(measured.figure, k, block.figure);
        block.lists = measured.lists;
        bool widened = false;
        arrangeChoicesInRoom(&block, k, choicesWidth(contentWidth), choicesPageWidth(), room, false, &widened);
        heights[size_t(k - 1)] = block.height;
    }
    return heights;
}

// Question body ----------------------------------------------------------------------------------

bool MExpQuestion::showsFreeResponseAnswer() const
{
    if (m_questionGraph && correctChoiceHasGraph())
        return false;
    if (m_numberLine && correctChoiceHasNumberLine())
        return false;
    if (m_workShape && m_answerShape && m_stillShowAnswerWithWorkShape == 0)
        return false;
    return true;
}

MIntSize MExpQuestion::paintBody(MPaintContext* ctx, MIntPoint* origin, int measureOnly, int drawNumber,
                                 int fixedGrid)
{
    return layoutBody(ctx, origin, measureOnly, drawNumber, fixedGrid, nullptr);
}

MIntRect MExpQuestion::printedArea(MPaintContext* ctx, const MIntPoint& origin)
{
    MIntRect area;
    MIntPoint at = origin;
    layoutBody(ctx, &at, 1, 1, 0, &area);
    return area;
}

MIntSize MExpQuestion::layoutBody(MPaintContext* ctx, MIntPoint* origin, int measureOnly, int drawNumber,
                                  int fixedGrid, MIntRect* printed)
{
    refitChoicesToPage();
    if (isLayoutValid() && measureOnly && !fixedGrid && !printed)
        return m_placement.size;

    const QFont& font = *defaultMathFont();
    const bool drawing = !measureOnly;
    const int g = lineHeightThreeFifths(font);

    const QString numberText = numberLabelText(drawNumber);

    // First line: number text and question on one baseline.
    int measureOrigin[2] = {origin->x, origin->y};
    MLayoutBox numberBox;
    drawTextRun(numberBox, ctx, font, numberText, measureOrigin, true);
    const int questionOrigin[2] = {measureOrigin[0], measureOrigin[1]};
    MLayoutBox questionBox = m_question.paint(ctx, measureOrigin, 1);
    MMathList brokenQuestion;
    if (questionOverLines(ctx, numberBox.width(), questionBox.width(), &brokenQuestion)) {
        int at[2] = {questionOrigin[0], questionOrigin[1]};
        questionBox = brokenQuestion.paint(ctx, at, 1);
    }
    MMathList& questionLine = brokenQuestion.isEmpty() ? m_question : brokenQuestion;

    // What stands under the first line: the work figure and the choices.
    const bool showWork = m_workShape
                          && (m_format == QuestionFreeResponse || (m_alwaysShowWorkShape && !m_multipleChoiceShape));
    MShape combined;
    if (showWork)
        workWithAnswer(&combined);
    const MIntSize workSize = combined.size();
    const int shownChoices = std::clamp(int(m_numChoices), 0, 5);
    const bool choicesShow = m_format == QuestionMultipleChoice && !m_suppressChoices && shownChoices > 0;

    // A question taller than a page draws its figures smaller (figureScales) to make room for its
    // choices, arranged as low as the room left under the figures lets them stand.
    double questionScale = 1.0;
    double workScale = 1.0;
    ChoiceBlock choiceBlock;
    bool choicesArranged = false;
    bool choicesPlaced = false;
    bool choicesWidened = false;
    const bool ownFigures =
        m_format == QuestionMultipleChoice ? !m_multipleChoiceShape : !m_questionGraph && !m_numberLine;
    if (ownFigures && !fixedGrid) {
        const MLayoutBox wholeFirstLine = numberBox.joinHorizontally(questionBox);
        const int gapUnder = (showWork ? figureGap : 0) + (choicesShow ? g / 2 : 0);
        const int figuresHeight = wholeFirstLine.height() + workSize.height + gapUnder;
        int choicesHeight = 0;
        if (choicesShow) {
            measureChoices(ctx, &choiceBlock, shownChoices);
            const int contentWidth = std::max(wholeFirstLine.width(), workSize.width);
            choicesPlaced = arrangeChoicesInRoom(&choiceBlock, shownChoices, choicesWidth(contentWidth),
                                                 choicesPageWidth(), printableHeight() - figuresHeight, false,
                                                 &choicesWidened);
            choicesArranged = true;
            choicesHeight = choiceBlock.height;
        }
        if (figuresHeight + choicesHeight > printableHeight() && (showWork || questionLine.hasLineArt()))
            figureScales(questionLine, numberBox, &questionBox, showWork ? &combined : nullptr,
                         gapUnder + choicesHeight, &questionScale, &workScale);
    }

    const MLayoutBox firstLine = numberBox.joinHorizontally(questionBox);
    int baseline = origin->y - firstLine.ascent();
    if (drawing) {
        int lineOrigin[2] = {origin->x, baseline};
        MLayoutBox box;
        drawTextRun(box, ctx, font, numberText, lineOrigin, false);
        if (questionScale < 1.0) {
            ctx->save();
            ctx->translate(lineOrigin[0], lineOrigin[1]);
            ctx->scale(questionScale, questionScale);
            int at[2] = {0, 0};
            questionLine.paint(ctx, at, 0);
            ctx->restore();
        } else {
            questionLine.paint(ctx, lineOrigin, 0);
        }
    }
    int right = origin->x + firstLine.width();
    // What is printed, y upward: the ink's boxes, without the room kept at the right and below.
    MIntRect area(origin->x, origin->y, right, baseline - firstLine.descent());
    const auto print = [&area](int l, int t, int r, int b) {
        area.set(std::min(area.left, l), std::max(area.top, t), std::max(area.right, r), std::min(area.bottom, b));
    };

    // The question graph of a free-response question; with answers revealed, the answer's
    // curves, lines and points are drawn on a copy of it in the answer colours.
    if (m_questionGraph && m_format == QuestionFreeResponse) {
        int topLeft[2] = {origin->x + graphIndent, baseline - firstLine.descent() - figureGap};
        const MLayoutBox box = m_questionGraph->paint(ctx, topLeft, 1);
        if (drawing) {
            const MMathObject* answerItem = nullptr;
            if (m_answersRevealed && m_correctChoice >= 0 && m_correctChoice < 5)
                answerItem = firstItemOfKind(m_choices[size_t(m_correctChoice)], MathObjectGraph);
            const MGraph* answer = answerItem ? answerItem->graph() : (m_answersRevealed ? m_answerGraph : nullptr);
            if (answer) {
                MGraph overlay(*m_questionGraph);
                overlay.replaceFeaturesWith(*answer);
                overlay.makeAnswerColors();
                overlay.paint(ctx, topLeft, 0);
            } else {
                m_questionGraph->paint(ctx, topLeft, 0);
            }
        }
        print(topLeft[0], topLeft[1], topLeft[0] + box.width(), topLeft[1] - box.height());
        baseline -= box.height() + figureGap;
        right = std::max(right, origin->x + box.width());
    }

    // The number line of a free-response question; with answers revealed, the answer's
    // intervals are added to a copy of it in the answer colour.
    if (m_numberLine && m_format == QuestionFreeResponse) {
        int topLeft[2] = {origin->x + graphIndent, baseline - firstLine.descent() - numberLineGap};
        const MLayoutBox box = m_numberLine->paint(ctx, topLeft, 1);
        if (drawing) {
            const MMathObject* answerItem = nullptr;
            if (m_answersRevealed && m_correctChoice >= 0 && m_correctChoice < 5)
                answerItem = firstItemOfKind(m_choices[size_t(m_correctChoice)], MathObjectLineGraph);
            if (answerItem && answerItem->lineGraph()) {
                MLineGraph overlay(*m_numberLine);
                overlay.appendIntervalsFrom(*answerItem->lineGraph());
                overlay.setColorMode(MLineGraph::ColorAnswerOverlay);
                overlay.paint(ctx, topLeft, 0);
            } else {
                m_numberLine->paint(ctx, topLeft, 0);
            }
        }
        print(topLeft[0], topLeft[1], topLeft[0] + box.width(), topLeft[1] - box.height());
        baseline -= box.height() + numberLineGap;
        right = std::max(right, origin->x + box.width());
    }

    // The work figure, with room for the answer figure.
    if (showWork) {
        const MIntSize size = workSize;
        const MIntPoint topLeft(origin->x + figureIndent, baseline - firstLine.descent() - figureGap);
        const double scale = workScale;
        const int height = scale < 1.0 ? int(std::ceil(scale * size.height)) : size.height;
        if (drawing) {
            ctx->save();
            if (scale < 1.0) {
                ctx->translate(topLeft.x, topLeft.y);
                ctx->scale(scale, scale);
                ctx->translate(-topLeft.x, -topLeft.y);
            }
            if (m_answersRevealed) {
                combined.drawAt(ctx, topLeft, 0);
            } else {
                int dx = 0;
                int dy = 0;
                int cMinX, cMaxX, cMinY, cMaxY, wMinX, wMaxX, wMinY, wMaxY;
                if (combined.extents(MIntPoint(), cMinX, cMaxX, cMinY, cMaxY, 0)
                    && m_workShape->extents(MIntPoint(), wMinX, wMaxX, wMinY, wMaxY, 0)) {
                    dx = wMinX - cMinX;
                    dy = cMaxY - wMaxY;
                }
                MShape work(*m_workShape);
                work.drawAt(ctx, MIntPoint(topLeft.x + dx, topLeft.y - dy), 0);
            }
            ctx->restore();
        }
        print(topLeft.x, topLeft.y, topLeft.x + int(std::ceil(scale * size.width)), topLeft.y - height);
        baseline -= height + figureGap;
        // The choices keep the width they have under the figure drawn whole.
        right = std::max(right, origin->x + size.width);
    }

    // The figure that goes with the choices.
    if (m_multipleChoiceShape && m_format == QuestionMultipleChoice) {
        const MIntSize size = m_multipleChoiceShape->size();
        const MIntPoint topLeft(origin->x + figureIndent, baseline - firstLine.descent() - figureGap);
        if (drawing)
            m_multipleChoiceShape->drawAt(ctx, topLeft, 0);
        print(topLeft.x, topLeft.y, topLeft.x + size.width, topLeft.y - size.height);
        baseline -= size.height + figureGap;
        right = std::max(right, origin->x + size.width);
    }

    // The free-response answer, under the question when it fits into the space after it, else
    // beside the first line. It stays inside the question's own box, so that it prints neither past
    // the page nor over the next question: moved up or down within the box. Where it fits neither
    // way, the box grows below, whether answers show or not, so that the page looks the same
    // either way: under the question, or beside it where that takes less, as far as a page allows.
    // Only what still does not fit is drawn smaller, and never smaller than readableScaleFloor.
    int spaceAfter = m_spaceAfter;
    if (m_format == QuestionFreeResponse && m_numbered && showsFreeResponseAnswer()) {
        MMathList answer;
        if (usesSpecialFreeResponseAnswer())
            answer = m_specialFreeResponseAnswer;
        else if (m_correctChoice >= 0 && m_correctChoice < 5)
            answer = m_choices[m_correctChoice];
        answer.markAsAnswer();
        answer.clearCachedSizes(0);
        int probe[2] = {0, 0};
        const MLayoutBox box = answer.paint(ctx, probe, 1);
        const int h = std::max(box.height(), 1);
        const int w = std::max(box.width(), 1);
        const int limit = origin->x + std::max(right - origin->x + rightMargin, minimumWidth());
        const int below = baseline - firstLine.descent();   // top of the space after
        const int underX = origin->x + 3 * g;
        const int besideX = origin->x + firstLine.width() + g;
        // How large the answer can be drawn in a place; drawn smaller, its ascent and descent are
        // rounded up, and two twips are kept for that.
        const auto fit = [h, w, limit](int x, int height) {
            if (height >= h && limit - x >= w)
                return 1.0;
            return std::max(0.0, std::min(double(height - 2) / h, double(limit - x - 1) / w));
        };
        const int above = origin->y - below;
        if (fit(underX, spaceAfter) < 1.0 && fit(besideX, above + spaceAfter) < 1.0) {
            // Under the question with a gap below it, as large as the width lets it be.
            const double widthScale = std::min(1.0, double(limit - underX - 1) / w);
            int room = int(std::ceil(widthScale * h)) + 2 + g;
            if (limit - besideX >= w)
                room = std::min(room, h - above);
            spaceAfter = std::clamp(room, spaceAfter, std::max(spaceAfter, printableHeight() - above));
        }
        if (m_answersRevealed && (drawing || printed)) {
            // What a page holds of the space after: a question taller than the page runs on past it.
            const int underRoom = std::clamp(printableHeight() - above, 0, spaceAfter);
            const int bottom = below - underRoom;
            const double underScale = fit(underX, underRoom);
            const double besideScale = fit(besideX, origin->y - bottom);
            // Where it does not fit whole, the other place when the answer shows larger there.
            bool under = box.height() < underRoom;
            if (std::min(underScale, besideScale) < 1.0
                && (under ? besideScale > underScale : underScale > besideScale))
                under = !under;
            double scale = under ? underScale : besideScale;
            if (scale < 1.0)
                scale = std::max(scale, readableScaleFloor(answer));
            const int ascent = int(std::ceil(scale * box.ascent()));
            const int descent = int(std::ceil(scale * box.descent()));
            int answerOrigin[2];
            if (under) {
                answerOrigin[0] = underX;
                answerOrigin[1] = below - std::clamp((underRoom - ascent - descent) / 3, 0, g) - ascent;
            } else {
                answerOrigin[0] = besideX;
                answerOrigin[1] =
                    std::clamp(baseline, bottom + descent, std::max(origin->y - ascent, bottom + descent));
            }
            print(answerOrigin[0], answerOrigin[1] + ascent, answerOrigin[0] + int(std::ceil(scale * w)),
                  answerOrigin[1] - descent);
            if (drawing) {
                ctx->save();
                QPen pen = ctx->pen();
                pen.setColor(answerColour());
                ctx->setPen(pen);
                if (scale < 1.0) {
                    ctx->translate(answerOrigin[0], answerOrigin[1]);
                    ctx->scale(scale, scale);
                    int at[2] = {0, 0};
                    answer.paint(ctx, at, 0);
                } else {
                    answer.paint(ctx, answerOrigin, 0);
                }
                ctx->restore();
            }
        }
    }

    baseline -= firstLine.descent();

    // Choices: one row, a grid, or one per line, whichever fits first.
    if (m_format == QuestionMultipleChoice && !m_suppressChoices) {
        baseline -= g / 2;
        const int choiceX = origin->x + graphIndent;
        const int shown = shownChoices;
        ChoiceBlock& block = choiceBlock;
        bool widened = choicesWidened;
        bool placed = choicesPlaced;
        if (!choicesArranged) {
            measureChoices(ctx, &block, shown);
            // The room a page gives the choices below what stands above them.
            const int room = printableHeight() - (origin->y - baseline);
            placed = arrangeChoicesInRoom(&block, shown, choicesWidth(right - origin->x), choicesPageWidth(), room,
                                          fixedGrid != 0, &widened);
        }
        if (drawing) {
            for (int i = 0; i < shown; ++i) {
                drawChoice(ctx, i, choiceX + block.x[i], baseline + block.baseline[i],
                           m_answersRevealed && i == m_correctChoice, block.scale);
            }
        }
        // One per line, the gap below the last line is room, not ink.
        const int gapBelow = placed || shown == 0 ? 0 : rowGap;
        print(choiceX, baseline, choiceX + block.width, baseline - block.height + gapBelow);
        baseline -= block.height;
        if (fixedGrid || !placed || widened)
            right = std::max(right, choiceX + block.width);
    }

    if (printed)
        *printed = area;
    baseline -= spaceAfter;
    MIntSize size(std::max(right - origin->x + rightMargin, minimumWidth()), origin->y - baseline);
    if (!fixedGrid) {
        if (!isLayoutValid()) {
            m_placement.size = size;
            m_layoutValid = 1;
            m_layoutPage = currentPage();
        } else {
            size = m_placement.size;
        }
    }
    return size;
}

// Answer key -------------------------------------------------------------------------------------

MIntSize MExpQuestion::paintAnswerKeyEntry(MPaintContext* ctx, MIntPoint* origin, int measureOnly)
{
    const QFont& font = *defaultMathFont();
    QString text;
    MMathList answer;
    bool hasList = false;
    if (!m_numbered) {
        text = QStringLiteral("***");
    } else if (m_format == QuestionMultipleChoice) {
        text = QString::asprintf("%i)  %c", int(m_number), choiceLetter(m_correctChoice));
    } else if (m_format == QuestionFreeResponse) {
        text = QString::asprintf("%i)  ", int(m_number));
        if (!m_specialFreeResponseAnswer.isEmpty() && m_multipleChoiceShape)
            answer = m_specialFreeResponseAnswer;
        else if (m_correctChoice >= 0 && m_correctChoice < 5)
            answer = m_choices[m_correctChoice];
        hasList = true;
    } else {
        return MIntSize(answerKeyMinimumWidth, 0);
    }

    int probe[2] = {origin->x, origin->y};
    MLayoutBox textBox;
    drawTextRun(textBox, ctx, font, text, probe, true);
    MLayoutBox entry = textBox;
    if (hasList)
        entry.joinHorizontallyInPlace(answer.paint(ctx, probe, 1));
    if (!measureOnly) {
        int at[2] = {origin->x, origin->y - entry.ascent()};
        MLayoutBox box;
        drawTextRun(box, ctx, font, text, at, false);
        if (hasList)
            answer.paint(ctx, at, 0);
    }
    return MIntSize(std::max(answerKeyMinimumWidth, entry.width() + answerKeyPadding), entry.height());
}

// Plain text -------------------------------------------------------------------------------------

namespace {

void appendSeparated(QString& text, const QString& part)
{
    if (part.isEmpty())
        return;
    if (!text.isEmpty())
        text += QStringLiteral("  ");
    text += part;
}

// The openings of the texts of coordinate planes and number lines, which name their window next,
// each with the opening it has once something is drawn on it.
const std::array<std::pair<QLatin1String, QLatin1String>, 4> axesOpenings = {{
    {QLatin1String("An empty coordinate plane "), QLatin1String("A coordinate plane ")},
    {QLatin1String("A coordinate plane "), QLatin1String("A coordinate plane ")},
    {QLatin1String("A blank number line "), QLatin1String("A number line ")},
    {QLatin1String("A number line "), QLatin1String("A number line ")},
}};

// The openings of what a plane or a number line plots, each with the separator of its items.
const std::array<std::pair<QLatin1String, QLatin1String>, 2> plottedOpenings = {{
    {QLatin1String("Showing "), QLatin1String("; ")},
    {QLatin1String("On the number line: "), QLatin1String(", and ")},
}};

bool namesAxes(const QString& text)
{
    return std::any_of(axesOpenings.begin(), axesOpenings.end(),
                       [&text](const auto& opening) { return text.startsWith(opening.first); });
}

// Where what a plane's or number line's text plots starts; -1 where it names nothing plotted.
int plottedPartAt(const QString& text)
{
    for (const auto& opening : plottedOpenings) {
        if (const int at = text.indexOf(opening.first); at >= 0)
            return at;
    }
    return -1;
}

// The first figure of the list that is a coordinate plane or a number line; -1 without one.
int firstAxesFigure(const MMathList& list)
{
    for (int i = 0; i < list.count(); ++i) {
        const MShape* shape = list.at(i)->kind() == MathObjectShape ? list.at(i)->shape() : nullptr;
        if (shape && namesAxes(shape->accessibleText(1).toQString()))
            return i;
    }
    return -1;
}

int firstIndexOfKind(const MMathList& list, int kind)
{
    for (int i = 0; i < list.count(); ++i) {
        if (list.at(i)->kind() == kind)
            return i;
    }
    return -1;
}

// The list's text with the items at the indices read as the texts given for them.
QString listTextReading(const MMathList& list, const QList<QPair<int, QString>>& readings)
{
    MMathList read;
    for (int i = 0; i < list.count(); ++i) {
        const auto reading = std::find_if(readings.begin(), readings.end(), [i](const auto& r) { return r.first == i; });
        if (reading == readings.end()) {
            read.append(*list.at(i));
            continue;
        }
        auto* figure = new MShape(CString());
        figure->setDescription(CString(reading->second));
        read.appendShape(figure);
    }
    return read.accessibleText(1).toQString();
}

// The work figure as the revealed question draws it, with the answer figure over it: the work
// figure's plane or number line with what it plots, then what the answer plots (read from the
// answer figure, else from the answer's own plane in answerFigureText, else the answer figure's
// whole text). Empty where the work figure is no plane or number line.
QString workWithAnswerText(const MShape& work, const MShape& answer, const QString& answerFigureText)
{
    QString text = work.accessibleText(1).toQString();
    const auto opening = std::find_if(axesOpenings.begin(), axesOpenings.end(),
                                      [&text](const auto& o) { return text.startsWith(o.first); });
    if (opening == axesOpenings.end())
        return QString();
    text.replace(0, opening->first.size(), opening->second);

    const QString answerText = answer.accessibleText(1).toQString();
    QString plotted;
    if (const int at = plottedPartAt(answerText); at >= 0)
        plotted = answerText.mid(at);
    else if (const int from = plottedPartAt(answerFigureText); from >= 0)
        plotted = answerFigureText.mid(from);
    else
        plotted = answerText;
    plotted = plotted.trimmed();
    if (plotted.isEmpty())
        return text;
    // One list of what is plotted: the answer's items after the work figure's own.
    const int workPlotted = plottedPartAt(text);
    for (const auto& [start, separator] : plottedOpenings) {
        if (workPlotted >= 0 && text.mid(workPlotted).startsWith(start) && plotted.startsWith(start)
            && text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
            return text + separator + plotted.mid(start.size());
        }
    }
    appendSeparated(text, plotted);
    return text;
}

}  // namespace

CString MExpQuestion::plainText()
{
    const int revealed = m_answersRevealed ? 1 : 0;
    const bool freeResponse = m_format == QuestionFreeResponse;
    QString text = m_question.accessibleText(revealed).toQString();
    if (freeResponse && m_questionGraph)
        appendSeparated(text, m_questionGraph->accessibleText().toQString());
    if (freeResponse && m_numberLine)
        appendSeparated(text, m_numberLine->accessibleText().toQString());
    if (m_workShape && (freeResponse || m_alwaysShowWorkShape))
        appendSeparated(text, m_workShape->accessibleText(revealed).toQString());
    if (m_multipleChoiceShape && m_format == QuestionMultipleChoice)
        appendSeparated(text, m_multipleChoiceShape->accessibleText(revealed).toQString());

    if (m_format == QuestionMultipleChoice) {
        const int shown = std::clamp(int(m_numChoices), 0, 5);
        for (int i = 0; i < shown; ++i) {
            QString choice = i == m_choiceIsNoneOfThese ? noneOfTheseText
                                                        : m_choices[i].accessibleText(revealed).toQString();
            if (choice.isEmpty())
                choice = QStringLiteral("(image)");
            text += QString::asprintf("  %c)  ", choiceLetter(i)) + choice;
            if (revealed && i == m_correctChoice)
                text += QStringLiteral("  (correct)");
        }
        return CString(text);
    }
    if (!revealed)
        return CString(text);

    // The answer as it is drawn: a plane or number line of the answer drawn on the question's own
    // graph, number line or work figure is read as that one, with the answer's plots on it.
    const MMathList* correct = choice(m_correctChoice);
    QList<QPair<int, QString>> readings;   // items of the correct choice read as drawn
    QStringList drawnOver;                 // drawings of an answer that the choice does not hold
    const auto readAs = [&readings, &drawnOver](int at, const QString& drawn) {
        if (drawn.isEmpty())
            return;
        if (at >= 0)
            readings.append({at, drawn});
        else
            drawnOver << drawn;
    };
    if (freeResponse && m_questionGraph) {
        const int at = correct ? firstIndexOfKind(*correct, MathObjectGraph) : -1;
        const MGraph* answerGraph = at >= 0 ? correct->at(at)->graph() : m_answerGraph;
        if (answerGraph) {
            MGraph overlay(*m_questionGraph);
            overlay.replaceFeaturesWith(*answerGraph);
            readAs(at, overlay.accessibleText().toQString());
        }
    }
    if (freeResponse && m_numberLine) {
        const int at = correct ? firstIndexOfKind(*correct, MathObjectLineGraph) : -1;
        if (at >= 0 && correct->at(at)->lineGraph()) {
            MLineGraph overlay(*m_numberLine);
            overlay.appendIntervalsFrom(*correct->at(at)->lineGraph());
            readAs(at, overlay.accessibleText().toQString());
        }
    }
    bool answerShapeRead = false;
    if (freeResponse && m_workShape && m_answerShape) {
        const int at = correct ? firstAxesFigure(*correct) : -1;
        const QString figureText = at >= 0 ? correct->at(at)->shape()->accessibleText(1).toQString() : QString();
        const QString drawn = workWithAnswerText(*m_workShape, *m_answerShape, figureText);
        answerShapeRead = !drawn.isEmpty();
        // Where the answer is drawn beside the work figure as well, its own plane is read too.
        readAs(showsFreeResponseAnswer() ? -1 : at, drawn);
    }

    QString answer;
    if (usesSpecialFreeResponseAnswer()) {
        answer = m_specialFreeResponseAnswer.accessibleText(1).toQString();
        for (const auto& reading : readings)
            drawnOver << reading.second;
    } else if (correct) {
        answer = readings.isEmpty() ? correct->accessibleText(1).toQString() : listTextReading(*correct, readings);
    }
    if (!drawnOver.isEmpty())
        answer = answer.trimmed();
    for (const QString& drawn : drawnOver)
        appendSeparated(answer, drawn);
    if (m_answerShape && !answerShapeRead) {
        const QString shapeText = m_answerShape->accessibleText(1).toQString();
        if (!shapeText.isEmpty()) {
            const int from = plottedPartAt(shapeText);
            const QString key = from < 0 ? shapeText : shapeText.mid(from);
            if (!answer.contains(key))
                appendSeparated(answer, shapeText);
        }
    }
    if (!answer.isEmpty())
        text += QStringLiteral("  Answer:  ") + answer;
    return CString(text);
}

// Extent as a picture ----------------------------------------------------------------------------

void MExpQuestion::renderExtent(QRect* out, int zoomPercent, int fixedGrid)
{
    const double scale = zoomPercent / 100.0;
    MIntSize total;
    {
        MPaintContext scratch;
        scratch.setupTwipMapping(0, scale);
        MIntPoint origin;
        const MIntSize body = paintBody(&scratch, &origin, 1, 1, fixedGrid);
        const MIntSize key = paintAnswerKeyEntry(&scratch, &origin, 1);
        total = MIntSize(body.width + key.width, body.height + key.height);
        scratch.logicalToDeviceSize(total);
    }
    const int w = std::abs(total.width);
    const int h = std::abs(total.height);
    const int e = zoomPercent * 50 / 100;

    MScratchRaster raster(w + 2 * e, h + 2 * e);
    QImage& image = raster.image();
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    MIntSize drawn;
    {
        MPaintContext ctx(&image);
        ctx.setupTwipMapping(0, scale);
        MIntPoint origin(e, e);
        ctx.deviceToLogicalPoint(origin);
        drawn = paintBody(&ctx, &origin, 0, 1, fixedGrid);
        ctx.logicalToDeviceSize(drawn);
    }
    int top = 0, bottom = 0, left = 0, right = 0;
    findImageContentMargins(image, top, bottom, left, right, int(qRgb(255, 255, 255)));
    const int l = left - e;
    const int t = top - e;
    const int r = image.width() - right - e;
    int b = image.height() - bottom - e;
    const int drawnHeight = std::abs(drawn.height);
    if (drawnHeight >= b - t)
        b = t + drawnHeight + 1;
    out->setCoords(l, t, r, b);
}

void MExpQuestion::showFormatsDialog()
{
    QStringList options;
    if (m_workShape)
        options << QObject::tr("Work shape");
    if (m_answerShape)
        options << QObject::tr("Answer shape");
    if (m_alwaysShowWorkShape)
        options << QObject::tr("Always show work shape");
    if (m_stillShowAnswerWithWorkShape)
        options << QObject::tr("Still show answer with work shape");
    if (m_multipleChoiceShape)
        options << QObject::tr("Multiple choice shape");
    if (m_specialFreeResponseAnswer.count() > 0)
        options << QObject::tr("Special free response answer");
    if (options.isEmpty())
        options << QObject::tr("No special options used");
    execFormatsDialog(options);
}
