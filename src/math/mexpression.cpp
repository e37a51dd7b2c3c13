#include "mexpression.h"

#include "mathfonts.h"

#include "carchive.h"
#include "mintpolynomial.h"
#include "mmathobject.h"
#include "mnumber.h"
#include "mvariablelist.h"

#include <QtGlobal>

#include <cmath>
#include <utility>

// The shared constants are built before ordinary static initialisers run, right after the terms.
[[gnu::init_priority(102)]] const MExpression MExpression::zero(0);
[[gnu::init_priority(102)]] const MExpression MExpression::one(1);
[[gnu::init_priority(102)]] const MExpression MExpression::two(2);
[[gnu::init_priority(102)]] const MExpression MExpression::three(3);
[[gnu::init_priority(102)]] const MExpression MExpression::four(4);
[[gnu::init_priority(102)]] const MExpression MExpression::ten(10);
[[gnu::init_priority(102)]] const MExpression MExpression::minusOne(-1);
// Built from their own terms rather than from the term constants, whose order of construction
// relative to this file is not fixed.
[[gnu::init_priority(102)]] const MExpression MExpression::constantE(MTerm('e', 1));
[[gnu::init_priority(102)]] const MExpression MExpression::imaginaryUnit(MTerm(MNumber(1, true)));

// Construction --------------------------------------------------------------------------------------

MExpression::MExpression() = default;

MExpression::MExpression(int n) : m_term(n)
{
}

MExpression::MExpression(double x)
{
    if (!std::isfinite(x)) {
        m_kind = KindIllegal;
        m_state = StateChanged;
        return;
    }
    m_term = MTerm(MNumber(x));
}

MExpression::MExpression(const MNumber& number) : m_term(number), m_state(StateChanged)
{
}

MExpression::MExpression(const MTerm& term) : m_term(term), m_state(StateChanged)
{
}

MExpression::MExpression(char letter, int exponent, const MExpression& subscript)
    : m_term(MVariablePower(letter, exponent, new MMathObject(subscript))), m_state(StateChanged)
{
}

MExpression::MExpression(int kind, MExpression* a, MExpression* b) : m_kind(kind), m_state(StateChanged)
{
    Q_ASSERT(a && b);
    if (a)
        m_operands.append(a);
    if (b)
        m_operands.append(b);
}

MExpression::MExpression(const MIntPolynomial& polynomial, char letter, bool ascending)
{
    const int degree = polynomial.degree();
    int nonZero = 0;
    int highest = -1;
    for (int i = 0; i <= degree; ++i) {
        if (polynomial.coefficient(i) != 0) {
            ++nonZero;
            highest = i;
        }
    }
    if (nonZero == 0)
        return;

    // c·letter^i, or the constant c for i = 0; normalised when c is an integer and letter is not i.
    auto termOfPower = [&](int i) {
        const int c = polynomial.coefficient(i);
        return i == 0 ? MTerm(c) : MTerm(MNumber(c), MVariablePower(letter, i));
    };

    if (nonZero == 1) {
        m_term = termOfPower(highest);
        return;
    }

    m_kind = KindSum;
    m_operands.reserve(nonZero);
    for (int step = 0; step <= degree; ++step) {
        const int i = ascending ? step : degree - step;
        if (polynomial.coefficient(i) != 0)
            m_operands.append(new MExpression(termOfPower(i)));
    }
    for (MExpression* child : m_operands)
        child->setState(StateStandard);
}

MExpression::MExpression(const MExpression& other)
    : MPrintable(), m_kind(other.m_kind), m_term(other.m_term), m_quotientStyle(other.m_quotientStyle),
      m_productSignStyle(other.m_productSignStyle), m_negativeConstantStyle(other.m_negativeConstantStyle),
      m_imaginaryStyle(other.m_imaginaryStyle), m_angleUnit(other.m_angleUnit), m_state(other.m_state),
      m_sizeCached(other.m_sizeCached), m_sizeBox(other.m_sizeBox)
{
    clonePayloadsFrom(other);
    m_operands.reserve(other.m_operands.count());
    for (const MExpression* child : other.m_operands)
        m_operands.append(new MExpression(*child));
}

