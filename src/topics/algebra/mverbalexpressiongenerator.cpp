/*
 * Makes questions that translate between words and math, or that evaluate a worded expression.
 * makeQuestion picks a phrase kind and a relation, draws two operands to suit the kind, and lets
 * buildPhrase and appendRelation produce the words and the math side by side; the mode decides
 * which of them is asked and which is the key. makeDistractor then alters the same operands,
 * phrase or relation, and the comparison helpers reject candidates that would also be correct.
 * generateQuestion starts over when a set of operands yields too few usable distractors, and one
 * attempt budget covers all these retries.
 */
#include "mverbalexpressiongenerator.h"

#include "carchive.h"
#include "mbinaryrelation.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "numberwords.h"
#include "randomexpressions.h"
#include "randomfunctions.h"

#include <algorithm>
#include <cmath>

namespace {

// The vocabulary fields by phrase kind 0..17.
int MVerbalExpressionSettings::* const verbalVocabularyFields[18] = {
    &MVerbalExpressionSettings::useIncreasedBy, &MVerbalExpressionSettings::useMoreThan,
    &MVerbalExpressionSettings::usePlus,        &MVerbalExpressionSettings::useSum,
    &MVerbalExpressionSettings::useProduct,     &MVerbalExpressionSettings::useTimes,
    &MVerbalExpressionSettings::useTwice,       &MVerbalExpressionSettings::useDecreasedBy,
    &MVerbalExpressionSettings::useDifference,  &MVerbalExpressionSettings::useLessThan,
    &MVerbalExpressionSettings::useMinus,       &MVerbalExpressionSettings::useQuotient,
    &MVerbalExpressionSettings::useDividedBy,   &MVerbalExpressionSettings::useHalf,
    &MVerbalExpressionSettings::useSquared,     &MVerbalExpressionSettings::useCubed,
    &MVerbalExpressionSettings::useNthPowerOf,  &MVerbalExpressionSettings::useToTheNth,
};

// Repeated characters act as weights: n stands nine times and x five times among the 29, so a draw
// by position favours them. The letters e, f, g, h, i, j, l, o and s are left out.
const char* const verbalLetterPool = "abcdkmnpqrtuvwxyznnnnnxxxxnnn";

// Gives digits, not number names: 12 becomes "12".
CString verbalNumberWords(int n)
{
    CString text;
    text.format("%i", n);
    return text;
}

// The same meaning: expressions that are equivalent (4^2 and 2^4, 2·9 and 9·2), else the same
// object.
bool verbalSameMeaning(const MMathObject& a, const MMathObject& b)
{
    const MExpression* ea = a.expression();
    const MExpression* eb = b.expression();
    if (ea && eb)
        return MExpression::isEquivalent(*ea, *eb);
    // Reached when at least one side isn't a plain expression, as with equations and inequalities;
    // these are compared as whole objects and not by value.
    return MMathList(a).isEqual(MMathList(b));
}

// The same expression up to the order of the terms of a sum and the factors of a product:
// "12 decreased by v" and "the difference of 12 and v" (12 − v), "the product of 6 and 5" and
// "the product of 5 and 6"; 4^2 and 2^4, or 2 + 2 and 2·2, stay apart.
bool verbalSameTree(const MExpression& a, const MExpression& b)
{
    const MOperandList& x = a.operands();
    const MOperandList& y = b.operands();
    if (a.kind() != b.kind() || x.count() != y.count())
        return false;
    // A node without operands ends the recursion; here the kinds and the zero counts already
    // agree, and the contents decide.
    if (x.isEmpty())
        return a.isSameTree(b);
    // Other kinds, such as powers, compare their operands position by position, since exchanging
    // them changes the meaning.
    if (a.kind() != KindSum && a.kind() != KindProduct) {
        for (int i = 0; i < x.count(); ++i) {
            if (!verbalSameTree(*x.at(i), *y.at(i)))
                return false;
        }
        return true;
    }
    // Each operand of a uses up one partner from b, so repeated operands are counted: 2 + 2 + n
    // doesn't match 2 + n + n, because the second 2 finds no partner left. As the counts are
    // equal, nothing of b can remain once each operand of a has found its partner.
    QList<const MExpression*> unmatched(y.begin(), y.end());
    for (const MExpression* operand : x) {
        const auto partner = std::find_if(unmatched.begin(), unmatched.end(),
                                          [operand](const MExpression* o) { return verbalSameTree(*operand, *o); });
        if (partner == unmatched.end())
            return false;
        unmatched.erase(partner);
    }
    return true;
}

// The math of two phrases names the same expression (verbalSameTree) with the same relation.
bool verbalSameExpression(const MMathObject& a, const MMathObject& b)
{
    if (a.expression() && b.expression())
        return verbalSameTree(*a.expression(), *b.expression());
    if (a.equation() && b.equation())
        return verbalSameTree(a.equation()->left(), b.equation()->left())
               && verbalSameTree(a.equation()->right(), b.equation()->right());
    if (a.inequality() && b.inequality())
        return a.inequality()->relation() == b.inequality()->relation()
               && verbalSameTree(a.inequality()->left(), b.inequality()->left())
               && verbalSameTree(a.inequality()->right(), b.inequality()->right());
    // Math of different sorts, such as an expression beside an equation, counts as different.
    return false;
}

// Equal in value wherever the letter stands: two expressions, or the sides of two equations, or of
// two inequalities of one relation. Words naming math of the key's value ("twice 12" for 12 + 12)
// describe the question's math as well as the key does.
bool verbalSameValue(const MMathObject& a, const MMathObject& b)
{
    if (a.expression() && b.expression())
        return MExpression::isEquivalent(*a.expression(), *b.expression());
    if (a.equation() && b.equation())
        return MExpression::isEquivalent(a.equation()->left(), b.equation()->left())
               && MExpression::isEquivalent(a.equation()->right(), b.equation()->right());
    if (a.inequality() && b.inequality())
        return a.inequality()->relation() == b.inequality()->relation()
               && MExpression::isEquivalent(a.inequality()->left(), b.inequality()->left())
               && MExpression::isEquivalent(a.inequality()->right(), b.inequality()->right());
    return false;
}

} // namespace

