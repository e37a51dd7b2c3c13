// The seven place-value topics together: answer keys recomputed with the test's own arithmetic at
// every preset and over a table of settings, storage and copies, hostile stored settings, the
// forms and their presets, and a worksheet with pictures of both dialogs for a person to look at.

#include "mexpquestion.h"
#include "mmathlist.h"
#include "mroundinggenerator.h"
#include "mwritingwholenumbersgenerator.h"
#include "placevaluechecks.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace tstplacevalue {

using namespace placevaluecheck;

// The rounding or naming key of a question, recomputed from the number shown and the place marked.
QString roundingKeyProblem(const MExpQuestion& q, int commas, int spaces)
{
    // Exact separator placement is tested only when both flags are known. With AnyGrouping in
    // either one, the digits are still checked, but how they are grouped is not.
    const bool knownGrouping = commas != AnyGrouping && spaces != AnyGrouping;
    const MarkedNumber m = readMarkedNumber(q);
    if (!m.ok)
        return QStringLiteral("the question shows no marked number: ") + m.shown;
    // Grouping the number's own digits again under the set's flags must give back the shown text,
    // so a missing or misplaced comma fails here even when the digits are right.
    if (knownGrouping && grouped(m.digits, commas, spaces) != m.shown)
        return QStringLiteral("the number shows as %1, not %2").arg(m.shown, grouped(m.digits, commas, spaces));
    // A zero is refused only when another digit follows it: 0123 fails, while a lone 0 and 0.96
    // pass.
    if (m.digits.size() > 1 && m.digits.startsWith(QLatin1Char('0')) && m.digits.at(1) != QLatin1Char('.'))
        return QStringLiteral("the number leads with a zero: ") + m.shown;
    // The prompt decides which rule applies, not a setting of the set, so the check also holds for
    // sets whose settings were altered on the way in.
    const QString key = listText(q.choice(q.correctChoice()));
    const QString prompt = q.labelText().toQString();
    if (prompt == QLatin1String("Name the decimal place: ")) {
        // A naming question is finished here. Its key is a place name, so the number comparisons
        // further down have nothing to work on.
        if (key != placeNameOf(m.exponent))
            return QStringLiteral("the key %1 names no place %2").arg(key).arg(m.exponent);
        return QString();
    }
    if (prompt != QLatin1String("Round: "))
        return QStringLiteral("prompt ") + prompt;
    // The answer is worked out from the digit text and the exponent alone, without calling the
    // generator's rounding. For 47 marked at exponent 1 the key has to be 50. An empty result
    // means that the marked place does not lie in the number.
    const QString rounded = roundedHalfUp(m.digits, m.exponent);
    if (rounded.isEmpty())
        return QStringLiteral("the place %1 is not in %2").arg(m.exponent).arg(m.shown);
    // Text is compared here, not value, so trailing zeros count: for 9.96 rounded to tenths, 10.0
    // is a key and 10 is not.
    if (withoutSeparators(key) != rounded)
        return QStringLiteral("the key %1 is not %2 rounded to 10^%3 (%4)").arg(key, m.shown).arg(m.exponent).arg(rounded);
    if (knownGrouping && key != grouped(rounded, commas, spaces))
        return QStringLiteral("the key shows as %1, not %2").arg(key, grouped(rounded, commas, spaces));
    // A question has five choice slots. The correct one is passed over, and so are blank ones, so
    // a question without distractors passes this loop.
    for (int i = 0; i < 5; ++i) {
        const QString text = listText(q.choice(i));
        if (i == q.correctChoice() || text.isEmpty())
            continue;
        const QString digits = withoutSeparators(text);
        if (!isDigitText(digits))
            return QStringLiteral("distractor %1 is no number: %2").arg(i).arg(text);
        // Distractors are compared by value, unlike the key. A distractor 10.00 beside the answer
        // 10.0 would be a second right answer although the texts differ.
        if (canonicalNumber(digits) == canonicalNumber(rounded))
            return QStringLiteral("distractor %1 (%2) equals the answer %3").arg(i).arg(text, key);
    }
    return QString();
}

