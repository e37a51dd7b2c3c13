// The order-of-operations generator: ranges, exact answers and divisions, distractors, the stored
// settings and its copies, hostile stored settings, its options dialog, and a worksheet to look at.

#include "choiceform.h"
#include "mexactvalue.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "morderofopgenerator.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// orderOfOpRun is the one place that uses this number, so every run made in these tests names the
// same question kind.
constexpr int OrderOfOpKind = 102;

// Every quotient of integers divides exactly by a divisor other than 0 and 1.
QString integerDivisionProblem(const MExpression& e)
{
    // The operands are read by position, dividend first and divisor second. Both must have values
    // by now, because an expression that still holds letters has none; the caller therefore passes
    // questionWithValues rather than the printed question.
    if (e.kind() == KindQuotient) {
        const ExactFraction n = exactValueOf(*e.operands().at(0));
        const ExactFraction d = exactValueOf(*e.operands().at(1));
        // The ok test comes first since a divisor without a value cannot be compared, and zero is
        // turned away here so that the division below is defined. A divisor of 1 is reported too,
        // as it would leave the student nothing to divide.
        if (!d.ok || d.isZero() || d == ExactFraction::of(1))
            return QStringLiteral("divisor %1").arg(d.text());
        // 12 / 4 gives 3 and passes; 7 / 2 gives 7/2, which is not whole, and is reported with
        // both numbers.
        if (!(n / d).isWhole())
            return QStringLiteral("inexact division %1 / %2").arg(n.text(), d.text());
    }
    // The search goes on below a quotient that passed: (3 / 2) / (1 / 2) is 3 as a whole, yet its
    // inner 3 / 2 is inexact and is found here. The first problem met ends the search.
    for (const MExpression* operand : e.operands()) {
        const QString problem = integerDivisionProblem(*operand);
        if (!problem.isEmpty())
            return problem;
    }
    // An empty string means that neither this node nor anything under it has a problem; the loop
    // above relies on that in its own recursive calls.
    return QString();
}

// The seed fixes the set, so a failing row can be run again with the same questions.
TopicRun orderOfOpRun(int count, unsigned seed)
{
    return kindRun(OrderOfOpKind, count, seed);
}

// A seeded set made on the calling thread, as the options dialog makes it: one numbered line per
// question with its choices and the correct one marked.
QString generatedSetText(const MOrderOfOpSettings& settings, int count, unsigned seed)
{
    // With the key revealed the text also changes when only the correct choice moves to another
    // place, so the digest in seededSetsKeepTheirQuestions covers the order of the choices as well
    // as their values.
    auto generator = generatorWithSettings<MOrderOfOpGenerator>(settings);
    generator->setAnswersRevealed(1);
    fillSet(*generator, count, seed);
    QString text;
    // Each question adds one line feed after its text, and the caller counts the line feeds to
    // learn how many questions were made. That count holds as long as a question's plain text has
    // no line feed of its own.
    for (int i = 0; i < generator->questionCount(); ++i) {
        MExpQuestion* q = generator->questionAt(i);
        text += QString::number(q->number()) + QStringLiteral(". ") + q->plainText().toQString() + QLatin1Char('\n');
    }
    return text;
}

// Pairs each setting's name with a pointer to its member, so that a test can fill a whole settings
// object in a loop. The order matters: the lists in presets_data hold bare numbers that are
// matched to these entries by position.
const SettingsFields<MOrderOfOpSettings> settingsFields = {
    {"multipleChoice", &MOrderOfOpSettings::multipleChoice},
    {"numberType", &MOrderOfOpSettings::numberType},
    {"multiplicationStyle", &MOrderOfOpSettings::multiplicationStyle},
    {"divisionStyle", &MOrderOfOpSettings::divisionStyle},
    {"avoidNegatives", &MOrderOfOpSettings::avoidNegatives},
    {"useAbsoluteValue", &MOrderOfOpSettings::useAbsoluteValue},
    {"algebraic", &MOrderOfOpSettings::algebraic},
    {"stepsIndex", &MOrderOfOpSettings::stepsIndex},
    {"sizeIndex", &MOrderOfOpSettings::sizeIndex},
    {"parenthesizeNegatives", &MOrderOfOpSettings::parenthesizeNegatives},
};

// The ten stored settings in archive order with the largest value the dialog sets.
const QList<StoredSetting> storedFields = {
    {"multipleChoice", 1}, {"numberType", 4}, {"multiplicationStyle", 2}, {"divisionStyle", 1},
    {"avoidNegatives", 1}, {"useAbsoluteValue", 1}, {"algebraic", 1}, {"stepsIndex", 3},
    {"sizeIndex", 5}, {"parenthesizeNegatives", 1},
};

