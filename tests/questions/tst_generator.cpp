// The question-set base: formats, the archive (current and positional forms, damaged lists),
// accepting and checking generated questions, settings bytes and keys, settings-only clones,
// restoring a set when storing fails half-way, and the title casing of descriptions.

#include "archivehelpers.h"
#include "carchive.h"
#include "coblist.h"
#include "mbinaryrelation.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mgenerator.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "mserializehelper.h"
#include "mshape.h"
#include "randomfunctions.h"
#include "testgenerator.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <algorithm>
#include <memory>
#include <thread>

namespace {

// A question that counts the living instances of its class.
class CountedQuestion : public MExpQuestion
{
public:
    // Tests make their copies with this constructor followed by assign(), so every creation is
    // counted. The count is a plain int, meant for a single thread.
    CountedQuestion() { ++alive; }
    ~CountedQuestion() override { --alive; }
    static inline int alive = 0;
};

// next() returns the element at pos and moves pos on, and a null position ends the loop. The
// pointers are borrowed: the set still owns its questions.
QList<CObject*> generatorQuestionsOf(const MGenerator& set)
{
    QList<CObject*> list;
    for (CPosition pos = set.questionList().headPosition(); pos;)
        list.append(set.questionList().next(pos));
    return list;
}

// The casts are unchecked, so index must lie within the list and the entry must be a question.
MQuestion* questionAt(const MGenerator& set, int index)
{
    return static_cast<MQuestion*>(set.questionList().at(set.questionList().findIndex(index)));
}

// The base fields of a set, to compare before and after an operation.
struct BaseFields
{
    // Keeps the question pointers, not copies. Two snapshots are therefore equal only when the set
    // holds the very same objects in the same order, which catches an operation that rebuilds the
    // questions instead of putting them back.
    explicit BaseFields(const MGenerator& set)
        : questions(generatorQuestionsOf(set)), startNum(set.startNum()), directions(set.directions().toQString()),
          description(set.description().toQString()), custom(set.customDirections().toQString()),
          useCustom(set.usesCustomDirections()), space(set.spaceTrailing())
    {
    }
    // The defaulted comparison covers every member below, so a field added to the struct is
    // compared without further work.
    bool operator==(const BaseFields&) const = default;

    QList<CObject*> questions;
    int startNum;
    QString directions;
    QString description;
    QString custom;
    bool useCustom;
    int space;
};

// A set whose base fields all differ from the defaults, holding three questions.
void makeBusy(TestGenerator& set)
{
    // The start number goes first because questions are numbered as they join: the three become 4,
    // 5 and 6.
    set.setStartNum(4);
    set.fill(3);
    set.setGeneratedDirections("Add.");
    set.setDescriptionText("Sums");
    // The second argument is the flag that puts the custom directions to use; with 0 the text is
    // kept but the generated directions stay in force.
    set.setCustomDirections("Please add.", 1);
    set.setSpaceTrailing(900);
}

// The start of a current-form archive: version 3 and a key/value list holding the given list.
QByteArray currentFormWithList(CObList* list)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    ar.writeInt32(3);
    MSerializeHelper helper;
    helper.addObject("questionList", list, false, 0);
    helper.store(ar);
    // Clears what the helper built for its entries. The list itself lives on the caller's stack
    // and remains the caller's.
    destroyOwningObList(&helper);
    // The three numbers after the key/value list are the subclass part: its version, then its two
    // options.
    ar.writeInt32(TestGenerator::OwnVersion);
    ar.writeInt32(1);
    ar.writeInt32(1);
    // The archive writes into bytes through a pointer, so it is detached before the array is
    // returned.
    ar.detach();
    return bytes;
}

// The value each question was made from, in set order (it names a question across reorderings).
QList<int> generatorValuesOf(const MGenerator& set)
{
    // Identity constant 0 holds the kind and constant 1 the value, the order questionWith() uses
    // as well.
    QList<int> values;
    for (int i = 0; i < set.questionCount(); ++i)
        values.append(set.questionAt(i)->identityConstant(1));
    return values;
}

QList<int> numbersOf(const MGenerator& set)
{
    QList<int> numbers;
    for (int i = 0; i < set.questionCount(); ++i)
        numbers.append(set.questionAt(i)->number());
    return numbers;
}

// The buffer has room for the five letters and no terminator, so the length is passed explicitly.
QString lettersOf(const MQuestion* question)
{
    char letters[5];
    question->choiceLetters(letters);
    return QString::fromLatin1(letters, 5);
}

// Changes the global letters for one scope and restores them at its end, also when a failed check
// returns early. Savers may be nested, as in renumbersWithLetters(), because each puts back what
// it found.
class PreferenceLetters
{
public:
    explicit PreferenceLetters(const char* letters) : m_saved(MPreferences::global().letters)
    {
        MPreferences::global().letters = letters;
    }
    ~PreferenceLetters() { MPreferences::global().letters = m_saved; }

private:
    CString m_saved;
};

// Scoped like PreferenceLetters. In these tests 0 means the choice is not placed, 1 that it is
// placed now and then, and 2 that every question gets it.
class PreferenceNoneOfThese
{
public:
    explicit PreferenceNoneOfThese(int value) : m_saved(MPreferences::global().noneOfThese)
    {
        MPreferences::global().noneOfThese = value;
    }
    ~PreferenceNoneOfThese() { MPreferences::global().noneOfThese = m_saved; }

private:
    int m_saved;
};

// Question texts by name, for the tables of questions that print alike or not.
MMathList mathNamed(const QString& name)
{
    const MExpression six(6);
    const MExpression five(5);
    const MExpression one(1);
    // Builds "2x+1", an optional text and an equation as separate items. A null text leaves the
    // middle item out, so the two forms differ in nothing else.
    const auto given = [](const char* value, const char* text) {
        MMathList list{MMathObject(MExpression("2x+1"))};
        if (text)
            list.append(MMathObject(text));
        list.append(MMathObject(MEquation(value)));
        return list;
    };
    // Bold is set only on request, while italic is set either way, so the plain x is explicitly
    // not italic.
    const auto styled = [](bool bold, bool italic) {
        MMathObject item(MExpression("x"));
        if (bold)
            item.setWeight(700);
        item.setItalic(italic);
        return MMathList(item);
    };
    if (name == "(6+5)-1")
        return MMathList(MMathObject(MExpression::makeSum(six, five).makeDifference(one)));
    if (name == "6+(5-1)")
        return MMathList(MMathObject(MExpression::makeSum(six, five.makeDifference(one))));
    if (name == "(6+5)-2")
        return MMathList(MMathObject(MExpression::makeSum(six, five).makeDifference(MExpression(2))));
    if (name == "p*m^2 product")
        return MMathList(MMathObject(
            MExpression::makeProduct(MExpression("p"), MExpression::makePower(MExpression("m"), MExpression(2)))));
    if (name == "pm^2 term")
        return MMathList(MMathObject(MExpression("p*m^2")));
    if (name == "pm^3 term")
        return MMathList(MMathObject(MExpression("p*m^3")));
    if (name == "6/3" || name == "6:3") {
        // Both names give the same quotient of 6 and 3. Only the display option tells them apart,
        // so a comparison by value alone would take them for repeats.
        MExpression quotient = MExpression::makeQuotient(six, MExpression(3));
        quotient.setDisplayOption(name == "6/3" ? QuotientBuiltUp : QuotientDivisionSign);
        return MMathList(MMathObject(quotient));
    }
    if (name == "2x+1; use x=3")
        return given("x=3", "; use ");
    if (name == "2x+1; use x=4")
        return given("x=4", "; use ");
    if (name == "2x+1 x=3")
        return given("x=3", nullptr);
    if (name == "x")
        return styled(false, false);
    if (name == "bold x")
        return styled(true, false);
    if (name == "italic x")
        return styled(false, true);
    if (name == "0")
        return MMathList(MMathObject(MExpression(0)));
    // A misspelt name in a table stops the run here, rather than quietly comparing some other
    // text.
    qFatal("no question text named %s", qPrintable(name));
}

