/*
 * Keeps one measuring unit in QSettings, passing reads and writes through the same check.
 */
#include "marginunits.h"

#include <QSettings>

namespace {

const QString marginUnitsKey = QStringLiteral("Defaults/MarginUnits");

int validMarginUnits(int units)
{
    return units == MarginUnitsCentimetres ? MarginUnitsCentimetres : MarginUnitsInches;
}

} // namespace

int readMarginUnits()
{
    bool ok = false;
    const int stored = QSettings().value(marginUnitsKey, 0).toInt(&ok);
    // Stored text such as "cm" fails toInt and clears ok; a stored 7 converts but still becomes
    // inches.
    return ok ? validMarginUnits(stored) : MarginUnitsInches;
}

void writeMarginUnits(int units)
{
    QSettings().setValue(marginUnitsKey, validMarginUnits(units));
}
