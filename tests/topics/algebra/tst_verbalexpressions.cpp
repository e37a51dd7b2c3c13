// Verbal expressions: the phrasings, relations and ordinals, the answers of the three modes read
// back from the words by the test's own reader of the eighteen phrasings, the variable rules, the
// stored settings and copies, and the options dialog.

#include "mverbalexpressiongenerator.h"
#include "testpolynomial.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

using VerbalSettings = MVerbalExpressionSettings;

// One operand of a phrase as the words give it: a number (ordinals too) or a variable letter ("a
// number" and "n" are n).
struct VerbalReadOperand
{
    // Stays false for words that fit none of the forms, so a caller can tell a failed reading from
    // the number zero.
    bool ok = false;
    bool variable = false;
    QChar letter;
    ExactFraction number;
    // Set for "3rd" as well as its value 3, since only the exponent phrasings may use such words;
    // verbalRead rejects the phrase when the flag turns up elsewhere.
    bool ordinal = false;
};

// The words read back: the operation and its operands, the relation (1..6) and its number.
struct VerbalReading
{
    bool ok = false;
    QString operation; // + * - / ^
    // x is the first operand of the expression, not the first one named: "5 more than a number"
    // gives x = n and y = 5.
    VerbalReadOperand x;
    VerbalReadOperand y;
    // 1 is an equation; 2 to 5 are less, greater, less or equal, greater or equal; 6 is a bare
    // expression, which leaves rightNumber at 0. verbalMathParts uses the same numbering, so the
    // two must change together.
    int relation = 6;
    int rightNumber = 0;
    QString error;

    // A good reading has at most one variable, because verbalRead refuses a phrase with two.
    // Numbers only give a null QChar, which the callers test with isNull().
    QChar letter() const { return x.variable ? x.letter : (y.variable ? y.letter : QChar()); }
    // The value at the letter's value.
    ExactFraction value(const ExactFraction& at) const
    {
        // One value serves for either operand, since only one of them can be the letter. With x =
        // 25 and y the letter at 4, a minus gives 25 + (-4) = 21.
        const ExactFraction a = x.variable ? at : x.number;
        const ExactFraction b = y.variable ? at : y.number;
        if (operation == QLatin1String("+"))
            return a + b;
        if (operation == QLatin1String("*"))
            return a * b;
        if (operation == QLatin1String("-"))
            return a + (-b);
        if (operation == QLatin1String("/"))
            return a / b;
        // What is left is "^" (or an empty operation). The exponent must be whole and within 0 to
        // 40: repeated multiplication cannot do fractions or negatives, and the upper bound keeps
        // the loop short.
        if (!b.isWhole() || b.n < 0 || b.n > 40)
            return ExactFraction::failed();
        ExactFraction power = ExactFraction::of(1);
        // Exponent 0 skips the loop and leaves 1; 4 to the 3rd goes 1, 4, 16, 64.
        for (qint64 i = 0; i < b.n; ++i)
            power = power * a;
        return power;
    }
};

// Each pattern is anchored at both ends, so the whole text must be one operand. Stray words such
// as "x and 3" match nothing and come back with ok false, which turns a wrongly split phrase into
// a failed reading.
VerbalReadOperand verbalReadOperand(const QString& words)
{
    VerbalReadOperand o;
    static const QRegularExpression number(QStringLiteral("^(\\d+)$"));
    static const QRegularExpression ordinal(QStringLiteral("^(\\d+)(st|nd|rd|th)$"));
    static const QRegularExpression letter(QStringLiteral("^[a-z]$"));
    QRegularExpressionMatch m;
    // The assignment inside the condition keeps the match, so the branch can take its capture
    // without matching twice.
    if ((m = number.match(words)).hasMatch()) {
        o.number = ExactFraction::of(m.captured(1).toLongLong());
        o.ok = true;
    } else if ((m = ordinal.match(words)).hasMatch()) {
        const qint64 n = m.captured(1).toLongLong();
        // The endings for 11, 12 and 13 are tested before the last digit, otherwise 12 would ask
        // for "nd". 112 % 100 is 12 and gives "th", while 22 falls through to 22 % 10 = 2 and
        // gives "nd".
        const QString expected = n % 100 >= 11 && n % 100 <= 13 ? QStringLiteral("th")
                                 : n % 10 == 1                    ? QStringLiteral("st")
                                 : n % 10 == 2                    ? QStringLiteral("nd")
                                 : n % 10 == 3                    ? QStringLiteral("rd")
                                                                  : QStringLiteral("th");
        // A wrong ending such as "3th" still records the number but leaves ok false, so the phrase
        // as a whole is refused.
        o.ok = m.captured(2) == expected;
        o.number = ExactFraction::of(n);
        o.ordinal = true;
    } else if (words == QLatin1String("a number")) {
        o.variable = true;
        // The words "a number" stand for the letter n in the math, so both spellings must yield
        // the same letter or verbalSameMeaning would report a mismatch.
        o.letter = QLatin1Char('n');
        o.ok = true;
    } else if (letter.match(words).hasMatch()) {
        o.variable = true;
        o.letter = words.at(0);
        o.ok = true;
    }
    return o;
}

