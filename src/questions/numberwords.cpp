/*
 * Turns number text into English words and offers small helpers for the wording of word problems.
 * Text is first checked for a reading, then split at the point; the whole part and the fraction go
 * through the same group-of-three reader, and the fraction also gets the name of its last decimal
 * place. The digits-or-words functions format a number, draw once from the thread's random source
 * and either return the digits or send them down that path. The article, ordinal, month and prime
 * helpers keep no state between calls.
 */
#include "numberwords.h"

#include "mexpression.h"
#include "numberfunctions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <climits>

namespace {

const char* const DigitWords[10] = {"zero", "one", "two", "three", "four",
                                    "five", "six", "seven", "eight", "nine"};
const char* const TeenWords[10] = {"ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                   "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* const TensWords[10] = {"",      "",      "twenty",  "thirty", "forty",
                                   "fifty", "sixty", "seventy", "eighty", "ninety"};
// Scales of the second to sixth group of three digits, counted from the right.
const char* const ScaleWords[5] = {"thousand", "million", "billion", "trillion", "zillion"};

const char* const PlaceNames[15] = {
    "one",         "ten",         "hundred",         "thousand", "ten thousand", "hundred thousand",
    "million",     "ten million", "hundred million", "billion",  "ten billion",  "hundred billion",
    "trillion",    "ten trillion", "hundred trillion",
};
const char* const NoPlaceName = "Error 644p";

bool isWordSeparator(char c)
{
    return c == ',' || c == ' ';
}

// Digits with separators and at most one point: the only text that has a reading.
bool hasWordReading(const CString& text)
{
    int points = 0;
    for (int i = 0; i < text.length(); ++i) {
        const char c = text.charAt(i);
        if (c == '.')
            ++points;
        else if (!isAsciiDigit(c) && !isWordSeparator(c))
            return false;
    }
    return points <= 1;
}

// Counts digits without separators, so that a fraction's place depends on its digits alone.
int digitCount(const CString& text)
{
    int count = 0;
    for (int i = 0; i < text.length(); ++i)
        count += isAsciiDigit(text.charAt(i)) ? 1 : 0;
    return count;
}

// Words of whole-number text made of digits and separators only.
CString wholeNumberWords(const CString& text)
{
    CString digits;
    for (int i = 0; i < text.length(); ++i) {
        if (!isWordSeparator(text.charAt(i)))
            digits += text.charAt(i);
    }
    // Drops leading zeros but keeps the last digit: "005" becomes "5" and "000" becomes "0". Text
    // without digits reads as "zero".
    int start = 0;
    while (start < digits.length() - 1 && digits.charAt(start) == '0')
        ++start;
    digits = digits.middle(start);
    if (digits.isEmpty())
        return CString(DigitWords[0]);

    const int length = digits.length();
    if (length == 1)
        return CString(DigitWords[digits.charAt(0) - '0']);
    if (length == 2) {
        const int tens = digits.charAt(0) - '0';
        const int ones = digits.charAt(1) - '0';
        if (tens == 1)
            return CString(TeenWords[ones]);
        if (ones == 0)
            return CString(TensWords[tens]);
        return CString(TensWords[tens]) + "-" + DigitWords[ones];
    }
    // The last two digits go back through this function, which strips a leading zero: "305" gives
    // "three hundred five". The "00" test keeps "300" from ending in "zero".
    if (length == 3) {
        CString words = CString(DigitWords[digits.charAt(0) - '0']) + " hundred";
        const CString lastTwo = digits.rightPart(2);
        if (lastTwo != "00")
            words += " " + wholeNumberWords(lastTwo);
        return words;
    }

    // Padding with zeros makes the length a multiple of three, so each group can be cut as exactly
    // three characters.
    while (digits.length() % 3 != 0)
        digits.insertChar(0, '0');
    CString words;
    const int groups = digits.length() / 3;
    // Groups are read from the right and put in front of the words so far. "1000005" is padded to
    // "001000005": "005" gives "five", "000" is skipped and "001" gives "one million", hence "one
    // million, five".
    for (int k = 1; k <= groups; ++k) {
        const CString group = digits.middle(digits.length() - 3 * k, 3);
        if (group == "000")
            continue;
        if (k == 1) {
            words = wholeNumberWords(group);
            continue;
        }
        // Group 2 takes the first scale and group 6 the last; the k <= 6 test keeps the index
        // inside ScaleWords.
        CString part = wholeNumberWords(group) + " " + (k <= 6 ? ScaleWords[k - 2] : "TOO BIG");
        if (!words.isEmpty())
            part += ", ";
        words = part + words;
    }
    return words;
}

// A percent of 100 or more picks words on every draw. Even then, digits without a reading, such as
// "-5", come back as they are.
CString digitsOrWords(const CString& digits, int percent)
{
    return threadRand() % 100 < percent ? numberToWords(digits) : digits;
}

} // namespace

CString numberToWords(const CString& text)
{
    if (!hasWordReading(text))
        return text;

    const int point = text.indexOfChar('.');
    const CString fraction = point >= 0 ? text.middle(point + 1) : CString();
    const int places = digitCount(fraction);
    if (point < 0 || places == 0)
        return wholeNumberWords(point < 0 ? text : text.leftPart(point));

    // For "2.01" the fraction "01" reads "one" and its two digits select "hundredths".
    const CString fractionWords = wholeNumberWords(fraction);
    const CString placeName = placeValueName(-places, 1);
    CString words;
    // A missing or zero whole part is left out, so "0.5" gives "five tenths" without "zero and".
    if (point == 0 || text.startsWith("0"))
        words = fractionWords + " " + placeName;
    else
        words = wholeNumberWords(text.leftPart(point)) + " and " + fractionWords + " " + placeName;
    // The place name was requested in the plural; for a fraction of one the final "s" is removed,
    // turning "one hundredths" into "one hundredth".
    if (fractionWords == "one")
        words.dropLast(1);
    return words;
}

CString placeValueName(int exponent, int plural)
{
    if (exponent >= 0) {
        if (exponent >= 15)
            return CString(NoPlaceName);
        CString name(PlaceNames[exponent]);
        if (plural)
            name += "s";
        return name;
    }
    // Widened before negation because the lowest int has no positive counterpart in int.
    const long long magnitude = -static_cast<long long>(exponent);
    CString name(magnitude < 15 ? PlaceNames[magnitude] : NoPlaceName);
    // Multi-word places are hyphenated as fractions: -4 turns "ten thousand" into
    // "ten-thousandth".
    name.replaceChar(' ', '-');
    name += "th";
    if (plural)
        name += "s";
    return name;
}

CString numberAsDigitsOrWords(unsigned int n, int percent)
{
    return digitsOrWords(formatCString("%u", n), percent);
}

CString numberAsDigitsOrWords(int n, int percent)
{
    return digitsOrWords(formatCString("%i", n), percent);
}

CString numberAsDigitsOrWords(long n, int percent)
{
    return digitsOrWords(formatCString("%li", n), percent);
}

// "%g" keeps six significant digits and switches to an exponent for large values: 1000000 becomes
// "1e+06", which has no reading and stays as digits.
CString numberAsDigitsOrWords(double x, int percent)
{
    return digitsOrWords(formatCString("%g", x), percent);
}

CString valueAsDigitsOrWords(MExpression expression, int percent)
{
    double value = 0;
    // On failure the message takes the place of the number, and no random draw is made.
    if (!expression.approximate(&value, 0, 0.0))
        return CString("Can't approximate value [e2].");
    return numberAsDigitsOrWords(value, percent);
}

CString ordinalSuffix(int n)
{
    const long long magnitude = n < 0 ? -static_cast<long long>(n) : n;
    // 11, 12, 13 and every hundred's 11 to 13 (111, 212) take "th".
    if (magnitude % 100 >= 11 && magnitude % 100 <= 13)
        return CString("th");
    switch (magnitude % 10) {
    case 1:
        return CString("st");
    case 2:
        return CString("nd");
    case 3:
        return CString("rd");
    default:
        return CString("th");
    }
}

int monthNumber(const CString& text)
{
    static const char* const ShortNames[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    static const char* const LongNames[12] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                              "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    CString upper(text);
    upper.toUpperAscii();
    for (int i = 0; i < 12; ++i) {
        // The whole text must match, so "Sept" gives 0.
        if (upper == ShortNames[i] || upper == LongNames[i])
            return i + 1;
    }
    return 0;
}

// A negative from starts at the beginning; one past the end gives the length.
int nextSpaceOrNewline(const CString& text, int from)
{
    for (int i = from < 0 ? 0 : from; i < text.length(); ++i) {
        const char c = text.charAt(i);
        if (c == ' ' || c == '\n')
            return i;
    }
    return text.length();
}

int nextPrime(int n)
{
    if (n < 2)
        return 2;
    if (n == 2)
        return 3;
    if (n == 3)
        return 5;
    if (n == 5)
        return 7;
    // Only odd candidates are tested: 8 tries 9, then 11. The long long counter can step past
    // INT_MAX without overflow, which ends the loop.
    for (long long candidate = n % 2 == 0 ? n + 1LL : n + 2LL; candidate <= INT_MAX; candidate += 2) {
        if (isPrime(int(candidate)))
            return int(candidate);
    }
    return 0;
}

CString numberArticle(const char* numberText)
{
    const char* c = numberText;
    if (*c == '$')
        ++c;
    // A prefix match, so "eighteen" and "eighty-one" are covered too.
    if (qstrnicmp(c, "eight", 5) == 0 || qstrnicmp(c, "eleven", 6) == 0)
        return CString("an");
    // The digits before the point; the first group of three, counted from the right, is read first.
    QByteArray digits;
    for (; (*c >= '0' && *c <= '9') || *c == ','; ++c) {
        if (*c != ',')
            digits.append(*c);
    }
    if (digits.isEmpty())
        return CString("a");
    if (digits.at(0) == '8')
        return CString("an");
    // A leading 11 or 18 is spoken as such only when the first group has two digits: "11,000" has
    // five digits and takes "an", while "110" and "1,100" take "a".
    const bool twoDigitGroup = digits.size() % 3 == 2;
    if (twoDigitGroup && digits.at(0) == '1' && (digits.at(1) == '1' || digits.at(1) == '8'))
        return CString("an");
    return CString("a");
}

CString withNumberArticles(const CString& sentence)
{
    QByteArray text(sentence.data());
    auto isLetter = [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); };
    for (int i = 0; i + 2 < text.size(); ++i) {
        const char ch = text.at(i);
        // The letter test before the "a" leaves a word's last letter alone, as in "pizza 8".
        if ((ch != 'a' && ch != 'A') || text.at(i + 1) != ' ' || (i > 0 && isLetter(text.at(i - 1))))
            continue;
        const char* next = text.constData() + i + 2;
        const char* first = *next == '$' ? next + 1 : next;
        if (!(*first >= '0' && *first <= '9'))
            continue;
        // Inserting may move the buffer, so next and first are taken anew on each pass.
        if (numberArticle(next) == "an")
            text.insert(i + 1, 'n');
    }
    return CString(text.constData());
}
