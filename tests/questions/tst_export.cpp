// The online export's records: a set's summary, question and piece records, their JSON, and the
// checks made before posting (identical questions, questions that can only be free response).

#include "expressionbuilders.h"
#include "mexpquestion.h"
#include "mgenerator.h"
#include "mlinesegment.h"
#include "mlumoexport.h"
#include "mlumoimage.h"
#include "mmathobject.h"
#include "mshape.h"
#include "servicehelpers.h"
#include "mpaintcontext.h"
#include "mpreferences.h"
#include "mprintable.h"
#include "randomfunctions.h"
#include "testgenerator.h"
#include "testregistry.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

namespace {

// Keeps the global preferences as a test found them.
struct PreferencesGuard
{
    // The copy is written back in the destructor because a failing QCOMPARE or QVERIFY returns
    // from the test at once; a restoring line at the end of the test would then be skipped.
    PreferencesGuard() : saved(MPreferences::global()) {}
    ~PreferencesGuard() { MPreferences::global() = saved; }
    MPreferences saved;
};

// Gives the set's questions the unit systems listed (one per question, in order).
void recordUnits(TestGenerator& set, const QList<int>& units)
{
    // Each question captures its preferences while currentUnits holds its own entry. With {1, 2},
    // question 0 captures 1 and question 1 captures 2; afterwards the value found at the start is
    // put back.
    const int saved = currentUnits.load();
    for (int i = 0; i < units.size(); ++i) {
        currentUnits.store(units[i]);
        set.questionAt(i)->capturePreferences();
    }
    currentUnits.store(saved);
}

MLumoQuestion* recordWithIdentity(int first)
{
    // Only the first of the six identity numbers varies, so two calls with the same argument give
    // separate records with equal identities. The caller receives a bare pointer and has to hand
    // it to a set or wrap it.
    auto* record = new MLumoQuestion;
    record->setIdentity({first, 0, 0, 0, 0, 0});
    return record;
}

// A multiple-choice question "2 + 1" with four shown choices 3, 4, 5, 6.
std::unique_ptr<MExpQuestion> textQuestion()
{
    // Of these seven constants, the exported identity holds the last six, 1 to 6;
    // textQuestionHasOneBody() relies on that.
    auto question = std::make_unique<MExpQuestion>();
    question->setIdentityConstants(7, 1, 2, 3, 4, 5, 6);
    question->setQuestionMath(MMathList(MMathObject(testtrees::sum({testtrees::num(2), testtrees::num(1)}))));
    // All five choices are filled, with the values 3 to 7. The correct one is at index 0, so it is
    // already among the four that setNumChoices(4) shows.
    for (int i = 0; i < 5; ++i)
        question->setChoice(i, MMathObject(testtrees::num(3 + i)), i == 0);
    question->setNumChoices(4);
    question->setFormat(8);
    return question;
}

MShape* shapeWithSegment()
{
    auto* shape = new MShape(CString("work"));
    shape->addChild(new MLineSegment(0, 0, 1440, 720, CString("w")));
    return shape;
}

// A box too wide for any image to measure its ink in: no picture can be made of it.
class UnmeasurablePrintable : public MPrintable
{
public:
    // Measuring leaves origin alone; painting moves it right by the width of the box.
    MLayoutBox paint(MPaintContext*, int* origin, int measureOnly) override
    {
        if (!measureOnly)
            origin[0] += box.width();
        return box;
    }
    // The width is extreme but still fits a 32-bit int, whose largest value is 2147483647, so a
    // single box does not overflow origin[0] when it starts at 0.
    MLayoutBox box{2000000000, 300, 0};
};

} // namespace

