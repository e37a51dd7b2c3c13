// Operations on the document's sets: merging and regrouping orders, scrambling across sets,
// scaling the number of questions, fitting to a length, respacing a page, shared directions and
// the edit loop of a set's options dialog.

#include "documentclasses.h"
#include "mdocument.h"
#include "mexpquestion.h"
#include "mpreferences.h"
#include "mquerylengthdlg.h"
#include "mreadonlygenerator.h"
#include "plainoptionsdialog.h"
#include "prompts.h"
#include "randomfunctions.h"
#include "testgenerator.h"
#include "testregistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// A set of the custom-question class: it skips the choice check, never merges and keeps its count.
class CustomStandIn : public UniqueTestGenerator
{
public:
    // Function-local statics build the record once, on the first call, so initTestCase calls this
    // to have it in place before a test runs. The record has static storage, which keeps the
    // returned pointer valid for the whole run.
    static CRuntimeClass* classRecord()
    {
        // Registered under the real class's name; whatever the table held for it before stays.
        static CRuntimeClass* record = [] {
            // Looked up before the new record is constructed, so what is found is the earlier
            // entry even if constructing a record under the same name changes the table. The entry
            // is put back only when there was one.
            CRuntimeClass* before = findRuntimeClass(CString("MCustomQuestionGenerator"));
            static CRuntimeClass own("MCustomQuestionGenerator", "MGenerator",
                                     []() -> CObject* { return new CustomStandIn; }, 1);
            if (before)
                registerRuntimeClass(CString("MCustomQuestionGenerator"), before);
            return &own;
        }();
        return record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
};

// Sets from a layout such as "A1 B2 *A1 C3B": letter = generated directions, number = first value
// (the settings), a second letter = custom directions, '*' = custom-question class. Two questions each.
void buildSets(MDocument& document, const QString& layout)
{
    // Each token is read from the left: an optional star, one letter, digits, an optional second
    // letter. For "*A1" the star picks the class and is cut off, leaving "A1" for the rest of the
    // loop.
    for (const QString& token : layout.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString rest = token;
        TestGenerator* set = rest.startsWith(QLatin1Char('*')) ? new CustomStandIn : new TestGenerator;
        if (rest.startsWith(QLatin1Char('*')))
            rest.remove(0, 1);
        set->setGeneratedDirections(CString(rest.left(1)));
        // Takes the digits after the first letter, so "C3B" gives "3". A token without digits
        // leaves the string empty, and toInt() then yields 0.
        QString digits;
        for (QChar c : rest.mid(1))
            if (c.isDigit())
                digits += c;
        set->firstValue = digits.toInt();
        set->settingsToDialog();
        // Every set starts at 1 on its own, so a document built here is not numbered through. That
        // lets the tests see whether an operation has renumbered it.
        set->setStartNum(1);
        set->fill(2);
        // The length check keeps a lone letter from being read twice. "C3B" has 3 characters
        // against 1 + 1 and ends in a letter, so B becomes the custom directions; "A1" ends in a
        // digit, and "B" has 1 character, which is not more than 1 + 0.
        if (rest.back().isLetter() && rest.size() > 1 + digits.size())
            set->setCustomDirections(CString(rest.right(1)), 1);
        document.sets().addTail(set);
    }
}

// Walks the document's list in order; next() returns the current set and moves the position on,
// and a null position ends the loop. The pointers are borrowed, and an operation that adds,
// removes or moves sets makes an earlier result out of date, so the tests call this again
// afterwards.
QList<MGenerator*> setList(const MDocument& document)
{
    QList<MGenerator*> sets;
    for (CPosition pos = document.sets().headPosition(); pos;)
        sets.append(static_cast<MGenerator*>(document.sets().next(pos)));
    return sets;
}

// Flattens the sets into one list in document order. The tests compare these pointers, not the
// question texts, so they notice a question that was replaced by an equal one.
QList<MExpQuestion*> allQuestions(const MDocument& document)
{
    QList<MExpQuestion*> questions;
    for (MGenerator* set : setList(document))
        for (int i = 0; i < set->questionCount(); ++i)
            questions.append(set->questionAt(i));
    return questions;
}

// The layout back, each token followed by "x" and its question count.
QString describe(const MDocument& document)
{
    QStringList tokens;
    for (MGenerator* set : setList(document)) {
        // The cast is unchecked, so this helper is only for documents whose sets are all
        // TestGenerator or derived from it, as buildSets makes them. A read-only set must not get
        // here.
        auto* test = static_cast<TestGenerator*>(set);
        QString token = set->skipsChoiceCheck() ? QStringLiteral("*") : QString();
        token += set->directions().toQString() + QString::number(test->firstValue);
        if (set->usesCustomDirections())
            token += set->customDirections().toQString();
        tokens << token + QLatin1Char('x') + QString::number(set->questionCount());
    }
    return tokens.join(QLatin1Char(' '));
}

// Counts on across set borders from the document's start number, so a set that begins again at 1
// makes it fail. A document without questions passes.
bool numberedInSequence(const MDocument& document)
{
    int expected = document.startNumber();
    for (MExpQuestion* question : allQuestions(document))
        if (question->number() != expected++)
            return false;
    return true;
}

using EditOptions = PlainOptionsDialog;

// A set with a real options dialog attached, which the edit tests need because editQuestionSet
// works through that dialog. DialogScript finds the dialog by its type, EditOptions, so the two
// must stay in step.
class EditGenerator : public UniqueTestGenerator
{
public:
    EditGenerator()
    {
        m_dialog = new EditOptions;
        // The dialog and the set point at each other. m_optionsDialog is a second pointer to the
        // same object, while m_dialog is the one the destructor deletes, so the dialog lives
        // exactly as long as its set.
        m_dialog->setGenerator(this);
        m_optionsDialog = m_dialog;
    }
    ~EditGenerator() override { delete m_dialog; }

