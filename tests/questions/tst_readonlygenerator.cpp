// Read-only question sets: the copy a document stores for every set, its archive, the way back to
// the live set in the same edition, what stays read-only from other editions, and its notice dialog.

#include "archivehelpers.h"
#include "carchive.h"
#include "checksums.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mgenerator.h"
#include "mlogfile.h"
#include "mprograminfo.h"
#include "mreadonlygenerator.h"
#include "mreadonlygeneratordlg.h"
#include "questionclasses.h"
#include "testgenerator.h"
#include "testhelpers.h"
#include "scopedlog.h"
#include "testregistry.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// A topic without settings of its own: its settings bytes are empty.
class BareTestGenerator : public TestGenerator
{
public:
    // The record is a function-local static, so it is built on the first call and shared by later
    // ones. initTestCase makes that first call before any test loads an archived set by class
    // name.
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("BareTestGenerator", "MGenerator",
                                    []() -> CObject* { return new BareTestGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    // Goes past TestGenerator::serialize straight to the base class, so the test set's own values
    // never reach the archive. That is what leaves the settings bytes empty while the questions
    // and base fields are still stored.
    void serialize(CArchive& ar) override { MGenerator::serialize(ar); }
};

// Fails the n-th time it is stored (counting from 1).
class FailingStoreGenerator : public TestGenerator
{
public:
    void serialize(CArchive& ar) override
    {
        // The comparison is evaluated before the assignment: the counter goes up, and the flag is
        // true just when it equals failingStore. With failingStore at 2, the first store sets
        // false and the second sets true. Because the flag is recomputed on each store, an earlier
        // failure doesn't carry over. Loading isn't counted.
        if (ar.isStoring())
            throwOnStore = ++stores == failingStore;
        TestGenerator::serialize(ar);
    }
    // The counter is at least 1 when compared, so 0 here means that no store fails.
    int failingStore = 0;
    int stores = 0;
};

// Stores itself as a question when archived as an object (its second store; the first is for its
// settings bytes): bytes that read back as something other than a question set.
class ImpostorGenerator : public TestGenerator
{
public:
    // The archive names an object by its runtime class. Reporting the question's class makes the
    // reader create a question, so the body written for that object has to be a question's as
    // well; serialize sees to that.
    CRuntimeClass* runtimeClass() const override { return MExpQuestion::classRecord(); }
    void serialize(CArchive& ar) override
    {
        // Counting relies on makeReadOnlyCopy storing the set twice in a fixed order. The first
        // store falls through to the normal body, so the settings bytes look ordinary and the
        // mismatch shows up when the original is read back.
        if (ar.isStoring() && ++stores == 2) {
            MExpQuestion().serialize(ar);
            return;
        }
        TestGenerator::serialize(ar);
    }
    int stores = 0;
};


// The index must lie below questionCount(), and the list must hold questions, since the cast isn't
// checked. The set keeps ownership of the result.
MQuestion* questionOf(const MGenerator& set, int index)
{
    return static_cast<MQuestion*>(set.questionList().at(set.questionList().findIndex(index)));
}

// Value and format of every question, in order ("5:8 6:8 ...").
QString questionSummary(const MGenerator& set)
{
    QStringList parts;
    for (int i = 0; i < set.questionCount(); ++i) {
        const MQuestion* question = questionOf(set, i);
        parts << QStringLiteral("%1:%2").arg(question->identityConstant(1)).arg(question->format());
    }
    return parts.join(QLatin1Char(' '));
}

// Addresses tell whether two lists hold the very same question objects. questionSummary compares
// contents instead, so it also matches between a set and its copies.
QList<CObject*> questionPointers(const MGenerator& set)
{
    QList<CObject*> list;
    // next() returns the element and moves pos on, which is why the loop header has no step. An
    // empty list starts with a null position and gives an empty result.
    for (CPosition pos = set.questionList().headPosition(); pos;)
        list.append(set.questionList().next(pos));
    return list;
}

// The read-only set as a document file carries it: stored as an object and read back.
std::unique_ptr<MReadOnlyGenerator> storedAndLoaded(MReadOnlyGenerator* set)
{
    // The loaded object stays owned here until its type is known. If it is some other class, the
    // cast gives null, the object is deleted on return and the caller gets an empty pointer, which
    // callers have to check before use.
    std::unique_ptr<CObject> object(loadedObject(objectBytes(set)));
    auto* readOnly = dynamic_cast<MReadOnlyGenerator*>(object.get());
    if (readOnly)
        object.release();
    return std::unique_ptr<MReadOnlyGenerator>(readOnly);
}

// A set of three questions (values 5, 6, 7) with every base field away from its default.
std::unique_ptr<TestGenerator> busySet(int multipleChoice, int revealed)
{
    // The values are chosen so that a field lost on the way shows up: a first value of 5,
    // numbering from 4 and spacing of 720 can't be mistaken for untouched fields. The tests below
    // compare against these same numbers.
    auto set = std::make_unique<TestGenerator>();
    set->firstValue = 5;
    set->multipleChoice = multipleChoice;
    set->settingsToDialog();
    set->setStartNum(4);
    // Gives questions with values 5, 6 and 7, the first of them numbered 4. In multiple choice,
    // questionSummary then reads "5:8 6:8 7:8".
    set->fill(3);
    set->setGeneratedDirections("Add one.");
    set->setCustomDirections("Add one to each number.", 1);
    set->setSpaceTrailing(720);
    set->setDescriptionText("adding one to whole numbers");
    set->setAnswersRevealed(revealed);
    return set;
}

// Ends with the opening quote. The logged line continues with the reason and a closing quote, so
// tests can check both ends without depending on the wording of the reason.
const char* const ConversionMessage =
    "Exception while trying to convert a read-only generator back to its original form: '";

} // namespace

// The tests share nothing but the registered classes; each builds its own sets, so they can run
// alone or in another order. Most follow one path: build a live set, call makeReadOnlyCopy, store
// and load the copy as a document would, then ask toOriginalGenerator for the live set. Slots
// ending in _data supply the rows for the slot of the same name.
class TstReadOnlyGenerator : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots. Loading creates objects from the class names
    // in the archive, so these classes must be known by then.
    void initTestCase()
    {
        registerQuestionClasses();
        TestGenerator::classRecord();
        BareTestGenerator::classRecord();
    }

