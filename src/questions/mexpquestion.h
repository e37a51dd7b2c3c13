#pragma once

#include "mmathlist.h"
#include "mquestion.h"

#include <array>
#include <cstdint>

class MGeometryElement;
class MGraph;
class MLineGraph;
class MMathObject;
class MShape;

// The question every generator makes: a question text of math objects, up to five answer choices
// with the index of the correct one, and optional drawings (graph, number line, figures for the
// work, the answer and multiple choice only) with flags that decide when they show.
//
// No operation sets the question graph, the number line or the answer graph: they arrive with
// stored questions and are copied, stored, drawn under a free-response question and exported
// like the rest.
class MExpQuestion : public MQuestion
{
    VELTO_DECLARE_SERIAL(MExpQuestion)

public:
    // Question and every choice the number 0, no drawings.
    MExpQuestion();
    MExpQuestion(const MExpQuestion& other);
    MExpQuestion& operator=(const MExpQuestion& other) { return assign(other); }
    ~MExpQuestion() override;

    // Question fields back to their defaults, question and choices 0, drawing pointers cleared
    // without deleting them. The special free-response answer keeps its items.
    void reset();
    // Deep copy of the other question.
    MExpQuestion& assign(const MExpQuestion& other);

    // Content
    // Copies the list and records the preferences in force.
    void setQuestionMath(const MMathList& list);
    // As above, taking the list's items over instead of copying them.
    void setQuestionMath(MMathList&& list);
    MMathList questionCopy() const;
    const MMathList& questionMath() const { return m_question; }
    // Refused for i outside 0 to 4 or a list equal to one of the choices before it. Setting
    // choice 4 fits the choices to a page.
    bool setChoice(int i, const MMathList& list, int isCorrect);
    // As above, taking the list's items over instead of copying them.
    bool setChoice(int i, MMathList&& list, int isCorrect);
    bool setChoice(int i, const MMathObject& item, int isCorrect);
    bool choiceAt(int i, MMathList* out) const;
    // Choice i itself, or null outside 0 to 4.
    const MMathList* choice(int i) const;
    int correctChoice() const { return m_correctChoice; }

    // Drawings; the question owns them. The pointer setters take over their argument (or null).
    void setWorkShape(MShape* shape);
    void setWorkShapeCopy(const MGeometryElement& element);
    void setAnswerShape(MShape* shape);
    void setAnswerShapeCopy(const MGeometryElement& element);
    void setMultipleChoiceShape(MShape* shape);
    // Whether the work shape is drawn in multiple choice too.
    void setWorkShapePlacement(int alwaysShow);
    void setStillShowAnswerWithWorkShape(int show);
    void setSpecialFreeResponseAnswer(const MMathList& list);

    MGraph* questionGraph() const { return m_questionGraph; }
    MLineGraph* numberLine() const { return m_numberLine; }
    MGraph* answerGraph() const { return m_answerGraph; }
    MShape* workShape() const { return m_workShape; }
    MShape* answerShape() const { return m_answerShape; }
    // Fills combined (empty) with a copy of the work figure and, over it, the answer figure, as the
    // answered question shows them: the copy makes room for the answer (its axis numbers off the
    // answer's marks, gaps in its gridlines under the answer's letters). Without a work figure,
    // combined stays empty.
    void workWithAnswer(MShape* combined) const;
    MShape* multipleChoiceShape() const { return m_multipleChoiceShape; }
    bool alwaysShowWorkShape() const { return m_alwaysShowWorkShape != 0; }
    bool stillShowAnswerWithWorkShape() const { return m_stillShowAnswerWithWorkShape != 0; }
    const MMathList& specialFreeResponseAnswer() const { return m_specialFreeResponseAnswer; }
    bool suppressChoices() const { return m_suppressChoices != 0; }
    void setSuppressChoices(bool suppress) { m_suppressChoices = suppress ? 1 : 0; }

    // Derived tests
    bool correctChoiceHasGraph() const;
    bool correctChoiceHasNumberLine() const;
    bool usesSpecialFreeResponseAnswer() const;
    // No graph, number line or work shape, and the question and all five choices editable as text.
    bool isTextOnly() const;
    // Whether two of the first n choices (n = -1: the available ones) that are single expressions
    // with a value have nearly equal values.
    bool hasEquivalentChoices(int n);
    // Whether both questions print the same question text: the prompt when it shows, then the math
    // as markup. A question with a figure, or with an item that has no markup, prints like no other.
    bool printsSameText(const MExpQuestion& other) const;
    // The text printsSameText compares: the label when it shows, then the question markup; empty
    // for a question that prints like no other. Suits hashing.
    CString printedQuestionText() const;

