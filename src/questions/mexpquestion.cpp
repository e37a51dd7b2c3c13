/*
 * Implements a question made of a math list, five choice slots and the figures it owns, with the
 * page fitting, shuffling and archive code around them. Choices are meant to be stored from slot 0
 * upward: storing slot 4 starts the page fit, which can drop choices, move the correct one and
 * reduce the space after the question. Fitting, shuffling and changing the shown count all swap
 * lists between slots, so m_correctChoice must follow each swap. Cached sizes and markup are
 * dropped when content changes and are built again on demand.
 */
#include "mexpquestion.h"

#include "carchive.h"
#include "markuphelpers.h"
#include "mexception.h"
#include "mexpression.h"
#include "mgeometryelement.h"
#include "mgraph.h"
#include "mlinegraph.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "mpreferences.h"
#include "mshape.h"
#include "numberfunctions.h"
#include "planeletters.h"
#include "randomfunctions.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <utility>

VELTO_IMPLEMENT_SERIAL(MExpQuestion, "CObject", 1)

namespace {

// The slot takes the new object over, deleting the one it held unless it is the same. A slot is
// stored as a plain shape, so a figure of a shape class (a coordinate plane, say) is held as a plain
// copy: the question is then the same before saving as after opening.
void replaceOwned(MShape*& slot, MShape* value)
{
    if (value == slot)
        return;
    // The MShape copy takes only the plain shape part, and the original is deleted. A caller that
    // passes a derived shape must therefore not use its own pointer after the call.
    if (value && value->runtimeClass() != MShape::classRecord()) {
        MShape* plain = new MShape(*value);
        delete value;
        value = plain;
    }
    delete slot;
    slot = value;
}

// Version 2 added the work and answer shapes, 3 the multiple choice shape and the special free
// response answer, 4 the flag read last. A new field needs a higher number and its own version
// test in serialize().
constexpr std::int32_t expquestionArchiveVersion = 4;

// Letter paper (11 inches) less the default top and bottom margins.
constexpr int defaultPrintableHeight = 15840 - 576 - 432;
// Starts at 15840 - 576 - 432 = 14832 twips. Atomic, so one thread can set the page while another
// fits a question.
std::atomic<int> printableHeightTwips{defaultPrintableHeight};

// Shuffle passes tried before the correct choice is moved by hand.
constexpr int maxShufflePasses = 1000;

// The content of a slot that has not been filled. lacksChoices() recognises such slots by this
// lone 0.
MMathList zeroList()
{
    return MMathList(MMathObject(MExpression(0)));
}

bool listHoldsKind(const MMathList& list, int kind)
{
    for (int i = 0; i < list.count(); ++i) {
        if (list.at(i)->kind() == kind)
            return true;
    }
    return false;
}

// A one-item list holding an expression, or null.
const MExpression* singleExpressionOf(const MMathList& list)
{
    if (list.count() != 1 || list.at(0)->kind() != MathObjectExpression)
        return nullptr;
    return list.at(0)->expression();
}

// A new plain shape holding a copy of the element: the children of a shape, else the element.
MShape* shapeCopyOf(const MGeometryElement& element)
{
    if (const auto* shape = dynamic_cast<const MShape*>(&element))
        return new MShape(*shape);
    auto* shape = new MShape;
    // Where the element yields no copy, the result is an empty shape, not null.
    if (MGeometryElement* copy = copyAsListedClass(&element))
        shape->addChild(copy);
    return shape;
}

// The shape read after a presence flag: a new empty shape loaded from the archive.
MShape* loadShape(CArchive& ar)
{
    // Held by a unique_ptr until complete, so an exception from a damaged archive frees the
    // half-read shape.
    auto shape = std::make_unique<MShape>(CString());
    shape->serialize(ar);
    return shape.release();
}

// A shape slot: its presence flag, then the plain shape part (what loadShape reads).
void storeOptionalShape(CArchive& ar, MShape* shape)
{
    ar.writeInt32(shape ? 1 : 0);
    // The qualified call bypasses any override in a derived class. Extra data written by one would
    // not be read by loadShape() and would be taken for the next field.
    if (shape)
        shape->MShape::serialize(ar);
}

// A graph or number line after its presence flag: int 1 and the object, or int 0.
template <class T>
void storeOptionalDrawing(CArchive& ar, T* drawing)
{
    ar.writeInt32(drawing ? 1 : 0);
    if (drawing)
        drawing->serialize(ar);
}

// Reads the presence flag and, when set, a default object loaded from the archive; null without.
template <class T>
T* loadOptionalDrawing(CArchive& ar)
{
    if (ar.readInt32() == 0)
        return nullptr;
    auto drawing = std::make_unique<T>();
    drawing->serialize(ar);
    return drawing.release();
}

} // namespace