// A free-response question with the math and identity constants (TestGenerator::Kind, value, 0...).
std::unique_ptr<MExpQuestion> questionWith(const MMathList& math, int value)
{
    // Free response leaves the choices out of the matter. Giving two questions different values
    // keeps their identities apart, so that only their printed text can make them repeats.
    auto question = std::make_unique<MExpQuestion>();
    question->setFormat(QuestionFreeResponse);
    question->setQuestionMath(math);
    question->setIdentityConstants(TestGenerator::Kind, value, 0, 0, 0, 0, 0);
    return question;
}

// A question whose prompt can be shown (only stored questions show theirs otherwise).
class PromptQuestion : public MExpQuestion
{
public:
    // Opens up the prompt text and its visibility separately, so that a prompt can be present but
    // hidden.
    void showPrompt(const CString& text, bool shown)
    {
        setPrompt(text);
        m_showLabelText = shown ? 1 : 0;
    }
};

// A question without content of its own: identity constants only.
class BareQuestion : public MQuestion
{
public:
    // Passes the choice check although it has no choices, so nothing but its identity constants
    // can decide whether a set takes it.
    bool failsChoiceCheck(int) override { return false; }
    bool lacksChoices() override { return true; }
    void shuffleChoices(int) override {}
    MIntSize paintBody(MPaintContext*, MIntPoint*, int, int, int) override { return {}; }
    MIntSize paintAnswerKeyEntry(MPaintContext*, MIntPoint*, int) override { return {}; }
    MLumoQuestion* buildExport() override { return nullptr; }
};

} // namespace

class TstGenerator : public QObject
{
    Q_OBJECT

private slots:
    void questionFormatOfSet_data();
    void questionFormatOfSet();
    void setQuestionFormatSkipsQuestionsWithoutChoices();

    void storesCurrentFormGolden();
    void currentFormRoundTrip();
    void positionalForms_data();
    void positionalForms();
    void refusesNewerAndBrokenVersions_data();
    void refusesNewerAndBrokenVersions();
    void refusesForeignOrSharedQuestions();

    void acceptsAndNumbers();
    void refusesDuplicateWithoutOwning();
    void refusesQuestionsThatPrintAlike_data();
    void refusesQuestionsThatPrintAlike();
    void promptsCountWhenShown_data();
    void promptsCountWhenShown();
    void figuresAndBareQuestionsByIdentityOnly();
    void changedQuestionsCompareByNewText_data();
    void changedQuestionsCompareByNewText();
    void refusesFailedChoiceCheck();
    void checkedQuestionRetries_data();
    void checkedQuestionRetries();
    void noneOfThesePlacement();

    void settingsDataIsTheSubclassPart();
    void settingsKeyIgnoresQuestionsAndStart();
    void cloneWithoutQuestions();
    void clonesGenerateOnWorkerThreads();
    void failedStoreRestoresTheSet_data();
    void failedStoreRestoresTheSet();

    void titleCase_data();
    void titleCase();

    void renumbersWithLetters();
    void scramblesOrder();
    void restoresSettingsAfterRegeneration();
    void regeneratesOneQuestion();
    void movesQuestions_data();
    void movesQuestions();
    void deletesReplacesAndSwaps();
    void directionsAndQueries();
    void hitTests();
};

// Format 8 is multiple choice and 9 free response. An empty set reports 10. A set reports 8 or 9
// only if its questions agree on it; otherwise it reports 11, even when all of them hold 10.
void TstGenerator::questionFormatOfSet_data()
{
    QTest::addColumn<QList<int>>("formats");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty") << QList<int>{} << 10;
    QTest::newRow("all multiple choice") << QList<int>{8, 8} << 8;
    QTest::newRow("all free response") << QList<int>{9, 9, 9} << 9;
    QTest::newRow("mixed") << QList<int>{8, 9} << 11;
    QTest::newRow("all unset") << QList<int>{10, 10, 10} << 11;
}

void TstGenerator::questionFormatOfSet()
{
    QFETCH(QList<int>, formats);
    QFETCH(int, expected);
    TestGenerator set;
    // The set is filled first and the formats are then set one by one, so each row decides the
    // mixture regardless of what generation chose.
    set.fill(int(formats.size()));
    QCOMPARE(set.questionList().count(), int(formats.size()));
    for (int i = 0; i < formats.size(); ++i)
        QVERIFY(questionAt(set, i)->setFormat(formats.at(i)));
    QCOMPARE(set.questionFormat(), expected);
}

void TstGenerator::setQuestionFormatSkipsQuestionsWithoutChoices()
{
    TestGenerator set;
    // Makes the generated questions free response, though they still have choices and can be
    // turned back to multiple choice.
    set.options.multipleChoice = 0;
    set.fill(2);
    auto* bare = new MExpQuestion;  // holds 0 everywhere: lacks choices
    bare->setFormat(9);
    // On success the set owns the question. The pointer stays usable below because the set keeps
    // the object alive.
    QVERIFY(set.addQuestionIfAcceptable(bare));

    // 10 and 11 describe a set and are not formats to hand out, so both calls leave the questions
    // at 9.
    set.setQuestionFormat(10);
    set.setQuestionFormat(11);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(questionAt(set, i)->format(), 9);

    // The two generated questions switch and the bare one is skipped, which leaves the formats 8,
    // 8, 9 and thus a mixed set.
    set.setQuestionFormat(8);
    QCOMPARE(questionAt(set, 0)->format(), 8);
    QCOMPARE(questionAt(set, 1)->format(), 8);
    QCOMPARE(bare->format(), 9);
    QCOMPARE(set.questionFormat(), 11);

    set.setQuestionFormat(9);
    QCOMPARE(set.questionFormat(), 9);
}

// Pins the stored form byte for byte: the order of the entries, their names and the width of each
// value. Without questions, no question data enters the expected bytes.
void TstGenerator::storesCurrentFormGolden()
{
    TestGenerator set;
    set.setStartNum(2);
    set.setGeneratedDirections("D");
    set.setDescriptionText("T");
    set.setCustomDirections("C", 1);
    // Numbers are stored low byte first: the start number 2 is 02000000, and the spacing 480,
    // which is hexadecimal 1e0, is e0010000. The spacing is not set above, so 480 is the
    // constructor's value.
    const QByteArray expected = hexBytes(
        "03000000"                                                   // version
        "01000000 07000000"                                          // list version, seven entries
        "01000000 e12e0000 08 73746172744e756d 02000000"              // "startNum" INT 2
        "01000000 e22e0000 0a 646972656374696f6e73 01 44"            // "directions" STRING "D"
        "01000000 e12e0000 10 6d5f6e5370616365547261696c696e67 e0010000"  // "m_nSpaceTrailing" INT 480
        "01000000 e22e0000 15 705f73747243757374"
        "6f6d446972656374696f6e73 01 43"                             // "p_strCustomDirections" "C"
        "01000000 e12e0000 16 705f6255736543757374"
        "6f6d446972656374696f6e73 01000000"                          // "p_bUseCustomDirections" INT 1
        "01000000 e22e0000 0b 6465736372697074696f6e 01 54"          // "description" STRING "T"
        "01000000 e72e0000 0c 7175657374696f6e4c697374"              // "questionList" OBJECT
        "13000000 00000000"                                          // 19 bytes follow
        "01000000 ffff 0000 0700 434f624c697374 0000"                // CObList record, no elements
        "01000000 01000000 01000000");                               // the subclass: version, options
    // Comparing spaced hex text lets a failure show where the bytes part.
    QCOMPARE(spacedHex(serializedBytes(set)), spacedHex(expected));
}