// The test's own reading of the eighteen phrasings and the relations.
VerbalReading verbalRead(QString words)
{
    // The reading goes in two steps: a relation at the end is cut off first, then what remains is
    // matched against the phrasings. The words come by value because the first step shortens them.
    VerbalReading r;
    // The relation needs the word "is" and a closing number. That keeps "y less than 25", a
    // subtraction, apart from "y is less than 25", an inequality; a phrase without this ending is
    // read as a bare expression.
    static const QRegularExpression relation(QStringLiteral(
        "^(.*) (is less than or equal to|is greater than or equal to|is less than|is greater than|is equal to|is) (\\d+)$"));
    QRegularExpressionMatch m = relation.match(words);
    if (m.hasMatch()) {
        static const QStringList kinds = {QStringLiteral("is"), QStringLiteral("is less than"),
                                          QStringLiteral("is greater than"), QStringLiteral("is less than or equal to"),
                                          QStringLiteral("is greater than or equal to")};
        const QString sign = m.captured(2);
        // The position in the list plus one is the relation code: "is" gives 1 and "is greater
        // than or equal to" gives 5. "is equal to" is not in the list and is mapped to 1 by hand,
        // since it says the same as "is".
        r.relation = sign == QLatin1String("is equal to") ? 1 : int(kinds.indexOf(sign)) + 1;
        r.rightNumber = m.captured(3).toInt();
        // Only the part before the relation goes on to the patterns; with the ending left in, "x
        // plus 6 is 12" would take "6 is 12" as an operand and fail.
        words = m.captured(1);
    }
    // Pattern, operation, which capture is X (the other is Y), a fixed second operand.
    struct Pattern
    {
        const char* regex;
        const char* operation;
        // 1 or 2 names the capture that holds X, and 3 minus it is the other. 0 is used only with
        // a fixed operand and means that the fixed number itself is X.
        int xAt;
        const char* fixed;
    };
    static const Pattern patterns[] = {
        {"^the sum of (.+) and (.+)$", "+", 1, nullptr},
        {"^the product of (.+) and (.+)$", "*", 1, nullptr},
        {"^the difference of (.+) and (.+)$", "-", 1, nullptr},
        {"^the quotient of (.+) and (.+)$", "/", 1, nullptr},
        {"^the (.+) power of (.+)$", "^", 2, nullptr},
        {"^twice (.+)$", "*", 0, "2"},
        {"^half of (.+)$", "/", 1, "2"},
        {"^(.+) increased by (.+)$", "+", 1, nullptr},
        {"^(.+) more than (.+)$", "+", 2, nullptr},
        {"^(.+) plus (.+)$", "+", 1, nullptr},
        {"^(.+) times (.+)$", "*", 1, nullptr},
        {"^(.+) decreased by (.+)$", "-", 1, nullptr},
        {"^(.+) less than (.+)$", "-", 2, nullptr},
        {"^(.+) minus (.+)$", "-", 1, nullptr},
        {"^(.+) divided by (.+)$", "/", 1, nullptr},
        {"^(.+) squared$", "^", 1, "2"},
        {"^(.+) cubed$", "^", 1, "3"},
        {"^(.+) to the (.+)$", "^", 1, nullptr},
    };
    // The first pattern that matches decides, and the function returns from inside the loop
    // whether or not the operands read well. A new phrasing therefore has to stand before any more
    // general pattern that would also match its words.
    for (const Pattern& p : patterns) {
        const QRegularExpression regex(QString::fromLatin1(p.regex));
        m = regex.match(words);
        if (!m.hasMatch())
            continue;
        r.operation = QString::fromLatin1(p.operation);
        if (p.fixed) {
            // "twice X" is 2 * X: the constant first.
            const VerbalReadOperand only = verbalReadOperand(m.captured(1));
            const VerbalReadOperand fixed = verbalReadOperand(QString::fromLatin1(p.fixed));
            // "twice 9" has xAt 0, so x = 2 and y = 9; "half of x" has xAt 1, so x is the letter
            // and y = 2. The order matters for the division.
            r.x = p.xAt == 0 ? fixed : only;
            r.y = p.xAt == 0 ? only : fixed;
        } else {
            // "the 3rd power of 4" has xAt 2: x is the second capture, 4, and y is capture 3 - 2 =
            // 1, the ordinal 3rd.
            r.x = verbalReadOperand(m.captured(p.xAt));
            r.y = verbalReadOperand(m.captured(3 - p.xAt));
        }
        // An ordinal is the exponent of "the nth power of" and "to the nth" only.
        const bool exponentWords = QByteArray(p.regex).contains("power of") || QByteArray(p.regex).contains("to the");
        // The exponent phrasings insist on an ordinal or a letter, so "4 to the 3rd" and "7 to the
        // x" pass while "4 to the 3" fails. The other phrasings refuse ordinals on either side;
        // "squared" and "cubed" fall among these because their fixed exponent is a plain number.
        // Two variables are refused as well.
        r.ok = r.x.ok && r.y.ok && !r.x.ordinal && (exponentWords ? (r.y.ordinal || r.y.variable) : !r.y.ordinal)
               && !(r.x.variable && r.y.variable);
        if (!r.ok)
            r.error = QStringLiteral("operands of ") + words;
        return r;
    }
    // No pattern matched. The operation stays empty and ok false, and the words go into the
    // message so that a failing run shows the phrase.
    r.error = QStringLiteral("no phrasing reads ") + words;
    return r;
}

// The relation and the expression of a math object: an expression (relation 6), an equation or
// an inequality.
const MExpression* verbalMathParts(const MMathObject& math, int* relation, ExactFraction* right)
{
    // For a bare expression the right side is not written, so callers must look at it only when
    // the relation is not 6. The returned pointer belongs to the math object and is good only as
    // long as that object lives.
    if (const MExpression* e = math.expression()) {
        *relation = 6;
        return e;
    }
    if (const MEquation* eq = math.equation()) {
        *relation = 1;
        *right = exactValueOf(eq->right());
        return &eq->left();
    }
    if (const MInequality* in = math.inequality()) {
        // The order of these codes gives relations 2 to 5 and has to agree with the list of
        // relation words in verbalRead.
        const int codes[] = {RELATION_LESS, RELATION_GREATER, RELATION_LESS_EQUAL, RELATION_GREATER_EQUAL};
        *relation = 0;
        // The relation was set to 0 just before, and a code outside the four leaves it there. No
        // reading of words has relation 0, so such an inequality is reported as a mismatch instead
        // of passing.
        for (int i = 0; i < 4; ++i)
            *relation = in->relation() == codes[i] ? 2 + i : *relation;
        *right = exactValueOf(in->right());
        return &in->left();
    }
    // Math that is none of the three, such as plain text, has no expression to compare; the
    // callers treat null as a failure.
    return nullptr;
}

// The words and the math stand for the same phrase: the same relation and number, and the same
// value at several values of the letter.
QString verbalSameMeaning(const VerbalReading& reading, const MMathObject& math)
{
    // The result is empty when the two agree and otherwise says what differs. The checks of wrong
    // choices use it the other way round: there an empty result is the error.
    int relation = 0;
    ExactFraction right;
    const MExpression* e = verbalMathParts(math, &relation, &right);
    if (!e)
        return QStringLiteral("no math");
    if (relation != reading.relation)
        return QStringLiteral("relation %1 for words of relation %2").arg(relation).arg(reading.relation);
    // A bare expression has no right side, so it is compared only for equations and inequalities.
    if (relation != 6 && !(right == ExactFraction::of(reading.rightNumber)))
        return QStringLiteral("right side %1 for %2").arg(right.text()).arg(reading.rightNumber);
    const char mathLetter = e->onlyVariable();
    const QChar letter = reading.letter();
    // Either both sides have a letter or neither has, and the letters must be the same. Without
    // this "x plus 6" would pass for m + 6, because both get the same trial values.
    if ((mathLetter != 0) != !letter.isNull() || (mathLetter && QLatin1Char(mathLetter) != letter))
        return QStringLiteral("the letter %1 for the words' %2").arg(QLatin1Char(mathLetter ? mathLetter : '-')).arg(letter);
    // One trial value is not enough: "x squared" and "twice x" are both 4 at 2, but 9 and 6 at 3.
    // Small values also keep letter exponents manageable, such as 7 to the 5th = 16807.
    for (const int at : {2, 3, 5}) {
        // The substitution changes the expression in place, so it works on a copy and the
        // question's own math keeps its letter for the next value.
        MExpression valued(*e);
        if (mathLetter)
            valued.substitute(mathLetter, MExpression(at), 1);
        const ExactFraction expected = reading.value(ExactFraction::of(at));
        const ExactFraction value = exactValueOf(valued);
        if (!(value == expected))
            return QStringLiteral("the math is %1 where the words give %2").arg(value.text(), expected.text());
    }
    return QString();
}

