#include "msquarerootgenerator.h"

#include "carchive.h"
#include "choiceforms.h"
#include "mexactvalue.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "randompickers.h"
#include "roundingfunctions.h"

#include <cmath>
#include <utility>

namespace {

// Largest radicand and root bound by size; any other size has its own pair.
constexpr int squareRootLargest[] = {20, 40, 70, 100, 150, 200, 260, 330, 500, 1000};
constexpr int squareRootBounds[] = {4, 6, 8, 10, 12, 14, 16, 18, 22, 31};
constexpr int squareRootOtherLargest = 13;
constexpr int squareRootOtherBound = 3;

bool squareRootSizeInTable(int sizeIndex)
{
    return sizeIndex >= 0 && sizeIndex <= 9;
}

double squareRootValue(const MExpression& e)
{
    double v = 0.0;
    return e.approximate(&v, 0, 0.0) ? v : 0.0;
}

MExpression squareRootIllegal()
{
    MExpression e;
    e.makeIllegal();
    return e;
}

// A rounded value written without binary noise: the nearest double to its decimal, and never -0.
MExpression squareRootRoundedNumber(double v, int subdivisions)
{
    const double rounded = roundToSubdivision(v, subdivisions);
    const double clean = double(roundToInt(rounded * subdivisions)) / subdivisions;
    return MExpression(clean == 0.0 ? 0.0 : clean);
}

} // namespace

int MSquareRootSettings::largestRadicand() const
{
    return squareRootSizeInTable(sizeIndex) ? squareRootLargest[sizeIndex] : squareRootOtherLargest;
}

int MSquareRootSettings::rootBound() const
{
    return squareRootSizeInTable(sizeIndex) ? squareRootBounds[sizeIndex] : squareRootOtherBound;
}

VELTO_IMPLEMENT_SERIAL(MSquareRootGenerator, "CObject", 1)

MSquareRootGenerator::MSquareRootGenerator()
{
    m_directions = "DIRECTIONS NOT SET";
    m_description = "Squares and Square Roots";
}

MSquareRootGenerator::~MSquareRootGenerator() = default;

void MSquareRootGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    serializeSettings(ar, ArchiveVersion, {&multipleChoice, &sizeIndex, &numberType, &accuracy, &useNegative});
}

int MSquareRootGenerator::largestNumber() const
{
    return current().largestRadicand();
}

MExpression MSquareRootGenerator::pickRadicand(int* value1000)
{
    const MSquareRootSettings& s = current();
    const int largest = s.largestRadicand();
    const int bound = s.rootBound();
    *value1000 = 0;
    if (s.numberType == 1) {
        const int limit = s.accuracy == 0 ? bound : largest;
        int x = 0;
        int y = 0;
        do {
            if (!m_attempts.next())
                return squareRootIllegal();
            x = randomInt(1, limit);
            y = randomInt(1, limit);
        } while (x == y);
        if ((x > y && chance(85)) || y == 1)
            std::swap(x, y);
        const int numerator = s.accuracy == 0 ? x * x : x;
        const int denominator = s.accuracy == 0 ? y * y : y;
        *value1000 = truncateToInt(numerator * 1000.0 / denominator);
        return MExpression::makeQuotient(MExpression(numerator), MExpression(denominator));
    }
    if (s.numberType == 2) {
        if (s.accuracy == 0) {
            // (k / 10)² from the integer k², so that the radicand carries no binary noise.
            const int k = randomInt(0, bound);
            *value1000 = k * k * 10;
            return MExpression(k * k / 100.0);
        }
        MExpression radicand;
        randomNumberExpressionWithValue(radicand, 0, largest, RandomDecimal, *value1000);
        return radicand;
    }
    // Integers, also for a number type that only a stored set can hold.
    int radicand = 0;
    if (s.accuracy == 0) {
        const int k = randomInt(0, bound);
        radicand = k * k;
    } else {
        radicand = randomInt(0, largest);
    }
    *value1000 = radicand * 1000;
    return MExpression(radicand);
}

bool MSquareRootGenerator::makeProblem(MExpression* question, MExpression* answer, int identity[6])
{
    const MSquareRootSettings& s = current();
    int negative = 0;
    int value1000 = 0;
    for (;;) {
        if (!m_attempts.next())
            return false;
        const MExpression radicand = pickRadicand(&value1000);
        if (!radicand.isLegal())
            return false;
        m_lastRadicand = radicand;
        MExpression root;
        MExpression::makeRoot(&root, MExpression(2), radicand);
        if (s.useNegative && chance(50) && value1000 != 0) {
            negative = 1;
            *question = MExpression::makeNegative(root);
        } else {
            negative = 0;
            *question = root;
        }
        if (s.accuracy != 1)
            break;
        // Roots near a half are never asked for rounding to whole numbers.
        const double magnitude = std::fabs(squareRootValue(*question));
        const double fraction = magnitude - std::floor(magnitude);
        if (fraction < 0.25 || fraction > 0.75)
            break;
    }
    *answer = answerForm(*question);
    identity[0] = negative;
    identity[1] = value1000;
    for (int i = 2; i < 6; ++i)
        identity[i] = 0;
    return true;
}