    static CRuntimeClass* classRecord()
    {
        // The record carries its own name and a factory for this very class.
        // SmallPoolEditGenerator needs a record of its own for the same reason: with the inherited
        // one, an object made through the factory would be a plain EditGenerator.
        static CRuntimeClass record("OperationsEditGenerator", "MGenerator",
                                    []() -> CObject* { return new EditGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }

private:
    EditOptions* m_dialog = nullptr;
};

// Only three different questions exist, as with ThreeValuesTestGenerator.
class SmallPoolEditGenerator : public EditGenerator
{
public:
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("OperationsSmallPoolEditGenerator", "MGenerator",
                                    []() -> CObject* { return new SmallPoolEditGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    MExpQuestion* generateQuestion() override
    {
        // Sets the counter anew for each question before the base class uses it, with a remainder
        // of 0, 1 or 2. Asking for 10 questions therefore cannot give more than three different
        // ones.
        counter = threadRand() % 3;
        return TestGenerator::generateQuestion();
    }
};

// A set of the three-value class holding n different questions, more than it could make itself.
TestGenerator* newOverfullSmallSet(int n)
{
    auto* set = new ThreeValuesTestGenerator;
    set->settingsToDialog();
    set->setStartNum(1);
    // The questions come from an ordinary set, which can make n different ones, and are moved over
    // by takeQuestions. The source is deleted on return, so the questions must have left it by
    // then.
    std::unique_ptr<TestGenerator> source(newFilledSet(n));
    source->takeQuestions(set->questionList());
    return set;
}

// Answers each options dialog that opens with the next step ("ok", "addContinue" or "cancel" and a
// quantity) and records the quantity it showed; without steps left it cancels.
class DialogScript : public QObject
{
public:
    // Create the script before the call that opens the dialog. A modal dialog runs its own event
    // loop and holds up the caller, so only this timer, firing every 5 ms inside that loop, can
    // fill in and close it.
    explicit DialogScript(QStringList steps) : m_steps(std::move(steps))
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogScript::poll);
        m_timer.start(5);
    }
    // One entry for each dialog answered, in order of opening, holding the quantity as it stood
    // before the script changed it. An empty list means that no dialog came up.
    QStringList shown;

private:
    void poll()
    {
        // The cast gives null for no modal widget as well as for one of another type. In those
        // cases, and while the dialog is not yet visible and fitted, the poll does nothing and the
        // next tick tries again, so no step is used up too early.
        auto* dialog = qobject_cast<EditOptions*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || !dialog->isFitted())
            return;
        auto* quantity = dialog->findChild<QLineEdit*>(QStringLiteral("quantity"));
        shown << quantity->text();
        // Each dialog uses up one step. "addContinue 3" splits into the button's object name and
        // the quantity; "cancel" has a single part, so the quantity field is left alone.
        const QStringList step =
            m_steps.isEmpty() ? QStringList{QStringLiteral("cancel")} : m_steps.takeFirst().split(QLatin1Char(' '));
        if (step.size() > 1)
            quantity->setText(step.at(1));
        // The click comes last because it can close the dialog or lead to further work; nothing
        // touches the dialog or its children after it.
        dialog->findChild<QPushButton*>(step.at(0))->click();
    }

    QStringList m_steps;
    QTimer m_timer;
};

} // namespace

// Most cases come as a pair: the _data slot lists the rows and the slot of the same name runs once
// for each row. init and cleanup run around every row, so prompts and recorded messages do not
// carry over from one to the next.
class TstOperations : public QObject
{
    Q_OBJECT

private:
    // Every message the code under test showed during the current row, as "title|text". Tests
    // compare the whole list, so an unexpected or repeated message fails them too.
    QStringList m_messages;
    // The button the message prompt reports as pressed. It is read when a message comes up, so a
    // test can change it after init has installed the prompt.
    QMessageBox::StandardButton m_answer = QMessageBox::Yes;
    int m_savedThreading = 0;