    // Texts for the edit dialog.
    CString choiceTextForEditing(int i) const;
    CString questionTextForEditing() const;

    // Keeps a multiple-choice question from growing taller than a page with its choices arranged
    // as the page prints them: may lower availableChoices and spaceAfter. The question remembers the
    // page it was fitted to.
    void fitChoicesToPage();
    // On a page other than the one its choices were fitted to, the choices left out come back after
    // those shown and the question is fitted to this page. A question read from a file takes the
    // page it is first laid out on as its own.
    void refitChoicesToPage();
    // The page the question's figures were sized for (none yet: all zero); its set sizes them.
    const MQuestionPage& figuresPage() const { return m_figuresPage; }
    void setFiguresPage(const MQuestionPage& page) { m_figuresPage = page; }
    // Figures sized for another page: the list's items take the place of the question math's, or of
    // choice i's (false outside 0 to 4), which they show at another size. The key, the choices'
    // order and the preferences the question records stay.
    void replaceQuestionFigures(MMathList&& list);
    bool replaceChoiceFigures(int i, MMathList&& list);
    // A story (words with math among them) that wordWrap set out as the question math, set out to
    // width instead (MMathList::unwrapped); false, and nothing changed, for a question the teacher
    // edited.
    bool rewrapQuestionMath(int width);

    // Height of the document's printable area in twips, which fitChoicesToPage fits to. The
    // document sets it when its page setup changes; read from any thread.
    static void setPrintableHeight(int twips);
    static int printableHeight();

    // MQuestion
    void serialize(CArchive& ar) override;
    // Shows n choices (as the base) and moves the correct choice to a random shown place; 1, or 0
    // when refused.
    int setNumChoices(int n) override;
    // The four formats, and below them the special options the question uses.
    void showFormatsDialog() override;
    void invalidateLayout() override;
    bool failsChoiceCheck(int skip) override;
    // Fewer than two real choices (anything but the placeholder 0) among the available ones.
    bool lacksChoices() override;
    bool containsKind(int kind) override;
    bool containsGraphics() override;
    void shuffleChoices(int allowSamePosition) override;
    // Measures and, unless measureOnly, draws the question from its top-left corner downward.
    // fixedGrid forces two choices to a row and bypasses the cached size.
    MIntSize paintBody(MPaintContext* ctx, MIntPoint* origin, int measureOnly, int drawNumber,
                       int fixedGrid) override;
    MIntSize paintAnswerKeyEntry(MPaintContext* ctx, MIntPoint* origin, int measureOnly) override;
    // The rectangle (y upward) that the body prints into when drawn with its top-left corner at
    // origin: the boxes of what it draws, the revealed answer among them, without the room kept
    // below it and at its right.
    MIntRect printedArea(MPaintContext* ctx, const MIntPoint& origin);
    // The record of the question for the online service; the caller owns it.
    MLumoQuestion* buildExport() override;
    // The question as one line of plain text, with the answer when answers are revealed.
    CString plainText() override;

    // The device-pixel rectangle the drawn question covers at zoomPercent, measured from its origin.
    void renderExtent(QRect* out, int zoomPercent, int fixedGrid);
    // Whether the two-to-a-row choice grid at scale 1 is narrower than width.
    bool choicesFitWidth(int width);

    // Number of columns of the document (1 or 2), which decides the smallest question width. The
    // document sets it when it changes; read from any thread.
    static void setDocumentColumns(int columns);
    static int documentColumns();
    // The document's question widths in twips, across the page and in one of two columns, which
    // word problems wrap their stories to. The document sets them when its page setup or column
    // count changes; read from any thread.
    // What the document keeps of a page's width beside the question width.
    static constexpr int questionIndent = 1152;
    static void setQuestionWidths(int questionWidth, int columnQuestionWidth);
    static int questionWidth();
    static int columnQuestionWidth();
    // A figure drawn to a width in inches that just fits Letter with the factory margins, made as
    // much narrower as the document's page lets questions be (A4, wider margins).
    static double pageFigureInches(double inchesOnLetter);
    // How much smaller than on Letter with the factory margins a figure of fixed size is made on the
    // document's page: its question width and printable height over Letter's, never more than 1.
    static double pageFigureScale();
    // 10080 in a one-column document, else 4320.
    static int minimumWidth();

private:
    // Whether list may become choice i: i within 0 to 4 and no choice before it equal.
    bool choiceFits(int i, const MMathList& list) const;
    // What setting choice i does besides storing it.
    void choiceStored(int i, int isCorrect);
    // fitChoicesToPage; keepOrder moves a correct choice that is left out to the last shown place
    // (no random draw: the same page gives the same question).
    void fitChoicesToPage(bool keepOrder);
    // The lists whose items the question shows: question, five choices, special answer.
    template <class F>
    bool anyList(F test) const;
    void deleteDrawings();
    // The question math as delimited markup, AsciiMath where the item has it, else TeX; empty when
    // some item has neither. Written on first use and kept until the math or the display options
    // change.
    const CString& questionMarkup() const;

