// The application object: exceptions escaping event handlers, the translation catalogue.

#include "veltoapplication.h"

#include "mlogfile.h"
#include "scopedlog.h"
#include "testregistry.h"

#include <QEvent>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>

#include <stdexcept>

namespace {

// The exception test sends events to a small receiver through
// VeltoApplication::deliverCatchingExceptions and then reads the outcome from both the return
// value and the captured log. One event type makes the receiver throw, the other makes it count,
// so the same object shows failure and then recovery. The catalogue test installs translators on
// the shared qApp, checks singular, plural and untranslated lookups, and takes the translators out
// again. Both tests capture the log first and route Qt's messages into it, so an unexpected
// message also fails them.
const QEvent::Type throwingEvent = QEvent::Type(QEvent::User + 17);
const QEvent::Type plainEvent = QEvent::Type(QEvent::User + 18);

// Throws what it was told to from its event handler; counts the events it handles normally.
class ThrowingObject : public QObject
{
public:
    enum class Throw { StdException, Unknown };

    explicit ThrowingObject(Throw kind) : m_kind(kind) {}

    bool event(QEvent* e) override
    {
        if (e->type() == throwingEvent) {
            if (m_kind == Throw::StdException)
                throw std::runtime_error("the heading has no page");
            // An int does not derive from std::exception, so only a catch-all handler can stop it.
            throw 42;
        }
        if (e->type() == plainEvent) {
            ++handled;
            return true;
        }
        return QObject::event(e);
    }

    int handled = 0;

private:
    Throw m_kind;
};

// Qt's messages go to the application log while this lives.
struct ScopedLogHandler
{
    ScopedLogHandler() : previous(installLogMessageHandler()) {}
    ~ScopedLogHandler() { qInstallMessageHandler(previous); }
    QtMessageHandler previous;
};

} // namespace

// QTest columns and QFETCH carry values by metatype, so the enum must be declared as one here, at
// global scope and before its first use.
Q_DECLARE_METATYPE(ThrowingObject::Throw)

class TstVeltoApplication : public QObject
{
    Q_OBJECT

private slots:
    void exceptionFromEventHandlerIsLoggedOnce_data()
    {
        QTest::addColumn<ThrowingObject::Throw>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("std::exception") << ThrowingObject::Throw::StdException
                                        << QStringLiteral("Unhandled exception in event handler: the heading has no page");
        QTest::newRow("unknown") << ThrowingObject::Throw::Unknown
                                 << QStringLiteral("Unhandled (unknown) exception in event handler");
    }

    void exceptionFromEventHandlerIsLoggedOnce()
    {
        QFETCH(ThrowingObject::Throw, kind);
        QFETCH(QString, expected);

        ScopedLog log;
        // Declared after the log, so it is destroyed first and the former handler is back before
        // the log goes.
        ScopedLogHandler handler;
        ThrowingObject receiver(kind);

        QEvent bad(throwingEvent);
        const bool delivered = VeltoApplication::deliverCatchingExceptions(
            [&] { return QCoreApplication::sendEvent(&receiver, &bad); });
        QVERIFY(!delivered);

        const QStringList errors = log.messages("(!) ");
        // A failed QCOMPARE leaves the function, so first() below is never called on an empty
        // list.
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().startsWith(expected), qPrintable(errors.first()));
        QCOMPARE(log.messages("(I) ").size() + log.messages("(W) ").size(), 0);

        // The program goes on: the next event is delivered and handled as usual.
        QEvent good(plainEvent);
        QVERIFY(VeltoApplication::deliverCatchingExceptions(
            [&] { return QCoreApplication::sendEvent(&receiver, &good); }));
        QCOMPARE(receiver.handled, 1);
        // The log still holds the first delivery's error; a count of 1 means the second added
        // none.
        QCOMPARE(log.messages("(!) ").size(), 1);
    }

    void catalogueGivesPluralForms()
    {
        ScopedLog log;
        ScopedLogHandler handler;
        const qsizetype translatorsBefore = qApp->findChildren<QTranslator*>().size();

        QVERIFY(installTranslationCatalogue(qApp));
        const QList<QTranslator*> translators = qApp->findChildren<QTranslator*>();
        QCOMPARE(translators.size(), translatorsBefore + 1);
        // A failed check returns early, so a scope guard does the cleanup; translators left on
        // qApp would affect later tests in this process.
        const auto remove = qScopeGuard([&] {
            for (QTranslator* translator : translators) {
                QCoreApplication::removeTranslator(translator);
                delete translator;
            }
        });
        // The count picks the form and replaces %n: 1 gives "1 question", 12 gives "12 questions".
        // Without a catalogue entry the text would read "1 question(s)".
        QCOMPARE(QCoreApplication::translate("MainWindow", "%n question(s)", nullptr, 1), QStringLiteral("1 question"));
        QCOMPARE(QCoreApplication::translate("MainWindow", "%n question(s)", nullptr, 12), QStringLiteral("12 questions"));
        // Texts without an entry stay as they are.
        QCOMPARE(QCoreApplication::translate("MainWindow", "&File"), QStringLiteral("&File"));
        // Neither the installation nor the lookup without an entry may log anything.
        QVERIFY(log.text().isEmpty());
    }
};

VELTO_TEST_CLASS(TstVeltoApplication)
#include "tst_veltoapplication.moc"