    void sameEditionComesBackLive_data();
    void sameEditionComesBackLive();
    void otherEditionStaysReadOnly_data();
    void otherEditionStaysReadOnly();
    void unreadableOriginalIsLogged_data();
    void unreadableOriginalIsLogged();
    void copyOfReadOnlyKeepsOriginals();
    void problemTypeOfCopy_data();
    void problemTypeOfCopy();
    void setQuestionFormat_data();
    void setQuestionFormat();
    void settingsBytesAndClassName();
    void editionTablesCoverOwnEditions();
    void ownPartLayout();
    void loadingReplacesEveryField();
    void badVersionThrows_data();
    void badVersionThrows();
    void failedStoreKeepsQuestions_data();
    void failedStoreKeepsQuestions();
    void noticeDialog();
};

void TstReadOnlyGenerator::sameEditionComesBackLive_data()
{
    QTest::addColumn<int>("multipleChoice");
    QTest::addColumn<int>("revealed");
    QTest::newRow("multiple choice, answers hidden") << 1 << 0;
    QTest::newRow("free response, answers shown") << 0 << 1;
}

void TstReadOnlyGenerator::sameEditionComesBackLive()
{
    QFETCH(int, multipleChoice);
    QFETCH(int, revealed);
    auto set = busySet(multipleChoice, revealed);
    // Taken before the copy is made, so the check below would notice questions that were moved out
    // or replaced by clones, even clones with equal values.
    const QList<CObject*> ownQuestions = questionPointers(*set);
    const QString summary = questionSummary(*set);

    std::unique_ptr<MReadOnlyGenerator> copy(set->makeReadOnlyCopy());
    // Making the copy leaves the set as it was.
    QCOMPARE(questionPointers(*set), ownQuestions);
    // A fresh copy is stamped with the running edition's name. toOriginalGenerator goes by this
    // stamp to decide whether the set may become live again.
    QCOMPARE(copy->importedFrom(), MReadOnlyGenerator::runningProductName());
    QCOMPARE(copy->runningProductName(), CString("Velto Algebra 1"));

    auto loaded = storedAndLoaded(copy.get());
    QVERIFY(loaded);
    QCOMPARE(loaded->className(), CString("TestGenerator"));
    // The two calls differ on purpose. The override gives the plain text, while the qualified call
    // reaches the base class's stored text, which carries the edition's abbreviation in front.
    QCOMPARE(loaded->description(), CString("adding one to whole numbers"));
    QCOMPARE(loaded->MGenerator::description(), CString("[Alg 1] adding one to whole numbers"));

    std::unique_ptr<MGenerator> live(loaded->toOriginalGenerator());
    QVERIFY(live);
    auto* test = dynamic_cast<TestGenerator*>(live.get());
    QVERIFY(test);
    // Conversion moves the questions into the live set instead of duplicating them, so the
    // read-only set is empty afterwards and must not be used as a source of questions again.
    QCOMPARE(loaded->questionCount(), 0);
    QCOMPARE(questionSummary(*live), summary);
    QCOMPARE(test->firstValue, 5);
    QCOMPARE(test->multipleChoice, multipleChoice);
    // The values have to arrive in the dialog's options as well as in the generator's own fields;
    // otherwise opening the dialog would show settings that differ from those in use.
    QCOMPARE(test->options.firstValue, 5);
    QCOMPARE(test->options.multipleChoice, multipleChoice);
    QCOMPARE(live->directions(), CString("Add one."));
    QCOMPARE(live->customDirections(), CString("Add one to each number."));
    QVERIFY(live->usesCustomDirections());
    QCOMPARE(live->description(), CString("adding one to whole numbers"));
    QCOMPARE(live->spaceTrailing(), 720);
    QCOMPARE(live->startNum(), 4);
    QCOMPARE(int(live->answersRevealed()), revealed);
    for (int i = 0; i < live->questionCount(); ++i)
        QCOMPARE(int(questionOf(*live, i)->answersRevealed()), revealed);
    // The live set generates again.
    std::unique_ptr<MExpQuestion> next(live->generateQuestion());
    QVERIFY(next);
    // Generation begins again at the first value, 5, and doesn't carry on at 8 after the restored
    // questions 5, 6 and 7.
    QCOMPARE(next->identityConstant(1), 5);
}

