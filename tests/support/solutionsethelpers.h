#pragma once

// Helpers for tests that read and build solution sets.

#include "mexpression.h"
#include "msolutionset.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace testsets {

inline QString linearText(const MExpression& e)
{
    return QString::fromUtf8(e.toLinearText(false).data());
}

// The values of a set as linear texts joined by "; ".
inline QString valuesText(MSolutionSet set)
{
    QStringList parts;
    for (int i = 0; i < set.count(); ++i) {
        MExpression value;
        set.valueAt(i, &value);
        parts << linearText(value);
    }
    return parts.join("; ");
}

// A finite set of the parsed values with their multiplicities.
inline MSolutionSet finiteSet(std::initializer_list<std::pair<const char*, int>> values, bool tracked)
{
    MSolutionSet set;
    set.setTracksMultiplicities(tracked);
    for (const auto& [value, multiplicity] : values)
        set.appendValue(MExpression(value), multiplicity);
    return set;
}

} // namespace testsets
