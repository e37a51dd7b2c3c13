#pragma once

#include <QIcon>
#include <QMap>
#include <QSize>
#include <QString>

#include <array>

// The math symbol palette of the custom question editor: numbered entries that insert a symbol or
// a math template, each pictured by its typeset result in a light and a dark variant.
struct MMathPaletteEntry
{
    // Translated in the context "MCustomQuestionOptions".
    QString label;
    // Inserted verbatim.
    QString text;
};

// The picture sizes: 40-pixel base times these scales.
inline constexpr std::array<double, 9> mathIconScales = {1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 2.75, 3.0};
inline constexpr int mathIconBaseSize = 40;

// Fills the process-wide entry table (85 entries, numbers 0 to 85 without 5).
void buildMathPaletteEntries();
const QMap<int, MMathPaletteEntry>& mathPaletteEntries();
// Fills the light and dark icon tables from the entry table, warning about every missing picture.
void loadMathPaletteIcons();
// The icon of an entry text from one table; null when the text has none.
QIcon mathPaletteIcon(const QString& text, bool dark);
// Templates are pictured under their texts, symbols under their labels.
QString mathPalettePictureName(const MMathPaletteEntry& entry);
// The resource file name (under ":/res/Math/") of one picture.
QString mathIconFileName(const QString& name, QSize baseSize, double scale, bool dark);
