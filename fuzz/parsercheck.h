// The parser target's rules for one text (see fuzzcheck.h).
#pragma once

#include "cstring.h"
#include "expressionparser.h"
#include "fuzzcheck.h"
#include "mexpression.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace fuzzcheck {

// Upper bound on the bytes taken from one input; checkParserInput cuts longer data here rather
// than rejecting it.
constexpr size_t MaxParserTextLength = 4096;

// The operand counts the reader can give each kind.
inline bool operandCountFits(int kind, int count)
{
    switch (kind) {
    case KindTerm:
    case KindIllegal:
    case KindMatrix:
    case KindSummation:
    case KindEvaluation:
    case KindIntegral:
    case KindVectorVariable:
    case KindVector2D:
    case KindVector3D:
        // These kinds keep their content in a term or a payload object rather than in the operand
        // list, so a single operand here already breaks the rule. checkTree tests the payload
        // itself.
        return count == 0;
    case KindSum:
    case KindProduct:
    case KindComposition:
        return count >= 2;
    case KindQuotient:
    case KindPower:
    case KindRoot:
    case KindLog:
    case KindPermutations:
    case KindCombinations:
        return count == 2;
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
        return count == 1;
    case KindLimit:
        // Three, a direction, or both direction words of the worded form.
        return count >= 3 && count <= 5;
    case KindPrimeDerivative:
    case KindLeibnizDerivative:
        return count == 2 || count == 3;
    default:
        // A kind not listed above fails the check, so a new kind that the reader can produce has
        // to be given its operand count here first.
        return false;
    }
}

// Walks the tree depth first, with the root at depth 0, and throws at the first broken rule. The
// depth is tested before going further down, so a tree that is too deep ends the walk instead of
// exhausting the stack.
inline void checkTree(const MExpression& e, int depth)
{
    check(depth <= kMaxExpressionTextDepth + 2, "tree deeper than the reader follows");
    check(operandCountFits(e.kind(), e.operands().count()), "kind with an operand count the reader never gives");
    // A node of a payload kind holds its object, and only that one; no other node holds one.
    check((e.kind() == KindMatrix) == (e.matrix() != nullptr) && (e.kind() == KindSummation) == (e.summation() != nullptr)
              && (e.kind() == KindEvaluation) == (e.evaluation() != nullptr)
              && (e.kind() == KindIntegral) == (e.integral() != nullptr)
              && (e.kind() == KindVectorVariable) == (e.vectorVariable() != nullptr)
              && (e.kind() == KindVector2D) == (e.vector2D() != nullptr)
              && (e.kind() == KindVector3D) == (e.vector3D() != nullptr),
          "payload missing, or on a node of another kind");
    for (const MExpression* operand : e.operands()) {
        check(operand != nullptr, "null operand");
        checkTree(*operand, depth + 1);
    }
}

// Same kinds and operand counts all the way down.
inline bool sameShape(const MExpression& a, const MExpression& b)
{
    if (a.kind() != b.kind() || a.operands().count() != b.operands().count())
        return false;
    // The counts were found equal above, so one index serves both operand lists. Kinds and counts
    // are compared, but not the values held in terms or payloads.
    for (int i = 0; i < a.operands().count(); ++i) {
        if (!sameShape(*a.operands().at(i), *b.operands().at(i)))
            return false;
    }
    return true;
}

// parseNumberList reads a function call, so the text is wrapped as one: "1, 2^3" is passed as
// "f(1, 2^3)". The outcome must be either numbers with a positive count and no message, or null
// with one of the known messages.
inline void checkNumberList(const std::string& text)
{
    const CString call(("f(" + text + ")").c_str());
    // Starts at an impossible count, so a success that forgets to set it fails the count > 0
    // check.
    int count = -1;
    CString error;
    double* numbers = parseNumberList(call, count, error, AngleDegrees);
    if (numbers != nullptr) {
        check(count > 0 && error.isEmpty(), "numbers without a count, or with a message");
        // The caller owns the returned array; without this delete[] the fuzzer would report a leak
        // on valid lists.
        delete[] numbers;
        return;
    }
    // An empty message fails here as well, so a null result without an explanation counts as a
    // broken rule.
    check(error.startsWith("Function parameter required") || error.startsWith("Invalid expression '")
              || error.startsWith("Could not approximate "),
          "number list failed with another message");
}

// The input up to its first NUL, at most MaxParserTextLength bytes, as expression text.
inline void checkParserInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    // The input bytes need not end in a NUL, so the search for one is bounded by the size; the
    // std::string copy then supplies the terminator that the calls below rely on.
    const std::string text(bytes, strnlen(bytes, size < MaxParserTextLength ? size : MaxParserTextLength));

    {
        const MExpression e(text.c_str());
        checkTree(e, 0);
        // Only a wholly empty text leaves the node in its standard state. Text that cannot be read
        // as an expression must still mark it as changed.
        check(text.empty() ? e.state() == StateStandard : e.state() == StateChanged, "state of a node read from text");
        check(e.isSameTree(e) || !e.isWellFormed(), "a well-formed tree is not the same as itself");
        const MExpression copy(e);
        check(sameShape(copy, e), "copy differs from the tree read");
        // The copy's shape is compared for any tree, but isSameTree is required only of
        // well-formed ones, as in the self-comparison above.
        check(!e.isWellFormed() || copy.isSameTree(e), "copy of a well-formed tree is another tree");
    }

    // The text steps accept any text, valid or not.
    std::string normalized(text);
    normalizeExpressionText(normalized);
    std::string rewritten(text);
    rewriteUnaryMinus(rewritten);
    std::string buffer(text);
    // The pointer form rewrites in place and is told no size, so the room must be there
    // beforehand: a text of 2 characters gets 3 * 2 + 1 = 7 bytes. The added bytes are NUL, and
    // strcmp below stops at the first one, so unused padding does not count as a difference.
    buffer.resize(3 * text.size() + 1, '\0');
    rewriteUnaryMinus(buffer.data());
    check(std::strcmp(buffer.c_str(), rewritten.c_str()) == 0, "the two forms of the unary-minus step differ");

    checkNumberList(text);
}

} // namespace fuzzcheck
