/*
 * Stores one hand-written question, builds the finished MExpQuestion from it, and lets an existing
 * question be edited through a temporary set. The settings exist twice, in the set and in its
 * editor: generating reads the editor's copy when there is one, while serializing and refitting
 * use the set's own. settingsToDialog and settingsFromDialog carry the whole block across, so
 * whatever changes one copy must pass it on before the other is used. The free functions at the
 * end fill a set from a question, run its editor and copy the result back.
 */
#include "mcustomquestiongenerator.h"

#include "applicationwindow.h"
#include "carchive.h"
#include "checksums.h"
#include "mcustomquestionoptions.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>
#include <memory>

VELTO_IMPLEMENT_SERIAL(MCustomQuestionGenerator, "CObject", 1)

namespace {

// Answers and choices are wrapped to six inches.
constexpr int kCustomChoiceWrapWidth = 8640;

} // namespace

// An index outside 0 to 3 counts as not filled, so callers need no range check. Only a flag of
// exactly 1 counts as a graph.
bool MCustomQuestionSettings::choiceIsFilled(int index) const
{
    if (index < 0 || index > 3)
        return false;
    return !choiceText[size_t(index)].isEmpty() || choiceHasGraph[size_t(index)] == 1;
}

MCustomQuestionGenerator::MCustomQuestionGenerator()
{
    m_directions = CString("");
    m_description = CString("Custom Question");
    if (!constructingSettingsOnly()) {
        m_editor = new MCustomQuestionOptions(applicationMainWindow());
        m_editor->setGenerator(this);
        m_optionsDialog = m_editor.data();
    }
}

MCustomQuestionGenerator::~MCustomQuestionGenerator()
{
    // The editor is held by a QPointer, which turns null if the editor was destroyed first, so it
    // is neither called nor deleted twice.
    if (m_editor) {
        // deleteLater leaves the editor alive until the event loop runs, so its link to this set
        // must be cut before the set is gone.
        m_editor->setGenerator(nullptr);
        m_editor->deleteLater();
    }
    m_optionsDialog = nullptr;
}

// A reference to live settings, not a copy: edits in the editor show up in the next generated
// question without a call to settingsFromDialog.
const MCustomQuestionSettings& MCustomQuestionGenerator::current() const
{
    if (m_editor)
        return *m_editor;
    return *this;
}

// Writing and reading must keep the same field order. A new field needs a higher ArchiveVersion
// and a version test in the reading half, or older sets would be read out of step. Graphs are
// written even when their flags are 0, so the layout does not depend on the flags.
void MCustomQuestionGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(ArchiveVersion);
        ar.writeInt32(multipleChoice);
        // The answer is always written first.
        ar.writeInt32(0);
        ar.writeString(questionText);
        ar.writeString(answerText);
        for (const CString& text : choiceText)
            ar.writeString(text);
        ar.writeInt32(wrapToWholePage);
        ar.writeInt32(questionHasGraph);
        questionGraph.serialize(ar);
        ar.writeInt32(answerHasGraph);
        for (int flag : choiceHasGraph)
            ar.writeInt32(flag);
        answerGraph.serialize(ar);
        for (MUserChoiceGraph& graph : choiceGraph)
            graph.serialize(ar);
        return;
    }

    const qint32 version = ar.readInt32();
    // A set of a newer version has a layout this code does not know, so reading stops before any
    // of this class's own settings change.
    if (version > ArchiveVersion)
        throwFutureVersionError();
    multipleChoice = ar.readInt32();
    // Says which of the five stored slots holds the answer. Sets written by this code have 0 here,
    // but any value from 0 to 4 is sorted out below.
    const qint32 correct = ar.readInt32();
    questionText = ar.readString();
    std::array<CString, 5> texts;
    for (CString& text : texts)
        text = ar.readString();
    // Version 1 has no wrap setting, and such a set is treated as running across the page.
    wrapToWholePage = version < 2 ? 1 : ar.readInt32();

    // Slot 0 is the answer as written; the graphs of an older set stay as they are.
    std::array<int, 5> flags = {};
    std::array<MUserChoiceGraph, 5> graphs = {answerGraph, choiceGraph[0], choiceGraph[1], choiceGraph[2],
                                              choiceGraph[3]};
    if (version >= 3) {
        questionHasGraph = ar.readInt32();
        questionGraph.serialize(ar);
        for (int& flag : flags)
            flag = ar.readInt32();
        for (MUserChoiceGraph& graph : graphs)
            graph.serialize(ar);
    } else {
        questionHasGraph = 0;
    }

    // Moves the correct slot to the answer and closes the gap in the others. With correct = 2,
    // slot 2 becomes the answer and slots 0, 1, 3 and 4 become choices A to D.
    if (correct >= 0 && correct <= 4) {
        const size_t c = size_t(correct);
        answerText = texts[c];
        answerHasGraph = flags[c];
        answerGraph = graphs[c];
        size_t next = 0;
        for (size_t slot = 0; slot < 5; ++slot) {
            if (slot == c)
                continue;
            choiceText[next] = texts[slot];
            choiceHasGraph[next] = flags[slot];
            choiceGraph[next] = graphs[slot];
            ++next;
        }
    } else {
        for (size_t slot = 0; slot < 4; ++slot) {
            choiceText[slot] = texts[slot];
            choiceHasGraph[slot] = flags[slot];
            choiceGraph[slot] = graphs[slot];
        }
    }
    // Needed because generateQuestion prefers the editor's copy, which would otherwise still hold
    // the settings from before the load.
    settingsToDialog();
}

