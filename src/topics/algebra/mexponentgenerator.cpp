/*
 * Makes exponent problems by drawing a random tree of products, powers and quotients, simplifying
 * a copy into the answer and using answers of other such problems as wrong choices.
 * generateQuestion picks the letters, makeProblem filters the draws, randomProblemShape chooses
 * how many operations to use, and buildShape places them recursively down to randomTerm. The
 * letters, the numeric base, the last two term signatures and the attempt budget are shared
 * members, so the letters must be set before makeProblem runs. A false result travels up through
 * all these steps when the budget is spent.
 */
#include "mexponentgenerator.h"

#include "carchive.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mnumber.h"
#include "mpreferences.h"
#include "mterm.h"
#include "mvariablelist.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <cmath>

void MExponentSettings::clamp()
{
    multipleChoice = std::clamp(multipleChoice, 0, 1);
    useVariables = std::clamp(useVariables, 0, 1);
    variablesIndex = std::clamp(variablesIndex, 0, 2);
    productProperty = std::clamp(productProperty, 0, 1);
    powerProperty = std::clamp(powerProperty, 0, 1);
    quotientProperty = std::clamp(quotientProperty, 0, 1);
    useNegativeExponents = std::clamp(useNegativeExponents, 0, 1);
    useZeroExponent = std::clamp(useZeroExponent, 0, 1);
    avoidNegatives = std::clamp(avoidNegatives, 0, 1);
    // With no property and no negative exponents there would be nothing to simplify, so products
    // are switched on.
    if (!anyProperty() && !useNegativeExponents)
        productProperty = 1;
}

// The largest exponent size. With letters, index 3 gives 5 and index 8 gives 30; with numbers,
// index 6 gives 8, or 4 once powers are on, because numeric powers grow fast. An index outside the
// table gives 13.
int MExponentSettings::numberLimit() const
{
    if (numberSize < 0 || numberSize > 8)
        return 13;
    if (useVariables) {
        static const int limits[9] = {2, 3, 4, 5, 6, 8, 10, 15, 30};
        return limits[numberSize];
    }
    if (powerProperty && numberSize > 2)
        return 4;
    return numberSize + 2;
}

// Half of the largest coefficient, since randomCoefficient draws up to twice this bound. It
// shrinks when powers are on, as raised coefficients grow quickly: a limit of 10 gives 3 with
// powers alone, so coefficients reach 6, but 1 when products or quotients are mixed in.
int MExponentSettings::coefficientBound() const
{
    int g = numberLimit();
    if (!powerProperty)
        return g;
    if (productProperty || quotientProperty) {
        if (g >= 5)
            return 1;
        if (g == 4)
            return 2;
        return g;
    }
    // Tested from the largest limit down; in another order a limit of 30 would stop at an earlier,
    // weaker bound.
    if (g >= 30)
        return 1;
    if (g >= 15)
        return 2;
    if (g >= 10)
        return 3;
    if (g >= 8)
        return 4;
    return g;
}

VELTO_IMPLEMENT_SERIAL(MExponentGenerator, "CObject", 1)

VELTO_IMPLEMENT_SERIAL_FACTORY(MDividingExponentsGenerator, "MExponentGenerator", 1, []() -> CObject* {
    auto* g = new MDividingExponentsGenerator;
    g->quotientProperty = 1;
    g->productProperty = 0;
    g->powerProperty = 0;
    g->m_description = "Exponents and Division";
    return g;
})

VELTO_IMPLEMENT_SERIAL_FACTORY(MNegativeExponentsGenerator, "MExponentGenerator", 1, []() -> CObject* {
    auto* g = new MNegativeExponentsGenerator;
    g->variablesIndex = 1;
    g->productProperty = 0;
    g->quotientProperty = 0;
    // While this flag is set, clamp doesn't turn productProperty back on.
    g->useNegativeExponents = 1;
    g->m_description = "Negative Exponents";
    return g;
})

