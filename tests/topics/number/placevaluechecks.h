/*
 * Questions come in as math lists that are flattened to text, and from there every number travels
 * as an unsigned string of decimal digits with an optional point, never as a floating-point value.
 * Places are powers of ten, so the exponent that readMarkedNumber finds can go straight into
 * roundedHalfUp or placeNameOf. One table of place names serves the reading of a marked place and
 * both directions of the word conversion. Apart from constant tables the functions keep no state.
 * Unusable input shows up as an empty string, the exponent 99 or a false ok, which callers must
 * test.
 */
#pragma once

// The place-value tests' own arithmetic: reading a shown number and its marked place, rounding
// half up on the digit string, place names, grouping, and English number words both ways. None of
// it calls the generators' routines, so the answer checks compare two independent computations.

#include "mexpquestion.h"
#include "mfancytext.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mverticallist.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace placevaluecheck {

// A grouping flag that the check does not know (a hostile stored setting): separators are left
// out of the comparison.
constexpr int AnyGrouping = -1;

// Recurses through vertical lists. An object of any other kind adds nothing to the text, without a
// signal to the caller.
inline QString itemText(const MMathObject* item)
{
    if (!item)
        return QString();
    if (const CString* text = item->text())
        return text->toQString();
    if (const MFancyText* fancy = item->fancyText())
        return fancy->text().toQString();
    if (const MVerticalList* lines = item->verticalList()) {
        QStringList parts;
        for (int i = 0; i < lines->lineCount(); ++i) {
            QString line;
            const MMathList* list = lines->line(i);
            for (int k = 0; k < list->count(); ++k)
                line += itemText(list->at(k));
            parts << line;
        }
        // The space keeps the last word of one line apart from the first word of the next, so
        // wrapped number words can still be split at spaces.
        return parts.join(QLatin1Char(' '));
    }
    return QString();
}

inline QString listText(const MMathList* list)
{
    QString text;
    // The null test sits in the loop condition, so a missing list reads as empty text.
    for (int i = 0; list && i < list->count(); ++i)
        text += itemText(list->at(i));
    return text;
}

inline QString withoutSeparators(QString text)
{
    text.remove(QLatin1Char(','));
    text.remove(QLatin1Char(' '));
    return text;
}

// Digits and at most one point, nothing else.
inline bool isDigitText(const QString& text)
{
    int points = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('.'))
            ++points;
        else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !text.isEmpty() && points <= 1;
}

// The same number always reads the same: no leading zeros before the whole part's last digit, no
// trailing zeros after the point, no point without decimals.
inline QString canonicalNumber(const QString& digits)
{
    // For example "007.50" becomes "7.5", and ".0" becomes "0". Both strings being compared have
    // to pass through here, or "7.5" and "7.50" count as different.
    QString whole = digits.section(QLatin1Char('.'), 0, 0);
    QString fraction = digits.contains(QLatin1Char('.')) ? digits.section(QLatin1Char('.'), 1) : QString();
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
}