// The columns are the stored edition name, the base description built from it, and the result of
// originalProduct().
void TstReadOnlyGenerator::otherEditionStaysReadOnly_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("product");
    QTest::newRow("known edition") << "Velto Geometry" << "[Geom] adding one to whole numbers" << "GM";
    // This spelling has an abbreviation but no edition code, so the product falls back to the name
    // itself. At exactly 16 characters it fits uncut.
    QTest::newRow("second spelling") << "Velto Prealgebra" << "[Pre-Alg] adding one to whole numbers"
                                     << "Velto Prealgebra";
    // A name without a code is cut to 16 characters, here just after the "D". The description uses
    // the fallback abbreviation.
    QTest::newRow("unknown name") << "Numbers Galore Deluxe" << "[Unknown] adding one to whole numbers"
                                  << "Numbers Galore D";
    // The limit counts characters, not UTF-8 bytes: two words of 7 letters and two spaces make 16,
    // though they take 24 bytes. A cut by bytes would end much sooner and could split a letter.
    // The trailing space is kept.
    QTest::newRow("unknown name, cut by characters") << QString::fromUtf8("Ünïcödé Ëdïtïön Plus")
                                                     << "[Unknown] adding one to whole numbers"
                                                     << QString::fromUtf8("Ünïcödé Ëdïtïön ");
    QTest::newRow("no name") << "" << "[Unknown] adding one to whole numbers" << "?";
}

