/*
 * Builds, copies, moves and destroys the nodes of an expression tree, and manages the math object
 * that a node of a payload kind holds. A node keeps plain pointers to its operands and payload and
 * deletes them itself, so copying clones the whole subtree, while moving hands the pointers over
 * and clears them in the source. The arithmetic helpers only build structure: they wrap copies in
 * a new sum, product or quotient and leave simplification to a later pass. Most payload functions
 * switch on the node's kind to find the pointer to use, so kind and pointer have to be set
 * together.
 */
#include "mexpression.h"
#include "simplifywork.h"

#include "mathfonts.h"

#include "carchive.h"
#include "mevaluation.h"
#include "mexpvector.h"
#include "mintegral.h"
#include "mintpolynomial.h"
#include "mmatrix.h"
#include "mmathobject.h"
#include "mnumber.h"
#include "msummation.h"
#include "mvariablelist.h"
#include "mvectorvar.h"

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

// The state keeps its default, StateStandard, because a plain integer has nothing left to
// simplify.
MExpression::MExpression(int n) : m_term(n)
{
}

MExpression::MExpression(double x)
{
    // Catches NaN and both infinities. The node becomes illegal instead of carrying a value that
    // later arithmetic would spread.
    if (!std::isfinite(x)) {
        m_kind = KindIllegal;
        m_state = StateChanged;
        return;
    }
    m_term = MTerm(MNumber(x));
}

// Marked changed, unlike the int and double constructors, so that the node is not taken for one
// that the standard pass has already handled.
MExpression::MExpression(const MNumber& number) : m_term(number), m_state(StateChanged)
{
}

MExpression::MExpression(const MTerm& term) : m_term(term), m_state(StateChanged)
{
}

// The subscript is copied into a new object that goes straight to the variable power. The node
// keeps no pointer of its own to it, and the caller's expression stays untouched.
MExpression::MExpression(char letter, int exponent, const MExpression& subscript)
    : m_term(MVariablePower(letter, exponent, new MMathObject(subscript))), m_state(StateChanged)
{
}

// Both operands must be heap nodes that belong to no other tree, because the destructor deletes
// them.
MExpression::MExpression(int kind, MExpression* a, MExpression* b) : m_kind(kind), m_state(StateChanged)
{
    // The assertion vanishes in builds without debug checks. The tests below then keep a null
    // pointer out of the operand list, at the price of a node with fewer operands than its kind
    // expects.
    Q_ASSERT(a && b);
    if (a)
        m_operands.append(a);
    if (b)
        m_operands.append(b);
}

// A first pass counts the non-zero coefficients, since that count decides the shape: none gives
// the constant 0, one gives a single leaf, more give a sum. For coefficients −5, 0, 3 (powers 0 to
// 2) the count is 2, and the descending result is the sum of 3x² and −5.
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
    // The member defaults already describe the simplified constant 0, so nothing has to be set.
    if (nonZero == 0)
        return;

    // c·letter^i, or the constant c for i = 0; normalised when c is an integer and letter is not i.
    auto termOfPower = [&](int i) {
        const int c = polynomial.coefficient(i);
        return i == 0 ? MTerm(c) : MTerm(MNumber(c), MVariablePower(letter, i));
    };

    // A sum needs at least two operands, so a lone term becomes the node itself. With one non-zero
    // coefficient, highest is the power of exactly that term.
    if (nonZero == 1) {
        m_term = termOfPower(highest);
        return;
    }

    m_kind = KindSum;
    m_operands.reserve(nonZero);
    for (int step = 0; step <= degree; ++step) {
        // With degree 2, descending order visits the powers 2, 1, 0 and ascending order 0, 1, 2.
        const int i = ascending ? step : degree - step;
        if (polynomial.coefficient(i) != 0)
            m_operands.append(new MExpression(termOfPower(i)));
    }
    // The term constructor marked each leaf changed. This brings the leaves in line with the sum,
    // whose own state is StateStandard by default.
    for (MExpression* child : m_operands)
        child->setState(StateStandard);
}

