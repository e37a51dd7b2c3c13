#pragma once

// The one remembered unit of every control that edits a physical size ("Defaults/MarginUnits"):
// 0 inches, 1 centimetres.
enum MMarginUnits { MarginUnitsInches = 0, MarginUnitsCentimetres = 1 };

// The stored unit; a missing or unknown value reads as inches.
int readMarginUnits();
// Stores the unit; anything but centimetres is stored as inches.
void writeMarginUnits(int units);
