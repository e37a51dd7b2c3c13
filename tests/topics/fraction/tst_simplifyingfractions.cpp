// Simplifying numeric fractions: the answer is the shown fraction in lowest terms, the common
// factors follow the settings, the partly simplified wrong choices, the texts and spacing, storage
// and copies, hostile stored settings, the thin subclasses and the options dialog.

#include "fractionchecks.h"
#include "msimplifyingnumericfractionsgenerator.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <memory>
#include <numeric>

using namespace fractionchecks;

namespace {

// A written fraction as (numerator, denominator): a quotient of integers, or a mixed number
// w r/b as (w·b + r, b) with the sign in the numerator.
bool writtenPair(const MExpression& e, qint64* a, qint64* b)
{
    // Gives the fraction as it is written, not reduced: 6/8 stays (6, 8). Whole numbers and
    // decimals give false, and then the two results are left untouched.
    qint64 n = 0;
    qint64 d = 1;
    const QString form = numberForm(e, &n, &d);
    if (form == QLatin1String("fraction")) {
        *a = n;
        *b = d;
        return true;
    }
    if (form == QLatin1String("mixed")) {
        const ExactFraction v = exactValueOf(e);
        // For a mixed number n and d describe the fraction part alone, so the whole part is taken
        // from the exact value by integer division. For -2 6/8 that is 11 / 4 = 2, and the pair
        // becomes -(2 * 8 + 6) over 8, or -22/8. The written denominator is kept, so a missing
        // reduction stays visible.
        const qint64 whole = std::abs(v.n) / v.d;
        *a = (whole * d + n) * (v.n < 0 ? -1 : 1);
        *b = d;
        return true;
    }
    return false;
}

// The prime factors of n, smallest first, with multiplicity.
QList<qint64> primeFactors(qint64 n)
{
    QList<qint64> factors;
    // Because n shrinks as factors are divided out, the bound p * p <= n shrinks too, and whatever
    // is left above 1 is itself prime. For 12 the loop takes 2 and 2, stops at n = 3, and 3 is
    // added at the end. For 1 the list is empty.
    for (qint64 p = 2; p * p <= n; ++p) {
        for (; n % p == 0; n /= p)
            factors << p;
    }
    if (n > 1)
        factors << n;
    return factors;
}

struct SimplifyingProblem
{
    // shownN and shownD are the fraction as the question writes it, n and d the key's. Both are
    // improper pairs even when the question or the key is written as a mixed number.
    int format = 0;
    qint64 shownN = 0;
    qint64 shownD = 1;
    qint64 n = 0;
    qint64 d = 1;
};

// Returns the first broken rule as text, or an empty string. The caller's record is filled only
// when all checks pass, so after a problem it still holds its old values.
QString simplifyingProblem(const MExpQuestion& q, const MSimplifyingNumericFractionsSettings& s,
                           SimplifyingProblem* out = nullptr)
{
    SimplifyingProblem p;
    p.format = q.identityConstant(1);
    p.shownN = q.identityConstant(2);
    p.shownD = q.identityConstant(3);
    const bool any = s.m_nFractionFormat == 3;
    // Setting 3 means any of the formats 0 to 2, and the question records the one actually drawn.
    // For every other setting the recorded format has to equal the setting.
    if (any ? (p.format < 0 || p.format > 2) : p.format != s.m_nFractionFormat)
        return QStringLiteral("question format %1").arg(p.format);
    if (q.identityConstant(4) != 0 || q.identityConstant(5) != 0 || q.identityConstant(6) != 0)
        return QStringLiteral("identity beyond the third int");
    // The question shows the identity's fraction: as a mixed number for format 1.
    qint64 a = 0;
    qint64 b = 1;
    const MExpression& shown = questionOf(q);
    // The pair is compared as written. A question recorded as 18/24 must show 18/24, and showing
    // the equal 3/4 fails.
    if (!writtenPair(shown, &a, &b) || a != p.shownN || b != p.shownD)
        return QStringLiteral("the question does not show %1/%2").arg(p.shownN).arg(p.shownD);
    // Comparing two truth values demands both directions: format 1 has to show a mixed number, and
    // no other format may.
    if ((numberForm(shown) == QLatin1String("mixed")) != (p.format == 1))
        return QStringLiteral("the question's form %1 in format %2").arg(numberForm(shown)).arg(p.format);
    // The key is the shown fraction in lowest terms, improper only in format 4.
    if (!writtenPair(keyOf(q), &p.n, &p.d))
        return QStringLiteral("the key is no fraction");
    // Equality is tested by cross multiplication, without rounding. For 18/24 with the key 3/4, 3
    // * 24 and 18 * 4 are both 72, and the greatest common divisor of 3 and 4 is 1.
    if (std::gcd(p.n, p.d) != 1 || p.n * p.shownD != p.shownN * p.d)
        return QStringLiteral("the key %1/%2 is not %3/%4 in lowest terms").arg(p.n).arg(p.d).arg(p.shownN).arg(p.shownD);
    if ((p.format == 0) != (p.n < p.d))
        return QStringLiteral("a proper fraction in format %1").arg(p.format);
    const QString keyForm = numberForm(keyOf(q));
    // Format 0 needs no test of the form, since the check above has shown its key to be below 1.
    // Formats 1 and 2 want a mixed number and format 4 a plain fraction.
    if (p.format != 0 && keyForm != QLatin1String(p.format == 4 ? "fraction" : "mixed"))
        return QStringLiteral("the key is a %1 in format %2").arg(keyForm).arg(p.format);
    // The common factor: primes not above the limit, as many as the complexity says.
    const qint64 common = p.shownD / p.d;
    const QList<qint64> primes = primeFactors(common);
    const int limit = s.termLimitOf();
    // The complexity gives the smallest number of primes, and one more is allowed: 0 means one or
    // two, 1 means two or three, 2 means three or four. The range test comes first because the
    // setting subscripts this array.
    static const int fewest[] = {1, 2, 3};
    if (s.m_nCommonFactors >= 0 && s.m_nCommonFactors <= 2
        && (primes.size() < fewest[s.m_nCommonFactors] || primes.size() > fewest[s.m_nCommonFactors] + 1))
        return QStringLiteral("%1 common prime factors").arg(primes.size());
    // The list is in ascending order, so its last entry is the largest prime, and it must not be
    // empty here. The second bound keeps the product small: two primes allow at most 3 * 4 = 12,
    // so 2 * 5 passes and 3 * 5 does not.
    if (primes.last() > limit || common > 3 * (qint64(1) << primes.size()))
        return QStringLiteral("the common factor %1").arg(common);
    // A mixed number's whole part: the base fraction's (at most half the largest numerator drawn)
    // and an added 0 to limit - 1.
    if (p.format == 1 && (p.n / p.d < 1 || p.n / p.d > std::max(limit, 6) / 2 + limit - 1))
        return QStringLiteral("the whole part %1").arg(p.n / p.d);
    // Wrong choices: a fraction and 1, 2, 3 or 4 spaces; no pair twice; only the key is the value
    // in lowest terms.
    QList<QPair<qint64, qint64>> pairs{{p.n, p.d}};
    QList<int> spaces;
    for (int i = 0; i < 5; ++i) {
        // The key and empty places are skipped. A question without choices therefore passes this
        // part, with both lists of spaces empty.
        const MMathList* choice = q.choice(i);
        if (i == q.correctChoice() || !choice || choice->count() == 0)
            continue;
        if (choice->count() != 2 || !choice->at(0)->expression() || !choice->at(1)->text())
            return QStringLiteral("choice %1 is not a fraction and spaces").arg(i);
        const QString text = choice->at(1)->text()->toQString();
        if (text.isEmpty() || !text.trimmed().isEmpty())
            return QStringLiteral("choice %1 carries \"%2\"").arg(i).arg(text);
        spaces << int(text.size());
        if (!writtenPair(*choice->at(0)->expression(), &a, &b))
            return QStringLiteral("choice %1 is no fraction").arg(i);
        // Pairs are compared as written, so 6/8 and 9/12 may both be offered although their values
        // are equal.
        if (pairs.contains({a, b}))
            return QStringLiteral("the pair %1/%2 twice").arg(a).arg(b);
        pairs.append({a, b});
        // Outside format 4 a wrong choice may not reduce to a whole number, so 8/4 fails there.
        // With improper fractions 8/4 is allowed, and only a denominator below 2 is refused.
        if (b < 2 || (p.format != 4 && a % b == 0))
            return QStringLiteral("choice %1 is the whole number %2/%3").arg(i).arg(a).arg(b);
        // An equal value alone is no fault. With the key 3/4 the choice 6/8 is a partly simplified
        // answer and passes, because its terms still share a factor.
        if (std::gcd(a, b) == 1 && a * p.d == b * p.n)
            return QStringLiteral("choice %1 is the answer as well").arg(i);
        if (p.format == 0 && a >= b)
            return QStringLiteral("an improper wrong choice in format 0");
    }
    // The choices may stand in any order, so the counts are sorted before they are compared with
    // 1, 2, 3 and so on. Three wrong choices with 2, 3 and 1 spaces pass, while 1, 1 and 2 fail.
    std::sort(spaces.begin(), spaces.end());
    QList<int> expectedSpaces;
    for (int k = 1; k <= spaces.size(); ++k)
        expectedSpaces << k;
    if (spaces != expectedSpaces)
        return QStringLiteral("wrong choices carry unexpected spaces");
    if (out)
        *out = p;
    return QString();
}

AnswerCheck simplifyingChecks(const MSimplifyingNumericFractionsSettings& s)
{
    // The settings are copied into the check, so it does not follow later changes to the
    // generator. The key's value is tested first, and its problem is reported in preference to one
    // from the settings.
    return [s](const MExpQuestion& q) {
        QString problem = keyIsQuestionValue(q);
        return problem.isEmpty() ? simplifyingProblem(q, s) : problem;
    };
}

std::unique_ptr<MSimplifyingNumericFractionsGenerator> makeSimplifyingGenerator(
    const MSimplifyingNumericFractionsSettings& settings)
{
    return generatorWithSettings<MSimplifyingNumericFractionsGenerator>(settings);
}

// Each field is listed with its largest regular value, in the order of the stored block. Here the
// size index comes last, while the block for multiplying has it second.
const QList<StoredSetting> simplifyingStoredFields = {
    {"m_bMultipleChoice", 1}, {"m_nFractionFormat", 4}, {"m_nCommonFactors", 2}, {"m_nSizeIndex", 7}};

} // namespace

