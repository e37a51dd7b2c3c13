#pragma once

// What the two scientific-notation topics (writing numbers, operations) share: the size-to-exponent
// rule, the archive form of their four settings, the set-up of a question, the options dialogs'
// range label and Hard preset, and numbers compared and written as they print.

#include "mscinumber.h"

class CArchive;
class MExpQuestion;
class MQueryOptions;

// The largest exponent E of a size: sizeIndex + 2 for 0..8, 5 for any other stored value.
int sciNotationMaxExponent(int sizeIndex);

// The settings block after the set's base part: version 1 and the four fields in this order.
// Loading a later version throws the future-version error.
void serializeSciNotationSettings(CArchive& ar, int& multipleChoice, int& sizeIndex, int& third, int& includeAlmost);

// A new question: multiple choice (8) when multipleChoice is 1, else free response (9), the
// preference's number of choices, the set's answers-revealed flag and the identity (kind, three
// values, three zeros).
MExpQuestion* newSciNotationQuestion(int multipleChoice, int answersRevealed, int kind, int v1, int v2, int v3);

// The mantissa rounded to the 12 significant digits it prints with: repeated steps of x10 and /10
// leave no binary noise behind.
MSciNumber sciNotationTidied(const MSciNumber& n);
// In scientific notation: the mantissa brought into [1, 10) (a mantissa of 10 becomes 1 with the
// exponent raised by one) and tidied.
MSciNumber sciNotationNormalised(const MSciNumber& n);
// The two have the same value as they print.
bool sciNotationSameValue(const MSciNumber& a, const MSciNumber& b);
// The mantissa prints as a plain decimal, not with an exponent of its own (below 0.0001 it would
// read 4.56e-05): a wrong answer that drifted so far is not offered.
bool sciNotationPrintsPlainly(const MSciNumber& n);

// The options dialogs' reaction to a change: controls to fields, the range label "±E", controls to
// fields again, new examples. sizeIndex is the dialog's own field, read once the controls are saved.
void sciNotationOptionsChanged(MQueryOptions& dialog, const int& sizeIndex);
// The Hard preset of both dialogs.
void sciNotationHardPreset(int& sizeIndex, int& third, int& includeAlmost);
