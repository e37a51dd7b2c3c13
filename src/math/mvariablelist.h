#pragma once

#include "cstring.h"
#include "mprintable.h"

#include <QList>
#include <QString>

#include <cstdint>

class CArchive;
class MExpression;
class MMathObject;
class MPaintContext;
class QFont;

// Variable codes 1 to 31 stand for symbols; any other code is a letter.
enum MSpecialCode : int {
    SpecialPi = 1,
    SpecialTheta = 2,
    SpecialInfinity = 3,
    SpecialAlpha = 4,
    SpecialBeta = 5,
    SpecialGamma = 6,
    SpecialDelta = 7,
    SpecialEpsilon = 8,
    SpecialZeta = 9,
    SpecialEta = 10,
    SpecialIota = 11,
    SpecialKappa = 12,
    SpecialLambda = 13,
    SpecialMu = 14,
    SpecialNu = 15,
    SpecialXi = 16,
    SpecialOmicron = 17,
    SpecialRho = 18,
    SpecialSigma = 19,
    SpecialTau = 20,
    SpecialUpsilon = 21,
    SpecialPhi = 22,
    SpecialChi = 23,
    SpecialPsi = 24,
    SpecialOmega = 25,
    SpecialBlank = 26,          // an answer blank
    SpecialDegrees = 27,
    SpecialEllipsis = 28,       // on the baseline
    SpecialRaisedEllipsis = 29,
    SpecialCapDelta = 30,
    SpecialBox = 31,            // an empty rounded square, drawn as a shape
};

// How a special code is named, drawn and written.
struct MSpecialCodeInfo
{
    const char* name;       // upper-case name in linear text
    int glyph;              // math glyph code drawn for it, 0 when it is drawn as text or a shape
    bool italic;            // drawn in the italic symbol font
    const char* drawnText;  // the text drawn in place of a glyph, or null
    const char* tex;
    const char* asciiMath;
};

// True for the codes 1 to 31.
bool isSpecialCode(int code);
// The table row of a special code, or null for any other code.
const MSpecialCodeInfo* specialCodeInfo(int code);
// The upper-case name of a special code ("PI", "BOX"); "?" for any other code.
const char* specialCodeName(int code);

// Subscript services for the text code. A subscript is a math object (MMathObject) holding an
// expression or a text. Defined with the other subscript services in mvariablelist.cpp.
// A subscript holding the expression read from the text; null when it cannot be built.
MMathObject* makeExpressionSubscript(const char* text);
// A subscript holding the plain text; null when it cannot be built.
MMathObject* makeTextSubscript(const char* text);
// The subscript holds an expression, or a text (whose content goes to text when asked).
bool isExpressionSubscript(const MMathObject* subscript);
bool isTextSubscript(const MMathObject* subscript, CString* text = nullptr);
// An expression subscript that can be written in the notation (AsciiMath has no form for a
// summation or an integral inside a subscript).
bool expressionSubscriptSupports(const MMathObject* subscript, int notation);
// The markup of an expression subscript.
CString expressionSubscriptMarkup(const MMathObject* subscript, int notation);
// An expression subscript that is a non-negative integer constant, its value into out.
bool expressionSubscriptInteger(const MMathObject* subscript, int* out);
// The plain (linear writer) text of an expression subscript.
CString expressionSubscriptPlainText(const MMathObject* subscript);
// The subscript's plain text as a math object.
CString subscriptPlainText(const MMathObject* subscript);
// The subscript's linear text, when its kind has one.
bool subscriptLinearForm(const MMathObject* subscript, CString* out);
// True while the text of a factor's subscript is being written.
bool writingSubscriptText();

// One factor of a variable list: a code (a letter or a special code), an exponent and an optional
// subscript, which the factor owns. Copies are deep.
class MVariablePower
{
public:
    // The empty factor: code 0, exponent 0, no subscript.
    MVariablePower() = default;
    // Takes the subscript over.
    MVariablePower(char code, int exponent, MMathObject* subscript = nullptr);
    MVariablePower(const MVariablePower& other);
    ~MVariablePower();

    MVariablePower& operator=(const MVariablePower& other)
    {
        assign(other);
        return *this;
    }
    // Code and exponent copied, the subscript cloned.
    void assign(const MVariablePower& other);

    char code() const { return m_code; }
    void setCode(char code) { m_code = code; }
    int exponent() const { return m_exponent; }
    void setExponent(int exponent) { m_exponent = exponent; }
    MMathObject* subscript() const { return m_subscript; }
    // Deletes the current subscript and takes the new one over.
    void setSubscript(MMathObject* subscript);

    // Equal codes, and subscripts both absent or equivalent; exponents play no part.
    bool sameBase(const MVariablePower& other) const;
    bool isSpecial() const { return isSpecialCode(m_code); }
    // Exponent 1 and a subscript that stays on the line.
    bool isFlat() const;
    // The subscript holds a node of kind k or the variable letter k.
    bool subscriptContains(int k) const;
    // The double-negative cancellation of an expression subscript; true when it changed anything.
    bool cancelDoubleNegatives();

    void store(CArchive& ar) const;
    void load(CArchive& ar);

    // Text
    // The code in TeX or AsciiMath (notation 1; any other value is TeX): a special code's markup,
    // "o" for another code that is not a letter, else the letter.
    CString nameMarkup(int notation) const;
    // "_" and the subscript's markup; empty without a subscript, "ERROR" when it cannot be written.
    CString subscriptMarkup(int notation) const;
    // Name, subscript and exponent: x_1^2, x^{10} in TeX, x^10 in AsciiMath.
    CString markup(int notation) const;
    // The factor as one display string: a special code's glyph, "__", "°", "?", or the letter.
    QString glyphText() const;
    // "PI_2^3": the upper-case name or the letter, the subscript's plain text, the exponent.
    CString descriptiveText() const;
    // The subscript as linear text ("1" for x1, "_n" for x_n); empty without a subscript.
    CString subscriptLinearText() const;
    // True without a subscript; otherwise whether the subscript can be written in the notation.
    bool supportsNotation(int notation) const;

private:
    char m_code = 0;
    int m_exponent = 0;
    MMathObject* m_subscript = nullptr;
};