VELTO_IMPLEMENT_SERIAL_FACTORY(MPowerPropertyGenerator, "MExponentGenerator", 1, []() -> CObject* {
    auto* g = new MPowerPropertyGenerator;
    g->powerProperty = 1;
    g->quotientProperty = 0;
    g->productProperty = 0;
    g->m_description = "The Power Property of Exponents";
    return g;
})

MExponentGenerator::MExponentGenerator()
    : m_variable1(1), m_variable2(1), m_variable3(1), m_numericBase(0)
{
    m_directions = "Simplify.  Your answer should contain only positive exponents.";
    m_description = "Exponents and Multiplication";
}

MExponentGenerator::~MExponentGenerator() = default;

void MExponentGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // This order is the archive layout and differs from the order in clamp; changing it would load
    // values into the wrong fields.
    serializeSettings(ar, ArchiveVersion,
                      {&multipleChoice, &numberSize, &productProperty, &powerProperty, &quotientProperty,
                       &variablesIndex, &useNegativeExponents, &useZeroExponent, &avoidNegatives, &useVariables});
}

CString MExponentGenerator::titleFor(const MExponentSettings& s)
{
    static const char* const titles[8] = {
        "Negative Exponents",                    // none
        "Exponents and Multiplication",          // P
        "Exponents and Division",                // Q
        "Exponents and Multiplication/Division", // P Q
        "The Power Property of Exponents",       // W
        "Exponents and Multiplication/Powers",   // P W
        "Exponents and Division/Powers",         // Q W
        "Exponents with All Three Properties",   // P Q W
    };
    // Each property is one bit of the table index: products and powers give 1 + 4 = 5, "Exponents
    // and Multiplication/Powers".
    const int index = (s.productProperty ? 1 : 0) + (s.quotientProperty ? 2 : 0) + (s.powerProperty ? 4 : 0);
    CString title(titles[index]);
    if (!s.useVariables)
        title = title + " (Using Numbers)";
    return title;
}

namespace {

// letter^e: a positive power joins the term's leaf (3x²y is one term), zero and negative powers
// stay power nodes.
MExpression exponentLetterPower(const MExpression& letter, int e)
{
    if (e == 1)
        return letter;
    if (e < 1)
        return MExpression::makePower(letter, MExpression(e));
    return MExpression(MTerm(MNumber(1), MVariablePower(letter.onlyVariable(), e)));
}

} // namespace

// Draws an exponent between -max and max and returns false, leaving out unset, when the budget is
// spent. Zero comes solely from the first branch; the loop redraws it. With powerNode set, 1 is
// redrawn too, because a power of 1 would leave nothing to apply.
bool MExponentGenerator::randomExponent(int* out, bool powerNode)
{
    const MExponentSettings& s = current();
    const int max = s.numberLimit();
    if (s.useZeroExponent && chance(10)) {
        *out = 0;
        return true;
    }
    // Negative exponents become possible in about 65 percent of draws; the rest start at 0, which
    // the loop rejects, so they run from 1 to max.
    const int lower = s.useNegativeExponents && chance(65) ? -max : 0;
    int e = 0;
    do {
        if (!m_attempts.next())
            return false;
        e = randomInt(lower, max);
    } while (e == 0 || (powerNode && e == 1));
    *out = e;
    return true;
}

void MExponentGenerator::randomCoefficient(MExpression& out, int* value)
{
    const MExponentSettings& s = current();
    const int g = s.coefficientBound();
    int value1000 = 0;
    // The value comes back times 1000, hence the division below. A bound of 3 allows -6 to 6, or 1
    // to 6 when negatives are avoided.
    randomNumberExpressionWithValue(out, s.avoidNegatives ? 1 : -2 * g, 2 * g, RandomInteger, value1000, true);
    *value = value1000 / 1000;
}

