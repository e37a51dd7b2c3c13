// Reading expression text: the text constructor, the normaliser, the recursive reader and the
// readers of argument lists.
#include "expressionparser.h"

#include "coblist.h"
#include "mevaluation.h"
#include "mexpression.h"
#include "mexpvector.h"
#include "mintegral.h"
#include "mmatrix.h"
#include "msummation.h"
#include "mvariablelist.h"
#include "mvectorvar.h"
#include "roundingfunctions.h"
#include "simplifywork.h"
#include "textfunctions.h"

#include <memory>
#include <vector>

namespace {

// Nesting of text constructors on this thread; each level reads one split-off part.
thread_local int t_textDepth = 0;

class TextDepthGuard
{
public:
    TextDepthGuard() { ++t_textDepth; }
    ~TextDepthGuard() { --t_textDepth; }
    TextDepthGuard(const TextDepthGuard&) = delete;
    TextDepthGuard& operator=(const TextDepthGuard&) = delete;
    bool tooDeep() const { return t_textDepth > kMaxExpressionTextDepth; }
};

// The arguments of eval and integral calls are tidied before their object copies them.
void tidyOperands(MOperandList& operands)
{
    for (MExpression* operand : operands)
        operand->simplify(SIMPLIFY_TIDY);
}

bool isLetterOrDigit(char c)
{
    return isAsciiLetter(c) || isAsciiDigit(c);
}

// A function name with its '(' begins at the position.
bool functionCallStartsAt(const std::string& text, size_t position)
{
    if (!startsWithFunctionName(text.c_str() + position))
        return false;
    const size_t open = text.find('(', position);
    return open != std::string::npos
           && isKnownFunctionName(CString(text.data() + position, int(open - position)));
}

// The letters from begin to end are one name: a special symbol ("pi") or a function name.
bool isWholeName(const std::string& text, size_t begin, size_t end)
{
    const CString word(text.data() + begin, int(end - begin));
    if (isKnownFunctionName(word))
        return true;
    for (int code = 1; code <= 31; ++code) {
        if (word.compareIgnoringCase(specialCodeName(code)) == 0)
            return true;
    }
    return false;
}

std::vector<size_t> topLevelPositions(const std::string& text, char sign)
{
    std::vector<size_t> positions;
    TopLevelScan scan;
    for (size_t i = 0; i < text.size(); ++i) {
        if (scan.forward(text[i]) && text[i] == sign)
            positions.push_back(i);
    }
    return positions;
}

size_t firstTopLevel(const std::string& text, char sign)
{
    TopLevelScan scan;
    for (size_t i = 0; i < text.size(); ++i) {
        if (scan.forward(text[i]) && text[i] == sign)
            return i;
    }
    return std::string::npos;
}

size_t lastTopLevel(const std::string& text, char sign)
{
    TopLevelScan scan;
    for (size_t i = text.size(); i-- > 0;) {
        if (scan.backward(text[i]) && text[i] == sign)
            return i;
    }
    return std::string::npos;
}

// The node of the kind with the operands left and rest, merged as flattenSameKind merges it: an
// operand of the same kind gives its own operands, except that in a product two operands that
// both hold a matrix stay apart. Either node may be reused.
MExpression* prependOperand(int kind, MExpression* left, MExpression* rest)
{
    const bool spliceLeft = left->kind() == kind;
    const bool spliceRest = rest->kind() == kind
                            && !(kind == KindProduct && left->containsKindOrVariable(KindMatrix)
                                 && rest->containsKindOrVariable(KindMatrix));
    if (!spliceLeft && !spliceRest)
        return new MExpression(kind, left, rest);
    if (!spliceLeft) {
        rest->operands().insertAt(0, left);
        rest->markChanged();
        return rest;
    }

    MOperandList merged;
    merged.reserve(left->operands().count() + (spliceRest ? rest->operands().count() : 1));
    merged.appendAll(left->operands());
    if (spliceRest)
        merged.appendAll(rest->operands());
    else
        merged.append(rest);
    left->operands().clear();
    if (spliceRest) {
        rest->operands().clear();
        delete left;
        left = rest;
    }
    left->operands().moveAssign(merged);
    left->markChanged();
    return left;
}

struct FunctionCall
{
    const char* name;
    int kind;
    int minimumArguments;
    int maximumArguments;
};

// The names read as plain calls: the arguments become the operands as written.
const FunctionCall kPlainCalls[] = {
    {"abs", KindAbsoluteValue, 1, 1},
    {"root", KindRoot, 2, 2},
    {"log", KindLog, 2, 2},
    {"sin", KindSin, 1, 1},
    {"cos", KindCos, 1, 1},
    {"tan", KindTan, 1, 1},
    {"sec", KindSec, 1, 1},
    {"csc", KindCsc, 1, 1},
    {"cot", KindCot, 1, 1},
    {"asin", KindArcsin, 1, 1},
    {"arcsin", KindArcsin, 1, 1},
    {"acos", KindArccos, 1, 1},
    {"arccos", KindArccos, 1, 1},
    {"atan", KindArctan, 1, 1},
    {"arctan", KindArctan, 1, 1},
    {"asec", KindArcsec, 1, 1},
    {"arcsec", KindArcsec, 1, 1},
    {"acsc", KindArccsc, 1, 1},
    {"arccsc", KindArccsc, 1, 1},
    {"acot", KindArccot, 1, 1},
    {"arccot", KindArccot, 1, 1},
    {"compose", KindComposition, 2, 1000},
    {"lagrange", KindPrimeDerivative, 2, 3},
    {"leibniz", KindLeibnizDerivative, 2, 3},
    {"int", KindGreatestInteger, 1, 1},
    {"floor", KindGreatestInteger, 1, 1},
    {"factorial", KindFactorial, 1, 1},
    {"perm", KindPermutations, 2, 2},
    {"comb", KindCombinations, 2, 2},
    {"norm", KindNorm, 1, 1},
};

} // namespace

