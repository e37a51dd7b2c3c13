/*
 * Makes questions that ask for a number to be rounded at a marked place or for that place to be
 * named. generateQuestion restarts the attempt budget, buildNumber draws a digit text, picks a
 * place and trims the text around it, and one of the two distractor methods adds four wrong
 * choices. The number, its answer and the place are members shared by these steps, so the order of
 * calls matters. Arithmetic is done on the plain digit text; commas and blanks are added only for
 * display. The free routines at the top do the rounding, underlining and grouping on text, so no
 * floating-point value is involved.
 */
#include "mroundinggenerator.h"

#include "carchive.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mfancytext.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "numberfunctions.h"
#include "numberwords.h"
#include "randomfunctions.h"

#include <QList>

#include <algorithm>

namespace {

// Positions of the 18-character digit text.
constexpr int RoundingPointPosition = 10;
constexpr int RoundingTextLength = 18;

int boundedToRange(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

char randomDigitChar()
{
    return char(randomInt('0', '9'));
}

bool isGroupingChar(char c)
{
    return c == '.' || c == ' ' || c == ',';
}

// Position in the digit text of the place with that exponent.
int positionOfExponent(int exponent)
{
    // Position 10 holds the point, so negative exponents skip it: 9 gives 0, 0 gives 9, -1 gives
    // 11 and -6 gives 16. Position 17 is never a place, which leaves even the millionths a digit
    // to round from.
    return exponent >= 0 ? 9 - exponent : 10 - exponent;
}

// The comparison of a rounding candidate with the answer: leading '0' and ',' dropped, then, in a
// text with a point, trailing '0' and ' ', then a trailing point. So 10.0 and 10 are the same.
CString normalisedRoundingText(CString text)
{
    text.trimLeading("0,");
    // Without a point, trailing zeros carry value: 100 must not shrink to 1. With one, 0.50
    // becomes .5, and both 0 and 0.0 end up as empty text.
    if (text.indexOfChar('.') >= 0) {
        text.trimTrailing("0 ");
        text.trimTrailing('.');
    }
    return text;
}

// The six identity values: the exponent, then the digits (point left out) cut into five pieces,
// four of length / 5 and the rest, each read as a decimal number; all of them in the second value
// when there are fewer than five digits.
void roundingIdentity(const CString& numberText, int exponent, int identity[6])
{
    CString digits(numberText);
    digits.removeChar('.');
    const auto valueOf = [](const CString& piece) {
        int value = 0;
        for (int i = 0; i < piece.length(); ++i)
            value = value * 10 + (piece.charAt(i) - '0');
        return value;
    };
    identity[0] = exponent;
    for (int k = 1; k < 6; ++k)
        identity[k] = 0;
    // The last piece takes the remainder. For 1234567.89 the nine digits give n = 1 and the pieces
    // 1, 2, 3, 4 and 56789. The full 17 digits give four pieces of three and one of five, so each
    // value fits an int.
    const int n = digits.length() / 5;
    if (n == 0) {
        identity[1] = valueOf(digits);
        return;
    }
    for (int k = 0; k < 4; ++k)
        identity[1 + k] = valueOf(digits.middle(k * n, n));
    identity[5] = valueOf(digits.middle(4 * n));
}

} // namespace

// Free routines -------------------------------------------------------------------------------

CString roundDigitText(CString text, int position, int cutOff)
{
    const int length = text.length();
    // There must be a character after position to round from; a negative position is refused here
    // as well.
    if (position < 0 || position > length - 2)
        return text;
    int next = position + 1;
    while (next < length && isGroupingChar(text.charAt(next)))
        ++next;
    if (next >= length)
        return text;
    // Only the first digit after position decides. The carry turns each 9 into 0 and moves left
    // until a smaller digit takes the 1. With 9.96 and position 2, both nines become 0 and a 1
    // goes in front, giving 10.06; position moves to 3 to stay on the tenths digit. Clearing the
    // tail gives 10.00, and cutOff leaves 10.0.
    if (text.charAt(next) >= '5') {
        int i = position;
        for (;;) {
            while (i >= 0 && isGroupingChar(text.charAt(i)))
                --i;
            if (i < 0) {
                text.insertChar(0, '1');
                ++position;
                break;
            }
            if (text.charAt(i) == '9') {
                text.setCharAt(i, '0');
                --i;
                continue;
            }
            text.setCharAt(i, char(text.charAt(i) + 1));
            break;
        }
    }
    for (int i = position + 1; i < text.length(); ++i) {
        if (isAsciiDigit(text.charAt(i)))
            text.setCharAt(i, '0');
    }
    // The two cuts differ because zeros after a whole place still hold value. 1234.5 at position 1
    // becomes 1200.0 and is cut to 1200, while at a decimal place nothing after the marked digit
    // is kept.
    if (cutOff) {
        const int point = text.indexOfChar('.');
        if (point > position)
            text = text.leftPart(point);
        else if (point >= 0 && point < position)
            text = text.leftPart(position + 1);
    }
    return text;
}

MMathList underlinedDigitList(const CString& text, int position)
{
    MMathList list;
    // A position outside the text yields the whole text as one plain item, so callers need no
    // check of their own.
    if (position < 0 || position >= text.length()) {
        list.append(MMathObject(text));
        return list;
    }
    if (position > 0)
        list.append(MMathObject(text.leftPart(position)));
    list.append(MMathObject(MFancyText(CString(text.charAt(position)), FancyTextUnderline, 12,
                                       CString("Times New Roman"), 0)));
    if (position + 1 < text.length())
        list.append(MMathObject(text.middle(position + 1)));
    return list;
}

CString randomDigitsText(int wholeDigits, int decimalDigits, int allowZeroEnds)
{
    CString text;
    if (wholeDigits > 0) {
        for (int i = 0; i < wholeDigits; ++i)
            text += randomDigitChar();
        // This touches drawn digits only. The "0" put before the point when wholeDigits is 0
        // stays, even without allowZeroEnds.
        if (!allowZeroEnds && text.charAt(0) == '0')
            text.setCharAt(0, char(randomInt('1', '9')));
        if (decimalDigits <= 0)
            return text;
    } else {
        if (decimalDigits <= 0)
            return text;
        text = "0";
    }
    text += '.';
    for (int i = 0; i < decimalDigits; ++i)
        text += randomDigitChar();
    if (!allowZeroEnds && text.charAt(text.length() - 1) == '0')
        text.setCharAt(text.length() - 1, char(randomInt('1', '9')));
    return text;
}

CString groupPlaceValueDigits(const CString& text, int& caret, bool commas, bool spaces)
{
    CString result = groupDigits(text, caret, commas, false);
    if (!spaces)
        return result;
    const int point = result.indexOfChar('.');
    if (point < 0)
        return result;
    // Each step is three digits plus the blank just inserted. The loop stops at the end of the
    // text, so 1.23 gets no trailing blank. A caret at or after the insertion point moves along
    // with its digit.
    for (int k = point + 3; k < result.length(); k += 4) {
        result.insertChar(k, ' ');
        if (caret >= k)
            ++caret;
    }
    return result;
}

// Settings ----------------------------------------------------------------------------------------

void MRoundingSettings::clamp()
{
    questionType = boundedToRange(questionType, 0, 1);
    // This has to come before the test for an empty selection, which looks for exactly 1: a stored
    // 7 becomes 1 and counts as on, a negative value becomes 0.
    for (int& use : usePlace)
        use = boundedToRange(use, 0, 1);
    indicateBy = boundedToRange(indicateBy, 0, 1);
    useCommas = boundedToRange(useCommas, 0, 1);
    useSpaces = boundedToRange(useSpaces, 0, 1);
    complexity = boundedToRange(complexity, 0, 1);
    // As the dialog rules: with no place left, "Ones" comes back.
    if (!anyWholePlace() && !anyDecimalPlace())
        usePlace[9] = 1;
}

bool MRoundingSettings::anyWholePlace() const
{
    for (int i = 0; i <= 9; ++i) {
        if (usePlace[i] == 1)
            return true;
    }
    return false;
}

// Index 10 means tenths here but is the point in the digit text. From the tenths on, an index into
// usePlace is one less than the text position.
bool MRoundingSettings::anyDecimalPlace() const
{
    for (int i = 10; i < PlaceCount; ++i) {
        if (usePlace[i] == 1)
            return true;
    }
    return false;
}

// Generators --------------------------------------------------------------------------------------

VELTO_IMPLEMENT_SERIAL(MRoundingGenerator, "CObject", 1)

VELTO_IMPLEMENT_SERIAL_FACTORY(MRoundingIntegersGenerator, "MRoundingGenerator", 1, []() -> CObject* {
    // Billions to tens are on, ones and all decimals off; the other settings keep their defaults,
    // so complexity stays at rounding. The preset lives in the factory, so an object made with
    // plain new starts with the base class's places.
    auto* g = new MRoundingIntegersGenerator;
    for (int i = 0; i < MRoundingSettings::PlaceCount; ++i)
        g->usePlace[i] = i <= 8 ? 1 : 0;
    return g;
})
VELTO_IMPLEMENT_SERIAL_FACTORY(MNamingPlacesGenerator, "MRoundingGenerator", 1, []() -> CObject* {
    // All sixteen places are on, and complexity 0 selects naming.
    auto* g = new MNamingPlacesGenerator;
    for (int& use : g->usePlace)
        use = 1;
    g->complexity = 0;
    return g;
})

MRoundingGenerator::MRoundingGenerator()
{
    // These texts stand until generateQuestion has built a number and sets the ones that fit the
    // complexity.
    m_directions = "DIRECTIONS NOT SET";
    m_description = "DESCRIPTION NOT SET";
}

MRoundingGenerator::~MRoundingGenerator() = default;

void MRoundingGenerator::serialize(CArchive& ar)
{
    // The order of the 21 pointers is the archive layout, after the base class data. Changing it
    // would load stored values into the wrong settings.
    MGenerator::serialize(ar);
    // questionType, the 16 places, indicateBy, useCommas, useSpaces, complexity.
    int* fields[5 + PlaceCount] = {&questionType};
    for (int i = 0; i < PlaceCount; ++i)
        fields[1 + i] = &usePlace[i];
    fields[1 + PlaceCount] = &indicateBy;
    fields[2 + PlaceCount] = &useCommas;
    fields[3 + PlaceCount] = &useSpaces;
    fields[4 + PlaceCount] = &complexity;
    // A stored file may hold any values; clamp keeps them to what the dialog can set.
    serializeSettings(ar, ArchiveVersion, fields);
}

bool MRoundingGenerator::hasWholePlace() const
{
    return current().anyWholePlace();
}

// Sets the exponent and the matching position in the untrimmed digit text, so it must run before
// shapeNumber. With no place enabled it falls back to ones. With a single place enabled a draw
// hits one time in sixteen, and every miss uses up the budget that the distractors also draw on.
bool MRoundingGenerator::choosePlace()
{
    const MRoundingSettings& s = current();
    if (!s.anyWholePlace() && !s.anyDecimalPlace()) {
        m_placeExponent = 0;
        m_placeIndex = 9;
        return true;
    }
    // Every enabled place equally likely.
    while (m_attempts.next()) {
        const int exponent = randomInt(-6, 9);
        if (s.usePlace[9 - exponent] == 1) {
            m_placeExponent = exponent;
            m_placeIndex = positionOfExponent(exponent);
            return true;
        }
    }
    return false;
}

// Shortens the 18-character text around the chosen place. Whenever leading characters go,
// m_placeIndex drops by the same amount and stays on its digit. Rounding to ones is a special case
// throughout, because its deciding digit is the first decimal and must survive.
void MRoundingGenerator::shapeNumber()
{
    const MRoundingSettings& s = current();
    const bool whole = hasWholePlace();
    const bool decimal = s.anyDecimalPlace();
    const bool roundingToOnes = s.complexity == 1 && m_placeExponent == 0;

    // Only whole places: the decimals go (one stays for rounding to ones), then leading digits.
    if (!decimal) {
        int p = m_numberText.indexOfChar('.');
        if (p < 0)
            p = m_numberText.length();
        if (roundingToOnes)
            p += 2;
        m_numberText = m_numberText.leftPart(p);
        // For hundreds m_placeIndex is 7, so d lies between 2 and 7. With d = 5 five digits remain
        // and the place sits at index 2. The place's own digit is never removed.
        const int d = std::min(randomInt(m_placeIndex / 3, m_placeIndex), 9);
        m_numberText.removeRange(0, d);
        m_placeIndex -= d;
    }
    // Only decimal places: one whole digit, then trailing decimals.
    if (!whole) {
        int point = m_numberText.indexOfChar('.');
        if (point < 0)
            point = m_numberText.length();
        m_numberText = CString(randomDigitChar()) + m_numberText.middle(point);
        m_placeIndex -= point - 1;
        // m counts the characters that can go while one digit stays after the place. For tenths
        // the text has 9 characters and the place is at 2, so m is 5 and 3 to 5 decimals are
        // dropped.
        const int m = m_numberText.length() - m_placeIndex - 2;
        int e = std::max(randomInt(3 * m / 5, m), 0);
        if (e > 7)
            e = 8;
        if (roundingToOnes && e >= 7)
            e = 5;
        m_numberText.removeRange(m_numberText.length() - e, e);
    }
    // Both kinds: leading digits, then trailing decimals (eight of them take the point too).
    if (whole && decimal) {
        // For a decimal place one or two whole digits remain, since draws of 9 and 10 both end as
        // 9. For a whole place at least half of the digits before it go.
        int d = m_placeExponent < 0 ? 10 - randomInt(0, 2) : randomInt(m_placeIndex / 2, m_placeIndex);
        if (d >= 10)
            d = 9;
        m_numberText.removeRange(0, d);
        m_placeIndex -= d;
        const int m = m_numberText.length() - m_placeIndex - 2;
        int e = std::max(randomInt(3 * m / 5, m), 0);
        // Removing exactly seven decimals would leave a bare point at the end, so seven or more
        // becomes eight. The whole digits are thus never cut. For ones under rounding the cut is
        // 5, which keeps two decimals.
        if (e >= 7)
            e = 8;
        if (roundingToOnes && e >= 7)
            e = 5;
        m_numberText.removeRange(m_numberText.length() - e, e);
    }
}

bool MRoundingGenerator::buildNumber(MMathList* question, MMathList* answer, int identity[6])
{
    const MRoundingSettings& s = current();
    m_numberText = CString();
    for (int i = 0; i < RoundingTextLength; ++i)
        m_numberText += i == RoundingPointPosition ? '.' : randomDigitChar();
    if (!choosePlace())
        return false;
    // A 9 at the marked place makes the carry in roundDigitText come up more often. It must be set
    // before shapeNumber moves the index.
    if (s.complexity == 1 && chance(25))
        m_numberText.setCharAt(m_placeIndex, '9');
    shapeNumber();

    // Only zeros up to the place: a digit 1 to 9 somewhere among them (a point counts as a digit,
    // so a number below one stays as it is).
    bool onlyZeros = true;
    for (int i = 0; i <= m_placeIndex && i < m_numberText.length(); ++i) {
        if (m_numberText.charAt(i) != '0') {
            onlyZeros = false;
            break;
        }
    }
    // For example, 0047 with the place at index 1 becomes something like 3047 or 0847.
    if (m_placeIndex < 0 || onlyZeros) {
        const char digit = char(randomInt('1', '9'));
        const int at = randomInt(0, m_placeIndex);
        if (at < m_numberText.length())
            m_numberText.setCharAt(at, digit);
    }

    question->deleteAll();
    answer->deleteAll();
    // The grouping moves its caret, so a copy is passed. m_placeIndex must go on referring to the
    // plain text, which the distractors round again.
    int caret = m_placeIndex;
    const CString shown = groupPlaceValueDigits(m_numberText, caret, s.useCommas != 0, s.useSpaces != 0);
    // Naming ignores indicateBy: showing the place's name would give the answer away.
    if (s.complexity == 0) {
        *question = underlinedDigitList(shown, caret);
        m_answerText = placeValueName(m_placeExponent, 1);
    } else {
        if (s.indicateBy == 1) {
            *question = underlinedDigitList(shown, caret);
        } else {
            question->append(MMathObject(shown));
            question->append(MMathObject(";  "));
            question->append(MMathObject(placeValueName(m_placeExponent, 1)));
        }
        // The grouping needs a caret argument, but its final position is not used for the answer.
        int answerCaret = m_placeIndex;
        m_answerText = groupPlaceValueDigits(roundDigitText(m_numberText, m_placeIndex, 1), answerCaret,
                                             s.useCommas != 0, s.useSpaces != 0);
    }
    answer->append(MMathObject(m_answerText));
    // Built from the plain text, so the comma and blank settings do not change a question's
    // identity.
    roundingIdentity(m_numberText, m_placeExponent, identity);
    return true;
}

bool MRoundingGenerator::addNamingDistractors(MExpQuestion* question)
{
    // The exponent carries over from attempt to attempt: each starts where the last one left it.
    int exponent = m_placeExponent;
    int index = 1;
    while (index <= 4 && m_attempts.next()) {
        // Flipping the sign mirrors the place about ones, so hundreds (2) turns into hundredths
        // (-2), a likely mix-up. At exponent 0 it changes nothing.
        if (chance(30)) {
            exponent = -exponent;
        } else {
            exponent += randomInt(-3, 3, true);
            if (exponent < -6 || exponent > 9)
                exponent = randomInt(-6, 9);
        }
        // A refused choice leaves index alone, so the same slot is tried again until the budget
        // ends.
        if (question->setChoice(index, MMathObject(placeValueName(exponent, 1)), 0))
            ++index;
    }
    return index > 4;
}

// Each wrong choice is the number rounded with one mistake: at a nearby place, with the place's
// digit off by one, or in the wrong direction. Every attempt starts from a fresh copy of the
// number, but position stays where an earlier attempt moved it.
bool MRoundingGenerator::addRoundingDistractors(MExpQuestion* question)
{
    const MRoundingSettings& s = current();
    const int length = m_numberText.length();
    // The values of the choices so far: "10.0" and "10" would be one choice twice.
    QList<CString> taken{normalisedRoundingText(m_answerText)};
    // The position carries over from attempt to attempt, like the naming exponent.
    int position = m_placeIndex;
    int index = 1;
    while (index <= 4 && m_attempts.next()) {
        CString copy(m_numberText);
        if (chance(33)) {
            // A neighbouring place.
            bool placed = false;
            while (!placed && m_attempts.next()) {
                position += randomInt(-1, 1, true);
                if (position < 0 || position >= length)
                    position = randomInt(1, length - 1);
                placed = position >= 0 && position < length && copy.charAt(position) != '.';
            }
            if (!placed)
                break;
        } else {
            // The wrong-direction branch changes the character after position, so that must exist
            // and be a digit. At the end of the text or just before the point, the off-by-one
            // mistake is used instead.
            const bool lastDigit = position + 1 >= length || copy.charAt(position + 1) == '.';
            if (chance(50) || lastDigit) {
                // The place's digit off by one.
                int digit = copy.charAt(position) + (chance(50) ? 1 : -1);
                // Past either end a digit is drawn from a range without the original, so the copy
                // still differs from the number.
                if (digit > '9')
                    digit = randomInt('0', '8');
                else if (digit < '0')
                    digit = randomInt('1', '9');
                copy.setCharAt(position, char(digit));
            } else {
                // The next digit across the threshold: rounding the other way.
                copy.setCharAt(position + 1, copy.charAt(position + 1) <= '4' ? '5' : '4');
            }
        }
        // When position is the last character, roundDigitText changes nothing, and the choice is
        // the copy without rounding.
        int caret = position;
        const CString candidate =
            groupPlaceValueDigits(roundDigitText(copy, position, 1), caret, s.useCommas != 0, s.useSpaces != 0);
        const CString value = normalisedRoundingText(candidate);
        if (taken.contains(value))
            continue;
        if (question->setChoice(index, MMathObject(candidate), 0)) {
            taken.append(value);
            ++index;
        }
    }
    return index > 4;
}

// The caller gets a finished question, or null when it repeats an earlier one. The question is
// deleted on both paths that give up after it was created.
MExpQuestion* MRoundingGenerator::generateQuestion()
{
    const MRoundingSettings& s = current();
    m_attempts.restart();
    MMathList questionMath;
    MMathList answerMath;
    int identity[6] = {0, 0, 0, 0, 0, 0};
    if (!buildNumber(&questionMath, &answerMath, identity))
        return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());

    auto* question = new MExpQuestion;
    question->setFormat(s.questionType == 1 ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, identity[0], identity[1], identity[2], identity[3], identity[4],
                                   identity[5]);
    if (s.complexity == 1) {
        question->setPrompt("Round: ");
        m_directions = "Round each to the place indicated.";
        m_description = "Rounding";
    } else {
        question->setPrompt("Name the decimal place: ");
        m_directions = "Write the name of each decimal place indicated.";
        m_description = "Naming Decimal Places";
    }
    question->setQuestionMath(questionMath);
    // The test comes once the identity and the question are set, but before the distractors, so a
    // repeat spends no attempts on them.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    // The key goes into slot 0, and the distractor methods fill slots 1 to 4 by number. Shuffling
    // therefore has to wait until all five are in place.
    question->setChoice(0, answerMath, 1);
    const bool filled = s.complexity == 1 ? addRoundingDistractors(question) : addNamingDistractors(question);
    if (!filled) {
        delete question;
        return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
    }
    question->shuffleChoices(1);
    return question;
}
