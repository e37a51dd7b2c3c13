/*
 * Shortens SVG attribute texts by string surgery, parsing numbers only to check a form or to work
 * out relative coordinates. For path data, optimizePathData cuts the text into segments, passes
 * the current point through shortenLine and shortenCurve from one segment to the next, and then
 * drops letters and separators that a minus sign makes needless. The order counts, because each
 * relative form depends on where the segment before it ended. Input that does not fit the expected
 * form is returned as it came.
 */
#include "msvgrewriting.h"

#include "numberfunctions.h"

#include <optional>

namespace {

// Six significant digits, %g rules, always with "." as the decimal point.
QString sixDigits(double value)
{
    // Rounding also removes the noise of a subtraction: 0.3 - 0.1 is slightly below 0.2 as a
    // double, but is written "0.2".
    return QString::number(value, 'g', 6);
}

std::optional<double> parseNumber(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// "x,y" as two numbers.
bool parsePair(const QString& text, double& x, double& y, QString* yText = nullptr)
{
    // Exactly one comma is required, and x and y are written only after both halves have parsed.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    const std::optional<double> px = parseNumber(parts[0]);
    const std::optional<double> py = parseNumber(parts[1]);
    if (!px || !py)
        return false;
    x = *px;
    y = *py;
    if (yText)
        *yText = parts[1];
    return true;
}

bool shortenLine(const QString& segment, double& currentX, double& currentY, QString& result)
{
    double x = 0, y = 0;
    QString yText;
    // The current point must not move before the segment has parsed, because the callers go on
    // using it after a failure.
    if (!segment.startsWith(QLatin1Char('L')) || !parsePair(segment.mid(1), x, y, &yText))
        return false;
    const double dx = x - currentX;
    const double dy = y - currentY;
    currentX = x;
    currentY = y;

    QString relative;
    QString absolute;
    // An unchanged coordinate needs just one number. From 10,20 the segment "L10,25" gives "v5"
    // and "V25", and "v5" is kept.
    if (dx == 0) {
        relative = QLatin1Char('v') + sixDigits(dy);
        absolute = QLatin1Char('V') + sixDigits(y);
    } else if (dy == 0) {
        relative = QLatin1Char('h') + sixDigits(dx);
        absolute = QLatin1Char('H') + sixDigits(x);
    } else {
        // The absolute form keeps the digits of the input. A minus sign separates numbers by
        // itself, so "L3,-4" becomes "L3-4".
        absolute = segment;
        if (yText.startsWith(QLatin1Char('-')))
            absolute.replace(QLatin1String(",-"), QLatin1String("-"));
        const QString dyText = sixDigits(dy);
        relative = QLatin1Char('l') + sixDigits(dx);
        if (!dyText.startsWith(QLatin1Char('-')))
            relative += QLatin1Char(',');
        relative += dyText;
    }
    // On equal length the absolute form wins, which adds no rounding.
    result = relative.size() < absolute.size() ? relative : absolute;
    return true;
}

bool shortenCurve(const QString& segment, double& currentX, double& currentY, QString& result)
{
    if (!segment.startsWith(QLatin1Char('C')))
        return false;
    // The pairs must be separated by single spaces; a doubled space yields an empty fourth piece
    // and the segment is refused.
    const QStringList pairs = segment.mid(1).split(QLatin1Char(' '));
    if (pairs.size() != 3)
        return false;
    double values[6];
    for (int i = 0; i < 3; ++i) {
        if (!parsePair(pairs[i], values[2 * i], values[2 * i + 1]))
            return false;
    }

    QString absolute = segment;
    absolute.replace(QLatin1String(" -"), QLatin1String("-"));
    absolute.replace(QLatin1String(",-"), QLatin1String("-"));

    QString relative = QStringLiteral("c");
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            relative += QLatin1Char(' ');
        // All three pairs are relative to the start of the curve, not to each other, so the
        // current point moves only after this loop.
        relative += sixDigits(values[2 * i] - currentX) + QLatin1Char(',') + sixDigits(values[2 * i + 1] - currentY);
    }
    relative.replace(QLatin1String(",-"), QLatin1String("-"));
    relative.replace(QLatin1String(" -"), QLatin1String("-"));

    currentX = values[4];
    currentY = values[5];
    result = relative.size() < absolute.size() ? relative : absolute;
    return true;
}

bool containsAnyOf(const QString& text, const char* characters, Qt::CaseSensitivity cs)
{
    for (const char* c = characters; *c; ++c) {
        if (text.contains(QLatin1Char(*c), cs))
            return true;
    }
    return false;
}

// "0.5" -> ".5", "-0.5" -> "-.5".
QString dropLeadingZero(QString piece)
{
    // Only a zero directly before the point goes; "0" and "10.5" stay as they are.
    if (piece.startsWith(QLatin1String("0.")))
        piece.remove(0, 1);
    else if (piece.startsWith(QLatin1String("-0.")))
        piece.remove(1, 1);
    return piece;
}

} // namespace