// A deep copy. State and measured box come along, so a simplified or measured tree need not be
// processed again after copying.
MExpression::MExpression(const MExpression& other)
    : MPrintable(), m_kind(other.m_kind), m_term(other.m_term), m_quotientStyle(other.m_quotientStyle),
      m_productSignStyle(other.m_productSignStyle), m_negativeConstantStyle(other.m_negativeConstantStyle),
      m_imaginaryStyle(other.m_imaginaryStyle), m_angleUnit(other.m_angleUnit), m_state(other.m_state),
      m_sizeCached(other.m_sizeCached), m_sizeBox(other.m_sizeBox)
{
    // Charged once per node, because the operands are copied through this same constructor: a sum
    // of two leaves charges three times.
    SimplifyWorkScope::chargeCopy();
    // The payload pointers of the new node are still null here, so a payload is always cloned into
    // a fresh object and never shared.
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
    // Without these resets both nodes would delete the same payload objects.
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
    // The list holds plain pointers, so the operands must be deleted explicitly. Each operand's
    // destructor does the same for its own, which removes the subtree recursively.
    m_operands.deleteAll();
    m_operands.release();
}

// The source must not lie inside this node's operands or payload, because those are deleted before
// the source is read. Use assign when it might.
MExpression& MExpression::moveAssign(MExpression& source)
{
    // Without this test a self-move would delete the node's own operands and payload and then try
    // to take them over.
    if (&source == this)
        return *this;
    m_operands.deleteAll();
    deletePayloads();

    m_kind = source.m_kind;
    m_state = source.m_state;
    // The cached box stays valid because the content and the display options it was measured with
    // move along with it.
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
    // Only a term leaf gives its term a meaning. For any other kind the node keeps its earlier
    // term, so read the term only after checking that the kind is KindTerm.
    if (m_kind == KindTerm)
        m_term.copyFrom(source.m_term);
    return *this;
}

// If copying throws, for instance when memory runs out, the target has not been touched yet.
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
    // The constructor takes over the pointers it is given, so the builders pass it fresh copies
    // and the caller keeps a and b.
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
    // The sign becomes a separate factor and no coefficient is changed: the negative of 3x is the
    // product of −1 and 3x until it is simplified.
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
    // x + 1 multiplied by 3 becomes a product of the two. Multiplying that by y appends a third
    // factor instead of nesting products. A b that is itself a product still goes in as one single
    // factor.
    if (m_kind != KindProduct) {
        auto* former = new MExpression;
        // The former content moves into a new child, which leaves this node's operand list empty,
        // so that the child becomes the first factor.
        former->takeContents(*this);
        m_kind = KindProduct;
        m_operands.append(former);
    }
    m_operands.append(factor);
    // Needed on both paths, since appending to an existing product changes neither its state nor
    // its cached box.
    setState(StateChanged);
    return *this;
}

// Sums are not flattened, unlike products in multiplyBy: adding c to a + b gives a sum whose first
// operand is the sum a + b. Because makeSum copies both sides first, b may be this node or a part
// of it.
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
// A payload is a math object (matrix, summation, evaluation, integral, vector variable or vector)
// owned by the node. Only the payload of the node's kind is looked at; a node made illegal keeps
// its payloads until it is reset or deleted.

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
    // Each pointer is cleared before its object is deleted, so a second call does nothing. All
    // slots are emptied whatever the kind, because an illegal node may still hold an object that
    // its kind no longer names.
    delete std::exchange(m_matrix, nullptr);
    delete std::exchange(m_summation, nullptr);
    delete std::exchange(m_evaluation, nullptr);
    delete std::exchange(m_integral, nullptr);
    delete std::exchange(m_vectorVariable, nullptr);
    delete std::exchange(m_vector2D, nullptr);
    delete std::exchange(m_vector3D, nullptr);
}