void TstGenerator::currentFormRoundTrip()
{
    TestGenerator set;
    makeBusy(set);
    // These are the stored settings, changed after the questions were made. The dialog's own copy
    // in options is left alone here, which is why both are checked on the loaded set.
    set.multipleChoice = 0;
    set.firstValue = 20;
    // Keeps the custom text but turns its use off. After loading, the text must still be there
    // while the effective directions are the generated "Add.".
    set.setCustomDirections("Please add.", 0);
    // Revealing the first question alone is enough for the loaded set to report its answers as
    // revealed.
    static_cast<MQuestion*>(set.questionList().at(set.questionList().headPosition()))->setAnswersRevealed(1);
    const QByteArray bytes = serializedBytes(set);

    TestGenerator loaded;
    serializeFrom(loaded, bytes);
    QCOMPARE(loaded.questionList().count(), 3);
    QCOMPARE(loaded.startNum(), 4);
    QCOMPARE(loaded.directions().toQString(), QStringLiteral("Add."));
    QCOMPARE(loaded.description().toQString(), QStringLiteral("Sums"));
    QCOMPARE(loaded.customDirections().toQString(), QStringLiteral("Please add."));
    QVERIFY(!loaded.usesCustomDirections());
    QCOMPARE(loaded.effectiveDirections().toQString(), QStringLiteral("Add."));
    QCOMPARE(loaded.spaceTrailing(), 900);
    QVERIFY(loaded.answersRevealed());
    for (int i = 0; i < 3; ++i) {
        QVERIFY(questionAt(loaded, i)->identityEquals(*questionAt(set, i)));
        QCOMPARE(questionAt(loaded, i)->number(), questionAt(set, i)->number());
    }
    // The subclass part, and the dialog refilled from it.
    QCOMPARE(loaded.multipleChoice, 0);
    QCOMPARE(loaded.options.firstValue, 20);
    // Storing the loaded set again must give the same bytes, which also covers fields that have no
    // check of their own above.
    QCOMPARE(serializedBytes(loaded), bytes);
}

void TstGenerator::positionalForms_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("revealed");
    QTest::newRow("version 1, empty") << 1 << 0 << false;
    QTest::newRow("version 1, two questions") << 1 << 2 << true;
    QTest::newRow("version 2, one question") << 2 << 1 << false;
    QTest::newRow("version 2, revealed") << 2 << 2 << true;
}

// The older forms have no names, just values in a fixed order, so one misread field would shift
// all that follow. The last check, on the 5 written at the very end, confirms that the reader
// stayed in step.
void TstGenerator::positionalForms()
{
    QFETCH(int, version);
    QFETCH(int, questions);
    QFETCH(bool, revealed);

    TestGenerator source;
    source.fill(questions);
    for (CObject* q : generatorQuestionsOf(source))
        static_cast<MQuestion*>(q)->setAnswersRevealed(revealed);

    QByteArray bytes;
    {
        CArchive ar(&bytes, CArchive::Store);
        ar.writeInt32(version);
        ar.writeInt32(3);
        ar.writeString("Old directions");
        ar.writeInt32(720);
        ar.writeString("Mine");
        ar.writeInt32(1);
        // The description is the one field that version 2 adds, and it sits between the
        // custom-directions flag and the questions.
        if (version >= 2)
            ar.writeString("Old Title");
        // The list writes its contents straight into the archive, without the object record that
        // the current form puts before it.
        source.questionList().serialize(ar);
        ar.writeInt32(TestGenerator::OwnVersion);
        ar.writeInt32(1);
        ar.writeInt32(5);
        ar.detach();
    }

    TestGenerator loaded;
    serializeFrom(loaded, bytes);
    QCOMPARE(loaded.startNum(), 3);
    QCOMPARE(loaded.directions().toQString(), QStringLiteral("Old directions"));
    QCOMPARE(loaded.spaceTrailing(), 720);
    QCOMPARE(loaded.effectiveDirections().toQString(), QStringLiteral("Mine"));
    // Version 1 keeps the description the constructor gave.
    QCOMPARE(loaded.description().toQString(),
        version >= 2 ? QStringLiteral("Old Title") : TestGenerator().description().toQString());
    QCOMPARE(loaded.questionList().count(), questions);
    // A set without questions reports no revealed answers, whatever the row asked for.
    QCOMPARE(loaded.answersRevealed(), questions > 0 && revealed);
    for (int i = 0; i < questions; ++i)
        QVERIFY(questionAt(loaded, i)->identityEquals(*questionAt(source, i)));
    QCOMPARE(loaded.options.firstValue, 5);
}

// Versions above 3 count as written by a newer program and get an exception of their own. Zero and
// negative numbers can come from no program and count as damage.
void TstGenerator::refusesNewerAndBrokenVersions_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("future");
    QTest::newRow("4") << 4 << true;
    QTest::newRow("large") << 0x7fffffff << true;
    QTest::newRow("0") << 0 << false;
    QTest::newRow("negative") << -1 << false;
}

void TstGenerator::refusesNewerAndBrokenVersions()
{
    QFETCH(int, version);
    QFETCH(bool, future);
    QByteArray bytes = serializedBytes(TestGenerator());
    // Overwrites the leading version with the int's own bytes, which matches the archive's order
    // on a little-endian machine. fromRawData() does not copy, so version has to live until
    // replace() is done.
    bytes.replace(0, 4, QByteArray::fromRawData(reinterpret_cast<const char*>(&version), 4));
    TestGenerator loaded;
    if (future) {
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(loaded, bytes));
    } else {
        QVERIFY_THROWS_EXCEPTION(MArchiveException, serializeFrom(loaded, bytes));
    }
    // A refused archive must leave the set without questions.
    QCOMPARE(loaded.questionList().count(), 0);
}

void TstGenerator::refusesForeignOrSharedQuestions()
{
    TestGenerator source;
    source.fill(1);
    MExpQuestion* question = static_cast<MExpQuestion*>(source.questionList().at(source.questionList().headPosition()));

    // Not a question at all; one question referred to twice (the set would delete it twice); a
    // null entry.
    MMathList notAQuestion;
    // Each list starts with a proper question, so the refusal has to come from the second entry,
    // after one has already been accepted.
    const QList<QList<CObject*>> lists = {{question, &notAQuestion}, {question, question}, {question, nullptr}};
    for (const QList<CObject*>& entries : lists) {
        // A CObList does not delete its elements, so the question stays with source and can be
        // used again in the next round.
        CObList list;
        for (CObject* entry : entries)
            list.addTail(entry);
        TestGenerator loaded;
        QVERIFY_THROWS_EXCEPTION(MArchiveWrongClass, serializeFrom(loaded, currentFormWithList(&list)));
        // The refused list must not stay in the set, whose destructor would otherwise delete a
        // question that belongs to another owner.
        QCOMPARE(loaded.questionList().count(), 0);
    }
    // The positional form: a foreign object, and a reference back to a question read before.
    for (int broken = 0; broken < 2; ++broken) {
        MMathList notAQuestion;
        QByteArray bytes;
        {
            CArchive ar(&bytes, CArchive::Store);
            // Follows the positional order of version 2 up to the questions. It stops there, since
            // reading must fail before the subclass part is reached.
            ar.writeInt32(2);
            ar.writeInt32(1);
            ar.writeString("");
            ar.writeInt32(480);
            ar.writeString("");
            ar.writeInt32(0);
            ar.writeString("");
            ar.writeCount(2);
            ar.writeObject(question);
            // Writing an object a second time stores a reference to the first instead of another
            // copy, which makes the shared entry. The cast gives both branches of the choice one
            // type.
            ar.writeObject(broken == 0 ? static_cast<CObject*>(&notAQuestion) : question);
            ar.detach();
        }
        TestGenerator loaded;
        QVERIFY_THROWS_EXCEPTION(MArchiveException, serializeFrom(loaded, bytes));
        QCOMPARE(loaded.questionList().count(), 0);
    }
}

