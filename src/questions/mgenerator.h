#pragma once

#include "coblist.h"
#include "cobject.h"
#include "cstring.h"
#include "mintgeometry.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QReadWriteLock>
#include <QSet>

#include <atomic>
#include <memory>

class CArchive;
class MExpQuestion;
class MLumoQuestionSet;
class MPageCursor;
class MPaintContext;
class MQueryOptions;
class MQuestion;
class MReadOnlyGenerator;
class MAcceptedQuestions;

// A question set and the topic generator that made it: the generated questions in printed order
// (owned), the directions printed above them, the topic title, numbering and spacing, and the
// topic's options dialog. Every topic is a concrete subclass.
//
// A topic generator's factory sets its option fields to their defaults, creates its options
// dialog (stored in m_optionsDialog; none while constructingSettingsOnly holds) and sets the
// default directions and description. Its generateQuestion reads only plain option fields of that
// dialog (never its widgets), or its own without a dialog: workers run it on settings-only copies. Its serialize stores the base part first, then a version of its own
// and its option fields, and calls settingsToDialog after loading.
class MGenerator : public CObject
{
public:
    MGenerator();
    // Deletes the questions. The subclass disposes of its options dialog.
    ~MGenerator() override;

    MGenerator(const MGenerator&) = delete;
    MGenerator& operator=(const MGenerator&) = delete;

    // Version 3: one key/value list; versions 1 and 2 (positional) are read too.
    void serialize(CArchive& ar) override;

    // The options dialog shows example questions.
    virtual bool hidesExamples() const;
    // 8 (multiple choice) or 9 (free response) applied to every question that accepts it;
    // other codes do nothing.
    virtual void setQuestionFormat(int code);
    // 10 for an empty set, the common format 8 or 9, else 11.
    virtual int questionFormat();
    // Fills the options dialog from the set, runs it and, on OK (1) or "Add && Continue" (909) with
    // questions asked for, takes its settings and generates that many questions in place of the old
    // ones behind a progress dialog. count < 0 proposes the current count. Returns the dialog's result,
    // or 0 (settings, directions and description restored) on Cancel, on 0 questions and without a dialog.
    virtual int runOptionsDialog(int editing, int showAddButton, int count, CString addCaption);
    // What runOptionsDialog does before and after the dialog runs: fill it from the set (false
    // without a dialog), and on OK take its directions choice and settings.
    bool fillOptionsDialog(int showAddButton, int count, const CString& addCaption);
    void takeAcceptedDialog();
    // Places the directions (unless sameDirections is set) and the questions into the cursor, and
    // draws what lands on page (0: everything; a page beyond the last measures only). next is the
    // following set of the document or null. Returns the width and height the set used.
    virtual MIntSize layoutQuestions(MPaintContext* ctx, MPageCursor* cursor, int sameDirections, int page,
                                     MGenerator* next);
    // Places the answer-key entries (with oddOnly, only those of odd-numbered questions) and draws
    // those that land on page (0: all).
    virtual void paintAnswerKey(MPaintContext* ctx, MPageCursor* cursor, int page, int oddOnly);
    virtual void invalidateLayout();
    // Gives each question whose figures were sized for another page than the one the document
    // publishes now the figures a question made on this page has (fitFiguresToPage), before it is
    // laid out: the teacher may change the page after making the set.
    void fitToPage();
    // Sizes the question's figures for the current page from what the question stores; true when
    // that changed them. Classes whose figures depend on the page override it.
    virtual bool fitFiguresToPage(MExpQuestion* question);
    // A new question made from the options held by the options dialog (caller owns it), or null.
    virtual MExpQuestion* generateQuestion() = 0;
    virtual void settingsToDialog() = 0;
    virtual void settingsFromDialog() = 0;
    // The stored bytes of the subclass's own settings: independent of the questions, directions,
    // description, spacing and start number.
    virtual QByteArray settingsData();
    virtual CString description() const;
    virtual CString originalProduct() const;
    virtual CString className() const;