// Qt runs each private slot as a test, and a slot whose name ends in _data supplies the rows for
// the slot named before that ending.
class TstExport : public QObject
{
    Q_OBJECT

private slots:
    void summaryOfSet()
    {
        PreferencesGuard guard;
        std::unique_ptr<TestGenerator> set(newFilledSet(3));
        // One question is enough to change the summary of the whole set: five choices in question
        // 1 make numChoices 5, and one none-of-these choice in question 2 makes noneOfTheseCode 1.
        set->questionAt(1)->setNumChoices(5);
        set->questionAt(2)->setChoiceIsNoneOfThese(3);
        std::unique_ptr<MLumoQuestionSet> record(set->buildExportSummary());
        QCOMPARE(record->generator, set.get());
        QCOMPARE(record->className, QString("TestGenerator"));
        QCOMPARE(record->description, QString("Adding One to Whole Numbers"));
        QCOMPARE(record->settings, set->settingsData());
        QCOMPARE(record->numChoices, 5);
        QCOMPARE(record->noneOfTheseCode, 1);
        QCOMPARE(record->directions, QString("Find each sum."));
        QVERIFY(!record->modifiedByUser);
        // The summary describes the set but brings no question records; those are built one at a
        // time with buildExport().
        QVERIFY(record->questions.isEmpty());

        // modifiedByUser depends on the text, not on whether custom directions were set: "Add
        // one." differs from the generated directions and sets it, while the generated wording
        // entered by hand does not.
        set->setCustomDirections("Add one.", 1);
        record.reset(set->buildExportSummary());
        QVERIFY(record->modifiedByUser);
        QCOMPARE(record->directions, QString("Add one."));
        set->setCustomDirections("Find each sum.", 1);    // the same text as generated
        record.reset(set->buildExportSummary());
        QVERIFY(!record->modifiedByUser);

        // A set without questions still gives a record: the counts are 0 and the units fall back
        // to 2, Imperial.
        TestGenerator empty;
        record.reset(empty.buildExportSummary());
        QCOMPARE(record->numChoices, 0);
        QCOMPARE(record->noneOfTheseCode, 0);
        QCOMPARE(record->unitsCode, 2);
        QCOMPARE(record->preferencesJson().value("Units").toString(), QString("Imperial"));
    }

    // Code 2 stands for Imperial, 1 for Metric and 0 for no common system. A single question
    // recorded with 0 is enough to make the whole set undecided, as the last row shows.
    void unitsOfSet_data()
    {
        QTest::addColumn<QList<int>>("units");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("json");
        QTest::newRow("all imperial") << QList<int>{2, 2} << 2 << "Imperial";
        QTest::newRow("all metric") << QList<int>{1, 1} << 1 << "Metric";
        QTest::newRow("metric and imperial") << QList<int>{1, 2} << 0 << "";
        QTest::newRow("one either") << QList<int>{2, 0} << 0 << "";
    }
    void unitsOfSet()
    {
        QFETCH(QList<int>, units);
        QFETCH(int, code);
        QFETCH(QString, json);
        PreferencesGuard guard;
        std::unique_ptr<TestGenerator> set(newFilledSet(units.size()));
        recordUnits(*set, units);
        std::unique_ptr<MLumoQuestionSet> record(set->buildExportSummary());
        QCOMPARE(record->unitsCode, code);
        const QJsonObject preferences = record->preferencesJson();
        // An empty json column means that the key must be missing altogether. The next comparison
        // could not tell this apart from an empty string, because a missing value also reads as
        // one.
        QCOMPARE(preferences.contains("Units"), !json.isEmpty());
        QCOMPARE(preferences.value("Units").toString(), json);
    }

