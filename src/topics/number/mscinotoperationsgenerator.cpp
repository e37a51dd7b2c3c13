/*
 * Makes questions that multiply, divide or raise numbers in scientific notation, with one right
 * and four wrong choices. generateQuestion restarts the attempt budget, has makeProblem draw the
 * operands and settle the operation, then derives the wrong choices from the right result. Drawing
 * the power and searching for wrong choices spend the same budget, so settings that cannot be met
 * end in a null question and not in an endless loop.
 */
#include "mscinotoperationsgenerator.h"

#include "carchive.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mscinumber.h"
#include "randomfunctions.h"
#include "scinotationtopics.h"

#include <vector>

VELTO_IMPLEMENT_SERIAL(MSciNotOperationsGenerator, "CObject", 1)

MSciNotOperationsGenerator::MSciNotOperationsGenerator()
{
    m_directions = "Simplify.  Write each answer in scientific notation.";
    m_description = "Multiplying Numbers in Scientific Notation";
}

MSciNotOperationsGenerator::~MSciNotOperationsGenerator() = default;

void MSciNotOperationsGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The fields are passed in archive order, with operation in the place where the writing topic
    // keeps notation. settingsLoaded follows only a load, once the fields hold the stored values.
    serializeSciNotationSettings(ar, multipleChoice, sizeIndex, operation, includeAlmost);
    if (ar.isLoading())
        settingsLoaded();
}

bool MSciNotOperationsGenerator::makeProblem(MExpression* shown, MMathObject* answer, MSciNumber* a,
                                             MSciNumber* b, MSciNumber* r, int* p, int identity[3])
{
    const MSciNotOperationsSettings& s = current();
    const int maxExponent = sciNotationMaxExponent(s.sizeIndex);
    const int almostPercent = s.includeAlmost ? AlmostPercent : 0;
    MSciNumber::random(a, almostPercent, maxExponent);
    MSciNumber::random(b, almostPercent, maxExponent);
    // A power of 1 would give a back unchanged, so it is drawn again. p is drawn for products and
    // quotients as well, so each problem takes at least one attempt here.
    do {
        if (!m_attempts.next())
            return false;
        *p = randomInt(-maxExponent, maxExponent, true);
    } while (*p == 1);

    int made = Power;
    switch (s.operation) {
    case 0:
        made = Product;
        break;
    case 1:
        made = Quotient;
        break;
    case 3:
        // Products get 34 in 100 and the other 66 are halved, so each operation comes up about a
        // third of the time.
        made = chance(34) ? Product : (chance(50) ? Quotient : Power);
        break;
    default:
        break;
    }

    identity[0] = made;
    identity[1] = a->identityKey();
    // A power question does not show b. With b's key here, the same question would get a new
    // identity whenever the unused b differed.
    identity[2] = made == Power ? *p : b->identityKey();
    *shown = question(made, *a, *b, *p);
    *r = result(made, *a, *b, *p);
    *answer = MMathObject(r->toExpression());
    return true;
}

MSciNumber MSciNotOperationsGenerator::result(int made, const MSciNumber& a, const MSciNumber& b, int p)
{
    const MSciNumber r = made == Product ? a.multiply(b) : (made == Quotient ? a.divide(b) : a.power(p));
    // A mantissa rounded up to 10 is not scientific notation: 10 x 10^7 is written 1 x 10^8.
    return sciNotationNormalised(r);
}

MExpression MSciNotOperationsGenerator::question(int made, const MSciNumber& a, const MSciNumber& b, int p)
{
    if (made == Product) {
        MExpression product = MExpression::makeProduct(a.toExpression(), b.toExpression());
        product.setDisplayOption(ProductSignNone, true);
        return product;
    }
    if (made == Quotient)
        return MExpression::makeQuotient(a.toExpression(), b.toExpression());
    return MExpression::makePower(a.toExpression(), MExpression(p));
}

MSciNumber MSciNotOperationsGenerator::wrongOperation(int made, const MSciNumber& a, const MSciNumber& b,
                                                      const MSciNumber& working)
{
    // For 6 x 10^5 times 4 x 10^2 the key is 2.4 x 10^8 and this gives 1.5 x 10^3. The 0 stands in
    // for the power, which result reads only for powers.
    if (made == Product)
        return result(Quotient, a, b, 0);
    if (made == Quotient)
        return result(Product, a, b, 0);
    // (3 x 10^2)^2 is 9 x 10^4. While working still holds that result this gives 3 x 10^4, the
    // mistake of raising only the power of ten.
    return MSciNumber(a.mantissa(), working.exponent());
}

MExpQuestion* MSciNotOperationsGenerator::generateQuestion()
{
    m_attempts.restart();
    MExpression shown;
    MMathObject answer;
    MSciNumber a;
    MSciNumber b;
    MSciNumber r;
    int p = 0;
    int identity[3] = {0, 0, 0};
    if (!makeProblem(&shown, &answer, &a, &b, &r, &p, identity))
        return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());

    MExpQuestion* q = newSciNotationQuestion(current().multipleChoice, m_answersRevealed, IdentityKind, identity[0],
                                             identity[1], identity[2]);
    q->setPrompt("Simplify.  Write in scientific notation: ");
    q->setQuestionMath(MMathList(MMathObject(shown)));
    // A dropped repeat also returns null, so null does not always mean that the budget is spent.
    // The question has not been handed out yet and must be deleted here.
    if (dropsRepeat(*q)) {
        delete q;
        return nullptr;
    }
    q->setChoice(0, answer, 1);

    // Mostly the typical mistakes of scientific notation, one on top of the last (a refused
    // attempt is not undone); otherwise the other operation's result. The numbers offered are
    // compared by value as they print, besides the question's own comparison, and one whose
    // mantissa drifted into exponent form is not offered.
    std::vector<MSciNumber> offered{r};
    MSciNumber working = r;
    // i advances only when a choice is accepted, so the attempt check is what ends a search that
    // keeps failing.
    for (int i = 1; i <= 4;) {
        if (!m_attempts.next()) {
            delete q;
            return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
        }
        // The second test lifts the share of typical mistakes for the first wrong choice from 66
        // to about 97 in 100 (66 + 34 x 0.9).
        if (chance(66) || (i == 1 && chance(90))) {
            working.perturb();
            working = sciNotationTidied(working);
        } else {
            // For products and quotients this gives the same number each time, so after it has
            // been accepted once it is refused below. It still becomes the number that the next
            // mistake starts from.
            working = wrongOperation(identity[0], a, b, working);
        }
        bool refused = !sciNotationPrintsPlainly(working);
        // offered starts with the key, so this also refuses a wrong choice that has come back to
        // the right value.
        for (const MSciNumber& earlier : offered)
            refused = refused || sciNotationSameValue(earlier, working);
        if (refused)
            continue;
        if (q->setChoice(i, MMathObject(working.toExpression()), 0)) {
            offered.push_back(working);
            ++i;
        }
    }
    q->shuffleChoices(1);
    return q;
}