void MVerbalExpressionSettings::clamp()
{
    multipleChoice = std::clamp(multipleChoice, 0, 1);
    bool anyKind = false;
    for (int kind = 0; kind < 18; ++kind) {
        int& field = vocabulary(kind);
        field = std::clamp(field, 0, 1);
        anyKind = anyKind || field != 0;
    }
    // makeQuestion draws its phrase from the enabled kinds and can make nothing from an empty
    // list, so one kind is switched on here.
    if (!anyKind)
        useSum = 1;
    questionMode = std::clamp(questionMode, 0, 2);
    // These three flags may all end up 0; randomRelation then treats the question as a plain
    // expression.
    canBeEquation = std::clamp(canBeEquation, 0, 1);
    canBeInequality = std::clamp(canBeInequality, 0, 1);
    canBeExpression = std::clamp(canBeExpression, 0, 1);
    variableStyle = std::clamp(variableStyle, 0, 3);
}

int MVerbalExpressionSettings::vocabulary(int kind) const
{
    // The kind is used directly as an index and must lie in 0..17.
    return this->*verbalVocabularyFields[kind];
}

int& MVerbalExpressionSettings::vocabulary(int kind)
{
    return this->*verbalVocabularyFields[kind];
}

VELTO_IMPLEMENT_SERIAL(MVerbalExpressionGenerator, "CObject", 1)

MVerbalExpressionGenerator::MVerbalExpressionGenerator()
{
    m_directions = "DIRECTIONS NOT INITIALIZED (MVerbalExpressionGenerator)";
    m_description = "Writing Verbal Expressions";
    m_spaceTrailing = TrailingSpace;
}

MVerbalExpressionGenerator::~MVerbalExpressionGenerator() = default;

void MVerbalExpressionGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The archive order differs from the phrase kind order of verbalVocabularyFields. The two
    // lists serve different purposes, and sorting this one to match the other would change the
    // archive layout.
    serializeSettings(ar, ArchiveVersion,
                      {&multipleChoice, &useSum, &useMoreThan, &useIncreasedBy, &usePlus, &useQuotient, &useDividedBy,
                       &useHalf, &useDifference, &useLessThan, &useDecreasedBy, &useMinus, &useProduct, &useTimes,
                       &useTwice, &useSquared, &useCubed, &useNthPowerOf, &useToTheNth, &questionMode, &canBeEquation,
                       &canBeInequality, &canBeExpression, &variableStyle});
}