MExpression::MExpression(MExpression&& other) noexcept
    : MPrintable(), m_kind(other.m_kind), m_term(std::move(other.m_term)), m_matrix(other.m_matrix),
      m_summation(other.m_summation), m_evaluation(other.m_evaluation), m_integral(other.m_integral),
      m_vectorVariable(other.m_vectorVariable), m_vector2D(other.m_vector2D), m_vector3D(other.m_vector3D),
      m_operands(std::move(other.m_operands)), m_quotientStyle(other.m_quotientStyle),
      m_productSignStyle(other.m_productSignStyle), m_negativeConstantStyle(other.m_negativeConstantStyle),
      m_imaginaryStyle(other.m_imaginaryStyle), m_angleUnit(other.m_angleUnit), m_state(other.m_state),
      m_sizeCached(other.m_sizeCached), m_sizeBox(other.m_sizeBox)
{
    other.m_matrix = nullptr;
    other.m_summation = nullptr;
    other.m_evaluation = nullptr;
    other.m_integral = nullptr;
    other.m_vectorVariable = nullptr;
    other.m_vector2D = nullptr;
    other.m_vector3D = nullptr;
}

MExpression::~MExpression()
{
    deletePayloads();
    m_operands.deleteAll();
    m_operands.release();
}

MExpression& MExpression::moveAssign(MExpression& source)
{
    if (&source == this)
        return *this;
    m_operands.deleteAll();
    deletePayloads();

    m_kind = source.m_kind;
    m_state = source.m_state;
    m_sizeCached = source.m_sizeCached;
    m_sizeBox = source.m_sizeBox;
    m_quotientStyle = source.m_quotientStyle;
    m_productSignStyle = source.m_productSignStyle;
    m_negativeConstantStyle = source.m_negativeConstantStyle;
    m_imaginaryStyle = source.m_imaginaryStyle;
    m_angleUnit = source.m_angleUnit;

    m_matrix = std::exchange(source.m_matrix, nullptr);
    m_summation = std::exchange(source.m_summation, nullptr);
    m_evaluation = std::exchange(source.m_evaluation, nullptr);
    m_integral = std::exchange(source.m_integral, nullptr);
    m_vectorVariable = std::exchange(source.m_vectorVariable, nullptr);
    m_vector2D = std::exchange(source.m_vector2D, nullptr);
    m_vector3D = std::exchange(source.m_vector3D, nullptr);
    m_operands.moveAssign(source.m_operands);
    if (m_kind == KindTerm)
        m_term.copyFrom(source.m_term);
    return *this;
}

MExpression& MExpression::assign(MExpression& target, const MExpression& source)
{
    if (&target == &source)
        return target;
    // The copy is made before the target is reset, so that a source inside the target's own
    // tree survives the reset.
    MExpression copy(source);
    return target.moveAssign(copy);
}

// Builders ------------------------------------------------------------------------------------------

MExpression MExpression::makeSum(const MExpression& a, const MExpression& b)
{
    return MExpression(KindSum, new MExpression(a), new MExpression(b));
}

MExpression MExpression::makeProduct(const MExpression& a, const MExpression& b)
{
    return MExpression(KindProduct, new MExpression(a), new MExpression(b));
}

MExpression MExpression::makeQuotient(const MExpression& a, const MExpression& b)
{
    return MExpression(KindQuotient, new MExpression(a), new MExpression(b));
}

MExpression MExpression::makePower(const MExpression& a, const MExpression& b)
{
    return MExpression(KindPower, new MExpression(a), new MExpression(b));
}

MExpression MExpression::makeNegative(const MExpression& a)
{
    return MExpression(KindProduct, new MExpression(-1), new MExpression(a));
}