    void setAndPreferencesJson()
    {
        PreferencesGuard guard;
        MPreferences::global().lineThickness = 1.0;
        MPreferences::global().vectorStyle = 1;
        MLumoQuestionSet record;
        record.className = "TestGenerator";
        // The length is given because these are raw bytes, not text. The bits of fb ff split into
        // 62, 63 and 60, which are "-", "_" and "8" in the URL alphabet; the padding sign is
        // dropped, hence "-_8" below.
        record.settings = QByteArray("\xfb\xff", 2);
        record.numChoices = 4;
        record.usesGraphics = true;
        record.usesVectors = true;
        record.noneOfTheseCode = 2;
        record.variablePreferenceCode = 1;
        QJsonObject object = record.toJson();
        QCOMPARE(object.value("Settings").toString(), QString("-_8"));
        // Question is written as an array even with no questions in it, while AdditionalQuestions
        // is left out until the set has one.
        QVERIFY(object.value("Question").isArray());
        QVERIFY(!object.contains("AdditionalQuestions"));
        QVERIFY(!object.contains("ModifiedByUser"));
        QVERIFY(!object.contains("OriginalProduct"));
        const QJsonObject preferences = object.value("Preferences").toObject();
        // NumChoices is a JSON number, but the preferences after it are strings, even the line
        // thickness: 1.0 becomes "100".
        QVERIFY(preferences.value("NumChoices").isDouble());
        QCOMPARE(preferences.value("LineThicknessFactor").toString(), QString("100"));
        QCOMPARE(preferences.value("VectorNotationStyle").toString(), QString("Arrow"));
        QCOMPARE(preferences.value("NoneOfThese").toString(), QString("Always"));
        QCOMPARE(preferences.value("VariablePreference").toString(), QString("PreferX"));
        // The record marks graphics and vectors as used, and their styles appear above; nothing
        // marks these two, so they are left out rather than sent with a default.
        QVERIFY(!preferences.contains("GreatestIntStyle"));
        QVERIFY(!preferences.contains("CombinatoricsStyle"));

        record.addAdditionalQuestion(new MLumoQuestion);
        record.originalProduct = "G1";
        object = record.toJson();
        QCOMPARE(object.value("AdditionalQuestions").toArray().size(), 1);
        QCOMPARE(object.value("OriginalProduct").toString(), QString("G1"));
    }

    void questionJson()
    {
        MLumoQuestion record;
        record.setIdentity({1, -1, 0, 0, 0, 7});
        // The six numbers are stored as 32-bit values, low byte first, 24 bytes together: 1 gives
        // 01000000, -1 gives ffffffff and 7 gives 07000000.
        QCOMPARE(record.identity.toHex(), QByteArray("01000000ffffffff000000000000000000000000" "07000000"));
        record.setBody(new MLumoPiece("What is \\(2+1\\)?"));
        record.setChoice(0, new MLumoPiece("\\(3\\)"));
        // Slot 1 is skipped on purpose. The array closes the gap, so it has two entries and the
        // piece from slot 2 is found at index 1.
        record.setChoice(2, new MLumoPiece("\\(4\\)"));
        record.setAnswerIndex(0);
        QJsonObject object = record.toJson();
        QCOMPARE(object.value("Body").toObject().keys(), QStringList{"Html"});
        QCOMPARE(object.value("Choice").toArray().size(), 2);
        QCOMPARE(object.value("Choice").toArray().at(1).toObject().value("Html").toString(), QString("\\(4\\)"));
        QVERIFY(object.value("AnswerIndex").isDouble());
        // 24 bytes make 32 base64 characters, four for every three bytes.
        QCOMPARE(object.value("IdConsts").toString().size(), 32);
        QVERIFY(!object.contains("ModifiedByUser"));

        MLumoQuestion rendered;
        // These two calls fill the four forms of the question between them. QJsonObject returns
        // its keys sorted, so the list below is alphabetical and says nothing about the order of
        // the calls.
        rendered.setRendering(new MLumoPiece("a"), true, false);
        rendered.setRendering(new MLumoPiece("b"), false, true);
        const QJsonObject body = rendered.toJson().value("Body").toObject();
        QCOMPARE(body.keys(), (QStringList{"FreeResponse", "FreeResponseWithAnswer", "MultipleChoice",
                                           "MultipleChoiceWithAnswer"}));
        QCOMPARE(body.value("MultipleChoiceWithAnswer").toObject().value("Html").toString(), QString("b"));
    }

