/*
 * Turns the shared array of attribute defaults into rows of QString and a hash from name to row.
 * Both are function-local statics; the hash stores pointers into the table, so building it builds
 * the table first, and the rows must stay where they are.
 */
#include "msvgproperty.h"

#include "sharedconstants.h"

// The loop below indexes the shared array up to svgPropertyCount, so a shorter array would be read
// past its end.
static_assert(svgPropertyCount == svgAttributeDefaultCount);

const std::array<MSvgProperty, svgPropertyCount>& svgPropertyTable()
{
    // Built from the shared defaults table; a function-local static is initialised exactly once
    // even when several threads ask at the same time.
    static const std::array<MSvgProperty, svgPropertyCount> table = [] {
        std::array<MSvgProperty, svgPropertyCount> rows;
        for (int i = 0; i < svgPropertyCount; ++i) {
            rows[i].name = QString::fromLatin1(svgAttributeDefaults[i].name);
            rows[i].initialValue = QString::fromLatin1(svgAttributeDefaults[i].initialValue);
            rows[i].inherited = svgAttributeDefaults[i].inherited;
        }
        return rows;
    }();
    return table;
}

const QHash<QString, const MSvgProperty*>& svgPropertyIndex()
{
    static const QHash<QString, const MSvgProperty*> index = [] {
        QHash<QString, const MSvgProperty*> byName;
        // The row must be taken by reference: a copy would leave the hash pointing at a dead loop
        // variable.
        for (const MSvgProperty& row : svgPropertyTable())
            byName.insert(row.name, &row);
        return byName;
    }();
    return index;
}

void buildSvgPropertyIndex()
{
    // The result is not needed; the call forces the initialisation.
    svgPropertyIndex();
}

const MSvgProperty* findSvgProperty(const QString& name)
{
    return svgPropertyIndex().value(name, nullptr);
}
