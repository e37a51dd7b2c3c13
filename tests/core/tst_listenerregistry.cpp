#include "mlistenerregistry.h"
#include "testregistry.h"

#include <QTest>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using Ids = std::vector<std::int64_t>;

namespace {

// A registry whose listeners append their own id to a call log.
struct Fixture
{
    MListenerRegistry registry;
    Ids calls;

    std::int64_t addRecorder()
    {
        auto slot = std::make_shared<std::int64_t>(0);
        const std::int64_t id = registry.add([this, slot] { calls.push_back(*slot); });
        *slot = id;
        return id;
    }

    Ids notify()
    {
        calls.clear();
        registry.notify();
        return calls;
    }
};

} // namespace

class TstListenerRegistry : public QObject
{
    Q_OBJECT

private slots:
    void idsStartAtOneAndAreNeverReused();
    void removeOfUnknownOrRemovedIdChangesNothing();
    void addPurgesRemovedEntries();
    void callbacksAreOwned();
    void callOrder_data();
    void callOrder();
    void suppression();
    void addDuringNotify();
    void addDuringNotifyAfterAnEarlierRemoval();
    void removeDuringNotify();
    void callbackRemovesItself();
    void nestedNotify();
};

void TstListenerRegistry::idsStartAtOneAndAreNeverReused()
{
    Fixture f;
    QCOMPARE(f.addRecorder(), 1);
    QCOMPARE(f.addRecorder(), 2);
    f.registry.remove(1);
    QCOMPARE(f.addRecorder(), 3);
    QCOMPARE(f.registry.entryIds(), (Ids{2, 3}));

    // Emptying the whole list does not restart the count.
    f.registry.remove(2);
    f.registry.remove(3);
    QCOMPARE(f.addRecorder(), 4);
    QCOMPARE(f.registry.entryIds(), (Ids{4}));
    QCOMPARE(f.notify(), (Ids{4}));

    // An empty callback still takes an id.
    QCOMPARE(f.registry.add(MListenerRegistry::Callback()), 5);
    QCOMPARE(f.addRecorder(), 6);
    QCOMPARE(f.registry.entryIds(), (Ids{4, 6}));
}

void TstListenerRegistry::removeOfUnknownOrRemovedIdChangesNothing()
{
    Fixture f;
    f.addRecorder();
    f.addRecorder();
    f.addRecorder();

    f.registry.remove(0);
    f.registry.remove(4);
    f.registry.remove(-1);
    QCOMPARE(f.registry.entryIds(), (Ids{1, 2, 3}));
    QCOMPARE(f.notify(), (Ids{1, 2, 3}));

    f.registry.remove(2);
    f.registry.remove(2);
    QCOMPARE(f.registry.entryIds(), (Ids{1, 2, 3}));
    QCOMPARE(f.notify(), (Ids{1, 3}));

    // Removing an id that was already purged is as harmless.
    f.addRecorder();
    f.registry.remove(2);
    QCOMPARE(f.registry.entryIds(), (Ids{1, 3, 4}));
    QCOMPARE(f.notify(), (Ids{1, 3, 4}));
}

void TstListenerRegistry::addPurgesRemovedEntries()
{
    Fixture f;
    for (int i = 0; i < 6; ++i)
        f.addRecorder();
    f.registry.remove(1);
    f.registry.remove(3);
    f.registry.remove(4);
    f.registry.remove(6);

    // Removal leaves the entries listed; notify skips them but does not purge.
    QCOMPARE(f.registry.entryIds(), (Ids{1, 2, 3, 4, 5, 6}));
    QCOMPARE(f.notify(), (Ids{2, 5}));
    QCOMPARE(f.registry.entryIds(), (Ids{1, 2, 3, 4, 5, 6}));

    QCOMPARE(f.addRecorder(), 7);
    QCOMPARE(f.registry.entryIds(), (Ids{2, 5, 7}));
    QCOMPARE(f.notify(), (Ids{2, 5, 7}));
}

void TstListenerRegistry::callbacksAreOwned()
{
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    {
        MListenerRegistry registry;
        const std::int64_t a = registry.add([first] {});
        registry.add([second] {});
        QCOMPARE(first.use_count(), 2);
        QCOMPARE(second.use_count(), 2);

        // remove destroys the callback at once, not at the next purge.
        registry.remove(a);
        QCOMPARE(first.use_count(), 1);
        QCOMPARE(second.use_count(), 2);
    }
    // The registry's end destroys what it still holds.
    QCOMPARE(second.use_count(), 1);
}

// A script of steps: "+" adds a recorder, "-N" removes id N, "n" notifies (its calls go to the log, then "|").
void TstListenerRegistry::callOrder_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("log");

    QTest::newRow("registration order") << "+ + + + n" << "1 2 3 4 |";
    QTest::newRow("removal in the middle") << "+ + + + -2 n" << "1 3 4 |";
    QTest::newRow("removal, then adds after the purge") << "+ + + -1 + -3 + n" << "2 4 5 |";
    QTest::newRow("everything removed") << "+ + -1 -2 n" << "|";
    QTest::newRow("empty registry") << "n" << "|";
    QTest::newRow("repeated notify") << "+ + n -1 + n" << "1 2 | 2 3 |";
}

