// Answer keys of the order-of-operations topics checked against the printed questions with the
// test's own exact arithmetic, over every preset, number kind and complexity.

#include "mbinaryrelation.h"
#include "mexactvalue.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mgeneratorthread.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "morderofopgenerator.h"
#include "printedvalue.h"
#include "randomfunctions.h"
#include "testregistry.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

enum Preset { Easy, Medium, Hard, MixedOptionsA, MixedOptionsB };

// The dialog's settings for a preset, then the number kind and complexity asked for.
void applyPreset(MOrderOfOpOptions* dialog, int preset, int numberType, int algebraic)
{
    switch (preset) {
    case Easy:
        dialog->setEasyOptions();
        break;
    case Medium:
        dialog->setMediumOptions();
        break;
    case Hard:
        dialog->setHardOptions();
        break;
    case MixedOptionsA:
        // Medium with "(2)(3)", the division sign, absolute values, 5 steps and the largest numbers.
        dialog->setMediumOptions();
        dialog->multiplicationStyle = 1;
        dialog->divisionStyle = 1;
        dialog->useAbsoluteValue = 1;
        dialog->stepsIndex = 3;
        dialog->sizeIndex = 5;
        break;
    case MixedOptionsB:
        // Hard with the raised dot, the division sign, negatives in parentheses and 5 steps.
        dialog->setHardOptions();
        dialog->multiplicationStyle = 2;
        dialog->divisionStyle = 1;
        dialog->parenthesizeNegatives = 1;
        dialog->stepsIndex = 3;
        break;
    }
    dialog->numberType = numberType;
    dialog->algebraic = algebraic;
    dialog->multipleChoice = 1;
}

// TeX writes one-digit fraction parts without braces ("\\frac13"); braces everywhere make the
// number patterns below simpler.
QString bracedFractions(QString tex)
{
    tex.remove(QLatin1Char(' '));
    static const QRegularExpression bothBare(QStringLiteral("\\\\frac(\\d)(\\d)"));
    static const QRegularExpression bareTop(QStringLiteral("\\\\frac(\\d)\\{"));
    static const QRegularExpression bareBottom(QStringLiteral("\\\\frac\\{(\\d+)\\}(\\d)"));
    tex.replace(bothBare, QStringLiteral("\\frac{\\1}{\\2}"));
    tex.replace(bareTop, QStringLiteral("\\frac{\\1}{"));
    tex.replace(bareBottom, QStringLiteral("\\frac{\\1}{\\2}"));
    return tex;
}

const MExpression* singleExpression(const MMathList* list)
{
    return list && list->count() == 1 ? list->at(0)->expression() : nullptr;
}

// The number forms a key or choice may take for a number kind.
bool hasPromisedForm(const QString& tex, int numberType, QString* why)
{
    static const QRegularExpression integer(QStringLiteral("^-?\\d+$"));
    static const QRegularExpression decimal(QStringLiteral("^-?\\d+\\.\\d*[1-9]$"));
    static const QRegularExpression fraction(QStringLiteral("^-?\\\\frac\\{(\\d+)\\}\\{(\\d+)\\}$"));
    static const QRegularExpression mixed(QStringLiteral("^-?\\d+\\\\frac\\{(\\d+)\\}\\{(\\d+)\\}$"));
    const QString t = bracedFractions(tex);
    if (integer.match(t).hasMatch())
        return true;
    if (numberType == 1) {
        if (decimal.match(t).hasMatch())
            return true;
        *why = QStringLiteral("not a decimal");
        return false;
    }
    const QRegularExpressionMatch f = fraction.match(t);
    const QRegularExpressionMatch m = mixed.match(t);
    const QRegularExpressionMatch& parts = f.hasMatch() ? f : m;
    if (numberType == 0 || !parts.hasMatch()) {
        *why = QStringLiteral("not a single number of the kind");
        return false;
    }
    const qint64 top = parts.captured(1).toLongLong();
    const qint64 bottom = parts.captured(2).toLongLong();
    if (bottom < 2 || ExactFraction::gcd(top, bottom) != 1) {
        *why = QStringLiteral("not in lowest terms");
        return false;
    }
    // Mixed numbers and any-type fractions show improper values as mixed numbers; improper
    // fractions never do.
    const bool improperShownMixed = numberType == 2 || numberType == 3;
    if (f.hasMatch() && improperShownMixed && top > bottom) {
        *why = QStringLiteral("improper where a mixed number is due");
        return false;
    }
    if (m.hasMatch() && (!improperShownMixed || top >= bottom)) {
        *why = QStringLiteral("mixed number where the kind has none");
        return false;
    }
    return true;
}