    // Uses a fresh preferences object set to its defaults, not the global one, so page
    // measurements and scaling do not depend on what the global preferences hold.
    void resetDocument(MDocument& document)
    {
        MPreferences preferences;
        preferences.setDefaults();
        document.reset(preferences);
    }

private slots:
    void initTestCase()
    {
        // Comes before CustomStandIn::classRecord(), which can only preserve a table entry that
        // already exists when it runs.
        registerDocumentClasses();
        UniqueTestGenerator::classRecord();
        CustomStandIn::classRecord();
        EditGenerator::classRecord();
        SmallPoolEditGenerator::classRecord();
        ThreeValuesTestGenerator::classRecord();
        // The preference is global to the process, so the old value is kept here and put back by
        // cleanupTestCase.
        m_savedThreading = MPreferences::global().multiThreaded;
        MPreferences::global().multiThreaded = 0;
    }
    void cleanupTestCase() { MPreferences::global().multiThreaded = m_savedThreading; }

    void init()
    {
        m_messages.clear();
        m_answer = QMessageBox::Yes;
        // Replaces the message box, which would otherwise wait for a user. The lambda holds this
        // test object, which is why cleanup takes it out again.
        setMessagePrompt([this](QWidget*, QMessageBox::Icon, const QString& title, const QString& text,
                                QMessageBox::StandardButtons) {
            m_messages << title + QLatin1Char('|') + text;
            return m_answer;
        });
    }
    void cleanup()
    {
        setMessagePrompt({});
        // fitToLength installs a length prompt that refers to its own local variables. Removing it
        // here, and not at the end of that test, also covers a row that stops early at a failed
        // check.
        MDocument::setLengthPrompt({});
    }

    void orders_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("expected");
        // Compared for consolidate and regroup only; the group rows call a function whose result
        // the test does not look at.
        QTest::addColumn<bool>("result");
        QTest::newRow("merge equal settings") << "consolidate" << "A1 B2 A1" << "A1x4 B2x2" << true;
        QTest::newRow("nothing to merge") << "consolidate" << "A1 B2 A3" << "A1x2 B2x2 A3x2" << false;
        QTest::newRow("custom sets never merge") << "consolidate" << "*A1 *A1" << "*A1x2 *A1x2" << false;
        // The two A sets have different settings, so they are put side by side but stay two sets.
        // Merging, as in the first row, needs equal settings too.
        QTest::newRow("regroup moves") << "regroup" << "A1 B2 A3" << "A1x2 A3x2 B2x2" << true;
        QTest::newRow("regroup keeps") << "regroup" << "A1 A2 B3" << "A1x2 A2x2 B3x2" << false;
        // Regrouping goes by the directions in effect: C3B shows the custom B, so it moves up
        // behind B1. The last row has the same layout, but grouping looks at the generated letters
        // B, A and C, which all differ, so nothing moves.
        QTest::newRow("regroup by custom directions") << "regroup" << "B1 A2 C3B" << "B1x2 C3Bx2 A2x2" << true;
        // A4 has to land behind A2, the end of the first run of A sets, and not directly behind
        // A1.
        QTest::newRow("regroup after the last of a run") << "regroup" << "A1 A2 B3 A4" << "A1x2 A2x2 A4x2 B3x2"
                                                        << true;
        QTest::newRow("group by generated directions") << "group" << "A1 B2 A3B C4" << "A1x2 A3Bx2 B2x2 C4x2"
                                                       << true;
        QTest::newRow("group ignores custom directions") << "group" << "B1 A2 C3B" << "B1x2 A2x2 C3Bx2" << true;
    }
    void orders()
    {
        QFETCH(QString, operation);
        QFETCH(QString, layout);
        QFETCH(QString, expected);
        QFETCH(bool, result);
        MDocument document;
        buildSets(document, layout);
        const QList<MExpQuestion*> before = allQuestions(document);
        if (operation == QLatin1String("consolidate")) {
            QCOMPARE(document.consolidateQuestionSets(), result);
            // Merged questions follow the first set's own, in order.
            QCOMPARE(allQuestions(document).size(), before.size());
        } else if (operation == QLatin1String("regroup")) {
            QCOMPARE(document.regroupByDirections(), result);
        } else {
            document.groupByDirections();
        }
        QCOMPARE(describe(document), expected);
        const QList<MExpQuestion*> after = allQuestions(document);
        // Compared as sets of pointers, so order is left out of it: each operation may move
        // questions but must not lose, add or recreate one.
        QCOMPARE(QSet<MExpQuestion*>(after.begin(), after.end()), QSet<MExpQuestion*>(before.begin(), before.end()));
        // When nothing changed, the numbers are still those from buildSets, where each set starts
        // at 1 (1 2 1 2 1 2 for three sets), so a running sequence can be asked for only after a
        // change.
        if (operation != QLatin1String("group") && result)
            QVERIFY(numberedInSequence(document));
    }

