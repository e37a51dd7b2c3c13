// The custom question set: making its question from the teacher's texts, its stored form, and
// editing one question of an assignment through a temporary set.

#include "carchive.h"
#include "customquestionclasses.h"
#include "examplewait.h"
#include "mcustomquestiongenerator.h"
#include "mcustomquestionhook.h"
#include "mcustomquestionoptions.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "mpreferences.h"
#include "mshape.h"
#include "testregistry.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Parses text through the same setText call for every helper here, so questions and expected
// values are built alike. The list is returned by value and the caller owns it.
MMathList customMarked(const char* text)
{
    MMathList list;
    list.setText(CString(text), 100000, nullptr);
    return list;
}

// The marked text setText and toMarkedText give for a text.
QString customNormal(const char* text)
{
    // Expected texts take the same parse and print route as the texts read back from a question. A
    // comparison therefore does not depend on how toMarkedText spells a bracketed part such as
    // "[4]".
    return QString::fromUtf8(customMarked(text).toMarkedText().data());
}

// The index i is a position on the finished question, which need not match an index into the set's
// choiceText: the answer takes a place too, and the choices may be shuffled. Pass correctChoice()
// to read the answer wherever it landed.
QString customChoiceText(const MExpQuestion& question, int i)
{
    MMathList list;
    question.choiceAt(i, &list);
    return QString::fromUtf8(list.toMarkedText().data());
}

// The set's own stored part written by hand after a real base part.
QByteArray customStoredSet(qint32 version, qint32 correct, const QList<CString>& texts, int wrap = 1)
{
    // A fresh generator supplies a valid base part. The call names MGenerator explicitly, because
    // the virtual serialize would also write the set's own fields, which the lines below write by
    // hand.
    MCustomQuestionGenerator base;
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    base.MGenerator::serialize(ar);
    ar.writeInt32(version);
    ar.writeInt32(1);
    // An index into the five texts that follow the question text: 2 picks the fourth string of the
    // list as the answer.
    ar.writeInt32(correct);
    // The question text comes first, then five answer texts. The count is not stored, so callers
    // must pass exactly six strings or the fields after them would be read from the wrong place.
    for (const CString& text : texts)
        ar.writeString(text);
    // Version 1 bytes end after the texts, so the wrap argument has no effect there.
    if (version >= 2)
        ar.writeInt32(wrap);
    if (version >= 3) {
        MCustomQuestionGenerator graphs;
        ar.writeInt32(0);
        graphs.questionGraph.serialize(ar);
        // Five flags in the order of the five texts, with only the one at index 2 set. A load with
        // correct = 2 must therefore move that flag to the answer and leave the four choices with
        // 0.
        for (int i = 0; i < 5; ++i)
            ar.writeInt32(i == 2 ? 1 : 0);
        graphs.answerGraph.serialize(ar);
        for (MUserChoiceGraph& graph : graphs.choiceGraph)
            graph.serialize(ar);
    }
    ar.detach();
    return bytes;
}

// Takes the bytes by value because the archive wants a pointer to a buffer it may change, which
// also lets callers pass a temporary. Exceptions from serialize pass straight through, and
// futureVersionIsRefused relies on that.
void customLoad(MCustomQuestionGenerator& set, QByteArray bytes)
{
    CArchive ar(&bytes, CArchive::Load);
    set.serialize(ar);
}

// A multiple-choice question with five choices, the correct one at `correct`.
std::unique_ptr<MExpQuestion> customFiveChoiceQuestion(int correct)
{
    auto question = std::make_unique<MExpQuestion>();
    question->setFormat(QuestionMultipleChoice);
    question->setQuestionMath(customMarked("What is [2 + 2]?"));
    question->setAvailableChoices(5);
    // The qualified name picks MQuestion's own setNumChoices. Both counts are set to five here,
    // although init() puts the preference at 4.
    question->MQuestion::setNumChoices(5);
    const char* texts[5] = {"[3]", "[5]", "[6]", "[4]", "[7]"};
    // The texts keep these positions whatever the argument is. With correct = 3 the answer is
    // "[4]"; other values mark another text as correct, which suits tests that look at positions
    // and not at arithmetic.
    for (int i = 0; i < 5; ++i)
        question->setChoice(i, customMarked(texts[i]), i == correct ? 1 : 0);
    return question;
}

} // namespace