// The words or numeral key of a question, recomputed from the numeral or words shown.
QString wordsKeyProblem(const MExpQuestion& q, int commas, int spaces)
{
    const bool knownGrouping = commas != AnyGrouping && spaces != AnyGrouping;
    const QString prompt = q.labelText().toQString();
    // The direction is taken from the prompt: reading means that words are shown and a numeral is
    // the key, otherwise a numeral is shown and words are the key. Any third prompt is an error.
    const bool reading = prompt == QLatin1String("Write as a numeral: ");
    if (!reading && prompt != QLatin1String("Write with word: "))
        return QStringLiteral("prompt ") + prompt;
    const QString shown = listText(&q.questionMath());
    const QString key = listText(q.choice(q.correctChoice()));
    QString digits;
    if (reading) {
        digits = digitsFromWords(shown);
        // The words go to digits and back again, and must come out letter for letter. Wording that
        // merely parses to a number, but is not the standard form numberWords gives, is refused.
        if (digits.isEmpty() || numberWords(digits) != shown)
            return QStringLiteral("the words are no reading of a number: ") + shown;
        if (withoutSeparators(key) != digits)
            return QStringLiteral("the key %1 is not %2 (%3)").arg(key, digits, shown);
        if (knownGrouping && key != grouped(digits, commas, spaces))
            return QStringLiteral("the key shows as %1, not %2").arg(key, grouped(digits, commas, spaces));
    } else {
        // In this direction the shown numeral is the source. Its separators are removed before the
        // digit test, and its grouping is then checked on its own.
        digits = withoutSeparators(shown);
        if (!isDigitText(digits))
            return QStringLiteral("the numeral is no number: ") + shown;
        if (knownGrouping && shown != grouped(digits, commas, spaces))
            return QStringLiteral("the numeral shows as %1, not %2").arg(shown, grouped(digits, commas, spaces));
        // The words must match exactly. Spelling, hyphens and spacing all count, because the key
        // is not parsed back to a number here.
        if (key != numberWords(digits))
            return QStringLiteral("the key \"%1\" is not \"%2\"").arg(key, numberWords(digits));
    }
    // Both directions have left the question's number in digits by now, so one canonical value
    // serves to judge the distractors of either.
    const QString value = canonicalNumber(digits);
    for (int i = 0; i < 5; ++i) {
        const QString text = listText(q.choice(i));
        if (i == q.correctChoice() || text.isEmpty())
            continue;
        if (reading) {
            const QString d = withoutSeparators(text);
            // A numeral distractor has to be a number at all before its value can be compared, so
            // stray text among the choices is reported separately.
            if (!isDigitText(d))
                return QStringLiteral("distractor %1 is no numeral: %2").arg(i).arg(text);
            if (canonicalNumber(d) == value)
                return QStringLiteral("distractor %1 (%2) equals the answer %3").arg(i).arg(text, key);
        } else {
            const QString d = digitsFromWords(text);
            // Words that do not parse are accepted as a distractor, since wrong wording is a
            // legitimate wrong choice. Only wording that reads as the very value of the answer
            // fails.
            if (!d.isEmpty() && canonicalNumber(d) == value)
                return QStringLiteral("distractor %1 (%2) reads as the answer %3").arg(i).arg(text, key);
        }
    }
    return QString();
}

// The seven classes share two settings layouts. The family picks the question kind, stored fields,
// field count, form controls and preset checks, so these choices have to stay in step.
enum Family { Rounding, Words };

// Two name fragments decide. MRoundingGenerator, MRoundingIntegersGenerator and
// MNamingPlacesGenerator are Rounding, and a name with neither fragment falls to Words, so a new
// rounding class needs one of them in its name.
Family familyOf(const QString& className)
{
    return className.contains(QLatin1String("Rounding")) || className.contains(QLatin1String("Naming")) ? Rounding
                                                                                                         : Words;
}

// Creates a set by class name, as a registered class rather than by a direct constructor call. The
// name must belong to a registered MGenerator class, because the lookup and the cast are used
// without a test. The caller owns the result.
std::unique_ptr<MGenerator> makeSet(const QString& className)
{
    registerTopicClasses();
    const QByteArray name = className.toLatin1();
    std::unique_ptr<CObject> object(findRuntimeClass(name.constData())->createObject());
    auto* set = dynamic_cast<MGenerator*>(object.release());
    // A new set's dialog can differ from the set itself, for instance in useSpaces. Copying the
    // settings over first keeps a later settingsFromDialog from bringing in values the test never
    // chose.
    set->settingsToDialog();
    return std::unique_ptr<MGenerator>(set);
}

