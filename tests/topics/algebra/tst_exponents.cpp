// The properties of exponents: answer keys by the test's own factored arithmetic at every preset and
// over a table of options, the shapes each property gives, the numeric mode, the subclasses, the
// stored settings and copies, and the options dialog.

#include "mexponentgenerator.h"
#include "testpolynomial.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <map>
#include <memory>

namespace {

using ExponentSettings = MExponentSettings;

// A product of powers of primes and letters with a sign: exact for any size of exponents. Primes
// are keyed by their value, letters by their negated character code.
struct FactoredMonomial
{
    // With no powers stored this is plain 1 or -1; zero has no such form, so expFactoredOf rejects
    // a zero coefficient before it gets here.
    int sign = 1;
    // Holds no entry with exponent 0: each method that adds to it erases what cancels, because
    // operator== compares the maps directly and x^0 must equal a missing x. 12 is {2: 2, 3: 1};
    // 3/4 is {2: -2, 3: 1}.
    std::map<long long, long long> powers;
    QString error;

    // An error is never cleared once set, so one bad leaf marks the whole value above it as
    // failed.
    bool ok() const { return error.isEmpty(); }
    static FactoredMonomial failed(const QString& why)
    {
        FactoredMonomial f;
        f.error = why;
        return f;
    }
    // Multiplies this value by o raised to times, so one method serves products (1), divisors (-1)
    // and whole powers (n). With x^2 here, o = x^5 and times = -1 the result is x^-3. A failed o
    // passes its error on and leaves the rest as it was.
    void multiplyBy(const FactoredMonomial& o, long long times)
    {
        if (!o.ok()) {
            error = o.error;
            return;
        }
        // Compares with 0 and not with 1, because times may be negative and -1 % 2 is -1 in C++.
        // An even number of times, 0 included, drops o's sign.
        if (o.sign < 0 && (times % 2 != 0))
            sign = -sign;
        for (const auto& [key, e] : o.powers) {
            powers[key] += e * times;
            // Cancelled keys must go at once, and so must those added with times = 0; otherwise
            // two equal values could have different maps.
            if (powers[key] == 0)
                powers.erase(key);
        }
    }
    // Splits n into primes by trial division and adds each with weight times; -1 puts n in the
    // denominator. -12 with times 1 flips the sign and adds 2^2 and 3^1. n must not be 0: both the
    // loop and the rest after it would skip it, and it would count as 1.
    void addInteger(long long n, long long times)
    {
        if (n < 0) {
            if (times % 2 != 0)
                sign = -sign;
            n = -n;
        }
        // Composite p never divide here, because their smaller prime factors have already been
        // taken out of n. The bound shrinks along with n.
        for (long long p = 2; p * p <= n; ++p) {
            while (n % p == 0) {
                powers[p] += times;
                n /= p;
            }
        }
        // What is left above 1 has no divisor up to its root, so it is itself prime: 14 leaves 7
        // after the 2 is removed.
        if (n > 1)
            powers[n] += times;
        // erase returns the next iterator, so the loop steps forward by itself only when it keeps
        // an entry; incrementing an erased iterator would be undefined.
        for (auto it = powers.begin(); it != powers.end();)
            it = it->second == 0 ? powers.erase(it) : std::next(it);
    }
    // A failed value equals nothing, not even another failed one, so two trees that cannot be
    // evaluated never pass as a matching answer.
    bool operator==(const FactoredMonomial& o) const { return ok() && o.ok() && sign == o.sign && powers == o.powers; }
    QString text() const
    {
        if (!ok())
            return QStringLiteral("(") + error + QStringLiteral(")");
        QStringList parts;
        // Negative keys are turned back into their letter, positive ones are printed as primes, so
        // 12x^3 reads x^3*2^2*3^1, letters first because the map sorts by key.
        for (const auto& [key, e] : powers)
            parts << (key < 0 ? QString(QChar(char(-key))) : QString::number(key)) + QLatin1Char('^') + QString::number(e);
        return (sign < 0 ? QStringLiteral("-") : QString()) + (parts.isEmpty() ? QStringLiteral("1") : parts.join(QLatin1Char('*')));
    }
};

// The value of a tree of products, quotients and whole powers of term leaves as one factored
// monomial; a sum or another node fails.
FactoredMonomial expFactoredOf(const MExpression& e, int depth = 0)
{
    // Bounds the recursion, so a very deep tree is reported as a failure and does not exhaust the
    // stack.
    if (depth > 60)
        return FactoredMonomial::failed(QStringLiteral("too deep"));
    const auto& ops = e.operands();
    FactoredMonomial result;
    switch (e.kind()) {
    case KindTerm: {
        const MTerm& term = e.term();
        // The coefficient is read from its plain text as an exact fraction, so no rounding enters
        // the comparison. Zero is refused along with unreadable text because it has no prime
        // factoring.
        const ExactFraction c = exactFromNumberText(term.coefficient().plainText().toQString());
        if (!c.ok || c.isZero())
            return FactoredMonomial::failed(QStringLiteral("the coefficient ") + term.coefficient().plainText().toQString());
        // Numerator and denominator go in with opposite weights: 3/4 becomes 3^1 * 2^-2, and
        // common factors cancel.
        result.addInteger(c.n, 1);
        result.addInteger(c.d, -1);
        const MVariableList& variables = term.variables();
        for (int i = 0; i < variables.count(); ++i) {
            const MVariablePower factor = variables.factorAt(i);
            // Subscripted and special factors fail because the key below holds only a character
            // code; x with a subscript would otherwise be counted as the same letter as plain x.
            if (factor.subscript() || factor.isSpecial())
                return FactoredMonomial::failed(QStringLiteral("a factor that is no plain letter"));
            // The minus sign keeps letters apart from primes: the code of 'a' is 97, which is also
            // a prime, and without it the two would share an entry.
            const long long key = -static_cast<long long>(factor.code());
            // Added, not assigned, so a letter that occurs twice in one term is summed, and a
            // letter with exponent 0 leaves no entry.
            result.powers[key] += factor.exponent();
            if (result.powers[key] == 0)
                result.powers.erase(key);
        }
        return result;
    }
    case KindProduct:
        // A factor that fails is not skipped: multiplyBy stores its error in result, and the
        // product is returned as failed.
        for (const MExpression* o : ops)
            result.multiplyBy(expFactoredOf(*o, depth + 1), 1);
        return result;
    case KindQuotient:
        if (ops.count() != 2)
            return FactoredMonomial::failed(QStringLiteral("a quotient without two parts"));
        result.multiplyBy(expFactoredOf(*ops.at(0), depth + 1), 1);
        // The divisor goes in with weight -1, so x^5 over x^-4 gives 5 + 4 = 9 as the exponent of
        // x.
        result.multiplyBy(expFactoredOf(*ops.at(1), depth + 1), -1);
        return result;
    case KindPower: {
        // The exponent has to be a bare whole number, held as the coefficient of a term without
        // letters; the next checks refuse fractions and letters, which have no factored form here.
        if (ops.count() != 2 || ops.at(1)->kind() != KindTerm)
            return FactoredMonomial::failed(QStringLiteral("a power with no number as exponent"));
        const ExactFraction n = exactFromNumberText(ops.at(1)->term().coefficient().plainText().toQString());
        if (!n.isWhole() || ops.at(1)->term().variables().count() != 0)
            return FactoredMonomial::failed(QStringLiteral("a power with exponent ") + n.text());
        // Each exponent of the base is multiplied by n, and the sign follows n's parity: (-2x^3)^2
        // gives 2^2 * x^6. Exponent 0 erases every entry and leaves 1.
        result.multiplyBy(expFactoredOf(*ops.at(0), depth + 1), n.n);
        return result;
    }
    default:
        return FactoredMonomial::failed(QStringLiteral("a node of kind %1").arg(e.kind()));
    }
}

// The correct choice is the question's value as a factored monomial; no other choice is.
QString expKeyIsSimplification(const MExpQuestion& q)
{
    // Serves as the check of a TopicRun: an empty string means the question passed, any other text
    // says what is wrong with it.
    const MMathList& math = q.questionMath();
    if (math.count() != 1 || !math.at(0)->expression())
        return QStringLiteral("the question is not one expression");
    // Evaluated from the question's own tree and not by the generator's simplifier, so a mistake
    // in the simplifier cannot confirm itself.
    const FactoredMonomial expected = expFactoredOf(*math.at(0)->expression());
    if (!expected.ok())
        return QStringLiteral("the question does not evaluate: ") + expected.error;
    const MExpression* key = choiceExpression(&q, q.correctChoice());
    if (!key)
        return QStringLiteral("the correct choice is not one expression");
    const FactoredMonomial answer = expFactoredOf(*key);
    // The whole values are compared, so the order of letters or the use of a fraction bar makes no
    // difference here.
    if (!(answer == expected))
        return QStringLiteral("the answer %1 is not the question's %2").arg(answer.text(), expected.text());
    // Equal value is not enough: x^-2 and 1/x^2 factor alike, so the form of the answer has to be
    // checked separately.
    if (key->hasNegativeExponent())
        return QStringLiteral("the answer has a negative exponent");
    for (int i = 0; i < 5; ++i) {
        // Slots without a choice are skipped, so the same check also works for a question that has
        // fewer than five.
        if (i == q.correctChoice() || !q.choice(i) || q.choice(i)->count() == 0)
            continue;
        const MExpression* choice = choiceExpression(&q, i);
        // A wrong choice that cannot be factored is accepted, since a failed value never equals
        // expected. Only a choice with the same value counts, however it is written.
        if (choice && expFactoredOf(*choice) == expected)
            return QStringLiteral("choice %1 equals the answer").arg(i);
    }
    return QString();
}

std::unique_ptr<MExponentGenerator> makeExponents(const ExponentSettings& settings)
{
    return generatorWithSettings<MExponentGenerator>(settings);
}

// The preset's own question format and mode are overridden: the caller picks letters or numbers,
// and multiple choice is forced so that the check has wrong choices to compare.
ExponentSettings exponentPresetSettings(int preset, int useVariables)
{
    ExponentSettings s = dialogPresetSettings<MExponentGenerator, ExponentSettings>(preset);
    s.useVariables = useVariables;
    s.multipleChoice = 1;
    return s;
}

// Ties count and seed to the identity kind and to expKeyIsSimplification, so tests that use it
// share the same answer check and differ only in settings and seed.
TopicRun exponentRun(int count, unsigned seed)
{
    return kindRun(MExponentGenerator::IdentityKind, count, seed, expKeyIsSimplification);
}

// In stored order.
const SettingsFields<ExponentSettings> exponentFields = {
    {"multipleChoice", &ExponentSettings::multipleChoice},
    {"numberSize", &ExponentSettings::numberSize},
    {"productProperty", &ExponentSettings::productProperty},
    {"powerProperty", &ExponentSettings::powerProperty},
    {"quotientProperty", &ExponentSettings::quotientProperty},
    {"variablesIndex", &ExponentSettings::variablesIndex},
    {"useNegativeExponents", &ExponentSettings::useNegativeExponents},
    {"useZeroExponent", &ExponentSettings::useZeroExponent},
    {"avoidNegatives", &ExponentSettings::avoidNegatives},
    {"useVariables", &ExponentSettings::useVariables},
};

// Values are matched to fields by position alone, so the list needs an entry for each field of
// exponentFields in that order; a reordering there silently changes what the rows of this test
// mean.
ExponentSettings exponentSettingsFrom(const QList<int>& values)
{
    ExponentSettings s;
    for (int i = 0; i < exponentFields.size(); ++i)
        s.*(exponentFields.at(i).second) = values.at(i);
    return s;
}

// Some letter of the value has a negative exponent.
bool expHasNegativeLetterPower(const MExpression& e)
{
    // Looks at the net exponent after everything has been multiplied out: x^-3 * x^5 is x^2 and
    // does not count, while x^-3 * y^2 does.
    const FactoredMonomial value = expFactoredOf(e);
    for (const auto& [key, power] : value.powers) {
        // Negative keys are letters; a prime with a negative power is only a denominator such as
        // the 4 in 3/4 and is not counted.
        if (key < 0 && power < 0)
            return true;
    }
    return false;
}

// A whole number is plus or minus a power of the base (exponent 1 or more).
bool expIsPowerOf(const ExactFraction& n, const ExactFraction& base)
{
    // A base of 1 or -1 would keep the division loop below running for ever, and 0 would divide by
    // zero, so both are turned away first.
    if (!n.isWhole() || !base.isWhole() || std::llabs(base.n) < 2)
        return false;
    qint64 v = std::llabs(n.n);
    const qint64 b = std::llabs(base.n);
    // Rejects 1, which is only the zeroth power, and also 0, which would otherwise never leave the
    // loop below.
    if (v < b)
        return false;
    // Divides the base out as often as it goes: 81 by 3 runs 27, 9, 3, 1 and passes; 18 by 3 stops
    // at 2 and fails. Signs were dropped above, so -27 passes for base 3 too.
    while (v % b == 0)
        v /= b;
    return v == 1;
}

// Moves the size slider as a drag would end there.
void expSetSize(QSlider* slider, int size)
{
    slider->setValue(size);
    // Qt emits sliderReleased only when a user lets go of the handle, not on setValue, so it is
    // emitted by hand for whatever the dialog does at the end of a drag.
    Q_EMIT slider->sliderReleased();
}

// The term leaves and powers of the question in written order: a power's base counts as one
// factor, its exponent is not a factor.
void expCollectFactors(const MExpression& e, QList<const MExpression*>* out)
{
    // A power is taken whole and not entered, so (2x^3)^4 * y^2 counts as two factors. The
    // pointers lead into e's tree and are good only while that tree lives.
    if (e.kind() == KindTerm || e.kind() == KindPower) {
        out->append(&e);
        return;
    }
    for (const MExpression* o : e.operands())
        expCollectFactors(*o, out);
}

// Every power of a subexpression (anything but a bare letter) has an exponent other than 1; the
// largest exponent magnitude found goes to largest.
QString expPowerProblem(const MExpression& e, int* largest)
{
    // The caller sets largest to 0 first; it only grows here. The exponent operand is read as a
    // term without a check of its kind, so the tree must have the shape that expFactoredOf
    // accepts.
    if (e.kind() == KindPower) {
        const MExpression& base = *e.operands().at(0);
        const ExactFraction n = exactFromNumberText(e.operands().at(1)->term().coefficient().plainText().toQString());
        *largest = std::max<int>(*largest, int(std::llabs(n.n)));
        // A letter with coefficient 1 may carry a written exponent of 1, but something like
        // (3x^2)^1 is a pointless outer power and is reported.
        const bool bareLetter = base.kind() == KindTerm && base.term().variables().count() == 1
                                && base.term().coefficient().plainText().toQString() == QLatin1String("1");
        if (!bareLetter && n.n == 1)
            return QStringLiteral("a subexpression raised to 1");
        // Continues into the base so that nested powers are covered. Each written exponent is
        // measured by itself: (x^5)^6 raises largest to 6, not to 30.
        return expPowerProblem(base, largest);
    }
    if (e.kind() == KindTerm) {
        const MVariableList& variables = e.term().variables();
        // Exponents can also sit inside a term, on its letters, without any power node; those
        // count towards largest as well.
        for (int i = 0; i < variables.count(); ++i)
            *largest = std::max(*largest, std::abs(variables.factorAt(i).exponent()));
        return QString();
    }
    for (const MExpression* o : e.operands()) {
        const QString problem = expPowerProblem(*o, largest);
        // Stops at the first problem, so largest is complete only when the returned text is empty.
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

// The numbers of a tree outside exponents.
void expCollectNumbers(const MExpression& e, QList<ExactFraction>* out)
{
    // Only the base is entered: in 3^4 the 3 is a number of the expression, the 4 is not.
    if (e.kind() == KindPower) {
        expCollectNumbers(*e.operands().at(0), out);
        return;
    }
    if (e.kind() == KindTerm) {
        // Every term adds exactly one number, so a letter without a written coefficient
        // contributes 1.
        out->append(exactFromNumberText(e.term().coefficient().plainText().toQString()));
        return;
    }
    for (const MExpression* o : e.operands())
        expCollectNumbers(*o, out);
}

} // namespace

// Qt Test runs each private slot as a test, once per row when a slot of the same name ending in
// _data exists. Random seeds are fixed in the code or derived from the row name, so a failure can
// be repeated by running that row again.
class TstExponents : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MExponentGenerator", "MDividingExponentsGenerator", "MNegativeExponentsGenerator", "MPowerPropertyGenerator"}); }
    void keysAtEveryPreset()
    {
        // The generator argument is ignored because all four classes take the same question kind
        // and the same answer check.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator&) { return exponentRun(0, 0); }));
    }

    // Keys whose letters came out of the simplifier as y⁶x³ are written as a teacher writes them,
    // letters in alphabetical order: the question at the row's place in a run from its seed (the
    // exponents row is −(10x³y²·(−6x⁵))/(5x⁵y⁻⁴)).
    void keyLettersInAlphabeticalOrder_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("option");
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("key");
        // Worked out: the numerator is 60x^8y^2 once its two minus signs cancel, and dividing by
        // 5x^5y^-4 gives 12x^3y^6. The question number counts from 0, so 8 is the ninth question
        // of the run.
        QTest::newRow("exponents") << QByteArray("MExponentGenerator") << QStringLiteral("hard") << -1 << 22617580u << 8
                                   << QStringLiteral("12x^3y^6");
        QTest::newRow("power property") << QByteArray("MPowerPropertyGenerator") << QStringLiteral("hard") << -1
                                        << 21839309u << 28 << QStringLiteral("2x^4y^5");
        QTest::newRow("adding polynomials, fractions")
            << QByteArray("MAddPolynomialGenerator") << QStringLiteral("hard") << 8 << 21292898u << 1
            << QStringLiteral("1/5x^3y^4 + 2 31/42y^2 + 1 3/4y + 11");
    }
    void keyLettersInAlphabeticalOrder()
    {
        QFETCH(QByteArray, className);
        QFETCH(QString, preset);
        QFETCH(int, option);
        QFETCH(unsigned, seed);
        QFETCH(int, question);
        QFETCH(QString, key);
        QString problem;
        std::unique_ptr<MGenerator> set = optionTopicSettings(className, preset, QuestionMultipleChoice, option, &problem);
        QVERIFY2(set, qPrintable(problem));
        // The questions come one after another from a single seed, so all those before the wanted
        // one have to be made too; hence question + 1. The check is left empty because the key is
        // compared with a written text below.
        TopicRun run = kindRun(0, question + 1, seed, AnswerCheck());
        TopicQuestions questions;
        generateTopicQuestions(*set, run, &questions);
        // Has to come before back(), which is undefined on an empty list, and makes sure that the
        // last question is really the row's one.
        QVERIFY(int(questions.size()) == question + 1 && questions.back());
        const MExpQuestion& q = *questions.back();
        MExpression answer(*choiceExpression(&q, q.correctChoice()));
        // Spaces are taken out of both texts, so the test depends on the order and spelling of the
        // factors but not on spacing.
        QCOMPARE(answer.toMarkup(1).toQString().remove(QLatin1Char(' ')), QString(key).remove(QLatin1Char(' ')));
    }