void TstGenerator::acceptsAndNumbers()
{
    TestGenerator set;
    set.setStartNum(5);
    set.fill(2);
    // The first question takes the start number and each later one the next: 5, then 6.
    QCOMPARE(questionAt(set, 0)->number(), 5);
    QCOMPARE(questionAt(set, 1)->number(), 6);

    // An unnumbered question joins without a number and is not counted for the next one.
    auto* unnumbered = set.generateQuestion();
    unnumbered->setNumbered(0);
    QVERIFY(set.addQuestionIfAcceptable(unnumbered));
    QCOMPARE(unnumbered->number(), 0);
    auto* next = set.generateQuestion();
    QVERIFY(set.addQuestionIfAcceptable(next));
    // With two numbered questions before it, this one gets 5 + 2 = 7. Counting the unnumbered
    // question too would give 8.
    QCOMPARE(next->number(), 7);
    QCOMPARE(generatorQuestionsOf(set).last(), static_cast<CObject*>(next));

    // With start number 0 the question keeps its number until the document renumbers the set.
    TestGenerator fresh;
    auto* first = fresh.generateQuestion();
    QVERIFY(first->setNumber(9));
    QVERIFY(fresh.addQuestionIfAcceptable(first));
    QCOMPARE(first->number(), 9);
}

void TstGenerator::refusesDuplicateWithoutOwning()
{
    // The counts below are absolute, so no counted question may be left over from elsewhere.
    QCOMPARE(CountedQuestion::alive, 0);
    {
        TestGenerator set;
        set.setStartNum(1);
        set.fill(2);
        auto* copy = new CountedQuestion;
        // assign() copies the identity, so the copy repeats the set's second question although it
        // is a different object.
        copy->assign(*static_cast<MExpQuestion*>(questionAt(set, 1)));
        QVERIFY(copy->setNumber(40));
        QVERIFY(set.isDuplicate(copy));
        QVERIFY(!set.addQuestionIfAcceptable(copy));
        // A refusal leaves the candidate as it was: its number is still 40 and not the 3 it would
        // have been given on joining.
        QCOMPARE(copy->number(), 40);
        QCOMPARE(set.questionList().count(), 2);
        QVERIFY(!set.questionList().find(static_cast<CObject*>(copy)));
        // Still the caller's: the set's end leaves it alone.
        std::unique_ptr<CountedQuestion> owner(copy);
        {
            TestGenerator other;
            auto* counted = new CountedQuestion;
            counted->assign(*copy);
            // The other set is empty, so the same content is accepted there and that set takes
            // ownership.
            QVERIFY(other.addQuestionIfAcceptable(counted));
            QCOMPARE(CountedQuestion::alive, 2);
        }
        // Destroying the other set deleted the question it had accepted, which brings the count
        // from 2 back to 1. The refused copy is still alive.
        QCOMPARE(CountedQuestion::alive, 1);
    }
    QCOMPARE(CountedQuestion::alive, 0);
}

void TstGenerator::refusesQuestionsThatPrintAlike_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<bool>("sameIdentity");
    QTest::addColumn<bool>("duplicate");

    // Both groupings print as 6 + 5 - 1, so a reader would see the same question twice although
    // the expressions are built differently.
    QTest::newRow("sum grouped either way") << "(6+5)-1" << "6+(5-1)" << false << true;
    QTest::newRow("product and term leaf") << "p*m^2 product" << "pm^2 term" << false << true;
    QTest::newRow("values given alike") << "2x+1; use x=3" << "2x+1; use x=3" << false << true;
    QTest::newRow("bold math alike") << "bold x" << "bold x" << false << true;
    QTest::newRow("other number") << "(6+5)-1" << "(6+5)-2" << false << false;
    QTest::newRow("other exponent") << "pm^2 term" << "pm^3 term" << false << false;
    // The same value in a different notation prints differently, so the second question may join.
    QTest::newRow("fraction bar and division sign") << "6/3" << "6:3" << false << false;
    QTest::newRow("other value given") << "2x+1; use x=3" << "2x+1; use x=4" << false << false;
    QTest::newRow("text between") << "2x+1; use x=3" << "2x+1 x=3" << false << false;
    QTest::newRow("bold and plain") << "bold x" << "x" << false << false;
    // Italic math has no markup to compare.
    QTest::newRow("italic math") << "italic x" << "italic x" << false << false;
    // Matching identity constants are enough by themselves, even though 6 + 5 - 1 and 6 + 5 - 2
    // print differently.
    QTest::newRow("same identity, other text") << "(6+5)-1" << "(6+5)-2" << true << true;
}

void TstGenerator::refusesQuestionsThatPrintAlike()
{
    QFETCH(QString, held);
    QFETCH(QString, candidate);
    QFETCH(bool, sameIdentity);
    QFETCH(bool, duplicate);

    TestGenerator set;
    set.setStartNum(1);
    // release() hands the question over, and the set deletes it once it has been accepted.
    QVERIFY(set.addQuestionIfAcceptable(questionWith(mathNamed(held), 1).release()));
    std::unique_ptr<MExpQuestion> question = questionWith(mathNamed(candidate), sameIdentity ? 1 : 2);
    // Asked before adding, because afterwards the candidate would be in the set itself.
    QCOMPARE(set.isDuplicate(question.get()), duplicate);
    QCOMPARE(set.addQuestionIfAcceptable(question.get()), !duplicate);
    // Ownership follows the outcome: an accepted question is the set's to delete, a refused one
    // stays with the unique_ptr.
    if (!duplicate)
        question.release();
    QCOMPARE(set.questionCount(), duplicate ? 1 : 2);
}

// A prompt counts only as far as it is seen. Two different hidden prompts make no difference,
// while the same prompt shown on one side and hidden on the other does.
void TstGenerator::promptsCountWhenShown_data()
{
    QTest::addColumn<QString>("heldPrompt");
    QTest::addColumn<bool>("heldShown");
    QTest::addColumn<QString>("candidatePrompt");
    QTest::addColumn<bool>("candidateShown");
    QTest::addColumn<bool>("duplicate");

    QTest::newRow("hidden prompts") << "Evaluate: " << false << "Simplify: " << false << true;
    QTest::newRow("same prompt shown") << "Evaluate: " << true << "Evaluate: " << true << true;
    QTest::newRow("other prompt shown") << "Evaluate: " << true << "Simplify: " << true << false;
    QTest::newRow("one prompt shown") << "Evaluate: " << true << "Evaluate: " << false << false;
}

void TstGenerator::promptsCountWhenShown()
{
    QFETCH(QString, heldPrompt);
    QFETCH(bool, heldShown);
    QFETCH(QString, candidatePrompt);
    QFETCH(bool, candidateShown);
    QFETCH(bool, duplicate);

    TestGenerator set;
    auto* held = new PromptQuestion;
    held->setFormat(QuestionFreeResponse);
    held->setQuestionMath(mathNamed("(6+5)-1"));
    held->showPrompt(CString(heldPrompt), heldShown);
    QVERIFY(set.addQuestionIfAcceptable(held));
    // Lives on the stack and is only asked about, not added, since the set would try to delete it.
    PromptQuestion candidate;
    candidate.setQuestionMath(mathNamed("(6+5)-1"));
    // The held question is given no identity constants, so the two identities differ and the text
    // and prompt decide.
    candidate.setIdentityConstants(TestGenerator::Kind, 2, 0, 0, 0, 0, 0);
    candidate.showPrompt(CString(candidatePrompt), candidateShown);
    QCOMPARE(set.isDuplicate(&candidate), duplicate);
}