// Text constructor ------------------------------------------------------------------------------------

MExpression::MExpression(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return;

    m_state = StateChanged;
    const TextDepthGuard depth;
    if (depth.tooDeep() || !isValidExpressionText(text)) {
        m_kind = KindIllegal;
        return;
    }
    // What the reading simplifies (subscripts, evaluations) shares one work budget.
    const SimplifyWorkScope work;

    // The normaliser inserts characters, so it works on a copy that grows; parse gets a buffer of
    // the final size.
    std::string working(text);
    normalizeExpressionText(working);
    parse(working.data());
    flattenTree();
    setState(StateChanged);

    m_quotientStyle = QuotientBuiltUp;
    m_productSignStyle = ProductSignDot;
    m_negativeConstantStyle = NegativeConstantsBare;
    m_imaginaryStyle = ImaginaryBare;
    m_angleUnit = AngleDegrees;
}

// Normaliser ------------------------------------------------------------------------------------------

void normalizeExpressionText(std::string& text)
{
    // Blanks outside square brackets and quotes.
    {
        int brackets = 0;
        bool quoted = false;
        size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (c == ']')
                --brackets;
            else if (c == '[')
                ++brackets;
            else if (c == '"')
                quoted = !quoted;
            if (c == ' ' && brackets <= 0 && !quoted)
                text.erase(i, 1);
            else
                ++i;
        }
    }

    // "--" becomes "+".
    for (size_t i = 0; i + 1 < text.size();) {
        if (text[i] == '-' && text[i + 1] == '-') {
            text.erase(i, 1);
            text[i] = '+';
        } else {
            ++i;
        }
    }

    // "++" becomes "+".
    for (size_t i = 0; i + 1 < text.size();) {
        if (text[i] == '+' && text[i + 1] == '+')
            text.erase(i, 1);
        else
            ++i;
    }

    // A '+' at the start or after '*', '/' or '^' goes.
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '+' && (i == 0 || text[i - 1] == '*' || text[i - 1] == '/' || text[i - 1] == '^'))
            text.erase(i, 1);
        else
            ++i;
    }

    // The base of a power in parentheses: a number, a name the reader knows ("pi", "theta",
    // "sin"), or one letter.
    for (size_t i = 2; i < text.size(); ++i) {
        if (text[i] != '^' || text[i - 1] == ')')
            continue;
        const char previous = text[i - 1];
        size_t start = i - 1;
        if (isAsciiDigit(previous)) {
            while (start > 0 && (isAsciiDigit(text[start - 1]) || text[start - 1] == '.'))
                --start;
        } else if (isAsciiLetter(previous)) {
            size_t word = start;
            while (word > 0 && isAsciiLetter(text[word - 1]))
                --word;
            if (word < start && isWholeName(text, word, i))
                start = word;
        } else {
            continue;
        }
        text.insert(i, 1, ')');
        text.insert(start, 1, '(');
        i += 2;
    }

    // A digit in front of a function call: "2sin(x)" is 2*sin(x).
    for (size_t i = 0; i + 4 < text.size(); ++i) {
        if (isAsciiDigit(text[i]) && functionCallStartsAt(text, i + 1)) {
            text.insert(i + 1, 1, '*');
            ++i;
        }
    }

    // ")(" is a product.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == ')' && text[i + 1] == '(')
            text.insert(i + 1, 1, '*');
    }

    // A letter or digit in front of '(' multiplies it, unless a function name begins there.
    for (size_t i = 0; i < text.size();) {
        if (functionCallStartsAt(text, i)) {
            i = text.find('(', i) + 1;
        } else if (isLetterOrDigit(text[i]) && i + 1 < text.size() && text[i + 1] == '(') {
            text.insert(i + 1, 1, '*');
            i += 2;
        } else {
            ++i;
        }
    }

    // ')' in front of a letter or digit multiplies it.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == ')' && isLetterOrDigit(text[i + 1]))
            text.insert(i + 1, 1, '*');
    }

    // A binary minus becomes the addition of a negative: "x-1" is x+-1.
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] != '-')
            continue;
        switch (text[i - 1]) {
        case '^':
        case '(':
        case '*':
        case '+':
        case '/':
            break;
        default:
            text.insert(i, 1, '+');
            ++i;
            break;
        }
    }
}