// Construction ----------------------------------------------------------------------------------

MExpQuestion::MExpQuestion()
{
    reset();
}

MExpQuestion::MExpQuestion(const MExpQuestion& other) : MQuestion()
{
    // The owned pointers must be null before assign(), which starts by deleting them.
    reset();
    assign(other);
}

MExpQuestion::~MExpQuestion()
{
    deleteDrawings();
}

// Leaves the pointers null, so the destructor can still run after a load that threw part of the
// way through.
void MExpQuestion::deleteDrawings()
{
    delete m_questionGraph;
    delete m_numberLine;
    delete m_answerGraph;
    delete m_workShape;
    delete m_answerShape;
    delete m_multipleChoiceShape;
    m_questionGraph = nullptr;
    m_numberLine = nullptr;
    m_answerGraph = nullptr;
    m_workShape = nullptr;
    m_answerShape = nullptr;
    m_multipleChoiceShape = nullptr;
}

// Sets the owned pointers to null without deleting anything. On a question that may already have
// figures, call deleteDrawings() first, as assign() does, or they leak.
void MExpQuestion::reset()
{
    resetFields();
    MMathList zero = zeroList();
    m_question.takeItems(zero);
    for (MMathList& choice : m_choices) {
        MMathList next = zeroList();
        choice.takeItems(next);
    }
    m_questionGraph = nullptr;
    m_numberLine = nullptr;
    m_answerGraph = nullptr;
    m_workShape = nullptr;
    m_answerShape = nullptr;
    m_multipleChoiceShape = nullptr;
    m_alwaysShowWorkShape = 0;
    m_stillShowAnswerWithWorkShape = 0;
    m_correctChoice = 0;
    m_suppressChoices = 0;
    m_layoutValid = 0;
    m_questionMarkupKnown = false;
    // A default page means the choices have not been fitted yet; refitChoicesToPage() tests for
    // it.
    m_choicesPage = MQuestionPage();
    m_figuresPage = MQuestionPage();
}

MExpQuestion& MExpQuestion::assign(const MExpQuestion& other)
{
    if (&other == this)
        return *this;
    // This order matters: reset() would lose the pointers that deleteDrawings() needs. The figures
    // are then copied one by one, so the two questions share none.
    deleteDrawings();
    reset();
    copyFields(other);
    if (other.m_questionGraph)
        m_questionGraph = new MGraph(*other.m_questionGraph);
    if (other.m_numberLine)
        m_numberLine = new MLineGraph(*other.m_numberLine);
    if (other.m_answerGraph)
        m_answerGraph = new MGraph(*other.m_answerGraph);
    if (other.m_workShape) {
        m_workShape = new MShape(*other.m_workShape);
        m_alwaysShowWorkShape = other.m_alwaysShowWorkShape;
    }
    if (other.m_answerShape)
        m_answerShape = new MShape(*other.m_answerShape);
    if (other.m_multipleChoiceShape)
        m_multipleChoiceShape = new MShape(*other.m_multipleChoiceShape);
    m_specialFreeResponseAnswer = other.m_specialFreeResponseAnswer;
    m_stillShowAnswerWithWorkShape = other.m_stillShowAnswerWithWorkShape;
    m_question = other.m_question;
    m_choices = other.m_choices;
    m_correctChoice = other.m_correctChoice;
    // The copied choices are already fitted to this page, so refitting the copy does nothing until
    // the page changes.
    m_choicesPage = other.m_choicesPage;
    m_figuresPage = other.m_figuresPage;
    return *this;
}

// Content ---------------------------------------------------------------------------------------