    // A piece in several slots is freed once, when the last of them lets it go.
    void sharedPieces()
    {
        auto* record = new MLumoQuestion;
        auto* shared = new MLumoPiece("x");
        record->setBody(shared);
        record->setRendering(shared, true, false);
        record->setChoice(1, shared);
        // From here the shared piece leaves its slots one by one. It must outlive the body and the
        // rendering, since choice 1 still holds it and its text is read below.
        record->setBody(new MLumoPiece("y"));
        record->setRendering(nullptr, true, false);
        QCOMPARE(record->choices[1]->html, QString("x"));
        // The test keeps no pointer to this piece, so the record has to deal with it even though
        // no slot takes it.
        record->setChoice(7, new MLumoPiece("out of range"));
        delete record;
    }

    void optionsJson()
    {
        MLumoAssignmentOptions options;
        // Ignored, because delayChoices is still false; the delay stays at its initial 10. A delay
        // of 0 is ignored later too, even with delayChoices set.
        options.setChoiceDelay(30);
        QCOMPARE(options.choiceDelay, 10);    // only while choices are delayed
        options.delayChoices = true;
        options.setChoiceDelay(0);
        QCOMPARE(options.choiceDelay, 10);
        options.setChoiceDelay(30);
        options.scrambleQuestions = options.scrambleChoices = true;
        options.askAdditionalQuestions = true;
        options.percentRequired = 80;
        QJsonObject object = options.toJson();
        QCOMPARE(object.value("Content").toString(), QString("SameQuestions"));
        QVERIFY(object.value("ScrambleQuestions").toBool() && object.value("ScrambleChoices").toBool());
        QVERIFY(object.value("ChoiceDelay").isDouble());
        QCOMPARE(object.value("ChoiceDelay").toInt(), 30);
        QCOMPARE(object.value("AdditionalQuestionsRule").toObject().value("PercentRequired").toInt(), 80);
        QVERIFY(object.value("AdditionalQuestionsRule").toObject().value("PercentRequired").isDouble());
        QVERIFY(!object.contains("HideAnswers"));

        // The scramble flags are still set from above, but with different questions for each
        // student they are left out of the JSON.
        options.differentQuestions = 1;
        object = options.toJson();
        QCOMPARE(object.value("Content").toString(), QString("DifferentQuestions"));
        QVERIFY(!object.contains("ScrambleQuestions") && !object.contains("ScrambleChoices"));
    }

    // Positions count across sets in document order; additional questions take no position.
    void identicalAndFreeResponseOnly()
    {
        MLumoQuestionSet first, second;
        first.settings = "A";
        second.settings = "A";
        first.questions = {recordWithIdentity(1), recordWithIdentity(2)};
        second.questions = {recordWithIdentity(2)};
        second.questions.first()->choicesDistinct = false;
        second.addAdditionalQuestion(recordWithIdentity(1));

        // The key is the set's settings followed by the question's identity. position is passed on
        // from set to set: the first set uses 1 and 2 and the second uses 3, so identity 2 is
        // listed at 2 and 3.
        QHash<QByteArray, QList<int>> table;
        int position = 0;
        first.addIdentities(table, position);
        second.addIdentities(table, position);
        QCOMPARE(position, 3);
        const std::unique_ptr<MLumoQuestion> two(recordWithIdentity(2));
        QCOMPARE(table.value(QByteArray("A") + two->identity), (QList<int>{2, 3}));

        QStringList freeResponseOnly;
        // The second walk numbers the questions anew, so it must start at 0 again to give the same
        // positions as the first.
        position = 0;
        first.listFreeResponseOnly(freeResponseOnly, position);
        second.listFreeResponseOnly(freeResponseOnly, position);
        QCOMPARE(freeResponseOnly, QStringList{"3"});

        // This question is listed although nothing marks its choices as alike: the class name of
        // its set decides. position was left at 3, so the question is number 4.
        MLumoQuestionSet construction;
        construction.className = "MConstructCirclesGenerator";
        construction.questions = {recordWithIdentity(5)};
        freeResponseOnly.clear();
        construction.listFreeResponseOnly(freeResponseOnly, position);
        QCOMPARE(freeResponseOnly, QStringList{"4"});
    }