    void mergedQuestionsKeepTheirOrder()
    {
        MDocument document;
        buildSets(document, QStringLiteral("A1 B2 A1"));
        const QList<MExpQuestion*> before = allQuestions(document);
        QVERIFY(document.consolidateQuestionSets());
        // The sets hold questions 0-1, 2-3 and 4-5. Merging the third into the first puts 4 and 5
        // right behind 0 and 1, and B2's pair moves to the end.
        QCOMPARE(allQuestions(document),
                 (QList<MExpQuestion*>{before[0], before[1], before[4], before[5], before[2], before[3]}));
    }

    void scrambleAcrossSets()
    {
        MDocument document;
        auto* empty = new TestGenerator;
        // No question comes from this set, so the value 50 never appears as an origin. Since every
        // set must later hold questions whose origin equals its own value, the empty set may not
        // survive the scramble.
        empty->firstValue = 50;
        document.sets().addTail(newFilledSet(6, 1));
        document.sets().addTail(empty);
        document.sets().addTail(newFilledSet(6, 20));
        const QList<MExpQuestion*> before = allQuestions(document);
        // Remembers for each question the settings of the set it started in, taken before the
        // scramble because the question may sit in another set object afterwards.
        QHash<MExpQuestion*, int> origin;
        for (MGenerator* set : setList(document))
            for (int i = 0; i < set->questionCount(); ++i)
                origin.insert(set->questionAt(i), static_cast<TestGenerator*>(set)->firstValue);

        // A fixed seed makes the order repeatable, so the checks below that the order changed and
        // that there are more than two sets do not depend on luck.
        threadSrand(7);
        QVERIFY(document.scrambleAllQuestions());

        const QList<MExpQuestion*> after = allQuestions(document);
        QCOMPARE(after.size(), before.size());
        QCOMPARE(QSet<MExpQuestion*>(after.begin(), after.end()), QSet<MExpQuestion*>(before.begin(), before.end()));
        QVERIFY(after != before);
        QVERIFY(numberedInSequence(document));
        // Every set holds a run of questions of one origin, next to runs of the other; copies split them.
        const QList<MGenerator*> sets = setList(document);
        QVERIFY(sets.size() > 2);
        for (int s = 0; s < sets.size(); ++s) {
            auto* set = static_cast<TestGenerator*>(sets[s]);
            QVERIFY(set->questionCount() > 0);
            for (int i = 0; i < set->questionCount(); ++i)
                QCOMPARE(origin.value(set->questionAt(i)), set->firstValue);
            // Neighbouring sets must differ in origin, which proves that each set holds a complete
            // run: two sets from the same origin side by side should have been one.
            if (s > 0)
                QVERIFY(static_cast<TestGenerator*>(sets[s - 1])->firstValue != set->firstValue);
        }
    }

    void scrambleWithinDirections()
    {
        MDocument document;
        buildSets(document, QStringLiteral("A1 A2 B3"));
        const QList<MExpQuestion*> before = allQuestions(document);
        threadSrand(3);
        QVERIFY(document.scrambleQuestionsByDirections());
        // The B questions stay last, the A questions stay among the A sets.
        const QList<MGenerator*> sets = setList(document);
        QCOMPARE(sets.last()->directions().toQString(), QStringLiteral("B"));
        QCOMPARE(sets.last()->questionCount(), 2);
        const QList<MExpQuestion*> after = allQuestions(document);
        QCOMPARE(after.size(), before.size());
        // The layout gives four A questions at positions 0 to 3 and two B questions at 4 and 5.
        // Comparing the two parts separately shows that none crossed the border, whatever the
        // order inside each part.
        QCOMPARE(QSet<MExpQuestion*>(after.begin() + 4, after.end()), QSet<MExpQuestion*>(before.begin() + 4, before.end()));
        QCOMPARE(QSet<MExpQuestion*>(after.begin(), after.begin() + 4),
                 QSet<MExpQuestion*>(before.begin(), before.begin() + 4));
        QVERIFY(numberedInSequence(document));

        // With a single question or none there is no other order, and the scramble reports false.
        MDocument single;
        single.sets().addTail(newFilledSet(1));
        QVERIFY(!single.scrambleQuestionsByDirections());
        QVERIFY(!single.scrambleAllQuestions());
        MDocument none;
        QVERIFY(!none.scrambleAllQuestions());
    }