void MExpQuestion::setQuestionMath(const MMathList& list)
{
    m_question = list;
    invalidateLayout();
    capturePreferences();
}

void MExpQuestion::setQuestionMath(MMathList&& list)
{
    m_question.takeItems(list);
    invalidateLayout();
    capturePreferences();
}

// Unlike setQuestionMath(), does not call capturePreferences(), so what was captured when the
// question was set stays.
void MExpQuestion::replaceQuestionFigures(MMathList&& list)
{
    m_question.takeItems(list);
    invalidateLayout();
}

// Makes no check for duplicates, does not refit the page and leaves the correct index alone,
// unlike setChoice().
bool MExpQuestion::replaceChoiceFigures(int i, MMathList&& list)
{
    if (i < 0 || i > 4)
        return false;
    m_choices[size_t(i)].takeItems(list);
    invalidateLayout();
    return true;
}

bool MExpQuestion::rewrapQuestionMath(int width)
{
    if (m_modificationStatus == 0)
        return false;
    // Wraps an unwrapped copy, so line breaks made for an earlier width do not mix with those for
    // the new one.
    MMathList story = m_question.unwrapped();
    story.wordWrap(width, nullptr);
    story.clearCachedSizes(1);
    m_question.takeItems(story);
    invalidateLayout();
    return true;
}

MMathList MExpQuestion::questionCopy() const
{
    return m_question;
}

// Compares only with the slots before i: choice 2 is checked against 0 and 1. Duplicates are found
// only if the slots are filled in rising order, since a late change to slot 0 is compared with
// nothing.
bool MExpQuestion::choiceFits(int i, const MMathList& list) const
{
    if (i < 0 || i > 4)
        return false;
    for (int j = 0; j < i; ++j) {
        if (list.isEqual(m_choices[size_t(j)]))
            return false;
    }
    return true;
}

void MExpQuestion::choiceStored(int i, int isCorrect)
{
    if (isCorrect)
        m_correctChoice = i;
    // Fitting needs all the lists, so it waits for the last slot. By then m_correctChoice must be
    // set, because a cut depends on it; that is why it is stored first.
    if (i == 4)
        fitChoicesToPage();
    // No list changes but the one stored, which comes measured as it is: the lists and their
    // figures keep their sizes, so fitting the choices measures no label again.
    m_questionMarkupKnown = false;
    MQuestion::invalidateLayout();
}

// False means nothing was stored: the index is outside 0 to 4, or an earlier choice is equal. A
// caller drawing wrong answers at random can then try another.
bool MExpQuestion::setChoice(int i, const MMathList& list, int isCorrect)
{
    if (!choiceFits(i, list))
        return false;
    m_choices[size_t(i)] = list;
    choiceStored(i, isCorrect);
    return true;
}

bool MExpQuestion::setChoice(int i, MMathList&& list, int isCorrect)
{
    if (!choiceFits(i, list))
        return false;
    // The items are taken only after the check, so a refused list is still whole in the caller's
    // hands.
    m_choices[size_t(i)].takeItems(list);
    choiceStored(i, isCorrect);
    return true;
}

bool MExpQuestion::setChoice(int i, const MMathObject& item, int isCorrect)
{
    return setChoice(i, MMathList(item), isCorrect);
}

bool MExpQuestion::choiceAt(int i, MMathList* out) const
{
    if (i < 0 || i > 4)
        return false;
    // A null out makes this a plain test of the index.
    if (out)
        *out = m_choices[size_t(i)];
    return true;
}

// The pointer follows the slot, not the answer: after a shuffle the same pointer can show a
// different choice.
const MMathList* MExpQuestion::choice(int i) const
{
    if (i < 0 || i > 4)
        return nullptr;
    return &m_choices[size_t(i)];
}

// Takes ownership of the shape; null removes the present one.
void MExpQuestion::setWorkShape(MShape* shape)
{
    replaceOwned(m_workShape, shape);
}

void MExpQuestion::setWorkShapeCopy(const MGeometryElement& element)
{
    setWorkShape(shapeCopyOf(element));
}

void MExpQuestion::setAnswerShape(MShape* shape)
{
    replaceOwned(m_answerShape, shape);
}