MExpression MExpression::makeDifference(const MExpression& b) const
{
    return MExpression(KindSum, new MExpression(*this), new MExpression(makeNegative(b)));
}

MExpression& MExpression::multiplyBy(const MExpression& b)
{
    // Copied first: b may be this node or lie inside it.
    auto* factor = new MExpression(b);
    if (m_kind != KindProduct) {
        auto* former = new MExpression;
        former->takeContents(*this);
        m_kind = KindProduct;
        m_operands.append(former);
    }
    m_operands.append(factor);
    setState(StateChanged);
    return *this;
}

MExpression& MExpression::add(const MExpression& b)
{
    MExpression sum = makeSum(*this, b);
    takeContents(sum);
    return *this;
}

MExpression& MExpression::subtract(const MExpression& b)
{
    MExpression difference = makeDifference(b);
    takeContents(difference);
    return *this;
}

MExpression& MExpression::divideBy(const MExpression& b)
{
    MExpression quotient = makeQuotient(*this, b);
    takeContents(quotient);
    return *this;
}

// Payload services ------------------------------------------------------------------------------------
// A payload is a math object (matrix, summation, evaluation, integral, vector variable or vector),
// which is built with the math objects. Until those exist no node can hold one, and these services
// meet only null pointers. When they exist: delete by the virtual destructor, clone by the copy
// constructor, assign into an existing object, store and load by the object's serialize, and ask
// the object's own contains and flat tests.

bool MExpression::isPayloadKind(int kind)
{
    switch (kind) {
    case KindMatrix:
    case KindSummation:
    case KindEvaluation:
    case KindIntegral:
    case KindVectorVariable:
    case KindVector2D:
    case KindVector3D:
        return true;
    default:
        return false;
    }
}

void MExpression::deletePayloads()
{
    Q_ASSERT(!m_matrix && !m_summation && !m_evaluation && !m_integral && !m_vectorVariable && !m_vector2D
             && !m_vector3D);
    m_matrix = nullptr;
    m_summation = nullptr;
    m_evaluation = nullptr;
    m_integral = nullptr;
    m_vectorVariable = nullptr;
    m_vector2D = nullptr;
    m_vector3D = nullptr;
}

bool MExpression::hasPayloadOfKind() const
{
    switch (m_kind) {
    case KindMatrix:
        return m_matrix;
    case KindSummation:
        return m_summation;
    case KindEvaluation:
        return m_evaluation;
    case KindIntegral:
        return m_integral;
    case KindVectorVariable:
        return m_vectorVariable;
    case KindVector2D:
        return m_vector2D;
    case KindVector3D:
        return m_vector3D;
    default:
        return false;
    }
}

void MExpression::clonePayloadsFrom(const MExpression& source)
{
    Q_ASSERT(!source.hasPayloadOfKind());
}

void MExpression::copyPayloadInto(MExpression& target) const
{
    Q_ASSERT(!hasPayloadOfKind());
}

void MExpression::storePayload(CArchive& ar) const
{
    Q_ASSERT(!hasPayloadOfKind());
}

void MExpression::loadPayload(CArchive& ar)
{
    // No math object can be read yet: refuse the data rather than misread what follows.
    MArchiveCreateObjectFailed().throwSelf();
}

bool MExpression::payloadContainsKindOrVariable(int code) const
{
    Q_ASSERT(!hasPayloadOfKind());
    return false;
}

bool MExpression::payloadIsFlat() const
{
    Q_ASSERT(!hasPayloadOfKind());
    return false;
}

// Printable slots --------------------------------------------------------------------------------------

MLayoutBox MExpression::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    // A copy of the thread's default math font: layout may change the font it is given.
    QFont font(*defaultMathFont());
    MLayoutBox box;
    layout(&box, ctx, origin, &font, false, false, false, measureOnly != 0, false);
    return box;
}

CString MExpression::markup(int notation)
{
    return toMarkup(notation);
}