    void answersSimplify_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QList<int>>("fields");
        // Indexed by the preset constant; the empty first entry moves the names up by one so that
        // they line up with Easy, Medium and Hard.
        const char* const presets[] = {"", "easy", "medium", "hard"};
        for (int preset = Easy; preset <= Hard; ++preset) {
            // A preset row carries just one value, useVariables, where the other rows list all ten
            // settings; answersSimplify tells them apart by the preset column.
            QTest::addRow("%s, algebraic", presets[preset]) << preset << QList<int>{1};
            QTest::addRow("%s, numeric", presets[preset]) << preset << QList<int>{0};
        }
        // In stored order: type, size, product, power, quotient, variables, negative, zero,
        // positive only, algebraic.
        QTest::newRow("all three, two letters") << int(NoPreset) << QList<int>{1, 2, 1, 1, 1, 1, 1, 1, 0, 1};
        QTest::newRow("power and quotient, large") << int(NoPreset) << QList<int>{1, 8, 0, 1, 1, 0, 1, 0, 0, 1};
        QTest::newRow("power alone, largest") << int(NoPreset) << QList<int>{1, 8, 0, 1, 0, 1, 1, 1, 0, 1};
        QTest::newRow("product and power, small") << int(NoPreset) << QList<int>{1, 0, 1, 1, 0, 0, 0, 0, 1, 1};
        // No property is on at all, which works only because negative exponents are: without them
        // noTermGivesNoQuestion shows that no question can be made.
        QTest::newRow("negative exponents only") << int(NoPreset) << QList<int>{1, 3, 0, 0, 0, 1, 1, 0, 0, 1};
        QTest::newRow("three letters") << int(NoPreset) << QList<int>{1, 4, 1, 0, 1, 2, 1, 1, 0, 1};
        // The last value, 0, selects numeric mode; the number of variables is then without effect.
        QTest::newRow("numeric, all three") << int(NoPreset) << QList<int>{1, 8, 1, 1, 1, 0, 1, 1, 0, 0};
        QTest::newRow("numeric, negative only") << int(NoPreset) << QList<int>{1, 5, 0, 0, 0, 0, 1, 0, 1, 0};
        QTest::newRow("numeric, product, largest") << int(NoPreset) << QList<int>{1, 8, 1, 0, 0, 0, 0, 1, 0, 0};
    }
    // The correct choice is the question's value with positive exponents only; no other choice is.
    void answersSimplify()
    {
        QFETCH(int, preset);
        QFETCH(QList<int>, fields);
        // Only the branch for the row's kind may be evaluated, since exponentSettingsFrom would
        // read past the end of a preset row's single value.
        const ExponentSettings s =
            preset == NoPreset ? exponentSettingsFrom(fields) : exponentPresetSettings(preset, fields.at(0));
        auto generator = makeExponents(s);
        // Gives each row its own seed below 10000, taken from the row's name. Renaming a row
        // therefore changes the questions it gets.
        const unsigned seed = unsigned(qHash(QByteArray(QTest::currentDataTag())) % 10000);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, exponentRun(300, seed), &questions));
        for (const auto& q : questions) {
            const MExpression& e = questionExpressionOf(*q);
            // The answer key has already been checked in the run; this looks at the form, since a
            // question that is already one plain term would leave nothing to simplify.
            QVERIFY2(e.kind() != KindTerm, qPrintable(topickit::describe(*q)));
            // expPowerProblem needs somewhere to put the largest exponent, but only its text
            // matters here; powerAloneAtTheLargestSize is the test that uses the number.
            int largest = 0;
            const QString problem = expPowerProblem(e, &largest);
            QVERIFY2(problem.isEmpty(), qPrintable(problem + QStringLiteral(": ") + topickit::describe(*q)));
        }
    }

    void propertiesGiveTheirShapes_data()
    {
        QTest::addColumn<QList<int>>("fields");
        QTest::addColumn<QString>("shape");
        // The seventh value switches negative exponents on, which the settings need when no
        // property is chosen; the three other rows leave them off.
        QTest::newRow("none") << QList<int>{1, 3, 0, 0, 0, 1, 1, 0, 0, 1} << QStringLiteral("term");
        QTest::newRow("product") << QList<int>{1, 3, 1, 0, 0, 1, 0, 0, 1, 1} << QStringLiteral("product");
        QTest::newRow("quotient") << QList<int>{1, 3, 0, 0, 1, 1, 0, 0, 1, 1} << QStringLiteral("quotient");
        QTest::newRow("power") << QList<int>{1, 3, 0, 1, 0, 1, 0, 0, 1, 1} << QStringLiteral("power");
    }
    // All properties off: one term with a negative exponent. The product property alone: two
    // terms (85 %) or three; the quotient property: a term over a term; the power property: one
    // term raised to an exponent other than 1.
    void propertiesGiveTheirShapes()
    {
        QFETCH(QList<int>, fields);
        QFETCH(QString, shape);
        auto generator = makeExponents(exponentSettingsFrom(fields));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, exponentRun(400, 31), &questions));
        int threeTerms = 0;
        for (const auto& q : questions) {
            const MExpression& e = questionExpressionOf(*q);
            const QString text = topickit::describe(*q);
            QList<const MExpression*> factors;
            // Flattens nested products, so a product of three terms counts as three factors
            // however the tree groups them.
            expCollectFactors(e, &factors);
            if (shape == QLatin1String("term")) {
                QVERIFY2(!e.containsKind(KindQuotient), qPrintable(text));
                // This looks at the net value, so the negative exponent must still be there after
                // all factors have been multiplied together.
                QVERIFY2(expHasNegativeLetterPower(e), qPrintable(text));
                for (const MExpression* f : factors) {
                    // A power is allowed here, since a letter with its exponent may be written as
                    // one, but its base has to be a single term and not another power.
                    if (f->kind() == KindPower)
                        QVERIFY2(f->operands().at(0)->kind() == KindTerm, qPrintable(text));
                }
            } else if (shape == QLatin1String("product")) {
                QCOMPARE(e.kind(), int(KindProduct));
                QVERIFY2(factors.size() == 2 || factors.size() == 3, qPrintable(text));
                threeTerms += factors.size() == 3 ? 1 : 0;
            } else if (shape == QLatin1String("quotient")) {
                QCOMPARE(e.kind(), int(KindQuotient));
                QCOMPARE(e.operands().at(0)->kind(), int(KindTerm));
                QCOMPARE(e.operands().at(1)->kind(), int(KindTerm));
            } else {
                QCOMPARE(e.kind(), int(KindPower));
                QCOMPARE(e.operands().at(0)->kind(), int(KindTerm));
                const ExactFraction n = exactFromNumberText(e.operands().at(1)->term().coefficient().plainText().toQString());
                // 0 is excluded as well as 1, because the row leaves the zero exponent option off.
                QVERIFY2(n.isWhole() && n.n != 1 && n.n != 0, qPrintable(text));
            }
        }
        // 15 % of 400 questions is 60. The limits lie more than three standard deviations (about
        // 7) away, so a changed random sequence should still pass while a clearly different share
        // fails.
        if (shape == QLatin1String("product"))
            QVERIFY2(threeTerms >= 35 && threeTerms <= 90, qPrintable(QString::number(threeTerms)));
    }

    // The power property alone at the largest size: exponents up to 30 and coefficients 1 or 2.
    void powerAloneAtTheLargestSize()
    {
        auto generator = makeExponents(exponentSettingsFrom({1, 8, 0, 1, 0, 1, 0, 0, 0, 1}));
        // The limit depends on the properties as well as on the size, so it is pinned here before
        // the questions are measured against it.
        QCOMPARE(generator->numberLimit(), 30);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, exponentRun(300, 37), &questions));
        int largestSeen = 0;
        for (const auto& q : questions) {
            const MExpression& e = questionExpressionOf(*q);
            int largest = 0;
            QVERIFY(expPowerProblem(e, &largest).isEmpty());
            // Applies to each exponent as written, inside the term or outside it, not to their
            // product.
            QVERIFY2(largest <= 30, qPrintable(topickit::describe(*q)));
            largestSeen = std::max(largestSeen, largest);
            QList<ExactFraction> numbers;
            expCollectNumbers(e, &numbers);
            // A letter alone adds a 1 to the list, so 1 has to be allowed. At exponent 30 a
            // coefficient of 2 gives 1,073,741,824, still within a 32-bit int; 3 would not fit.
            for (const ExactFraction& c : numbers)
                QVERIFY2(c.isWhole() && std::llabs(c.n) >= 1 && std::llabs(c.n) <= 2, qPrintable(topickit::describe(*q)));
        }
        // Without this the test would also pass if the generator only ever used small exponents;
        // the upper limit alone does not show that the size has any effect.
        QVERIFY(largestSeen > 20);
    }

    void numericModeKeepsOneBase_data()
    {
        QTest::addColumn<QList<int>>("fields");
        QTest::newRow("product") << QList<int>{1, 4, 1, 0, 0, 0, 0, 0, 1, 0};
        // With the last but one value at 0 the bases may be negative, which is why the comparisons
        // below go by magnitude.
        QTest::newRow("all three, negative bases") << QList<int>{1, 6, 1, 1, 1, 0, 1, 1, 0, 0};
    }
    // Numeric mode: one base, never 1 or -1, in the question and every choice (a choice of 1 is
    // its zeroth power); the answer is a power of it, not its value (3^2 * 3^4 gives 3^6, not 729).
    void numericModeKeepsOneBase()
    {
        QFETCH(QList<int>, fields);
        auto generator = makeExponents(exponentSettingsFrom(fields));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, exponentRun(300, 41), &questions));
        for (const auto& q : questions) {
            const QString text = topickit::describe(*q);
            QList<ExactFraction> numbers;
            expCollectNumbers(questionExpressionOf(*q), &numbers);
            // The base is the smallest number but 1; tidying may have written a power of it out.
            ExactFraction base = ExactFraction::of(1);
            // The first number of magnitude 2 or more replaces the starting 1, and after that only
            // a smaller one does: 9 and 3 end with base 3. Between 3 and -3 the first one met
            // stays.
            for (const ExactFraction& n : numbers) {
                if (n.isWhole() && std::llabs(n.n) >= 2 && (std::llabs(base.n) < 2 || std::llabs(n.n) < std::llabs(base.n)))
                    base = n;
            }
            // Ones are let through because a term without a written number, or a numerator of 1,
            // gives a 1. Everything else must be a power of the base found above.
            for (const ExactFraction& n : numbers)
                QVERIFY2(n == ExactFraction::of(1) || n == ExactFraction::of(-1) || expIsPowerOf(n, base), qPrintable(text));
            // Fails when the question held nothing but ones and the search above never left its
            // starting value.
            QVERIFY2(base.isWhole() && std::llabs(base.n) >= 2, qPrintable(text));
            for (int i = 0; i < 5; ++i) {
                QList<ExactFraction> found;
                // All five choices are dereferenced without a test, so the rows must ask for
                // multiple choice in their first value.
                expCollectNumbers(*choiceExpression(q.get(), i), &found);
                if (i == q->correctChoice()) {
                    for (const ExactFraction& n : found) {
                        // Stricter than for the wrong choices: with base 3, the answers 3^6 and
                        // 1/3^2 contain only 3 and 1, whereas a written-out 729 would fail.
                        QVERIFY2(n == base || n == -base || n == ExactFraction::of(1) || n == ExactFraction::of(-1),
                                 qPrintable(text));
                    }
                } else {
                    // A wrong choice may contain other numbers, but at least one has to be a power
                    // of the base, unless the whole choice is the number 1.
                    QVERIFY2(std::any_of(found.begin(), found.end(),
                                         [&base](const ExactFraction& n) { return expIsPowerOf(n, base); })
                                 || (found.size() == 1 && found.at(0) == ExactFraction::of(1)),
                             qPrintable(text));
                }
            }
        }
    }

    // A stored set of each subclass loads into its own class with its stored settings, not the
    // subclass's starting options; the four titles.
    void subclassesKeepTheirStoredSettings_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<int>>("start");
        QTest::newRow("exponents") << QStringLiteral("MExponentGenerator") << QStringLiteral("Exponents and Multiplication")
                                   << QList<int>{0, 2, 1, 0, 0, 0, 0, 0, 1, 1};
        QTest::newRow("dividing") << QStringLiteral("MDividingExponentsGenerator") << QStringLiteral("Exponents and Division")
                                  << QList<int>{0, 2, 0, 0, 1, 0, 0, 0, 1, 1};
        QTest::newRow("negative") << QStringLiteral("MNegativeExponentsGenerator") << QStringLiteral("Negative Exponents")
                                  << QList<int>{0, 2, 0, 0, 0, 1, 1, 0, 1, 1};
        QTest::newRow("power") << QStringLiteral("MPowerPropertyGenerator") << QStringLiteral("The Power Property of Exponents")
                               << QList<int>{0, 2, 0, 1, 0, 0, 0, 0, 1, 1};
    }
    void subclassesKeepTheirStoredSettings()
    {
        QFETCH(QString, className);
        QFETCH(QString, title);
        QFETCH(QList<int>, start);
        const QByteArray name = className.toLatin1();
        QVERIFY_KIT(classRecordProblem(name.constData()));
        // The object is made by class name through the runtime class, so the subclass's own
        // constructor sets the starting options tested below. The unique_ptr owns it, and
        // generator is only a typed view of the same object.
        std::unique_ptr<CObject> object(findRuntimeClass(name.constData())->createObject());
        auto* generator = static_cast<MExponentGenerator*>(object.get());
        QCOMPARE(generator->description().toQString(), title);
        QCOMPARE(generator->directions().toQString(),
                 QStringLiteral("Simplify.  Your answer should contain only positive exponents."));
        for (int i = 0; i < exponentFields.size(); ++i)
            QCOMPARE(generator->*(exponentFields.at(i).second), start.at(i));
        // Differs from each class's starting list in at least eight of the ten places, so a load
        // that fell back to the subclass's own options would show.
        const QList<int> stored = {1, 5, 1, 1, 1, 1, 0, 1, 0, 0};
        for (int i = 0; i < exponentFields.size(); ++i)
            generator->*(exponentFields.at(i).second) = stored.at(i);
        QString problem;
        std::unique_ptr<MGenerator> copy(topickit::storedCopy(*generator, &problem));
        QVERIFY2(copy, qPrintable(problem));
        // The reloaded object must be of the same subclass and not just of the common base, or its
        // title and starting options would be lost.
        QCOMPARE(copy->runtimeClass(), generator->runtimeClass());
        auto* reloaded = static_cast<MExponentGenerator*>(copy.get());
        for (int i = 0; i < exponentFields.size(); ++i) {
            QCOMPARE(reloaded->*(exponentFields.at(i).second), stored.at(i));
            // The settings exist twice, in the generator and in its dialog's working copy, and
            // loading has to fill both.
            QCOMPARE(reloaded->dialog()->*(exponentFields.at(i).second), stored.at(i));
        }
        QVERIFY_KIT(savedAndReloadedProblem(*generator, exponentRun(5, 43)));
    }

    void titles_data()
    {
        // The three values are product, quotient and power, in the order of the letters; the
        // stored order has power before quotient, so titles() swaps the last two. The rows cover
        // all eight combinations.
        QTest::addColumn<QList<int>>("pqw");
        QTest::addColumn<int>("useVariables");
        QTest::addColumn<QString>("title");
        QTest::newRow("all") << QList<int>{1, 1, 1} << 1 << QStringLiteral("Exponents with All Three Properties");
        QTest::newRow("division and powers") << QList<int>{0, 1, 1} << 1 << QStringLiteral("Exponents and Division/Powers");
        QTest::newRow("multiplication and powers") << QList<int>{1, 0, 1} << 1 << QStringLiteral("Exponents and Multiplication/Powers");
        // Rows with useVariables at 0 expect the suffix for numbers on an otherwise unchanged
        // title.
        QTest::newRow("powers") << QList<int>{0, 0, 1} << 0 << QStringLiteral("The Power Property of Exponents (Using Numbers)");
        QTest::newRow("multiplication and division") << QList<int>{1, 1, 0} << 1 << QStringLiteral("Exponents and Multiplication/Division");
        QTest::newRow("division") << QList<int>{0, 1, 0} << 0 << QStringLiteral("Exponents and Division (Using Numbers)");
        QTest::newRow("multiplication") << QList<int>{1, 0, 0} << 1 << QStringLiteral("Exponents and Multiplication");
        QTest::newRow("negative") << QList<int>{0, 0, 0} << 1 << QStringLiteral("Negative Exponents");
    }
    // Each question titles the set from the dialog's properties.
    void titles()
    {
        QFETCH(QList<int>, pqw);
        QFETCH(int, useVariables);
        QFETCH(QString, title);
        // at(2) comes before at(1) because the stored order is product, power, quotient. Negative
        // exponents are on in every row, since the last one has no property and could not make a
        // question otherwise.
        auto generator = makeExponents(exponentSettingsFrom({0, 2, pqw.at(0), pqw.at(2), pqw.at(1), 0, 1, 0, 1, useVariables}));
        threadSrand(47);
        std::unique_ptr<MExpQuestion> q(generator->generateQuestion());
        QVERIFY(q);
        // Read only after generateQuestion, because making the question is what sets the title
        // from the dialog's settings.
        QCOMPARE(generator->description().toQString(), title);
        QCOMPARE(q->labelText().toQString(), QStringLiteral("Simplify: "));
    }

    // Version 1 and the ten generator defaults in stored order; a newer version is refused; a
    // stored set with no property and no negative exponents loads with the product property on.
    void storedSettings()
    {
        MExponentGenerator source;
        QVERIFY_KIT(settingsBlockProblem(source, "01000000 00000000 02000000 01000000 00000000 00000000 "
                                                 "00000000 00000000 00000000 01000000 01000000"));
        QVERIFY_KIT(futureVersionProblem(source, 10));
        QByteArray bytes = serializedBytes(source);
        const int end = int(bytes.size());
        // Mostly out of range on purpose: 3 for a flag, 40 for the size, 7 for the number of
        // variables, -2 and 5 for flags, and no property together with negative exponents off.
        const QList<int> stored = {3, 40, 0, 0, 0, 7, 0, -2, 5, 1};
        // The ten settings are the last 40 bytes of the record, 4 bytes each: i = 0 is written at
        // end - 40 and i = 9 at end - 4.
        for (int i = 0; i < stored.size(); ++i)
            topickit::putInt32(bytes, end - 4 * (10 - i), stored.at(i));
        MExponentGenerator loaded;
        serializeFrom(loaded, bytes);
        // What loading makes of the values above: 3 becomes 1, 7 becomes 2, -2 becomes 0 and 5
        // becomes 1, the product property comes on, and the size of 40 is kept as it is.
        const QList<int> expected = {1, 40, 1, 0, 0, 2, 0, 0, 1, 1};
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(loaded.*(exponentFields.at(i).second), expected.at(i));
            QCOMPARE(loaded.dialog()->*(exponentFields.at(i).second), expected.at(i));
        }
        // The size is not cut to the slider's range, whose maximum is 8, so numberLimit has to
        // give a usable limit for sizes beyond it.
        QCOMPARE(loaded.numberLimit(), 13);
        QVERIFY_KIT(generateFromStoredSet(loaded, exponentRun(5, 53)));
    }

    // Settings that admit no term (no property, no negative exponents: only reachable by setting
    // the working copy directly) end in no question and one warning instead of a loop.
    void noTermGivesNoQuestion()
    {
        auto generator = makeExponents(ExponentSettings());
        MExponentOptions* dialog = generator->dialog();
        // Written straight into the dialog's fields: clicking the check boxes would switch the
        // product property back on, as somePropertyStaysOn shows.
        dialog->productProperty = 0;
        dialog->useNegativeExponents = 0;
        // Has to exist before the question is tried, so that the warning falls within its lifetime
        // and can be counted.
        ScopedLog log;
        threadSrand(57);
        QVERIFY(!generator->generateQuestion());
        QCOMPARE(log.messages("(W) ").filter(QStringLiteral("cannot make a question")).size(), 1);
    }

    // A numeric answer far beyond the int range (20 to the 20th) still gives identity values.
    void hugeNumericAnswersKeepTheirIdentity()
    {
        auto generator = makeExponents(exponentSettingsFrom({1, 8, 1, 0, 0, 0, 0, 0, 1, 0}));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, exponentRun(200, 59), &questions));
        bool huge = false;
        for (const auto& q : questions) {
            // Taken as a double because 20^20 is about 1.05 * 10^26, far beyond any built-in
            // integer.
            const double value = valueOf(*choiceExpression(q.get(), q->correctChoice()));
            if (std::fabs(value) > 2147483647.0) {
                huge = true;
                // The identity constant is held at the end of the int range that matches the
                // value's sign; a plain conversion of such a double to int would be undefined.
                QCOMPARE(q->identityConstant(3), value > 0 ? INT_MAX : INT_MIN);
            }
        }
        // The comparison above runs only for huge answers, so this makes sure that at least one of
        // the 200 questions really had one.
        QVERIFY(huge);
    }

    void copiesMakeTheSameQuestions()
    {
        // All three properties, negative exponents and zero exponents are on, so the copies are
        // compared over questions that can use each of these options.
        auto generator = makeExponents(exponentSettingsFrom({1, 3, 1, 1, 1, 1, 1, 1, 0, 1}));
        QVERIFY_KIT(cloneEquivalenceProblem(*generator, exponentRun(12, 61)));
        QVERIFY_KIT(commaDecimalProblem(*generator, exponentRun(12, 67)));
    }

    void hostileStoredSettings_data()
    {
        QTest::addColumn<QString>("className");
        QTest::newRow("exponents") << QStringLiteral("MExponentGenerator");
        QTest::newRow("power property") << QStringLiteral("MPowerPropertyGenerator");
    }
    void hostileStoredSettings()
    {
        QFETCH(QString, className);
        const QByteArray name = className.toLatin1();
        std::unique_ptr<CObject> object(findRuntimeClass(name.constData())->createObject());
        auto* generator = static_cast<MExponentGenerator*>(object.get());
        const QList<StoredSetting> fields = {
            {"multipleChoice", 1}, {"numberSize", 8},           {"productProperty", 1}, {"powerProperty", 1},
            {"quotientProperty", 1}, {"variablesIndex", 1},     {"useNegativeExponents", 1},
            {"useZeroExponent", 1},  {"avoidNegatives", 1},      {"useVariables", 1},
        };
        QVERIFY_KIT(hostileSettingsProblem(*generator, fields, exponentRun(3, 71)));
    }

    void questionFormat()
    {
        auto generator = makeExponents(ExponentSettings());
        fillSet(*generator, 3, 73);
        // Free response, the starting option, gives format 9; after the change to 8 the question
        // already in the set must follow, as must the flag in both the generator and the dialog.
        QCOMPARE(generator->questionAt(0)->format(), 9);
        generator->setQuestionFormat(8);
        QCOMPARE(generator->multipleChoice, 1);
        QCOMPARE(generator->dialog()->multipleChoice, 1);
        QCOMPARE(generator->questionAt(0)->format(), 8);
        // Format 11 must leave the multiple choice flag set, so the flag cannot be worked out as
        // format == 8 alone.
        generator->setQuestionFormat(11);
        QCOMPARE(generator->dialog()->multipleChoice, 1);
    }

    // Dialog ------------------------------------------------------------------------------------

    void dialogIsBoundToItsForm()
    {
        MExponentGenerator generator;
        MExponentOptions* dialog = generator.dialog();
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard", "freeResponse",
                     "multipleChoice", "rangeLabel", "numRange", "directions", "preview", "moreExamples",
                     "IDC_PRODUCTPROP", "IDC_QUOTIENTPROP", "IDC_POWERPROP", "IDC_1", "IDC_2", "IDC_USENEG",
                     "IDC_USEZERO", "IDC_NONEG", "IDC_NUMERIC", "IDC_ALGEBRAIC"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("The Properties Of Exponents"));
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 8);
        // The range starts out in parentheses; numericModeAndRangeLabel sees it without them once
        // the slider has been released.
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("(\u00B15)"));
        // The dialog's own starting values differ from the generator's.
        QCOMPARE(dialog->variablesIndex, 1);
        QCOMPARE(dialog->useNegativeExponents, 1);
        QCOMPARE(dialog->avoidNegatives, 0);
        QCOMPARE(generator.variablesIndex, 0);
    }

    // The last property unchecked while negative exponents are off comes back on at once, as does
    // the product property when negative exponents go off with no property on; with negative
    // exponents on, no property at all is accepted. Each change refreshes the preview.
    void somePropertyStaysOn()
    {
        MExponentGenerator generator;
        // Replaces the dialog's own starting values, where negative exponents are on, with the
        // generator's, where they are off. transferData(false) then brings the fields to the
        // widgets, so the two calls must stay in this order.
        generator.settingsToDialog();
        MExponentOptions* dialog = generator.dialog();
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        threadSrand(79);
        auto* product = child<QCheckBox>(dialog, "IDC_PRODUCTPROP");
        auto* negative = child<QCheckBox>(dialog, "IDC_USENEG");
        QVERIFY(product->isChecked());
        QVERIFY(!negative->isChecked());
        product->click();
        QVERIFY(product->isChecked());
        QCOMPARE(dialog->productProperty, 1);
        QVERIFY(preview.refreshed());
        // Negative exponents have to go on first; only then may the product property, the last one
        // set, stay off after its click.
        negative->click();
        product->click();
        QVERIFY(!product->isChecked());
        QCOMPARE(dialog->productProperty, 0);
        QCOMPARE(dialog->useNegativeExponents, 1);
        QVERIFY(preview.refreshed());
        // With every property off a negative exponent is all there is to simplify, so each example
        // in the preview must contain one.
        for (int i = 0; i < dialog->exampleCount(); ++i)
            QVERIFY(expHasNegativeLetterPower(questionExpressionOf(*dialog->example(i))));
        // Now neither source of questions would be left, so this click on one box has to turn the
        // other one back on.
        negative->click();
        QVERIFY(product->isChecked());
        QCOMPARE(dialog->productProperty, 1);
        QCOMPARE(dialog->useNegativeExponents, 0);
        QCOMPARE(generator.productProperty, 1);
    }

    // "Numeric expressions" disables the number of variables, whose value stays; the range label
    // follows the size and the mode.
    void numericModeAndRangeLabel()
    {
        MExponentGenerator generator;
        generator.settingsToDialog();
        MExponentOptions* dialog = generator.dialog();
        // Set after settingsToDialog, which would overwrite it with the generator's 0, and before
        // transferData, which selects the matching radio button.
        dialog->variablesIndex = 1;
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        threadSrand(83);
        auto* two = child<QRadioButton>(dialog, "IDC_2");
        auto* slider = child<QSlider>(dialog, "numRange");
        expSetSize(slider, 3);
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B15"));
        expSetSize(slider, 2);
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B14"));
        child<QRadioButton>(dialog, "IDC_NUMERIC")->click();
        QVERIFY(preview.refreshed());
        QVERIFY(!two->isEnabled());
        QVERIFY(!child<QRadioButton>(dialog, "IDC_1")->isEnabled());
        // The button keeps its mark while disabled, so returning to algebraic mode restores two
        // letters without a new choice.
        QVERIFY(two->isChecked());
        QCOMPARE(dialog->variablesIndex, 1);
        QCOMPARE(dialog->useVariables, 0);
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B14"));
        // With the power property on, numeric mode holds the range at 4 for every size from 3 to
        // 8; the slider moves but the label must not follow it.
        child<QCheckBox>(dialog, "IDC_POWERPROP")->click();
        for (int size = 3; size <= 8; ++size) {
            expSetSize(slider, size);
            QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B14"));
        }
        // The slider still stands at 8: one click on the property widens the range to 10, and the
        // return to algebraic mode below widens it to 30, so both must refresh the label without
        // any slider movement.
        child<QCheckBox>(dialog, "IDC_POWERPROP")->click();
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B110"));
        child<QRadioButton>(dialog, "IDC_ALGEBRAIC")->click();
        QVERIFY(two->isEnabled());
        QVERIFY(two->isChecked());
        QCOMPARE(dialog->variablesIndex, 1);
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B130"));
        QVERIFY(preview.refreshed());
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");
        // In stored order; the question type (1) and the power property (1) stay.
        QTest::newRow("easy") << QStringLiteral("easy") << QList<int>{1, 1, 1, 1, 0, 0, 0, 1, 1, 1};
        // Unlike the other two presets, this one switches the product property off, so a preset
        // has to clear options as well as set them.
        QTest::newRow("medium") << QStringLiteral("medium") << QList<int>{1, 3, 0, 1, 1, 1, 0, 1, 1, 1};
        QTest::newRow("hard") << QStringLiteral("hard") << QList<int>{1, 3, 1, 1, 1, 1, 1, 1, 0, 1};
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        MExponentGenerator generator;
        MExponentOptions* dialog = generator.dialog();
        PreviewWatch preview(dialog);
        const QByteArray name = button.toLatin1();
        // The starting values are numeric mode, size 7 and neither product nor quotient, so each
        // preset has to write several fields, the return to algebraic mode among them, to reach
        // its expected list.
        QVERIFY_KIT(presetProblem<ExponentSettings>(dialog, *dialog, exponentFields, name.constData(),
                                                    exponentSettingsFrom({1, 7, 0, 1, 0, 0, 1, 0, 0, 0}),
                                                    exponentSettingsFrom(expected)));
        QVERIFY(child<QCheckBox>(dialog, "IDC_POWERPROP")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "multipleChoice")->isChecked());
        QVERIFY(preview.refreshed());
    }

    // For a person: the presets, algebraic and numeric, as pictures and a PDF.
    void worksheetToLookAt()
    {
        QList<MGenerator*> sets;
        for (int preset = Easy; preset <= Hard; ++preset) {
            // Medium is made in numeric mode and the other two with letters, so the pages show
            // both.
            auto set = makeExponents(exponentPresetSettings(preset, preset == Medium ? 0 : 1));
            fillSet(*set, 8, 90 + unsigned(preset));
            // release() is needed because the list holds plain pointers: a unique_ptr left in
            // charge would delete the set at the end of this pass.
            sets << set.release();
        }
        // A fourth set beside the presets, with all three properties and negative exponents
        // together.
        auto power = makeExponents(exponentSettingsFrom({1, 4, 1, 1, 1, 1, 1, 0, 0, 1}));
        fillSet(*power, 8, 97);
        sets << power.release();
        WorksheetFiles files;
        QVERIFY_KIT(writeWorksheet(QStringLiteral("exponents"), sets, QStringLiteral("The Properties of Exponents"), &files));
        QVERIFY(files.pages >= 1);
    }
};

// The include that follows is needed because a class with Q_OBJECT is defined in this .cpp itself;
// without the generated code its meta-object would be missing at link time.
VELTO_TEST_CLASS(TstExponents)
#include "tst_exponents.moc"