void MExpQuestion::setAnswerShapeCopy(const MGeometryElement& element)
{
    setAnswerShape(shapeCopyOf(element));
}

void MExpQuestion::setMultipleChoiceShape(MShape* shape)
{
    replaceOwned(m_multipleChoiceShape, shape);
}

void MExpQuestion::setWorkShapePlacement(int alwaysShow)
{
    m_alwaysShowWorkShape = alwaysShow;
}

void MExpQuestion::setStillShowAnswerWithWorkShape(int show)
{
    m_stillShowAnswerWithWorkShape = show;
}

void MExpQuestion::setSpecialFreeResponseAnswer(const MMathList& list)
{
    m_specialFreeResponseAnswer = list;
}

// Derived tests ---------------------------------------------------------------------------------

bool MExpQuestion::correctChoiceHasGraph() const
{
    const MMathList* correct = choice(m_correctChoice);
    return correct && listHoldsKind(*correct, MathObjectGraph);
}

bool MExpQuestion::correctChoiceHasNumberLine() const
{
    const MMathList* correct = choice(m_correctChoice);
    return correct && listHoldsKind(*correct, MathObjectLineGraph);
}

// Needs a non-empty special answer, the free response format and a multiple choice shape. A work
// shape alone does not prevent it, but a work shape together with an answer shape does.
bool MExpQuestion::usesSpecialFreeResponseAnswer() const
{
    return m_specialFreeResponseAnswer.count() > 0 && m_format == QuestionFreeResponse && m_multipleChoiceShape
           && !(m_workShape && m_answerShape);
}

bool MExpQuestion::isTextOnly() const
{
    if (m_questionGraph || m_numberLine || m_workShape)
        return false;
    if (!m_question.isManuallyEditable())
        return false;
    // Tests all five slots, including those past m_availableChoices.
    return std::all_of(m_choices.cbegin(), m_choices.cend(),
                       [](const MMathList& list) { return list.isManuallyEditable(); });
}

// Tells whether two of the first n choices have nearly the same numeric value, which the list
// comparison in setChoice() can miss when they are written differently. Choices that are not a
// single expression, or have no approximate value, are skipped. With n = -1 the available choices
// are tested; a count of 1 gives true and a count of 0 gives false.
bool MExpQuestion::hasEquivalentChoices(int n)
{
    if (n == -1)
        n = m_availableChoices;
    if (n == 1)
        return true;
    n = std::clamp(n, 0, int(m_choices.size()));
    std::array<double, std::tuple_size_v<decltype(m_choices)>> values;
    int known = 0;
    for (int i = 0; i < n; ++i) {
        const MExpression* expression = singleExpressionOf(m_choices[size_t(i)]);
        double value = 0.0;
        if (!expression || !expression->approximate(&value, 0, 0.0))
            continue;
        // Each value is compared with those kept so far: for 2, 5, 2 the third meets the first and
        // the answer is true.
        for (int k = 0; k < known; ++k) {
            if (nearlyEqual(value, values[size_t(k)], 4))
                return true;
        }
        values[size_t(known++)] = value;
    }
    return false;
}

// Answers true only when the text proves it. A question with one of these figures, or with no
// markup, matches nothing, not even itself.
bool MExpQuestion::printsSameText(const MExpQuestion& other) const
{
    const auto hasFigure = [](const MExpQuestion& q) {
        return q.m_workShape || q.m_multipleChoiceShape || q.m_questionGraph || q.m_numberLine;
    };
    if (hasFigure(*this) || hasFigure(other))
        return false;
    const CString& markup = questionMarkup();
    if (markup.isEmpty())
        return false;
    if (!m_showLabelText && !other.m_showLabelText)
        return markup == other.questionMarkup();
    const auto printed = [](const MExpQuestion& q) {
        return q.m_showLabelText ? escapeHtml(q.m_labelText) + q.questionMarkup() : q.questionMarkup();
    };
    // Only the joined text counts, so a shown label followed by its question can equal an
    // unlabelled question with the same whole text.
    return printed(*this) == printed(other);
}