struct PrintedQuestion
{
    QString text;                       // TeX of the whole question math
    QString expression;                 // TeX of the expression
    QHash<QChar, QString> values;       // letter -> its value in the parser's language
    QList<ExactFraction> letterValues;
};

bool readQuestion(const MExpQuestion& q, PrintedQuestion* out, QString* why)
{
    const MMathList& math = q.questionMath();
    if (math.count() < 1 || !math.at(0)->expression()) {
        *why = QStringLiteral("no expression");
        return false;
    }
    out->expression = printedTeX(*math.at(0)->expression());
    out->text = out->expression;
    for (int i = 1; i < math.count(); ++i) {
        const MEquation* eq = math.at(i)->equation();
        if (!eq) {
            out->text += QStringLiteral(" | ");
            continue;
        }
        const QString letter = printedTeX(eq->left()).trimmed();
        const QString valueTeX = printedTeX(eq->right());
        out->text += letter + QStringLiteral("=") + valueTeX;
        QString error;
        const QString linear = TeXReader(valueTeX, {}).linear(&error);
        if (letter.size() != 1 || linear.isEmpty()) {
            *why = QStringLiteral("unreadable value %1 = %2 %3").arg(letter, valueTeX, error);
            return false;
        }
        out->values.insert(letter.at(0), linear);
        out->letterValues.append(valueOfPrintedTeX(valueTeX, {}, why));
    }
    return true;
}