// Multiple choice is silently refused when no choice in the set's own copy is filled, so the
// choices must be set before the format. The flag is written to both copies because generating
// reads the editor's.
void MCustomQuestionGenerator::setQuestionFormat(int code)
{
    if (code == QuestionFreeResponse) {
        MGenerator::setQuestionFormat(QuestionFreeResponse);
        multipleChoice = 0;
        if (m_editor)
            m_editor->multipleChoice = 0;
        return;
    }
    if (code != QuestionMultipleChoice)
        return;
    bool anyChoice = false;
    for (int i = 0; i < 4; ++i)
        anyChoice = anyChoice || choiceIsFilled(i);
    if (!anyChoice)
        return;
    MGenerator::setQuestionFormat(QuestionMultipleChoice);
    multipleChoice = 1;
    if (m_editor)
        m_editor->multipleChoice = 1;
}

// Lays out the texts, joins the graphs to them, sets the identity and counts, then places the
// answer and the choices. The caller owns the returned question.
MExpQuestion* MCustomQuestionGenerator::generateQuestion()
{
    const MCustomQuestionSettings& st = current();

    MMathList answerList;
    answerList.setText(st.answerText, kCustomChoiceWrapWidth, nullptr);
    std::array<MMathList, 4> choiceLists;
    for (size_t i = 0; i < 4; ++i)
        choiceLists[i].setText(st.choiceText[i], kCustomChoiceWrapWidth, nullptr);
    if (st.answerHasGraph == 1) {
        // The settings may be the editor's live ones, so composing works on a copy of the graph.
        MUserChoiceGraph graph(st.answerGraph);
        answerList = graph.composeWithText(answerList);
    }
    for (size_t i = 0; i < 4; ++i) {
        if (st.choiceHasGraph[i] == 1) {
            MUserChoiceGraph graph(st.choiceGraph[i]);
            choiceLists[i] = graph.composeWithText(choiceLists[i]);
        }
    }

    // Six bytes spread over the question text tell questions apart.
    const QByteArray bytes = st.questionText.toByteArray();
    std::array<int, 6> identity = {};
    const qsizetype length = bytes.size();
    if (length >= 2) {
        // Takes the bytes at 5, 10, 15, 20, 25 and 30 modulo length - 1. For 12 bytes that is
        // modulo 11, giving positions 5, 10, 4, 9, 3 and 8. An empty text leaves all six at 0.
        const qsizetype n = length - 1;
        // The cast fixes the sign on every platform: byte 0xC3 always gives -61, whether or not
        // plain char is signed.
        for (size_t i = 0; i < 6; ++i)
            identity[i] = static_cast<signed char>(bytes.at(qsizetype((i + 1) * 5) % n));
    } else if (length == 1) {
        identity[0] = static_cast<signed char>(bytes.at(0));
    }

    auto question = std::make_unique<MExpQuestion>();
    question->setFormat(st.multipleChoice == 1 ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setAnswersRevealed(m_answersRevealed);

    const bool answerFilled = !st.answerText.isEmpty() || st.answerHasGraph == 1;
    // Counts what is really filled in. An answer with two choices gives 3; a preference of 5
    // choices still shows 3, and a preference of 2 shows 2.
    int counted = answerFilled ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        counted += st.choiceIsFilled(i) ? 1 : 0;
    int shown = counted;
    if (counted < 2) {
        // Fewer than two filled entries leave nothing to choose from, so this overrides the
        // multiple choice setting.
        question->setFormat(QuestionFreeResponse);
    } else {
        question->setAvailableChoices(counted);
        shown = std::min(shown, MPreferences::global().numChoices);
    }

    question->setIdentityConstants(IdentityKind, identity[0], identity[1], identity[2], identity[3], identity[4],
                                   identity[5]);
    setQuestionContent(*question, st);
    question->setNumChoices(shown);

    if (answerFilled)
        question->setChoice(0, answerList, 1);
    else
        question->setChoice(0, MMathObject(" "), 1);

    // Slot 0 is taken by the answer. The index moves on only when a choice was accepted, so empty
    // and refused choices leave no gaps.
    int placed = 1;
    for (size_t i = 0; i < 4; ++i) {
        if (st.choiceIsFilled(int(i)) && question->setChoice(placed, choiceLists[i], 0))
            ++placed;
    }
    // A choice equal to an earlier one was refused: count only the choices placed, so that no
    // lettered choice stays empty.
    if (counted >= 2 && placed < counted) {
        // For example, an answer and three choices, two of them equal, count 4 but place 3, so
        // both numbers drop to 3. If only the answer was placed, the question becomes free
        // response.
        if (placed >= 2) {
            question->setAvailableChoices(placed);
            question->MQuestion::setNumChoices(std::min(shown, placed));
        } else {
            question->setFormat(QuestionFreeResponse);
        }
    }

    // The editor's example keeps the answer first; questions for the document are shuffled.
    if (!MQueryOptions::makingExamples() && (!m_editor || !m_editor->isRefreshingExamples()))
        question->shuffleChoices(1);
    return question.release();
}

// Shared by generateQuestion and fitFiguresToPage, so both wrap the same text in the same way. The
// graph is applied last, to a question that already has its math.
void MCustomQuestionGenerator::setQuestionContent(MExpQuestion& question, const MCustomQuestionSettings& st)
{
    MMathList questionList;
    questionList.setText(st.questionText,
                         st.wrapToWholePage == 1 ? MExpQuestion::questionWidth() : MExpQuestion::columnQuestionWidth(),
                         nullptr);
    question.setQuestionMath(questionList);
    if (st.questionHasGraph == 1) {
        MUserQuestionGraph graph(st.questionGraph);
        graph.applyTo(question);
    }
}

bool MCustomQuestionGenerator::fitFiguresToPage(MExpQuestion* question)
{
    // Made again from the set's own text; a question edited since, or showing other words, keeps
    // its own.
    if (question->modificationStatus() == 0)
        return false;
    // A throwaway question that takes the freshly wrapped text, so the real one is untouched until
    // the comparison has passed.
    MExpQuestion made;
    setQuestionContent(made, *this);
    // Undoes the wrapping and drops all white space, so that only the words count: "Find x" broken
    // after "Find" still compares as "Findx".
    const auto words = [](const MMathList& list) {
        QString text = list.unwrapped().toPlainText().toQString();
        text.remove(QRegularExpression(QStringLiteral("\\s+")));
        return text;
    };
    if (words(made.questionMath()) != words(question->questionMath()))
        return false;
    question->replaceQuestionFigures(made.questionCopy());
    return true;
}

// The casts limit the assignment to the shared settings part; the rest of the set and of the
// editor is not copied. Without an editor nothing happens.
void MCustomQuestionGenerator::settingsToDialog()
{
    if (m_editor)
        static_cast<MCustomQuestionSettings&>(*m_editor) = static_cast<const MCustomQuestionSettings&>(*this);
}

// Overwrites the set's own copy with the editor's, including modifiedTime. Without an editor the
// set keeps what it has.
void MCustomQuestionGenerator::settingsFromDialog()
{
    if (m_editor)
        static_cast<MCustomQuestionSettings&>(*this) = static_cast<const MCustomQuestionSettings&>(*m_editor);
}

QByteArray MCustomQuestionGenerator::dialogSettingsSnapshot()
{
    const MCustomQuestionSettings own = static_cast<const MCustomQuestionSettings&>(*this);
    // Puts the set's own settings back on every way out, exceptions included, and only after the
    // snapshot was taken. The saved copy must be declared before the guard, which refers to it.
    const auto restore = qScopeGuard([this, &own] { static_cast<MCustomQuestionSettings&>(*this) = own; });
    settingsFromDialog();
    return settingsSnapshot();
}

// The digest is 32 bytes long however much text the set holds. It serves for comparing settings
// and cannot be turned back into them.
QByteArray MCustomQuestionGenerator::settingsData()
{
    return sha256Digest(MGenerator::settingsData());
}

// Editing one question by hand -------------------------------------------------------------------

bool canEditAsCustomQuestion(MQuestion* question)
{
    // The cast gives null for a null question as well as for another question type, and both are
    // answered with false.
    auto* expQuestion = dynamic_cast<MExpQuestion*>(question);
    return expQuestion && expQuestion->isTextOnly();
}

MCustomQuestionGenerator* customQuestionSetFromQuestion(MQuestion* question)
{
    if (!canEditAsCustomQuestion(question))
        return nullptr;
    // The check above has proved the type, so a static cast is enough.
    auto* source = static_cast<MExpQuestion*>(question);
    auto* set = new MCustomQuestionGenerator;
    set->questionText = source->questionTextForEditing();
    const int correct = source->correctChoice();
    set->answerText = source->choiceTextForEditing(correct);
    size_t next = 0;
    // Skips the correct choice and keeps the order of the rest: with correct = 1, choices 0, 2, 3
    // and 4 become A to D. The limit on next protects the four-element array if no index matches.
    for (int i = 0; i < 5 && next < 4; ++i) {
        if (i == correct)
            continue;
        set->choiceText[next++] = source->choiceTextForEditing(i);
    }
    // Must follow the choices, since setQuestionFormat refuses multiple choice while none is
    // filled.
    set->setQuestionFormat(source->format());
    set->modifiedTime = source->lastModifiedDateTime();
    // Comes after the last setting is made, so that the editor also receives modifiedTime.
    set->settingsToDialog();
    if (MCustomQuestionOptions* editor = set->editor())
        editor->setSingleQuestionMode(true);
    return set;
}

bool editAsCustomQuestion(MQuestion* question)
{
    // Owns the temporary set, which is deleted on each return, also when the dialog is cancelled.
    std::unique_ptr<MCustomQuestionGenerator> set(customQuestionSetFromQuestion(question));
    if (!set)
        return false;
    const int result = set->runOptionsDialog(1, 0, -1, CString("Add && Continue"));
    if (result != 1 && result != MQueryOptions::ResultAddAndContinue)
        return false;
    return applyCustomQuestionSet(question, set.get());
}

// All checks come before the first change, so a false result leaves the question as it was. The
// made question still belongs to the set and is only read.
bool applyCustomQuestionSet(MQuestion* question, MGenerator* set)
{
    auto* target = dynamic_cast<MExpQuestion*>(question);
    if (!target || !set || set->questionCount() == 0)
        return false;
    MExpQuestion* made = set->questionAt(0);
    if (!made)
        return false;
    target->setFormat(made->format());
    target->setQuestionMath(made->questionMath());
    target->setAvailableChoices(made->availableChoices());
    target->setNumChoices(made->numChoices());
    // Goes through all five slots, not just those shown, so that old choices are replaced too. The
    // list is new on each pass, so nothing carries over from the slot before.
    for (int i = 0; i < 5; ++i) {
        MMathList choice;
        made->choiceAt(i, &choice);
        target->setChoice(i, choice, i == made->correctChoice() ? 1 : 0);
    }
    return true;
}
