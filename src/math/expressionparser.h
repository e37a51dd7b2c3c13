#pragma once

#include "cstring.h"

#include <string>

class MExpression;

// Reading the one-line expression text language. The entry is MExpression's text constructor,
// which validates a text, normalises it, parses it into the node and tidies the tree.

// Rewrites the text so that every product is written with '*' and every subtraction as the
// addition of a negative: blanks outside square brackets and quotes go, "--" and "++" fold,
// powers' bases, implicit products and binary minus signs are made explicit. The text grows as
// needed.
void normalizeExpressionText(std::string& text);

// Drops parentheses around the whole text and writes "-1*" for a minus sign in front of a bracket
// or a function call (not after '^'). The text grows as needed.
void rewriteUnaryMinus(std::string& text);

// Nesting depth of text constructors beyond which the text reads as an illegal node.
constexpr int kMaxExpressionTextDepth = 256;

// The arguments of a command text "name(a, b, ...)" as a new array of count expressions (delete[]
// by the caller), each with the angle unit (90 degrees, 91 radians) on its whole tree; null with a
// message in error when an argument is missing or not a well-formed expression.
MExpression* parseExpressionList(const CString& text, int& count, CString& error, int angleUnit);

// The same arguments approximated to doubles, as a new array of count values (delete[] by the
// caller); null with a message in error when they cannot be read or approximated.
double* parseNumberList(const CString& text, int& count, CString& error, int angleUnit);

// The numbers of a command text "name(a, b, ...)": as parseNumberList once the call is well formed
// (functionCallName); null with functionCallName's message otherwise.
double* parseFunctionCallNumbers(const CString& text, int& count, CString& message, int angleUnit);

// The text read as an expression and approximated under the display option (90 degrees, 91
// radians). False with "Invalid expression '...'" when the text does not read, or "Could not
// approximate '...'" when it has no numeric value.
bool approximateAsNumber(const CString& text, double& value, CString& message, int displayOption);