    // Generation
    // Appends (and numbers, when the question is numbered) a question whose choices pass the
    // check and which is no duplicate; on false the caller still owns it. choicesChecked: the
    // question, unchanged since, passed the check of a set of this class (a generation worker checks
    // outside its controller's lock).
    bool addQuestionIfAcceptable(MExpQuestion* question, bool choicesChecked = false);
    // Some question of the set has the same identity constants or prints the same question text.
    bool isDuplicate(const MQuestion* question) const;
    // One question whose choices pass the check (at most six made, five checked), with
    // "None of these" placed as the preference asks; null when the generator fails.
    MExpQuestion* generateCheckedQuestion();
    // The questions this generation has accepted so far, shared with the set's worker copies (null
    // outside a generation): generators look a new question up in it before building its choices.
    void setAcceptedQuestions(std::shared_ptr<const MAcceptedQuestions> accepted);
    // A question already accepted by this generation has the same identity constants (or, with
    // textIsFinal, prints the same question text), so the set will refuse it: the generator drops it
    // before building its choices. Texts are compared only when nothing added later (a figure, a
    // label) can change the question's printed text. A true answer is remembered for
    // droppedRepeat.
    bool dropsRepeat(const MExpQuestion& question, bool textIsFinal = false);
    // The question generateCheckedQuestion is making (or last made) was dropped as a repeat.
    bool droppedRepeat() const { return m_droppedRepeat; }
    // The custom directions while they are in use, else the generated ones.
    CString effectiveDirections() const;
    // Custom-question sets accept any choices.
    bool skipsChoiceCheck() const;
    // A set of teacher-written questions, known by its live class name (a read-only copy is not).
    bool isCustomQuestionSet() const;

    // The whole set stored without its questions and with start number 0: equal keys mean the
    // same class, options, directions, description and spacing.
    QByteArray settingsKey();
    // n new sets of this class with these settings and no questions, each with its own options
    // dialog, showing answers as this set does. Creates widgets: GUI thread only.
    QList<MGenerator*> cloneWithoutQuestions(int n);
    // The set stored without its questions: what settingsOnlyCopy makes a copy from.
    QByteArray settingsSnapshot();
    // The same with the settings its options dialog holds now (what OK would give the set). This
    // takes them with settingsFromDialog; a topic whose own settings can be put back afterwards
    // overrides it to leave them as they were.
    virtual QByteArray dialogSettingsSnapshot();
    // The directions and description that generating on a copy of the set wrote (the options
    // dialog makes its examples on one).
    void takeGeneratedTexts(const CString& directions, const CString& description);
    // A new set of this class with the settings of the snapshot and no questions, for generating on
    // a worker: a topic creates no options dialog for it (constructingSettingsOnly holds while its
    // constructor runs), so its generateQuestion reads its own option fields. It shows answers as
    // this set does. The caller owns it.
    MGenerator* settingsOnlyCopy(const QByteArray& snapshot) const;
    // True on this thread while settingsOnlyCopy constructs a set.
    static bool constructingSettingsOnly();
    // The read-only copy a document stores in place of the set: its questions (copied), base
    // fields and, for a live set, the running edition, class name, description, settings bytes and
    // the set archived without its questions. A read-only set's originals are copied unchanged.
    // Creates a widget: GUI thread only. The caller owns the copy.
    MReadOnlyGenerator* makeReadOnlyCopy();
    // A running generation owns the set from its start until its controller is destroyed: the
    // interface thread must not lay it out, draw, save or edit it meanwhile. Counted, so several
    // work items or controllers may hold the same set; callable from any thread.
    void beginGeneration();
    void endGeneration();
    bool isBeingGenerated() const;

