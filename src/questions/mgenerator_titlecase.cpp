// Title casing of topic descriptions.

#include "mgenerator.h"

#include <QString>
#include <QStringList>

#include <algorithm>

namespace {

// The apostrophe is missing on purpose of the word rule: "heron's" counts as one word, so its s is
// not capitalised. The hyphen is present, so both halves of a hyphenated word are treated
// separately unless a table entry covers the whole.
const QString Separators = QStringLiteral(" ()[]{},./:-");

// Words kept in lower case except at the very start.
QStringList smallWords()
{
    // Entries must be written in lower case, because they are compared case-sensitively with text
    // that has already been lowered.
    return {
        QStringLiteral("a"), QStringLiteral("an"), QStringLiteral("the"), QStringLiteral("and"),
        QStringLiteral("but"), QStringLiteral("or"), QStringLiteral("nor"), QStringLiteral("at"),
        QStringLiteral("by"), QStringLiteral("for"), QStringLiteral("from"), QStringLiteral("in"),
        QStringLiteral("into"), QStringLiteral("of"), QStringLiteral("off"), QStringLiteral("on"),
        QStringLiteral("onto"), QStringLiteral("out"), QStringLiteral("over"), QStringLiteral("up"),
        QStringLiteral("with"), QStringLiteral("to"), QStringLiteral("as"), QStringLiteral("if"),
        QStringLiteral("it"), QStringLiteral("its"), QStringLiteral("x"), QStringLiteral("y"),
        QStringLiteral("x-coordinate"), QStringLiteral("y-coordinate"), QStringLiteral("z-coordinate"),
        QStringLiteral("x-coordinates"), QStringLiteral("y-coordinates"), QStringLiteral("z-coordinates"),
        QStringLiteral("f"), QStringLiteral("g"), QStringLiteral("h"), QStringLiteral("f(x)"),
        QStringLiteral("g(x)"), QStringLiteral("h(x)"), QStringLiteral("w/"), QStringLiteral("vs"),
        QStringLiteral("cm"), QStringLiteral("mm"), QStringLiteral("km"), QStringLiteral("b"),
        QStringLiteral("e\u02E3"),
    };
}

// Spellings that replace the matching words whatever their case.
QStringList fixedSpellings()
{
    // These entries win over the small words, also inside a title: "using the quadratic formula"
    // becomes "Using The Quadratic Formula", although "the" alone would stay small. Entries such
    // as "3D" are needed because lowering the text first loses their capitals.
    return {
        QStringLiteral("The Quadratic Formula"), QStringLiteral("nPr"), QStringLiteral("nCr"),
        QStringLiteral("3D"), QStringLiteral("2D"), QStringLiteral("L'H\u00F4pital's Rule"),
        QStringLiteral("l'H\u00F4pital"), QStringLiteral("X-Int"), QStringLiteral("Y-Int"),
        QStringLiteral("X-Intercept"), QStringLiteral("Y-Intercept"), QStringLiteral("X-Intercepts"),
        QStringLiteral("Y-Intercepts"), QStringLiteral("The Binomial Theorem"),
        QStringLiteral("The Fundamental Theorem of Algebra"), QStringLiteral("The Remainder Theorem"),
        QStringLiteral("The Rational Root Theorem"), QStringLiteral("The Mean Value Theorem"),
        QStringLiteral("The First Fundamental Theorem of Calculus"),
        QStringLiteral("The Second Fundamental Theorem of Calculus"),
        QStringLiteral("The Exterior Angle Theorem"), QStringLiteral("The Pythagorean Theorem"),
        QStringLiteral("The Triangle Angle Bisector Theorem"), QStringLiteral("The Triangle Inequality Theorem"),
        QStringLiteral("The Conjugate Root Theorem"), QStringLiteral("De Moivre's Theorem"),
        QStringLiteral("The Midpoint Formula"), QStringLiteral("The Distance Formula"),
        QStringLiteral("The Distributive Property"), QStringLiteral("The Quotient Property"),
        QStringLiteral("The Product Property"), QStringLiteral("Euler's Formula"), QStringLiteral("Heron's Formula"),
        QStringLiteral("Descartes' Rule of Signs"), QStringLiteral("Co-vertex"), QStringLiteral("Co-vertices"),
        QStringLiteral("a\u00B2"), QStringLiteral("b\u00B2"), QStringLiteral("c\u00B2"), QStringLiteral("r\u00B2"),
        QStringLiteral("x\u00B2"), QStringLiteral("y\u00B2"), QStringLiteral("SSS"), QStringLiteral("ASA"),
        QStringLiteral("SAS"), QStringLiteral("AAS"), QStringLiteral("SSA"), QStringLiteral("HL"),
        QStringLiteral("Limits - At"), QStringLiteral("Limits - By"),
        QStringLiteral("Limits - In Form of Definition of Derivative"), QStringLiteral("IQR"), QStringLiteral("MAD"),
        QStringLiteral("GCF"), QStringLiteral("LCM"), QStringLiteral("SA"), QStringLiteral("SA + V"),
        QStringLiteral("Base e"), QStringLiteral("VLT"),
    };
}

// Sorted case-insensitively and reversed, so that an entry is tried before its own prefixes.
QStringList longestFirst(QStringList words)
{
    // Ascending order puts a prefix directly ahead of its extensions, and reversing turns that
    // round; the list as a whole is not ordered by length. If "x" were tried before
    // "x-coordinate", it would match up to the hyphen and the rest would become "Coordinate".
    words.sort(Qt::CaseInsensitive);
    std::reverse(words.begin(), words.end());
    return words;
}

bool isSeparator(QChar c)
{
    return Separators.contains(c);
}

// The entry stands at position i as a whole word (the end of the text or a separator follows).
bool wordAt(const QString& text, int i, const QString& entry, Qt::CaseSensitivity cs)
{
    // Only the end of the word is tested here. The caller makes sure that i is at the start of the
    // text or behind a separator.
    const int end = i + int(entry.size());
    if (end > text.size())
        return false;
    if (QStringView(text).mid(i, entry.size()).compare(entry, cs) != 0)
        return false;
    return end == text.size() || isSeparator(text.at(end));
}

// The word tables, built once and then only read, so every thread uses them without a lock.
struct TitleCaseTables
{
    QStringList small = longestFirst(smallWords());
    QStringList fixed = longestFirst(fixedSpellings());
};

const TitleCaseTables& titleCaseTables()
{
    static const TitleCaseTables tables;
    return tables;
}

// Walks over the word starts and applies the first rule that fits: a fixed spelling, then a small
// word, then a capital first letter. "SOLVING FOR X" is lowered, gets its S, and keeps "for" and
// "x" small, giving "Solving for x".
QString titleCased(const QString& text)
{
    const TitleCaseTables& tables = titleCaseTables();
    const QStringList& small = tables.small;
    const QStringList& fixed = tables.fixed;

    QString result = text.toLower();
    for (int i = 0; i < result.size(); ++i) {
        // Characters inside a word are passed over. Behind two separators in a row the second one
        // gets this far too, which does no harm as upper-casing leaves it unchanged.
        if (i > 0 && !isSeparator(result.at(i - 1)))
            continue;
        bool done = false;
        for (const QString& entry : fixed) {
            if (wordAt(result, i, entry, Qt::CaseInsensitive)) {
                // The match has the same length as the entry, so the replacement shifts nothing
                // and i stays valid.
                result.replace(i, entry.size(), entry);
                // Stops on the entry's last character; the loop's own increment then moves on to
                // what follows, so words inside the entry are not cased again.
                i += int(entry.size()) - 1;
                done = true;
                break;
            }
        }
        // At the very start small words are skipped, so "the area of a circle" becomes "The Area
        // of a Circle". Behind a colon or bracket they still stay small, as i is not 0 there.
        if (!done && i > 0) {
            for (const QString& entry : small) {
                if (wordAt(result, i, entry, Qt::CaseSensitive)) {
                    i += int(entry.size()) - 1;
                    done = true;
                    break;
                }
            }
        }
        if (!done)
            result[i] = result.at(i).toUpper();
    }
    return result;
}

} // namespace

CString titleCase(const CString& text)
{
    // Generators title-case the same description for every question: the thread's last answer is
    // kept.
    thread_local QString lastText;
    thread_local QString lastResult;
    thread_local bool known = false;
    const QString input = text.toQString();
    // The comparison is exact, so a text that differs only in capitals is worked out again. One
    // pair is kept per thread, hence alternating between two descriptions gains nothing.
    if (!known || input != lastText) {
        // The result is stored before its input: if the casing throws, the previous pair still
        // belongs together.
        lastResult = titleCased(input);
        lastText = input;
        known = true;
    }
    return CString(lastResult);
}
