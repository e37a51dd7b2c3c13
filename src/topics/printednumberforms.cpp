/*
 * Reduces a text to the set of number forms it contains, so that choices can be compared by their
 * look alone. The overloads turn objects, expressions, solution sets and lists into plain text,
 * and the text version does the matching.
 */
#include "printednumberforms.h"

#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "msolutionset.h"

#include <QRegularExpression>
#include <QStringList>

QString printedNumberForms(const QString& text)
{
    // A mixed number, a fraction, or digits (grouped by commas or thin spaces) with their places.
    static const QRegularExpression number(QStringLiteral(
        "(?<![\\d.])(?:(\\d+) (\\d+)/(\\d+)|(\\d+)/(\\d+)|(\\d{1,3}(?:[,\\x{2009}]\\d{3})+|\\d+)(?:\\.(\\d+))?|\\.(\\d+))"
        "(?![\\d/])"));
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    QString plain = text;
    // Tags go first, so that digits inside them are not counted as printed numbers.
    plain.remove(markup);
    QStringList forms;
    // The pattern tries a mixed number first, so "2 1/3" is one match and not a whole number
    // beside a fraction.
    auto it = number.globalMatch(plain);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString form;
        if (m.capturedLength(1) > 0) {
            form = QStringLiteral("mixed");
        } else if (m.capturedLength(4) > 0) {
            form = QStringLiteral("fraction");
        } else {
            // Group 7 holds the decimals after a whole part, group 8 those of a number that starts
            // with its point: 1,234.50 and .75 both give "2 places".
            const int places = m.capturedLength(7) > 0 ? m.capturedLength(7) : m.capturedLength(8);
            form = places == 0 ? QStringLiteral("whole") : QStringLiteral("%1 places").arg(places);
        }
        if (!forms.contains(form))
            forms << form;
    }
    // Makes the result independent of the order in the text: "3 and 1/2" and "1/2 and 3" both give
    // "fraction, whole".
    forms.sort();
    return forms.join(QStringLiteral(", "));
}

QString printedNumberForms(const MMathObject& object)
{
    return printedNumberForms(object.plainText().toQString());
}

QString printedNumberForms(const MExpression& expression)
{
    return printedNumberForms(MMathObject(expression));
}

QString printedNumberForms(const MSolutionSet& set)
{
    return printedNumberForms(MMathObject(set));
}

QString printedNumberForms(const MMathList& list)
{
    QString text;
    for (int i = 0; i < list.count(); ++i) {
        const MMathObject* item = list.at(i);
        if (item->shape())
            continue;
        // The space keeps neighbouring items apart, as 3 and 4 would otherwise read as 34.
        text += QLatin1Char(' ') + item->plainText().toQString();
    }
    return printedNumberForms(text);
}