// Tests that make questions type the texts into set.editor() and then take one of two routes:
// generateQuestion() gives a question as a document would get it, while updateExamples() followed
// by waitForExamples() gives the editor's preview in example(0). Tests of storage and format write
// the set's fields directly.
class TstCustomQuestionSet : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so a row that lowers the
    // preference to 2 does not affect the next one.
    void init() { MPreferences::global().numChoices = 4; }

    void emptyFreeResponseAnswerIsOneBlank()
    {
        MCustomQuestionGenerator set;
        set.editor()->questionText = CString("Name a prime.");
        std::unique_ptr<MExpQuestion> question(set.generateQuestion());
        QCOMPARE(question->format(), int(QuestionFreeResponse));
        // With no answer typed the question still gets a correct choice, and its text is a single
        // space, not an empty string. The space is compared as it stands, without customNormal.
        QCOMPARE(customChoiceText(*question, question->correctChoice()), QStringLiteral(" "));
    }

    void multipleChoiceWithOnlyAnAnswerIsFreeResponse()
    {
        MCustomQuestionGenerator set;
        // The flag asks for multiple choice, but no wrong choice is filled in, so the question
        // falls back to free response and the typed answer becomes its correct choice.
        set.editor()->multipleChoice = 1;
        set.editor()->questionText = CString("Name a prime.");
        set.editor()->answerText = CString("[7]");
        std::unique_ptr<MExpQuestion> question(set.generateQuestion());
        QCOMPARE(question->format(), int(QuestionFreeResponse));
        QCOMPARE(customChoiceText(*question, question->correctChoice()), customNormal("[7]"));
    }

    // The editor's example keeps the answer first and the choices in their order.
    void answerAndChoicesAAndCInOrder_data()
    {
        QTest::addColumn<int>("numChoices");
        QTest::addColumn<int>("shown");
        // The answer and two filled choices make three. The number shown is the smaller of that
        // and the preference: 3 for a preference of 4, and 2 for a preference of 2.
        QTest::newRow("preference 4") << 4 << 3;
        QTest::newRow("preference 2") << 2 << 2;
    }
    void answerAndChoicesAAndCInOrder()
    {
        QFETCH(int, numChoices);
        QFETCH(int, shown);
        MPreferences::global().numChoices = numChoices;
        MCustomQuestionGenerator set;
        MCustomQuestionOptions* editor = set.editor();
        editor->multipleChoice = 1;
        editor->questionText = CString("Which is even?");
        editor->answerText = CString("[4]");
        editor->choiceText[0] = CString("[3]");
        // Index 1 stays empty on purpose. The gap must close, so "[5]" from index 2 ends up at
        // position 2, right after "[3]".
        editor->choiceText[2] = CString("[5]");
        editor->updateExamples();
        // The example is read only after this wait succeeds, since a failed QVERIFY leaves the
        // test.
        QVERIFY(waitForExamples(editor));
        MExpQuestion* example = editor->example(0);
        QVERIFY(example);
        QCOMPARE(example->format(), int(QuestionMultipleChoice));
        // All three choices stay available even when two are shown, which is why position 2 can
        // still be read in the row with preference 2.
        QCOMPARE(example->availableChoices(), 3);
        QCOMPARE(example->numChoices(), shown);
        QCOMPARE(example->correctChoice(), 0);
        QCOMPARE(customChoiceText(*example, 0), customNormal("[4]"));
        QCOMPARE(customChoiceText(*example, 1), customNormal("[3]"));
        QCOMPARE(customChoiceText(*example, 2), customNormal("[5]"));
    }

    // Outside the editor's example the choices are shuffled: over many questions the answer
    // leaves position 0.
    void documentQuestionsAreShuffled()
    {
        MCustomQuestionGenerator set;
        MCustomQuestionOptions* editor = set.editor();
        editor->multipleChoice = 1;
        editor->answerText = CString("[4]");
        editor->choiceText[0] = CString("[3]");
        editor->choiceText[1] = CString("[5]");
        editor->choiceText[2] = CString("[6]");
        bool moved = false;
        // The loop ends as soon as the answer has moved. If the four positions are equally likely,
        // the chance that it stays first in all 40 questions is 0.25 to the power of 40, about
        // 8e-25, so a failure by bad luck can be ignored.
        for (int i = 0; i < 40 && !moved; ++i) {
            std::unique_ptr<MExpQuestion> question(set.generateQuestion());
            moved = question->correctChoice() != 0;
            // Checked for each question made: the correct index must follow the answer through the
            // shuffle.
            QCOMPARE(customChoiceText(*question, question->correctChoice()), customNormal("[4]"));
        }
        QVERIFY(moved);
    }

    // Two equal choices: the second is refused and the counts follow, so no lettered choice is empty.
    void refusedChoiceLowersTheCounts()
    {
        MCustomQuestionGenerator set;
        MCustomQuestionOptions* editor = set.editor();
        editor->multipleChoice = 1;
        editor->answerText = CString("[4]");
        editor->choiceText[0] = CString("[7]");
        // The answer and two filled choices would count as three, and the preference of 4 would
        // allow them. The repeated "[7]" must bring both counts down to 2.
        editor->choiceText[1] = CString("[7]");
        editor->updateExamples();
        QVERIFY(waitForExamples(editor));
        MExpQuestion* example = editor->example(0);
        QVERIFY(example);
        QCOMPARE(example->availableChoices(), 2);
        QCOMPARE(example->numChoices(), 2);
        QCOMPARE(customChoiceText(*example, 0), customNormal("[4]"));
        QCOMPARE(customChoiceText(*example, 1), customNormal("[7]"));
    }

    void multipleChoiceNeedsAFilledChoice()
    {
        MCustomQuestionGenerator set;
        // Written to the set and not to its editor, because setQuestionFormat has to decide from
        // the set's own fields and then carry the result over to the editor.
        set.answerText = CString("[4]");
        set.setQuestionFormat(QuestionMultipleChoice);
        QCOMPARE(set.multipleChoice, 0);
        QCOMPARE(set.editor()->multipleChoice, 0);
        // A graph alone makes a choice count as filled; its text is still empty here.
        set.choiceHasGraph[3] = 1;
        set.setQuestionFormat(QuestionMultipleChoice);
        QCOMPARE(set.multipleChoice, 1);
        QCOMPARE(set.editor()->multipleChoice, 1);
        // 7 is neither of the two formats used here, and the call must leave the current setting
        // as it was.
        set.setQuestionFormat(7);
        QCOMPARE(set.multipleChoice, 1);
        set.setQuestionFormat(QuestionFreeResponse);
        QCOMPARE(set.multipleChoice, 0);
        QCOMPARE(set.editor()->multipleChoice, 0);
    }

    void identityFromTheQuestionText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<int>>("identity");
        // The first constant is 50 in each row, and the other six are bytes of the question text.
        // An empty text leaves those six at 0.
        QTest::newRow("empty") << QByteArray() << QList<int>{50, 0, 0, 0, 0, 0, 0};
        QTest::newRow("one byte") << QByteArray("Q") << QList<int>{50, 'Q', 0, 0, 0, 0, 0};
        QTest::newRow("two bytes") << QByteArray("Hi") << QList<int>{50, 'H', 'H', 'H', 'H', 'H', 'H'};
        // n = 11: bytes 5, 10, 4, 9, 3, 8.
        QTest::newRow("twelve bytes") << QByteArray("abcdefghijkl")
                                      << QList<int>{50, 'f', 'k', 'e', 'j', 'd', 'i'};
        // Bytes are signed: the lead byte of "é" is -61.
        QTest::newRow("signed") << QByteArray("\xc3\xa9") << QList<int>{50, -61, -61, -61, -61, -61, -61};
    }
    void identityFromTheQuestionText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<int>, identity);
        MCustomQuestionGenerator set;
        set.editor()->questionText = CString(text.constData());
        std::unique_ptr<MExpQuestion> question(set.generateQuestion());
        QList<int> made;
        for (int value : question->identityConstants())
            made << value;
        QCOMPARE(made, identity);
    }

    void versionOneLoadsWrappedToWholePage()
    {
        MCustomQuestionGenerator set;
        // Set beforehand so that the check below shows the load clearing it, since version 1 bytes
        // hold nothing about graphs.
        set.questionHasGraph = 1;
        customLoad(set, customStoredSet(1, 0, {CString("Q"), CString("A"), CString("B"), CString(""), CString(""),
                                               CString("")}));
        QCOMPARE(set.wrapToWholePage, 1);
        QCOMPARE(set.questionHasGraph, 0);
        QCOMPARE(set.answerHasGraph, 0);
        QCOMPARE(set.answerText, CString("A"));
        QCOMPARE(set.choiceText[0], CString("B"));
        // The load must reach the editor's copy of the texts as well as the set's.
        QCOMPARE(set.editor()->answerText, CString("A"));
    }

    void correctIndexPicksTheAnswer()
    {
        MCustomQuestionGenerator set;
        // With index 2 as the answer, the texts after it move down one place: t3 goes to choice 2
        // and t4 to choice 3, while t0 and t1 stay where they were.
        customLoad(set, customStoredSet(3, 2, {CString("Q"), CString("t0"), CString("t1"), CString("t2"), CString("t3"),
                                               CString("t4")},
                                        0));
        QCOMPARE(set.wrapToWholePage, 0);
        QCOMPARE(set.answerText, CString("t2"));
        QCOMPARE(set.answerHasGraph, 1);
        QCOMPARE(set.choiceText[0], CString("t0"));
        QCOMPARE(set.choiceText[1], CString("t1"));
        QCOMPARE(set.choiceText[2], CString("t3"));
        QCOMPARE(set.choiceText[3], CString("t4"));
        QCOMPARE(set.choiceHasGraph, (std::array<int, 4>{0, 0, 0, 0}));
    }

    void futureVersionIsRefused()
    {
        MCustomQuestionGenerator set;
        // customStoredSet writes the version 3 layout for version 4 too, so the version number is
        // the one thing left to refuse.
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException,
                                 customLoad(set, customStoredSet(4, 0, {CString("Q"), CString(), CString(), CString(),
                                                                        CString(), CString()})));
    }

    void storedAndReloadedKeepsTheSettingsDigest()
    {
        MCustomQuestionGenerator set;
        set.multipleChoice = 1;
        set.questionText = CString("Solve [2x = 8]");
        set.answerText = CString("[x = 4]");
        set.choiceText[1] = CString("[x = 6]");
        set.choiceHasGraph[1] = 1;
        // The element has to exist before elementAt(0) can be written through.
        set.choiceGraph[1].elements.ensureCount(1);
        set.choiceGraph[1].elements.elementAt(0)->command = CString("y = x");
        const QByteArray digest = set.settingsData();
        QCOMPARE(digest.size(), 32);

        QByteArray bytes;
        {
            CArchive ar(&bytes, CArchive::Store);
            set.serialize(ar);
            ar.detach();
        }
        MCustomQuestionGenerator loaded;
        customLoad(loaded, bytes);
        QCOMPARE(loaded.settingsData(), digest);
        QCOMPARE(loaded.choiceGraph[1].elements.elementAt(0)->command, CString("y = x"));
        // Changing one choice text must change the digest. Without this check, a digest that
        // ignored the texts would pass the comparison above.
        loaded.choiceText[1] = CString("[x = 5]");
        QVERIFY(loaded.settingsData() != digest);
    }

    // Editing by hand ------------------------------------------------------------------------

    void editedQuestionOpensWithItsAnswerFirst()
    {
        // Position 3 holds "[4]". Opening the question must bring it to the front as the answer
        // and leave the other four in their order, so "[7]" moves from position 4 to the last
        // choice.
        std::unique_ptr<MExpQuestion> question = customFiveChoiceQuestion(3);
        const QDateTime stamp(QDate(2024, 5, 6), QTime(7, 8), Qt::UTC);
        question->markModified(stamp);
        std::unique_ptr<MCustomQuestionGenerator> set(customQuestionSetFromQuestion(question.get()));
        QVERIFY(set);
        QCOMPARE(set->multipleChoice, 1);
        QCOMPARE(set->questionText.toQString(), customNormal("What is [2 + 2]?"));
        QCOMPARE(set->answerText.toQString(), customNormal("[4]"));
        const char* others[4] = {"[3]", "[5]", "[6]", "[7]"};
        for (size_t i = 0; i < 4; ++i)
            QCOMPARE(set->choiceText[i].toQString(), customNormal(others[i]));
        MCustomQuestionOptions* editor = set->editor();
        QVERIFY(editor->singleQuestionMode());
        QCOMPARE(editor->modifiedTime, stamp);
        editor->show();
        QCOMPARE(editor->findChild<QPlainTextEdit*>(QStringLiteral("answerText"))->toPlainText(), customNormal("[4]"));
        QCOMPARE(editor->findChild<QPlainTextEdit*>(QStringLiteral("choiceDText"))->toPlainText(),
                 customNormal("[7]"));
        editor->hide();
    }

    void acceptingCopiesOnlyTheTexts()
    {
        std::unique_ptr<MExpQuestion> question = customFiveChoiceQuestion(1);
        // Number, spacing, identity and the revealed flag get values that are easy to recognise,
        // so that any of them being overwritten shows up below.
        question->setNumber(12);
        question->setSpaceAfter(777);
        question->setIdentityConstants(9, 1, 2, 3, 4, 5, 6);
        question->setAnswersRevealed(1);

        MCustomQuestionGenerator set;
        set.editor()->multipleChoice = 1;
        set.editor()->questionText = CString("What is [3 + 3]?");
        set.editor()->answerText = CString("[6]");
        set.editor()->choiceText[0] = CString("[5]");
        set.editor()->choiceText[1] = CString("[9]");
        set.editor()->updateExamples();
        QVERIFY(waitForExamples(set.editor()));
        // This question is handed to the set on the next line and not kept in a unique_ptr as in
        // the other tests. It is read through the raw pointer while the set is alive.
        MExpQuestion* made = set.generateQuestion();
        QVERIFY(set.addQuestionIfAcceptable(made));

        QVERIFY(applyCustomQuestionSet(question.get(), &set));
        QCOMPARE(question->format(), int(QuestionMultipleChoice));
        QCOMPARE(question->questionMath().toMarkedText().toQString(), customNormal("What is [3 + 3]?"));
        QCOMPARE(question->availableChoices(), 3);
        QCOMPARE(question->numChoices(), 3);
        // Compared with the made question and not with the typed order, because generateQuestion()
        // may have shuffled the choices.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(customChoiceText(*question, i), customChoiceText(*made, i));
        QCOMPARE(question->correctChoice(), made->correctChoice());
        QCOMPARE(question->number(), 12);
        QCOMPARE(question->spaceAfter(), 777);
        // The identity stays 9, 1 to 6. Constants worked out from the new question text would
        // start with 50.
        QCOMPARE(question->identityConstant(0), 9);
        QCOMPARE(question->identityConstant(6), 6);
        QVERIFY(question->answersRevealed());

        // A set that holds no question has nothing to copy, so the call returns false.
        MCustomQuestionGenerator empty;
        QVERIFY(!applyCustomQuestionSet(question.get(), &empty));
    }

    void questionsWithDrawingsAreRefusedSilently()
    {
        std::unique_ptr<MExpQuestion> question = customFiveChoiceQuestion(0);
        QVERIFY(canEditAsCustomQuestion(question.get()));
        // The same question was accepted one line earlier, so the work shape alone causes the
        // refusals that follow.
        question->setWorkShape(new MShape);
        QVERIFY(!canEditAsCustomQuestion(question.get()));
        QVERIFY(!customQuestionSetFromQuestion(question.get()));
        // No editor opens: a dialog would wait here for ever.
        QVERIFY(!editAsCustomQuestion(question.get()));
        QVERIFY(!canEditAsCustomQuestion(nullptr));
    }

    void registrationInstallsTheViewsHook()
    {
        registerCustomQuestionClasses();
        MCustomQuestionHook& hook = MCustomQuestionHook::instance();
        MCustomQuestionGenerator set;
        QVERIFY(hook.isCustomSet(&set));
        std::unique_ptr<MExpQuestion> question = customFiveChoiceQuestion(2);
        QVERIFY(hook.canEdit(question.get()));
        question->setWorkShape(new MShape);
        QVERIFY(!hook.canEdit(question.get()));
        QVERIFY(!hook.edit(question.get()));
        QCOMPARE(findRuntimeClass(CString("MCustomQuestionGenerator")), MCustomQuestionGenerator::classRecord());
        // The hook is one instance shared by the whole program, so it is put back before other
        // tests run.
        MCustomQuestionHook::reset();
    }
};

VELTO_TEST_CLASS(TstCustomQuestionSet)
#include "tst_customquestionset.moc"