// The key check of the set's own settings (or, with unknown grouping, without separators).
AnswerCheck keyCheck(MGenerator* set, bool knownGrouping = true)
{
    // The returned check holds copies of the two flags, not the set. It can outlive the set, but
    // it has to be built after the settings are final, because later changes do not reach it.
    if (auto* r = dynamic_cast<MRoundingGenerator*>(set)) {
        const int commas = knownGrouping ? r->useCommas : AnyGrouping;
        const int spaces = knownGrouping ? r->useSpaces : AnyGrouping;
        return [commas, spaces](const MExpQuestion& q) { return roundingKeyProblem(q, commas, spaces); };
    }
    // A set that is not a rounding set is taken to be a words set without a test, which holds
    // because the topics here use only these two generator types.
    auto* w = static_cast<MWritingWholeNumbersGenerator*>(set);
    const int commas = knownGrouping ? w->useCommas : AnyGrouping;
    const int spaces = knownGrouping ? w->useSpaces : AnyGrouping;
    return [commas, spaces](const MExpQuestion& q) { return wordsKeyProblem(q, commas, spaces); };
}

// Reads the set's separator flags at the moment of the call, so presets and settings must already
// be in the set itself and not only in its dialog.
TopicRun placeValueRun(MGenerator* set, int count, unsigned seed)
{
    const int kind = familyOf(set->runtimeClass()->name().toQString()) == Rounding ? 164 : 165;
    return kindRun(kind, count, seed, keyCheck(set));
}

// The order matters to the worksheet at the end, where a class's position settles its seed and its
// question format.
const QStringList placeValueClasses = {
    "MRoundingGenerator",            "MRoundingIntegersGenerator",    "MNamingPlacesGenerator",
    "MWritingWholeNumbersGenerator", "MReadingWholeNumbersGenerator", "MWritingDecimalsGenerator",
    "MReadingDecimalsGenerator",
};

// Rounding settings in archive order after the question type: 16 places, indicateBy, useCommas,
// useSpaces, complexity.
QList<int> roundingRow(int firstPlace, int lastPlace, int indicateBy, int commas, int spaces, int complexity)
{
    // The row has twenty entries: indices 0 to 15 are the places from billions to millionths, and
    // 16 to 19 the four options. The question type is not among them, so callers set it
    // themselves.
    QList<int> row;
    // Both ends are included, so (9, 9) enables ones alone. A last place below the first, as in
    // (0, -1), enables none.
    for (int i = 0; i < MRoundingSettings::PlaceCount; ++i)
        row << (i >= firstPlace && i <= lastPlace ? 1 : 0);
    row << indicateBy << commas << spaces << complexity;
    return row;
}

// Expects a full row from roundingRow and leaves questionType as it was. The places are written
// one by one because usePlace is an array of flags.
void applyRoundingRow(MRoundingSettings& s, const QList<int>& row)
{
    for (int i = 0; i < MRoundingSettings::PlaceCount; ++i)
        s.usePlace[i] = row.at(i);
    // The fixed indices 16 to 19 follow from PlaceCount being 16. If the number of places changed,
    // these and roundingRow would have to move together.
    s.indicateBy = row.at(16);
    s.useCommas = row.at(17);
    s.useSpaces = row.at(18);
    s.complexity = row.at(19);
}

// The order is that of roundingRow with the question type put in front: 1 + 16 + 4 = 21 entries,
// the same 21 that storageAndForms passes for this family.
const QList<StoredSetting> roundingStoredFields = {
    {"questionType", 1}, {"usePlace[0]", 1},  {"usePlace[1]", 1},  {"usePlace[2]", 1},  {"usePlace[3]", 1},
    {"usePlace[4]", 1},  {"usePlace[5]", 1},  {"usePlace[6]", 1},  {"usePlace[7]", 1},  {"usePlace[8]", 1},
    {"usePlace[9]", 1},  {"usePlace[10]", 1}, {"usePlace[11]", 1}, {"usePlace[12]", 1}, {"usePlace[13]", 1},
    {"usePlace[14]", 1}, {"usePlace[15]", 1}, {"indicateBy", 1},   {"useCommas", 1},    {"useSpaces", 1},
    {"complexity", 1},
};

