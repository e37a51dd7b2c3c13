#pragma once

// Scripting modal dialogs in the end-to-end tests: the action runs on the first visible modal dialog
// of type T, once.

#include <QApplication>
#include <QObject>
#include <QTimer>

#include <functional>

template <class T>
class WhenShown : public QObject
{
public:
    explicit WhenShown(std::function<void(T*)> action) : m_action(std::move(action))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            m_timer.stop();
            m_action(dialog);
        });
        m_timer.start(5);
    }

private:
    std::function<void(T*)> m_action;
    QTimer m_timer;
};
