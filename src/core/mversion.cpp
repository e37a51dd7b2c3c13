/*
 * Reads dotted version text into four integers, prints them back and orders versions. Ordering
 * goes through one tuple of the four parts, so the comparisons cannot disagree on which part
 * weighs more.
 */
#include "mversion.h"

#include <compare>
#include <cstdlib>
#include <tuple>

bool MVersion::parse(CString text)
{
    if (text.isEmpty())
        return false;
    if (text.startsWith("."))
        text.insertChar(0, '0');

    // Parts absent from the text stay empty tokens and convert to 0: "2.5" gives 2, 5, 0, 0, and
    // ".5" has already become "0.5".
    CString tokens[4];
    int position = 0;
    for (int i = 0; i < 4 && position >= 0; ++i) {
        if (i > 0 && position <= 0)
            break;
        tokens[i] = text.nextToken(".", position);
    }
    if (tokens[0].isEmpty())
        return false;

    major = std::atoi(tokens[0].data());
    minor = std::atoi(tokens[1].data());
    third = std::atoi(tokens[2].data());
    fourth = std::atoi(tokens[3].data());
    return true;
}

CString MVersion::print(int minimumParts) const
{
    int needed = 1;
    if (fourth != 0)
        needed = 4;
    else if (third != 0)
        needed = 3;
    else if (minor != 0)
        needed = 2;
    const int count = needed > minimumParts ? needed : minimumParts;

    CString text;
    switch (count) {
    case 1:
        text.format("%i", major);
        break;
    case 2:
        text.format("%i.%02i", major, minor);
        break;
    case 3:
        text.format("%i.%02i.%02i", major, minor, third);
        break;
    case 4:
        text.format("%i.%02i.%02i.%02i", major, minor, third, fourth);
        break;
    default:
        text.format("Error MVersion::print(%i) (%i, %i, %i, %i)", minimumParts, major, minor, third, fourth);
        break;
    }
    return text;
}

// The tuple holds references into v, so it must not outlive it. Comparison runs left to right on
// integers, which puts 1.10 after 1.9.
static auto parts(const MVersion& v)
{
    return std::tie(v.major, v.minor, v.third, v.fourth);
}

bool MVersion::isOlderThan(const MVersion& other) const
{
    return parts(*this) < parts(other);
}

bool MVersion::isNewerThan(const MVersion& other) const
{
    return parts(*this) > parts(other);
}

bool MVersion::isNewerOrEqual(const MVersion& other) const
{
    return parts(*this) >= parts(other);
}