void TstReadOnlyGenerator::otherEditionStaysReadOnly()
{
    QFETCH(QString, edition);
    QFETCH(QString, shown);
    QFETCH(QString, product);
    auto set = busySet(1, 0);
    std::unique_ptr<MReadOnlyGenerator> copy(set->makeReadOnlyCopy());
    // Replaces the stamp of the running edition before storing, which makes the archive look as if
    // another edition had written it.
    copy->setImportedFrom(CString(edition));

    ScopedLog log;
    auto loaded = storedAndLoaded(copy.get());
    QVERIFY(loaded);
    QCOMPARE(loaded->importedFrom().toQString(), edition);
    QCOMPARE(loaded->MGenerator::description().toQString(), shown);
    QCOMPARE(loaded->originalProduct().toQString(), product);
    QCOMPARE(loaded->className(), CString("TestGenerator"));

    QVERIFY(!loaded->toOriginalGenerator());
    // Coming from another edition is an expected outcome, not an error: the result is null and
    // nothing is logged. Compare unreadableOriginalIsLogged, where the edition matches but the
    // data can't be used.
    QVERIFY(log.messages().isEmpty());
    // It keeps its questions, numbering, directions and spacing.
    QCOMPARE(questionSummary(*loaded), questionSummary(*set));
    QCOMPARE(questionOf(*loaded, 0)->number(), 4);
    QCOMPARE(loaded->startNum(), 4);
    QCOMPARE(loaded->effectiveDirections(), CString("Add one to each number."));
    QCOMPARE(loaded->spaceTrailing(), 720);

    // Custom questions are the same in every edition.
    loaded->setOriginalClass("MCustomQuestionGenerator");
    // The edition name is still the foreign one, so the recorded class name alone lets this
    // through. The object itself is built from the archived original, which is why a TestGenerator
    // comes back in spite of the name just set.
    std::unique_ptr<MGenerator> live(loaded->toOriginalGenerator());
    QVERIFY(dynamic_cast<TestGenerator*>(live.get()));
    QCOMPARE(questionSummary(*live), questionSummary(*set));
}

// Both rows keep the running edition's stamp, so conversion is really attempted and fails while
// reading the original.
void TstReadOnlyGenerator::unreadableOriginalIsLogged_data()
{
    QTest::addColumn<bool>("impostor");
    QTest::newRow("class not in this edition") << false;
    QTest::newRow("not a question set") << true;
}

void TstReadOnlyGenerator::unreadableOriginalIsLogged()
{
    QFETCH(bool, impostor);
    std::unique_ptr<TestGenerator> set;
    if (impostor) {
        set = std::make_unique<ImpostorGenerator>();
        // Filled before the copy is made, so there are questions whose survival can be checked
        // after the failed conversion.
        set->fill(3);
    } else {
        set = busySet(1, 0);
    }
    std::unique_ptr<MReadOnlyGenerator> copy(set->makeReadOnlyCopy());
    QByteArray bytes = objectBytes(copy.get());
    if (!impostor) {
        // Same length, so that every count and length in the data stays right.
        QVERIFY(bytes.count("TestGenerator") == 2);
        // Both names are 13 characters long. The replacement changes both occurrences, so the
        // archived original now asks for a class that isn't registered.
        bytes.replace("TestGenerator", "NoSuchGenera7");
    }
    std::unique_ptr<CObject> object(loadedObject(bytes));
    auto* loaded = dynamic_cast<MReadOnlyGenerator*>(object.get());
    QVERIFY(loaded);

    // Opened after loading, so the count of one message below covers the conversion alone.
    ScopedLog log;
    QVERIFY(!loaded->toOriginalGenerator());
    const QStringList messages = log.messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(QLatin1String(ConversionMessage)) && messages[0].endsWith(QLatin1Char('\'')),
             qPrintable(messages[0]));
    // Longer than the prefix plus the closing quote, so there is some text between the quotes and
    // the reason isn't empty.
    QVERIFY(messages[0].size() > int(strlen(ConversionMessage)) + 1);
    // The questions must not leave the read-only set until the original has been read. After a
    // failure they are still here, and the user keeps a printable set.
    QCOMPARE(questionSummary(*loaded), questionSummary(*set));
}