// Two math objects say the same: the same relation and number, the same letter and the same value
// at several values of it.
bool verbalSameMath(const MMathObject& a, const MMathObject& b)
{
    // The counterpart of verbalSameMeaning for two math objects, used for choices that are
    // expressions. Different forms count as the same when their values agree, so 2 + x and x + 2
    // are duplicates.
    int relationA = 0;
    int relationB = 0;
    ExactFraction rightA;
    ExactFraction rightB;
    const MExpression* ea = verbalMathParts(a, &relationA, &rightA);
    const MExpression* eb = verbalMathParts(b, &relationB, &rightB);
    if (!ea || !eb || relationA != relationB || (relationA != 6 && !(rightA == rightB)))
        return false;
    // Zero on both sides means numbers only. The loop below then compares the same pair of values
    // three times, which changes nothing in the result.
    const char letter = ea->onlyVariable();
    if (letter != eb->onlyVariable())
        return false;
    for (const int at : {2, 3, 5}) {
        MExpression va(*ea);
        MExpression vb(*eb);
        if (letter) {
            va.substitute(letter, MExpression(at), 1);
            vb.substitute(letter, MExpression(at), 1);
        }
        const ExactFraction x = exactValueOf(va);
        const ExactFraction y = exactValueOf(vb);
        // A value that cannot be worked out proves nothing, so the pair counts as different and is
        // not reported as a duplicate.
        if (!x.ok || !y.ok || !(x == y))
            return false;
    }
    return true;
}

// Anything but a single text item gives an empty string. verbalRead finds no phrasing in it, so a
// choice of the wrong type shows up as unreadable words.
QString verbalChoiceText(const MMathList& list)
{
    return list.count() == 1 && list.at(0)->text() ? list.at(0)->text()->toQString() : QString();
}

// The ordinal flag is left out on purpose of the comparison: the 2 in "5 squared" and the 2nd in
// "5 to the 2nd" are the same exponent, so the two phrases count as the same.
bool verbalSameOperand(const VerbalReadOperand& a, const VerbalReadOperand& b)
{
    return a.variable == b.variable && (a.variable ? a.letter == b.letter : a.number == b.number);
}

// Two readings say the same: the same relation and number, operation and operands (in either
// order for a sum or a product).
bool verbalSameReading(const VerbalReading& a, const VerbalReading& b)
{
    // A phrase that could not be read equals nothing, not even another unread one. As in the math
    // comparison, the right-hand number counts only when there is a relation.
    if (!a.ok || !b.ok || a.relation != b.relation || (a.relation != 6 && a.rightNumber != b.rightNumber)
        || a.operation != b.operation)
        return false;
    if (verbalSameOperand(a.x, b.x) && verbalSameOperand(a.y, b.y))
        return true;
    // "x plus 6" and "6 plus x" are the same, while "x minus 6" and "6 minus x" are not. Powers
    // and quotients keep their order too.
    const bool commutes = a.operation == QLatin1String("+") || a.operation == QLatin1String("*");
    return commutes && verbalSameOperand(a.x, b.y) && verbalSameOperand(a.y, b.x);
}

// The answer check of every mode; wrong choices must not mean what the question means.
QString verbalKeyIsRight(const MExpQuestion& q)
{
    // Constant 2 of the question's identity is the mode: 0 gives words and asks for math, 1 gives
    // math and asks for words, 2 gives words and asks for the value. It decides which side is read
    // as words. An empty result means that the question passed.
    const int mode = q.identityConstant(2);
    const MMathList& math = q.questionMath();
    const MMathList* key = q.choice(q.correctChoice());
    if (math.count() != 1 || !key || key->count() != 1)
        return QStringLiteral("the question or its answer is not one item");
    // Evaluation needs numbers only and no relation, or there would be no single value to answer
    // with. This branch returns before the comparisons of choices below, which serve the other two
    // modes.
    if (mode == 2) {
        const VerbalReading r = verbalRead(verbalChoiceText(math));
        if (!r.ok || r.relation != 6 || !r.letter().isNull())
            return QStringLiteral("the words do not read as numbers only: ") + r.error;
        // The reading has no letter at this point, so the value passed in is never used.
        const ExactFraction value = r.value(ExactFraction::of(0));
        if (r.operation == QLatin1String("/") && !value.isWhole())
            return QStringLiteral("an inexact quotient");
        if (r.operation == QLatin1String("-") && !(value.ok && value.n > 0))
            return QStringLiteral("a difference that is not positive");
        // Cubes may reach 125, which is 5 cubed; other exponents stop at 100, which is 10 squared.
        // 10 cubed, at 1000, is reported.
        if (r.operation == QLatin1String("^") && !(value.ok && value.n <= (r.y.number.n == 3 ? 125 : 100)))
            return QStringLiteral("a power too large");
        const MExpression* answer = key->at(0)->expression();
        if (!answer || !(exactValueOf(*answer) == value))
            return QStringLiteral("the answer is not %1").arg(value.text());
        return QString();
    }
    // The roles swap with the mode: the words are the question in mode 0 and the answer in mode 1.
    // From here on the same comparison serves both.
    const MMathObject& words = mode == 0 ? *math.at(0) : *key->at(0);
    const MMathObject& expression = mode == 0 ? *key->at(0) : *math.at(0);
    const VerbalReading r = verbalRead(verbalChoiceText(MMathList(words)));
    if (!r.ok)
        return QStringLiteral("the words do not read: ") + r.error;
    const QString problem = verbalSameMeaning(r, expression);
    if (!problem.isEmpty())
        return problem;
    // There can be up to five choices. Empty places are skipped, so a question without wrong
    // choices passes this loop as well.
    for (int i = 0; i < 5; ++i) {
        if (i == q.correctChoice() || !q.choice(i) || q.choice(i)->count() != 1)
            continue;
        if (mode == 1) {
            // Every wrong phrase is well formed too: ordinals right and only on exponents.
            const VerbalReading other = verbalRead(verbalChoiceText(*q.choice(i)));
            if (!other.ok)
                return QStringLiteral("choice %1 does not read: %2").arg(i).arg(other.error);
            // This catches the same operation on the same operands in other phrasing, such as "6
            // more than x" for "x plus 6". The check by value after it is wider and also catches a
            // different operation with an equal result.
            if (verbalSameReading(r, other))
                return QStringLiteral("choice %1 says the same").arg(i);
            // Nor names the question's value in other words ("twice 12" for 12 + 12).
            if (verbalSameMeaning(other, expression).isEmpty())
                return QStringLiteral("choice %1 (%2) means the question's math").arg(i).arg(verbalChoiceText(*q.choice(i)));
        } else if (verbalSameMeaning(r, *q.choice(i)->at(0)).isEmpty()) {
            // In mode 0 the choices are math, so each wrong one is held against the question's
            // words.
            return QStringLiteral("choice %1 means the same").arg(i);
        }
    }
    // No two wrong choices name one expression either.
    for (int i = 0; i < 5; ++i) {
        // Starting at i + 1 looks at each pair once and never compares a choice with itself.
        for (int j = i + 1; j < 5; ++j) {
            if (!q.choice(i) || !q.choice(j) || q.choice(i)->count() != 1 || q.choice(j)->count() != 1)
                continue;
            // Phrases are compared by operation and operands, not by value, so among the wrong
            // phrases "twice 12" may stand beside "12 plus 12". Only against the question's own
            // math do equal values count as an error. Math choices are compared by value.
            const bool same = mode == 1 ? verbalSameReading(verbalRead(verbalChoiceText(*q.choice(i))),
                                                            verbalRead(verbalChoiceText(*q.choice(j))))
                                        : verbalSameMath(*q.choice(i)->at(0), *q.choice(j)->at(0));
            if (same)
                return QStringLiteral("choices %1 and %2 name the same expression: %3 | %4")
                    .arg(i)
                    .arg(j)
                    .arg(topickit::listPlainText(*q.choice(i)), topickit::listPlainText(*q.choice(j)));
        }
    }
    return QString();
}

