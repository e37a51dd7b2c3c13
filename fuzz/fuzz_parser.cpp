// libFuzzer target: reading expression text.
//
// Input: the text (up to the first NUL, at most MaxTextLength bytes). It is read by the text
// constructor, whose tree is checked and copied; the raw text also goes through the normaliser and
// the unary-minus step, and, as the argument list of a call, through the number-list reader.
// Run with --write-seeds=DIR to write a few texts to start from.
#include "cstring.h"
#include "expressionparser.h"
#include "mexpression.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr size_t MaxTextLength = 4096;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_parser: %s\n", what);
    std::abort();
}

void check(bool condition, const char* what)
{
    if (!condition)
        fail(what);
}

// The operand counts the reader can give each kind.
bool operandCountFits(int kind, int count)
{
    switch (kind) {
    case KindTerm:
    case KindIllegal:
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
        return false;
    }
}

void checkTree(const MExpression& e, int depth)
{
    check(depth <= kMaxExpressionTextDepth + 2, "tree deeper than the reader follows");
    check(operandCountFits(e.kind(), e.operands().count()), "kind with an operand count the reader never gives");
    check(e.matrix() == nullptr && e.summation() == nullptr && e.evaluation() == nullptr && e.integral() == nullptr
              && e.vectorVariable() == nullptr && e.vector2D() == nullptr && e.vector3D() == nullptr,
          "payload on a node read from text");
    for (const MExpression* operand : e.operands()) {
        check(operand != nullptr, "null operand");
        checkTree(*operand, depth + 1);
    }
}

// Same kinds and operand counts all the way down.
bool sameShape(const MExpression& a, const MExpression& b)
{
    if (a.kind() != b.kind() || a.operands().count() != b.operands().count())
        return false;
    for (int i = 0; i < a.operands().count(); ++i) {
        if (!sameShape(*a.operands().at(i), *b.operands().at(i)))
            return false;
    }
    return true;
}

void checkNumberList(const std::string& text)
{
    const CString call(("f(" + text + ")").c_str());
    int count = -1;
    CString error;
    double* numbers = parseNumberList(call, count, error, AngleDegrees);
    if (numbers != nullptr) {
        check(count > 0 && error.isEmpty(), "numbers without a count, or with a message");
        delete[] numbers;
        return;
    }
    check(error.startsWith("Function parameter required") || error.startsWith("Invalid expression '")
              || error.startsWith("Could not approximate "),
          "number list failed with another message");
}

const char* const kSeeds[] = {
    "2x^2+3x-5",
    "-(x+1)*(x - - 1)/3^2^x",
    "sqrt(x)+ln(2x)-root(3, x^2y)",
    "lim(x, 0, sin(x)/x, -1)",
    "lim(as [x] approaches [0] of [1/x] from the right)",
    "compose(f, g, h)+abs(-sin(x)cos(x))",
    "log(2,-1)-arcsec(1.5)+perm(5,3)*comb(n+1,3)",
    "((((x))))",
    "leibniz(2, f, t)+lagrange(1, f)",
    "1, 2^3, sqrt(4), -1/4",
};

void writeSeeds(const QString& folder)
{
    if (!QDir().mkpath(folder))
        fail("cannot create the seed folder");
    int n = 0;
    for (const char* seed : kSeeds) {
        QFile file(QDir(folder).filePath(QStringLiteral("seed-%1").arg(++n)));
        if (!file.open(QIODevice::WriteOnly) || file.write(seed, qint64(std::strlen(seed))) < 0)
            fail("cannot write a seed");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    for (int i = 1; i < *argc; ++i) {
        const char* arg = (*argv)[i];
        if (std::strncmp(arg, "--write-seeds=", 14) == 0) {
            writeSeeds(QString::fromLocal8Bit(arg + 14));
            std::exit(0);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    const std::string text(bytes, strnlen(bytes, size < MaxTextLength ? size : MaxTextLength));

    {
        const MExpression e(text.c_str());
        checkTree(e, 0);
        check(text.empty() ? e.state() == StateStandard : e.state() == StateChanged, "state of a node read from text");
        const MExpression copy(e);
        check(sameShape(copy, e), "copy differs from the tree read");
        check(!e.isWellFormed() || copy.isSameTree(e), "copy of a well-formed tree is another tree");
    }

    // The text steps accept any text, valid or not.
    std::string normalized(text);
    normalizeExpressionText(normalized);
    std::string rewritten(text);
    rewriteUnaryMinus(rewritten);
    std::string buffer(text);
    buffer.resize(3 * text.size() + 1, '\0');
    rewriteUnaryMinus(buffer.data());
    check(std::strcmp(buffer.c_str(), rewritten.c_str()) == 0, "the two forms of the unary-minus step differ");

    checkNumberList(text);
    return 0;
}