bool MExponentGenerator::randomTerm(MExpression& out)
{
    const MExponentSettings& s = current();
    // Shifted before each new term, so that after a problem is built the two members describe its
    // last two terms.
    m_previousTermSignature = m_termSignature;
    int e = 0;
    // In number problems the term is a bare power of the placeholder letter, which makeProblem
    // later replaces by the base.
    if (!s.useVariables) {
        if (!randomExponent(&e, false))
            return false;
        m_termSignature = e * 1000;
        out = e == 1 ? m_variable1 : MExpression::makePower(m_variable1, MExpression(e));
        return true;
    }
    const MExpression* letters[3] = {&m_variable1, &m_variable2, &m_variable3};
    for (;;) {
        if (!m_attempts.next())
            return false;
        int c = 0;
        randomCoefficient(out, &c);
        m_termSignature = c * 10;
        bool anyVariable = false;
        bool anyNegative = false;
        for (int i = 0; i < 3; ++i) {
            // Letters past variablesIndex still hold the expression 1 and have no variable for
            // exponentLetterPower to raise.
            if (i > s.variablesIndex)
                break;
            const bool hit = chance(80);
            // With a single letter the term must contain it; otherwise each letter is left out in
            // about one of five draws.
            if (!hit && !(i == 0 && s.variablesIndex == 0))
                continue;
            if (!randomExponent(&e, false))
                return false;
            out.multiplyBy(exponentLetterPower(*letters[i], e));
            // Coefficient 3 with exponents 2 and 4 runs 30, then 300 + 20 = 320, then 3200 + 40 =
            // 3240. A skipped letter adds nothing.
            m_termSignature = m_termSignature * 10 + e * 10;
            anyVariable = true;
            anyNegative = anyNegative || e < 0;
        }
        // A term without letters is redrawn, and so is one without a negative exponent when no
        // property is on, as it would already be simplified.
        if (anyVariable && (s.anyProperty() || anyNegative))
            break;
    }
    out.simplify(SIMPLIFY_TIDY_PRODUCTS);
    return true;
}

// Spends a products, b powers and c quotients on one tree. powerBase means that the result will
// itself be raised, which keeps a power from standing directly on another power. Each call takes
// one attempt, so the recursion is bounded by the budget as well as by the falling counts.
bool MExponentGenerator::buildShape(MExpression& out, int a, int b, int c, bool powerBase)
{
    if (!m_attempts.next())
        return false;
    MExpression left;
    MExpression right;
    int e = 0;
    // Raised to a random exponent other than 1: S(a, b, c, yes) ^ e.
    auto raised = [&](int pa, int pb, int pc) {
        if (!buildShape(left, pa, pb, pc, true) || !randomExponent(&e, true))
            return false;
        out = MExpression::makePower(left, MExpression(e));
        return true;
    };
    // A power base without products or quotients becomes a single term, and powers still left are
    // dropped: counts 0, 2, 0 end as one term raised once.
    if (a == 0 && c == 0 && (powerBase || b == 0))
        return randomTerm(out);
    if (a == 0 && b == 0 && c == 1) {
        if (!randomTerm(left) || !randomTerm(right))
            return false;
        out = MExpression::makeQuotient(left, right);
        return true;
    }
    if (a == 0 && b == 1 && c == 0) {
        if (!randomTerm(left) || !randomExponent(&e, true))
            return false;
        out = MExpression::makePower(left, MExpression(e));
        return true;
    }
    if (a == 1 && b == 0 && c == 0) {
        if (!randomTerm(left) || !randomTerm(right))
            return false;
        out = MExpression::makeProduct(left, right);
        return true;
    }
    if (c == 1) {
        // Raises the whole quotient with a chance that grows with b: 25 percent for one power, 33
        // for two, 37 for three. Otherwise the products and powers are split between numerator and
        // denominator, which get no quotient of their own.
        if (!powerBase && chance(50 * b / (b + 1)))
            return raised(a, b - 1, 1);
        const int ea = randomInt(0, a);
        const int fb = randomInt(0, b);
        if (!buildShape(left, ea, fb, 0, false) || !buildShape(right, a - ea, b - fb, 0, false))
            return false;
        out = MExpression::makeQuotient(left, right);
        return true;
    }
    if (!powerBase) {
        // One product and one power give 25 percent for raising the whole product. Without a
        // product there is nothing to split, so the power must be applied here. The earlier cases
        // have ruled out a + b being 0.
        const bool hit = chance(50 * b / (a + b));
        if (hit || a == 0)
            return raised(a, b - 1, 0);
    }
    // With one product and two or more powers, each factor gets exactly one power; any third one
    // is dropped.
    if (a == 1 && b >= 2) {
        if (!buildShape(left, 0, 1, 0, false) || !buildShape(right, 0, 1, 0, false))
            return false;
    } else {
        // This node uses up one product, so a - 1 remain to share. Two products and one power can
        // become a product of two terms times a raised term.
        const int ea = randomInt(0, a - 1);
        const int fb = randomInt(0, b);
        if (!buildShape(left, ea, fb, 0, false) || !buildShape(right, a - 1 - ea, b - fb, 0, false))
            return false;
    }
    out = MExpression::makeProduct(left, right);
    return true;
}