// The order is the stored order, and presets() fills the fields by position from plain lists of 24
// numbers. Moving or inserting an entry shifts the meaning of each number after it there.
const SettingsFields<VerbalSettings> verbalFields = {
    {"multipleChoice", &VerbalSettings::multipleChoice},   {"useSum", &VerbalSettings::useSum},
    {"useMoreThan", &VerbalSettings::useMoreThan},         {"useIncreasedBy", &VerbalSettings::useIncreasedBy},
    {"usePlus", &VerbalSettings::usePlus},                 {"useQuotient", &VerbalSettings::useQuotient},
    {"useDividedBy", &VerbalSettings::useDividedBy},       {"useHalf", &VerbalSettings::useHalf},
    {"useDifference", &VerbalSettings::useDifference},     {"useLessThan", &VerbalSettings::useLessThan},
    {"useDecreasedBy", &VerbalSettings::useDecreasedBy},   {"useMinus", &VerbalSettings::useMinus},
    {"useProduct", &VerbalSettings::useProduct},           {"useTimes", &VerbalSettings::useTimes},
    {"useTwice", &VerbalSettings::useTwice},               {"useSquared", &VerbalSettings::useSquared},
    {"useCubed", &VerbalSettings::useCubed},               {"useNthPowerOf", &VerbalSettings::useNthPowerOf},
    {"useToTheNth", &VerbalSettings::useToTheNth},         {"questionMode", &VerbalSettings::questionMode},
    {"canBeEquation", &VerbalSettings::canBeEquation},     {"canBeInequality", &VerbalSettings::canBeInequality},
    {"canBeExpression", &VerbalSettings::canBeExpression}, {"variableStyle", &VerbalSettings::variableStyle},
};

// Only the listed kinds, then the mode, the three relation boxes and the variable style.
VerbalSettings verbalSettingsOf(const QList<int>& kinds, int mode, const QList<int>& relations, int style)
{
    VerbalSettings s;
    s.multipleChoice = 1;
    // All eighteen boxes are written, off as well as on, so the kinds that are on by default do
    // not slip into a test that asks for others.
    for (int kind = 0; kind < 18; ++kind)
        s.vocabulary(kind) = kinds.contains(kind) ? 1 : 0;
    s.questionMode = mode;
    // The list must hold exactly the equation, inequality and expression boxes in this order; at()
    // does not accept an index beyond the end, so an empty list must not reach this function.
    s.canBeEquation = relations.at(0);
    s.canBeInequality = relations.at(1);
    s.canBeExpression = relations.at(2);
    s.variableStyle = style;
    return s;
}

QList<int> verbalAllKinds()
{
    QList<int> kinds;
    for (int kind = 0; kind < 18; ++kind)
        kinds << kind;
    return kinds;
}

std::unique_ptr<MVerbalExpressionGenerator> makeVerbal(const VerbalSettings& settings)
{
    return generatorWithSettings<MVerbalExpressionGenerator>(settings);
}

VerbalSettings verbalPresetSettings(int preset)
{
    VerbalSettings s = dialogPresetSettings<MVerbalExpressionGenerator, VerbalSettings>(preset);
    // Set whatever the preset leaves there, so that the wrong choices are produced and
    // verbalKeyIsRight has something to compare.
    s.multipleChoice = 1;
    return s;
}

TopicRun verbalRun(int count, unsigned seed)
{
    // Each run made here carries the answer check, so a test that generates questions through it
    // checks their answers too, even when it is about something else.
    return kindRun(MVerbalExpressionGenerator::IdentityKind, count, seed, verbalKeyIsRight);
}

QString verbalWordsOf(const MExpQuestion& q)
{
    // Only mode 1 keeps the phrase in the answer; in modes 0 and 2 it is the question itself.
    const int mode = q.identityConstant(2);
    const MMathList& list = mode == 1 ? *q.choice(q.correctChoice()) : q.questionMath();
    return verbalChoiceText(list);
}

} // namespace