// Plain numbers of a printed text: no zero where zero is ruled out, mixed numbers within range.
bool numbersAllowed(const QString& tex, int low, int high, bool wholeRange, QString* why)
{
    static const QRegularExpression number(QStringLiteral("(\\d+(?:\\.\\d+)?)(\\\\frac\\{(\\d+)\\}\\{(\\d+)\\})?"));
    for (auto it = number.globalMatch(bracedFractions(tex)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const ExactFraction whole = exactFromNumberText(m.captured(1));
        if (whole.isZero() && m.captured(2).isEmpty()) {
            *why = QStringLiteral("a zero");
            return false;
        }
        if (!m.captured(2).isEmpty()) {
            const ExactFraction value = whole + ExactFraction::of(m.captured(3).toLongLong(), m.captured(4).toLongLong());
            const int bound = wholeRange ? std::max(std::abs(low), high) : high;
            if (value.toDouble() > bound) {
                *why = QStringLiteral("mixed number %1 beyond the range").arg(value.text());
                return false;
            }
        }
    }
    return true;
}

// With negatives in parentheses, a minus sign directly before a number follows an operand (a
// subtraction) or an opening parenthesis, never an operator, a fraction's brace or the start.
bool negativesParenthesized(const QString& tex, QString* why)
{
    QString t = tex;
    t.remove(QLatin1Char(' '));
    // A number, not a coefficient of a letter ("-7x" is no negative number).
    static const QRegularExpression minusNumber(QStringLiteral("-(?=\\d+(?:\\.\\d+)?(?![\\d.A-Za-z])|\\\\frac)"));
    for (auto it = minusNumber.globalMatch(t); it.hasNext();) {
        const int at = int(it.next().capturedStart());
        const QString before = t.left(at);
        const bool afterOperand = !before.isEmpty()
            && (before.back().isLetterOrNumber() || before.back() == QLatin1Char(')')
                || before.back() == QLatin1Char('}') || before.back() == QLatin1Char('|'))
            && !before.endsWith(QLatin1String("\\times")) && !before.endsWith(QLatin1String("\\cdot"))
            && !before.endsWith(QLatin1String("\\div"));
        const bool opened = before.endsWith(QLatin1Char('('));
        // "|" may open an absolute value as well as close one: opening bars count as operators.
        const bool openingBar = before.endsWith(QLatin1Char('|')) && before.count(QLatin1Char('|')) % 2 == 1;
        if ((!afterOperand && !opened) || openingBar) {
            *why = QStringLiteral("a negative number without parentheses at %1").arg(at);
            return false;
        }
    }
    return true;
}

// The most decimal places of a number in the text.
int decimalPlacesIn(const QString& tex)
{
    static const QRegularExpression decimal(QStringLiteral("\\.(\\d+)"));
    int places = 0;
    for (auto it = decimal.globalMatch(tex); it.hasNext();)
        places = std::max(places, int(it.next().capturedLength(1)));
    return places;
}

// Generates count questions from the seed and checks each: the key is one number of the promised
// form whose value is that of the printed question read back through the parser; the distractors
// are single numbers of the same form, all different, none a give-away; numbers in range, no zero.
void checkQuestions(int preset, int numberType, int algebraic, uint seed, int count)
{
    MOrderOfOpGenerator generator;
    applyPreset(generator.dialog(), preset, numberType, algebraic);
    int low = 0;
    int high = 0;
    generator.numberRange(low, high);
    const bool avoidNegatives = generator.dialog()->avoidNegatives;
    threadSrand(seed);
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
        QVERIFY(q);
        PrintedQuestion printed;
        QString why;
        QVERIFY2(readQuestion(*q, &printed, &why), qPrintable(why));
        const QString context = QStringLiteral("question %1: %2").arg(i).arg(printed.text);
        QVERIFY2(numbersAllowed(printed.text, low, high, !avoidNegatives, &why),
                 qPrintable(why + QStringLiteral(" in ") + context));
        // Fractions are drawn by size, not from the low end up: only their magnitude is bounded.
        const double bound = std::max(std::abs(low), high);
        for (const ExactFraction& value : std::as_const(printed.letterValues)) {
            QVERIFY2(value.ok && !value.isZero() && std::fabs(value.toDouble()) <= bound
                         && (!avoidNegatives || value.n > 0),
                     qPrintable(QStringLiteral("value %1 outside %2..%3 in %4")
                                    .arg(value.text()).arg(low).arg(high).arg(context)));
        }
        if (generator.dialog()->parenthesizeNegatives && !avoidNegatives)
            QVERIFY2(negativesParenthesized(printed.expression, &why), qPrintable(why + QStringLiteral(" in ") + context));
        const ExactFraction value = valueOfPrintedTeX(printed.expression, printed.values, &why);
        QVERIFY2(value.ok, qPrintable(why + QStringLiteral(" in ") + context));

        const MExpression* key = singleExpression(q->choice(q->correctChoice()));
        QVERIFY2(key, qPrintable(QStringLiteral("key not one expression in ") + context));
        const bool keyIsWhole = valueOfPrintedTeX(printedTeX(*key), {}, &why).isWhole();
        const int placesShown = std::max(decimalPlacesIn(printed.text), decimalPlacesIn(printedTeX(*key)));
        QList<ExactFraction> seen;
        for (int c = 0; c < q->availableChoices(); ++c) {
            const MExpression* choice = singleExpression(q->choice(c));
            QVERIFY2(choice, qPrintable(QStringLiteral("choice %1 not one expression in %2").arg(c).arg(context)));
            const QString tex = printedTeX(*choice);
            const QString label = QStringLiteral("%1 %2 in %3")
                                      .arg(c == q->correctChoice() ? QStringLiteral("key") : QStringLiteral("choice"),
                                           tex, context);
            QVERIFY2(hasPromisedForm(tex, numberType, &why), qPrintable(why + QStringLiteral(": ") + label));
            const ExactFraction choiceValue = valueOfPrintedTeX(tex, {}, &why);
            QVERIFY2(choiceValue.ok, qPrintable(why + QStringLiteral(": ") + label));
            if (c == q->correctChoice()) {
                QVERIFY2(choiceValue == value,
                         qPrintable(QStringLiteral("value %1, ").arg(value.text()) + label));
            } else {
                QVERIFY2(!(choiceValue == value), qPrintable(label));
                QVERIFY2(!avoidNegatives || choiceValue.n > 0, qPrintable(label));
                // Never an answer, so never a choice: 0, or a whole number beside a key that is not.
                QVERIFY2(!choiceValue.isZero(), qPrintable(label));
                QVERIFY2(keyIsWhole || !choiceValue.isWhole(), qPrintable(label));
                QVERIFY2(decimalPlacesIn(tex) <= placesShown, qPrintable(QStringLiteral("more places: ") + label));
            }
            for (const ExactFraction& other : std::as_const(seen))
                QVERIFY2(!(other == choiceValue), qPrintable(QStringLiteral("repeated ") + label));
            seen.append(choiceValue);
        }
    }
}

} // namespace

