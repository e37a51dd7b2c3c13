#pragma once

#include <QObject>
#include <QPalette>
#include <QPointer>

// Light or dark, with the values of Qt::ColorScheme (Qt 6.5), which Qt 6.4 lacks.
enum class MColorScheme { Unknown = 0, Light = 1, Dark = 2 };

// A palette is dark when its window text is lighter than its window.
bool isDarkPalette(const QPalette& palette);

// The scheme of the application palette.
MColorScheme platformColorScheme();
bool platformIsDarkColorScheme();

// Makes the application light or dark, as setting the style hints' colour scheme does in later Qt:
// a palette of the other kind is replaced (light: the style's standard palette; dark: a dark one of the
// same roles); Unknown gives back the platform's palette. Widgets then follow their palette-change events.
void applyApplicationColorScheme(MColorScheme scheme);

// True when the application style is the Windows 11 style ("windows11", any case).
bool isWindows11Style();

// The palette's accent colour role. Qt 6.6 added QPalette::Accent; before it styles draw
// accents with Highlight, which is also what Accent defaults to.
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
inline constexpr QPalette::ColorRole accentColorRole = QPalette::Accent;
#else
inline constexpr QPalette::ColorRole accentColorRole = QPalette::Highlight;
#endif

// Watches one object (a widget, a window or the application) for palette and theme changes.
// paletteChanged follows every such event; colorSchemeChanged only a change between light and dark.
class MColorSchemeWatcher : public QObject
{
    Q_OBJECT

public:
    explicit MColorSchemeWatcher(QObject* watched, QObject* parent = nullptr);
    ~MColorSchemeWatcher() override;

    // The one watcher of the application object, created on first use (null without an application).
    static MColorSchemeWatcher* application();

    MColorScheme colorScheme() const { return m_scheme; }

signals:
    void paletteChanged();
    void colorSchemeChanged(MColorScheme scheme);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QPointer<QObject> m_watched;
    MColorScheme m_scheme;
};