// Reader ----------------------------------------------------------------------------------------------

int MExpression::parse(char* text)
{
    // A copy that may grow when "-1*" is written out.
    std::string s(text != nullptr ? text : "");
    rewriteUnaryMinus(s);

    // A sum or a product: the first top-level sign splits the text, and its right side is split
    // again by its own text constructor, which merges the nested node. Doing the same from the
    // last piece back keeps the stack flat for long sums and products.
    for (const int kind : {KindSum, KindProduct}) {
        const std::vector<size_t> cuts = topLevelPositions(s, kind == KindSum ? '+' : '*');
        if (cuts.empty())
            continue;
        auto piece = [&](size_t j) {
            const size_t begin = j == 0 ? 0 : cuts[j - 1] + 1;
            const size_t end = j < cuts.size() ? cuts[j] : s.size();
            return std::string(s, begin, end - begin);
        };
        MExpression* rest = new MExpression(piece(cuts.size()).c_str());
        for (size_t j = cuts.size() - 1; j >= 1; --j)
            rest = prependOperand(kind, new MExpression(piece(j).c_str()), rest);
        m_kind = kind;
        m_operands.append(new MExpression(piece(0).c_str()));
        m_operands.append(rest);
        return 1;
    }

    const size_t slash = lastTopLevel(s, '/');
    const size_t caret = slash == std::string::npos ? firstTopLevel(s, '^') : std::string::npos;
    if (slash != std::string::npos || caret != std::string::npos) {
        const size_t at = slash != std::string::npos ? slash : caret;
        m_kind = slash != std::string::npos ? KindQuotient : KindPower;
        m_operands.append(new MExpression(s.substr(0, at).c_str()));
        m_operands.append(new MExpression(s.substr(at + 1).c_str()));
        return 1;
    }

    // A function call: the text ends with ')' and a name stands before its first '('.
    const size_t open = s.find('(');
    if (!s.empty() && s.back() == ')' && open != std::string::npos && open >= 1) {
        CString name(s.data(), int(open));
        name.toLowerAscii();
        const CString call(s.c_str());
        const size_t length = s.size();

        if (name == "lim") {
            if (parseFunctionCall(KindLimit, call, 3, 4) == 0 && length >= 22) {
                MExpression limit;
                parseLimit(&limit, s.c_str());
                takeContents(limit);
            }
            return m_kind == KindLimit ? 1 : 0;
        }
        if ((name == "ln" && length >= 5) || (name == "sqrt" && length >= 7)) {
            const bool ln = name == "ln";
            if (parseFunctionCall(ln ? KindLog : KindRoot, call, 1, 1) == 0)
                return 0;
            MExpression* argument = m_operands.at(0);
            m_operands.removeAt(0);
            m_operands.append(ln ? new MExpression(MTerm('e', 1)) : new MExpression(2));
            m_operands.append(argument);
            return 1;
        }
        if (name == "det" && length >= 10) {
            // The matrix between "det(" and the final ')'; the node is a matrix node either way.
            auto* matrix = new MMatrix(std::string(s, 4, length - 5).c_str());
            matrix->setDeterminant(true);
            setPayload(matrix);
            return matrix->isNonEmpty() ? 1 : 0;
        }
        if (name == "eval" && length >= 9) {
            if (parseFunctionCall(KindEvaluation, call, 2, 3) == 0)
                return 0;
            tidyOperands(m_operands);
            const MOperandList& a = m_operands;
            setPayload(a.count() == 2 ? new MEvaluation(*a.at(0), *a.at(1), 1)
                                      : new MEvaluation(*a.at(0), *a.at(1), *a.at(2)));
            return 1;
        }
        if (name == "integral" && length >= 8 && parseFunctionCall(KindIntegral, call, 1, 4) != 0) {
            tidyOperands(m_operands);
            const MOperandList& a = m_operands;
            MIntegral* integral = nullptr;
            switch (a.count()) {
            case 4:
                integral = new MIntegral(*a.at(0), *a.at(1), *a.at(2), *a.at(3));
                break;
            case 3:
                integral = new MIntegral(*a.at(0), *a.at(1), *a.at(2));
                break;
            case 2:
                // The two expressions move into the integral.
                integral = new MIntegral;
                integral->setIntegrandAndVariable(a.at(0), a.at(1));
                m_operands.clear();
                break;
            default:
                integral = new MIntegral(*a.at(0));
                break;
            }
            setPayload(integral);
            return 1;
        }
        if (name == "vector") {
            parseArguments(call);
            const MOperandList& a = m_operands;
            if (a.count() == 3 && length >= 13) {
                setPayload(new MExpVector3D(*a.at(0), *a.at(1), *a.at(2)));
                return 1;
            }
            if (a.count() == 2 && length >= 11) {
                setPayload(new MExpVector2D(*a.at(0), *a.at(1)));
                return 1;
            }
            makeIllegal();
            auto vector = std::make_unique<MVectorVar>();
            if (length >= 9 && vector->setFromText(CString(std::string(s, 7, length - 8).c_str()))) {
                setPayload(vector.release());
                return 1;
            }
            // Otherwise an unknown name, read as a term below.
        }
        for (const FunctionCall& f : kPlainCalls) {
            if (name == f.name)
                return parseFunctionCall(f.kind, call, f.minimumArguments, f.maximumArguments);
        }
        // An unknown name is read as a term below, which fails on the parenthesis.
    }

    if (!s.empty() && s[0] == '[') {
        // The bracketed forms, in this order; the first valid object is the payload.
        if (auto matrix = std::make_unique<MMatrix>(s.c_str()); matrix->isNonEmpty()) {
            setPayload(matrix.release());
            return 1;
        }
        if (auto summation = std::make_unique<MSummation>(s.c_str()); summation->isComplete()) {
            setPayload(summation.release());
            return 1;
        }
        if (auto evaluation = std::make_unique<MEvaluation>(s.c_str()); evaluation->isComplete()) {
            setPayload(evaluation.release());
            return 1;
        }
        if (auto integral = std::make_unique<MIntegral>(s.c_str()); integral->isComplete()) {
            setPayload(integral.release());
            return 1;
        }
        // Text none of them reads is illegal, not a node of no kind that would pass as legal.
        makeIllegal();
        return 0;
    }

    if (m_term.readText(s.c_str())) {
        m_kind = KindTerm;
    } else {
        m_term = MTerm();
        makeIllegal();
    }
    return 1;
}