    // Layout and drawing helpers (mexpquestion_paint.cpp).
    // paintBody, and with printed the rectangle printedArea gives (the cached size not used then).
    MIntSize layoutBody(MPaintContext* ctx, MIntPoint* origin, int measureOnly, int drawNumber, int fixedGrid,
                        MIntRect* printed);
    struct ChoiceBlock;
    // Choice i's box, and its letter's and content's when asked.
    MLayoutBox choiceBox(MPaintContext* ctx, int i, MLayoutBox* letterBox = nullptr, MLayoutBox* contentBox = nullptr);
    // A choice with line art, which may be drawn smaller to stand across the page.
    bool choiceIsFigure(int i) const;
    void drawChoice(MPaintContext* ctx, int i, int x, int baseline, bool marked, double scale = 1.0);
    // Measures the first n choices.
    void measureChoices(MPaintContext* ctx, ChoiceBlock* block, int n);
    // The width the choices may take under question content that wide.
    static int choicesWidth(int contentWidth);
    // The width the choices may take across the page.
    static int choicesPageWidth();
    // Element k: the height of the first k + 1 of n choices as the page arranges them under
    // question content that wide, with room (twips) left below it on the page.
    std::array<int, 5> arrangedChoiceHeights(int n, int contentWidth, int room);
    // The scale a work figure with room for its answer (workWithAnswer) is drawn at to stand in room
    // (twips high) on a page: 1 where it fits, else as much smaller as the room needs, never so small
    // that its text falls under 7 pt or the figure under the smallest scale of a figure choice.
    static double workFigureScale(MShape& combined, int room);
    // How much smaller a question taller than a page draws its figures. Its first line is numberBox
    // beside questionBox; under it stand the work figure (combined, or null) and `under` twips of
    // other ink. First the math, where it holds a figure, as far as its text stays at 7 pt
    // (questionBox becomes the box of the math drawn smaller); then the work figure, as
    // workFigureScale allows.
    static void figureScales(MMathList& questionLine, const MLayoutBox& numberBox, MLayoutBox* questionBox,
                             MShape* combined, int under, double* questionScale, double* workScale);
    // The question's math as the first line of a page draws it after a number numberWidth wide: a
    // sum, or else words, wider than the line the page gives it go on over lines of their own (out).
    // False where it is drawn as it stands (questionWidthNow wide).
    bool questionOverLines(MPaintContext* ctx, int numberWidth, int questionWidthNow, MMathList* out);
    // The number and label that start the first line, and their box.
    QString numberLabelText(int drawNumber) const;
    MLayoutBox numberLabelBox() const;
    // The answer drawn under or beside a revealed free-response question, when it shows.
    bool showsFreeResponseAnswer() const;

    MMathList m_question;
    std::array<MMathList, 5> m_choices;
    MGraph* m_questionGraph = nullptr;
    MLineGraph* m_numberLine = nullptr;
    MGraph* m_answerGraph = nullptr;
    MShape* m_workShape = nullptr;
    std::int32_t m_alwaysShowWorkShape = 0;
    MShape* m_answerShape = nullptr;
    MShape* m_multipleChoiceShape = nullptr;
    MMathList m_specialFreeResponseAnswer;
    std::int32_t m_stillShowAnswerWithWorkShape = 0;
    std::int32_t m_correctChoice = 0;
    std::uint8_t m_suppressChoices = 0;
    mutable CString m_questionMarkup;
    mutable bool m_questionMarkupKnown = false;
    // The page the choices were fitted to.
    MQuestionPage m_choicesPage;
    MQuestionPage m_figuresPage;
};