// Equal, non-empty results for two questions mean that printsSameText() holds for them. An empty
// result means the text cannot decide.
CString MExpQuestion::printedQuestionText() const
{
    if (m_workShape || m_multipleChoiceShape || m_questionGraph || m_numberLine)
        return CString();
    const CString& markup = questionMarkup();
    if (markup.isEmpty())
        return CString();
    return m_showLabelText ? escapeHtml(m_labelText) + markup : markup;
}

const CString& MExpQuestion::questionMarkup() const
{
    if (m_questionMarkupKnown)
        return m_questionMarkup;
    // Set before the work starts, so a failure is remembered as an empty string and not tried
    // again until the layout is invalidated.
    m_questionMarkupKnown = true;
    m_questionMarkup = CString();
    // Writing markup leaves the items as they are.
    auto& math = const_cast<MMathList&>(m_question);
    CString markup;
    for (int i = 0; i < math.count(); ++i) {
        MMathObject* item = math.at(i);
        const int notation = item->supportsNotation(NotationAsciiMath) ? NotationAsciiMath : NotationTeX;
        const CString piece = item->supportsNotation(notation) ? item->delimitedMarkup(notation) : CString();
        // All or nothing: one item without markup leaves the cached text empty, since a partial
        // text could make different questions look equal.
        if (piece.isEmpty())
            return m_questionMarkup;
        markup += piece;
    }
    m_questionMarkup = markup;
    return m_questionMarkup;
}

// Editing texts ---------------------------------------------------------------------------------

CString MExpQuestion::choiceTextForEditing(int i) const
{
    if (i < 0 || i > 4)
        return CString("Internal error 75");
    const MMathList& list = m_choices[size_t(i)];
    if (!list.isManuallyEditable())
        return CString("This choice can not be manually edited.");
    // A list past the available count may still be stored, for instance after a page cut, but is
    // shown as empty. The editable test comes first, so a leftover figure gives the message
    // instead.
    if (i >= m_availableChoices)
        return CString();
    return list.toMarkedText();
}

CString MExpQuestion::questionTextForEditing() const
{
    if (!m_question.isManuallyEditable())
        return CString("This question can not be manually edited.");
    return m_question.toMarkedText();
}

// Fitting to a page -----------------------------------------------------------------------------

void MExpQuestion::setPrintableHeight(int twips)
{
    printableHeightTwips.store(twips);
}

int MExpQuestion::printableHeight()
{
    return printableHeightTwips.load();
}

void MExpQuestion::workWithAnswer(MShape* combined) const
{
    if (!m_workShape)
        return;
    MShape* work = combined->addShapeCopy(*m_workShape);
    // Room is made in the copy inside combined, so m_workShape itself stays unchanged. An answer
    // shape without a work shape adds nothing.
    if (m_answerShape) {
        makeRoomForAnswer(work, *m_answerShape);
        combined->addShapeCopy(*m_answerShape);
    }
}

void MExpQuestion::fitChoicesToPage()
{
    fitChoicesToPage(false);
}

void MExpQuestion::refitChoicesToPage()
{
    const MQuestionPage page = currentPage();
    if (m_choicesPage == page)
        return;
    if (m_choicesPage == MQuestionPage()) {
        m_choicesPage = page;
        return;
    }
    // Undoes the last cut before fitting afresh. If 5 choices were cut to 3, m_choicesLeftOut is 2
    // and 5 are available again. The base class call restores the shown count without drawing a
    // new place for the correct choice.
    if (m_choicesLeftOut > 0) {
        m_availableChoices += m_choicesLeftOut;
        m_choicesLeftOut = 0;
        MQuestion::setNumChoices(std::max(int(m_numChoices), int(m_choicesWanted)));
    }
    if (m_spaceWanted > 0) {
        m_spaceAfter = m_spaceWanted;
        m_spaceWanted = 0;
    }
    fitChoicesToPage(true);
    MQuestion::invalidateLayout();
}