int MExpression::parseFunctionCall(int kind, CString text, int minimumArguments, int maximumArguments)
{
    parseArguments(text);
    const int count = m_operands.count();
    if (count < minimumArguments || count > maximumArguments) {
        makeIllegal();
        return 0;
    }
    m_kind = kind;
    setState(StateChanged);
    return 1;
}

void MExpression::parseArguments(CString text)
{
    makeIllegal();
    int a = text.indexOfChar('(');
    if (a < 0)
        return;
    const int last = text.length() - 1;
    for (;;) {
        int b = nextTopLevelComma(text, a);
        if (b < 0)
            b = last;
        if (b - a - 1 <= 0) {
            makeIllegal();
            return;
        }
        const CString piece = text.middle(a + 1, b - a - 1);
        auto* argument = new MExpression(piece.data());
        if (argument->kind() == KindIllegal) {
            delete argument;
            makeIllegal();
            return;
        }
        m_operands.append(argument);
        if (b >= last)
            return;
        a = b;
    }
}

// Argument lists --------------------------------------------------------------------------------------

MExpression* parseExpressionList(const CString& text, int& count, CString& error, int angleUnit)
{
    count = 0;
    CStringArray arguments;
    CString splitMessage;
    text.splitArguments(arguments, splitMessage);
    if (arguments.isEmpty()) {
        error = "Function parameter required";
        return nullptr;
    }

    std::vector<std::unique_ptr<MExpression>> read;
    for (const CString& argument : arguments.strings()) {
        auto e = std::make_unique<MExpression>(argument.data());
        if (!e->isWellFormed()) {
            error.format("Invalid expression '%s'", argument.data());
            return nullptr;
        }
        e->setDisplayOption(angleUnit);
        read.push_back(std::move(e));
    }

    count = int(read.size());
    auto* list = new MExpression[read.size()];
    for (size_t i = 0; i < read.size(); ++i) {
        list[i].makeIllegal();
        read[i]->copyInto(list[i]);
    }
    return list;
}

double* parseNumberList(const CString& text, int& count, CString& error, int angleUnit)
{
    MExpression* list = parseExpressionList(text, count, error, angleUnit);
    if (list == nullptr)
        return nullptr;
    auto* numbers = new double[count];
    for (int i = 0; i < count; ++i) {
        if (!list[i].approximate(&numbers[i], 0, 0.0)) {
            error.format("Could not approximate %s", list[i].toPlainText().data());
            delete[] numbers;
            delete[] list;
            return nullptr;
        }
    }
    delete[] list;
    return numbers;
}

double* parseFunctionCallNumbers(const CString& text, int& count, CString& message, int angleUnit)
{
    message = CString();
    count = 0;
    if (functionCallName(text, message).isEmpty())
        return nullptr;
    return parseNumberList(text, count, message, angleUnit);
}

bool approximateAsNumber(const CString& text, double& value, CString& message, int displayOption)
{
    MExpression e(text.data());
    if (e.kind() == KindIllegal) {
        message.format("Invalid expression '%s'", text.data());
        return false;
    }
    e.setDisplayOption(displayOption);
    if (!e.approximate(&value, 0, 0.0)) {
        message.format("Could not approximate '%s'", e.toPlainText().data());
        return false;
    }
    return true;
}