class TstVerbalExpressions : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MVerbalExpressionGenerator"}); }
    void keysAtEveryPreset()
    {
        // The generator passed in is ignored because the kind and the answer check are the same
        // for each row of this class.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator&) { return verbalRun(0, 0); }));
    }

    void phrases_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("words");
        // The value of the expression with its letter at 4.
        QTest::addColumn<int>("value");
        // The letter is 4, so 9 + 4 = 13. Rows with numbers only give their value directly.
        QTest::newRow("0") << 0 << "9" << "x" << "9 increased by x" << 13;
        QTest::newRow("1, text variable") << 1 << "a number" << "5" << "5 more than a number" << 9;
        QTest::newRow("2") << 2 << "x" << "6" << "x plus 6" << 10;
        QTest::newRow("3") << 3 << "a number" << "7" << "the sum of a number and 7" << 11;
        QTest::newRow("4") << 4 << "3" << "m" << "the product of 3 and m" << 12;
        QTest::newRow("5") << 5 << "x" << "5" << "x times 5" << 20;
        // "twice" has one operand, so the second is given as k to show that it reaches neither the
        // words nor the expression: 2 * 9 = 18 with no letter left. Kind 13 does the same with 7:
        // half of 4 is 2.
        QTest::newRow("6 ignores y") << 6 << "9" << "k" << "twice 9" << 18;
        QTest::newRow("7") << 7 << "x" << "3" << "x decreased by 3" << 1;
        QTest::newRow("8") << 8 << "20" << "x" << "the difference of 20 and x" << 16;
        // The words name y first, but the expression is 25 - y, which is 21 at 4.
        QTest::newRow("9") << 9 << "25" << "y" << "y less than 25" << 21;
        QTest::newRow("10") << 10 << "x" << "1" << "x minus 1" << 3;
        QTest::newRow("11") << 11 << "x" << "2" << "the quotient of x and 2" << 2;
        QTest::newRow("12") << 12 << "12" << "x" << "12 divided by x" << 3;
        QTest::newRow("13") << 13 << "x" << "7" << "half of x" << 2;
        QTest::newRow("14") << 14 << "x" << "2" << "x squared" << 16;
        QTest::newRow("15") << 15 << "5" << "3" << "5 cubed" << 125;
        // The ordinal is passed in as words while its expression is the plain number 3: 4 * 4 * 4
        // = 64.
        QTest::newRow("16") << 16 << "4" << "3rd" << "the 3rd power of 4" << 64;
        QTest::newRow("17") << 17 << "4" << "3rd" << "4 to the 3rd" << 64;
        QTest::newRow("16, letter exponent") << 16 << "7" << "x" << "the x power of 7" << 2401;
        QTest::newRow("17, letter exponent") << 17 << "7" << "x" << "7 to the x" << 2401;
        // Kinds on either side of 0 to 17 give the error text, and the expression is then the
        // first operand alone, here 7.
        QTest::newRow("undefined") << 18 << "7" << "x" << "UNDEFINED PHRASE (ERROR 59)" << 7;
        QTest::newRow("negative") << -1 << "7" << "x" << "UNDEFINED PHRASE (ERROR 59)" << 7;
    }
    // Each kind's words and the expression they stand for (the first operand first).
    void phrases()
    {
        QFETCH(int, kind);
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QString, words);
        QFETCH(int, value);
        // Only the leading digits are taken, so "3rd" becomes the number 3 for the expression
        // while the phrase still receives the ordinal text. "a number" becomes n, as in
        // verbalReadOperand.
        auto operand = [](const QString& text) {
            static const QRegularExpression digits(QStringLiteral("^(\\d+)"));
            const QRegularExpressionMatch m = digits.match(text);
            if (m.hasMatch())
                return MExpression(m.captured(1).toInt());
            return MExpression(text == QLatin1String("a number") ? "n" : text.toLatin1().constData());
        };
        CString phrase;
        MExpression expression;
        MVerbalExpressionGenerator::buildPhrase(phrase, expression, kind, CString(x), CString(y), operand(x), operand(y));
        QCOMPARE(phrase.toQString(), words);
        const char letter = expression.onlyVariable();
        if (letter)
            expression.substitute(letter, MExpression(4), 1);
        QCOMPARE(exactValueOf(expression).text(), QString::number(value));
        // These phrasings name the second operand before the first. For the sum the value cannot
        // show a swap, since 4 + 5 and 5 + 4 are both 9, so the order is checked on the operands
        // themselves.
        if (kind == 9 || kind == 1 || kind == 16) {
            // The first operand's expression stands first (the letter at 4).
            const MExpression* first = expression.operands().count() > 0 ? expression.operands().at(0) : nullptr;
            QVERIFY(first);
            // A first operand that does not begin with a digit is the letter or "a number", which
            // has been replaced by 4.
            const int xValue = x.at(0).isDigit() ? x.toInt() : 4;
            QCOMPARE(exactValueOf(*first).text(), QString::number(xValue));
        }
    }

    void ordinals_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("words");
        QTest::newRow("2") << 2 << "2nd";
        QTest::newRow("3") << 3 << "3rd";
        QTest::newRow("4") << 4 << "4th";
        // 1, 21, 22 and 23 take the ending of their last digit, while 11 to 13 all take "th". The
        // expected words are written out here instead of being worked out by verbalReadOperand, so
        // one mistake cannot hide in both.
        QTest::newRow("1") << 1 << "1st";
        QTest::newRow("11") << 11 << "11th";
        QTest::newRow("12") << 12 << "12th";
        QTest::newRow("13") << 13 << "13th";
        QTest::newRow("21") << 21 << "21st";
        QTest::newRow("22") << 22 << "22nd";
        QTest::newRow("23") << 23 << "23rd";
    }
    void ordinals()
    {
        QFETCH(int, n);
        QFETCH(QString, words);
        QCOMPARE(MVerbalExpressionGenerator::ordinalWords(n).toQString(), words);
    }

    void relations_data()
    {
        QTest::addColumn<int>("relation");
        QTest::addColumn<QString>("relationWords");
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("rightAfter");
        QTest::newRow("is") << 1 << "is" << "the sum of a number and 7 is 12" << 12;
        QTest::newRow("is equal to") << 1 << "is equal to" << "the sum of a number and 7 is equal to 12" << 12;
        QTest::newRow("less") << 2 << "is less than" << "the sum of a number and 7 is less than 12" << 12;
        QTest::newRow("at least") << 5 << "is greater than or equal to"
                                  << "the sum of a number and 7 is greater than or equal to 12" << 12;
        // A bare expression keeps the phrase as it is and sets the right side to 0, even though 12
        // was passed in.
        QTest::newRow("none") << 6 << "" << "the sum of a number and 7" << 0;
        // A relation outside 1 to 6 must touch nothing: the words, the math object and the 12 all
        // stay.
        QTest::newRow("unknown") << 7 << "is" << "the sum of a number and 7" << 12;
    }
    // The relation completes the words and makes the equation, inequality or bare expression.
    void relations()
    {
        QFETCH(int, relation);
        QFETCH(QString, relationWords);
        QFETCH(QString, words);
        QFETCH(int, rightAfter);
        CString phrase("the sum of a number and 7");
        const MExpression sum = MExpression::makeSum(MExpression("n"), MExpression(7));
        // It starts as text that no relation produces, so a call that leaves it alone can be told
        // from one that writes to it.
        MMathObject math(CString("unchanged"));
        int right = 12;
        MVerbalExpressionGenerator::appendRelation(phrase, CString(relationWords), sum, math, relation, &right);
        QCOMPARE(phrase.toQString(), words);
        QCOMPARE(right, rightAfter);
        // Nothing was built for the unknown relation, so there is no meaning to compare and the
        // rest of the test does not apply.
        if (relation == 7) {
            QCOMPARE(math.text()->toQString(), QStringLiteral("unchanged"));
            return;
        }
        const VerbalReading reading = verbalRead(words);
        QVERIFY(reading.ok);
        QVERIFY_KIT(verbalSameMeaning(reading, math));
        // The first call was given 12 and had to keep it. A right side of -1 asks for one to be
        // drawn, which must lie in 5 to 50; the bare expression sets 0 here too.
        int right2 = -1;
        CString drawn("x");
        MVerbalExpressionGenerator::appendRelation(drawn, CString(relationWords), sum, math, relation, &right2);
        QVERIFY(relation == 6 ? right2 == 0 : right2 >= 5 && right2 <= 50);
    }

    // low and high bound the kinds that belong to the same operation as the given one, ends
    // included. None of these may come back.
    void otherFamily_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("addition") << 2 << 0 << 3;
        QTest::newRow("multiplication") << 5 << 4 << 6;
        QTest::newRow("subtraction") << 9 << 7 << 10;
        QTest::newRow("division") << 13 << 11 << 13;
        QTest::newRow("power") << 15 << 14 << 17;
    }
    void otherFamily()
    {
        QFETCH(int, kind);
        QFETCH(int, low);
        QFETCH(int, high);
        // A fixed seed makes the 400 draws the same on each run, so the count of kinds seen at the
        // end cannot fail by chance on one run and pass on the next.
        threadSrand(3);
        QSet<int> seen;
        for (int i = 0; i < 400; ++i) {
            const int other = MVerbalExpressionGenerator::otherFamilyPhraseKind(kind);
            QVERIFY2(other >= 0 && other <= 17 && (other < low || other > high), qPrintable(QString::number(other)));
            seen.insert(other);
        }
        // Each kind outside the family has to turn up at least once, not just stay clear of it.
        // For addition, 0 to 3, that is 18 - 4 = 14 different kinds.
        QCOMPARE(int(seen.size()), 18 - (high - low + 1));
    }

    void answersAreRight_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("relations");
        QTest::addColumn<int>("style");
        const QList<int> all = verbalAllKinds();
        // A preset row brings its own settings, so its kinds, mode, relations and style are not
        // used, and the relation list may be empty.
        QTest::newRow("easy") << int(Easy) << all << 0 << QList<int>{} << 0;
        QTest::newRow("medium") << int(Medium) << all << 0 << QList<int>{} << 0;
        QTest::newRow("hard") << int(Hard) << all << 0 << QList<int>{} << 0;
        // An empty list of kinds together with no preset means the factory settings, not a set
        // with the whole vocabulary off; noVocabulary() covers that case.
        QTest::newRow("defaults") << int(NoPreset) << QList<int>{} << 0 << QList<int>{} << 0;
        QTest::newRow("words, all, everything, both") << int(NoPreset) << all << 0 << QList<int>{1, 1, 1} << 2;
        QTest::newRow("words, text variable, equations") << int(NoPreset) << all << 0 << QList<int>{1, 0, 0} << 1;
        QTest::newRow("math to words, inequalities") << int(NoPreset) << all << 1 << QList<int>{0, 1, 0} << 0;
        QTest::newRow("math to words, text") << int(NoPreset) << all << 1 << QList<int>{1, 0, 1} << 1;
        QTest::newRow("no variables") << int(NoPreset) << all << 0 << QList<int>{0, 0, 1} << 3;
        QTest::newRow("evaluate") << int(NoPreset) << all << 2 << QList<int>{0, 0, 1} << 0;
        // All three relation boxes are on here, yet the answer check accepts only bare expressions
        // when evaluating. The row thus shows that the mode overrides the boxes.
        QTest::newRow("evaluate, powers") << int(NoPreset) << QList<int>{14, 15, 16, 17} << 2 << QList<int>{1, 1, 1} << 2;
        QTest::newRow("powers, words") << int(NoPreset) << QList<int>{14, 15, 16, 17} << 0 << QList<int>{0, 0, 1} << 2;
        // With a single phrasing switched on, wrong phrases must still differ from the answer and
        // from each other.
        QTest::newRow("one kind: twice") << int(NoPreset) << QList<int>{6} << 1 << QList<int>{0, 0, 1} << 0;
        // "12 plus 12" beside "twice 12", "2 squared" beside "twice 2": one value in other words.
        QTest::newRow("math to words, sums and twice, numbers") << int(NoPreset) << QList<int>{2, 3, 6, 14} << 1
                                                                << QList<int>{0, 0, 1} << 3;
    }
    // Every answer matches the words as the test reads them; no wrong choice means the same.
    void answersAreRight()
    {
        QFETCH(int, preset);
        QFETCH(QList<int>, kinds);
        QFETCH(int, mode);
        QFETCH(QList<int>, relations);
        QFETCH(int, style);
        // Left as built, this is the factory set; the preset is looked at first, then the list of
        // kinds.
        VerbalSettings s;
        if (preset != NoPreset)
            s = verbalPresetSettings(preset);
        else if (!kinds.isEmpty())
            s = verbalSettingsOf(kinds, mode, relations, style);
        s.multipleChoice = 1;
        auto generator = makeVerbal(s);
        // The seed comes from the row's name, so adding or moving rows does not change the
        // questions that the other rows draw.
        const unsigned seed = unsigned(qHash(QByteArray(QTest::currentDataTag())) % 10000);
        QVERIFY_KIT(generateTopicQuestions(*generator, verbalRun(300, seed)));
    }

    // The defaults: bare expressions in words with the letter in X about 40 % of the time and in
    // Y about 24 %, from the ten default kinds.
    void defaultsUseLetters()
    {
        MVerbalExpressionGenerator generator;
        generator.settingsToDialog();
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(generator, verbalRun(1000, 101), &questions));
        int inX = 0;
        int inY = 0;
        QSet<int> kinds;
        for (const auto& q : questions) {
            QCOMPARE(q->identityConstant(2), 0);
            // Constant 5 of the identity is the relation, numbered as in VerbalReading, so 6 says
            // that the question is a bare expression.
            QCOMPARE(q->identityConstant(5), 6);
            QVERIFY(q->questionMath().at(0)->text());
            const VerbalReading r = verbalRead(verbalWordsOf(*q));
            QVERIFY(r.ok);
            // By default variables are letters, so the text form must not appear in any of the
            // thousand questions.
            QVERIFY(!verbalWordsOf(*q).contains(QLatin1String("a number")));
            inX += r.x.variable ? 1 : 0;
            inY += r.y.variable ? 1 : 0;
            kinds.insert(q->identityConstant(1));
        }
        // 40 % of 1000 is 400, with 50 allowed on either side.
        QVERIFY2(inX >= 350 && inX <= 450, qPrintable(QString::number(inX)));
        // Y's letter does not show in "X squared" and "X cubed".
        QVERIFY2(inY >= 150 && inY <= 260, qPrintable(QString::number(inY)));
        // Comparing whole sets checks both directions: each default kind appears at least once and
        // no other kind does. Constant 1 of the identity is the kind.
        QCOMPARE(kinds, (QSet<int>{0, 1, 3, 4, 7, 8, 9, 11, 14, 15}));
    }

    void equationsOnly_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("letter") << 0;
        QTest::newRow("text") << 1;
    }
    // "An equation" alone: X is the variable, the words end "is N" or "is equal to N" with N in
    // 5..50; "Y less than X" takes a letter even when variables are text.
    void equationsOnly()
    {
        QFETCH(int, style);
        auto generator = makeVerbal(verbalSettingsOf({0, 1, 3, 4, 7, 8, 9, 11, 12, 13}, 0, {1, 0, 0}, style));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, verbalRun(300, 103 + unsigned(style)), &questions));
        // The number must follow "is" or "is equal to" directly, so an inequality such as "is less
        // than 12" does not match and fails the test.
        static const QRegularExpression ending(QStringLiteral(" (is|is equal to) (\\d+)$"));
        for (const auto& q : questions) {
            const QString words = verbalWordsOf(*q);
            const QRegularExpressionMatch m = ending.match(words);
            QVERIFY2(m.hasMatch() && m.captured(2).toInt() >= 5 && m.captured(2).toInt() <= 50, qPrintable(words));
            const VerbalReading r = verbalRead(words);
            // An equation needs something to solve for, and it must be X; a letter in Y's place or
            // numbers alone are refused.
            QVERIFY2(r.x.variable && !r.y.variable, qPrintable(words));
            QCOMPARE(q->identityConstant(3), 0);
            QVERIFY(q->choice(q->correctChoice())->at(0)->equation());
            // Kind 9 is looked at before the style, because it is the exception: with text
            // variables it still has to use a letter, while the other kinds must say "a number".
            if (q->identityConstant(1) == 9)
                QVERIFY2(!words.contains(QLatin1String("a number")), qPrintable(words));
            else if (style == 1)
                QVERIFY2(words.contains(QLatin1String("a number")), qPrintable(words));
        }
    }

    // Numbers only, "the nth power of": X = 10 always takes the exponent 2, and the answers are
    // the values.
    void tenTakesTheSecondPower()
    {
        auto generator = makeVerbal(verbalSettingsOf({16}, 2, {0, 0, 1}, 0));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, verbalRun(300, 107), &questions));
        int tens = 0;
        for (const auto& q : questions) {
            const QString words = verbalWordsOf(*q);
            // The words end with the base, so this finds the questions with X = 10. A higher
            // exponent would break the limit of 100 in verbalKeyIsRight: 10 to the 3rd is 1000.
            if (words.endsWith(QLatin1String(" power of 10"))) {
                ++tens;
                QCOMPARE(words, QStringLiteral("the 2nd power of 10"));
            }
            QCOMPARE(q->identityConstant(5), 6);
        }
        // Without enough tens the comparison above would pass without having tested anything.
        QVERIFY(tens > 5);
    }

    // With every vocabulary box off no question is made; a stored set with none loads with "the
    // sum of X and Y" on.
    void noVocabulary()
    {
        auto generator = makeVerbal(verbalSettingsOf({}, 0, {0, 0, 1}, 0));
        // The log has to be open before the generator is asked, or the warning counted below would
        // be missed.
        ScopedLog log;
        threadSrand(109);
        // A set with nothing to draw from gives null and exactly one warning instead of a
        // question.
        QVERIFY(!generator->generateQuestion());
        QCOMPARE(log.messages("(W) ").filter(QStringLiteral("cannot make a question")).size(), 1);
        // Writing the set out and loading it again is what switches "the sum of" on; the generator
        // in memory keeps its empty vocabulary.
        std::unique_ptr<CObject> object(loadedObject(objectBytes(generator.get())));
        auto* loaded = static_cast<MVerbalExpressionGenerator*>(object.get());
        QCOMPARE(loaded->useSum, 1);
        // The loaded value must be in the dialog's copy of the settings as well, not only in the
        // generator's.
        QCOMPARE(loaded->dialog()->useSum, 1);
        QVERIFY_KIT(generateFromStoredSet(*loaded, verbalRun(5, 113)));
    }

    void storedSettings()
    {
        // Built without loading a set or touching the dialog, so the stored values compared here
        // are the factory ones.
        MVerbalExpressionGenerator source;
        QVERIFY_KIT(settingsBlockProblem(
            source, "01000000 00000000 01000000 01000000 01000000 00000000 01000000 00000000 00000000 01000000 "
                    "01000000 01000000 00000000 01000000 00000000 00000000 01000000 01000000 00000000 00000000 "
                    "00000000 00000000 00000000 01000000 00000000"));
        QVERIFY_KIT(futureVersionProblem(source, 24));
        QCOMPARE(source.spaceTrailing(), 750);
        QCOMPARE(source.description().toQString(), QStringLiteral("Writing Verbal Expressions"));
        QVERIFY_KIT(classRecordProblem("MVerbalExpressionGenerator"));
    }

    void modeTexts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("title");
        QTest::newRow("words to math") << 0 << "Write as an algebraic expression: " << "Write each as an algebraic expression."
                                       << "Writing Algebraic Expressions";
        QTest::newRow("math to words") << 1 << "Write as a verbal expression: " << "Write each as a verbal expression."
                                       << "Writing Verbal Expressions";
        QTest::newRow("evaluate") << 2 << "Evaluate: " << "Evaluate each expression." << "Evaluating Verbal Expressions";
    }
    void modeTexts()
    {
        QFETCH(int, mode);
        QFETCH(QString, prompt);
        QFETCH(QString, directions);
        QFETCH(QString, title);
        // The widest settings are used, because the texts must depend on the mode alone and not on
        // the phrasings, relations or variable style.
        auto generator = makeVerbal(verbalSettingsOf(verbalAllKinds(), mode, {1, 1, 1}, 2));
        threadSrand(127);
        // The generator hands over the question to its caller, so the pointer frees it at the end
        // of the test.
        std::unique_ptr<MExpQuestion> q(generator->generateQuestion());
        QVERIFY(q);
        QCOMPARE(q->labelText().toQString(), prompt);
        QCOMPARE(generator->directions().toQString(), directions);
        QCOMPARE(generator->description().toQString(), title);
        QCOMPARE(q->spaceAfter(), 750);
    }

    void copiesMakeTheSameQuestions()
    {
        // All kinds, relations and both variable styles are on, so a setting lost in a copy is
        // likely to change some of the twelve questions.
        auto generator = makeVerbal(verbalSettingsOf(verbalAllKinds(), 0, {1, 1, 1}, 2));
        QVERIFY_KIT(cloneEquivalenceProblem(*generator, verbalRun(12, 131)));
        QVERIFY_KIT(commaDecimalProblem(*generator, verbalRun(12, 137)));
    }

    void hostileStoredSettings()
    {
        MVerbalExpressionGenerator generator;
        generator.settingsToDialog();
        QList<StoredSetting> fields;
        for (const auto& field : verbalFields) {
            const QByteArray name(field.first);
            // The number beside each name is the highest value the field uses: modes run from 0 to
            // 2, variable styles from 0 to 3, and the rest are boxes that are 0 or 1.
            fields << StoredSetting{field.first, name == "questionMode" ? 2 : (name == "variableStyle" ? 3 : 1)};
        }
        QVERIFY_KIT(hostileSettingsProblem(generator, fields, verbalRun(3, 139)));
    }

    void questionFormat()
    {
        MVerbalExpressionGenerator generator;
        generator.settingsToDialog();
        // The set needs questions before the format changes, because the test looks at what
        // happens to one that already exists.
        fillSet(generator, 3, 149);
        QCOMPARE(generator.questionAt(0)->format(), 9);
        // Format 8 switches multiple choice on in the generator and in its dialog and also reaches
        // the questions already in the set.
        generator.setQuestionFormat(8);
        QCOMPARE(generator.multipleChoice, 1);
        QCOMPARE(generator.dialog()->multipleChoice, 1);
        QCOMPARE(generator.questionAt(0)->format(), 8);
        // Format 3 leaves the dialog's multiple choice setting as it was, so the earlier choice is
        // not lost.
        generator.setQuestionFormat(3);
        QCOMPARE(generator.dialog()->multipleChoice, 1);
    }

    // Dialog ------------------------------------------------------------------------------------

    void dialogIsBoundToItsForm()
    {
        MVerbalExpressionGenerator generator;
        MVerbalExpressionOptions* dialog = generator.dialog();
        QStringList controls = {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard", "freeResponse",
                                "multipleChoice", "directions", "preview", "moreExamples", "IDC_CANBEEQUATION",
                                "IDC_CANBEINEQUALITY", "IDC_CANBEEXPRESSION", "IDC_VARLETTER", "IDC_VARTEXT",
                                "IDC_VARBOTH", "IDC_NOVARIABLES", "IDC_VERBALTOALGEBRA", "IDC_ALGEBRATOVERBAL",
                                "IDC_VERBALTONUMBER", "IDC_SUM", "IDC_TOTHENTH", "IDC_THENTHPOWEROF", "IDC_HALF"};
        QVERIFY_KIT(dialogBindingProblem(dialog, controls));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Variable and Verbal Expressions"));
    }

    void bareOnlyModes_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::newRow("no variables") << QStringLiteral("IDC_NOVARIABLES");
        QTest::newRow("evaluate") << QStringLiteral("IDC_VERBALTONUMBER");
    }
    // "No variables" or evaluating disables the relation boxes and leaves only "An expression";
    // going back enables them as they were set.
    void bareOnlyModes()
    {
        QFETCH(QString, choice);
        MVerbalExpressionGenerator generator;
        generator.settingsToDialog();
        MVerbalExpressionOptions* dialog = generator.dialog();
        // The relation boxes start opposite to what the click must leave, so each of the three has
        // to change for the test to pass.
        dialog->canBeEquation = 1;
        dialog->canBeInequality = 1;
        dialog->canBeExpression = 0;
        // With false the values go from the dialog's fields to its controls; without this call the
        // boxes on screen would still show the old settings when the button is clicked.
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        threadSrand(151);
        auto* equation = child<QCheckBox>(dialog, "IDC_CANBEEQUATION");
        auto* inequality = child<QCheckBox>(dialog, "IDC_CANBEINEQUALITY");
        auto* expression = child<QCheckBox>(dialog, "IDC_CANBEEXPRESSION");
        child<QRadioButton>(dialog, choice.toLatin1().constData())->click();
        QVERIFY(preview.refreshed());
        QVERIFY(!equation->isChecked() && !inequality->isChecked() && expression->isChecked());
        QVERIFY(!equation->isEnabled() && !inequality->isEnabled() && !expression->isEnabled());
        // The fields are checked as well as the boxes, since the two are separate copies and the
        // questions are made from the fields.
        QCOMPARE(dialog->canBeEquation, 0);
        QCOMPARE(dialog->canBeExpression, 1);
        // The examples in the preview must follow the new choice too, so each has to be a bare
        // expression.
        for (int i = 0; i < dialog->exampleCount(); ++i)
            QCOMPARE(dialog->example(i)->identityConstant(5), 6);
        // Each row goes back through a button of the same group as the one it clicked: the
        // variable style or the question mode.
        child<QRadioButton>(dialog, choice == QLatin1String("IDC_NOVARIABLES") ? "IDC_VARBOTH" : "IDC_ALGEBRATOVERBAL")->click();
        QVERIFY(equation->isEnabled() && inequality->isEnabled() && expression->isEnabled());
        // Going back only makes the boxes usable again. "An equation" was on before the first
        // click, but it stays off until the user checks it.
        QVERIFY(!equation->isChecked() && expression->isChecked());
    }

    // The last relation box unchecked checks "An expression" again; the last vocabulary box
    // unchecked checks "the sum of X and Y" again.
    void someBoxStaysOn()
    {
        MVerbalExpressionGenerator generator;
        generator.settingsToDialog();
        MVerbalExpressionOptions* dialog = generator.dialog();
        PreviewWatch preview(dialog);
        threadSrand(157);
        auto* expression = child<QCheckBox>(dialog, "IDC_CANBEEXPRESSION");
        dialog->transferData(false);
        // The click would leave no relation at all, so the dialog has to put the check mark back
        // at once, in both the box and the field.
        expression->click();
        QVERIFY(expression->isChecked());
        QCOMPARE(dialog->canBeExpression, 1);
        QVERIFY(preview.refreshed());
        const VerbalSettings onlyCubed = verbalSettingsOf({15}, 0, {0, 0, 1}, 0);
        // The cast assigns only the settings part of the dialog and leaves its controls alone,
        // hence the transfer that follows.
        static_cast<VerbalSettings&>(*dialog) = onlyCubed;
        dialog->transferData(false);
        // "cubed" was the only kind on. Unchecking it keeps it off and brings "the sum of" on
        // instead, so the user's click is respected and the vocabulary is still not empty.
        child<QCheckBox>(dialog, "IDC_CUBED")->click();
        QVERIFY(child<QCheckBox>(dialog, "IDC_SUM")->isChecked());
        QCOMPARE(dialog->useSum, 1);
        QCOMPARE(dialog->useCubed, 0);
        QVERIFY(preview.refreshed());
        // Kind 3 is "the sum of X and Y", now the only kind the examples can use.
        for (int i = 0; i < dialog->exampleCount(); ++i)
            QCOMPARE(dialog->example(i)->identityConstant(1), 3);
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");
        // In stored order; after Easy, evaluating keeps "An expression" on.
        QTest::newRow("easy") << QStringLiteral("easy")
                              << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2, 0, 0, 1, 1};
        // Medium has all the phrasings on, mode 1, equations and bare expressions, and both
        // variable styles.
        QTest::newRow("medium") << QStringLiteral("medium")
                                << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 2};
        // Hard switches off the plain "plus", "divided by", "minus" and "times", uses mode 0 and
        // drops bare expressions.
        QTest::newRow("hard") << QStringLiteral("hard")
                              << QList<int>{1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 0, 2};
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        MVerbalExpressionGenerator generator;
        MVerbalExpressionOptions* dialog = generator.dialog();
        PreviewWatch preview(dialog);
        // Turns a list into settings by position in verbalFields, so a list must hold a value for
        // each of the 24 fields.
        auto from = [](const QList<int>& values) {
            VerbalSettings s;
            for (int i = 0; i < verbalFields.size(); ++i)
                s.*(verbalFields.at(i).second) = values.at(i);
            return s;
        };
        // The starting point has only "twice" on, mode 1 and the text variable style. It is far
        // from each preset, so a field that a button fails to set shows up; Easy expects the style
        // to stay at 1.
        const QList<int> before = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 1};
        const QByteArray name = button.toLatin1();
        QVERIFY_KIT(presetProblem<VerbalSettings>(dialog, *dialog, verbalFields, name.constData(), from(before),
                                                  from(expected)));
        // Easy chooses evaluation, which disables the relation boxes as in bareOnlyModes(); the
        // other two leave them usable.
        QCOMPARE(child<QCheckBox>(dialog, "IDC_CANBEEQUATION")->isEnabled(), button != QLatin1String("easy"));
        QVERIFY(preview.refreshed());
    }

    // For a person: the presets, with long phrases wrapped.
    void worksheetToLookAt()
    {
        QList<MGenerator*> sets;
        // The loop relies on the three presets having consecutive values from Easy to Hard.
        for (int preset = Easy; preset <= Hard; ++preset) {
            auto set = makeVerbal(verbalPresetSettings(preset));
            fillSet(*set, 8, 160 + unsigned(preset));
            // The list holds plain pointers, so the generator is released into it; otherwise it
            // would be deleted at the end of each pass, before the worksheet is written.
            sets << set.release();
        }
        WorksheetFiles files;
        QVERIFY_KIT(writeWorksheet(QStringLiteral("verbal-expressions"), sets, QStringLiteral("Verbal Expressions"), &files));
        QVERIFY(files.pages >= 1);
    }
};

// The class has Q_OBJECT and is defined in a source file, so the moc output is included below,
// after the definition it depends on.
VELTO_TEST_CLASS(TstVerbalExpressions)
#include "tst_verbalexpressions.moc"