QString optimizePathData(const QString& data, bool closeIfReturning)
{
    // Lets through just a single subpath in absolute commands. The "e" turns away exponents such
    // as 1e-05, whose letter splitPathSegments would take for a command; data without a space is a
    // lone segment with nothing to gain.
    if (containsAnyOf(data, "vhzsqte", Qt::CaseInsensitive) || containsAnyOf(data.mid(1), "m", Qt::CaseInsensitive)
        || containsAnyOf(data, "lc", Qt::CaseSensitive) || !data.contains(QLatin1Char(' ')))
        return data;

    QStringList segments = splitPathSegments(data);
    const qsizetype n = segments.size();
    if (n == 0 || !segments[0].startsWith(QLatin1Char('M')))
        return data;

    const QString firstCoordinates = segments[0].mid(1);
    // The comparison is by text and must come before the loop rewrites the last segment. "M0,0
    // L5,0 L5,5 L0,0" ends in "z", while a final "L0.0,0" would not match.
    if (closeIfReturning && segments[n - 1].startsWith(QLatin1Char('L')) && segments[n - 1].mid(1) == firstCoordinates)
        segments[n - 1] = QStringLiteral("z");

    double x = 0, y = 0;
    if (!parsePair(firstCoordinates, x, y))
        return data;

    // Anything outside the generator's segment forms leaves the whole data alone.
    for (qsizetype i = 1; i < n; ++i) {
        QString shorter;
        if (segments[i].startsWith(QLatin1Char('L'))) {
            if (!shortenLine(segments[i], x, y, shorter))
                return data;
            segments[i] = shorter;
        } else if (segments[i].startsWith(QLatin1Char('C'))) {
            if (!shortenCurve(segments[i], x, y, shorter))
                return data;
            segments[i] = shorter;
        }
    }

    // A repeated command letter may go when the numbers after it start with a sign.
    for (qsizetype i = 1; i + 1 < n; ++i) {
        QString& next = segments[i + 1];
        // The minus keeps the joined numbers apart: "l1,2" and "l-3,4" become "l1,2-3,4". A
        // segment that lost its letter now begins with a minus, so the one after it finds no match
        // and keeps its own letter.
        if (next.size() >= 2 && !segments[i].isEmpty() && next[0] == segments[i][0] && next[1] == QLatin1Char('-'))
            next.remove(0, 1);
    }
    // After a move, further coordinate pairs are absolute lines.
    if (n > 1 && segments[1].size() >= 2 && segments[1][0] == QLatin1Char('L') && segments[1][1] == QLatin1Char('-'))
        segments[1].remove(0, 1);
    segments[0].replace(QLatin1String(",-"), QLatin1String("-"));
    // No separator is needed: each piece starts with a command letter or a minus sign.
    return segments.join(QString());
}

