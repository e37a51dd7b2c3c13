#include "mexpression.h"

#include "carchive.h"

#include <algorithm>

// One node: marker 50, schema 3, the five display options, kind, state, the operand count for the
// kinds that store one, then the term, the payload or the operands as complete nodes. The older
// layout starts with three option values (the third combining the negative-constant and
// imaginary styles) and has no marker, schema or angle unit.

namespace {

constexpr qint32 layoutMarker = 50;
constexpr qint32 currentSchema = 3;
// The smallest node the data can hold: the older layout's three options, the kind and the state.
constexpr int smallestNodeBytes = 5 * 4;

bool isKnownKind(int kind)
{
    return (kind >= KindSum && kind <= KindNorm) || kind == KindIllegal;
}

bool hasStoredCount(int kind)
{
    switch (kind) {
    case KindSum:
    case KindProduct:
    case KindLimit:
    case KindComposition:
    case KindPrimeDerivative:
        return true;
    default:
        return false;
    }
}

// The number of operands of a kind that stores no count; 0 for kinds without operands.
int fixedArity(int kind)
{
    switch (kind) {
    case KindLeibnizDerivative:
        return 3;
    case KindQuotient:
    case KindPower:
    case KindRoot:
    case KindLog:
    case KindPermutations:
    case KindCombinations:
        return 2;
    case KindAbsoluteValue:
    case KindSin:
    case KindCos:
    case KindTan:
    case KindSec:
    case KindCsc:
    case KindCot:
    case KindArcsin:
    case KindArccos:
    case KindArctan:
    case KindArcsec:
    case KindArccsc:
    case KindArccot:
    case KindGreatestInteger:
    case KindFactorial:
    case KindNorm:
        return 1;
    default:
        return 0;
    }
}

// An operand count from the data, cut to the nodes that can still follow.
qint64 boundedCount(CArchive& ar)
{
    const qint32 stored = ar.readInt32();
    return std::clamp<qint64>(stored, 0, ar.bytesRemaining() / smallestNodeBytes);
}

void writeIllegalNode(CArchive& ar)
{
    ar.writeInt32(layoutMarker);
    ar.writeInt32(currentSchema);
    ar.writeInt32(QuotientBuiltUp);
    ar.writeInt32(ProductSignDot);
    ar.writeInt32(NegativeConstantsBare);
    ar.writeInt32(ImaginaryBare);
    ar.writeInt32(AngleDegrees);
    ar.writeInt32(KindIllegal);
    ar.writeInt32(StateChanged);
}

void storeOperand(CArchive& ar, const MExpression* operand)
{
    if (operand)
        MExpression::store(ar, *operand);
    else
        writeIllegalNode(ar);
}

// Counts one level of expression nesting on the archive, so that trees inside objects inside
// trees share one limit.
class NodeLevel
{
public:
    explicit NodeLevel(CArchive& ar) : m_archive(ar) { m_archive.setNestingDepth(m_archive.nestingDepth() + 1); }
    ~NodeLevel() { m_archive.setNestingDepth(m_archive.nestingDepth() - 1); }
    NodeLevel(const NodeLevel&) = delete;
    NodeLevel& operator=(const NodeLevel&) = delete;

private:
    CArchive& m_archive;
};

} // namespace

CArchive& MExpression::store(CArchive& ar, const MExpression& e)
{
    // A payload kind without its object cannot write the payload's form; it is written as an
    // illegal node so that the data stays readable.
    if (isPayloadKind(e.m_kind) && !e.hasPayloadOfKind()) {
        writeIllegalNode(ar);
        return ar;
    }

    ar.writeInt32(layoutMarker);
    ar.writeInt32(currentSchema);
    ar.writeInt32(e.m_quotientStyle);
    ar.writeInt32(e.m_productSignStyle);
    ar.writeInt32(e.m_negativeConstantStyle);
    ar.writeInt32(e.m_imaginaryStyle);
    ar.writeInt32(e.m_angleUnit);
    ar.writeInt32(e.m_kind);
    ar.writeInt32(e.m_state);

    const int count = e.m_operands.count();
    if (hasStoredCount(e.m_kind)) {
        ar.writeInt32(count);
        for (const MExpression* operand : e.m_operands)
            storeOperand(ar, operand);
    } else if (e.m_kind == KindTerm) {
        e.m_term.store(ar);
    } else if (isPayloadKind(e.m_kind)) {
        e.storePayload(ar);
    } else {
        // The reader takes the number of operands from the kind: exactly that many are written,
        // a missing one as an illegal node (a Leibniz derivative written with two operands gets
        // an illegal variable), extra ones not at all.
        const int arity = fixedArity(e.m_kind);
        for (int i = 0; i < arity; ++i)
            storeOperand(ar, i < count ? e.m_operands.at(i) : nullptr);
    }
    return ar;
}