// A read-only set answers makeReadOnlyCopy differently from a live one: it passes on what it
// already holds instead of wrapping itself as a new original. Without that, each save in a foreign
// edition would bury the real set one level deeper.
void TstReadOnlyGenerator::copyOfReadOnlyKeepsOriginals()
{
    auto set = busySet(1, 1);
    std::unique_ptr<MReadOnlyGenerator> copy(set->makeReadOnlyCopy());
    copy->setImportedFrom("Velto Geometry");
    auto first = storedAndLoaded(copy.get());

    // Saved again by this edition: nothing of the other edition's set is lost or replaced.
    std::unique_ptr<MReadOnlyGenerator> again(first->makeReadOnlyCopy());
    // The stamp isn't renewed with the running edition. If it were, this edition would later try
    // to bring back a set it didn't make.
    QCOMPARE(again->importedFrom(), CString("Velto Geometry"));
    QCOMPARE(again->originalClass(), first->originalClass());
    QCOMPARE(again->originalDescription(), first->originalDescription());
    QCOMPARE(again->originalSettings(), first->originalSettings());
    QCOMPARE(again->problemType(), first->problemType());
    // Equal contents at different addresses: the copy has its own buffer, so deleting or reloading
    // one set leaves the other's original bytes intact.
    QVERIFY(again->originalOptions() && *again->originalOptions() == *first->originalOptions());
    QVERIFY(again->originalOptions() != first->originalOptions());
    QCOMPARE(questionSummary(*again), questionSummary(*first));
    QVERIFY(questionPointers(*again) != questionPointers(*first));
    // Compares the whole archive, including parts without a check of their own above. The hex form
    // makes a mismatch readable in the test output.
    QCOMPARE(spacedHex(objectBytes(again.get())), spacedHex(objectBytes(first.get())));

    // And opened once more in the edition that made it, the set is live.
    auto second = storedAndLoaded(again.get());
    // Setting the stamp to the running edition stands in for opening the file where it was made.
    second->setImportedFrom(MReadOnlyGenerator::runningProductName());
    std::unique_ptr<MGenerator> live(second->toOriginalGenerator());
    QVERIFY(dynamic_cast<TestGenerator*>(live.get()));
    QCOMPARE(questionSummary(*live), questionSummary(*set));
    QVERIFY(live->answersRevealed());
}

// The type comes from the first question's format, where 8 is multiple choice and 9 free response.
// Formats 8, 9, 9 therefore give 1, and 9, 8, 8 give 0, whatever the majority is. With no first
// question the type is 0.
void TstReadOnlyGenerator::problemTypeOfCopy_data()
{
    QTest::addColumn<QList<int>>("formats");
    QTest::addColumn<int>("problemType");
    QTest::newRow("free response") << QList<int>{9, 9, 9} << 0;
    QTest::newRow("multiple choice") << QList<int>{8, 8, 8} << 1;
    QTest::newRow("mixed, multiple choice first") << QList<int>{8, 9, 9} << 1;
    QTest::newRow("mixed, free response first") << QList<int>{9, 8, 8} << 0;
    QTest::newRow("empty") << QList<int>{} << 0;
}

void TstReadOnlyGenerator::problemTypeOfCopy()
{
    QFETCH(QList<int>, formats);
    QFETCH(int, problemType);
    TestGenerator set;
    set.fill(int(formats.size()));
    for (int i = 0; i < formats.size(); ++i)
        questionOf(set, i)->setFormat(formats[i]);
    std::unique_ptr<MReadOnlyGenerator> copy(set.makeReadOnlyCopy());
    QCOMPARE(copy->problemType(), problemType);
    // Checked again after a round trip, since the loaded value comes from the archive and not from
    // looking at the questions.
    QCOMPARE(storedAndLoaded(copy.get())->problemType(), problemType);
}

void TstReadOnlyGenerator::setQuestionFormat_data()
{
    QTest::addColumn<int>("multipleChoice");
    QTest::addColumn<bool>("withoutChoices");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("problemType");
    QTest::addColumn<int>("firstFormat");
    QTest::newRow("to free response") << 1 << false << 9 << 0 << 9;
    QTest::newRow("to multiple choice") << 0 << false << 8 << 1 << 8;
    // The first three questions have choices and change to 8. The added fourth has none and stays
    // at 9, and because of it the set's type stays 0. A set can thus end up mixed, with a first
    // format that disagrees with its type.
    QTest::newRow("to multiple choice, a question lacks choices") << 0 << true << 8 << 0 << 8;
    // A code other than 8 or 9 is ignored: type 1 and format 8 remain as busySet made them.
    QTest::newRow("other code") << 1 << false << 10 << 1 << 8;
}