void TstGenerator::figuresAndBareQuestionsByIdentityOnly()
{
    TestGenerator set;
    QVERIFY(set.addQuestionIfAcceptable(questionWith(mathNamed("(6+5)-1"), 1).release()));

    // The same text beside a figure is another question.
    std::unique_ptr<MExpQuestion> withFigure = questionWith(mathNamed("(6+5)-1"), 2);
    // The text equals the held question's and would make it a repeat; the figure alone turns the
    // answer round.
    withFigure->setWorkShape(new MShape(CString("figure")));
    QVERIFY(!set.isDuplicate(withFigure.get()));

    // A question without math of its own is compared by its identity constants.
    BareQuestion bare;
    // With value 2 the identity is new; with value 1, set below, it equals that of the held
    // question. Having no math, the question can match in no other way.
    bare.setIdentityConstants(TestGenerator::Kind, 2, 0, 0, 0, 0, 0);
    QVERIFY(!set.isDuplicate(&bare));
    bare.setIdentityConstants(TestGenerator::Kind, 1, 0, 0, 0, 0, 0);
    QVERIFY(set.isDuplicate(&bare));
}

void TstGenerator::changedQuestionsCompareByNewText_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("changeHeld");

    // Each way of changing a question is tried on both sides of the comparison, since either side
    // could hold on to text worked out earlier.
    for (const char* change : {"setQuestionMath", "assign", "load"}) {
        QTest::addRow("%s, candidate", change) << QString(change) << false;
        QTest::addRow("%s, held", change) << QString(change) << true;
    }
    // Resetting gives the question a text of 0, which is what the held question prints.
    QTest::newRow("reset, candidate") << QString("reset") << false;
}

void TstGenerator::changedQuestionsCompareByNewText()
{
    QFETCH(QString, change);
    QFETCH(bool, changeHeld);

    // The held question prints 0, the candidate 6 + 5 - 1; the changed one takes the other's text.
    TestGenerator set;
    MExpQuestion* held = questionWith(mathNamed("0"), 1).release();
    QVERIFY(set.addQuestionIfAcceptable(held));
    std::unique_ptr<MExpQuestion> candidate = questionWith(mathNamed("(6+5)-1"), 2);
    // This first comparison must come before the change. Any text remembered from it would then be
    // out of date and give the wrong answer at the end.
    QVERIFY(!set.isDuplicate(candidate.get()));

    MExpQuestion* changed = changeHeld ? held : candidate.get();
    // The value 3 differs from the 1 and 2 in use, so assigning or loading this source does not
    // give the pair a common identity.
    const std::unique_ptr<MExpQuestion> source = questionWith(mathNamed(changeHeld ? "(6+5)-1" : "0"), 3);
    if (change == "setQuestionMath")
        changed->setQuestionMath(source->questionMath());
    else if (change == "assign")
        changed->assign(*source);
    else if (change == "load")
        serializeFrom(*changed, serializedBytes(*source));
    else
        changed->reset();
    // Makes sure that the repeat found on the next line rests on the text and not on equal
    // identities.
    QVERIFY(!held->identityEquals(*candidate));
    QVERIFY(set.isDuplicate(candidate.get()));
}

void TstGenerator::refusesFailedChoiceCheck()
{
    TestGenerator set;
    set.setStartNum(1);
    set.plan = {TestGenerator::FailsCheck};
    // The question stays with this pointer because the set is expected to refuse it.
    std::unique_ptr<MExpQuestion> failing(set.generateQuestion());
    QVERIFY(failing->failsChoiceCheck(0));
    QVERIFY(!set.addQuestionIfAcceptable(failing.get()));
    // A refused question gets no number, even though the set numbers from 1.
    QCOMPARE(failing->number(), 0);
    QCOMPARE(set.questionList().count(), 0);
    QVERIFY(!set.skipsChoiceCheck());
}

// Up to five questions may fail the check and be replaced; the sixth is taken as it comes. With
// eight failing steps planned, five are rejected, the sixth is returned although it fails, and two
// steps are left over. A null question ends the attempts at once.
void TstGenerator::checkedQuestionRetries_data()
{
    using S = TestGenerator;
    QTest::addColumn<QList<int>>("plan");
    QTest::addColumn<bool>("made");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<int>("calls");
    QTest::newRow("first passes") << QList<int>{} << true << true << 1;
    QTest::newRow("passes after two") << QList<int>{S::FailsCheck, S::FailsCheck} << true << true << 3;
    QTest::newRow("sixth passes")
        << QList<int>(5, S::FailsCheck) << true << true << 6;
    // The sixth question is kept without a check.
    QTest::newRow("sixth kept unchecked") << QList<int>(8, S::FailsCheck) << true << false << 6;
    QTest::newRow("fails at once") << QList<int>{S::Fail} << false << false << 1;
    QTest::newRow("fails on a retry") << QList<int>{S::FailsCheck, S::FailsCheck, S::Fail} << false
                                      << false << 3;
}

void TstGenerator::checkedQuestionRetries()
{
    QFETCH(QList<int>, plan);
    QFETCH(bool, made);
    QFETCH(bool, passes);
    QFETCH(int, calls);
    // Keeps the extra choice out, so that only the plan decides whether a question passes its
    // check.
    PreferenceNoneOfThese never(0);
    TestGenerator set;
    // Written in lower case so that the title casing can be seen at the end, in the rows that
    // yield no question as well.
    set.setDescriptionText("finding the slope of a line");
    for (int step : plan)
        set.plan.append(TestGenerator::Step(step));
    // The result belongs to the caller and may be null, hence the test before the question is
    // asked about its choices.
    std::unique_ptr<MExpQuestion> question(set.generateCheckedQuestion());
    QCOMPARE(set.generated, calls);
    QCOMPARE(question != nullptr, made);
    if (question)
        QCOMPARE(!question->failsChoiceCheck(0), passes);
    // The description is title-cased whatever the outcome.
    QCOMPARE(set.description().toQString(), QStringLiteral("Finding the Slope of a Line"));
}

void TstGenerator::noneOfThesePlacement()
{
    // A fixed seed makes the draws below repeatable, so the bounds on the mixed case give the same
    // verdict on every run.
    threadSrand(7);
    TestGenerator set;
    {
        PreferenceNoneOfThese never(0);
        for (int i = 0; i < 20; ++i) {
            std::unique_ptr<MExpQuestion> q(set.generateCheckedQuestion());
            // -1 says that no choice is "none of these"; any other value is the index of the
            // choice, below numChoices().
            QCOMPARE(q->choiceIsNoneOfThese(), -1);
        }
    }
    {
        PreferenceNoneOfThese always(2);
        for (int i = 0; i < 20; ++i) {
            std::unique_ptr<MExpQuestion> q(set.generateCheckedQuestion());
            QVERIFY(q->choiceIsNoneOfThese() >= 0);
            QVERIFY(q->choiceIsNoneOfThese() < q->numChoices());
        }
    }
    {
        PreferenceNoneOfThese sometimes(1);
        int placed = 0;
        for (int i = 0; i < 60; ++i) {
            std::unique_ptr<MExpQuestion> q(set.generateCheckedQuestion());
            placed += q->choiceIsNoneOfThese() >= 0 ? 1 : 0;
        }
        // Among 60 questions there must be at least one with the choice and one without. A setting
        // that acted like either of the other two would fail one of the checks.
        QVERIFY(placed > 0);
        QVERIFY(placed < 60);
    }
}

