#pragma once

// The indefinite article before a number, as the number is read aloud.

#include <QRegularExpression>
#include <QString>

// The article a whole number takes as it is read aloud: "an" for eight, eleven, eighteen, eighty-,
// eight hundred (and those thousands, millions ...), else "a".
inline QString spokenNumberArticle(qint64 whole)
{
    while (whole >= 1000)
        whole /= 1000;
    const bool an = whole == 8 || whole == 11 || whole == 18 || (whole >= 80 && whole <= 89)
                    || (whole >= 800 && whole <= 899);
    return an ? QStringLiteral("an") : QStringLiteral("a");
}

// The first "a" or "an" before a number ("a 12 ft", "an $8", "an 8.5") that is not the one the
// number takes; empty when all agree.
inline QString numberArticleProblem(const QString& text)
{
    static const QRegularExpression article(QStringLiteral("\\b([Aa]n?) \\$?(\\d[\\d,]*)"));
    for (auto it = article.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString digits = m.captured(2);
        digits.remove(QLatin1Char(','));
        if (digits.size() > 18)
            continue;
        if (m.captured(1).toLower() != spokenNumberArticle(digits.toLongLong()))
            return QStringLiteral("\"%1\" in: %2").arg(m.captured(0), text);
    }
    return QString();
}