void TstReadOnlyGenerator::setQuestionFormat()
{
    QFETCH(int, multipleChoice);
    QFETCH(bool, withoutChoices);
    QFETCH(int, code);
    QFETCH(int, problemType);
    QFETCH(int, firstFormat);
    auto set = busySet(multipleChoice, 1);
    if (withoutChoices) {
        // The list takes the new question over. It goes in before the copy is made, so the copy
        // carries it at index 3, behind the three from busySet.
        auto* bare = new MExpQuestion;
        bare->setFormat(9);
        set->questionList().addTail(bare);
    }
    std::unique_ptr<MReadOnlyGenerator> copy(set->makeReadOnlyCopy());
    copy->setQuestionFormat(code);
    QCOMPARE(copy->problemType(), problemType);
    QCOMPARE(questionOf(*copy, 0)->format(), firstFormat);
    if (withoutChoices)
        QCOMPARE(questionOf(*copy, 3)->format(), 9);

    // What the set would generate follows the question type and the answer flag.
    std::unique_ptr<MExpQuestion> made(copy->generateQuestion());
    // Follows the set's type, not the first question's format. In the row with the bare question,
    // the first format is 8 but a newly made question gets 9.
    QCOMPARE(made->format(), problemType ? 8 : 9);
    QVERIFY(made->answersRevealed());
}

void TstReadOnlyGenerator::settingsBytesAndClassName()
{
    auto set = busySet(1, 0);
    std::unique_ptr<MReadOnlyGenerator> copy(set->makeReadOnlyCopy());
    QVERIFY(!set->settingsData().isEmpty());
    // When the original has settings bytes, the copy hands them on unchanged, so both sets give
    // the same bytes. The class name is then passed on without a prefix too.
    QCOMPARE(copy->settingsData(), set->settingsData());
    QCOMPARE(copy->className(), CString("TestGenerator"));

    BareTestGenerator bare;
    bare.fill(2);
    QVERIFY(bare.settingsData().isEmpty());
    std::unique_ptr<MReadOnlyGenerator> bareCopy(bare.makeReadOnlyCopy());
    // Without settings bytes the copy falls back on both counts: the class name gets the "RO-"
    // prefix, and the settings become the 32-byte SHA-256 digest of the archived original.
    QCOMPARE(bareCopy->className(), CString("RO-BareTestGenerator"));
    QVERIFY(bareCopy->originalOptions());
    QCOMPARE(bareCopy->settingsData(), sha256Digest(*bareCopy->originalOptions()));
    QCOMPARE(bareCopy->settingsData().size(), 32);
    // The digest is of the set without its questions: more questions, the same bytes.
    bare.fill(2);
    // This works because the questions aren't part of the archived original; they travel in the
    // read-only set's own list.
    std::unique_ptr<MReadOnlyGenerator> biggerCopy(bare.makeReadOnlyCopy());
    QCOMPARE(biggerCopy->settingsData(), bareCopy->settingsData());

    // A set that was never filled from an original has nothing to digest, so its settings stay
    // empty. The other calls must cope with the missing original too: the product is "?", and
    // conversion gives null.
    MReadOnlyGenerator empty;
    QVERIFY(empty.settingsData().isEmpty());
    QCOMPARE(empty.className(), CString("RO-"));
    QCOMPARE(empty.originalProduct(), CString("?"));
    QVERIFY(!empty.toOriginalGenerator());
}