void TstGenerator::settingsDataIsTheSubclassPart()
{
    TestGenerator plain;
    // A new set gives twelve bytes: the subclass version and the two options, each of them 1.
    QCOMPARE(spacedHex(plain.settingsData()), spacedHex(hexBytes("01000000 01000000 01000000")));

    TestGenerator busy;
    makeBusy(busy);
    const BaseFields before(busy);
    // Start number, questions, directions and spacing all differ here, yet the bytes are equal, so
    // none of the base fields gets into the settings data.
    QCOMPARE(busy.settingsData(), plain.settingsData());
    QVERIFY(BaseFields(busy) == before);

    busy.firstValue = 3;
    // Only the last number changes, from 1 to 3, which places firstValue after the multiple-choice
    // option.
    QCOMPARE(spacedHex(busy.settingsData()), spacedHex(hexBytes("01000000 01000000 03000000")));
    QVERIFY(BaseFields(busy) == before);
}

void TstGenerator::settingsKeyIgnoresQuestionsAndStart()
{
    TestGenerator a;
    TestGenerator b;
    b.setStartNum(12);
    b.fill(4);
    // Copied over so that the start number and the questions are what remains different between
    // the two sets.
    a.setDescriptionText(b.description());
    const QList<CObject*> questions = generatorQuestionsOf(b);
    QCOMPARE(a.settingsKey(), b.settingsKey());
    QCOMPARE(b.startNum(), 12);
    // Making the key must leave the same question objects in place, not merely equal ones.
    QCOMPARE(generatorQuestionsOf(b), questions);

    b.setGeneratedDirections("Other directions");
    QVERIFY(a.settingsKey() != b.settingsKey());
    TestGenerator c;
    c.setSpaceTrailing(100);
    QVERIFY(a.settingsKey() != c.settingsKey());
    TestGenerator d;
    d.firstValue = 2;
    QVERIFY(a.settingsKey() != d.settingsKey());
}

void TstGenerator::cloneWithoutQuestions()
{
    TestGenerator set;
    makeBusy(set);
    set.firstValue = 30;
    const BaseFields before(set);

    // The clones belong to the caller, which deletes them at the end.
    const QList<MGenerator*> clones = set.cloneWithoutQuestions(3);
    QCOMPARE(clones.size(), 3);
    QVERIFY(BaseFields(set) == before);
    for (MGenerator* clone : clones) {
        // The clones must be of the set's own class, since the base alone would lose the subclass
        // settings checked below.
        auto* typed = dynamic_cast<TestGenerator*>(clone);
        QVERIFY(typed);
        QVERIFY(typed != &set);
        QCOMPARE(typed->questionList().count(), 0);
        QCOMPARE(typed->startNum(), 4);
        QCOMPARE(typed->effectiveDirections().toQString(), QStringLiteral("Please add."));
        QCOMPARE(typed->spaceTrailing(), 900);
        QCOMPARE(typed->firstValue, 30);
        // The dialog options of a clone are filled too, so it can generate with the set's settings
        // straight away.
        QCOMPARE(typed->options.firstValue, 30);
    }
    QVERIFY(clones.at(0) != clones.at(1));
    qDeleteAll(clones);
    // Asking for no clones is allowed and gives an empty list.
    QVERIFY(set.cloneWithoutQuestions(0).isEmpty());
}

void TstGenerator::clonesGenerateOnWorkerThreads()
{
    // Generation needs no widgets: settings-only clones fill themselves on plain threads.
    PreferenceNoneOfThese sometimes(1);
    TestGenerator set;
    set.firstValue = 50;
    // Carries the changed first value over to the dialog options before the clones are made.
    set.settingsToDialog();
    // All clones are made on this thread before any worker starts, so the workers do not share the
    // original set.
    const QList<MGenerator*> clones = set.cloneWithoutQuestions(3);
    std::vector<std::thread> workers;
    for (MGenerator* clone : clones) {
        // Each worker gets the pointer by value and touches its own clone alone. It seeds its own
        // thread's random numbers before filling.
        workers.emplace_back([clone] {
            threadSrand(3);
            static_cast<TestGenerator*>(clone)->fill(4);
        });
    }
    // Every thread has to be joined before the vector goes, as destroying a running std::thread
    // ends the program. The results are also compared only after this, on the test's own thread.
    for (std::thread& worker : workers)
        worker.join();
    for (MGenerator* clone : clones) {
        // Each clone starts at the first value and counts up by itself. Shared counting would have
        // spread twelve values over the three.
        QCOMPARE(generatorValuesOf(*clone), (QList<int>{50, 51, 52, 53}));
        QCOMPARE(clone->description().toQString(), QStringLiteral("Adding One to Whole Numbers"));
    }
    qDeleteAll(clones);
}

void TstGenerator::failedStoreRestoresTheSet_data()
{
    QTest::addColumn<int>("operation");
    QTest::newRow("settingsData") << 0;
    QTest::newRow("settingsKey") << 1;
    QTest::newRow("cloneWithoutQuestions") << 2;
}

void TstGenerator::failedStoreRestoresTheSet()
{
    QFETCH(int, operation);
    TestGenerator set;
    makeBusy(set);
    // Taken before the failure is switched on, so it shows the state that each operation has to
    // bring back.
    const BaseFields before(set);
    set.throwOnStore = true;
    try {
        if (operation == 0)
            set.settingsData();
        else if (operation == 1)
            set.settingsKey();
        else
            set.cloneWithoutQuestions(2);
        // Reached only if nothing was thrown; a store that succeeds would leave the restoring
        // untested.
        QFAIL("the store did not fail");
    } catch (const MArchiveException&) {
    }
    QVERIFY(BaseFields(set) == before);
    // The set and the shared state still work afterwards.
    set.throwOnStore = false;
    // A second call on the same set shows that the failure left nothing half-done behind: the
    // normal twelve bytes come back.
    QCOMPARE(spacedHex(set.settingsData()), spacedHex(hexBytes("01000000 01000000 01000000")));
    QVERIFY(BaseFields(set) == before);
}

void TstGenerator::titleCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("small words") << "adding and subtracting polynomials" << "Adding and Subtracting Polynomials";
    QTest::newRow("fixed at start") << "the pythagorean theorem" << "The Pythagorean Theorem";
    // The longer fixed phrase has to be tried before a shorter one that begins the same way, or
    // the rest of the word would be cased separately.
    QTest::newRow("longest fixed first") << "finding the x-intercepts of a parabola"
                                         << "Finding the X-Intercepts of a Parabola";
    QTest::newRow("shorter fixed") << "x-intercept and y-int" << "X-Intercept and Y-Int";
    // Small words stay in lower case except at the very start, where "a" becomes "A".
    QTest::newRow("small word first") << "a look at graphs" << "A Look at Graphs";
    // Input is not trusted to be in lower case: the other letters of each word are lowered, and
    // "WITH" ends up as "with".
    QTest::newRow("upper case input") << "SOLVING EQUATIONS WITH FRACTIONS" << "Solving Equations with Fractions";
    QTest::newRow("small word with separator") << "plotting x-coordinates of points"
                                               << "Plotting x-coordinates of Points";
    // A small word has to end where it matches, so the "an" in "angles" does not keep the word in
    // lower case.
    QTest::newRow("prefix is no small word") << "angles in triangles" << "Angles in Triangles";
    QTest::newRow("small word inside a word") << "andes and others" << "Andes and Others";
    QTest::newRow("separators") << "area (of circles)/sectors-arcs, [part]{two}:three.four"
                                << "Area (of Circles)/Sectors-Arcs, [Part]{Two}:Three.Four";
    // "gcfs" goes on after the fixed "gcf", so it is cased as an ordinary word, while "lcm" stands
    // alone and becomes "LCM".
    QTest::newRow("fixed needs a word end") << "gcfs and lcm" << "Gcfs and LCM";
    QTest::newRow("fixed mixed case") << "permutations: npr and ncr" << "Permutations: nPr and nCr";
    QTest::newRow("fixed with blanks") << "surface area: sa + v" << "Surface Area: SA + V";
    QTest::newRow("fixed non-ascii") << QString::fromUtf8("using l'h\u00f4pital's rule")
                                     << QString::fromUtf8("Using L'H\u00f4pital's Rule");
    QTest::newRow("function names") << "graphing f(x) and g(x)" << "Graphing f(x) and g(x)";
    QTest::newRow("superscript fixed") << QString::fromUtf8("solving x\u00b2 = c") << QString::fromUtf8("Solving x\u00b2 = C");
    QTest::newRow("exponential") << QString::fromUtf8("graphing e\u02e3") << QString::fromUtf8("Graphing e\u02e3");
    QTest::newRow("empty") << "" << "";
}