bool MExponentGenerator::randomProblemShape(MExpression& out)
{
    const MExponentSettings& s = current();
    // Reset so that a problem of one term reports 0 as its previous signature instead of a
    // leftover.
    m_termSignature = 0;
    m_previousTermSignature = 0;
    int a = 0;
    int b = 0;
    int c = s.quotientProperty ? 1 : 0;
    if (s.productProperty) {
        const int twoPercent = s.quotientProperty || s.powerProperty ? 10 : 15;
        a = chance(twoPercent) ? 2 : 1;
    }
    if (s.powerProperty) {
        // About 80 percent get one power; the rest divide 66 to 34, so roughly 13 percent get two
        // and 7 percent three.
        if (s.quotientProperty)
            b = chance(80) ? 1 : (chance(66) ? 2 : 3);
        else if (s.productProperty)
            b = chance(15) ? 2 : 1;
        else
            b = 1;
    }
    return buildShape(out, a, b, c, false);
}

namespace {

// Packs three kinds into one number, two decimal digits for each of the lower two: kinds 3, 2 and
// 1 give 30201.
int exponentShapeCode(const MExpression& e)
{
    return e.kind() * 10000 + e.firstNonTermOperandKind() * 100 + e.firstNonTermKindInFirstComplexOperand();
}

} // namespace

// Redraws until a problem passes the filter. first draws a new numeric base; wrong answers pass
// false and keep the base of the question. identity may be null, which skips the fingerprint.
bool MExponentGenerator::makeProblem(MExpression& question, MExpression& answer, Identity* identity, bool first)
{
    const MExponentSettings& s = current();
    for (;;) {
        if (!m_attempts.next() || !randomProblemShape(question))
            return false;
        answer = question;
        answer.simplify(SIMPLIFY_STANDARD);
        if (!s.useVariables) {
            if (first) {
                int value = 0;
                do {
                    // A base of 1 or -1 would make its powers trivial.
                    if (!m_attempts.next())
                        return false;
                    randomCoefficient(m_numericBase, &value);
                } while (value == 1 || value == -1);
            }
            // The answer was simplified while the base was still a letter, so o^3 times o^4
            // collects to o^7 before the number goes in. Substituting earlier would lose that
            // exponent form.
            answer.substitute('o', m_numericBase, 1);
            question.substitute('o', m_numericBase, 1);
            question.simplify(SIMPLIFY_TIDY_PRODUCTS);
        }
        double largest = 0.0;
        // Redraws a question that is already a single term, an illegal answer and an answer whose
        // largest number truncates to more than 10000.
        if (question.kind() == KindTerm || !answer.isLegal() || !answer.largestMagnitude(&largest)
            || truncateToInt(largest) > 10000)
            continue;
        break;
    }
    answer.alphabetizeLetters();
    if (identity) {
        identity->values[0] = exponentShapeCode(question);
        identity->values[1] = exponentShapeCode(answer);
        // Evaluates a copy of the answer at fixed letter values, so that answers of the same shape
        // can still differ in identity.
        MExpression valued(answer);
        const MExpression* letters[3] = {&m_variable1, &m_variable2, &m_variable3};
        const double values[3] = {-1.0, 0.8, 1.0};
        for (int i = 0; i < 3; ++i) {
            const char letter = letters[i]->onlyVariable();
            if (letter)
                valued.substitute(letter, MExpression(values[i]), 1);
        }
        double v = 0.0;
        if (!valued.approximate(&v, 'x', 0.0))
            v = 0.0;
        // The whole part and four decimals are stored apart: -2.75 gives -2 and -7500. A failed
        // evaluation stores two zeros.
        const double whole = std::trunc(v);
        identity->values[2] = truncateToInt(whole);
        identity->values[3] = truncateToInt((v - whole) * 10000.0);
        identity->values[4] = m_previousTermSignature;
        identity->values[5] = m_termSignature;
    }
    return true;
}