// Seven entries, matching the 7 passed for this family in storageAndForms. The question format is
// called multipleChoice here, where the rounding settings have questionType.
const QList<StoredSetting> wordsStoredFields = {
    {"multipleChoice", 1}, {"complexity", 10}, {"highPlace", 5}, {"lowPlace", 9},
    {"useCommas", 1},      {"useSpaces", 1},   {"reading", 1},
};

// Pairs a readable name with a member pointer so that presetProblem can go through the settings by
// table. A setting added to the struct needs a line here too, or the preset check has no way to
// look at it.
const SettingsFields<MWritingWholeNumbersSettings> wordsFields = {
    {"multipleChoice", &MWritingWholeNumbersSettings::multipleChoice},
    {"complexity", &MWritingWholeNumbersSettings::complexity},
    {"highPlace", &MWritingWholeNumbersSettings::highPlace},
    {"lowPlace", &MWritingWholeNumbersSettings::lowPlace},
    {"useCommas", &MWritingWholeNumbersSettings::useCommas},
    {"useSpaces", &MWritingWholeNumbersSettings::useSpaces},
    {"reading", &MWritingWholeNumbersSettings::reading},
};

// The controls both forms have in common. roundingControls and wordsControls add their own names
// to these, so a change to the shared part of the form is made here once.
QStringList standardControls()
{
    return {"numQuestionsLabel", "quantity",     "ok",           "addContinue", "cancel",  "presetsGroup",
            "easy",              "medium",       "hard",         "typeGroup",   "freeResponse",
            "multipleChoice",    "directions",   "preview",      "moreExamples"};
}

// The sixteen IDC names from IDC_BILLIONS to IDC_MILLIONTHS follow the order of usePlace, which
// puts IDC_ONES at index 9 and IDC_TENTHS at index 10.
QStringList roundingControls()
{
    return standardControls()
        + QStringList{"groupBox_Use_the_following_places", "IDC_BILLIONS", "IDC_100MILLION", "IDC_10MILLIONS",
                      "IDC_MILLIONS", "IDC_100THOUSANDS", "IDC_10THOUSANDS", "IDC_THOUSANDS", "IDC_HUNDREDS",
                      "IDC_TENS", "IDC_ONES", "IDC_TENTHS", "IDC_HUNDREDTHS", "IDC_THOUSANDTHS", "IDC_10THOUSANDTHS",
                      "IDC_100THOUSANDTHS", "IDC_MILLIONTHS", "groupBox_Indicate_place_to_round_to", "IDC_BYNAME",
                      "IDC_BYUNDERLINE", "IDC_COMMAS", "IDC_SPACES", "groupBox_Complexity", "IDC_NAME",
                      "IDC_ROUND"};
}

QStringList wordsControls()
{
    return standardControls()
        + QStringList{"groupBox_Options", "label_1", "numRange", "label_3", "label_4", "label_5", "label",
                      "IDC_HIGH", "label_2", "IDC_LOW", "IDC_COMMAS", "IDC_SPACES", "groupBox_Complexity",
                      "IDC_WRITE", "IDC_READ"};
}

// The rounding presets from a dialog showing other settings and multiple choice: every place and
// field as the preset sets it, the question type left alone.
QString roundingPresetProblem(MRoundingOptions* dialog, const char* button, const QList<int>& expected)
{
    // The starting state is chosen to disagree with the presets: only places 3 to 5 are on, and
    // indicateBy, commas and spaces are the reverse of what all three set. A preset that forgets
    // one of these leaves a visible difference.
    MRoundingSettings before;
    before.questionType = 1;
    applyRoundingRow(before, roundingRow(3, 5, 0, 0, 1, 1));
    // Assigning through the settings base replaces only the dialog's settings. The controls still
    // show the old state until transferData(false) fills them from the fields.
    static_cast<MRoundingSettings&>(*dialog) = before;
    dialog->transferData(false);
    // The click runs the connected code before it returns, so the fields can be read straight
    // afterwards without waiting for events.
    child<QPushButton>(dialog, button)->click();
    QList<int> got;
    // Collected in the order of roundingRow, so that one list comparison covers all twenty values.
    for (int i = 0; i < MRoundingSettings::PlaceCount; ++i)
        got << dialog->usePlace[i];
    got << dialog->indicateBy << dialog->useCommas << dialog->useSpaces << dialog->complexity;
    // The question type is not in the row and needs its own test: it was 1 before the click, and a
    // preset must not turn multiple choice off.
    if (got != expected || dialog->questionType != 1) {
        QStringList text;
        for (int v : got)
            text << QString::number(v);
        return QStringLiteral("%1: %2, question type %3").arg(QLatin1String(button), text.join(QLatin1Char(' ')))
            .arg(dialog->questionType);
    }
    return QString();
}

} // namespace tstplacevalue