// Commas between groups of three whole digits; spaces after the first two decimals and then after
// every three.
inline QString grouped(const QString& digits, bool commas, bool spaces)
{
    // Expects digits without separators, because every character of the whole part is counted as a
    // digit.
    QString whole = digits.section(QLatin1Char('.'), 0, 0);
    const bool hasPoint = digits.contains(QLatin1Char('.'));
    const QString fraction = hasPoint ? digits.section(QLatin1Char('.'), 1) : QString();
    QString out;
    for (int i = 0; i < whole.size(); ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three: "1234567" gets them at i = 1 (six left) and i = 4 (three left), giving
        // "1,234,567". The test i > 0 prevents a leading comma in "123".
        if (commas && i > 0 && (whole.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += whole.at(i);
    }
    if (!hasPoint)
        return out;
    out += QLatin1Char('.');
    for (int i = 0; i < fraction.size(); ++i) {
        // Spaces fall before indexes 2, 5 and 8, so the decimals "1234567" print as "12 345 67".
        if (spaces && i >= 2 && (i - 2) % 3 == 0)
            out += QLatin1Char(' ');
        out += fraction.at(i);
    }
    return out;
}

// Plural place names by exponent, 9 (billions) down to -9 (billionths).
inline QString placeNameOf(int exponent)
{
    // The index is the exponent itself, so the order of the entries must not change.
    static const char* const whole[] = {"ones",      "tens",         "hundreds",         "thousands", "ten thousands",
                                        "hundred thousands", "millions", "ten millions", "hundred millions",
                                        "billions"};
    // The index is -exponent - 1, so -1 finds "tenths". Compound names here are hyphenated, unlike
    // "ten thousands" above, and digitsFromWords depends on that: it takes the text after the last
    // space as the whole place name.
    static const char* const decimal[] = {"tenths",         "hundredths",      "thousandths",
                                          "ten-thousandths", "hundred-thousandths", "millionths",
                                          "ten-millionths", "hundred-millionths", "billionths"};
    if (exponent >= 0 && exponent <= 9)
        return QString::fromLatin1(whole[exponent]);
    if (exponent <= -1 && exponent >= -9)
        return QString::fromLatin1(decimal[-exponent - 1]);
    return QString();
}

// Exponent of a plural place name; 99 for none.
inline int exponentOfName(const QString& name)
{
    // Only the exact plural matches, so a singular such as "tenth" must get its "s" before the
    // call. The 99 lies outside the searched range and cannot be mistaken for a place.
    for (int e = -9; e <= 9; ++e) {
        if (placeNameOf(e) == name)
            return e;
    }
    return 99;
}

// The number shown by a rounding or naming question and its marked place.
struct MarkedNumber
{
    // Stays false until the digits have passed isDigitText; the other fields may already be partly
    // filled when reading fails.
    bool ok = false;
    QString shown;    // with separators
    QString digits;   // without separators
    // Power of ten of the marked place: 2 for hundreds, 0 for ones, -2 for hundredths.
    int exponent = 0;
};

// Accepts two layouts: a number with one digit underlined, or three items holding number,
// separator and place name.
inline MarkedNumber readMarkedNumber(const MExpQuestion& q)
{
    MarkedNumber m;
    const MMathList& math = q.questionMath();
    int underlined = -1;
    for (int i = 0; i < math.count(); ++i) {
        const MMathObject* item = math.at(i);
        if (const MFancyText* fancy = item->fancyText()) {
            if (!(fancy->style() & FancyTextUnderline) || fancy->text().length() != 1)
                return m;
            // Taken before the item is appended, so it is the index of the underlined character
            // within shown.
            underlined = m.shown.size();
        }
        m.shown += itemText(item);
    }
    if (underlined < 0) {
        // "number;  place name"
        if (math.count() != 3 || itemText(math.at(1)) != QStringLiteral(";  "))
            return m;
        // The loop has joined all three items, so shown is set again to the number alone.
        m.shown = itemText(math.at(0));
        m.exponent = exponentOfName(itemText(math.at(2)));
        if (m.exponent == 99)
            return m;
    } else {
        // The place from the underlined digit's distance to the point.
        int point = int(m.shown.indexOf(QLatin1Char('.')));
        // A number without a point is treated as if the point followed its last digit.
        if (point < 0)
            point = int(m.shown.size());
        // Digits are counted instead of subtracting indexes, because shown still holds separators.
        // With the 2 of "12,345" underlined, the digits 3, 4 and 5 follow, so the exponent is 3
        // and the comma does not count.
        int count = 0;
        if (underlined < point) {
            for (int i = underlined + 1; i < point; ++i)
                count += m.shown.at(i).isDigit() ? 1 : 0;
            m.exponent = count;
        } else {
            // The underlined digit is included here, since the first decimal is already place -1.
            // In "0.12 345" an underlined 3 gives -3.
            for (int i = point + 1; i <= underlined; ++i)
                count += m.shown.at(i).isDigit() ? 1 : 0;
            m.exponent = -count;
        }
    }
    m.digits = withoutSeparators(m.shown);
    m.ok = isDigitText(m.digits);
    return m;
}

// The number rounded half up to the place 10^exponent, written with exactly that place's decimals.
inline QString roundedHalfUp(const QString& digits, int exponent)
{
    const QString whole = digits.section(QLatin1Char('.'), 0, 0);
    const QString fraction = digits.contains(QLatin1Char('.')) ? digits.section(QLatin1Char('.'), 1) : QString();
    const int decimals = int(fraction.size());
    // A place finer than the last decimal is refused. The limit of 18 digits keeps the joined
    // number within 64 bits.
    if (exponent < -decimals || whole.size() + fraction.size() > 18)
        return QString();
    std::uint64_t n = (whole + fraction).toULongLong();
    std::uint64_t unit = 1;
    // The number is now an integer counted in its last decimal place, and unit is the rounding
    // place in that measure. "3.476" to tenths gives n = 3476 and unit = 100.
    for (int i = 0; i < exponent + decimals; ++i)
        unit *= 10;
    // Adding half a unit before the integer division rounds a half up, and carries run through the
    // whole part: 3476 becomes 3500, and "9.96" to tenths goes from 996 to 1000, which prints as
    // "10.0".
    n = (n + unit / 2) / unit * unit;
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    QString out = QString::number(n / scale);
    if (exponent < 0) {
        // The padding restores zeros lost in the remainder: "2.049" to hundredths leaves 50 of
        // 1000, which must read "050" before it is cut to "05".
        const QString rest = QString::number(n % scale).rightJustified(decimals, QLatin1Char('0'));
        out += QLatin1Char('.') + rest.left(-exponent);
    }
    return out;
}

// English words ------------------------------------------------------------------------------------

inline QString wordsBelowThousand(int n)
{
    // n must lie in 0 to 999, because its digits index the tables directly.
    static const char* const ones[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                                       "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen",
                                       "seventeen", "eighteen", "nineteen"};
    static const char* const tens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty",
                                       "ninety"};
    QString out;
    if (n >= 100) {
        out = QString::fromLatin1(ones[n / 100]) + QStringLiteral(" hundred");
        n %= 100;
        // Without this return, 300 would read "three hundred zero".
        if (n == 0)
            return out;
        out += QLatin1Char(' ');
    }
    if (n < 20)
        return out + QString::fromLatin1(ones[n]);
    out += QString::fromLatin1(tens[n / 10]);
    if (n % 10)
        out += QLatin1Char('-') + QString::fromLatin1(ones[n % 10]);
    return out;
}

inline QString wholeWords(std::uint64_t n)
{
    // The loop skips empty groups, so zero would otherwise produce no words at all.
    if (n == 0)
        return QStringLiteral("zero");
    static const char* const scales[] = {"", "thousand", "million", "billion", "trillion"};
    QStringList parts;
    for (int k = 4; k >= 0; --k) {
        std::uint64_t unit = 1;
        for (int i = 0; i < k; ++i)
            unit *= 1000;
        // Groups above the trillions are cut off, so the words are complete only for n below
        // 10^15.
        const int group = int((n / unit) % 1000);
        if (group == 0)
            continue;
        QString part = wordsBelowThousand(group);
        if (k > 0)
            part += QLatin1Char(' ') + QString::fromLatin1(scales[k]);
        parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

// "305.01" -> "three hundred five and one hundredth".
inline QString numberWords(const QString& digits)
{
    const QString whole = digits.section(QLatin1Char('.'), 0, 0);
    const QString fraction = digits.contains(QLatin1Char('.')) ? digits.section(QLatin1Char('.'), 1) : QString();
    const QString wholeText = wholeWords(whole.toULongLong());
    if (fraction.isEmpty())
        return wholeText;
    // The decimals are read as one integer and named by their count, so trailing zeros matter:
    // "0.5" is "five tenths" but "0.50" is "fifty hundredths". Names exist for up to nine
    // decimals.
    const QString fractionText = wholeWords(fraction.toULongLong());
    QString name = placeNameOf(-int(fraction.size()));
    // One part takes the singular, "hundredth" instead of "hundredths".
    if (fractionText == QStringLiteral("one"))
        name.chop(1);
    const QString decimal = fractionText + QLatin1Char(' ') + name;
    return whole.toULongLong() == 0 ? decimal : wholeText + QStringLiteral(" and ") + decimal;
}

// Words read back as digits; empty when they are no reading of a number.
inline QString digitsFromWords(const QString& words)
{
    static const QStringList small = {"zero",    "one",     "two",       "three",    "four",
                                      "five",    "six",     "seven",     "eight",    "nine",
                                      "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                      "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const QStringList tens = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty",
                                     "ninety"};
    // group collects the value below the next scale word, which moves it into total. "two million,
    // three hundred five thousand, twelve" adds 2000000, then 305 times 1000, and ends with 12 in
    // group: 2305012.
    const auto wholeValue = [&](const QString& text, bool* ok) -> std::uint64_t {
        std::uint64_t total = 0;
        std::uint64_t group = 0;
        *ok = !text.isEmpty();
        for (QString token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (token.endsWith(QLatin1Char(',')))
                token.chop(1);
            std::uint64_t scale = 0;
            if (token == QLatin1String("hundred")) {
                // Multiplies only the current group, so the hundreds stay inside their own
                // thousand or million.
                group *= 100;
                continue;
            }
            if (token == QLatin1String("thousand"))
                scale = 1000ULL;
            else if (token == QLatin1String("million"))
                scale = 1000000ULL;
            else if (token == QLatin1String("billion"))
                scale = 1000000000ULL;
            else if (token == QLatin1String("trillion"))
                scale = 1000000000000ULL;
            if (scale) {
                total += group * scale;
                group = 0;
                continue;
            }
            for (const QString& piece : token.split(QLatin1Char('-'))) {
                const int a = int(small.indexOf(piece));
                const int b = int(tens.indexOf(piece));
                // An index in small is the value itself, and an index in tens counts tens. The
                // test b >= 2 rejects an empty piece, which would match the blank entries at the
                // front of tens.
                if (a >= 0)
                    group += std::uint64_t(a);
                else if (b >= 2)
                    group += std::uint64_t(10 * b);
                else
                    *ok = false;
            }
        }
        return total + group;
    };
    QString wholeText;
    QString fractionText;
    const int and_ = int(words.indexOf(QStringLiteral(" and ")));
    if (and_ >= 0) {
        wholeText = words.left(and_);
        // Skips the five characters of " and ", which stands for the decimal point;
        // wordsBelowThousand therefore puts no "and" after "hundred".
        fractionText = words.mid(and_ + 5);
    } else if (words.endsWith(QLatin1String("th")) || words.endsWith(QLatin1String("ths"))) {
        // No number or scale word ends in "th" or "ths", so such a text is a decimal without a
        // whole part, and the result starts with "0".
        fractionText = words;
    } else {
        wholeText = words;
    }
    bool ok = true;
    QString out = wholeText.isEmpty() ? QStringLiteral("0") : QString::number(wholeValue(wholeText, &ok));
    if (!ok)
        return QString();
    if (fractionText.isEmpty())
        return out;
    const int lastSpace = int(fractionText.lastIndexOf(QLatin1Char(' ')));
    if (lastSpace < 0)
        return QString();
    QString name = fractionText.mid(lastSpace + 1);
    // The name table holds plurals only, so "hundredth" is looked up as "hundredths".
    if (!name.endsWith(QLatin1Char('s')))
        name += QLatin1Char('s');
    const int exponent = exponentOfName(name);
    if (exponent >= 0 || exponent == 99)
        return QString();
    const QString fraction = QString::number(wholeValue(fractionText.left(lastSpace), &ok));
    // The count must fit the decimals its place allows: "twelve tenths" needs two digits where
    // there is one, and is refused.
    if (!ok || fraction.size() > -exponent)
        return QString();
    // Leading zeros are not spoken, so the place name supplies them: "one hundredth" has exponent
    // -2, and "1" becomes "01".
    return out + QLatin1Char('.') + fraction.rightJustified(-exponent, QLatin1Char('0'));
}

} // namespace placevaluecheck