namespace {

// Shared by the setPayload overloads. Detaching, deleting, storing and setting the kind must stay
// in this order: clearing the slot first is what keeps deletePayloads from deleting an object the
// node already held there.
template <typename T>
void attachPayload(MExpression& e, MOperandList& operands, T*& slot, T* object, int kind)
{
    // The object may hang below this node: detach it before anything is deleted.
    if (slot == object)
        slot = nullptr;
    // The object must no longer be owned by one of these operands, since they are deleted with
    // everything they hold.
    operands.deleteAll();
    e.deletePayloads();
    // A null object leaves a node of a payload kind without its payload, a condition that
    // hasPayloadOfKind reports as false.
    slot = object;
    e.setKind(kind);
    e.markChanged();
}

// Copies source's object into target's slot, reusing an object already there.
template <typename T>
void copyPayload(T* const& source, T*& target)
{
    // A source without its object leaves the target's slot as it was, and the second test skips
    // copying an object onto itself.
    if (!source || source == target)
        return;
    if (target)
        *target = *source;
    else
        target = new T(*source);
}

} // namespace

// The pointer type selects the overload, and each overload names its slot and kind together, so
// the two cannot drift apart.
void MExpression::setPayload(MMatrix* matrix)
{
    attachPayload(*this, m_operands, m_matrix, matrix, KindMatrix);
}

void MExpression::setPayload(MSummation* summation)
{
    attachPayload(*this, m_operands, m_summation, summation, KindSummation);
}

void MExpression::setPayload(MEvaluation* evaluation)
{
    attachPayload(*this, m_operands, m_evaluation, evaluation, KindEvaluation);
}

void MExpression::setPayload(MIntegral* integral)
{
    attachPayload(*this, m_operands, m_integral, integral, KindIntegral);
}

void MExpression::setPayload(MVectorVar* vector)
{
    attachPayload(*this, m_operands, m_vectorVariable, vector, KindVectorVariable);
}

void MExpression::setPayload(MExpVector2D* vector)
{
    attachPayload(*this, m_operands, m_vector2D, vector, KindVector2D);
}

void MExpression::setPayload(MExpVector3D* vector)
{
    attachPayload(*this, m_operands, m_vector3D, vector, KindVector3D);
}

bool MExpression::hasPayloadOfKind() const
{
    return payloadPrintable() != nullptr;
}

// Ownership stays with the node. A matrix node that was made illegal returns null here even though
// m_matrix is still set, because only the current kind counts.
MPrintable* MExpression::payloadPrintable() const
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
        return nullptr;
    }
}

bool MExpression::isEvaluationAtPoint() const
{
    // The pointer is tested as well, because setKind can change the kind without supplying an
    // object.
    return m_kind == KindEvaluation && m_evaluation && m_evaluation->form() == 1;
}

void MExpression::clonePayloadsFrom(const MExpression& source)
{
    // Only the payload of the node's own kind is copied.
    source.copyPayloadInto(*this);
}

// This node's kind selects the slot. The target's kind is not set here and its other slots are not
// cleared, so the caller takes care of both, as the copy constructor does by setting the kind
// first.
void MExpression::copyPayloadInto(MExpression& target) const
{
    switch (m_kind) {
    case KindMatrix:
        copyPayload(m_matrix, target.m_matrix);
        break;
    case KindSummation:
        copyPayload(m_summation, target.m_summation);
        break;
    case KindEvaluation:
        copyPayload(m_evaluation, target.m_evaluation);
        break;
    case KindIntegral:
        copyPayload(m_integral, target.m_integral);
        break;
    case KindVectorVariable:
        copyPayload(m_vectorVariable, target.m_vectorVariable);
        break;
    case KindVector2D:
        copyPayload(m_vector2D, target.m_vector2D);
        break;
    case KindVector3D:
        copyPayload(m_vector3D, target.m_vector3D);
        break;
    default:
        break;
    }
}

// A missing payload writes nothing, because the cast of a null pointer yields null. loadPayload
// reads an object for every payload kind, so reader and writer stay in step only when the node has
// its object.
void MExpression::storePayload(CArchive& ar) const
{
    // The payload's own archive form, without a class tag.
    if (CObject* object = dynamic_cast<CObject*>(payloadPrintable()))
        object->serialize(ar);
}

