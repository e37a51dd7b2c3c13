#pragma once

#include "cstring.h"

// Small text pieces shared by every TeX and AsciiMath writer. Notation 1 is AsciiMath; any other
// value follows the TeX rules.

// Fills the process-wide AsciiMath keyword list once (later calls do nothing). Thread-safe;
// joinNotationText calls it itself.
void initAsciiMathKeywords();

// left + right, with one blank between them only where the joined text would otherwise read
// differently: two numbers running together or an AsciiMath keyword across the seam
// ("o" + "x" is "o x"), or a TeX control word running into a letter ("\\alpha" + "x").
CString joinNotationText(int notation, const CString& left, const CString& right);
// Joined left to right, two at a time.
CString joinNotationText(int notation, const CString& a, const CString& b, const CString& c);
CString joinNotationText(int notation, const CString& a, const CString& b, const CString& c, const CString& d);
CString joinNotationText(int notation, const CString& a, const CString& b, const CString& c, const CString& d,
                         const CString& e);
CString joinNotationText(int notation, const CString& a, const CString& b, const CString& c, const CString& d,
                         const CString& e, const CString& f);

// Whether the AsciiMath text can stand as an operand without parentheses; a top-level
// superscript or subscript is accepted only when allowed.
bool isSingleAsciiMathOperand(const CString& text, bool allowSubscript, bool allowSuperscript);
// Whether the TeX text can stand as an operand without braces.
bool isSingleTeXOperand(const CString& text);

// The text in braces unless it already reads as one TeX argument.
CString texBraced(const CString& text);
// n as a TeX argument: "7", "{12}".
CString texDigits(unsigned int n);

// Plain words as markup: "text(area)" or "\\text{area}".
CString textMarkup(bool asciiMath, const CString& text);
// A figure label as markup; empty when the label cannot be written in the notation.
CString labelMarkup(int notation, const CString& text);
// The sign of an inequality code (40 <, 50 >, 60 ≤, 70 ≥, 100 ≠); empty for other codes.
CString relationMarkup(bool asciiMath, int code);

// The text made safe inside HTML next to delimited markup: "&", "<", ">" escaped, backquotes
// turned into apostrophes, TeX delimiters broken up and runs of blanks kept.
CString escapeHtml(const CString& text);
// Whether the text can go into a label as plain words without upsetting the markup.
bool isPlainMarkupText(int notation, const CString& text);