// All five parameters are int and their order is not that of the stored settings, so the compiler
// accepts swapped arguments. settingsOf(2, 0, 1, 2, 1) means number type 2, numeric, multiple
// choice, size index 2, steps index 1. Settings not passed keep their defaults, and tests that
// need others assign them afterwards.
MOrderOfOpSettings settingsOf(int numberType, int algebraic, int multipleChoice, int sizeIndex, int stepsIndex)
{
    MOrderOfOpSettings s;
    s.numberType = numberType;
    s.algebraic = algebraic;
    s.multipleChoice = multipleChoice;
    s.sizeIndex = sizeIndex;
    s.stepsIndex = stepsIndex;
    return s;
}

} // namespace

// Qt Test runs each private slot as a test, once for each row that the slot of the same name
// ending in _data adds. A typical test fills an MOrderOfOpSettings, builds a generator from it,
// makes questions from a fixed seed and examines them; the dialog tests work on the generator's
// own dialog instead. Helpers wrapped in QVERIFY_KIT return a description of what went wrong. Each
// test builds its own generator, so no test depends on another having run before.
class TstOrderOfOp : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MOrderOfOpGenerator", "MOrderOfOpDecimalsGenerator", "MOrderOfOpFractionsGenerator", "MOrderOfOpMixedNumbersGenerator", "MOrderOfOpImproperFractionsGenerator", "MEvaluatingExpressionsGenerator"}); }
    void keysAtEveryPreset()
    {
        // All the listed classes make the same kind of question, so the callback ignores the
        // generator it is handed and returns the same run for each.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator&) { return orderOfOpRun(0, 0); }));
    }

    // Five number types, each numeric and algebraic, give ten rows.
    void avoidNegativesSmallRange_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("algebraic");
        for (int type = 0; type <= 4; ++type) {
            QTest::addRow("numeric type %d", type) << type << 0;
            QTest::addRow("algebraic type %d", type) << type << 1;
        }
    }
    void avoidNegativesSmallRange()
    {
        QFETCH(int, numberType);
        QFETCH(int, algebraic);
        // Size index 0 is the smallest range and steps index 3 the longest expression, with five
        // operations. Many subtractions among few small numbers are where a negative result would
        // most easily turn up.
        MOrderOfOpSettings s = settingsOf(numberType, algebraic, 1, 0, 3);
        s.avoidNegatives = 1;
        auto generator = generatorWithSettings<MOrderOfOpGenerator>(s);
        int low = 0;
        int high = 0;
        // numberRange writes through both references. The lower end is 1 and not 0, so with
        // negatives avoided zero is not drawn either.
        generator->numberRange(low, high);
        QCOMPARE(low, 1);
        QCOMPARE(high, 4);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, orderOfOpRun(150, 17 + numberType), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            // All five choices are examined and not only the key, since a negative distractor
            // would stand out in a set without negatives. A missing choice fails the row before it
            // is dereferenced.
            for (int c = 0; c < 5; ++c) {
                const MExpression* choice = choiceExpression(q.get(), c);
                QVERIFY(choice);
                // Zero passes this bound; only values below it fail.
                QVERIFY2(valueOf(*choice) >= 0.0, qPrintable(QString::number(valueOf(*choice))));
            }
        }
    }

    // Ten rows allow negatives, and one more runs integers with negatives avoided, where
    // subtraction and division have fewer numbers to choose from.
    void answersMatchTheirExpressions_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("algebraic");
        QTest::addColumn<int>("avoidNegatives");
        for (int type = 0; type <= 4; ++type) {
            for (int algebraic = 0; algebraic <= 1; ++algebraic)
                QTest::addRow("type %d %s", type, algebraic ? "algebraic" : "numeric") << type << algebraic << 0;
        }
        QTest::newRow("integers without negatives") << 0 << 0 << 1;
    }
    // The answer is the exact value of the expression (the kit's answer check), no answer lies near
    // 0, and integer division is exact; over every size and number of steps.
    void answersMatchTheirExpressions()
    {
        QFETCH(int, numberType);
        QFETCH(int, algebraic);
        QFETCH(int, avoidNegatives);
        // Six sizes times four step counts make 24 sets of 13 questions, so each row checks 312
        // questions.
        for (int size = 0; size <= 5; ++size) {
            for (int steps = 0; steps <= 3; ++steps) {
                MOrderOfOpSettings s = settingsOf(numberType, algebraic, 0, size, steps);
                s.avoidNegatives = avoidNegatives;
                s.useAbsoluteValue = 1;
                // Even sizes get style 0 and odd sizes style 1, so both ways of writing a division
                // are covered without doubling the number of sets.
                s.divisionStyle = size % 2;
                auto generator = generatorWithSettings<MOrderOfOpGenerator>(s);
                TopicQuestions questions;
                // Type 2, algebraic, size 3, steps 2 gives 1000 + 14 + 1 + 300 + 20 = 1335. Within
                // a row steps add at most 30 and sizes go up by 100, so no two sets of a row share
                // a seed.
                const unsigned seed = 1000 + numberType * 7 + algebraic + 100 * size + 10 * steps;
                QVERIFY_KIT(generateTopicQuestions(*generator, orderOfOpRun(13, seed), &questions));
                for (const std::unique_ptr<MExpQuestion>& q : questions) {
                    // These sets are free response, yet the answer is still read as the expression
                    // of the correct choice. The bound applies to the size of the value, so -0.05
                    // fails just as 0.05 does.
                    const double a = valueOf(*choiceExpression(q.get(), q->correctChoice()));
                    QVERIFY2(std::fabs(a) >= 0.1, qPrintable(QString::number(a)));
                    // Only numeric integer questions must divide exactly; in the other number
                    // types a quotient may well be a decimal or a fraction.
                    if (numberType == 0 && !algebraic)
                        QVERIFY_KIT(integerDivisionProblem(questionWithValues(q.get())));
                }
            }
        }
    }

    // The rows begin at type 1, so integers are not among them: four types, numeric and algebraic,
    // give eight rows.
    void choicesArePrintedAsTheKeyIs_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("algebraic");
        for (int type = 1; type <= 4; ++type) {
            QTest::addRow("numeric type %d", type) << type << 0;
            QTest::addRow("algebraic type %d", type) << type << 1;
        }
    }
    // Every choice prints its number as the key does (whole, places, fraction or mixed number): a
    // whole key among decimals or a proper fraction among mixed numbers is found without working.
    void choicesArePrintedAsTheKeyIs()
    {
        QFETCH(int, numberType);
        QFETCH(int, algebraic);
        // Multiple choice is switched on because the test compares the distractors with the key.
        MOrderOfOpSettings s = settingsOf(numberType, algebraic, 1, 2, 1);
        s.avoidNegatives = 0;
        auto generator = generatorWithSettings<MOrderOfOpGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, orderOfOpRun(80, 31 + numberType), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            // The key's form is worked out once per question and each shown choice is held against
            // it. The loop meets the key too, which matches itself. Its limit comes from the
            // question and is not a fixed five.
            const QString keyForm = choiceform::choiceForm(*q->choice(q->correctChoice()));
            for (int c = 0; c < choiceform::shownChoices(*q); ++c)
                QVERIFY2(choiceform::choiceForm(*q->choice(c)) == keyForm, qPrintable(q->plainText().toQString()));
        }
    }

    // What a seed generates stays as it was (a digest of the printed set; a failure shows the text),
    // also for a large set in a small range, where many draws are refused as duplicates.
    void seededSetsKeepTheirQuestions_data()
    {
        // When the generator's output is changed on purpose, the digests below have to be
        // replaced; the failure message begins with the new one. Any change in the number or order
        // of random draws can alter a set, even if each question is still correct.
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("algebraic");
        QTest::addColumn<int>("multipleChoice");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("seed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("integers, multiple choice") << 0 << 0 << 1 << 1 << 6 << 1 << QStringLiteral("acc6cb157a2f8564f120d64d99994bce");
        QTest::newRow("fractions, free response") << 2 << 0 << 0 << 2 << 6 << 2 << QStringLiteral("ab74ef928711423f7079362881d4a84b");
        QTest::newRow("evaluating with decimals") << 1 << 1 << 1 << 3 << 5 << 3 << QStringLiteral("4e307f52477f7dab8164879ced4e1ad4");
        QTest::newRow("120 integers in the smallest range") << 0 << 0 << 1 << 0 << 120 << 4 << QStringLiteral("c7e08c416efb2249e0aadab55ab93c0a");
    }
    void seededSetsKeepTheirQuestions()
    {
        QFETCH(int, numberType);
        QFETCH(int, algebraic);
        QFETCH(int, multipleChoice);
        QFETCH(int, sizeIndex);
        QFETCH(int, count);
        QFETCH(int, seed);
        QFETCH(QString, expected);
        // The steps index is held at 1 for every row, so the digests depend on it as well as on
        // the columns.
        const QString text = generatedSetText(settingsOf(numberType, algebraic, multipleChoice, sizeIndex, 1), count,
                                              unsigned(seed));
        // Checked before the digest, so that a set that came out short is reported as a wrong
        // count and not as an unexplained difference in the text.
        QCOMPARE(text.count(QLatin1Char('\n')), count);
        // Hashing the UTF-8 bytes makes the digest independent of how a QString is held in memory.
        // toHex writes lower-case digits, so the expected strings must be lower case too.
        const QString digest =
            QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
        QVERIFY2(digest == expected, qPrintable(digest + QLatin1Char('\n') + text));
    }

    void algebraicQuestionsListTheirLetters()
    {
        MOrderOfOpSettings s;
        s.algebraic = 1;
        auto generator = generatorWithSettings<MOrderOfOpGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, orderOfOpRun(100, 5), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            // Entry 0 is the expression to evaluate; the values given for its letters follow as
            // equations.
            const MMathList& math = q->questionMath();
            // At least two letters are required, so an expression in x alone fails.
            QVERIFY(math.at(0)->expression()->variableCount(true, true) >= 2);
            int equations = 0;
            // Entries that are not equations are passed over and do not count as a given value.
            for (int k = 1; k < math.count(); ++k)
                equations += math.at(k)->equation() ? 1 : 0;
            // One equation is needed per letter: with a count of 2, a single given value leaves
            // the question unanswerable, and a third would belong to no letter.
            QCOMPARE(equations, math.at(0)->expression()->variableCount(true, true));
        }
        // A question rewrites the set's title and directions.
        threadSrand(5);
        // Called directly on this generator, because the texts compared next are the ones that
        // making a question writes into it. The caller owns the returned question, hence the
        // unique_ptr.
        std::unique_ptr<MExpQuestion> q(generator->generateQuestion());
        QVERIFY(q);
        QCOMPARE(generator->description().toQString(), QStringLiteral("Evaluating Expressions with Integers"));
        QCOMPARE(generator->directions().toQString(), QStringLiteral("Evaluate each using the values given."));
    }

    // No letter of an expression to evaluate cancels itself (m + nm² − m, |y − y| − x, b²(a − a)):
    // in the expression and in each of its parts, and in each two terms of a sum, other values put
    // in for a letter there, the other letters as given, change the value.
    void noLetterCancelsItself_data()
    {
        // Five types times four step counts give twenty rows. The row name shows the steps index
        // plus 2, so index 0 is named as 2 operations and index 3 as 5.
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("stepsIndex");
        for (int type = 0; type <= 4; ++type)
            for (int steps = 0; steps <= 3; ++steps)
                QTest::addRow("type %d, %d operations", type, steps + 2) << type << steps;
    }
    void noLetterCancelsItself()
    {
        QFETCH(int, numberType);
        QFETCH(int, stepsIndex);
        // The hard preset's options, at each count of operations.
        MOrderOfOpSettings s = settingsOf(numberType, 1, 1, 2, stepsIndex);
        // These four are not among the parameters of settingsOf and would otherwise keep their
        // defaults, which avoid negatives and leave absolute values out.
        s.divisionStyle = 0;
        s.avoidNegatives = 0;
        s.useAbsoluteValue = 1;
        s.parenthesizeNegatives = 0;
        auto generator = generatorWithSettings<MOrderOfOpGenerator>(s);
        TopicQuestions questions;
        // The seed runs from 31 for type 0 with steps 0 to 31 + 4 + 15 = 50 for type 4 with steps
        // 3, a different one for each row.
        QVERIFY_KIT(generateTopicQuestions(*generator, orderOfOpRun(100, 31 + numberType + 5 * stepsIndex), &questions));
        // Findings are gathered over the whole set instead of failing at the first, so the message
        // can show how common the problem is.
        QStringList cancelled;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const MMathList& math = q->questionMath();
            QList<QPair<char, MExpression>> given;
            // Collects each letter with its given value from the equations after the expression.
            for (int k = 1; k < math.count(); ++k) {
                if (const MEquation* eq = math.at(k)->equation()) {
                    // A letter is a single character, so the first character of the equation's
                    // left side names it.
                    MExpression letter(eq->left());
                    given.append({letter.toPlainText().charAt(0), eq->right()});
                }
            }
            // The value of e with letter `at` set to value, the given values elsewhere; not ok when none.
            const auto valueWith = [&](const MExpression& e, int at, const MExpression* value) {
                // The substitution works on a copy, because e belongs to the question and is
                // evaluated several times. An index of -1 matches no letter, so each one gets its
                // given value.
                MExpression copy(e);
                for (int k = 0; k < given.size(); ++k)
                    copy.substitute(given[k].first, k == at && value ? *value : given[k].second, 1);
                return exactValueOf(copy);
            };
            // The letters of e that change nothing in it.
            const auto idle = [&](const MExpression& e) {
                QString found;
                const ExactFraction asGiven = valueWith(e, -1, nullptr);
                // A part without a value as given, for instance one that divides by zero, offers
                // nothing to compare with, so the loop does not run and no letter is reported.
                for (int k = 0; k < given.size() && asGiven.ok; ++k) {
                    // A letter that does not occur in this part would leave its value unchanged
                    // whatever is put in, and would be reported wrongly.
                    if (!e.usesVariable(given[k].first))
                        continue;
                    bool changes = false;
                    // One trial value is not enough. With x given as -5, x² is 25 again at 5, but
                    // 121 at 11, so x is seen to matter. With x given as 5, the first trial is the
                    // given value itself.
                    for (int other : {5, 11, -4}) {
                        const MExpression value(other);
                        const ExactFraction moved = valueWith(e, k, &value);
                        // Losing the value counts as a change: 1 / (x - 5) has none at 5, so x
                        // clearly has a part in it. Once one trial has changed the result, the
                        // letter is cleared.
                        changes = changes || !moved.ok || !(moved == asGiven);
                    }
                    if (!changes)
                        found += QChar(given[k].first);
                }
                return found;
            };
            // Checks the expression itself, then its pairs of terms, then each operand in the same
            // way. It is held in a std::function because the lambda calls itself by name.
            const std::function<void(const MExpression&)> walk = [&](const MExpression& e) {
                const QString letters = idle(e);
                if (!letters.isEmpty())
                    cancelled << QStringLiteral("%1 in %2 of %3")
                                     .arg(letters, MExpression(e).toPlainText().toQString(), topickit::describe(*q));
                const MOperandList& parts = e.operands();
                // The kind stands in the loop condition, so anything but a sum skips the pairs. In
                // m + nm² − m the whole sum still changes with m through the middle term; only the
                // pair of the first and last terms, which adds up to 0, shows that m cancels.
                // Hence all pairs are tried and not just neighbours.
                for (int i = 0; e.kind() == KindSum && i < parts.count(); ++i) {
                    for (int j = i + 1; j < parts.count(); ++j) {
                        // A term without letters cannot cancel a letter of the other, and a term
                        // that cancels within itself is found when walk reaches it.
                        if (parts.at(i)->variableCount(true, true) == 0 || parts.at(j)->variableCount(true, true) == 0)
                            continue;
                        MExpression pair = MExpression::makeSum(*parts.at(i), *parts.at(j));
                        const QString pairLetters = idle(pair);
                        if (!pairLetters.isEmpty())
                            cancelled << QStringLiteral("%1 in the terms %2 of %3")
                                             .arg(pairLetters, pair.toPlainText().toQString(), topickit::describe(*q));
                    }
                }
                // Going into the operands finds what the outer levels hide: in |y − y| − x the
                // inner difference is examined on its own.
                for (const MExpression* part : parts)
                    walk(*part);
            };
            walk(*math.at(0)->expression());
        }
        // The message gives the full count but only the first six findings, to keep the log
        // readable.
        QVERIFY2(cancelled.isEmpty(), qPrintable(QStringLiteral("%1 letters cancel:\n  %2")
                                                     .arg(cancelled.size())
                                                     .arg(cancelled.mid(0, 6).join(QStringLiteral("\n  ")))));
    }

    void storedSettings_data()
    {
        // The stored columns are what is written into the archive, the last two what must be there
        // after loading. Version 1 numbered the types differently: its 1 loads as 4 and its 2 as
        // 1, while 3 is the same in both. In version 2, 77 is brought down to 4 and -5 up to 0.
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("storedType");
        QTest::addColumn<int>("storedSize");
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("sizeIndex");
        QTest::newRow("v1 type 1 is improper fractions") << 1 << 1 << 1 << 4 << 1;
        QTest::newRow("v1 type 2 is decimals") << 1 << 2 << 1 << 1 << 1;
        QTest::newRow("v1 type 3 kept") << 1 << 3 << 1 << 3 << 1;
        QTest::newRow("v2 type 1 kept") << 2 << 1 << 1 << 1 << 1;
        QTest::newRow("out of range clamped") << 2 << 77 << -5 << 4 << 0;
        QTest::newRow("huge size clamped") << 2 << 0 << 1000000 << 0 << 5;
    }
    void storedSettings()
    {
        QFETCH(int, version);
        QFETCH(int, storedType);
        QFETCH(int, storedSize);
        QFETCH(int, numberType);
        QFETCH(int, sizeIndex);
        MOrderOfOpGenerator source;
        // Version 2, then the ten defaults.
        QVERIFY_KIT(settingsBlockProblem(source, "02000000 00000000 00000000 00000000 01000000 01000000 00000000 "
                                                 "00000000 00000000 01000000 01000000"));
        QVERIFY_KIT(futureVersionProblem(source, 10));
        // The settings are the last 44 bytes: a version and ten fields of four bytes each. The
        // version is thus at end - 44, numberType, the second field, at end - 36 and sizeIndex,
        // the ninth, at end - 8. Adding a stored field moves all three offsets.
        QByteArray bytes = serializedBytes(source);
        const int end = int(bytes.size());
        topickit::putInt32(bytes, end - 44, version);
        topickit::putInt32(bytes, end - 36, storedType);
        topickit::putInt32(bytes, end - 8, storedSize);
        MOrderOfOpGenerator loaded;
        serializeFrom(loaded, bytes);
        QCOMPARE(loaded.numberType, numberType);
        QCOMPARE(loaded.sizeIndex, sizeIndex);
        // Loading fills the dialog too, so the dialog opens with the corrected values and not with
        // the stored ones.
        QCOMPARE(loaded.dialog()->numberType, numberType);
        QCOMPARE(loaded.dialog()->sizeIndex, sizeIndex);
    }

    void subclassesKeepTheirNameAndPreset_data()
    {
        // numberType and algebraic are the preset that sets each class apart; evaluating
        // expressions uses integers and differs from the plain class in algebraic alone.
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("algebraic");
        QTest::newRow("order of operations") << QStringLiteral("MOrderOfOpGenerator") << 0 << 0;
        QTest::newRow("decimals") << QStringLiteral("MOrderOfOpDecimalsGenerator") << 1 << 0;
        QTest::newRow("fractions") << QStringLiteral("MOrderOfOpFractionsGenerator") << 2 << 0;
        QTest::newRow("mixed numbers") << QStringLiteral("MOrderOfOpMixedNumbersGenerator") << 3 << 0;
        QTest::newRow("improper fractions") << QStringLiteral("MOrderOfOpImproperFractionsGenerator") << 4 << 0;
        QTest::newRow("evaluating expressions") << QStringLiteral("MEvaluatingExpressionsGenerator") << 0 << 1;
    }
    // Each class record makes its class with its preset in the set's settings only (the dialog gets
    // it with the next settingsToDialog); saved and reloaded, the set keeps both and generates.
    void subclassesKeepTheirNameAndPreset()
    {
        QFETCH(QString, className);
        QFETCH(int, numberType);
        QFETCH(int, algebraic);
        const QByteArray name = className.toLatin1();
        QVERIFY_KIT(classRecordProblem(name.constData()));
        std::unique_ptr<CObject> object(findRuntimeClass(name.constData())->createObject());
        // The cast gives null if the class record makes an object of another family, and the check
        // after it stops the test before the pointer is used.
        auto* generator = dynamic_cast<MOrderOfOpGenerator*>(object.get());
        QVERIFY(generator);
        QCOMPARE(generator->numberType, numberType);
        QCOMPARE(generator->algebraic, algebraic);
        // Zero is expected in every row, also where the preset is 1 to 4, because a newly created
        // set has not yet passed its settings to the dialog.
        QCOMPARE(generator->dialog()->numberType, 0);
        QCOMPARE(generator->dialog()->algebraic, 0);
        QVERIFY_KIT(savedAndReloadedProblem(*generator, orderOfOpRun(5, 9)));
        std::unique_ptr<CObject> copy(loadedObject(objectBytes(generator)));
        // The class itself has to survive, not only its settings; a decimals set that came back as
        // the plain class would differ only here.
        QCOMPARE(copy->runtimeClass(), findRuntimeClass(name.constData()));
        // Unlike the newly created object above, the loaded one must already have the preset in
        // its dialog.
        QCOMPARE(static_cast<MOrderOfOpGenerator*>(copy.get())->dialog()->numberType, numberType);
        QCOMPARE(static_cast<MOrderOfOpGenerator*>(copy.get())->dialog()->algebraic, algebraic);
    }

    void copiesMakeTheSameQuestions_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("algebraic");
        QTest::newRow("integers") << 0 << 0;
        QTest::newRow("decimals") << 1 << 0;
        QTest::newRow("mixed numbers, algebraic") << 3 << 1;
        QTest::newRow("decimals, algebraic") << 1 << 1;
    }
    // A worker's settings-only copy and a copy read back from the archive make the same questions
    // from a seed, and so does a run under a comma-decimal locale.
    void copiesMakeTheSameQuestions()
    {
        QFETCH(int, numberType);
        QFETCH(int, algebraic);
        // Size index 3 and steps index 2 with negatives allowed, so the copies have signs and
        // longer expressions to reproduce.
        MOrderOfOpSettings s = settingsOf(numberType, algebraic, 1, 3, 2);
        s.avoidNegatives = 0;
        auto generator = generatorWithSettings<MOrderOfOpGenerator>(s);
        QVERIFY_KIT(cloneEquivalenceProblem(*generator, orderOfOpRun(12, 31 + numberType)));
        // The decimal rows matter most here: a number written or read through the locale would
        // turn 0.5 into 0,5 and change the question.
        QVERIFY_KIT(commaDecimalProblem(*generator, orderOfOpRun(12, 41 + numberType)));
    }

    // Every stored setting at -1, one past its largest dialog value, INT_MIN and INT_MAX loads (and
    // is clamped to the dialog's range), and the set still makes its questions.
    void hostileStoredSettings()
    {
        MOrderOfOpGenerator generator;
        // For numberType, whose largest value is 4, the values tried are -1, 5, INT_MIN and
        // INT_MAX. storedFields must stay in archive order, since the list tells the check which
        // field it is dealing with.
        TopicRun run = orderOfOpRun(3, 51);
        QVERIFY_KIT(hostileSettingsProblem(generator, storedFields, run));
    }

    // Settings that admit no question end generation with none and one warning instead of
    // retrying for ever.
    void impossibleSettingsGiveNoQuestion()
    {
        MOrderOfOpGenerator generator;
        // Types run from 0 to 4. Writing 7 straight into the dialog's field goes round the
        // clamping that loading does, so the generator really meets a type it cannot serve.
        generator.dialog()->numberType = 7;
        // The log is opened before the attempt so that it catches the warning; exactly one is
        // expected, however many tries were made inside.
        ScopedLog log;
        threadSrand(11);
        QVERIFY(!generator.generateQuestion());
        QCOMPARE(log.messages("(W) ").filter(QStringLiteral("cannot make a question")).size(), 1);
    }

    void dialogIsBoundToItsForm()
    {
        MOrderOfOpGenerator generator;
        MOrderOfOpOptions* dialog = generator.dialog();
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {QStringLiteral("quantity"), QStringLiteral("ok"), QStringLiteral("addContinue"),
                     QStringLiteral("cancel"), QStringLiteral("easy"), QStringLiteral("medium"), QStringLiteral("hard"),
                     QStringLiteral("freeResponse"), QStringLiteral("multipleChoice"), QStringLiteral("rangeLabel"),
                     QStringLiteral("directions"), QStringLiteral("preview"), QStringLiteral("moreExamples"),
                     QStringLiteral("numRange"), QStringLiteral("IDC_INTEGERS"), QStringLiteral("IDC_DECIMALS"),
                     QStringLiteral("IDC_FRACTIONS"), QStringLiteral("IDC_MIXEDNUMBERS"),
                     QStringLiteral("IDC_IMPROPERFRACTIONS"), QStringLiteral("IDC_NONEG"), QStringLiteral("IDC_USEABS"),
                     QStringLiteral("IDC_USEPAREN"), QStringLiteral("IDC_MULTX"), QStringLiteral("IDC_MULTPAREN"),
                     QStringLiteral("IDC_MULTDOT"), QStringLiteral("IDC_DIVLINE"), QStringLiteral("IDC_DIVSIGN"),
                     QStringLiteral("IDC_NUMERIC"), QStringLiteral("IDC_ALGEBRAIC"), QStringLiteral("IDC_NUMOP2"),
                     QStringLiteral("IDC_NUMOP3"), QStringLiteral("IDC_NUMOP4"), QStringLiteral("IDC_NUMOP5")}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("The Order of Operations"));
        // The slider's positions are the size indexes 0 to 5, the same upper limit that
        // storedFields gives for sizeIndex.
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 5);
    }

    void avoidNegativesDisablesBothBoxes()
    {
        MOrderOfOpGenerator generator;
        MOrderOfOpOptions* dialog = generator.dialog();
        // Both dependent settings start switched on, so that the click has something to clear.
        // transferData(false) carries the fields to the boxes, and the check below makes sure it
        // did before anything is clicked.
        dialog->avoidNegatives = 0;
        dialog->useAbsoluteValue = 1;
        dialog->parenthesizeNegatives = 1;
        dialog->transferData(false);
        auto* noNeg = child<QCheckBox>(dialog, "IDC_NONEG");
        auto* abs = child<QCheckBox>(dialog, "IDC_USEABS");
        auto* paren = child<QCheckBox>(dialog, "IDC_USEPAREN");
        QVERIFY(abs->isChecked() && paren->isChecked());

        // Ticking the box clears the two settings as well as disabling their boxes, so no hidden
        // value stays behind in the dialog. The range label follows at once: size index 1, the
        // default, reads 1 to 6.
        noNeg->click();
        QCOMPARE(dialog->avoidNegatives, 1);
        QCOMPARE(dialog->useAbsoluteValue, 0);
        QCOMPARE(dialog->parenthesizeNegatives, 0);
        QVERIFY(!abs->isChecked() && !abs->isEnabled());
        QVERIFY(!paren->isChecked() && !paren->isEnabled());
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("1 to 6"));

        // Unticking enables the boxes again but does not bring back their ticks; the earlier
        // choices are gone until the user makes them anew.
        noNeg->click();
        QVERIFY(!abs->isChecked() && abs->isEnabled());
        QVERIFY(!paren->isChecked() && paren->isEnabled());
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("-6 to 6"));
    }

    void rangeLabelFollowsTheSlider_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("avoidNegatives");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("expected");
        // The slider already stands at 0 in this row, so its value does not move, yet a refreshed
        // preview is still expected: triggerAction reports the action even when the position is
        // unchanged.
        QTest::newRow("smallest without negatives") << int(QAbstractSlider::SliderToMinimum) << 1 << 0 << QStringLiteral("1 to 4");
        QTest::newRow("largest with negatives") << int(QAbstractSlider::SliderToMaximum) << 0 << 5 << QStringLiteral("-30 to 30");
        QTest::newRow("a page up from the smallest") << int(QAbstractSlider::SliderPageStepAdd) << 0 << 2 << QStringLiteral("-10 to 10");
    }
    void rangeLabelFollowsTheSlider()
    {
        QFETCH(int, action);
        QFETCH(int, avoidNegatives);
        QFETCH(int, size);
        QFETCH(QString, expected);
        MOrderOfOpGenerator generator;
        MOrderOfOpOptions* dialog = generator.dialog();
        // Both fields are set before transferData carries them to the form, and the watch begins
        // after that, ahead of the slider action it is to observe.
        dialog->avoidNegatives = avoidNegatives;
        dialog->sizeIndex = 0;
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        child<QSlider>(dialog, "numRange")->triggerAction(QAbstractSlider::SliderAction(action));
        // A step of the slider refreshes once the event loop runs.
        QCoreApplication::processEvents();
        QCOMPARE(dialog->sizeIndex, size);
        QCOMPARE(rangeLabelText(dialog), expected);
        QVERIFY(preview.refreshed());
    }

    void presets_data()
    {
        // Each list has ten numbers in the order of settingsFields. The medium row reads: multiple
        // choice, type 3, styles 0 and 0, negatives allowed, no absolute value, numeric, steps 1,
        // size 2, negatives in parentheses.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");
        // Fields in settings order; the form and number type set before stay.
        QTest::newRow("easy") << QStringLiteral("easy") << QList<int>{1, 3, 0, 1, 1, 0, 0, 0, 1, 0};
        QTest::newRow("medium") << QStringLiteral("medium") << QList<int>{1, 3, 0, 0, 0, 0, 0, 1, 2, 1};
        QTest::newRow("hard") << QStringLiteral("hard") << QList<int>{1, 3, 0, 0, 0, 1, 1, 2, 2, 0};
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        MOrderOfOpGenerator generator;
        MOrderOfOpOptions* dialog = generator.dialog();
        // The starting values for multiplication style, steps and size, 2, 3 and 4, occur in none
        // of the expected rows, so a button that leaves one of these fields alone is noticed.
        // Multiple choice and type 3 are the two that must remain.
        MOrderOfOpSettings before;
        before.multipleChoice = 1;
        before.numberType = 3;
        before.multiplicationStyle = 2;
        before.stepsIndex = 3;
        before.sizeIndex = 4;
        MOrderOfOpSettings after;
        for (int i = 0; i < settingsFields.size(); ++i)
            after.*(settingsFields.at(i).second) = expected.at(i);
        const QByteArray name = button.toLatin1();
        // The dialog is passed twice because it is both the window with the buttons and the
        // settings object whose fields are compared.
        QVERIFY_KIT(presetProblem<MOrderOfOpSettings>(dialog, *dialog, settingsFields, name.constData(), before, after));
    }

    void hardPresetAndPreviewFollowChanges()
    {
        std::unique_ptr<CObject> object(MOrderOfOpDecimalsGenerator::classRecord()->createObject());
        auto* generator = static_cast<MOrderOfOpGenerator*>(object.get());
        // The new set keeps its decimals preset to itself, so it has to be handed to the dialog
        // before transferData shows it; otherwise the form would open on integers.
        generator->settingsToDialog();
        MOrderOfOpOptions* dialog = generator->dialog();
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        threadSrand(3);
        // The steps index is the number of operations less two, so four operations store 2.
        child<QRadioButton>(dialog, "IDC_NUMOP4")->click();
        QCOMPARE(dialog->stepsIndex, 2);
        QVERIFY(preview.refreshed());
        // A numeric question holds just its expression; the comparison after the hard button
        // expects more than one entry, because given values then follow it.
        QCOMPARE(dialog->example(0)->questionMath().count(), 1);

        child<QPushButton>(dialog, "hard")->click();
        QVERIFY(preview.refreshed());
        QVERIFY(child<QRadioButton>(dialog, "IDC_ALGEBRAIC")->isChecked());
        QCOMPARE(dialog->algebraic, 1);
        // The preset turns the questions algebraic but leaves the number type at decimals.
        QCOMPARE(dialog->numberType, 1);
        QVERIFY(dialog->example(0)->questionMath().count() > 1);
        // The generator's own copy waits for acceptance.
        QCOMPARE(generator->algebraic, 0);
        // Two clicks give two refreshes, although the hard button sets several fields at once, and
        // nothing further is pending after them.
        QCOMPARE(preview.refreshes(), 2);
        QVERIFY(!preview.refreshed());
    }

    // For a person: two sets with their answer key as pictures and a PDF in the test output folder.
    void worksheetToLookAt()
    {
        // The first set has fractions, multiple choice and three operations; the second has
        // integers to evaluate, free response and four operations. Between them the pages show
        // both question forms and both answer formats.
        auto numeric = generatorWithSettings<MOrderOfOpGenerator>(settingsOf(2, 0, 1, 2, 1));
        fillSet(*numeric, 12, 61);
        auto algebraic = generatorWithSettings<MOrderOfOpGenerator>(settingsOf(0, 1, 0, 2, 2));
        fillSet(*algebraic, 8, 62);
        // The counts are read before the worksheet is written, because release() below gives both
        // generators away and leaves these pointers null.
        QCOMPARE(numeric->questionCount(), 12);
        QCOMPARE(algebraic->questionCount(), 8);
        WorksheetFiles files;
        QVERIFY_KIT(writeWorksheet(QStringLiteral("order-of-operations"), {numeric.release(), algebraic.release()},
                                   QStringLiteral("Order of Operations"), &files));
        // At least two pages are expected, and one picture for each page.
        QVERIFY(files.pages >= 2);
        QCOMPARE(files.pictures.size(), files.pages);
        qInfo("worksheet written to %s", qPrintable(files.pdf));
    }
};

// The test class is declared in a .cpp file, so the code that moc generates for its Q_OBJECT has
// to be included here, after the class is complete.
VELTO_TEST_CLASS(TstOrderOfOp)
#include "tst_orderofop.moc"