class TstOrderOfOpKeys : public QObject
{
    Q_OBJECT

private slots:
    void keysMatchPrintedQuestions_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("algebraic");
        static const char* const presets[] = {"easy", "medium", "hard", "mix A", "mix B"};
        static const char* const kinds[] = {"integers", "decimals", "fractions", "mixed", "improper"};
        for (int preset = Easy; preset <= MixedOptionsB; ++preset) {
            for (int type = 0; type <= 4; ++type) {
                for (int algebraic = 0; algebraic <= 1; ++algebraic)
                    QTest::addRow("%s %s %s", presets[preset], kinds[type], algebraic ? "algebraic" : "numeric")
                        << preset << type << algebraic;
            }
        }
    }
    // Every key is one number of the promised form whose value is that of the printed question read
    // back through the parser; the distractors are single numbers of the same form, all different.
    void keysMatchPrintedQuestions()
    {
        QFETCH(int, preset);
        QFETCH(int, numberType);
        QFETCH(int, algebraic);
        checkQuestions(preset, numberType, algebraic, uint(4000 + 100 * preset + 10 * numberType + algebraic), 200);
    }

    // Worksheets that showed each fault, seeded as they were made.
    void faultExamples_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("algebraic");
        QTest::addColumn<uint>("seed");
        QTest::addColumn<int>("count");
        QTest::newRow("key 5 + 5") << int(Easy) << 2 << 1 << 4021u << 5;
        QTest::newRow("key 0 - 4") << int(Hard) << 2 << 1 << 4221u << 19;
        QTest::newRow("key 1 - 2") << int(Hard) << 4 << 1 << 4241u << 1;
        QTest::newRow("distractor 0") << int(Hard) << 0 << 0 << 4200u << 4;
        QTest::newRow("whole distractor beside a key that is not") << int(Easy) << 1 << 1 << 4011u << 3;
        QTest::newRow("distractor with more decimal places") << int(Easy) << 1 << 0 << 4010u << 2;
        QTest::newRow("whole distractor after 500 refused offsets") << int(MixedOptionsA) << 3 << 1 << 4331u << 1454;
        QTest::newRow("mixed number 10 7/8 in a range to 10") << int(Hard) << 3 << 0 << 4230u << 36;
        QTest::newRow("negative numerator bare") << int(Medium) << 0 << 0 << 4100u << 1;
        QTest::newRow("negative denominator bare") << int(MixedOptionsB) << 2 << 1 << 4421u << 8;
    }
    void faultExamples()
    {
        QFETCH(int, preset);
        QFETCH(int, numberType);
        QFETCH(int, algebraic);
        QFETCH(uint, seed);
        QFETCH(int, count);
        checkQuestions(preset, numberType, algebraic, seed, count);
    }

    // A decimal key that 32-bit fractions cannot hold exactly is refused, not rounded: the
    // question is drawn again.
    void decimalKeyBeyondExactFractionsIsRefused()
    {
        MExactValue exact;
        QCOMPARE(evaluateExact(MExpression("1.5-(-28.5)+10.4/((25.8^3)^3)"), false, &exact), 0);
        QCOMPARE(evaluateExact(MExpression("(3.8-2.7)^3"), false, &exact), 1);
        QVERIFY(exact.exact);
        QCOMPARE(exact.numerator, 1331);
        QCOMPARE(exact.denominator, 1000);
    }

    void setsPrintNoQuestionTwice_data() { keysMatchPrintedQuestions_data(); }
    // A set filled through the generation framework never shows the same printed question twice.
    void setsPrintNoQuestionTwice()
    {
        QFETCH(int, preset);
        QFETCH(int, numberType);
        QFETCH(int, algebraic);
        MOrderOfOpGenerator set;
        applyPreset(set.dialog(), preset, numberType, algebraic);
        set.settingsFromDialog();
        set.setStartNumber(1);
        threadSrand(uint(7000 + 100 * preset + 10 * numberType + algebraic));
        MRegenerateThreadController controller(false);
        controller.addWork(&set, 40);
        controller.startSync();
        controller.finish();
        QVERIFY(set.questionCount() > 0);
        QSet<QString> texts;
        for (CPosition pos = set.questionList().headPosition(); pos;) {
            const auto* q = static_cast<const MExpQuestion*>(set.questionList().next(pos));
            PrintedQuestion printed;
            QString why;
            QVERIFY2(readQuestion(*q, &printed, &why), qPrintable(why));
            QVERIFY2(!texts.contains(printed.text), qPrintable(QStringLiteral("twice: ") + printed.text));
            texts.insert(printed.text);
        }
    }
};

VELTO_TEST_CLASS(TstOrderOfOpKeys)
#include "tst_orderofopkeys.moc"
