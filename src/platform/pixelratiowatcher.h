#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QScreen;
class QWidget;
class QWindow;

// Qt 6.6 tells a widget that its device pixel ratio changed (QEvent::DevicePixelRatioChange); Qt 6.4
// does not. This watcher stands in for that event: it follows the widget's top-level window and the
// screen that window is on, and reports whenever the ratio may have changed (the window moved to
// another screen, or the screen's resolution changed). Receivers compare the ratio themselves.
class MPixelRatioChangeWatcher : public QObject
{
    Q_OBJECT

public:
    explicit MPixelRatioChangeWatcher(QWidget* widget, QObject* parent = nullptr);
    ~MPixelRatioChangeWatcher() override;

signals:
    void ratioMayHaveChanged();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // Connects to the widget's current top-level window and its screen (both can change: the
    // window handle appears when the top level is first shown, and the widget can be reparented).
    void followWindow();
    void followScreen(QScreen* screen);

    QPointer<QWidget> m_widget;
    QPointer<QWindow> m_window;
    QPointer<QScreen> m_screen;
    QMetaObject::Connection m_windowConnection;
    QList<QMetaObject::Connection> m_screenConnections;
};