// Finds how many choices fit below the question and its work figure, drops the rest, then reduces
// the space after the question if needed. What was taken away is recorded for
// refitChoicesToPage(). With keepOrder the correct choice moves only if it must; otherwise a cut
// among the shown choices gives it a random slot.
void MExpQuestion::fitChoicesToPage(bool keepOrder)
{
    m_choicesPage = currentPage();
    if (m_questionGraph || m_numberLine || m_answerGraph || m_multipleChoiceShape)
        return;
    const int a = printableHeight();
    // The first line as the page draws it, over lines of its own where it is wider than the page.
    MLayoutBox questionBox = m_question.measure();
    const MLayoutBox number = numberLabelBox();
    MMathList brokenQuestion;
    {
        MScratchContext ctx;
        ctx->setupTwipMapping(0, 1.0);
        if (questionOverLines(ctx.get(), number.width(), questionBox.width(), &brokenQuestion))
            questionBox = brokenQuestion.measure();
    }
    MMathList& questionLine = brokenQuestion.isEmpty() ? m_question : brokenQuestion;
    int width = questionBox.width();
    // The gaps over and under the work figure, or under the question without one.
    int gaps = 85;
    MShape figure;
    MShape* work = nullptr;
    if (m_workShape && m_alwaysShowWorkShape) {
        workWithAnswer(&figure);
        work = &figure;
        gaps = 225;
        width = std::max(width, figure.size().width);
    }
    // The height over choices that take choicesHeight: as it is where the question fits the page,
    // else with the figures drawn smaller (figureScales).
    const int whole = questionBox.height() + gaps + figure.size().height;
    const auto above = [&](int choicesHeight) {
        if (whole + choicesHeight < a)
            return whole;
        MLayoutBox box = questionBox;
        double questionScale = 1.0;
        double workScale = 1.0;
        // Works on a copy of the box, so each call starts from the full size. The extra twip
        // matches the strict test above: a total equal to the page height does not fit.
        figureScales(questionLine, number, &box, work, gaps + choicesHeight + 1, &questionScale, &workScale);
        if (questionScale == 1.0 && workScale == 1.0)
            return whole;
        return number.joinHorizontally(box).height() + gaps + int(std::ceil(workScale * figure.size().height));
    };

    const int n = std::min(int(m_availableChoices), int(m_choices.size()));
    // With a page of 14832 twips and 10000 above the choices, the room is 4831, the largest height
    // that still keeps the total below the page height.
    std::array<int, 5> heights = arrangedChoiceHeights(n, width, a - whole - 1);
    // Where they do not all fit, arranged in the room the figures leave drawn as small as they may be.
    if (n > 0 && whole + heights[size_t(n - 1)] >= a)
        heights = arrangedChoiceHeights(n, width, a - above(a) - 1);
    int c = above(0);
    // The heights are running totals: entry i covers choices 0 to i together. Choices 0 and 1 are
    // never cut. Past the shown count, a cut waits until it lies after the correct choice, which
    // would otherwise be lost.
    for (int i = 0; i < n; ++i) {
        c = above(heights[size_t(i)]) + heights[size_t(i)];
        // A cut among the shown choices moves a correct choice after it in among the rest.
        if (i > 1 && c >= a && (i > m_correctChoice || i < m_numChoices)) {
            m_choicesWanted = std::max(m_choicesWanted, m_numChoices);
            // Added up rather than set, because a question can be cut more than once before it is
            // refitted. If choice 3 of 5 is the first not to fit, this adds 2.
            m_choicesLeftOut += m_availableChoices - i;
            m_availableChoices = i;
            if (i < m_numChoices && keepOrder) {
                // Laid out again on another page: the key moves no further than it must.
                if (m_correctChoice >= i) {
                    // With i = 3 and the correct choice in slot 4, slots 2 and 4 change places and
                    // the correct index becomes 2. The "none of these" index follows if it was in
                    // either slot.
                    std::swap(m_choices[size_t(i - 1)], m_choices[size_t(m_correctChoice)]);
                    if (m_choiceIsNoneOfThese == i - 1)
                        m_choiceIsNoneOfThese = m_correctChoice;
                    else if (m_choiceIsNoneOfThese == m_correctChoice)
                        m_choiceIsNoneOfThese = i - 1;
                    m_correctChoice = i - 1;
                }
                MQuestion::setNumChoices(i);
            } else if (i < m_numChoices) {
                setNumChoices(i);
            }
            invalidateLayout();
            break;
        }
    }

    if (m_format == QuestionMultipleChoice && a >= c && a - c < m_spaceAfter) {
        // With a = 14832, c = 14000 and a space of 1440, the space becomes 832 and 1440 is kept
        // for a later refit.
        m_spaceWanted = std::max(m_spaceWanted, m_spaceAfter);
        m_spaceAfter = a - c;
    }
}

