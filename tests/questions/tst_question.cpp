// Question base: setters and their refusals, placement, copying, and the stored form of the
// fields every question shares (all versions read, the current one written byte for byte).

#include "carchive.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathobject.h"
#include "mserializehelper.h"
#include "questionclasses.h"
#include "randomfunctions.h"
#include "archivehelpers.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

namespace {

// A question whose cached size can be marked current, as drawing does.
class LaidOutQuestion : public MExpQuestion
{
public:
    // Stands in for a drawing pass by filling the protected layout fields directly. The page
    // argument goes only into the placement, while m_layoutPage takes currentPage(), so the cached
    // size counts as current whatever page number a test passes.
    void markLaidOut(int page, int x, int y, int width, int height)
    {
        m_placement.page = page;
        m_placement.position = MIntPoint(x, y);
        m_placement.size = MIntSize(width, height);
        m_layoutValid = 1;
        m_layoutPage = currentPage();
    }
};

// Stored fields of an older or current version, written field by field as that version laid
// them out; statusKey -1 leaves "modificationStatus" out of the list.
QByteArray storedQuestionPart(int version, bool withTime, int statusKey)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    // The version comes first because the reader decides from it which of the later fields to
    // expect.
    ar.writeInt32(version);
    ar.writeInt32(300);   // spaceAfter
    ar.writeInt32(9);     // number
    ar.writeInt32(8);     // format
    ar.writeInt32(3);     // numChoices
    // The five letters are raw bytes with no length before them, so exactly five must be written
    // or every later field shifts.
    ar.writeBytes("VWXYZ", 5);
    ar.writeString(CString("Part"));
    ar.writeInt32(1);     // answersRevealed
    ar.writeInt32(1);     // showLabelText
    // Seven identity constants, 40 to 46. They all differ so that loadVersions can tell from the
    // first and last that none was skipped or swapped.
    for (int i = 0; i < 7; ++i)
        ar.writeInt32(40 + i);
    // Each version only appends to the one before, so the thresholds add up: version 1 stops
    // above, version 3 has both integers but no list, and version 5 gets the version 4 fields
    // under a higher number.
    if (version >= 2)
        ar.writeInt32(3); // availableChoices
    if (version >= 3)
        ar.writeInt32(0); // numbered
    if (version >= 4) {
        MSerializeHelper list;
        list.addInt("choiceIsNoneOfThese", 1);
        // A null date and time is still written under its key. An unedited question differs from
        // an edited one by the value, not by a missing entry.
        list.addDateTime("lastModifiedDateTime",
                         withTime ? QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5), Qt::UTC) : QDateTime());
        list.addInt("allowChoiceIsNoneOfThese", 0);
        if (statusKey >= 0)
            list.addInt("modificationStatus", statusKey);
        // The variable preference is deliberately not among the keys written here, which is why
        // loadVersions expects 0 for it even in version 4.
        list.addInt("preferenceUnits", 2);
        list.store(ar);
        destroyOwningObList(&list);
    }
    // The archive works on the local buffer through a pointer, so it lets go of it before the
    // bytes are returned.
    ar.detach();
    return bytes;
}

// The qualified call skips virtual dispatch, so only the fields the base class stores are written
// and nothing an override adds gets into the comparison. loadQuestionPart reads the same part back
// in the same way.
QByteArray questionPartBytes(MExpQuestion& q)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    q.MQuestion::serialize(ar);
    ar.detach();
    return bytes;
}

// Takes the bytes by value because the archive wants a pointer to a buffer it may change, while
// callers pass constants and temporaries.
void loadQuestionPart(MExpQuestion& q, QByteArray bytes)
{
    CArchive ar(&bytes, CArchive::Load);
    q.MQuestion::serialize(ar);
}