CString MVerbalExpressionGenerator::ordinalWords(int n)
{
    return verbalNumberWords(n) + ordinalSuffix(n);
}

// Builds the words and the math of one phrase from the same two operands, so that they agree. The
// operands' words come in separately from their expressions, because a number may be written as an
// ordinal when it is an exponent. Kinds 6, 13, 14 and 15 have their second number built in and
// ignore the second operand.
void MVerbalExpressionGenerator::buildPhrase(CString& words, MExpression& expression, int kind, CString firstWords,
                                             CString secondWords, MExpression first, MExpression second)
{
    const CString& x = firstWords;
    const CString& y = secondWords;
    switch (kind) {
    case 0:
        words = x + " increased by " + y;
        break;
    case 1:
        // Kinds 1 and 9 name the second operand first, while the math keeps first before second.
        // With 20 and 7, kind 9 reads "7 less than 20" and stands for 20 - 7.
        words = y + " more than " + x;
        break;
    case 2:
        words = x + " plus " + y;
        break;
    case 3:
        words = "the sum of " + x + " and " + y;
        break;
    case 4:
        words = "the product of " + x + " and " + y;
        break;
    case 5:
        words = x + " times " + y;
        break;
    case 6:
        words = "twice " + x;
        break;
    case 7:
        words = x + " decreased by " + y;
        break;
    case 8:
        words = "the difference of " + x + " and " + y;
        break;
    case 9:
        words = y + " less than " + x;
        break;
    case 10:
        words = x + " minus " + y;
        break;
    case 11:
        words = "the quotient of " + x + " and " + y;
        break;
    case 12:
        words = x + " divided by " + y;
        break;
    case 13:
        words = "half of " + x;
        break;
    case 14:
        words = x + " squared";
        break;
    case 15:
        words = x + " cubed";
        break;
    case 16:
        words = "the " + y + " power of " + x;
        break;
    case 17:
        words = x + " to the " + y;
        break;
    // Must return early: the range tests below would turn an unknown kind into a sum or a power.
    default:
        words = "UNDEFINED PHRASE (ERROR 59)";
        expression = std::move(first);
        return;
    }
    // The tests rely on the numbering of the kinds, which keeps each operation together: 0-3 add,
    // 4-6 multiply, 7-10 subtract, 11-13 divide and 14-17 raise to a power. A new kind inserted in
    // between would shift the operations of those after it.
    if (kind <= 3)
        expression = MExpression::makeSum(first, second);
    else if (kind <= 5)
        expression = MExpression::makeProduct(first, second);
    else if (kind == 6)
        expression = MExpression::makeProduct(MExpression(2), first);
    else if (kind <= 10)
        expression = first.makeDifference(second);
    else if (kind <= 12)
        expression = MExpression::makeQuotient(first, second);
    else if (kind == 13)
        expression = MExpression::makeQuotient(first, MExpression(2));
    else if (kind == 14)
        expression = MExpression::makePower(first, MExpression(2));
    else if (kind == 15)
        expression = MExpression::makePower(first, MExpression(3));
    else
        expression = MExpression::makePower(first, second);
}

// Returns 1 for an equation, 2 to 5 for the inequalities and 6 for a plain expression, with the
// matching words. The percentage is the chance used later for putting a letter into the phrase; a
// relation raises it from 40 to 100, because the number on its right is drawn without regard to
// the left side.
int MVerbalExpressionGenerator::randomRelation(CString& words, int& variablePercent) const
{
    const MVerbalExpressionSettings& s = current();
    words = CString();
    variablePercent = 40;
    // Evaluation has no use for a relation. The test for three cleared flags also protects the
    // loop below, which could otherwise never return.
    if (s.questionMode == 2 || (!s.canBeEquation && !s.canBeInequality && !s.canBeExpression))
        return 6;
    for (;;) {
        // Some box is on: each draw is taken with a chance of at least one in three.
        const int r = randomInt(0, 2);
        if (r == 0 && s.canBeEquation) {
            variablePercent = 100;
            words = chance(50) ? "is" : "is equal to";
            return 1;
        }
        if (r == 1 && s.canBeInequality) {
            static const char* const inequalityWords[4] = {"is less than", "is greater than",
                                                           "is less than or equal to",
                                                           "is greater than or equal to"};
            variablePercent = 100;
            // The position in this table becomes the relation kind, and appendRelation subtracts 2
            // to index its own table. Both tables must keep the same order: "is greater than" is
            // entry 1, so kind 3, and comes back as entry 1 there.
            const int which = randomInt(0, 3);
            words = inequalityWords[which];
            return 2 + which;
        }
        if (r == 2 && s.canBeExpression)
            return 6;
    }
}