// Choices ---------------------------------------------------------------------------------------

int MExpQuestion::setNumChoices(int n)
{
    if (MQuestion::setNumChoices(n) == 0)
        return 0;
    // The correct choice goes to a random shown slot by a swap, which also brings it back when the
    // new count would hide it. With the correct choice in slot 4, three shown and c = 1, slots 1
    // and 4 change places.
    const int c = randomInt(0, m_numChoices - 1);
    if (m_correctChoice >= 0 && m_correctChoice < int(m_choices.size()) && c != m_correctChoice)
        std::swap(m_choices[size_t(c)], m_choices[size_t(m_correctChoice)]);
    m_correctChoice = c;
    return 1;
}

// True when at least three choices are available but fewer than two differ from a plain 0, the
// filler of an unset slot: 7, 0, 0, 0, 0 has one real choice.
bool MExpQuestion::lacksChoices()
{
    if (m_availableChoices < 3)
        return false;
    int real = 0;
    const int available = std::min(int(m_availableChoices), int(m_choices.size()));
    for (int i = 0; i < available; ++i) {
        const MExpression* expression = singleExpressionOf(m_choices[size_t(i)]);
        if (!expression || !expression->equalsInteger(0)) {
            if (++real == 2)
                return false;
        }
    }
    return true;
}

// Unset slots all hold 0 and would count as equivalent, so a question that lacks choices is
// exempt, as is one with a nonzero skip.
bool MExpQuestion::failsChoiceCheck(int skip)
{
    return !lacksChoices() && skip == 0 && hasEquivalentChoices(-1);
}

void MExpQuestion::shuffleChoices(int allowSamePosition)
{
    const int shown = std::min(int(m_numChoices), int(m_choices.size()));
    const int k = m_correctChoice;
    const auto pass = [this, shown]() {
        for (int i = 0; i <= shown - 2; ++i) {
            // Picks from the slots not yet settled, i to shown - 1, so choices past the shown
            // count stay in place. Both indexes are updated with each swap.
            const int e = i + threadRand() % (shown - i);
            std::swap(m_choices[size_t(i)], m_choices[size_t(e)]);
            if (m_correctChoice == i)
                m_correctChoice = e;
            else if (m_correctChoice == e)
                m_correctChoice = i;
            if (m_choiceIsNoneOfThese == i)
                m_choiceIsNoneOfThese = e;
            else if (m_choiceIsNoneOfThese == e)
                m_choiceIsNoneOfThese = i;
        }
    };
    pass();

    // The correct choice has to leave slot k only when the scramble preference is on, the caller
    // does not allow the same position, and k is one of at least two shown slots.
    const bool mustMove = MPreferences::global().scramble && allowSamePosition == 0 && shown >= 2 && k >= 0
                          && k < shown;
    if (mustMove) {
        // One pass leaves it in place about once in shown times, half the time with two choices,
        // so a few passes normally suffice.
        for (int tries = 1; tries < maxShufflePasses && m_correctChoice == k; ++tries)
            pass();
        if (m_correctChoice == k) {
            // Practically unreachable; keeps the promise that the correct choice moves.
            const int other = (k + 1) % shown;
            std::swap(m_choices[size_t(k)], m_choices[size_t(other)]);
            if (m_choiceIsNoneOfThese == k)
                m_choiceIsNoneOfThese = other;
            else if (m_choiceIsNoneOfThese == other)
                m_choiceIsNoneOfThese = k;
            m_correctChoice = other;
        }
    }
    // The order decides which choices share a row or a column: an order that fitted the page may
    // not fit it now.
    if (!m_choices[4].isEmpty())
        fitChoicesToPage();
    invalidateLayout();
}

template <class F>
bool MExpQuestion::anyList(F test) const
{
    if (test(m_question) || test(m_specialFreeResponseAnswer))
        return true;
    return std::any_of(m_choices.cbegin(), m_choices.cend(), test);
}

