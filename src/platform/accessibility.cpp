/*
 * Sends a text to assistive technology as an accessibility event and shows the same text to an
 * observer, if one is set. The observer is the only state kept between calls.
 */
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QObject>

namespace {

// Built on first use, so it is ready however early an observer is set.
MAnnouncementObserver& announcementObserver()
{
    static MAnnouncementObserver observer;
    return observer;
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// An alert of the object with the text to speak.
class MAccessibleAnnouncementEvent : public QAccessibleEvent
{
public:
    MAccessibleAnnouncementEvent(QObject* object, const QString& message)
        : QAccessibleEvent(object, QAccessible::Alert)
        , m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};
#endif

} // namespace

void announceToAssistiveTechnology(QObject* object, const QString& message)
{
    if (object == nullptr || message.isEmpty())
        return;
    // Runs before the event goes out and does not depend on anything listening for it.
    if (announcementObserver())
        announcementObserver()(object, message);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(object, message);
#else
    MAccessibleAnnouncementEvent event(object, message);
#endif
    // The event can live on the stack, as it is handled before this call returns.
    QAccessible::updateAccessibility(&event);
}

void setAnnouncementObserver(MAnnouncementObserver observer)
{
    announcementObserver() = std::move(observer);
}
