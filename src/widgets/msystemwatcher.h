#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

// Tells a widget's owner when the widget's palette changes (light or dark mode) and when the
// widget comes to a screen with another device pixel ratio. Bursts of ratio notifications are
// reported once, after the event loop has settled. Keep the watcher a member or a child of the
// widget it watches.
class MSystemWatcher : public QObject
{
    Q_OBJECT

public:
    MSystemWatcher(QWidget* watched, QObject* parent);

signals:
    void devicePixelRatioChanged(double dpr);
    void paletteChanged();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // Starts (or restarts) the report when the widget's ratio differs from the one reported last.
    void checkDevicePixelRatio();
    void reportDevicePixelRatio();

    QPointer<QWidget> m_watched;
    double m_devicePixelRatio = 1.0;
    QTimer m_timer;
};