void MVerbalExpressionGenerator::appendRelation(CString& words, CString relationWords, MExpression expression,
                                                MMathObject& math, int relationKind, int* rightNumber)
{
    // A value of -1 asks for a new number, which is handed back through the pointer so that the
    // distractors can use the same right side as the key.
    if (*rightNumber == -1)
        *rightNumber = randomInt(5, 50);
    if (relationKind >= 1 && relationKind <= 5) {
        words = words + " " + relationWords + " " + verbalNumberWords(*rightNumber);
        const MExpression right(*rightNumber);
        if (relationKind == 1) {
            math = MMathObject(MEquation(expression, right));
        } else {
            static const int codes[4] = {RELATION_LESS, RELATION_GREATER, RELATION_LESS_EQUAL, RELATION_GREATER_EQUAL};
            math = MMathObject(MInequality(expression, codes[relationKind - 2], right));
        }
    } else if (relationKind == 6) {
        // A plain expression leaves the words unchanged and reports 0, which makeDistractor reads
        // as "no right side yet".
        math = MMathObject(expression);
        *rightNumber = 0;
    }
}

// Draws a phrase kind whose operation differs from that of the given kind. The draw covers all 18
// kinds, whether or not the settings enable them.
int MVerbalExpressionGenerator::otherFamilyPhraseKind(int kind)
{
    if (kind >= 0 && kind <= 3)
        return randomInt(4, 17);
    if (kind >= 14)
        return randomInt(0, 13);
    // Bounds of the family to avoid. For kind 5 they are 4 and 6, so a draw of 6 is repeated,
    // while 9 is returned.
    const int low = kind <= 6 ? 4 : (kind <= 10 ? 7 : 11);
    const int high = kind <= 6 ? 6 : (kind <= 10 ? 10 : 13);
    // Two thirds of the kinds lie outside the family: the draw ends.
    int other = 0;
    do {
        other = randomInt(0, 17);
    } while (other >= low && other <= high);
    return other;
}

QList<int> MVerbalExpressionGenerator::allowedPhraseKinds() const
{
    QList<int> kinds;
    for (int kind = 0; kind < 18; ++kind) {
        if (current().vocabulary(kind))
            kinds.append(kind);
    }
    return kinds;
}

MVerbalExpressionGenerator::Operand MVerbalExpressionGenerator::numberOperand(int value) const
{
    Operand o;
    o.words = verbalNumberWords(value);
    o.expression = MExpression(value);
    o.value = value;
    return o;
}

// Gives either a letter or the words "a number", which stand for n in the math. Style 0 gives
// letters, style 2 gives a letter in 60 percent of the draws, and letterOnly overrides the style
// where "a number" wouldn't read well.
MVerbalExpressionGenerator::Operand MVerbalExpressionGenerator::variableOperand(bool letterOnly) const
{
    const int style = current().variableStyle;
    Operand o;
    o.variable = true;
    const bool letter = letterOnly || style == 0 || (style == 2 && chance(60));
    if (letter) {
        const char text[2] = {randomVariableLetter(verbalLetterPool), 0};
        o.words = text;
        o.expression = MExpression(text);
    } else {
        // The flag marks the worded form, so that callers can replace "a number" with "n" in
        // phrases that need a letter.
        o.text = true;
        o.words = "a number";
        o.expression = MExpression("n");
    }
    return o;
}

