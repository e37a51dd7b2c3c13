#pragma once

#include "cstring.h"
#include "mgenerator.h"
#include "musergraphs.h"

#include <QDateTime>
#include <QPointer>

#include <array>

class MCustomQuestionOptions;
class MQuestion;

// What a teacher writes for one custom question. The set keeps one copy (the stored one), its
// editor another (the one the controls edit and questions are made from).
struct MCustomQuestionSettings
{
    int multipleChoice = 0;
    // Marked text: plain words with math in square brackets.
    CString questionText;
    CString answerText;
    std::array<CString, 4> choiceText;
    // 0: wrapped to a question of a two-column layout; 1: to a question across the page.
    int wrapToWholePage = 0;
    int questionHasGraph = 0;
    MUserQuestionGraph questionGraph;
    int answerHasGraph = 0;
    MUserChoiceGraph answerGraph;
    std::array<int, 4> choiceHasGraph = {};
    std::array<MUserChoiceGraph, 4> choiceGraph;
    // When the question the set was made from was last modified; null for a new question. Not stored.
    QDateTime modifiedTime;

    // Whether choice A to D (0 to 3) has a text or a graph.
    bool choiceIsFilled(int index) const;
};

// A question set holding one question the teacher wrote: its text, its answer and up to four
// further choices, each with an optional graph. Generating turns the texts and graphs into a
// question; in the document the set is drawn, stored and printed like any other.
class MCustomQuestionGenerator : public MGenerator, public MCustomQuestionSettings
{
    VELTO_DECLARE_SERIAL(MCustomQuestionGenerator)

public:
    static constexpr int IdentityKind = 50;
    static constexpr int ArchiveVersion = 3;

    // A settings-only copy (made for a generation worker) gets no editor.
    MCustomQuestionGenerator();
    ~MCustomQuestionGenerator() override;

    void serialize(CArchive& ar) override;
    // 9 always; 8 only when some choice A to D is filled; other codes change nothing.
    void setQuestionFormat(int code) override;
    // The question made from the editor's copy (the set's own without an editor). The choices
    // stay in order while the editor makes its example, and are shuffled otherwise.
    MExpQuestion* generateQuestion() override;
    // The question's words (and the graph set with them) wrapped to the page from the set's text.
    bool fitFiguresToPage(MExpQuestion* question) override;
    void settingsToDialog() override;
    void settingsFromDialog() override;
    // The editor's settings stored, the set's own put back afterwards.
    QByteArray dialogSettingsSnapshot() override;
    // The SHA-256 digest of the set's own stored part.
    QByteArray settingsData() override;

    MCustomQuestionOptions* editor() const { return m_editor.data(); }

private:
    const MCustomQuestionSettings& current() const;
    // The question math of the settings' text, wrapped to the page, with the graph set with it.
    static void setQuestionContent(MExpQuestion& question, const MCustomQuestionSettings& st);

    QPointer<MCustomQuestionOptions> m_editor;
};

// Editing one question of an assignment by hand, through a temporary custom set.
// Whether the question is text only (no graph, number line or work shape; every list editable).
bool canEditAsCustomQuestion(MQuestion* question);
// A new set holding the question's texts with its editor in single-question mode; null when the
// question cannot be edited. The caller owns it.
MCustomQuestionGenerator* customQuestionSetFromQuestion(MQuestion* question);
// Runs the editor on the question; true when it was changed.
bool editAsCustomQuestion(MQuestion* question);
// Copies format, math, choice counts and the five choices of the set's first question into the
// question; nothing else of it changes.
bool applyCustomQuestionSet(MQuestion* question, MGenerator* set);
