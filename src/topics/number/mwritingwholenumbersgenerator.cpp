/*
 * Makes questions that give a numeral and ask for its words, or give the words and ask for the
 * numeral. generateQuestion runs the whole sequence: makeNumber draws the digits into m_numberText
 * with their two digit counts, the question is built and checked for a repeat, then
 * makeWrongNumber alters copies of that text until four distinct wrong answers stand. makeNumber
 * must run first, since the wrong answers and the identity read what it stored. One attempt
 * budget, restarted for each question, covers both the choice loop and the position search inside
 * makeWrongNumber.
 */
#include "mwritingwholenumbersgenerator.h"

#include "carchive.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "mroundinggenerator.h"
#include "mverticallist.h"
#include "numberwords.h"
#include "randomfunctions.h"

#include <QList>
#include <QStringList>

namespace {

int limitedToRange(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

// Whole digits of a number whose highest place is highPlace (none for tenths or an unknown place).
int wholeDigitsForHighPlace(int highPlace)
{
    // The group that holds the highest place gets one to three digits, so millions give 7 to 9
    // digits in all. Hundreds need exactly three, and a result of 0 makes a number of decimals
    // only.
    switch (highPlace) {
    case 0:
        return randomInt(13, 15);
    case 1:
        return randomInt(10, 12);
    case 2:
        return randomInt(7, 9);
    case 3:
        return randomInt(4, 6);
    case 4:
        return 3;
    default:
        return 0;
    }
}

// Words go into lines at most three inches wide; numerals stay plain text.
MMathObject numberWordsOrNumeral(bool words, const CString& text)
{
    if (words)
        return MMathObject(MVerticalList(text.data(), MWritingWholeNumbersGenerator::WordsWidth));
    return MMathObject(text);
}

// Digits without leading zeros in the whole part and trailing zeros after the point: "0.70310"
// and "00.7031" both give ".7031", "0.0000" gives "0".
QString numberValueKey(const CString& digits)
{
    QString text = digits.toQString();
    // Zeros at the end are dropped only behind a point; without this test 1200 and 12 would share
    // a key.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    while (text.startsWith(QLatin1Char('0')))
        text.remove(0, 1);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

} // namespace

// Settings ----------------------------------------------------------------------------------------

void MWritingWholeNumbersSettings::clamp()
{
    multipleChoice = limitedToRange(multipleChoice, 0, 1);
    highPlace = limitedToRange(highPlace, 0, 5);
    lowPlace = limitedToRange(lowPlace, 0, 9);
    // Tenths as the highest place with ones as the lowest would have no digits at all.
    if (highPlace == 5 && lowPlace == 0)
        lowPlace = 2;
    useCommas = limitedToRange(useCommas, 0, 1);
    useSpaces = limitedToRange(useSpaces, 0, 1);
    reading = limitedToRange(reading, 0, 1);
}

int MWritingWholeNumbersSettings::zeroPercent() const
{
    if (complexity < 0 || complexity > 10)
        return 13;
    // Complexity 0 gives 90, 5 gives 45 and 10 gives 0, so the result stays a valid percentage
    // over the whole accepted range.
    return 90 - 9 * complexity;
}

// Generators --------------------------------------------------------------------------------------

VELTO_IMPLEMENT_SERIAL(MWritingWholeNumbersGenerator, "CObject", 1)

VELTO_IMPLEMENT_SERIAL_FACTORY(MReadingWholeNumbersGenerator, "MWritingWholeNumbersGenerator", 1,
                               []() -> CObject* {
                                   auto* g = new MReadingWholeNumbersGenerator;
                                   // The preset goes in after construction, over the default from
                                   // the settings struct.
                                   g->reading = 1;
                                   return g;
                               })
VELTO_IMPLEMENT_SERIAL_FACTORY(MWritingDecimalsGenerator, "MWritingWholeNumbersGenerator", 1, []() -> CObject* {
    auto* g = new MWritingDecimalsGenerator;
    // Tenths as the highest place leaves no whole digits, and 5 as the lowest gives five decimals.
    g->highPlace = 5;
    g->lowPlace = 5;
    return g;
})
VELTO_IMPLEMENT_SERIAL_FACTORY(MReadingDecimalsGenerator, "MWritingWholeNumbersGenerator", 1, []() -> CObject* {
    auto* g = new MReadingDecimalsGenerator;
    g->highPlace = 5;
    g->lowPlace = 5;
    g->reading = 1;
    return g;
})

MWritingWholeNumbersGenerator::MWritingWholeNumbersGenerator()
{
    m_directions = "DIRECTIONS NOT SET";
    m_description = "DESCRIPTION NOT SET";
    m_spaceTrailing = SpaceAfter;
}

MWritingWholeNumbersGenerator::~MWritingWholeNumbersGenerator() = default;

void MWritingWholeNumbersGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The order of these pointers is the archive order; moving one would load stored values into
    // the wrong fields.
    serializeSettings(ar, ArchiveVersion,
                      {&multipleChoice, &complexity, &highPlace, &lowPlace, &useCommas, &useSpaces, &reading});
}

// Spreads the digits over six ints, because up to 15 whole digits and 9 decimals would overflow a
// single one: five groups of n digits, then a remainder of at most four. With 1234567890123, n is
// 2, the groups are 12, 34, 56, 78 and 90, and identity[5] is 123.
void MWritingWholeNumbersGenerator::numberIdentity(int identity[6]) const
{
    CString digits(m_numberText);
    digits.removeChar('.');
    const auto valueOf = [](const CString& piece) {
        int value = 0;
        for (int i = 0; i < piece.length(); ++i)
            value = value * 10 + (piece.charAt(i) - '0');
        return value;
    };
    for (int k = 0; k < 6; ++k)
        identity[k] = 0;
    const int n = digits.length() / 5;
    // Fewer than five digits cannot fill five groups, so the whole value goes into identity[1] and
    // the others stay 0.
    if (n == 0) {
        identity[1] = valueOf(digits);
        return;
    }
    for (int k = 0; k < 5; ++k)
        identity[k] = valueOf(digits.middle(k * n, n));
    identity[5] = valueOf(digits.middle(5 * n));
}

void MWritingWholeNumbersGenerator::makeNumber(CString* questionText, CString* answerText, int identity[6])
{
    const MWritingWholeNumbersSettings& s = current();
    const int zeros = s.zeroPercent();
    m_wholeDigits = wholeDigitsForHighPlace(s.highPlace);
    m_decimalDigits = s.lowPlace >= 0 && s.lowPlace <= 9 ? s.lowPlace : 0;
    m_numberText = randomDigitsText(m_wholeDigits, m_decimalDigits, 0);
    // Starts at 1, so the first character stays as randomDigitsText made it. Each later digit
    // becomes 0 with the chosen chance, else 1 to 9, and the point keeps its place.
    for (int i = 1; i < m_numberText.length(); ++i) {
        if (m_numberText.charAt(i) != '.')
            m_numberText.setCharAt(i, chance(zeros) ? '0' : char(randomInt('1', '9')));
    }
    // A last decimal of 0 would end the number before its lowest place, so that digit is redrawn
    // from 1 to 9.
    if (m_decimalDigits > 0 && m_numberText.length() > 0)
        m_numberText.setCharAt(m_numberText.length() - 1, char(randomInt('1', '9')));

    // Both forms are made from the same digits in either direction; the reading setting only
    // decides which of them is the question.
    const CString words = numberToWords(m_numberText);
    int caret = 0;
    const CString numeral = groupPlaceValueDigits(m_numberText, caret, s.useCommas != 0, s.useSpaces != 0);
    *questionText = s.reading ? words : numeral;
    *answerText = s.reading ? numeral : words;
    numberIdentity(identity);
}

// Puts one kind of error into a copy of m_numberText and leaves the original alone. The kinds are
// tried in order, each with a fresh 20 % chance and its own condition; when none is taken, one
// digit is replaced. The result can equal the right answer or an earlier wrong one, so the caller
// must check it.
CString MWritingWholeNumbersGenerator::makeWrongNumber(QString* value)
{
    const MWritingWholeNumbersSettings& s = current();
    value->clear();
    CString text(m_numberText);
    // A position from 1 to the last that is not the point; -1 when there is none.
    const auto digitPosition = [this](const CString& t) {
        // Looks first for a digit past position 0, as the random search below could not succeed
        // without one. The search also ends in -1 when the attempt budget runs out, and the text
        // then stays unchanged.
        bool any = false;
        for (int i = 1; i < t.length() && !any; ++i)
            any = t.charAt(i) != '.';
        while (any && m_attempts.next()) {
            const int at = randomInt(1, t.length() - 1);
            if (t.charAt(at) != '.')
                return at;
        }
        return -1;
    };

    if (chance(20) && m_decimalDigits == 0 && s.reading == 0) {
        // Scale words one step down, or left out.
        CString words = numberToWords(text);
        if (chance(50)) {
            // Works from the smallest scale up, so that a word just written is not replaced again.
            // "two million three thousand" first becomes "two million three" and then "two
            // thousand three"; in the opposite order a trillion would fall through all the steps.
            words.replaceAll(" thousand", "");
            words.replaceAll("million", "thousand");
            words.replaceAll("billion", "million");
            words.replaceAll("trillion", "billion");
        } else {
            for (const char* scale : {" thousand", " million", " billion", " trillion"})
                words.replaceAll(scale, "");
        }
        return words;
    }
    if (chance(20) && m_wholeDigits < 15) {
        // Position 0 is left out, so the first character stays in front of the new zero.
        text.insertChar(randomInt(1, text.length() - 1), '0');
    } else if (chance(20) && m_decimalDigits != 1) {
        // A number with exactly one decimal does not come here, since removing that digit would
        // leave a point with nothing after it.
        const int at = digitPosition(text);
        if (at >= 0)
            text.removeRange(at, 1);
    } else if (m_wholeDigits + m_decimalDigits < 12 && m_decimalDigits > 0 && chance(20)) {
        // Without its point 12.345 reads as 12345; the condition keeps the resulting whole number
        // to at most 11 digits.
        text.removeChar('.');
    } else {
        // The new digit can be the same as the old one. The caller then finds the value among
        // those taken and draws again.
        const int at = digitPosition(text);
        if (at >= 0)
            text.setCharAt(at, char(randomInt('0', '9')));
    }
    *value = numberValueKey(text);
    if (s.reading) {
        int caret = 0;
        return groupPlaceValueDigits(text, caret, s.useCommas != 0, s.useSpaces != 0);
    }
    return numberToWords(text);
}

MExpQuestion* MWritingWholeNumbersGenerator::generateQuestion()
{
    const MWritingWholeNumbersSettings& s = current();
    m_attempts.restart();
    CString questionText;
    CString answerText;
    int identity[6] = {0, 0, 0, 0, 0, 0};
    makeNumber(&questionText, &answerText, identity);
    const bool reading = s.reading != 0;

    auto* question = new MExpQuestion;
    question->setFormat(s.multipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, identity[0], identity[1], identity[2], identity[3], identity[4],
                                   identity[5]);
    if (reading) {
        question->setPrompt("Write as a numeral: ");
        m_directions = "Write each as a numeral.";
        m_description = "Changing A Number From Words To Symbols";
    } else {
        question->setPrompt("Write with word: ");
        m_directions = "Write each numeral in words.";
        m_description = "Writing Numerals in Word Form";
    }
    question->setQuestionMath(MMathList(numberWordsOrNumeral(reading, questionText)));
    // Tested before the choices are made, so a repeat costs no search for wrong answers. The
    // question still belongs to this method here and has to be deleted on an early return.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, MMathList(numberWordsOrNumeral(!reading, answerText)), 1);

    // A text already among the choices would be refused: it is not laid out into lines again. A
    // value already among them is drawn again too: "0.7031" and "0.70310" are one choice.
    QList<CString> taken{answerText};
    QStringList takenValues{numberValueKey(m_numberText)};
    int index = 1;
    // Choice 0 is the right answer, and 1 to 4 are filled here whatever the preferred number of
    // choices is. The index moves on only when setChoice accepts the text, so no slot is skipped.
    while (index <= 4 && m_attempts.next()) {
        QString value;
        const CString wrong = makeWrongNumber(&value);
        if (taken.contains(wrong) || (!value.isEmpty() && takenValues.contains(value)))
            continue;
        if (question->setChoice(index, MMathList(numberWordsOrNumeral(!reading, wrong)), 0)) {
            taken.append(wrong);
            if (!value.isEmpty())
                takenValues.append(value);
            ++index;
        }
    }
    // The loop ends short of four wrong answers only when the budget has run out, and the partly
    // filled question is then given up.
    if (index <= 4) {
        delete question;
        return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
    }
    m_spaceTrailing = SpaceAfter;
    question->setSpaceAfter(SpaceAfter);
    question->shuffleChoices(1);
    return question;
}