// The question part of a question set up with a value away from the default in every stored field.
QByteArray goldenQuestionPart()
{
    // The values belong to the setter calls in storeGolden, and the two must be changed together.
    // The whole string is compared, so the order of the keys in the list counts as much as their
    // values.
    return hexBytes("04 00 00 00"                                      // version
                    "58 02 00 00 07 00 00 00 08 00 00 00 03 00 00 00"  // space, number, format, shown
                    "46 47 48 4a 4b"                                   // letters
                    "00"                                               // label text
                    "01 00 00 00 00 00 00 00"                          // answers revealed, show label
                    "0c 00 00 00 ff ff ff ff 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 06 00 00 00"
                    "04 00 00 00 00 00 00 00"                          // available, numbered
                    "01 00 00 00 06 00 00 00"                          // key/value list: version, count
                    "01 00 00 00 e1 2e 00 00 13 63 68 6f 69 63 65 49 73 4e 6f 6e 65 4f 66 54 68 65 73 65"
                    "02 00 00 00"
                    "01 00 00 00 e8 2e 00 00 14 6c 61 73 74 4d 6f 64 69 66 69 65 64 44 61 74 65 54 69 6d 65"
                    "ee f1 e6 65 00 00 00 00"
                    "01 00 00 00 e1 2e 00 00 18 61 6c 6c 6f 77 43 68 6f 69 63 65 49 73 4e 6f 6e 65 4f 66 54"
                    "68 65 73 65 00 00 00 00"
                    "01 00 00 00 e1 2e 00 00 12 6d 6f 64 69 66 69 63 61 74 69 6f 6e 53 74 61 74 75 73"
                    "00 00 00 00"
                    "01 00 00 00 e1 2e 00 00 0f 70 72 65 66 65 72 65 6e 63 65 55 6e 69 74 73 02 00 00 00"
                    "01 00 00 00 e1 2e 00 00 1c 70 72 65 66 65 72 65 6e 63 65 56 61 72 69 61 62 6c 65 50"
                    "72 65 66 65 72 65 6e 63 65 01 00 00 00");
}

} // namespace

class TstQuestion : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the question classes are registered before
    // any question is stored or loaded.
    void initTestCase() { registerQuestionClasses(); }
    void defaults();
    void numChoicesLimits();
    void numberAndFormat();
    void spaceAfter();
    void noneOfThesePlacement();
    void hitTest();
    void copyFieldsKeepsPageAndStaleSize();
    void storeGolden();
    void storeIgnoresLayout();
    void loadVersions_data();
    void loadVersions();
    void loadFutureVersion();
};

void TstQuestion::defaults()
{
    MExpQuestion q;
    QCOMPARE(q.spaceAfter(), 480);
    // Zero marks a question without a number yet. It cannot be set by hand, since setNumber
    // refuses it.
    QCOMPARE(q.number(), 0);
    QVERIFY(q.isNumbered());
    QCOMPARE(q.format(), int(QuestionFormatUnset));
    // Four choices are shown although five are available. The two counts are separate, and
    // numChoicesLimits shows how one limits the other.
    QCOMPARE(q.numChoices(), 4);
    QCOMPARE(q.availableChoices(), 5);
    QCOMPARE(q.choiceIsNoneOfThese(), -1);
    QVERIFY(q.allowChoiceIsNoneOfThese());
    char letters[5];
    q.choiceLetters(letters);
    QCOMPARE(QByteArray(letters, 5), QByteArray("ABCDE"));
    QCOMPARE(q.modificationStatus(), 1);
    QVERIFY(q.lastModifiedDateTime().isNull());
    QVERIFY(!q.isLayoutValid());
    QVERIFY(!q.supportsNotation(NotationShorter));
}

// setNumChoices returns the count now in effect, or 0 when it refuses and leaves the old count.
// Both counts refuse 1 and 6. The qualified calls test the base setter itself, not an override.
void TstQuestion::numChoicesLimits()
{
    MExpQuestion q;
    QCOMPARE(q.MQuestion::setNumChoices(1), 0);
    QCOMPARE(q.MQuestion::setNumChoices(6), 0);
    QCOMPARE(q.numChoices(), 4);

    QVERIFY(!q.setAvailableChoices(1));
    QVERIFY(!q.setAvailableChoices(6));
    QVERIFY(q.setAvailableChoices(3));
    QCOMPARE(q.numChoices(), 4); // left alone until the next count change
    // Five is within the allowed range, so it is not refused but lowered to the 3 available, and
    // the return value reports 3.
    QCOMPARE(q.MQuestion::setNumChoices(5), 3);
    QCOMPARE(q.numChoices(), 3);
}

