#pragma once

#include "cstring.h"

class MExpression;

// Helpers shared by the one-line expression writers (linear text and plain text).

// The index of the function name of a trigonometric or inverse trigonometric node kind:
// sin 0, cos 1, tan 2, csc 3, sec 4, cot 5 (an inverse kind gives its partner's index);
// −1 for any other kind.
int trigFunctionIndex(int kind);

// "sin", "cos", "tan", "csc", "sec", "cot" for the indexes 0 to 5, else "Error 5722".
CString trigFunctionName(int index);

// How many levels of a tree the writers follow; a deeper tree is written as the illegal marker.
constexpr int maxWriterDepth = 400;

// Whether the tree has more than maxLevels levels (a term leaf is one level). Never looks deeper
// than one level past the limit.
bool treeDeeperThan(const MExpression& e, int maxLevels);

// Marker texts of the writers.
inline constexpr const char* linearIllegalText = "# Illegal expression-Error 86 # ";
inline constexpr const char* linearUnknownText = "# UNKNOWN NODE-ERROR 87 #";
inline constexpr const char* plainIllegalText = "Illegal expression 62.7";
inline constexpr const char* plainUnknownText = "UNKNOWN TYPE OF NODE.  E6656.";