    void scaleDistributes_data()
    {
        // One letter for each set: c is the custom-question class, r a read-only copy, and any
        // other letter an ordinary set.
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<int>("target");
        // Current count, lowest and highest target, in that order. In these rows each set adds 1
        // to the lowest; to the highest an ordinary set adds 100, and custom and read-only sets
        // add what they hold. "co" with 1 and 10 gives 11, 2 and 1 + 100 = 101.
        QTest::addColumn<QList<int>>("range");
        QTest::addColumn<QList<int>>("expected");
        // The custom set keeps its one question whatever the target, so the ordinary set takes the
        // rest: 21 - 1 = 20.
        QTest::newRow("custom keeps one") << "co" << QList<int>{1, 10} << 21 << QList<int>{11, 2, 101}
                                          << QList<int>{1, 20};
        QTest::newRow("equal shares, first gives way") << "oo" << QList<int>{5, 5} << 5 << QList<int>{10, 2, 200}
                                                       << QList<int>{2, 3};
        QTest::newRow("empty sets share equally") << "oo" << QList<int>{0, 0} << 3 << QList<int>{0, 2, 200}
                                                  << QList<int>{1, 2};
        QTest::newRow("read-only shortened") << "r" << QList<int>{8} << 3 << QList<int>{8, 1, 8} << QList<int>{3};
        QTest::newRow("read-only never below one") << "r" << QList<int>{8} << 1 << QList<int>{8, 1, 8}
                                                   << QList<int>{1};
        // Shares follow the present sizes: 8 of 10 questions give 4 of the 5 wanted, and 2 of 10
        // give 1.
        QTest::newRow("read-only beside ordinary") << "ro" << QList<int>{8, 2} << 5 << QList<int>{10, 2, 108}
                                                   << QList<int>{4, 1};
    }
    void scaleDistributes()
    {
        QFETCH(QString, kinds);
        QFETCH(QList<int>, counts);
        QFETCH(int, target);
        QFETCH(QList<int>, range);
        QFETCH(QList<int>, expected);
        MDocument document;
        resetDocument(document);
        QHash<MGenerator*, QList<MExpQuestion*>> original;
        for (int i = 0; i < kinds.size(); ++i) {
            TestGenerator* set = kinds[i] == QLatin1Char('c') ? new CustomStandIn : new UniqueTestGenerator;
            // A different value for each set, 100, 200 and so on, keeps their questions apart.
            set->firstValue = 100 * (i + 1);
            set->settingsToDialog();
            set->setStartNum(1);
            set->fill(counts[i]);
            MGenerator* added = set;
            if (kinds[i] == QLatin1Char('r')) {
                // The copy has its own questions, so the live set can be deleted at once; from
                // here on only the copy is used and handed to the document.
                added = set->makeReadOnlyCopy();
                delete set;
            }
            // Recorded from the set that really goes into the document, so a shortened read-only
            // set can be checked to hold its own first questions and not new ones.
            for (int q = 0; q < added->questionCount(); ++q)
                original[added].append(added->questionAt(q));
            document.sets().addTail(added);
        }
        int current = 0;
        int lo = 0;
        int hi = 0;
        document.scaleRange(current, lo, hi);
        QCOMPARE((QList<int>{current, lo, hi}), range);

        QVERIFY(document.scaleTo(target));
        QVERIFY(m_messages.isEmpty());
        const QList<MGenerator*> sets = setList(document);
        for (int i = 0; i < sets.size(); ++i) {
            QCOMPARE(sets[i]->questionCount(), expected[i]);
            // A read-only set loses its last questions.
            if (dynamic_cast<MReadOnlyGenerator*>(sets[i]))
                for (int q = 0; q < expected[i]; ++q)
                    QCOMPARE(sets[i]->questionAt(q), original[sets[i]][q]);
        }
    }