void TstGenerator::titleCase()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The leading colons are needed because the test function of the same name hides the free
    // function here.
    QCOMPARE(::titleCase(CString(text)).toQString(), expected);
}

void TstGenerator::renumbersWithLetters()
{
    // Two groups of five letters: odd question numbers use the first and even ones the second.
    PreferenceLetters letters("ABCDE - FGHJK");
    TestGenerator set;
    set.fill(4);
    set.questionAt(1)->setNumbered(0);
    QVERIFY(set.questionAt(1)->setNumber(40));
    // Zero is refused as a start number here, although setStartNum() leaves new sets at it.
    QVERIFY(!set.setStartNumber(0));
    QVERIFY(set.setStartNumber(5));
    // The unnumbered question keeps its 40 and uses up no number, so those around it run 5, 6, 7.
    QCOMPARE(numbersOf(set), (QList<int>{5, 40, 6, 7}));
    QCOMPARE(set.numberedQuestionCount(), 3);
    QCOMPARE(lettersOf(set.questionAt(0)), QStringLiteral("ABCDE"));
    QCOMPARE(lettersOf(set.questionAt(1)), QStringLiteral("ABCDE"));  // unnumbered: untouched
    // This question has number 6 and so takes the second group, although it is third in the set.
    // The number decides, not the position.
    QCOMPARE(lettersOf(set.questionAt(2)), QStringLiteral("FGHJK"));
    QCOMPARE(lettersOf(set.questionAt(3)), QStringLiteral("ABCDE"));
    QCOMPARE(set.questionByNumber(6), set.questionAt(2));
    QVERIFY(!set.questionByNumber(8));

    // Five letters serve both halves; fewer than five fall back to "ABCDE".
    for (const char* text : {"VWXYZ", "AB", ""}) {
        PreferenceLetters other(text);
        // Renumbering also hands out the letters anew, which is what brings a changed preference
        // to existing questions.
        set.renumberQuestions();
        const QString expected = QString(text).size() == 5 ? QString(text) : QStringLiteral("ABCDE");
        QCOMPARE(lettersOf(set.questionAt(2)), expected);
        QCOMPARE(lettersOf(set.questionAt(3)), expected);
    }
}

void TstGenerator::scramblesOrder()
{
    TestGenerator one;
    one.setStartNum(1);
    one.fill(1);
    // One question has no other order, so the call reports that nothing was done.
    QVERIFY(!one.scrambleQuestionOrder());

    threadSrand(11);
    TestGenerator set;
    set.setStartNum(3);
    set.fill(8);
    const QList<int> before = generatorValuesOf(set);
    QVERIFY(set.scrambleQuestionOrder());
    QList<int> after = generatorValuesOf(set);
    // The order a seed gives is part of what a regenerated set looks like: pinned.
    QCOMPARE(after, (QList<int>{3, 7, 6, 8, 5, 4, 1, 2}));
    // The questions change places but the numbers are given out again in order from the start
    // number 3, so they do not reveal the shuffle.
    QCOMPARE(numbersOf(set), (QList<int>{3, 4, 5, 6, 7, 8, 9, 10}));
    // Sorted again, the values must equal the ascending ones from before, so no question was lost
    // or doubled.
    std::sort(after.begin(), after.end());
    QCOMPARE(after, before);
}

void TstGenerator::restoresSettingsAfterRegeneration()
{
    TestGenerator old;
    old.fill(3);
    for (int i = 0; i < 3; ++i) {
        old.questionAt(i)->setSpaceAfter(100 + i);
        old.questionAt(i)->setFormat(i == 1 ? 9 : 8);
    }
    CObList oldQuestions;
    // Moves the questions out and leaves the old set empty. The list now has to delete them, which
    // happens below once their settings have been read.
    old.takeQuestions(oldQuestions);
    QCOMPARE(old.questionCount(), 0);
    QCOMPARE(oldQuestions.count(), 3);

    TestGenerator set;
    set.setSpaceTrailing(777);
    set.setAnswersRevealed(1);
    set.fill(5);
    // Settings are matched by position. The first three new questions take spacing 100 to 102 and
    // the old formats; the last two have no counterpart and take the set's own spacing of 777.
    set.restoreQuestionSettings(&oldQuestions);
    destroyOwningObList(&oldQuestions);
    const QList<int> spaces{100, 101, 102, 777, 777};
    const QList<int> formats{8, 9, 8, 8, 8};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(set.questionAt(i)->spaceAfter(), spaces.at(i));
        QCOMPARE(set.questionAt(i)->format(), formats.at(i));
        QVERIFY(set.questionAt(i)->answersRevealed());
    }
    set.setAnswersRevealed(0);
    // Without old questions every question falls back on the set's spacing, and the hidden answers
    // are passed on as well.
    set.restoreQuestionSettings(nullptr);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(set.questionAt(i)->spaceAfter(), 777);
        QVERIFY(!set.questionAt(i)->answersRevealed());
    }
}

void TstGenerator::regeneratesOneQuestion()
{
    PreferenceNoneOfThese never(0);
    TestGenerator set;
    set.setStartNum(1);
    set.fill(3);
    MExpQuestion* old = set.questionAt(1);
    old->setFormat(9);
    old->setSpaceAfter(1234);
    old->setAnswersRevealed(1);
    old->setChoiceLetters("FGHJK");
    old->placement() = MPlacement(3, MIntPoint(50, -60));

    MExpQuestion outsider;
    // A question that the set does not hold is handed back unchanged.
    QCOMPARE(set.regenerateQuestion(&outsider), &outsider);

    // Every attempt fails: the old question stays.
    set.plan = QList<TestGenerator::Step>(5, TestGenerator::Fail);
    QCOMPARE(set.regenerateQuestion(old), old);
    QCOMPARE(set.questionAt(1), old);

    // A repeat of a question in the set is refused; the next attempt is taken.
    set.plan = {TestGenerator::Repeat, TestGenerator::Fresh};
    // Read before the call, because a successful one takes the old question out of the set.
    const int oldValue = old->identityConstant(1);
    MExpQuestion* fresh = set.regenerateQuestion(old);
    QVERIFY(fresh != old);
    QCOMPARE(set.questionAt(1), fresh);
    QCOMPARE(set.questionCount(), 3);
    QVERIFY(fresh->identityConstant(1) != oldValue);
    // The new question takes over its predecessor's place in every respect: number 2 for the
    // second position, and the format, spacing, letters and page placement set above.
    QCOMPARE(fresh->number(), 2);
    QCOMPARE(fresh->format(), 9);
    QCOMPARE(fresh->spaceAfter(), 1234);
    QVERIFY(fresh->answersRevealed());
    QCOMPARE(lettersOf(fresh), QStringLiteral("FGHJK"));
    QCOMPARE(fresh->placement().page, 3);
    QCOMPARE(fresh->placement().position.x, 50);
    QCOMPARE(fresh->placement().position.y, -60);
}