// Also drops the list sizes and figure label layouts that choiceStored() keeps by calling the base
// class version instead.
void MExpQuestion::invalidateLayout()
{
    // The display options may have changed, and the markup with them.
    m_questionMarkupKnown = false;
    m_question.clearCachedSizes(1);
    for (MMathList& list : m_choices)
        list.clearCachedSizes(1);
    m_specialFreeResponseAnswer.clearCachedSizes(1);
    for (MShape* shape : {m_workShape, m_answerShape, m_multipleChoiceShape}) {
        if (shape)
            shape->invalidateLabelLayouts();
    }
    m_layoutValid = 0;
}

bool MExpQuestion::containsKind(int kind)
{
    if (anyList([kind](const MMathList& list) { return list.containsKindOrVariable(kind); }))
        return true;
    for (MShape* shape : {m_workShape, m_answerShape, m_multipleChoiceShape}) {
        if (shape && shape->labelsContainKind(kind))
            return true;
    }
    return false;
}

bool MExpQuestion::containsGraphics()
{
    if (anyList([](const MMathList& list) { return list.hasLineArt(); }))
        return true;
    for (MShape* shape : {m_workShape, m_answerShape, m_multipleChoiceShape}) {
        if (shape && shape->hasLineArt())
            return true;
    }
    return false;
}

// Archive ---------------------------------------------------------------------------------------

void MExpQuestion::serialize(CArchive& ar)
{
    // The base class part comes first in both directions. The reading half must take the fields in
    // exactly the order in which the storing half writes them.
    MQuestion::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(expquestionArchiveVersion);
        m_question.serialize(ar);
        for (MMathList& choice : m_choices)
            choice.serialize(ar);
        ar.writeInt32(m_correctChoice);
        storeOptionalDrawing(ar, m_questionGraph);
        storeOptionalDrawing(ar, m_numberLine);
        storeOptionalDrawing(ar, m_answerGraph);
        ar.writeInt32(m_workShape ? 1 : 0);
        if (m_workShape) {
            m_workShape->MShape::serialize(ar);
            // Written only along with a work shape, and read under the same condition.
            ar.writeInt32(m_alwaysShowWorkShape);
        }
        storeOptionalShape(ar, m_answerShape);
        storeOptionalShape(ar, m_multipleChoiceShape);
        m_specialFreeResponseAnswer.serialize(ar);
        ar.writeInt32(m_stillShowAnswerWithWorkShape);
        return;
    }

    const std::int32_t version = ar.readInt32();
    if (version > expquestionArchiveVersion)
        throwFutureVersionError();
    // Parts an older version lacks keep their defaults.
    deleteDrawings();
    m_alwaysShowWorkShape = 0;
    m_stillShowAnswerWithWorkShape = 0;
    m_specialFreeResponseAnswer.deleteAll();
    m_suppressChoices = 0;
    m_questionMarkupKnown = false;

    m_question.serialize(ar);
    for (MMathList& choice : m_choices)
        choice.serialize(ar);
    const std::int32_t correct = ar.readInt32();
    if (correct < 0 || correct > 4)
        MArchiveInvalidIndex().throwSelf();
    // Checked before it is stored, because other methods index m_choices with it directly; a 5
    // would reach past the last slot.
    m_correctChoice = correct;
    // Each loaded object goes straight into its member, so if a later read throws, the destructor
    // still frees it.
    m_questionGraph = loadOptionalDrawing<MGraph>(ar);
    m_numberLine = loadOptionalDrawing<MLineGraph>(ar);
    m_answerGraph = loadOptionalDrawing<MGraph>(ar);
    if (version >= 2) {
        if (ar.readInt32() != 0) {
            m_workShape = loadShape(ar);
            m_alwaysShowWorkShape = ar.readInt32();
        }
        if (ar.readInt32() != 0)
            m_answerShape = loadShape(ar);
    }
    if (version >= 3) {
        if (ar.readInt32() != 0)
            m_multipleChoiceShape = loadShape(ar);
        m_specialFreeResponseAnswer.serialize(ar);
    }
    if (version >= 4)
        m_stillShowAnswerWithWorkShape = ar.readInt32();
    m_layoutValid = 0;
}
