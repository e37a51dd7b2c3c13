#pragma once

#include "cstring.h"

class MExpression;

// English number words, place names and a few small text and number helpers for word problems.
// Random choices use the calling thread's threadRand().

// Unsigned decimal text (digits, "," and blank separators, at most one ".") in words:
// "1,000,005" -> "one million, five", "2.01" -> "two and one hundredth". Text holding anything else
// (a sign, an exponent, a second point) has no reading and comes back unchanged.
CString numberToWords(const CString& text);

// The name of the place 10^exponent: 3 -> "thousand", -2 -> "hundredth"; plural adds "s".
// Exponents beyond +-14 give "Error 644p" (negative: "Error-644pth").
CString placeValueName(int exponent, int plural);

// The number as digits, or in words with percent % chance ("%u", "%i", "%li" or "%g" digits).
CString numberAsDigitsOrWords(unsigned int n, int percent);
CString numberAsDigitsOrWords(int n, int percent);
CString numberAsDigitsOrWords(long n, int percent);
CString numberAsDigitsOrWords(double x, int percent);
// The same for the value of an expression without variables; the expression is consumed.
CString valueAsDigitsOrWords(MExpression expression, int percent);

// "st", "nd", "rd" or "th" for n (11 ... 19 give "th").
CString ordinalSuffix(int n);

// "an" when the number the text begins with is read with a vowel first (8, 11, 18, 80 ... 89,
// 800 ... 899, 8,000, 11,000, "eight", "eleven"), else "a"; a leading "$" is passed over.
CString numberArticle(const char* numberText);
// The sentence with each "a" or "A" before such a number made "an" or "An" ("A 8 ft tall stump").
CString withNumberArticles(const CString& sentence);

// 1 ... 12 for a month name or its three-letter form in any case ("May", "DEC"); 0 otherwise.
int monthNumber(const CString& text);

// Index of the first blank or line feed at or after from; the text's length when there is none.
int nextSpaceOrNewline(const CString& text, int from);

// The smallest prime above n (2 for n < 2); 0 when none fits in an int.
int nextPrime(int n);