// Makes one wrong candidate. The result goes to out in the form shown to the student, and meaning
// receives the math behind it, which the caller needs for judging worded choices. False means that
// the attempts ran out.
bool MVerbalExpressionGenerator::makeDistractor(int kind, const Operand& x, const Operand& y,
                                                const CString& relationWords, int relation, int rightNumber,
                                                MMathObject& out, MMathObject& meaning)
{
    const MVerbalExpressionSettings& s = current();
    CString words;
    MExpression expression;
    // Exchanging the operands of an addition or a multiplication gives the same value: drawn again.
    for (;;) {
        if (!m_attempts.next())
            return false;
        // A plain expression has no right side, but its distractor may still be given a relation
        // below, so a number is drawn for that case.
        int number = rightNumber == 0 ? randomInt(5, 50) : rightNumber;
        if (s.questionMode == 2) {
            const int which = randomInt(0, 3);
            if (which == 3) {
                out = MMathObject(MExpression(randomInt(5, 100)));
                meaning = out;
                return true;
            }
            // Exchanging the operands is kept away from the subtraction kinds, where it would give
            // a negative value: 20 - 7 would become -13. For a power it gives a plausible mistake:
            // 2 to the 5th is 32, exchanged it is 25. The random kinds stop at 15, which leaves
            // out powers with the second operand as exponent.
            if (which == 0 && (kind < 7 || kind > 10))
                buildPhrase(words, expression, kind, y.words, x.words, y.expression, x.expression);
            else
                buildPhrase(words, expression, randomInt(0, 15), x.words, y.words, x.expression, y.expression);
            expression.simplify(SIMPLIFY_STANDARD);
            out = MMathObject(expression);
            meaning = out;
            return true;
        }
        // Copies, because the wording is changed below, while x and y must serve unchanged for
        // further passes and distractors.
        Operand a = x;
        Operand b = y;
        // For "24 divided by 6", 0 keeps the phrase and exchanges the operands, "6 divided by 24";
        // 1 changes the operation, for example "24 minus 6"; 2 changes the operation and exchanges
        // the operands, "6 minus 24".
        const int t = randomInt(0, 2);
        if (t == 0) {
            if (kind <= 6)
                continue;
            if (kind >= 14) {
                // x becomes the exponent.
                if (!a.variable)
                    a.words = ordinalWords(a.value);
                if (!b.variable)
                    b.words = verbalNumberWords(b.value);
            }
            buildPhrase(words, expression, kind, b.words, a.words, b.expression, a.expression);
        } else {
            const int other = otherFamilyPhraseKind(kind);
            // The operand that becomes the exponent or the second operand of the new phrase.
            Operand& second = t == 1 ? b : a;
            Operand& first = t == 1 ? a : b;
            // In kinds 14 to 17 the second operand may be spoken as an exponent, so a number
            // becomes an ordinal and "a number" becomes "n".
            if (other >= 14) {
                if (!second.variable) {
                    second.words = ordinalWords(second.value);
                } else if (second.text) {
                    second.words = "n";
                    second.expression = MExpression("n");
                }
            } else if (!second.variable) {
                // The operand may still carry ordinal words from a power question; outside an
                // exponent it has to read as a plain number again. The same holds for the first
                // operand below.
                second.words = verbalNumberWords(second.value);
            }
            if (!first.variable)
                first.words = verbalNumberWords(first.value);
            buildPhrase(words, expression, other, first.words, second.words, first.expression, second.expression);
        }
        // Only where the choices are math may the relation differ from the question's. The
        // relation words aren't redrawn with it, so in the mode with worded choices the text and
        // its meaning would no longer agree.
        int choiceRelation = relation;
        if (chance(20) && s.questionMode == 0)
            choiceRelation = randomInt(1, 6);
        appendRelation(words, relationWords, expression, out, choiceRelation, &number);
        // Saved before out is replaced by the words, so that the caller can still compare the
        // math.
        meaning = out;
        if (s.questionMode == 1)
            out = MMathObject(words);
        return true;
    }
}