MExpQuestion* MExponentGenerator::generateQuestion()
{
    const MExponentSettings& s = current();
    m_attempts.restart();
    const int m = s.numberLimit();
    const char* const topic = runtimeClass()->name().data();
    MExpression question;
    MExpression answer;
    Identity identity;
    do {
        // Everything is reset on each pass, since letters the settings don't use must stay 1. An
        // answer equivalent to 0 brings the loop back here.
        m_numericBase = MExpression(0);
        m_variable1 = MExpression(1);
        m_variable2 = MExpression(1);
        m_variable3 = MExpression(1);
        if (!s.useVariables)
            m_variable1 = MExpression("o");
        else if (s.variablesIndex == 0)
            randomVariableExpression(m_variable1, "xxxxnnnabmvrp");
        else if (s.variablesIndex == 1)
            randomVariablePair(m_variable1, m_variable2, "xyxyxyxymnabuv");
        else
            randomVariableTriple(m_variable1, m_variable2, m_variable3, "xyzabcmnppqrmpqxyzxyzxyz");
        if (!makeProblem(question, answer, &identity, true))
            return m_attempts.cannotMakeQuestion(topic);
    } while (MExpression::isEquivalent(answer, MExpression(0)));

    auto* q = new MExpQuestion;
    q->setFormat(s.multipleChoice ? 8 : 9);
    q->setNumChoices(MPreferences::global().numChoices);
    q->setAnswersRevealed(m_answersRevealed);
    const int* v = identity.values;
    q->setIdentityConstants(IdentityKind, v[0], v[1], v[2], v[3], v[4], v[5]);
    q->setPrompt("Simplify: ");
    // Replaces the title set at construction, because the user may have changed the properties
    // since then.
    m_description = titleFor(s);
    q->setQuestionMath(MMathList(MMathObject(question)));
    if (dropsRepeat(*q)) {
        delete q;
        return nullptr;
    }
    q->setChoice(0, MMathObject(answer), 1);

    // Answers of other random problems of the same kind; after 50 attempts changed by a factor or
    // an addend.
    int attempts = 0;
    int index = 1;
    while (index <= 4) {
        MExpression other;
        MExpression candidate;
        // The letters and base stay as drawn for the question, so the wrong answers look related
        // to it. Term signatures are overwritten here, but identity already holds its copies.
        if (!makeProblem(other, candidate, nullptr, false) || !m_attempts.next()) {
            delete q;
            return m_attempts.cannotMakeQuestion(topic);
        }
        // The count runs over all four slots without a reset, so from the 51st candidate on each
        // one is altered.
        if (++attempts > 50) {
            MExpression n;
            if (chance(50)) {
                // Starts at 2 because a factor of 1 changes nothing; numberLimit is at least 2, so
                // the range is not empty.
                randomNumberExpression(n, 2, m, RandomInteger, true);
                candidate.multiplyBy(n);
            } else {
                randomNumberExpression(n, -m, m, RandomInteger, true);
                candidate.add(n);
            }
            candidate.simplify(SIMPLIFY_STANDARD);
            candidate.alphabetizeLetters();
        }
        if (q->setChoice(index, MMathObject(candidate), 0))
            ++index;
    }
    q->shuffleChoices(1);
    return q;
}