QString shortenLineSegment(const QString& segment, double& currentX, double& currentY)
{
    QString result;
    return shortenLine(segment, currentX, currentY, result) ? result : segment;
}

QString shortenCurveSegment(const QString& segment, double& currentX, double& currentY)
{
    QString result;
    return shortenCurve(segment, currentX, currentY, result) ? result : segment;
}

QStringList splitPathSegments(const QString& data)
{
    QStringList segments;
    qsizetype start = 0;
    // Starting at 1 keeps the first command letter from cutting off an empty piece.
    for (qsizetype i = 1; i < data.size(); ++i) {
        if (data[i].isLetter()) {
            segments.append(data.mid(start, i - start).trimmed());
            start = i;
        }
    }
    if (!data.isEmpty())
        segments.append(data.mid(start).trimmed());
    return segments;
}

QString pointsToPathData(const QString& points)
{
    // An empty list splits into one empty piece and so comes back as "M".
    QStringList pieces = points.trimmed().split(QLatin1Char(' '));
    for (qsizetype i = 0; i < pieces.size(); ++i)
        pieces[i].prepend(i == 0 ? QLatin1Char('M') : QLatin1Char('L'));
    return pieces.join(QLatin1Char(' '));
}

QString polylinePointsToPathData(const QString& points)
{
    // Closing stays off because "z" would join the two ends, where a polyline has separate line
    // ends.
    return optimizePathData(pointsToPathData(points), false);
}

QString shortenTransform(const QString& transform)
{
    QString u = transform;
    u.remove(QLatin1Char(' '));
    // One pair of brackets rules out a list of transforms, and five commas guarantee the six
    // pieces that the loop reads.
    if (!u.startsWith(QLatin1String("matrix(")) || u.count(QLatin1Char('(')) != 1 || u.count(QLatin1Char(')')) != 1
        || !u.endsWith(QLatin1Char(')')) || u.count(QLatin1Char(',')) != 5)
        return transform;

    // "matrix(" takes 7 characters and the closing bracket one more, hence the 8.
    const QStringList pieces = u.mid(7, u.size() - 8).split(QLatin1Char(','));
    double m[6];
    for (int i = 0; i < 6; ++i) {
        const std::optional<double> value = parseNumber(pieces[i]);
        if (!value)
            return transform;
        m[i] = *value;
    }
    // The entries are a, b, c, d, e, f; it is a pure scale only when the skews b and c and the
    // shifts e and f vanish.
    if (!nearlyEqual(m[1], 0, 4) || !nearlyEqual(m[2], 0, 4) || !nearlyEqual(m[4], 0, 4) || !nearlyEqual(m[5], 0, 4))
        return transform;

    // The factors are taken from the text, not from the parsed numbers, so no digits change:
    // "matrix(0.5,0,0,0.5,0,0)" becomes "scale(.5)".
    const QString sx = dropLeadingZero(pieces[0]);
    const QString sy = dropLeadingZero(pieces[3]);
    if (nearlyEqual(m[0], m[3], 4))
        return QStringLiteral("scale(%1)").arg(sx);
    return QStringLiteral("scale(%1,%2)").arg(sx, sy);
}

QString shortenColor(const QString& color)
{
    const QString w = color.toUpper();
    if (w == QLatin1String("BLACK"))
        return QStringLiteral("#000");
    // Must precede the rule for doubled digits, which would turn "#FF0000" into "#F00", one
    // character longer than "red".
    if (w == QLatin1String("#FF0000") || w == QLatin1String("#F00"))
        return QStringLiteral("red");
    // Three-digit notation doubles each digit, so it fits only when both digits of each channel
    // agree: "#ffffff" becomes "#FFF", "#fffffe" stays.
    if (w.size() == 7 && w.startsWith(QLatin1Char('#')) && w[1] == w[2] && w[3] == w[4] && w[5] == w[6])
        return QString(QLatin1Char('#')) + w[1] + w[3] + w[5];
    return color;
}