// The variable part of a monomial: a product of factors in the order they were added. Merging and
// comparison ignore the order. Operations that compare or search normalise first.
class MVariableList : public MPrintable
{
public:
    // The mode in which subscripts are simplified when lists normalise.
    static constexpr int shortestMode = 604;

    MVariableList() = default;
    MVariableList(const MVariableList& other);
    MVariableList(MVariableList&& other) noexcept;
    ~MVariableList() override;

    MVariableList& operator=(const MVariableList& other)
    {
        assign(other);
        return *this;
    }
    MVariableList& operator=(MVariableList&& other) noexcept
    {
        moveAssign(other);
        return *this;
    }
    void assign(const MVariableList& other);
    void moveAssign(MVariableList& other);

    int count() const { return m_count; }
    int capacity() const { return m_capacity; }
    bool isNormalized() const { return m_normalized != 0; }

    // capacity += n, the factors copied into a new array.
    void grow(int n);
    // Grows to at least n slots.
    void reserve(int n);
    // Count 0, normalised.
    void clear();
    // Appends a copy; the list is no longer normalised.
    void append(const MVariablePower& factor);
    // A copy of the factor, or the empty factor when the index is out of range.
    MVariablePower factorAt(int index) const;

    // Merges factors with the same base and drops exponents of 0 (subscripts simplified in the mode).
    void normalize(int mode = shortestMode);
    void multiplyBy(const MVariableList& other);
    bool equals(const MVariableList& other) const;
    // The list as equals compares it: normalised (subscripts in the shortest mode) unless it is.
    MVariableList normalizedCopy() const;
    // The same factors in the same order, subscripts written alike: equal without normalising.
    bool isWrittenAlike(const MVariableList& other) const;
    // Divides both lists by their common part: x³y and x²z become x·y and z.
    void cancelCommon(MVariableList& other);
    // Each base of the other list with the larger of the two exponents (the variable part of an lcm).
    void mergeMaxExponents(const MVariableList& other);
    // Replaces the exponent of the factor's base (0 removes it; a missing base is appended).
    // False only when the base is missing and the exponent is 0.
    bool setExponent(const MVariablePower& factor);
    bool setExponent(char code, int exponent);
    // The exponent of the factor's base, also stored into the factor; 0 when absent.
    int exponentOf(MVariablePower& factor);
    // The first factor with the largest positive exponent, or the empty factor.
    MVariablePower highestPower(bool excludeE) const;
    // The n-th root of the list into out; false as soon as an exponent is not divisible by n.
    bool divideExponents(int n, MVariableList& out) const;
    // Each exponent e becomes n − (e mod n): multiplied in, every exponent becomes a multiple of n.
    MVariableList rootComplement(int n) const;
    // Some exponent is at least n.
    bool hasPowerFactor(int n);
    // Substitutes the expression for the letter in every expression subscript (the flag goes to
    // MExpression::substitute); the list is no longer normalised.
    void substituteInSubscripts(char variable, const MExpression& expression, int flag);

    // Counting; the flags leave out a subscript-free e and π.
    int countVariables(bool excludeE, bool excludePi) const;
    int exponentSum(bool excludeE) const;
    // Normalises, then writes the codes as a NUL-terminated string (out holds count + 1 characters).
    void letters(int* count, char* out, bool excludeE, bool excludePi);
    // A new array of factor copies (the caller deletes it with delete[]), or null and count 0.
    MVariablePower* factorArray(int* count, bool excludeE, bool excludePi, bool skipZero) const;

    // Tests
    bool containsPlain(char code) const;
    bool hasSubscripts() const;
    bool allExponentsEven() const;
    bool isSingle(char code, int exponent) const;
    bool subscriptsContain(int k) const;
    // Some expression subscript holds a summation, a limit or an integral.
    bool subscriptsHaveBigOperators() const;
    bool isFlat() const;
    // The product over the factors of (2·exponent + 51), with wrap-around.
    uint32_t hashValue() const;

    // The generators' number limits: digits of subscript numbers and of exponents other than 1.
    int subscriptDigitCount() const;
    int subscriptDecimalPlaces() const;

    void store(CArchive& ar) const;
    void load(CArchive& ar);

    // Text
    // The factors' markup joined so that each still reads as one piece; "dx" in AsciiMath.
    CString markupText(int notation) const;
    // The one-line form after a coefficient: each base repeated once per unit of exponent
    // (x³ is "xxx"), special codes by name and set off by "*" ("PI*rr").
    CString linearText() const;

    // Measures or draws the list in font: letters italic, symbols upright, exponents raised.
    MLayoutBox paintList(MLayoutBox& out, MPaintContext* ctx, int* origin, const QFont& font, bool measureOnly);
    // Printable slots
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;
    bool supportsNotation(int notation) override;
    QList<MPrintable*> childPrintables() override;

private:
    void appendSlot(const MVariablePower& factor);
    // Steps after the subscripts are simplified: exponents of equal bases added, zeros removed.
    void mergeAndCompact();
    void removeAt(int index);
    int indexOfBase(const MVariablePower& factor) const;
    void releaseFactors();

    int32_t m_capacity = 0;
    int32_t m_count = 0;
    MVariablePower* m_factors = nullptr;
    int32_t m_normalized = 1;
};