MExpression MSquareRootGenerator::answerForm(const MExpression& e) const
{
    const int accuracy = current().accuracy;
    const double v = squareRootValue(e);
    if (accuracy == 0) {
        MExpression exact(e);
        exact.simplify(SIMPLIFY_STANDARD);
        exact.randomlyMixQuotients(100);
        return exact;
    }
    // Accuracy 2 and any value only a stored set can hold round to tenths.
    return squareRootRoundedNumber(v, accuracy == 1 ? 1 : 10);
}

MExpression MSquareRootGenerator::makeDistractor(const MExpression& answer)
{
    const MSquareRootSettings& s = current();
    const double v = squareRootValue(answer);
    const bool negative = v < 0;
    MExpression root;
    if (s.numberType != 1 && chance(99)) {
        double step = 1.0;
        double spread = 0.6;
        if (s.accuracy != 0 && s.accuracy != 1) {
            step = 0.1;
            spread = 0.3;
        } else if (s.numberType == 2) {
            step = 0.1;
        }
        const double g = randomValueNear(std::fabs(v), step, spread, 0.1, 9999999999.0, false, 0.0, 4);
        if (g == RandomFailure)
            return squareRootIllegal();
        // g is a whole number of steps; its square is written from that count, free of binary noise.
        const int k = roundToInt(g / step);
        const MExpression square =
            step == 1.0 ? MExpression(double(k) * k) : MExpression(double(k) * k / 100.0);
        MExpression::squareRootOf(&root, square);
    } else {
        int value1000 = 0;
        const MExpression radicand = pickRadicand(&value1000);
        // The root of 0 is never negated, as in the questions: beside a negative answer a fresh
        // radicand of 0 would be the one choice that is not negative.
        if (!radicand.isLegal() || (negative && value1000 == 0))
            return squareRootIllegal();
        MExpression::squareRootOf(&root, radicand);
    }
    if (negative)
        root = MExpression::makeNegative(root);
    return answerForm(root);
}

MExpQuestion* MSquareRootGenerator::generateQuestion()
{
    const MSquareRootSettings& s = current();
    m_attempts.restart();
    MExpression question;
    MExpression answer;
    int identity[6] = {0, 0, 0, 0, 0, 0};
    if (!makeProblem(&question, &answer, identity))
        return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());

    auto* q = new MExpQuestion;
    q->setFormat(s.multipleChoice ? 8 : 9);
    q->setNumChoices(MPreferences::global().numChoices);
    q->setAnswersRevealed(m_answersRevealed);
    q->setIdentityConstants(IdentityKind, identity[0], identity[1], identity[2], identity[3], identity[4],
                            identity[5]);

    switch (s.numberType) {
    case 0:
        m_description = "Squares and Square Roots with Integers";
        break;
    case 1:
        m_description = "Squares and Square Roots with Fractions";
        break;
    case 2:
        m_description = "Squares and Square Roots with Decimals";
        break;
    default:
        break;
    }
    if (s.accuracy == 0) {
        q->setPrompt("Simplify: ");
        m_directions = "Find each square root.";
    } else if (s.accuracy == 1) {
        q->setPrompt("Simplify. Round to the nearest whole number: ");
        m_directions = "Find each square root.  Round to the nearest whole number.";
    } else {
        q->setPrompt("Simplify. Round to the nearest tenth: ");
        m_directions = "Find each square root.  Round to the nearest tenth.";
    }

    q->setQuestionMath(MMathList(MMathObject(question)));
    if (dropsRepeat(*q)) {
        delete q;
        return nullptr;
    }
    q->setChoice(0, MMathObject(answer), 1);
    // Every choice is printed as the key is: a whole root among tenths (or tenths among whole
    // roots) is found without working. Values near the key in its form when the draws keep
    // missing it, of the key's sign. Roots of fractions keep to the roots of the radicands the
    // size allows (too few of them give no question).
    const choiceforms::NumberForm keyForm = choiceforms::printedForm(answer);
    MExactValue keyValue;
    bool formKept = s.numberType != 1 && keyForm.kind != choiceforms::NumberForm::None
        && choiceforms::printedValue(answer, &keyValue);
    int misses = 0;
    int nearby = 0;
    for (int i = 1; i <= 4;) {
        if (!m_attempts.next()) {
            delete q;
            return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
        }
        MExpression distractor;
        if (formKept && misses > 40) {
            MExactValue near;
            if (!choiceforms::nearbyValueInForm(keyValue, keyForm, ++nearby, &near)
                || !choiceforms::writeInForm(near, keyForm, &distractor)) {
                formKept = false;
                continue;
            }
            if (near.numerator < 0 && keyValue.numerator >= 0)
                continue;
        } else {
            distractor = makeDistractor(answer);
        }
        if (!distractor.isLegal())
            continue;
        if (formKept && !(choiceforms::printedForm(distractor) == keyForm)) {
            ++misses;
            continue;
        }
        if (q->setChoice(i, MMathObject(distractor), 0)) {
            ++i;
            misses = 0;
        }
    }
    q->shuffleChoices(1);
    return q;
}