void TstQuestion::numberAndFormat()
{
    LaidOutQuestion q;
    QVERIFY(!q.setNumber(0));
    QVERIFY(q.setNumber(7));
    // The layout is marked current first, so that the checks below can tell a setter that drops
    // the cached size from one that leaves it.
    q.markLaidOut(1, 0, 0, 100, 50);
    QVERIFY(q.setNumber(7));
    QVERIFY(q.isLayoutValid()); // same number: the cached size stays
    QVERIFY(q.setNumber(8));
    QVERIFY(!q.isLayoutValid());

    QVERIFY(!q.setFormat(11));
    QVERIFY(!q.setFormat(7));
    QCOMPARE(q.format(), int(QuestionFormatUnset));

    // A fresh question has only placeholder choices.
    QVERIFY(q.lacksChoices());
    // Unlike setFormat, the checked setter looks at the choices: multiple choice is refused while
    // they are placeholders, whereas free response below needs none.
    QVERIFY(!q.setFormatChecked(QuestionMultipleChoice));
    QVERIFY(!q.setFormatChecked(QuestionFormatUnset));
    QVERIFY(!q.setFormatChecked(11));
    QVERIFY(q.setFormatChecked(QuestionFreeResponse));
    QCOMPARE(q.format(), int(QuestionFreeResponse));
    QVERIFY(!q.canBecomeMultipleChoice());

    // Two real choices, the first marked correct, are enough for multiple choice, though a
    // question shows four by default.
    QVERIFY(q.setChoice(0, MMathObject(MExpression(3)), 1));
    QVERIFY(q.setChoice(1, MMathObject(MExpression(5)), 0));
    QVERIFY(q.canBecomeMultipleChoice());
    QVERIFY(q.setFormatChecked(QuestionMultipleChoice));
    QCOMPARE(q.format(), int(QuestionMultipleChoice));
}

void TstQuestion::spaceAfter()
{
    LaidOutQuestion q;
    // The default 480 less 1000 would be -520, and the adjustment stops at 0. The next step
    // therefore gives 250, not -270.
    q.adjustSpaceAfter(-1000);
    QCOMPARE(q.spaceAfter(), 0);
    q.adjustSpaceAfter(250);
    QCOMPARE(q.spaceAfter(), 250);
    // Marked current again so that the last check shows the direct setter dropping the cached
    // size, whose height includes this space.
    q.markLaidOut(1, 0, 0, 10, 10);
    QCOMPARE(q.setSpaceAfter(-5), 1); // no check
    QCOMPARE(q.spaceAfter(), -5);
    QVERIFY(!q.isLayoutValid());
}

void TstQuestion::noneOfThesePlacement()
{
    // A fixed seed makes the random places repeatable, so the check that every place turns up
    // cannot fail on some runs only.
    threadSrand(11);
    MExpQuestion two;
    // With just two choices available no place is given to "none of these", and the index stays at
    // -1.
    two.setAvailableChoices(2);
    two.placeNoneOfThese();
    QCOMPARE(two.choiceIsNoneOfThese(), -1);

    MExpQuestion refused;
    refused.setAllowChoiceIsNoneOfThese(0);
    refused.placeNoneOfThese();
    QCOMPARE(refused.choiceIsNoneOfThese(), -1);

    // Each round uses a fresh question showing three choices, so the index must be 0, 1 or 2. With
    // that range checked in the loop, a set of three means every place was reached, the last one
    // included.
    QSet<int> seen;
    for (int i = 0; i < 200; ++i) {
        MExpQuestion q;
        QVERIFY(q.MQuestion::setNumChoices(3));
        q.placeNoneOfThese();
        QVERIFY(q.choiceIsNoneOfThese() >= 0 && q.choiceIsNoneOfThese() <= 2);
        seen.insert(q.choiceIsNoneOfThese());
    }
    QCOMPARE(seen.size(), 3);
}

void TstQuestion::hitTest()
{
    LaidOutQuestion q;
    // The position is the top left corner and y grows upward, so the box runs from x 100 to 100 +
    // 300 = 400 and from y -200 down to -200 - 50 = -250.
    q.markLaidOut(2, 100, -200, 300, 50);
    MIntRect rect;
    QVERIFY(q.hitTest(2, MIntPoint(100, -200), &rect));
    QCOMPARE(rect, MIntRect(100, -200, 400, -250));
    // The edges belong to the box: this is the far corner, and one unit further on each of the
    // sides tried below misses. The rectangle is optional, so null may be passed.
    QVERIFY(q.hitTest(2, MIntPoint(400, -250), nullptr));
    // The point lies inside the box, so only the page can make this miss.
    QVERIFY(!q.hitTest(1, MIntPoint(200, -220), &rect));
    QVERIFY(!q.hitTest(2, MIntPoint(401, -220), &rect));
    QVERIFY(!q.hitTest(2, MIntPoint(200, -199), &rect));
    QVERIFY(!q.hitTest(2, MIntPoint(200, -251), &rect));
}

