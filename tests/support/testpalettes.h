#pragma once

// Palettes that read as light or dark (window against window text).

#include <QApplication>
#include <QColor>
#include <QPalette>

inline QPalette paletteWith(const QColor& window, const QColor& text)
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

inline QPalette darkPalette()
{
    return paletteWith(QColor(30, 30, 30), QColor(230, 230, 230));
}

inline QPalette lightPalette()
{
    return paletteWith(QColor(240, 240, 240), QColor(10, 10, 10));
}