void TstListenerRegistry::callOrder()
{
    QFETCH(QString, script);
    QFETCH(QString, log);

    Fixture f;
    QStringList out;
    for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("+")) {
            f.addRecorder();
        } else if (step.startsWith(QLatin1Char('-'))) {
            f.registry.remove(step.mid(1).toLongLong());
        } else {
            for (std::int64_t id : f.notify())
                out << QString::number(id);
            out << QStringLiteral("|");
        }
    }
    QCOMPARE(out.join(QLatin1Char(' ')), log);
}

void TstListenerRegistry::suppression()
{
    Fixture f;
    f.addRecorder();
    f.addRecorder();
    f.addRecorder();
    f.registry.remove(2);

    QVERIFY(!f.registry.suppressed);
    f.registry.suppressed = true;
    QCOMPARE(f.notify(), Ids());
    QCOMPARE(f.notify(), Ids());

    // Adding and removing still work while suppressed.
    f.addRecorder();
    f.registry.remove(1);
    QCOMPARE(f.notify(), Ids());

    f.registry.suppressed = false;
    QCOMPARE(f.notify(), (Ids{3, 4}));
}

void TstListenerRegistry::addDuringNotify()
{
    Fixture f;
    f.addRecorder();
    // The second listener adds a recorder each time it is called.
    f.registry.add([&f] {
        f.calls.push_back(2);
        f.addRecorder();
    });
    f.addRecorder();

    QCOMPARE(f.notify(), (Ids{1, 2, 3}));
    QCOMPARE(f.registry.entryIds(), (Ids{1, 2, 3, 4}));
    QCOMPARE(f.notify(), (Ids{1, 2, 3, 4}));
    QCOMPARE(f.registry.entryIds(), (Ids{1, 2, 3, 4, 5}));

    // Many adds from one call (the list grows and moves) leave the running callback and the pass intact.
    MListenerRegistry registry;
    Ids calls;
    auto tag = std::make_shared<std::string>("first");
    registry.add([&registry, &calls, tag] {
        for (int i = 0; i < 100; ++i)
            registry.add([&calls] { calls.push_back(-1); });
        calls.push_back(tag->size());
    });
    registry.add([&calls] { calls.push_back(2); });
    registry.notify();
    QCOMPARE(calls, (Ids{5, 2}));
    QCOMPARE(registry.entryIds().size(), std::size_t(102));
}

void TstListenerRegistry::addDuringNotifyAfterAnEarlierRemoval()
{
    // The add inside the pass purges entry 1 and shifts the list down. Entry 3 must still be called,
    // once, and the new entry not at all.
    Fixture f;
    f.addRecorder();
    f.registry.add([&f] {
        f.calls.push_back(2);
        f.addRecorder();
    });
    f.addRecorder();
    f.addRecorder();
    f.registry.remove(1);

    QCOMPARE(f.notify(), (Ids{2, 3, 4}));
    QCOMPARE(f.registry.entryIds(), (Ids{2, 3, 4, 5}));

    // Entries removed by a callback before the pass reaches them, then purged by a later add in the pass.
    Fixture g;
    g.registry.add([&g] {
        g.calls.push_back(1);
        g.registry.remove(2);
        g.registry.remove(3);
        g.addRecorder();
    });
    g.addRecorder();
    g.addRecorder();
    g.addRecorder();
    QCOMPARE(g.notify(), (Ids{1, 4}));
    QCOMPARE(g.registry.entryIds(), (Ids{1, 4, 5}));
}

void TstListenerRegistry::removeDuringNotify()
{
    Fixture f;
    f.addRecorder();
    // The second listener removes one that comes later and one already called.
    f.registry.add([&f] {
        f.calls.push_back(2);
        f.registry.remove(4);
        f.registry.remove(1);
    });
    f.addRecorder();
    f.addRecorder();
    f.addRecorder();

    QCOMPARE(f.notify(), (Ids{1, 2, 3, 5}));
    QCOMPARE(f.notify(), (Ids{2, 3, 5}));
}

void TstListenerRegistry::callbackRemovesItself()
{
    // A one-shot listener: it withdraws while running and still uses what it captured afterwards.
    // Its callback is destroyed once the call has returned.
    MListenerRegistry registry;
    std::vector<std::string> calls;
    auto captured = std::make_shared<std::string>("once");
    const std::weak_ptr<std::string> watch = captured;
    std::int64_t self = 0;
    registry.add([&calls] { calls.push_back("before"); });
    self = registry.add([&registry, &calls, &self, captured] {
        registry.remove(self);
        calls.push_back(*captured);
    });
    registry.add([&calls] { calls.push_back("after"); });
    captured.reset();

    QVERIFY(!watch.expired());
    registry.notify();
    QCOMPARE(calls, (std::vector<std::string>{"before", "once", "after"}));
    QVERIFY(watch.expired());

    registry.notify();
    QCOMPARE(calls, (std::vector<std::string>{"before", "once", "after", "before", "after"}));
}

void TstListenerRegistry::nestedNotify()
{
    // A callback that notifies the same registry again runs a full inner pass, then the outer pass goes on.
    Fixture f;
    f.addRecorder();
    bool nested = false;
    f.registry.add([&f, &nested] {
        f.calls.push_back(2);
        if (!nested) {
            nested = true;
            f.registry.notify();
        }
    });
    f.addRecorder();

    QCOMPARE(f.notify(), (Ids{1, 2, 1, 2, 3, 3}));
}

VELTO_TEST_CLASS(TstListenerRegistry)
#include "tst_listenerregistry.moc"