void TstQuestion::copyFieldsKeepsPageAndStaleSize()
{
    LaidOutQuestion source;
    source.markLaidOut(3, 10, -20, 500, 600);
    source.setNumber(4);
    source.setIdentityConstants(5, 1, 2, 3, 4, 5, 6);
    source.markModified(QDateTime(QDate(2022, 5, 6), QTime(7, 8, 9), Qt::UTC));
    // The source keeps its position but its size is now stale, which is the state the first copy
    // has to handle.
    source.invalidateLayout();

    LaidOutQuestion target;
    target.markLaidOut(9, 0, 0, 70, 80);
    target.copyFields(source);
    // The page is the target's own and survives the copy, while the position comes from the
    // source.
    QCOMPARE(target.placement().page, 9);
    QCOMPARE(target.placement().position, MIntPoint(10, -20));
    // A stale size is copied as 0 by 0: neither the source's old 500 by 600 nor the target's own
    // 70 by 80 may pass for a measured size.
    QCOMPARE(target.placement().size, MIntSize(0, 0));
    QVERIFY(!target.isLayoutValid());
    QCOMPARE(target.number(), 4);
    QVERIFY(target.identityEquals(source));
    QCOMPARE(target.modificationStatus(), 0);
    QCOMPARE(target.lastModifiedDateTime(), source.lastModifiedDateTime());

    // With the source current again, the same copy brings over both the size and its validity.
    source.markLaidOut(3, 10, -20, 500, 600);
    target.copyFields(source);
    QCOMPARE(target.placement().size, MIntSize(500, 600));
    QVERIFY(target.isLayoutValid());
    QCOMPARE(target.placement().page, 9);

    MExpQuestion other;
    // Only the last of the seven constants differs, 7 against 6, and that alone makes the
    // identities unequal.
    other.setIdentityConstants(5, 1, 2, 3, 4, 5, 7);
    QVERIFY(!other.identityEquals(source));
}

void TstQuestion::storeGolden()
{
    const int savedUnits = currentUnits.load();
    const int savedVariables = currentVariablePreference.load();
    // The question takes its preferences from these shared settings when its math is set, so they
    // must be changed before that call. Neither value is the 0 that a load without stored
    // preferences gives.
    currentUnits = 2;
    currentVariablePreference = 1;
    MExpQuestion q;
    q.setQuestionMath(MMathList(MMathObject("What?"))); // records the preferences
    // Restored before the first check, because a failing QCOMPARE returns from the test at once
    // and would leave the changed settings to later tests.
    currentUnits = savedUnits;
    currentVariablePreference = savedVariables;

    q.setSpaceAfter(600);
    q.setNumber(7);
    q.setFormat(QuestionMultipleChoice);
    q.setAvailableChoices(4);
    QCOMPARE(q.MQuestion::setNumChoices(3), 3);
    q.setChoiceLetters("FGHJK");
    q.setAnswersRevealed(1);
    q.setIdentityConstants(12, -1, 2, 3, 4, 5, 6);
    q.setNumbered(0);
    q.setChoiceIsNoneOfThese(2);
    q.setAllowChoiceIsNoneOfThese(0);
    q.markModified(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30), Qt::UTC));

    const QByteArray bytes = questionPartBytes(q);
    QCOMPARE(spacedHex(bytes), spacedHex(goldenQuestionPart()));

    // Read back, every field is what was stored: storing again gives the same bytes.
    MExpQuestion back;
    loadQuestionPart(back, bytes);
    QCOMPARE(back.preferenceUnits(), 2);
    QCOMPARE(back.preferenceVariablePreference(), 1);
    QVERIFY(!back.isNumbered());
    QCOMPARE(spacedHex(questionPartBytes(back)), spacedHex(bytes));
}