// The moved question ends at the target's former position. Going forward it lands behind the
// target, so 2 onto 5 gives 1, 3, 4, 5, 2; going backward it lands in front of it, so 5 onto 2
// gives 1, 5, 2.
void TstGenerator::movesQuestions_data()
{
    QTest::addColumn<int>("moved");
    QTest::addColumn<int>("target");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("forward") << 2 << 5 << QList<int>{1, 3, 4, 5, 2, 6, 7};
    QTest::newRow("backward") << 5 << 2 << QList<int>{1, 5, 2, 3, 4, 6, 7};
    QTest::newRow("onto itself") << 4 << 4 << QList<int>{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("to the end") << 1 << 7 << QList<int>{2, 3, 4, 5, 6, 7, 1};
}

void TstGenerator::movesQuestions()
{
    QFETCH(int, moved);
    QFETCH(int, target);
    QFETCH(QList<int>, order);
    TestGenerator set;
    set.setStartNum(1);
    // With start number 1 the numbers equal the original positions, so reading them after the move
    // gives the new order directly.
    set.fill(7);
    QVERIFY(set.moveQuestion(set.questionByNumber(moved), set.questionByNumber(target)));
    // Numbers travel with their questions until the caller renumbers.
    QCOMPARE(numbersOf(set), order);

    MExpQuestion outsider;
    QVERIFY(!set.moveQuestion(&outsider, set.questionAt(0)));
    QVERIFY(!set.swapQuestions(set.questionAt(0), &outsider));
}

void TstGenerator::deletesReplacesAndSwaps()
{
    PreferenceNoneOfThese never(0);
    TestGenerator set;
    set.setStartNum(1);
    set.fill(4);
    const QList<int> values = generatorValuesOf(set);

    QVERIFY(set.swapQuestions(set.questionAt(0), set.questionAt(3)));
    // Only the two ends trade places; values 1, 2, 3, 4 become 4, 2, 3, 1.
    QCOMPARE(generatorValuesOf(set), (QList<int>{values[3], values[1], values[2], values[0]}));

    QVERIFY(set.deleteQuestion(set.questionAt(1)));
    QCOMPARE(generatorValuesOf(set), (QList<int>{values[3], values[2], values[0]}));
    // Unlike a move, a deletion renumbers at once, so no gap is left.
    QCOMPARE(numbersOf(set), (QList<int>{1, 2, 3}));
    MExpQuestion outsider;
    QVERIFY(!set.deleteQuestion(&outsider));

    set.plan = {TestGenerator::FailsCheck};
    std::unique_ptr<MExpQuestion> failing(set.generateQuestion());
    // A replacement has to pass the choice check like any new question. After a refusal it still
    // belongs to the unique_ptr.
    QVERIFY(!set.replaceQuestion(set.questionAt(0), failing.get()));
    std::unique_ptr<MExpQuestion> good(set.generateQuestion());
    QVERIFY(!set.replaceQuestion(&outsider, good.get()));
    QVERIFY(set.replaceQuestion(set.questionAt(0), good.get()));
    // release() gives up ownership only now, once the set has taken the question, and supplies the
    // pointer to compare.
    QCOMPARE(set.questionAt(0), good.release());

    QVERIFY(set.removeLastQuestion());
    QCOMPARE(set.questionCount(), 2);
    TestGenerator empty;
    QVERIFY(!empty.removeLastQuestion());
}

void TstGenerator::directionsAndQueries()
{
    TestGenerator set;
    set.setDescriptionText("x");
    // Gives the directions a place on page 1, so that the page 0 checked below shows that new
    // directions discard it.
    set.directionsPlacement() = MPlacement(1, MIntPoint(10, 10));
    set.setDirections("Solve carefully.");
    QVERIFY(set.usesCustomDirections());
    QCOMPARE(set.effectiveDirections().toQString(), QStringLiteral("Solve carefully."));
    QCOMPARE(set.directionsPlacement().page, 0);
    // Setting the generated text itself is not a customisation: it turns the custom directions off
    // and clears their text.
    set.setDirections(set.directions());
    QVERIFY(!set.usesCustomDirections());
    QVERIFY(set.customDirections().isEmpty());
    QVERIFY(set.hasDirections());
    set.setGeneratedDirections("");
    QVERIFY(!set.hasDirections());

    // In an empty set every question trivially has any format, but the set is not said to lack
    // choices.
    QVERIFY(set.allQuestionsHaveFormat(8));
    QVERIFY(!set.allQuestionsLackChoices());
    QVERIFY(!set.anyQuestionLacksChoices());
    set.options.multipleChoice = 0;
    set.fill(2);
    QVERIFY(set.allQuestionsHaveFormat(9));
    QVERIFY(!set.allQuestionsHaveFormat(8));
    // Free-response questions still hold their choices, so they could be shown as multiple choice.
    // That ends for a question once it is reset, as below.
    QVERIFY(set.anyCanBecomeMultipleChoice());
    QVERIFY(!set.anyQuestionLacksChoices());
    set.questionAt(0)->reset();
    QVERIFY(set.anyQuestionLacksChoices());
    QVERIFY(!set.allQuestionsLackChoices());

    set.setSpaceAfterAll(300);
    // Spacing stops at zero: a question's 300 less 500 would be -200. The 120 added next starts
    // from that zero, so the part cut off is not remembered.
    set.adjustSpacing(-500);
    QCOMPARE(set.spaceTrailing(), 0);
    QCOMPARE(set.questionAt(1)->spaceAfter(), 0);
    set.adjustSpacing(120);
    QCOMPARE(set.spaceTrailing(), 120);
    QCOMPARE(set.questionAt(1)->spaceAfter(), 120);
}

void TstGenerator::hitTests()
{
    TestGenerator set;
    set.fill(2);
    MPlacement& directions = set.directionsPlacement();
    // Vertical positions fall going down the page: a top of -200 and a height of 50 put the bottom
    // at -250.
    directions = MPlacement(2, MIntPoint(100, -200));
    directions.size = MIntSize(300, 50);
    MIntRect rect;
    // The point is the lower right corner, so the edges belong to the area. One unit further down,
    // at -251, misses, and so does any point on another page.
    QVERIFY(set.directionsHitTest(2, MIntPoint(400, -250), &rect));
    QCOMPARE(rect.left, 100);
    QCOMPARE(rect.top, -200);
    QCOMPARE(rect.right, 400);
    QCOMPARE(rect.bottom, -250);
    QVERIFY(!set.directionsHitTest(1, MIntPoint(150, -220), &rect));
    QVERIFY(!set.directionsHitTest(2, MIntPoint(150, -251), &rect));

    for (int i = 0; i < 2; ++i) {
        // The first question spans -300 to -600 and the second -700 to -1000, which leaves a gap
        // between them for the miss at -650.
        set.questionAt(i)->placement() = MPlacement(2, MIntPoint(100, -300 - 400 * i));
        set.questionAt(i)->placement().size = MIntSize(500, 300);
    }
    MExpQuestion* hit = nullptr;
    QVERIFY(set.questionHitTest(2, MIntPoint(200, -750), &rect, &hit));
    QCOMPARE(hit, set.questionAt(1));
    QCOMPARE(rect.top, -700);
    // The question pointer is optional: null asks only whether something was hit and where.
    QVERIFY(set.questionHitTest(2, MIntPoint(200, -400), &rect, nullptr));
    QVERIFY(!set.questionHitTest(2, MIntPoint(200, -650), &rect, &hit));
}

VELTO_TEST_CLASS(TstGenerator)
#include "tst_generator.moc"