void TstReadOnlyGenerator::editionTablesCoverOwnEditions()
{
    // Every edition this program can be built as has its code and its abbreviation.
    for (int id = 1; id <= 7; ++id) {
        MProgramInfo info;
        info.editionId = id;
        info.loadEdition(id);
        QVERIFY(!info.fullName.isEmpty());
        // The code is the first two characters of the product code, so the lookup table and the
        // program's own edition data have to be changed together.
        QCOMPARE(MReadOnlyGenerator::editionCode(info.fullName), info.productCode().leftPart(2));
        QVERIFY2(MReadOnlyGenerator::editionAbbreviation(info.fullName) != QLatin1String("Unknown"),
                 info.fullName.data());
    }
    // Both spellings give the same abbreviation, but the one without a hyphen has no code. This is
    // why originalProduct() shows that name in full.
    QCOMPARE(MReadOnlyGenerator::editionAbbreviation("Velto Prealgebra"),
             MReadOnlyGenerator::editionAbbreviation("Velto Pre-Algebra"));
    QVERIFY(MReadOnlyGenerator::editionCode("Velto Prealgebra").isEmpty());
}

void TstReadOnlyGenerator::ownPartLayout()
{
    // Short values keep the expected bytes easy to follow: "AB" is written as its length, 02, and
    // then its two characters, 41 42.
    MReadOnlyGenerator set;
    set.setImportedFrom("AB");
    set.setOriginalClass("C");
    QByteArray base;
    {
        CArchive ar(&base, CArchive::Store);
        // The qualified call writes the base part alone. Its length tells where the read-only
        // set's own part begins, so the expected bytes below don't depend on the base layout. The
        // same trick locates the version in badVersionThrows.
        set.MGenerator::serialize(ar);
        ar.detach();
    }
    const QByteArray whole = serializedBytes(set);
    QVERIFY(whole.startsWith(base));
    // Version 1, then a key/value list of five entries (no original bytes to write).
    QCOMPARE(spacedHex(whole.mid(base.size())),
             spacedHex(hexBytes("01000000"
                                "01000000 05000000"
                                "01000000 e12e0000 0b 50726f626c656d54797065 00000000"
                                "01000000 e22e0000 0c 496d706f7274656446726f6d 02 4142"
                                "01000000 e22e0000 13 4f726967696e616c4465736372697074696f6e 00"
                                "01000000 e22e0000 0d 4f726967696e616c436c617373 01 43"
                                "01000000 e62e0000 17 4f726967696e616c53657474696e6773466f724c756d6f 0000000000000000")));
}

void TstReadOnlyGenerator::loadingReplacesEveryField()
{
    // The target starts with its fields filled. Loading into a new object would hide a field that
    // the loader forgets to overwrite.
    auto set = busySet(1, 0);
    std::unique_ptr<MReadOnlyGenerator> target(set->makeReadOnlyCopy());
    QVERIFY(target->originalOptions());

    MReadOnlyGenerator empty;
    serializeFrom(*target, serializedBytes(empty));
    QCOMPARE(target->problemType(), 0);
    QVERIFY(target->importedFrom().isEmpty());
    QVERIFY(target->originalDescription().isEmpty());
    QVERIFY(target->originalClass().isEmpty());
    // The archive of an empty set has no original bytes, so loading must drop the old buffer. If
    // it stayed, the target could turn back into a set that the loaded file never held.
    QVERIFY(!target->originalOptions());
    QVERIFY(target->originalSettings().isEmpty());
    // The base description is rebuilt too. With no edition and no text, the fallback abbreviation
    // and its trailing space are what remains.
    QCOMPARE(target->MGenerator::description(), CString("[Unknown] "));
}

// The current version is 1, so the rows lie just above and just below it.
void TstReadOnlyGenerator::badVersionThrows_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("future");
    QTest::newRow("future") << 2 << true;
    QTest::newRow("zero") << 0 << false;
}

void TstReadOnlyGenerator::badVersionThrows()
{
    QFETCH(int, version);
    QFETCH(bool, future);
    auto set = busySet(1, 0);
    std::unique_ptr<MReadOnlyGenerator> copy(set->makeReadOnlyCopy());
    QByteArray base;
    {
        CArchive ar(&base, CArchive::Store);
        copy->MGenerator::serialize(ar);
        ar.detach();
    }
    QByteArray bytes = serializedBytes(*copy);
    // Confirms that the offset really points at the version before it is overwritten; otherwise a
    // change in layout would corrupt some other field and the exception could come from there.
    QCOMPARE(bytes.mid(base.size(), 4), hexBytes("01000000"));
    QByteArray versionBytes;
    {
        CArchive ar(&versionBytes, CArchive::Store);
        // Written through an archive so that the width and byte order match what the loader reads.
        ar.writeInt32(version);
        ar.detach();
    }
    bytes.replace(base.size(), 4, versionBytes);

    MReadOnlyGenerator target;
    // The two cases need different exceptions, so that a file from a newer program can be told
    // apart from a damaged one.
    if (future)
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(target, bytes));
    else
        QVERIFY_THROWS_EXCEPTION(MArchiveInvalidSchema, serializeFrom(target, bytes));
}

