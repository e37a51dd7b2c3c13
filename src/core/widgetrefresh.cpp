/*
 * Keeps link labels, and under the Windows 11 style tool buttons, in step with the palette by
 * re-running the refresh functions from watcher signals. watchColorSchemeChanges connects them
 * once per call, so call it once for each widget.
 */
#include "widgetrefresh.h"

#include "colorscheme.h"
#include "displayhelpers.h"

#include <QLabel>
#include <QWidget>

void refreshLabelText(QLabel* label)
{
    if (label == nullptr)
        return;
    const QString text = label->text();
    // QLabel ignores setText with an unchanged text, so it must be emptied first.
    label->clear();
    label->setText(text);
}

void refreshLinkLabels(QWidget* widget)
{
    if (widget == nullptr)
        return;
    const QList<QLabel*> labels = widget->findChildren<QLabel*>();
    for (QLabel* label : labels) {
        if (label->text().contains(QLatin1String("<a"), Qt::CaseInsensitive))
            refreshLabelText(label);
    }
}

void watchColorSchemeChanges(QWidget* widget)
{
    MColorSchemeWatcher* watcher = MColorSchemeWatcher::application();
    if (widget == nullptr || watcher == nullptr)
        return;
    // With widget as context object, Qt drops the connection when the widget dies, before the
    // captured pointer dangles.
    QObject::connect(watcher, &MColorSchemeWatcher::colorSchemeChanged, widget,
                     [widget] { refreshLinkLabels(widget); });

    // The Windows 11 style draws tool buttons with the accent colour: keep it matched to the palette.
    if (isWindows11Style()) {
        refreshToolButtonPalette(widget);
        auto* widgetWatcher = new MColorSchemeWatcher(widget, widget);
        QObject::connect(widgetWatcher, &MColorSchemeWatcher::paletteChanged, widget,
                         [widget] { refreshToolButtonPalette(widget); });
    }
}