void TstQuestion::storeIgnoresLayout()
{
    LaidOutQuestion a;
    LaidOutQuestion b;
    // Only b has a placement and a cached size. Equal bytes therefore show that neither is stored.
    b.markLaidOut(4, 1, 2, 3, 4);
    QCOMPARE(questionPartBytes(b), questionPartBytes(a));

    // b still counts as laid out here, so this shows that loading itself drops the cached size,
    // which would belong to the fields just replaced.
    loadQuestionPart(b, questionPartBytes(a));
    QVERIFY(!b.isLayoutValid());
}

void TstQuestion::loadVersions_data()
{
    // The first three columns say what is written, the last four what must be read back. In the
    // status column 0 is edited, 1 as generated and 2 not known.
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("withTime");
    QTest::addColumn<int>("statusKey");
    QTest::addColumn<int>("available");
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("noneOfThese");

    // Before version 2 every question had five choices; before 3 all were numbered; before 4 no
    // edit was recorded.
    QTest::newRow("v1") << 1 << false << -1 << 5 << true << 2 << -1;
    QTest::newRow("v2") << 2 << false << -1 << 3 << true << 2 << -1;
    QTest::newRow("v3") << 3 << false << -1 << 3 << false << 2 << -1;
    QTest::newRow("v4 as generated") << 4 << false << 1 << 3 << false << 1 << 1;
    QTest::newRow("v4 edited") << 4 << true << 0 << 3 << false << 0 << 1;
    // An edit time outweighs the stored status: status 1 with a time reads as 0. Without a time, a
    // status that is missing or out of range, such as 3, reads as 2.
    QTest::newRow("v4 as generated with edit time") << 4 << true << 1 << 3 << false << 0 << 1;
    QTest::newRow("v4 unknown status") << 4 << false << 3 << 3 << false << 2 << 1;
    QTest::newRow("v4 unknown status with edit time") << 4 << true << 3 << 3 << false << 0 << 1;
    QTest::newRow("v4 no status") << 4 << false << -1 << 3 << false << 2 << 1;
    QTest::newRow("v4 no status with edit time") << 4 << true << -1 << 3 << false << 0 << 1;
}

void TstQuestion::loadVersions()
{
    QFETCH(int, version);
    QFETCH(bool, withTime);
    QFETCH(int, statusKey);
    QFETCH(int, available);
    QFETCH(bool, numbered);
    QFETCH(int, status);
    QFETCH(int, noneOfThese);

    MExpQuestion q;
    loadQuestionPart(q, storedQuestionPart(version, withTime, statusKey));

    // Fixed fields of every version.
    QCOMPARE(q.spaceAfter(), 300);
    QCOMPARE(q.number(), 9);
    QCOMPARE(q.format(), 8);
    QCOMPARE(q.numChoices(), 3);
    char letters[5];
    q.choiceLetters(letters);
    QCOMPARE(QByteArray(letters, 5), QByteArray("VWXYZ"));
    QCOMPARE(q.labelText().toQString(), QString("Part"));
    QVERIFY(q.answersRevealed());
    QVERIFY(q.showLabelText());
    QCOMPARE(q.identityConstant(0), 40);
    QCOMPARE(q.identityConstant(6), 46);

    QCOMPARE(q.availableChoices(), available);
    QCOMPARE(q.isNumbered(), numbered);
    QCOMPARE(q.modificationStatus(), status);
    QCOMPARE(q.choiceIsNoneOfThese(), noneOfThese);
    QCOMPARE(q.lastModifiedDateTime().isNull(), !withTime);
    // The list stores 0 for this, so version 4 reads false, while older versions have no list and
    // keep the default of true.
    QCOMPARE(q.allowChoiceIsNoneOfThese(), version < 4);
    QCOMPARE(q.preferenceUnits(), version < 4 ? 0 : 2);
    QCOMPARE(q.preferenceVariablePreference(), 0);
    QVERIFY(!q.isLayoutValid());
}

void TstQuestion::loadFutureVersion()
{
    MExpQuestion q;
    // The stored fields are those of version 4, so the number 5 alone must cause the refusal.
    QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, loadQuestionPart(q, storedQuestionPart(5, false, 1)));
    // The macro above checks only the type of the exception, so the load is repeated to read its
    // message.
    try {
        loadQuestionPart(q, storedQuestionPart(5, false, 1));
    } catch (const MLoadingFutureVersionException& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QString("Loading an assignment saved with a more recent version"));
    }
}

VELTO_TEST_CLASS(TstQuestion)
#include "tst_question.moc"
