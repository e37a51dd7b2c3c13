#pragma once

#include "cobject.h"
#include "cstring.h"
#include "mintgeometry.h"
#include "mlayoutbox.h"
#include "mprintable.h"

#include <QDateTime>
#include <QStringList>

#include <array>
#include <cstdint>

class CArchive;
class MLumoQuestion;
class MPaintContext;

// Question format codes. A set also reports 11 when its questions differ in format.
enum MQuestionFormat : int {
    QuestionMultipleChoice = 8,
    QuestionFreeResponse = 9,
    QuestionFormatUnset = 10,
};

// The page a question is laid out for, as the document publishes it: the printable height, the
// widths a question and a column's question get, and the number of columns. All zero: none.
struct MQuestionPage
{
    int printableHeight = 0;
    int questionWidth = 0;
    int columnQuestionWidth = 0;
    int columns = 0;
    bool operator==(const MQuestionPage&) const = default;
};

// One question of a question set: everything that does not depend on its content (number,
// format, choice counts and letters, "None of these", spacing, placement, edit record and the
// identity constants that keep a set from repeating a question). Content, layout and drawing
// belong to the subclass. Owned by its set; never shared between threads.
class MQuestion : public CObject, public MPrintable
{
public:
    MQuestion();
    MQuestion(const MQuestion& other);
    MQuestion& operator=(const MQuestion&) = delete;
    ~MQuestion() override;

    // CObject: fixed fields and a key/value list, version 4.
    void serialize(CArchive& ar) override;
    void selfTest() override {}

    // Plain text of the question; empty here.
    virtual CString plainText();
    // n lowered to availableChoices and shown; 0 (no change) unless 2 <= n <= 5.
    virtual int setNumChoices(int n);
    // Four copies of the question, free response and multiple choice, answers hidden and
    // revealed, in a modal dialog.
    virtual void showFormatsDialog();
    virtual void invalidateLayout();
    virtual bool failsChoiceCheck(int skip) = 0;
    virtual bool lacksChoices() = 0;
    virtual bool containsKind(int kind);
    virtual bool containsGraphics();
    virtual void shuffleChoices(int allowSamePosition) = 0;
    // Measures and, unless measureOnly, draws the question with its top-left corner at origin.
    virtual MIntSize paintBody(MPaintContext* ctx, MIntPoint* origin, int measureOnly, int drawNumber,
                               int fixedGrid) = 0;
    virtual MIntSize paintAnswerKeyEntry(MPaintContext* ctx, MIntPoint* origin, int measureOnly) = 0;
    // A new export record owned by the caller.
    virtual MLumoQuestion* buildExport() = 0;
    virtual void emptyHook() {}

    // MPrintable: the whole question hangs below the baseline (descent = height); no number.
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;
    bool supportsNotation(int notation) override;

    // Setters; refused values return false and change nothing.
    int setSpaceAfter(int twips);
    void adjustSpaceAfter(int delta);
    bool setNumber(int n);
    bool setFormat(int code);
    // 9 always; 8 and 10 only while the question has choices.
    bool setFormatChecked(int code);
    bool setAvailableChoices(int n);
    void setChoiceLetters(const char* letters);
    void choiceLetters(char* letters) const;
    void setIdentityConstants(int kind, int v1, int v2, int v3, int v4, int v5, int v6);
    bool identityEquals(const MQuestion& other) const;
    // A random shown choice becomes "None of these" when allowed and more than two choices exist.
    void placeNoneOfThese();
    void markModified(const QDateTime& time);
    // Records the Units and VariablePreference preferences in force.
    void capturePreferences();
    bool hitTest(int page, const MIntPoint& point, MIntRect* out) const;
    bool canBecomeMultipleChoice();
    // Every field of the other question, except the placement's page; width and height only
    // when the other's layout is valid.
    void copyFields(const MQuestion& other);
    void resetFields();

    // Fields
    int spaceAfter() const { return m_spaceAfter; }
    int number() const { return m_number; }
    bool isNumbered() const { return m_numbered != 0; }
    void setNumbered(int numbered) { m_numbered = numbered ? 1 : 0; }
    int format() const { return m_format; }
    int numChoices() const { return m_numChoices; }
    int availableChoices() const { return m_availableChoices; }
    // How many of its choices the question left out to fit its page.
    int choicesLeftOut() const { return m_choicesLeftOut; }
    int choiceIsNoneOfThese() const { return m_choiceIsNoneOfThese; }
    void setChoiceIsNoneOfThese(int index) { m_choiceIsNoneOfThese = index; }
    bool allowChoiceIsNoneOfThese() const { return m_allowChoiceIsNoneOfThese != 0; }
    void setAllowChoiceIsNoneOfThese(int allow) { m_allowChoiceIsNoneOfThese = allow ? 1 : 0; }
    char choiceLetter(int index) const;
    const CString& labelText() const { return m_labelText; }
    // The lead-in text of the question (stored and copied with it).
    void setPrompt(const CString& text) { m_labelText = text; }
    bool showLabelText() const { return m_showLabelText != 0; }
    bool answersRevealed() const { return m_answersRevealed != 0; }
    void setAnswersRevealed(int revealed) { m_answersRevealed = revealed ? 1 : 0; }
    // A cached layout holds only on the page it was made for.
    bool isLayoutValid() const { return m_layoutValid != 0 && m_layoutPage == currentPage(); }
    // The page the document publishes now (any thread).
    static MQuestionPage currentPage();
    const MPlacement& placement() const { return m_placement; }
    MPlacement& placement() { return m_placement; }
    int modificationStatus() const { return m_modificationStatus; }
    const QDateTime& lastModifiedDateTime() const { return m_lastModifiedDateTime; }
    int preferenceUnits() const { return m_preferenceUnits; }
    int preferenceVariablePreference() const { return m_preferenceVariablePreference; }
    int identityConstant(int index) const;
    const std::array<std::int32_t, 7>& identityConstants() const { return m_identityConstants; }

protected:
    // Runs the formats dialog. Extra rows, when given, are listed from row 6 below a third line in
    // row 5, and the vertical lines reach down to row 5.
    void execFormatsDialog(const QStringList& extraRows);

    std::int32_t m_spaceAfter = 480;
    std::int32_t m_number = 0;
    std::int32_t m_numbered = 1;
    std::int32_t m_format = QuestionFormatUnset;
    std::int32_t m_numChoices = 4;
    std::int32_t m_availableChoices = 5;
    std::int32_t m_choicesLeftOut = 0;
    // How many choices it showed before it left some out.
    std::int32_t m_choicesWanted = 0;
    // The space after it before a page too short for both lowered it; 0 when not lowered.
    std::int32_t m_spaceWanted = 0;
    std::int32_t m_choiceIsNoneOfThese = -1;
    std::int32_t m_allowChoiceIsNoneOfThese = 1;
    std::array<char, 5> m_choiceLetters = {'A', 'B', 'C', 'D', 'E'};
    CString m_labelText;
    std::int32_t m_answersRevealed = 0;
    std::int32_t m_showLabelText = 0;
    std::int32_t m_layoutValid = 0;
    MQuestionPage m_layoutPage;
    MPlacement m_placement;
    std::int32_t m_modificationStatus = 1;
    QDateTime m_lastModifiedDateTime;
    std::int32_t m_preferenceUnits = 0;
    std::int32_t m_preferenceVariablePreference = 0;
    std::array<std::int32_t, 7> m_identityConstants = {};
};