void MExpression::loadPayload(CArchive& ar, int kind)
{
    // An object of the kind already held is reused; otherwise a fresh one reads itself.
    switch (kind) {
    // The kind comes from the caller and m_kind is not changed here, so the caller must set the
    // node's kind to match what was read.
    case KindMatrix:
        if (!m_matrix)
            m_matrix = new MMatrix;
        m_matrix->serialize(ar);
        break;
    case KindSummation:
        if (!m_summation)
            m_summation = new MSummation;
        m_summation->serialize(ar);
        break;
    case KindEvaluation:
        if (!m_evaluation)
            m_evaluation = new MEvaluation;
        m_evaluation->serialize(ar);
        break;
    case KindIntegral:
        if (!m_integral)
            m_integral = new MIntegral;
        m_integral->serialize(ar);
        break;
    case KindVectorVariable:
        if (!m_vectorVariable)
            m_vectorVariable = new MVectorVar;
        m_vectorVariable->serialize(ar);
        break;
    case KindVector2D:
        if (!m_vector2D)
            m_vector2D = new MExpVector2D;
        m_vector2D->serialize(ar);
        break;
    case KindVector3D:
        if (!m_vector3D)
            m_vector3D = new MExpVector3D;
        m_vector3D->serialize(ar);
        break;
    default:
        break;
    }
}

// A missing payload counts as containing nothing. The node's own kind and operands are not
// examined here.
bool MExpression::payloadContainsKindOrVariable(int code) const
{
    switch (m_kind) {
    case KindMatrix:
        return m_matrix && m_matrix->containsKindOrVariable(code);
    case KindSummation:
        return m_summation && m_summation->containsKindOrVariable(code);
    case KindEvaluation:
        return m_evaluation && m_evaluation->containsKindOrVariable(code);
    case KindIntegral:
        return m_integral && m_integral->containsKindOrVariable(code);
    case KindVectorVariable:
        return m_vectorVariable && m_vectorVariable->containsKindOrVariable(code);
    case KindVector2D:
        return m_vector2D && m_vector2D->containsKindOrVariable(code);
    case KindVector3D:
        return m_vector3D && m_vector3D->containsKindOrVariable(code);
    default:
        return false;
    }
}

bool MExpression::payloadIsFlat() const
{
    // Matrices, summations and integrals fall to the default and are never flat. So do kinds
    // without a payload, for which false says nothing about the expression itself.
    switch (m_kind) {
    case KindEvaluation:
        return m_evaluation && m_evaluation->isFlat();
    case KindVectorVariable:
        return m_vectorVariable && m_vectorVariable->isFlat();
    case KindVector2D:
        return m_vector2D && m_vector2D->isFlat();
    case KindVector3D:
        return m_vector3D && m_vector3D->isFlat();
    default:
        return false;
    }
}

bool MExpression::payloadEquals(const MExpression& other, bool sameTree) const
{
    // These tests also guard the dereferences below: past this point both nodes have the same kind
    // and both hold the object for it.
    if (m_kind != other.m_kind || !hasPayloadOfKind() || !other.hasPayloadOfKind())
        return false;
    switch (m_kind) {
    case KindMatrix:
        return m_matrix->isEqual(*other.m_matrix);
    case KindSummation:
        return m_summation->isEqual(*other.m_summation);
    case KindEvaluation:
        return m_evaluation->isEqual(*other.m_evaluation);
    case KindIntegral:
        // Only the integral distinguishes the two comparisons; the other payloads are compared the
        // same way whatever sameTree says.
        return sameTree ? m_integral->isSameTree(*other.m_integral) : m_integral->isEqual(*other.m_integral);
    case KindVectorVariable:
        return m_vectorVariable->isEqual(*other.m_vectorVariable);
    case KindVector2D:
        return m_vector2D->components().isEqual(other.m_vector2D->components());
    case KindVector3D:
        return m_vector3D->components().isEqual(other.m_vector3D->components());
    default:
        return false;
    }
}

// Printable slots --------------------------------------------------------------------------------------

MLayoutBox MExpression::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    // A copy of the thread's default math font: layout may change the font it is given.
    QFont font(*defaultMathFont());
    MLayoutBox box;
    // The first three flags are parenthesize, omitSign and omitOne, and the last is
    // keepNegativeBare. All are off because a whole expression is drawn here, not an operand
    // inside a larger one. The result arrives through box, so the returned pointer is not needed.
    layout(&box, ctx, origin, &font, false, false, false, measureOnly != 0, false);
    return box;
}

CString MExpression::markup(int notation)
{
    return toMarkup(notation);
}