// makeReadOnlyCopy stores the set first for its settings bytes and then as an object. Each row
// breaks one of these steps.
void TstReadOnlyGenerator::failedStoreKeepsQuestions_data()
{
    QTest::addColumn<int>("failingStore");
    QTest::newRow("storing the settings") << 1;
    QTest::newRow("storing the set itself") << 2;
}

void TstReadOnlyGenerator::failedStoreKeepsQuestions()
{
    QFETCH(int, failingStore);
    FailingStoreGenerator set;
    set.setStartNum(1);
    set.fill(3);
    set.setDescriptionText("kept");
    const QList<CObject*> before = questionPointers(set);
    // Set after the set is filled and its starting pointers are recorded, so the failure hits the
    // copy and not the preparation.
    set.failingStore = failingStore;
    QVERIFY_THROWS_EXCEPTION(MArchiveWrongMode, set.makeReadOnlyCopy());
    // The count equals the failing store, so the exception came from the intended step and nothing
    // was stored after it.
    QCOMPARE(set.stores, failingStore);
    // The same objects in the same order: the questions are back in the list even when the
    // exception leaves makeReadOnlyCopy halfway. The description must survive in the same way.
    QCOMPARE(questionPointers(set), before);
    QCOMPARE(set.description(), CString("kept"));

    // Nothing is left half done: the next copy succeeds and carries the questions once.
    set.failingStore = 0;
    std::unique_ptr<MReadOnlyGenerator> copy(set.makeReadOnlyCopy());
    QCOMPARE(questionSummary(*copy), questionSummary(set));
    QCOMPARE(questionPointers(set), before);
}

void TstReadOnlyGenerator::noticeDialog()
{
    // Declared outside the inner block so that it outlives the set. QPointer turns null by itself
    // when its object is deleted, which makes the last check possible.
    QPointer<MQueryOptions> dialog;
    {
        MReadOnlyGenerator set;
        dialog = set.optionsDialog();
        QVERIFY(qobject_cast<MReadOnlyGeneratorDlg*>(dialog.data()));
        // With no parent, Qt won't delete the dialog, so the set has to do it. A parent would add
        // a second owner.
        QVERIFY(!dialog->parent());
        QCOMPARE(dialog->objectName(), QStringLiteral("MReadOnlyGeneratorDlg"));
        QCOMPARE(dialog->size(), QSize(346, 122));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Read-Only Question Set"));
        auto* layout = qobject_cast<QVBoxLayout*>(dialog->layout());
        QVERIFY(layout);
        QCOMPARE(layout->objectName(), QStringLiteral("verticalLayout"));
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("label"));
        QVERIFY(label);
        QVERIFY(label->wordWrap());
        QCOMPARE(label->text(), QStringLiteral("This question set was created in a different program.  The questions "
                                               "in it cannot be regenerated in this program."));
        auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(box);
        QCOMPARE(box->standardButtons(), QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
        // Position in the layout decides the order on screen: the text first, the button below it.
        QCOMPARE(layout->indexOf(label), 0);
        QCOMPARE(layout->indexOf(box), 1);

        // OK closes the notice.
        dialog->show();
        // The click needs a window that is really on screen, so the test waits for the window
        // system first.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }
    // The set deletes its dialog.
    QVERIFY(dialog.isNull());
}

// The class is defined in a source file and uses Q_OBJECT, so its generated moc code has to be
// included after the class definition.
VELTO_TEST_CLASS(TstReadOnlyGenerator)
#include "tst_readonlygenerator.moc"