    void textQuestionHasOneBody()
    {
        auto question = textQuestion();
        std::unique_ptr<MLumoQuestion> record(question->buildExport());
        QCOMPARE(record->identity.toHex(), QByteArray("010000000200000003000000040000000500000006000000"));
        QCOMPARE(record->answerIndex, question->correctChoice());
        QVERIFY(!record->modifiedByUser);
        QVERIFY(record->choicesDistinct);
        const QJsonObject object = record->toJson();
        QCOMPARE(object.value("Body").toObject().keys(), QStringList{"Html"});
        QCOMPARE(object.value("Choice").toArray().size(), 4);
        QVERIFY(!record->freeResponse && !record->multipleChoiceWithAnswer);
    }

    // Two choices that read the same make the question free response only.
    void sameLookingChoices()
    {
        // Choice 3 gets the words as plain text and choice 1 is flagged as the none-of-these
        // choice. The export writes both the same way, which is what clears choicesDistinct.
        auto question = textQuestion();
        question->setChoice(3, MMathObject("None of these"), 0);
        question->setChoiceIsNoneOfThese(1);
        std::unique_ptr<MLumoQuestion> record(question->buildExport());
        QVERIFY(!record->choicesDistinct);
        QCOMPARE(record->choices[1]->html, record->choices[3]->html);
        MLumoQuestionSet set;
        // release() ends the unique_ptr's ownership as the record passes to the set, so the two do
        // not both free it.
        set.questions.append(record.release());
        QStringList freeResponseOnly;
        int position = 0;
        set.listFreeResponseOnly(freeResponseOnly, position);
        QCOMPARE(freeResponseOnly, QStringList{"1"});
    }

    // A work figure shown in both forms, with no answer or multiple-choice figure, is one picture;
    // without the flag the question travels in its four forms. Either way it is put back as it was.
    void questionWithWorkFigure()
    {
        for (const bool inBoth : {true, false}) {
            auto question = textQuestion();
            question->setWorkShape(shapeWithSegment());
            question->setWorkShapePlacement(inBoth ? 1 : 0);
            // Revealed before the export, so that the checks below can tell whether buildExport()
            // puts this state and the format back after producing the forms.
            question->setAnswersRevealed(1);
            const int format = question->format();
            std::unique_ptr<MLumoQuestion> record(question->buildExport());
            QCOMPARE(question->format(), format);
            QVERIFY(question->answersRevealed());
            QVERIFY(!question->suppressChoices());
            const QJsonObject body = record->toJson().value("Body").toObject();
            if (inBoth) {
                QCOMPARE(body.keys(), QStringList{"Image"});
                // The string has the length of a 32-byte identity in unpadded base64: 256 bits at
                // six bits a character need 43 characters.
                QCOMPARE(body.value("Image").toString().size(), 43);
                QVERIFY(record->body->image->svg().startsWith("<?xml"));
            } else {
                QCOMPARE(body.keys().size(), 4);
                // Free response shows the figure; multiple choice without it is plain markup.
                QVERIFY(record->freeResponse->image);
                QVERIFY(record->multipleChoice->isHtml());
                MLumoImageTable images;
                record->registerImages(images);
                // Four forms give two table entries, because a piece of plain markup registers no
                // image.
                QCOMPARE(images.size(), 2);
            }
        }
    }

    void identicalImagesShareOneEntry()
    {
        MMathList list(MMathObject("x"));
        // The images are made separately from one list. Equal identities show that the table goes
        // by what an image contains, not by which object it is.
        MLumoPiece first(new MLumoImage(&list)), second(new MLumoImage(&list));
        QCOMPARE(first.identity(), second.identity());
        MLumoImageTable images;
        first.registerImage(images);
        second.registerImage(images);
        QCOMPARE(images.size(), 1);
        MLumoPiece html("x");
        html.registerImage(images);
        QCOMPARE(images.size(), 1);
    }