// As in any Qt Test class, a slot is run once for each row of its _data partner. Most tests hand
// generated questions to simplifyingChecks, and the others look at texts, spacing, storage and the
// dialog.
class TstSimplifyingFractions : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MSimplifyingNumericFractionsGenerator", "MSimplifyMixedNumbersGenerator", "MSimplifyImproperFractionsGenerator"}); }
    void keysAtEveryPreset()
    {
        // The check is made from each set as it is handed in, after its preset, and not once for
        // all. The cast to a reference throws if a class in the list is not one of this family.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return kindRun(184, 0, 0, simplifyingChecks(dynamic_cast<MSimplifyingNumericFractionsGenerator&>(set))); }));
    }

    void answersAtPresets_data()
    {
        addPresetRows();
    }
    void answersAtPresets()
    {
        QFETCH(QString, preset);
        MSimplifyingNumericFractionsGenerator generator;
        // Has to come before simplifyingChecks(generator), which copies the settings as they are
        // at that moment.
        applyMultipleChoicePreset(generator, preset);
        QVERIFY_KIT(generateTopicQuestions(generator, kindRun(184, 300, 400 + unsigned(preset.size()),
                                                                  simplifyingChecks(generator))));
    }

    void answersOverTheTable_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("commonFactors");
        QTest::addColumn<int>("sizeIndex");
        for (int format = 0; format <= 4; ++format) {
            for (int factors = 0; factors <= 2; ++factors) {
                for (int size : {0, 3, 7})
                    QTest::addRow("format %d, factors %d, size %d", format, factors, size) << format << factors << size;
            }
        }
    }
    void answersOverTheTable()
    {
        QFETCH(int, format);
        QFETCH(int, commonFactors);
        QFETCH(int, sizeIndex);
        MSimplifyingNumericFractionsSettings s;
        // The format of the question alternates over the table, so both kinds occur without
        // doubling the 45 rows. Format 0 at size 0 is free response, and at size 3 it is multiple
        // choice.
        s.m_bMultipleChoice = (format + sizeIndex) % 2;
        s.m_nFractionFormat = format;
        s.m_nCommonFactors = commonFactors;
        s.m_nSizeIndex = sizeIndex;
        auto generator = makeSimplifyingGenerator(s);
        // No two rows share a seed, because the size stays below 10 and the factor index below 3.
        // Format 4 with factors 2 and size 7 gives 800 + 120 + 20 + 7 = 947.
        const unsigned seed = 800 + unsigned(format * 30 + commonFactors * 10 + sizeIndex);
        QVERIFY_KIT(generateTopicQuestions(*generator, kindRun(184, 60, seed, simplifyingChecks(s))));
    }

    // At size index 0 the common primes are 2 and 3, and both occur; "any of the above" mixes
    // formats 0 to 2, never 4.
    void smallestSizeAndAnyFormat()
    {
        MSimplifyingNumericFractionsSettings s;
        s.m_nSizeIndex = 0;
        s.m_nFractionFormat = 3;
        s.m_nCommonFactors = 2;
        auto generator = makeSimplifyingGenerator(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, kindRun(184, 300, 21, simplifyingChecks(s)), &questions));
        QSet<qint64> primes;
        QSet<int> formats;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            SimplifyingProblem p;
            // The check runs a second time here just to obtain the record for each question, since
            // the run above returns only the questions.
            QVERIFY_KIT(simplifyingProblem(*q, s, &p));
            for (qint64 prime : primeFactors(p.shownD / p.d))
                primes.insert(prime);
            formats.insert(p.format);
        }
        // The sets have to be equal, so a missing value fails the test as well as an extra one.
        // This relies on 300 questions being enough for both primes and all three formats to turn
        // up with this seed.
        QCOMPARE(primes, QSet<qint64>({2, 3}));
        QCOMPARE(formats, QSet<int>({0, 1, 2}));
        QCOMPARE(generator->termLimit(), 4);
    }

    void texts_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("commonFactors");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("lead");
        const QString mixed = QStringLiteral("Simplify each.  Write your answer as a mixed number when possible.");
        QTest::newRow("proper, few") << 0 << 0 << "Simplifying Numeric Proper Fractions - Few Common Factors" << mixed
                                     << "Simplify: ";
        QTest::newRow("mixed, some") << 1 << 1 << "Simplifying Numeric Mixed Numbers - Some Common Factors" << mixed
                                     << "Simplify: ";
        QTest::newRow("improper into mixed, many") << 2 << 2
                                                   << "Simplifying Numeric Improper Fractions - Many Common Factors"
                                                   << mixed << "Simplify: ";
        QTest::newRow("any, few") << 3 << 0 << "Simplifying Numeric Fractions - Few Common Factors" << mixed
                                  << "Simplify: ";
        QTest::newRow("improper, some") << 4 << 1 << "Simplifying Numeric Improper Fractions - Some Common Factors"
                                        << "Simplify each.  Leave your answer as an improper fraction."
                                        << "Simplify.  Leave answer as an improper fraction: ";
    }
    void texts()
    {
        QFETCH(int, format);
        QFETCH(int, commonFactors);
        QFETCH(QString, description);
        QFETCH(QString, directions);
        QFETCH(QString, lead);
        MSimplifyingNumericFractionsGenerator generator;
        // Unlike the multiplying generator, this one has no description or directions until it has
        // made a question. The dialog's format and complexity then decide them.
        QVERIFY(generator.directions().isEmpty());
        QVERIFY(generator.description().isEmpty());
        generator.dialog()->m_nFractionFormat = format;
        generator.dialog()->m_nCommonFactors = commonFactors;
        threadSrand(5);
        std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
        QVERIFY(q);
        QCOMPARE(generator.description().toQString(), description);
        QCOMPARE(generator.directions().toQString(), directions);
        QCOMPARE(q->labelText().toQString(), lead);
    }

    // A set made once in multiple choice keeps a trailing space of 400 twips, also in free response.
    void multipleChoiceSpacing()
    {
        MSimplifyingNumericFractionsGenerator generator;
        generator.setAnswersRevealed(1);
        fillSet(generator, 4, 3);
        // The first filling is in free response and sets the baseline: both the set and its
        // question have the default spacing. Without it the 400 found later could not be put down
        // to the change of format.
        QCOMPARE(generator.spaceTrailing(), MGenerator::DefaultSpaceTrailing);
        QCOMPARE(generator.questionAt(0)->spaceAfter(), MGenerator::DefaultSpaceTrailing);
        generator.setQuestionFormat(QuestionMultipleChoice);
        // Changing the format must reach the dialog's settings too, as questions are made from
        // those.
        QCOMPARE(generator.dialog()->m_bMultipleChoice, 1);
        fillSet(generator, 4, 3);
        QCOMPARE(generator.spaceTrailing(), 400);
        generator.setQuestionFormat(QuestionFreeResponse);
        QCOMPARE(generator.m_bMultipleChoice, 0);
        fillSet(generator, 4, 3);
        QCOMPARE(generator.spaceTrailing(), 400);
        // The last question is taken because it comes from the latest filling, made in free
        // response. It shows that new questions still get the wider spacing after the format has
        // been switched back.
        QCOMPARE(generator.questionAt(generator.questionCount() - 1)->spaceAfter(), 400);
        MSimplifyingNumericFractionsGenerator reloaded;
        // The spacing is saved with the set, so a reloaded set keeps 400 although its format is
        // free response.
        serializeFrom(reloaded, serializedBytes(generator));
        QCOMPARE(reloaded.spaceTrailing(), 400);
    }

    void limits_data()
    {
        // The position in the list is the size index, so index 0 has the limit 4 and index 7 the
        // limit 50. The label tests rest on the same values: 50 at the slider's end and 15 after
        // "hard", which sets index 5.
        addSizeLimitRows("sizeIndex", {4, 6, 8, 10, 12, 15, 25, 50});
    }
    void limits()
    {
        QFETCH(int, sizeIndex);
        QFETCH(int, limit);
        MSimplifyingNumericFractionsGenerator generator;
        generator.dialog()->m_nSizeIndex = sizeIndex;
        QCOMPARE(generator.termLimit(), limit);
    }

    void storage()
    {
        MSimplifyingNumericFractionsGenerator generator;
        // Four different values, apart from the flag, make a swap of two fields visible. The order
        // of the assignments is not the stored order: format and common factors come before the
        // size.
        generator.m_bMultipleChoice = 1;
        generator.m_nSizeIndex = 6;
        generator.m_nFractionFormat = 4;
        generator.m_nCommonFactors = 2;
        // Version 1; the size index comes last.
        QVERIFY_KIT(settingsBlockProblem(generator, "01000000 01000000 04000000 02000000 06000000"));
        // Version 2 raises the future-version error.
        QVERIFY_KIT(futureVersionProblem(generator, 4));
    }

    void hostileStoredSettings()
    {
        MSimplifyingNumericFractionsGenerator generator;
        // The default AnswerCheck is used because simplifyingChecks would judge by the settings
        // copied before the stored values were overwritten.
        QVERIFY_KIT(hostileSettingsProblem(generator, simplifyingStoredFields, kindRun(184, 3, 51, AnswerCheck())));
    }

    void copiesMakeTheSameQuestions_data()
    {
        QTest::addColumn<int>("format");
        for (int format = 0; format <= 4; ++format)
            QTest::addRow("format %d", format) << format;
    }
    void copiesMakeTheSameQuestions()
    {
        QFETCH(int, format);
        MSimplifyingNumericFractionsSettings s;
        s.m_bMultipleChoice = 1;
        s.m_nFractionFormat = format;
        auto generator = makeSimplifyingGenerator(s);
        QVERIFY_KIT(cloneEquivalenceProblem(*generator, kindRun(184, 12, 91, simplifyingChecks(s))));
        QVERIFY_KIT(commaDecimalProblem(*generator, kindRun(184, 12, 92, simplifyingChecks(s))));
    }

    void subclasses_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("format");
        QTest::newRow("base") << "MSimplifyingNumericFractionsGenerator" << 0;
        QTest::newRow("mixed numbers") << "MSimplifyMixedNumbersGenerator" << 1;
        // The subclass for improper fractions starts in format 4, where the answer stays improper,
        // and not in format 2, where it becomes a mixed number.
        QTest::newRow("improper fractions") << "MSimplifyImproperFractionsGenerator" << 4;
    }
    void subclasses()
    {
        QFETCH(QString, className);
        QFETCH(int, format);
        const QByteArray name = className.toLatin1();
        QVERIFY_KIT(classRecordProblem(name.constData()));
        std::unique_ptr<CObject> object(findRuntimeClass(name.constData())->createObject());
        auto* generator = dynamic_cast<MSimplifyingNumericFractionsGenerator*>(object.get());
        QVERIFY(generator);
        QCOMPARE(generator->m_nFractionFormat, format);
        MSimplifyingNumericFractionsGenerator base;
        // Copying just the settings part and comparing the stored bytes shows that the subclass
        // has no settings of its own beyond the base class.
        static_cast<MSimplifyingNumericFractionsSettings&>(base) = *generator;
        QCOMPARE(generator->settingsData(), base.settingsData());
        QVERIFY_KIT(savedAndReloadedProblem(*generator, kindRun(184, 5, 9, simplifyingChecks(*generator))));

        generator->settingsToDialog();
        MSimplifyingNumericFractionsOptions* dialog = generator->dialog();
        dialog->show();
        // The order is that of the format values, so index 3 is the button for any format and
        // index 4 the one for answers left improper.
        static const char* const radios[] = {"IDC_PROPER", "IDC_MIXED", "IDC_IMPROPERTOMIXED", "IDC_ANY",
                                             "IDC_IMPROPER"};
        QVERIFY(child<QRadioButton>(dialog, radios[format])->isChecked());
        dialog->hide();
    }

    void dialogIsBoundToItsForm()
    {
        MSimplifyingNumericFractionsGenerator generator;
        MSimplifyingNumericFractionsOptions* dialog = generator.dialog();
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard", "freeResponse",
                     "multipleChoice", "rangeLabel", "directions", "preview", "moreExamples", "numRange", "label_8",
                     "IDC_PROPER", "IDC_MIXED", "IDC_IMPROPERTOMIXED", "IDC_ANY", "IDC_IMPROPER", "IDC_FEW",
                     "IDC_SOME", "IDC_MANY"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Simplifying Numeric Fractions"));
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 7);
    }

    // The slider at 7 shows only the limit, and the preview follows.
    void rangeLabelFollowsTheSlider()
    {
        MSimplifyingNumericFractionsGenerator generator;
        MSimplifyingNumericFractionsOptions* dialog = generator.dialog();
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        // A slider action goes through the same signals as a user's move, while setting the field
        // directly would not run the dialog's handlers. Events are processed afterwards so that
        // queued work is done before the checks.
        child<QSlider>(dialog, "numRange")->triggerAction(QAbstractSlider::SliderToMaximum);
        QCoreApplication::processEvents();
        QCOMPARE(dialog->m_nSizeIndex, 7);
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("50"));
        QVERIFY(preview.refreshed());
        child<QRadioButton>(dialog, "IDC_MANY")->click();
        QCOMPARE(dialog->m_nCommonFactors, 2);
        QVERIFY(preview.refreshed());
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");   // size, format, common factors
        // The values go by position into the fields from index 1 on, which leaves multiple choice
        // out. "Medium" therefore means size 3, format 3 and common factors 1.
        QTest::newRow("easy") << "easy" << QList<int>{0, 0, 0};
        QTest::newRow("medium") << "medium" << QList<int>{3, 3, 1};
        QTest::newRow("hard") << "hard" << QList<int>{5, 2, 2};
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        const SettingsFields<MSimplifyingNumericFractionsSettings> fields = {
            {"m_bMultipleChoice", &MSimplifyingNumericFractionsSettings::m_bMultipleChoice},
            {"m_nSizeIndex", &MSimplifyingNumericFractionsSettings::m_nSizeIndex},
            {"m_nFractionFormat", &MSimplifyingNumericFractionsSettings::m_nFractionFormat},
            {"m_nCommonFactors", &MSimplifyingNumericFractionsSettings::m_nCommonFactors},
        };
        MSimplifyingNumericFractionsSettings before;
        before.m_bMultipleChoice = 1;
        // Format 4 is a start that none of the presets ends with, so each button has to change it.
        // Multiple choice is on to show that a preset leaves it alone.
        before.m_nFractionFormat = 4;
        MSimplifyingNumericFractionsSettings after = settingsWith(before, fields, 1, expected);
        MSimplifyingNumericFractionsGenerator generator;
        const QByteArray name = button.toLatin1();
        QVERIFY_KIT(presetProblem<MSimplifyingNumericFractionsSettings>(generator.dialog(), *generator.dialog(),
                                                                         fields, name.constData(), before, after));
    }

    // Hard on a set of improper fractions switches it to improper fractions into mixed numbers.
    void hardOnImproperFractions()
    {
        std::unique_ptr<CObject> object(MSimplifyImproperFractionsGenerator::classRecord()->createObject());
        auto* generator = static_cast<MSimplifyingNumericFractionsGenerator*>(object.get());
        generator->settingsToDialog();
        MSimplifyingNumericFractionsOptions* dialog = generator->dialog();
        // The widgets must show format 4 before the click. The check that follows proves this, so
        // the later change to format 2 really comes from the button.
        dialog->transferData(false);
        QVERIFY(child<QRadioButton>(dialog, "IDC_IMPROPER")->isChecked());
        PreviewWatch preview(dialog);
        child<QPushButton>(dialog, "hard")->click();
        QCOMPARE(dialog->m_nFractionFormat, 2);
        QVERIFY(child<QRadioButton>(dialog, "IDC_IMPROPERTOMIXED")->isChecked());
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("15"));
        QVERIFY(preview.refreshed());
    }
};

VELTO_TEST_CLASS(TstSimplifyingFractions)
#include "tst_simplifyingfractions.moc"