CArchive& MExpression::load(CArchive& ar, MExpression& e)
{
    loadNode(ar, e);
    return ar;
}

void MExpression::loadNode(CArchive& ar, MExpression& e)
{
    e.makeIllegal();
    e.m_term.clearCachedSize();

    // A tree nested deeper than any document holds is read past and stays illegal.
    if (ar.nestingDepth() >= CArchive::MaxNestingDepth) {
        skipNodes(ar, 1);
        return;
    }
    NodeLevel level(ar);

    const qint32 first = ar.readInt32();
    if (first == layoutMarker) {
        const qint32 schema = ar.readInt32();
        if (schema > currentSchema)
            throwFutureVersionError();
        e.m_quotientStyle = ar.readInt32();
        e.m_productSignStyle = ar.readInt32();
        e.m_negativeConstantStyle = ar.readInt32();
        e.m_imaginaryStyle = ar.readInt32();
        e.m_angleUnit = ar.readInt32();
    } else {
        e.m_quotientStyle = first;
        e.m_productSignStyle = ar.readInt32();
        const qint32 combined = ar.readInt32();
        if (combined > 1000) {
            e.m_negativeConstantStyle = combined / 1000;
            e.m_imaginaryStyle = combined % 1000;
        } else {
            e.m_negativeConstantStyle = combined;
        }
    }

    const qint32 kind = ar.readInt32();
    const qint32 state = ar.readInt32();
    // An unknown kind has no content we could read; it stays an illegal node.
    if (!isKnownKind(kind))
        return;
    e.setState(state);

    if (kind == KindTerm) {
        e.m_kind = kind;
        e.m_term.load(ar);
    } else if (isPayloadKind(kind)) {
        // The node stays illegal until its payload has been read.
        e.loadPayload(ar, kind);
        e.m_kind = kind;
    } else {
        e.m_kind = kind;
        const bool counted = hasStoredCount(kind);
        const qint64 count = counted ? boundedCount(ar) : fixedArity(kind);
        for (qint64 i = 0; i < count; ++i) {
            // Counted operands stop where the data ends; fixed ones are always all there.
            if (counted && ar.bytesRemaining() < smallestNodeBytes)
                break;
            // Room grows with the operands actually read, not with the count the data claims.
            MOperandList& operands = e.m_operands;
            if (operands.count() == operands.capacity())
                operands.reserve(int(std::min<qint64>(count, 2 * qint64(operands.capacity()))));
            // Attached before reading, so that a read that throws leaves a tree that deletes cleanly.
            auto* operand = new MExpression;
            e.m_operands.append(operand);
            loadNode(ar, *operand);
        }
    }
}

// Reads past count nodes and their subtrees without building them and without recursion.
void MExpression::skipNodes(CArchive& ar, qint64 count)
{
    MTerm scratchTerm;
    qint64 pending = count;
    while (pending > 0 && ar.bytesRemaining() >= smallestNodeBytes) {
        --pending;
        const qint32 first = ar.readInt32();
        if (first == layoutMarker) {
            if (ar.readInt32() > currentSchema)
                throwFutureVersionError();
            for (int i = 0; i < 5; ++i)
                ar.readInt32();
        } else {
            ar.readInt32();
            ar.readInt32();
        }
        const qint32 kind = ar.readInt32();
        ar.readInt32();
        if (!isKnownKind(kind))
            continue;
        if (kind == KindTerm) {
            scratchTerm.load(ar);
        } else if (isPayloadKind(kind)) {
            MExpression scratch;
            scratch.loadPayload(ar, kind);
        } else {
            pending += hasStoredCount(kind) ? boundedCount(ar) : fixedArity(kind);
        }
    }
}