    // An image without a picture says so; one made normally does not.
    void failedImages()
    {
        MMathList list(MMathObject("x"));
        const MLumoImage made(&list);
        QVERIFY(!made.failed());
        QVERIFY(made.svg().startsWith("<?xml"));
        QVERIFY(!made.compressed().isEmpty());

        // A null printable is accepted by the constructor and shows up as failed(), so a caller
        // has to ask before using the picture.
        const MLumoImage withoutPrintable(nullptr);
        QVERIFY(withoutPrintable.failed());
        UnmeasurablePrintable wide;
        const MLumoImage unmeasurable(&wide);
        QVERIFY(unmeasurable.svg().isEmpty());
        QVERIFY(unmeasurable.failed());
    }

    void signingHelpers_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("mac");
        // The SHA-256 vectors of RFC 4231; the fifth is compared on its first 128 bits.
        QByteArray counting;
        // Builds the 25-byte key 01, 02 and so on up to 19 in hexadecimal.
        for (char b = 1; b <= 25; ++b)
            counting.append(b);
        QTest::newRow("short key") << QByteArray(20, '\x0b') << QByteArray("Hi There")
                                   << QByteArray("b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
        QTest::newRow("key shorter than the digest")
            << QByteArray("Jefe") << QByteArray("what do ya want for nothing?")
            << QByteArray("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
        QTest::newRow("combined length over a block")
            << QByteArray(20, '\xaa') << QByteArray(50, '\xdd')
            << QByteArray("773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe");
        QTest::newRow("counting key") << counting << QByteArray(50, '\xcd')
                                      << QByteArray("82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b");
        // This expected value has 32 hex digits, 16 bytes, where the other rows have 64.
        QTest::newRow("truncated to 128 bits") << QByteArray(20, '\x0c') << QByteArray("Test With Truncation")
                                               << QByteArray("a3b6167473100ee06e0c796c2955552b");
        // SHA-256 works on 64-byte blocks, and HMAC hashes a longer key before use; 131 bytes
        // takes that path.
        QTest::newRow("key longer than a block")
            << QByteArray(131, '\xaa') << QByteArray("Test Using Larger Than Block-Size Key - Hash Key First")
            << QByteArray("60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
        QTest::newRow("key and message longer than a block")
            << QByteArray(131, '\xaa')
            << QByteArray("This is a test using a larger than block-size key and a larger than block-size data. "
                          "The key needs to be hashed before being used by the HMAC algorithm.")
            << QByteArray("9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2");
    }
    void signingHelpers()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, mac);
        const QByteArray digest = hmacSha256(key, message);
        QCOMPARE(digest.size(), 32);
        // Cutting the digest to the length of the expected value lets the truncated row share this
        // check; the other rows compare all 64 digits.
        QCOMPARE(digest.toHex().left(mac.size()), mac);
        // The bits of fb ff bf split into 62, 63, 62, 63, so both characters that differ from
        // plain base64 appear. The sizes below show that no padding is added: 32 bytes give 43
        // characters and one byte gives 2.
        QCOMPARE(toBase64Url(QByteArray("\xfb\xff\xbf", 3)), QString("-_-_"));
        QCOMPARE(toBase64Url(QByteArray(32, 'a')).size(), 43);
        QCOMPARE(toBase64Url(QByteArray(1, 'a')).size(), 2);
        QCOMPARE(serviceDigest("abc"), serviceDigest("abc"));
    }

    void pieceIdentity()
    {
        QCOMPARE(MLumoPiece("a").identity(), MLumoPiece("a").identity());
        // A piece of markup has a 32-byte identity that depends on its text, so equal pieces built
        // separately can be matched.
        QCOMPARE(MLumoPiece("a").identity().size(), 32);
        QVERIFY(MLumoPiece("a").identity() != MLumoPiece("b").identity());
    }
};

// The moc file is included after this because the Q_OBJECT class is declared in a source file, not
// in a header.
VELTO_TEST_CLASS(TstExport)
#include "tst_export.moc"