    // Questions of the set (numbered questions take part in numbering; others keep theirs)
    // The question at a zero-based position; the caller keeps the index in range.
    MExpQuestion* questionAt(int index) const;
    bool contains(const MQuestion* question) const;
    // The first question with that number, or null.
    MExpQuestion* questionByNumber(int number) const;
    int questionCount() const { return m_questionList.count(); }
    int numberedQuestionCount() const;
    // Moves every question, in order, to the end of the list; the set is left empty.
    void takeQuestions(CObList& list);
    // A new question in place of old (up to five attempts); returns the question now at that
    // place, old itself when it is not in the set or no attempt succeeded.
    MExpQuestion* regenerateQuestion(MExpQuestion* old);
    // The new question takes old's place (old is deleted) when its choices pass the check.
    bool replaceQuestion(MExpQuestion* old, MExpQuestion* replacement);
    // Removes and deletes the question, then renumbers.
    bool deleteQuestion(MExpQuestion* question);
    bool removeLastQuestion();
    bool swapQuestions(MExpQuestion* a, MExpQuestion* b);
    // Moves a question to the target's place, shifting the ones between by one; no renumbering.
    bool moveQuestion(MExpQuestion* moved, MExpQuestion* target);
    // Numbers from startNum and choice letters from the Letters preference (odd and even numbers).
    void renumberQuestions();
    bool setStartNumber(int n);
    // Random order, renumbered; false when the order stayed as it was.
    bool scrambleQuestionOrder();
    void shuffleAllChoices();
    void setNumChoicesAll(int n);
    void setAnswersRevealed(int flag);
    void setSpaceAfterAll(int twips);
    void adjustSpacing(int delta);
    // After regeneration: revealed flag, space and format carried over from the old questions
    // position by position; the rest get the set's spacing.
    void restoreQuestionSettings(CObList* oldQuestions);
    // The generated directions switch custom directions off; any other text becomes them.
    void setDirections(const CString& text);
    bool hasDirections() const;
    bool allQuestionsHaveFormat(int code) const;
    bool allQuestionsLackChoices();
    bool anyQuestionLacksChoices();
    bool anyCanBecomeMultipleChoice();
    // The online export's record of the set (its questions are exported one by one elsewhere);
    // the caller owns it.
    MLumoQuestionSet* buildExportSummary();
    bool directionsHitTest(int page, const MIntPoint& point, MIntRect* out) const;
    bool questionHitTest(int page, const MIntPoint& point, MIntRect* out, MExpQuestion** question) const;

    // Fields
    const CObList& questionList() const { return m_questionList; }
    CObList& questionList() { return m_questionList; }
    int startNum() const { return m_startNum; }
    const CString& directions() const { return m_directions; }
    const CString& customDirections() const { return m_customDirections; }
    bool usesCustomDirections() const { return m_useCustomDirections != 0; }
    bool answersRevealed() const { return m_answersRevealed != 0; }
    int spaceTrailing() const { return m_spaceTrailing; }
    const MPlacement& directionsPlacement() const { return m_directionsPlacement; }
    MPlacement& directionsPlacement() { return m_directionsPlacement; }
    MQueryOptions* optionsDialog() const;

    static constexpr int ArchiveVersion = 3;
    static constexpr int DefaultSpaceTrailing = 480;

protected:
    CObList m_questionList;
    int m_startNum = 0;
    CString m_directions;
    CString m_description;
    CString m_customDirections;
    int m_useCustomDirections = 0;
    int m_answersRevealed = 0;
    int m_spaceTrailing = DefaultSpaceTrailing;
    MPlacement m_directionsPlacement;
    // Guarded: a dialog whose parent window went first is not opened again.
    QPointer<MQueryOptions> m_optionsDialog;

private:
    struct QuestionIndex;
    // The index of the questions while the set is being generated (brought up to date first), else
    // null: duplicate checks and numbering then take constant time per question.
    QuestionIndex* syncedQuestionIndex() const;

    std::atomic<int> m_generationHolds{0};
    mutable std::unique_ptr<QuestionIndex> m_questionIndex;
    std::shared_ptr<const MAcceptedQuestions> m_acceptedQuestions;
    bool m_droppedRepeat = false;
    void loadPositional(CArchive& ar, int version);
    // Takes the loaded questions over, after checking that each is a distinct question that the
    // set does not hold yet; otherwise deletes them all and raises MArchiveWrongClass.
    void adoptLoadedQuestions(CObList& loaded);
};

// The identities and printed question texts of the questions one generation has accepted into a
// set. The controller adds to it under its own lock while workers look questions up.
class MAcceptedQuestions
{
public:
    // question: accepted, with its printed text worked out already.
    void add(const MExpQuestion& question);
    // withText: a question printing the text of an accepted one counts too.
    bool contains(const MExpQuestion& question, bool withText) const;

private:
    mutable QReadWriteLock m_lock;
    QSet<QByteArray> m_identities;
    QSet<CString> m_texts;
};

// Capitalises a topic title: every word except the small words ("and", "of", "x", ...) after the
// first, with fixed spellings ("The Pythagorean Theorem", "nPr", "X-Intercepts", ...) kept as written.
CString titleCase(const CString& text);