    void scaleRefuses_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("message");
        // With one read-only set of 8 the range is 1 to 8, so 0 and 9 fall just outside on either
        // side. Asking for 8 is allowed but changes nothing: the result is false, with no message.
        QTest::newRow("too low") << 0
                                 << "Quantity Too Low|The minimum number of questions that you can scale to is 1.\n"
                                    "Shorten the assignment by deleting some question sets and then try again.";
        QTest::newRow("too high") << 9
                                  << "Quantity Too High|You can only scale the number of questions into the range 1 "
                                     "to 8.\nCustom questions cannot be duplicated.\nQuestion sets from other "
                                     "programs can only be shortened.";
        QTest::newRow("same count") << 8 << QString();
    }
    void scaleRefuses()
    {
        QFETCH(int, target);
        QFETCH(QString, message);
        MDocument document;
        std::unique_ptr<TestGenerator> live(newFilledSet(8));
        document.sets().addTail(live->makeReadOnlyCopy());
        QVERIFY(!document.scaleTo(target));
        QCOMPARE(m_messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(document.questionCount(), 8);
    }

    void fitToLength_data()
    {
        QTest::addColumn<int>("answer");   // -1: not asked
        // Relative to the length of the assignment with all spacing removed: a negative value asks
        // for less than can be reached and leads into the too-long cases.
        QTest::addColumn<double>("extraPages");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("grows to whole pages") << -1 << 1.0 << "filled";
        QTest::newRow("grows to a part page") << -1 << 0.5 << "filled";
        QTest::newRow("too long, not asked") << -1 << -0.5 << "collapsed";
        QTest::newRow("too long, cancelled") << 0 << -0.5 << "restored";
        QTest::newRow("too long, shortest") << MQueryLengthDlg::shortestResult << -0.5 << "collapsed";
        QTest::newRow("too long, accepted as it is") << 1 << -0.5 << "shortest";
        QTest::newRow("too long, rounded up") << MQueryLengthDlg::roundUpResult << -0.5 << "rounded";
    }
    void fitToLength()
    {
        QFETCH(int, answer);
        QFETCH(double, extraPages);
        QFETCH(QString, outcome);
        MDocument document;
        resetDocument(document);
        for (int i = 0; i < 4; ++i)
            document.sets().addTail(newFilledSet(12, 1 + 20 * i));
        // Trailing space is kept separately from the snapshot, because both are put back by hand
        // after the trial measurement below.
        const QList<int> spacing = document.spacingSnapshot();
        QList<int> trailing;
        for (MGenerator* set : setList(document))
            trailing << set->spaceTrailing();

        // Removes all spacing to find the shortest possible length, then restores it, so that
        // fitToLength starts from the original spacing.
        document.setSpaceAfterAll(0);
        const double shortest = document.measurePages(false, false);
        document.restoreSpacing(spacing);
        for (MGenerator* set : setList(document))
            static_cast<TestGenerator*>(set)->setSpaceTrailing(trailing.takeFirst());
        trailing.clear();
        // takeFirst emptied the list in the loop above. It is filled again from the sets as the
        // state that the cancelled row must find unchanged.
        for (MGenerator* set : setList(document))
            trailing << set->spaceTrailing();

        QList<double> asked;
        int roundedUp = 0;
        // Records the length and the rounded-up page count that the dialog would be given, and
        // answers with the row's code. The number of recorded calls shows whether the question was
        // asked.
        MDocument::setLengthPrompt([&](QWidget*, double e, int n) {
            asked << e;
            roundedUp = n;
            return answer;
        });
        // Whole pages for a whole extra page, else a part page.
        const double pages = extraPages >= 1.0 ? std::ceil(shortest + extraPages) : shortest + extraPages;
        // Returns true in every row, the cancelled one included, so the outcome has to be read
        // from the spacing and the measured length.
        QVERIFY(document.fitToLength(pages, answer >= 0));

        QCOMPARE(asked.size(), answer >= 0 ? 1 : 0);
        if (answer >= 0) {
            QCOMPARE(asked.first(), shortest);
            // Rounds up to whole pages, and adds one more when a tenth of a page or less would be
            // left to fill. A shortest length of 2.4 gives 3, while 2.95 gives 4; exactly 3.0 also
            // gives 4.
            const int expectedN = int(std::ceil(shortest)) + (std::ceil(shortest) - shortest <= 0.1 ? 1 : 0);
            QCOMPARE(roundedUp, expectedN);
        }
        const double measured = document.measurePages(false, false);
        if (outcome == QLatin1String("collapsed")) {
            for (int space : document.spacingSnapshot())
                QCOMPARE(space, 0);
        } else if (outcome == QLatin1String("shortest")) {
            // Spare space is spread on the pages the collapsed assignment needs, and nothing more.
            QCOMPARE(std::ceil(measured), std::ceil(shortest));
        } else if (outcome == QLatin1String("restored")) {
            QCOMPARE(document.spacingSnapshot(), spacing);
            QList<int> now;
            for (MGenerator* set : setList(document))
                now << set->spaceTrailing();
            QCOMPARE(now, trailing);
        } else {
            const double wanted = outcome == QLatin1String("rounded") ? roundedUp : pages;
            QVERIFY2(measured <= wanted + 1e-9, qPrintable(QStringLiteral("%1 > %2").arg(measured).arg(wanted)));
            // Together with the line above this allows a result from the wanted length down to a
            // tenth of a page less, but never more than a rounding error over it.
            QVERIFY2(measured > wanted - 0.1, qPrintable(QStringLiteral("%1 < %2").arg(measured).arg(wanted)));
            const QList<int> grown = document.spacingSnapshot();
            QVERIFY(*std::max_element(grown.begin(), grown.end()) > 0);
        }
    }

    void respacePage_data()
    {
        QTest::addColumn<double>("fill");
        QTest::newRow("full page") << 1.0;
        QTest::newRow("half page") << 0.5;
    }
    void respacePage()
    {
        QFETCH(double, fill);
        MDocument document;
        resetDocument(document);
        document.sets().addTail(newFilledSet(4));
        document.setSpaceAfterAll(0);
        // Any length above 0 and up to 1 rounds up to 1, so all the questions are on the page that
        // is respaced.
        QCOMPARE(std::ceil(document.measurePages(false, false)), 1.0);
        QList<MExpQuestion*> questions;
        document.questionsOnPage(1, questions);
        QVERIFY(!questions.isEmpty());

        document.respacePage(1, fill);

        // Questions end above the footer band.
        const MIntRect content = document.pageContentRect();
        const int bottom = content.bottom + MDocument::footerBandHeight();
        // The space to keep free at the foot: the unused share of the page height, but at least 74
        // units. For a height of 900, a fill of 0.5 reserves 450, and a fill of 1.0 gives 0 and so
        // falls back to 74.
        const int reserve = std::max(74, int(std::lround((content.top - bottom) * (1.0 - fill))));
        // Heights grow upwards here, so the lowest edge is the smallest y. Starting at 0 works
        // because positions down the page are negative.
        int lowest = 0;
        for (MExpQuestion* question : questions)
            lowest = std::min(lowest, question->placement().bottomRight().y);
        // Whole units shared among the questions leave a remainder smaller than their number: 10
        // units over 4 questions are 2 each with 2 left over. A negative value would mean the
        // questions reach into the reserve.
        const int left = lowest - bottom - reserve;
        // What integer steps cannot spread stays below the last question.
        QVERIFY2(left >= 0 && left < int(questions.size()), qPrintable(QString::number(left)));
    }

    void changeDirections_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("questions");
        // The second set is the one changed. Its two followers share A and take over N; the B set
        // ends the run, and the C set before it is not touched.
        QTest::newRow("yes") << false << int(QMessageBox::Yes) << "C0 N N N B" << 1;
        QTest::newRow("no") << false << int(QMessageBox::No) << "C0 N A A B" << 1;
        // The prompt would answer No, yet the followers change and no message is recorded, so the
        // flag takes the place of the question.
        QTest::newRow("already confirmed") << true << int(QMessageBox::No) << "C0 N N N B" << 0;
    }
    void changeDirections()
    {
        QFETCH(bool, confirmed);
        QFETCH(int, answer);
        QFETCH(QString, expected);
        QFETCH(int, questions);
        MDocument document;
        buildSets(document, QStringLiteral("C0 A1 A2 A3 B4"));
        const QList<MGenerator*> sets = setList(document);
        m_answer = QMessageBox::StandardButton(answer);
        QVERIFY(document.changeDirections(sets[1], CString("A"), CString("N"), confirmed));
        QStringList directions;
        for (MGenerator* set : sets)
            directions << set->effectiveDirections().toQString() + (set == sets[0] ? QStringLiteral("0") : QString());
        QCOMPARE(directions.join(QLatin1Char(' ')), expected);
        QCOMPARE(m_messages.size(), questions);
        if (questions)
            QCOMPARE(m_messages.first(),
                     QStringLiteral("Shared Directions|Do you also want to change the directions for the question "
                                    "sets after this one that have been sharing its directions?"));

        // Old and new directions are the same, so there is nothing to change and the result is
        // false. The call after it fails because the set is not in that document.
        QVERIFY(!document.changeDirections(sets[0], CString("C"), CString("C"), true));
        MDocument other;
        QVERIFY(!other.changeDirections(sets[0], CString("C"), CString("D"), true));
    }

    void editQuestionSet_data()
    {
        QTest::addColumn<bool>("smallPool");
        QTest::addColumn<QStringList>("steps");
        // False makes the edited set fail when it is to be copied, which leads to the message
        // instead of a next dialog.
        QTest::addColumn<bool>("copies");
        QTest::addColumn<bool>("result");
        // Question counts of all sets in the end. The last 2 is the neighbouring set, which must
        // come through each edit unchanged.
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("messages");
        // Without steps the script cancels the first dialog: the set keeps its 4 questions and the
        // result is false.
        QTest::newRow("cancel") << false << QStringList{} << true << false << QList<int>{4, 2} << QStringList{"4"}
                                << QStringList{};
        QTest::newRow("ok") << false << QStringList{"ok 3"} << true << true << QList<int>{3, 2} << QStringList{"4"}
                            << QStringList{};
        // The edit to 3 was already accepted, so cancelling the copy's dialog drops only the copy,
        // and the result stays true.
        QTest::newRow("add, then cancel the copy") << false << QStringList{"addContinue 3"} << true << true << QList<int>{3, 2}
                                                   << QStringList{"4", "3"} << QStringList{};
        // Each new dialog shows the count of the set before it: 4 at the start, then 3 and 5. The
        // final "ok 2" leaves sets of 3, 5 and 2 in front of the neighbour.
        QTest::newRow("add twice, then ok") << false << QStringList{"addContinue 3", "addContinue 5", "ok 2"} << true << true
                                            << QList<int>{3, 5, 2, 2} << QStringList{"4", "3", "5"} << QStringList{};
        // The edit is kept (and reported as made), the teacher is told why no copy follows.
        QTest::newRow("add, but the set cannot be copied")
            << false << QStringList{"addContinue 3"} << false << true << QList<int>{3, 2} << QStringList{"4"}
            << QStringList{"Unable to Continue|The question set is in the assignment, but it could not be copied to "
                           "start the next one."};
            // More than the options allow: the set keeps what could be made and says so once; the copy
        // that asks for fewer fills without a word.
        const QStringList onlyThree{
            QStringLiteral("Possibilities Exhausted|Only 3 different questions are possible with these options.")};
        QTest::newRow("ok, more than possible") << true << QStringList{"ok 10"} << true << true << QList<int>{3, 2}
                                                << QStringList{"4"} << onlyThree;
        // Ten are asked for and three can be made, so the copy's dialog shows 3, the number
        // reached and not the number requested.
        QTest::newRow("add more than possible, then ok")
            << true << QStringList{"addContinue 10", "ok 2"} << true << true << QList<int>{3, 2, 2}
            << QStringList{"4", "3"} << onlyThree;
    }

    void editQuestionSet()
    {
        QFETCH(bool, smallPool);
        QFETCH(QStringList, steps);
        QFETCH(bool, copies);
        QFETCH(bool, result);
        QFETCH(QList<int>, counts);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, messages);
        MDocument document;
        resetDocument(document);
        EditGenerator* edited = smallPool ? new SmallPoolEditGenerator : new EditGenerator;
        edited->throwOnStoreWithQuestions = !copies;
        edited->setStartNum(1);
        // This class could not make four different questions itself, so it gets them ready made
        // from an ordinary set.
        if (smallPool) {
            std::unique_ptr<TestGenerator> source(newFilledSet(4));
            source->takeQuestions(edited->questionList());
        } else {
            edited->fill(4);
        }
        document.sets().addTail(edited);
        document.sets().addTail(newFilledSet(2, 500));

        DialogScript script(steps);
        QCOMPARE(document.editQuestionSet(edited), result);
        QCOMPARE(script.shown, shown);
        QList<int> now;
        for (MGenerator* set : setList(document))
            now << set->questionCount();
        QCOMPARE(now, counts);
        // Copies stand right after the set they came from, with its settings.
        const QList<MGenerator*> sets = setList(document);
        QCOMPARE(sets.first(), edited);
        // The range leaves out the edited set in front and the neighbour at the end. Everything
        // between them must be a copy of the edited set's class.
        for (int i = 1; i < sets.size() - 1; ++i)
            QVERIFY(dynamic_cast<EditGenerator*>(sets[i]));
        QCOMPARE(m_messages, messages);
    }

    void regenerationTellsShortSets_data()
    {
        // A number above 0 stands for a three-value set holding that many questions; 0 stands for
        // an ordinary set of 4.
        QTest::addColumn<QList<int>>("small");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<bool>("told");
        QTest::newRow("one short set") << QList<int>{10, 0} << QList<int>{3, 4} << true;
        QTest::newRow("two short sets, one message") << QList<int>{10, 6} << QList<int>{3, 3} << true;
        // Three questions are just what the small set can make, so it fills and nothing is said.
        QTest::newRow("every set fills") << QList<int>{3, 0} << QList<int>{3, 4} << false;
    }
    // Regenerating keeps what a short set could make and says so once per run, whether or not the
    // run offers to keep trying.
    void regenerationTellsShortSets()
    {
        QFETCH(QList<int>, small);
        QFETCH(QList<int>, counts);
        QFETCH(bool, told);
        const QStringList expected =
            told ? QStringList{QStringLiteral(
                       "Possibilities Exhausted|Only 3 different questions are possible with these options.")}
                 : QStringList{};
        for (const bool offerRetry : {false, true}) {
            MDocument document;
            resetDocument(document);
            for (int n : small)
                document.sets().addTail(n > 0 ? newOverfullSmallSet(n) : newFilledSet(4, 100));
            // init clears the list once for each row, but this loop runs twice in a row, so it is
            // emptied again to count each run's messages alone.
            m_messages.clear();
            // True even when a set falls short: the run counts as done and the shortage is told
            // only by the message.
            QVERIFY(document.regenerateAll(offerRetry));
            QList<int> now;
            for (MGenerator* set : setList(document))
                now << set->questionCount();
            QCOMPARE(now, counts);
            QCOMPARE(m_messages, expected);
        }
    }

    void editQuestionSetRefusesReadOnly()
    {
        MDocument document;
        std::unique_ptr<TestGenerator> live(newFilledSet(3));
        MReadOnlyGenerator* copy = live->makeReadOnlyCopy();
        document.sets().addTail(copy);
        // Has no steps and serves as a guard: if a dialog did open, the script would cancel it, so
        // the test would not hang, and leave an entry in the list checked at the end.
        DialogScript script({});
        QVERIFY(!document.editQuestionSet(copy));
        QVERIFY(!document.editQuestionSet(nullptr));
        QVERIFY(script.shown.isEmpty());
    }
};

VELTO_TEST_CLASS(TstOperations)
#include "tst_operations.moc"