// Starts over only when makeQuestion reports that its operands gave too few distractors. Another
// null, from a repeated question or from spent attempts, is passed on at once. The budget is
// restarted here and not for each try, so the tries share it.
MExpQuestion* MVerbalExpressionGenerator::generateQuestion()
{
    m_attempts.restart();
    for (;;) {
        bool valuesRanOut = false;
        MExpQuestion* q = makeQuestion(&valuesRanOut);
        if (!valuesRanOut)
            return q;
        if (!m_attempts.next())
            return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
    }
}

MExpQuestion* MVerbalExpressionGenerator::makeQuestion(bool* valuesRanOut)
{
    const MVerbalExpressionSettings& s = current();
    const char* const topic = runtimeClass()->name().data();
    const QList<int> kinds = allowedPhraseKinds();
    if (kinds.isEmpty())
        return m_attempts.cannotMakeQuestion(topic);
    const int kind = kinds.at(randomInt(0, int(kinds.size()) - 1));
    CString relationWords;
    int percent = 40;
    const int relation = randomRelation(relationWords, percent);

    Operand x;
    Operand y;
    // Evaluation needs numbers throughout, and style 3 excludes letters.
    const bool variablesAllowed = s.questionMode != 2 && s.variableStyle != 3;
    // Replaces at most one operand by a variable. At 40 percent, x is replaced in 40 percent of
    // the cases, y in 0.6 x 0.4 = 24 percent and neither in 36 percent; at 100 percent it is x
    // each time.
    auto ruleV = [&](bool letterOnly) {
        if (!variablesAllowed)
            return;
        if (chance(percent))
            x = variableOperand(letterOnly);
        else if (chance(percent))
            y = variableOperand(letterOnly);
    };
    if (kind <= 6) {
        x = numberOperand(randomInt(2, 12));
        y = numberOperand(randomInt(5, 12));
        ruleV(false);
        // "Twice" doesn't mention y, so y becomes the built-in factor 2 after the variable draw,
        // and the distractors work with that 2.
        if (kind == 6)
            y = numberOperand(2);
        // Kind 1 starts with y, and "n more than 5" reads better than "a number more than 5"; the
        // math is n already.
        if (kind == 1 && y.text)
            y.words = "n";
    } else if (kind <= 10) {
        // y stays below x, so a difference of two numbers is at least 1. Kind 9 names y first and
        // therefore takes letters only.
        x = numberOperand(randomInt(10, 30));
        y = numberOperand(randomInt(3, x.value - 1));
        ruleV(kind == 9);
    } else if (kind <= 13) {
        // "half of X" halves: X is a multiple of 2 there, so that its value is a whole number.
        int second = randomInt(2, 8);
        if (kind == 13)
            second = 2;
        // Drawn backwards from the result so that the division comes out whole: a divisor of 6 and
        // a factor of 4 give 24 divided by 6.
        x = numberOperand(second * randomInt(2, 12));
        y = numberOperand(second);
        ruleV(false);
        if (kind == 13)
            y = numberOperand(2);
    } else if (kind == 14) {
        x = numberOperand(randomInt(2, 10));
        y = numberOperand(2);
        ruleV(false);
    } else if (kind == 15) {
        x = numberOperand(randomInt(2, 5));
        y = numberOperand(3);
        ruleV(false);
    } else {
        // Powers with a free exponent don't use ruleV, because the place of the letter decides the
        // wording: a number raised to a letter, or a letter raised to an ordinal. With a relation
        // the letter is certain unless style 3 forbids it; otherwise the 60 percent draw decides,
        // and evaluation stays with numbers.
        const bool hit = chance(60);
        if (s.variableStyle != 3 && (percent == 100 || (hit && s.questionMode != 2))) {
            if (chance(50)) {
                x = numberOperand(randomInt(2, 15));
                y = variableOperand(true);
            } else {
                x = variableOperand(true);
                y = numberOperand(randomInt(2, 10));
                y.words = ordinalWords(y.value);
            }
        } else {
            x = numberOperand(randomInt(2, 10));
            // Keeps powers of two numbers at 100 or less: 5 to the 3rd is 125 and its exponent is
            // drawn again, while 10 to the 2nd just passes. The exponent 2 fits each base from 2
            // to 10, so a fitting draw exists.
            do {
                if (!m_attempts.next())
                    return m_attempts.cannotMakeQuestion(topic);
                y = numberOperand(randomInt(2, 6));
            } while (int(std::pow(double(x.value), double(y.value))) > 100);
            y.words = ordinalWords(y.value);
        }
    }

    CString words;
    MExpression expression;
    buildPhrase(words, expression, kind, x.words, y.words, x.expression, y.expression);
    // With -1 the right side is drawn for the key; the same variable then goes to each distractor.
    int rightNumber = -1;
    MMathObject math;
    appendRelation(words, relationWords, expression, math, relation, &rightNumber);

    auto* q = new MExpQuestion;
    q->setFormat(s.multipleChoice ? 8 : 9);
    q->setNumChoices(MPreferences::global().numChoices);
    q->setAnswersRevealed(m_answersRevealed);
    q->setIdentityConstants(IdentityKind, kind, s.questionMode, x.value, y.value, relation, 0);
    const MMathObject text(words);
    MMathObject correct;
    // Mode 0 asks in words and wants math, mode 1 shows the math and wants words, and mode 2 asks
    // in words and wants the simplified value.
    if (s.questionMode == 0) {
        q->setQuestionMath(MMathList(text));
        correct = math;
    } else if (s.questionMode == 1) {
        q->setQuestionMath(MMathList(math));
        correct = text;
    } else {
        expression.simplify(SIMPLIFY_STANDARD);
        q->setQuestionMath(MMathList(text));
        correct = MMathObject(expression);
    }
    // A repeat returns null with valuesRanOut still false, so generateQuestion doesn't try again
    // by itself.
    if (dropsRepeat(*q, true)) {
        delete q;
        return nullptr;
    }
    q->setChoice(0, correct, 1);
    static const char* const prompts[3] = {"Write as an algebraic expression: ", "Write as a verbal expression: ",
                                           "Evaluate: "};
    static const char* const directions[3] = {"Write each as an algebraic expression.",
                                              "Write each as a verbal expression.", "Evaluate each expression."};
    static const char* const descriptions[3] = {"Writing Algebraic Expressions", "Writing Verbal Expressions",
                                                "Evaluating Verbal Expressions"};
    q->setPrompt(prompts[s.questionMode]);
    m_directions = directions[s.questionMode];
    m_description = descriptions[s.questionMode];

    // Written math that means what an earlier choice means (4^2 beside 2^4) would be a second
    // correct choice: refused like an equal one. Words are judged by the expression they name
    // ("the sum of 2 and n" beside "n plus 2").
    QList<MMathObject> meanings = {math};
    // Words that name the question's value in another way ("twice 12" for 12 + 12) describe its
    // math as well as the key: refused, and operands that give little else are drawn again.
    int sameValue = 0;
    int index = 1;
    while (index <= 4) {
        MMathObject candidate;
        MMathObject meaning;
        if (!makeDistractor(kind, x, y, relationWords, relation, rightNumber, candidate, meaning)) {
            delete q;
            return m_attempts.cannotMakeQuestion(topic);
        }
        // Choices in math are compared by value, since two equal values would both answer the
        // question. Worded choices are compared by structure, so two of them may share a value as
        // long as they name different expressions.
        const auto same = [&](const MMathObject& o) {
            return s.questionMode == 0 ? verbalSameMeaning(o, meaning) : verbalSameExpression(o, meaning);
        };
        // Evaluation skips this test and leaves the comparison of its values to setChoice.
        if (s.questionMode != 2 && std::any_of(meanings.begin(), meanings.end(), same))
            continue;
        if (s.questionMode == 1 && verbalSameValue(math, meaning)) {
            // Counts over the whole question, not per choice; the 201st such candidate gives up
            // these operands and asks generateQuestion for new ones.
            if (++sameValue > 200) {
                *valuesRanOut = true;
                delete q;
                return nullptr;
            }
            continue;
        }
        // A meaning is remembered only once its choice is accepted, so a refused candidate doesn't
        // block later ones. Refusals still cost attempts, because makeDistractor draws on the
        // budget each time.
        if (q->setChoice(index, candidate, 0)) {
            meanings.append(meaning);
            ++index;
        }
    }
    q->setSpaceAfter(m_spaceTrailing);
    // The key sits in slot 0 until here, so the shuffle must follow the last setChoice.
    q->shuffleChoices(true);
    return q;
}