using namespace tstplacevalue;

// The class has no fields, so the slots share nothing through it. Slots ending in _data supply the
// rows for the slot of the same name, which runs once per row.
class TstPlaceValueTopics : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MRoundingGenerator", "MRoundingIntegersGenerator", "MNamingPlacesGenerator", "MWritingWholeNumbersGenerator", "MReadingWholeNumbersGenerator", "MWritingDecimalsGenerator", "MReadingDecimalsGenerator"}); }
    // The lambda gives the kit the question kind and key check that fit the set it is handed. The
    // separator flags are read when it is called, so they are those of the preset in force then.
    void keysAtEveryPreset()
    {
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return placeValueRun(&set, 0, 0); }));
    }

    // Seven classes by three presets give 21 rows. The number stands for the button: 0 easy, 1
    // medium and any other value hard.
    void answerKeysAtPresets_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("preset");
        for (const QString& name : placeValueClasses) {
            const QByteArray tag = name.toLatin1();
            QTest::addRow("%s easy", tag.constData()) << name << 0;
            QTest::addRow("%s medium", tag.constData()) << name << 1;
            QTest::addRow("%s hard", tag.constData()) << name << 2;
        }
    }
    // A few hundred seeded multiple-choice questions of each class at each preset: the key is the
    // test's own answer, every distractor differs from it, the choices differ pairwise.
    void answerKeysAtPresets()
    {
        QFETCH(QString, className);
        QFETCH(int, preset);
        std::unique_ptr<MGenerator> set = makeSet(className);
        auto* dialog = static_cast<MQueryOptions*>(set->optionsDialog());
        if (preset == 0)
            dialog->setEasyOptions();
        else if (preset == 1)
            dialog->setMediumOptions();
        else
            dialog->setHardOptions();
        // The preset calls change only the dialog. Without this copy the questions would come from
        // the factory settings, and all three rows of a class would test the same thing.
        set->settingsFromDialog();
        // Set after the copy from the dialog, so that the dialog's own question type cannot
        // replace it.
        set->setQuestionFormat(8);
        // The seed depends on preset and name length, so a row repeats exactly. MRoundingGenerator
        // has 18 letters, which gives 400 + 20 + 18 = 438 at the hard preset.
        QVERIFY_KIT(generateTopicQuestions(*set, placeValueRun(set.get(), 250, 400 + 10 * preset + unsigned(className.size()))));
    }

    void roundingKeysOverSettings_data()
    {
        QTest::addColumn<QList<int>>("row");
        QTest::newRow("all places by name, both separators") << roundingRow(0, 15, 0, 1, 1, 1);
        QTest::newRow("decimal places, spaces, no commas") << roundingRow(10, 15, 1, 0, 1, 1);
        QTest::newRow("naming whole places, no separators") << roundingRow(0, 9, 1, 0, 0, 0);
        // Naming together with indicateBy 0 is a pair that clicking cannot produce, as the form
        // forces the underline for naming. A stored set can still hold it.
        QTest::newRow("naming stored by name") << roundingRow(0, 15, 0, 1, 0, 0);
        // Rounding to ones needs digits behind the point, because a whole number has nothing after
        // its ones to round by.
        QTest::newRow("ones only") << roundingRow(9, 9, 1, 1, 0, 1);
        QTest::newRow("tenths only") << roundingRow(10, 10, 1, 1, 0, 1);
        QTest::newRow("millionths only") << roundingRow(15, 15, 0, 1, 1, 1);
        QTest::newRow("billions only") << roundingRow(0, 0, 1, 1, 1, 1);
        // roundingRow can only enable an unbroken range, so the second end is switched on by hand.
        // Index 15 is millionths, which leaves a gap of fourteen places between the two.
        QList<int> ends = roundingRow(0, 0, 1, 1, 1, 1);
        ends[15] = 1;
        QTest::newRow("billions and millionths") << ends;
        // These two places lie on either side of the decimal point, where the marked position has
        // to step over the point character.
        QList<int> onesAndTenths = roundingRow(9, 10, 1, 1, 0, 1);
        QTest::newRow("ones and tenths") << onesAndTenths;
    }
    void roundingKeysOverSettings()
    {
        QFETCH(QList<int>, row);
        MRoundingGenerator set;
        applyRoundingRow(set, row);
        // The row does not carry the question type. The value 1 is multiple choice, without which
        // there would be no distractors to check.
        set.questionType = 1;
        set.settingsToDialog();
        // The seed comes from indicateBy and complexity: the first row gives 700 + 0 + 2 = 702.
        // Rows may share a seed, since their places or separators differ.
        QVERIFY_KIT(generateTopicQuestions(set, placeValueRun(&set, 300, 700 + unsigned(row.at(16) + 2 * row.at(19)))));
    }

    // A stored rounding set with no place enabled reads as the dialog leaves it: rounding to ones,
    // never a number ending in a point with that as its key.
    void storedSetWithoutPlacesRoundsToOnes()
    {
        MRoundingGenerator set;
        applyRoundingRow(set, roundingRow(0, -1, 1, 1, 0, 1));
        set.questionType = 1;
        set.settingsToDialog();
        TopicRun run = placeValueRun(&set, 60, 905);
        // The ordinary check is copied out before the field is replaced. A lambda that used
        // run.answerCheck itself would end up calling itself.
        const AnswerCheck keys = run.answerCheck;
        run.answerCheck = [keys](const MExpQuestion& q) {
            const MarkedNumber m = readMarkedNumber(q);
            // This test comes first, so that a wrong place is reported as such. Exponent 0 is
            // ones, and the ordinary key check then follows for the same question.
            if (m.exponent != 0 || m.shown.endsWith(QLatin1Char('.')))
                return QStringLiteral("%1 marked at 10^%2").arg(m.shown).arg(m.exponent);
            return keys(q);
        };
        QVERIFY_KIT(generateFromStoredSet(set, run));
    }

    // As the row names show, highPlace counts down from trillions: 0 trillions, 1 billions, 2
    // millions, 3 thousands, 4 hundreds, and 5 for no whole places. lowPlace counts decimal
    // places, so 0 is none, 2 hundredths and 9 billionths.
    void wordsKeysOverSettings_data()
    {
        QTest::addColumn<QList<int>>("row");   // complexity, highPlace, lowPlace, useCommas, useSpaces, reading
        QTest::newRow("trillions to billionths, words") << QList<int>{3, 0, 9, 1, 1, 0};
        QTest::newRow("trillions to billionths, numeral") << QList<int>{8, 0, 9, 0, 1, 1};
        QTest::newRow("tenths only, words") << QList<int>{5, 5, 1, 1, 0, 0};
        QTest::newRow("tenths only, numeral") << QList<int>{5, 5, 1, 1, 1, 1};
        QTest::newRow("hundreds of zeros, words") << QList<int>{0, 4, 0, 1, 0, 0};
        QTest::newRow("hundreds of zeros, numeral") << QList<int>{0, 4, 0, 0, 0, 1};
        QTest::newRow("thousands to hundredths, no zeros") << QList<int>{10, 3, 2, 1, 1, 1};
        // A stored set can hold a complexity the form's slider cannot reach. The keys must still
        // come out right for it.
        QTest::newRow("complexity beyond the slider") << QList<int>{99, 2, 0, 1, 0, 0};
        QTest::newRow("billions to millionths, words") << QList<int>{5, 1, 6, 1, 0, 0};
    }
    void wordsKeysOverSettings()
    {
        QFETCH(QList<int>, row);
        MWritingWholeNumbersGenerator set;
        set.complexity = row.at(0);
        set.highPlace = row.at(1);
        set.lowPlace = row.at(2);
        set.useCommas = row.at(3);
        set.useSpaces = row.at(4);
        set.reading = row.at(5);
        set.multipleChoice = 1;
        set.settingsToDialog();
        // The seed joins complexity and direction: the second row, with complexity 8 and reading
        // on, gives 800 + 8 + 7 = 815.
        QVERIFY_KIT(generateTopicQuestions(set, placeValueRun(&set, 300, 800 + unsigned(row.at(0) + 7 * row.at(5)))));
    }

    void storageAndForms_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("golden");
        // The head holds two groups, the second being the question type. Sixteen place groups and
        // the four options follow, so a rounding row has 22 groups, one more than its 21 stored
        // fields.
        const QString roundingHead = QStringLiteral("01000000 00000000 ");
        const QString zero = QStringLiteral("00000000 ");
        const QString one = QStringLiteral("01000000 ");
        // 10 + 4 + 2 groups make the sixteen places, so indices 10 to 13 are on: tenths to
        // ten-thousandths. The last four are indicateBy, useCommas, useSpaces and complexity.
        QTest::newRow("MRoundingGenerator") << "MRoundingGenerator"
                                            << roundingHead + zero.repeated(10) + one.repeated(4) + zero.repeated(2)
                                                   + one + one + zero + one;
        QTest::newRow("MRoundingIntegersGenerator") << "MRoundingIntegersGenerator"
                                                    << roundingHead + one.repeated(9) + zero.repeated(7) + one + one
                                                           + zero + one;
        // All sixteen places are on here. The last group is complexity, and at zero it makes this
        // a naming set.
        QTest::newRow("MNamingPlacesGenerator") << "MNamingPlacesGenerator"
                                                << roundingHead + one.repeated(16) + one + one + zero + zero;
        QTest::newRow("MWritingWholeNumbersGenerator") << "MWritingWholeNumbersGenerator"
                                                       << "01000000 00000000 05000000 02000000 00000000 01000000 00000000 00000000";
        QTest::newRow("MReadingWholeNumbersGenerator") << "MReadingWholeNumbersGenerator"
                                                       << "01000000 00000000 05000000 02000000 00000000 01000000 00000000 01000000";
        QTest::newRow("MWritingDecimalsGenerator") << "MWritingDecimalsGenerator"
                                                   << "01000000 00000000 05000000 05000000 05000000 01000000 00000000 00000000";
        QTest::newRow("MReadingDecimalsGenerator") << "MReadingDecimalsGenerator"
                                                   << "01000000 00000000 05000000 05000000 05000000 01000000 00000000 01000000";
    }
    // One table over the seven classes: class record, stored settings block and its version, the
    // set saved and reloaded, copies and the comma-decimal run, hostile stored settings, the form's
    // controls, and presets that leave the question type alone.
    void storageAndForms()
    {
        QFETCH(QString, className);
        QFETCH(QString, golden);
        const QByteArray name = className.toLatin1();
        QVERIFY_KIT(classRecordProblem(name.constData()));
        std::unique_ptr<MGenerator> set = makeSet(className);
        const QByteArray goldenBytes = golden.toLatin1();
        // The stored block is compared while the set still has its factory settings, so this has
        // to come before the question format is changed below.
        QVERIFY_KIT(settingsBlockProblem(*set, goldenBytes.constData()));
        const Family family = familyOf(className);
        // The numbers are the stored field counts of the two families, 21 and 7, and must follow
        // the tables above when a setting is added.
        QVERIFY_KIT(futureVersionProblem(*set, family == Rounding ? 21 : 7));

        // From here on the set is multiple choice, so that the runs below have distractors to
        // check as well. The question type is part of the stored block, which is why the
        // comparison above could not come later.
        set->setQuestionFormat(8);
        QVERIFY_KIT(savedAndReloadedProblem(*set, placeValueRun(set.get(), 6, 11)));
        QVERIFY_KIT(cloneEquivalenceProblem(*set, placeValueRun(set.get(), 10, 12)));
        QVERIFY_KIT(commaDecimalProblem(*set, placeValueRun(set.get(), 10, 13)));
        TopicRun hostile = placeValueRun(set.get(), 3, 14);
        // Altered settings can switch separators on or off, while a check built from the set's
        // present flags would expect the old grouping. With unknown grouping the values of key and
        // distractors are still verified.
        hostile.answerCheck = keyCheck(set.get(), false);
        QVERIFY_KIT(hostileSettingsProblem(*set, family == Rounding ? roundingStoredFields : wordsStoredFields, hostile));

        auto* dialog = static_cast<MQueryOptions*>(set->optionsDialog());
        QVERIFY_KIT(dialogBindingProblem(dialog, family == Rounding ? roundingControls() : wordsControls()));
        if (family == Rounding) {
            auto* rounding = static_cast<MRoundingOptions*>(dialog);
            QCOMPARE(rounding->windowTitle(), QStringLiteral("Decimal Places and Rounding"));
            // Easy names all sixteen places by underline. Medium rounds at indices 0 to 8,
            // billions to tens, and leaves out ones. Hard rounds at all sixteen.
            QVERIFY_KIT(roundingPresetProblem(rounding, "easy", roundingRow(0, 15, 1, 1, 0, 0)));
            QVERIFY_KIT(roundingPresetProblem(rounding, "medium", roundingRow(0, 8, 1, 1, 0, 1)));
            QVERIFY_KIT(roundingPresetProblem(rounding, "hard", roundingRow(0, 15, 1, 1, 0, 1)));
        } else {
            auto* words = static_cast<MWritingWholeNumbersOptions*>(dialog);
            QCOMPARE(words->windowTitle(), QStringLiteral("Reading & Writing Numbers"));
            // The values up to the lambda differ from what any of the three presets sets, so a
            // field that a preset skips keeps its old value and is noticed.
            MWritingWholeNumbersSettings before;
            before.multipleChoice = 1;
            before.complexity = 8;
            before.highPlace = 1;
            before.lowPlace = 6;
            before.useCommas = 0;
            before.useSpaces = 1;
            // Starting from a copy of before means that multipleChoice is expected to stay 1. The
            // commas and spaces are the same for all three presets, so only four values are passed
            // in.
            const auto expected = [&before](int complexity, int high, int low, int reading) {
                MWritingWholeNumbersSettings s = before;
                s.complexity = complexity;
                s.highPlace = high;
                s.lowPlace = low;
                s.useCommas = 1;
                s.useSpaces = 0;
                s.reading = reading;
                return s;
            };
            // Easy goes from thousands down without decimals and asks for numerals. Medium starts
            // at millions, and hard adds three decimal places to that.
            QVERIFY_KIT(presetProblem<MWritingWholeNumbersSettings>(words, *words, wordsFields, "easy", before,
                                                                    expected(1, 3, 0, 1)));
            QVERIFY_KIT(presetProblem<MWritingWholeNumbersSettings>(words, *words, wordsFields, "medium", before,
                                                                    expected(5, 2, 0, 0)));
            QVERIFY_KIT(presetProblem<MWritingWholeNumbersSettings>(words, *words, wordsFields, "hard", before,
                                                                    expected(5, 2, 3, 0)));
        }
    }

    // For a person: one set of each class with its answer key, and both dialogs with their
    // previews, in the test output folder.
    void worksheetAndDialogsToLookAt()
    {
        QList<MGenerator*> sets;
        unsigned seed = 90;
        for (const QString& name : placeValueClasses) {
            std::unique_ptr<MGenerator> set = makeSet(name);
            // The parity of the seed alternates the format. It starts at 90, so the first class
            // gets 9, the second 8 and so on through the seven.
            set->setQuestionFormat(seed % 2 ? 8 : 9);
            fillSet(*set, 6, seed++);
            QCOMPARE(set->questionCount(), 6);
            // The pointer leaves its unique_ptr here, so the set stays alive after the loop body
            // ends and can be written to the worksheet below.
            sets << set.release();
        }
        WorksheetFiles files;
        QVERIFY_KIT(writeWorksheet(QStringLiteral("place-value"), sets, QStringLiteral("Place Value"), &files));
        QVERIFY(files.pages >= 2);
        qInfo("worksheet written to %s", qPrintable(files.pdf));

        // One class from each family is enough, since the classes of a family use the same form.
        for (const QString& name : {QStringLiteral("MRoundingGenerator"), QStringLiteral("MWritingWholeNumbersGenerator")}) {
            std::unique_ptr<MGenerator> set = makeSet(name);
            auto* dialog = static_cast<MQueryOptions*>(set->optionsDialog());
            dialog->setNumQuestions(10);
            // Seeded before the form is shown, because the example questions are drawn at random
            // and the picture should come out the same on repeated runs.
            threadSrand(3);
            dialog->show();
            dialog->updateExamples();
            QCoreApplication::processEvents();
            // The examples may not be ready when updateExamples returns. Taking the picture
            // without this wait could catch a preview that is still empty.
            QVERIFY(waitForExamples(dialog));
            QVERIFY(dialog->example(0));
            const QString path = veltoTestOutputDir() + QStringLiteral("/%1-options.png").arg(name.toLower());
            QVERIFY(dialog->grab().save(path));
            dialog->hide();
        }
    }
};

VELTO_TEST_CLASS(TstPlaceValueTopics)
#include "tst_placevaluetopics.moc"
