#pragma once

#include <QHash>
#include <QString>

#include <array>

// One SVG presentation property the optimiser knows: where no element sets it, it has its
// initial value; an inherited property passes from a group to its children.
struct MSvgProperty
{
    QString name;
    QString initialValue;
    bool inherited = false;
};

inline constexpr int svgPropertyCount = 19;

// The properties in their fixed order: the sixteen inherited ones (fill … stroke-width), then
// transform, vector-effect and xml:space.
const std::array<MSvgProperty, svgPropertyCount>& svgPropertyTable();

// The table's rows by name. Filled once, on first use or by buildSvgPropertyIndex at start-up,
// and only read afterwards, from any thread.
const QHash<QString, const MSvgProperty*>& svgPropertyIndex();
void buildSvgPropertyIndex();

// The row of a property name, or null when the optimiser does not know it.
const MSvgProperty* findSvgProperty(const QString& name);
