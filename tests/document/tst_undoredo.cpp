// Undo and redo of the application's document: snapshots taken by the change listener, exact
// restores, the answers-shown state kept, quiet restores, steps that do not load and the bounded
// history.

#include "coblist.h"
#include "craftedbodies.h"
#include "documentclasses.h"
#include "documentroundtrip.h"
#include "mdocument.h"
#include "mgenerator.h"
#include "mpreferences.h"
#include "mundoredowindow.h"
#include "prompts.h"
#include "randomfunctions.h"
#include "testgenerator.h"
#include "testregistry.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>

namespace {

// A window whose next snapshot can be handed in, as a snapshot stored wrongly would be taken.
class SnapshotWindow : public MUndoRedoWindow
{
public:
    QByteArray nextSnapshot;

protected:
    QByteArray makeDocumentSnapshot() override
    {
        return nextSnapshot.isEmpty() ? MUndoRedoWindow::makeDocumentSnapshot() : std::exchange(nextSnapshot, {});
    }
};

// The application's document with a window whose change listener takes the snapshots, as the
// main window's does.
struct UndoFixture
{
    QObject owner;
    MDocument* document = new MDocument(&owner);
    SnapshotWindow window;
    int notified = 0;

    UndoFixture()
    {
        MPreferences preferences;
        preferences.setDefaults();
        document->reset(preferences);
        append(newFilledSet(3, 10));
        document->documentChanged().add([this] {
            ++notified;
            window.saveUndoState();
        });
        window.resetUndoHistory();
    }

    // A set joins showing answers as the document does.
    void append(MGenerator* set)
    {
        set->setAnswersRevealed(document->answersRevealed());
        document->sets().addTail(set);
    }

    // A change the way commands make one: edit, then setModified.
    void addSet(int n, int first)
    {
        append(newFilledSet(n, first));
        document->renumberQuestionSets();
        document->setModified(true);
    }
};

} // namespace

class TstUndoRedo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDocumentClasses();
        TestGenerator::classRecord();
        UnreadableTestGenerator::classRecord();
    }

    void init()
    {
        m_messages.clear();
        setMessagePrompt([this](QWidget*, QMessageBox::Icon, const QString& title, const QString& text,
                                QMessageBox::StandardButtons) {
            m_messages << title + QLatin1Char('|') + text;
            return QMessageBox::Ok;
        });
    }

    void cleanup() { setMessagePrompt({}); }

    void undoAfterResetDoesNothing()
    {
        UndoFixture f;
        QVERIFY(MDocument::application() == f.document);
        const QByteArray opened = f.document->serviceBytes();
        QVERIFY(!f.window.canUndo());
        QVERIFY(!f.window.canRedo());
        f.window.onUndo();
        f.window.onRedo();
        QCOMPARE(f.document->serviceBytes(), opened);
        QVERIFY(!f.document->isModified());
    }

    void undoAndRedoRestoreExactly()
    {
        UndoFixture f;
        const QByteArray opened = f.document->serviceBytes();
        f.addSet(2, 40);
        const QByteArray first = f.document->serviceBytes();
        f.document->setPageSizeCode(7);
        f.document->setOrientation(1);
        f.document->heading().title = "Fractions";
        f.document->setModified(true);
        const QByteArray second = f.document->serviceBytes();
        QCOMPARE(f.window.undoCount(), 2);
        const int notifiedBefore = f.notified;

        // Saving clears the flag with the listener off: no snapshot.
        f.document->documentChanged().suppressed = true;
        f.document->setModified(false);
        f.document->documentChanged().suppressed = false;
        f.window.onUndo();
        QCOMPARE(f.document->serviceBytes(), first);
        // Back at the saved state or not, an undone document is modified.
        QVERIFY(f.document->isModified());
        f.window.onUndo();
        QCOMPARE(f.document->serviceBytes(), opened);
        QCOMPARE(f.document->sets().count(), 1);
        QVERIFY(!f.window.canUndo());
        f.window.onUndo(); // nothing left: no change
        QCOMPARE(f.document->serviceBytes(), opened);

        f.window.onRedo();
        QCOMPARE(f.document->serviceBytes(), first);
        f.window.onRedo();
        QCOMPARE(f.document->serviceBytes(), second);
        QCOMPARE(f.document->pageSizeCode(), 7);
        QVERIFY(!f.window.canRedo());

        // Nobody heard of the restores, and the registries are live again.
        QCOMPARE(f.notified, notifiedBefore);
        QVERIFY(!f.document->documentChanged().suppressed);
        QVERIFY(!f.document->pageSetupChanged().suppressed);
        f.document->setModified(true);
        QCOMPARE(f.notified, notifiedBefore + 1);
    }

    void changeAfterUndoDropsRedo()
    {
        UndoFixture f;
        f.addSet(2, 40);
        f.addSet(1, 70);
        f.window.onUndo();
        QVERIFY(f.window.canRedo());
        f.addSet(4, 90);
        QVERIFY(!f.window.canRedo());
        QCOMPARE(f.window.undoCount(), 2);
        const QByteArray now = f.document->serviceBytes();
        f.window.onRedo();
        QCOMPARE(f.document->serviceBytes(), now);
    }

    void undoKeepsTheAnswersShownState()
    {
        UndoFixture f;
        QVERIFY(f.document->answersRevealed());
        f.addSet(2, 40); // both snapshots show answers
        f.document->toggleAnswers(); // a view setting: no snapshot
        QCOMPARE(f.window.undoCount(), 1);
        f.window.onUndo();
        QCOMPARE(f.document->sets().count(), 1);
        QVERIFY(!f.document->answersRevealed());
        for (CPosition pos = f.document->sets().headPosition(); pos;)
            QVERIFY(!static_cast<MGenerator*>(f.document->sets().next(pos))->answersRevealed());

        f.document->toggleAnswers();
        f.window.onRedo();
        QCOMPARE(f.document->sets().count(), 2);
        QVERIFY(f.document->answersRevealed());
        for (CPosition pos = f.document->sets().headPosition(); pos;)
            QVERIFY(static_cast<MGenerator*>(f.document->sets().next(pos))->answersRevealed());
    }

    // A document showing answers, eight sets: scrambling across sets splits them into copies,
    // regenerating every set makes new questions in those copies, consolidating merges them back.
    // Every set and question shows answers after each step, after undo and redo, and after saving
    // and opening; a file whose set has a first question without answers opens showing them too.
    void answersShownFollowEveryEdit()
    {
        UndoFixture f;
        for (int i = 1; i < 8; ++i)
            f.append(newFilledSet(3, 100 * i));
        f.document->renumberQuestionSets();
        f.document->setAnswersRevealed(true);
        f.window.resetUndoHistory();
        QVERIFY_KIT(answersShownProblem(*f.document));

        QList<QByteArray> states{f.document->serviceBytes()};
        threadSrand(11);
        QVERIFY(f.document->scrambleAllQuestions());
        QVERIFY(f.document->sets().count() > 8);
        f.document->setModified(true);
        QVERIFY_KIT(answersShownProblem(*f.document));
        states << f.document->serviceBytes();
        QVERIFY(f.document->regenerateAll(false));
        f.document->setModified(true);
        QVERIFY_KIT(answersShownProblem(*f.document));
        states << f.document->serviceBytes();
        QVERIFY(f.document->consolidateQuestionSets());
        QCOMPARE(f.document->sets().count(), 8);
        f.document->setModified(true);
        QVERIFY_KIT(answersShownProblem(*f.document));
        states << f.document->serviceBytes();
        QCOMPARE(f.window.undoCount(), 3);

        for (int step = 2; step >= 0; --step) {
            f.window.onUndo();
            QVERIFY_KIT(answersShownProblem(*f.document));
            QCOMPARE(f.document->serviceBytes(), states.at(step));
        }
        for (int step = 1; step <= 3; ++step) {
            f.window.onRedo();
            QVERIFY_KIT(answersShownProblem(*f.document));
            QCOMPARE(f.document->serviceBytes(), states.at(step));
        }

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("answers.ovx"));
        QString error;
        QVERIFY2(f.document->saveToFile(path, &error), qPrintable(error));
        MDocument reopened;
        reopened.reset();
        QVERIFY(reopened.loadFromFile(path));
        QVERIFY_KIT(answersShownProblem(reopened));
        QCOMPARE(reopened.serviceBytes(), states.at(3));

        // As a file saved with the sets' flags astray would hold it.
        auto* last = static_cast<MGenerator*>(f.document->sets().valueAt(f.document->sets().tailPosition()));
        last->questionAt(0)->setAnswersRevealed(0);
        QVERIFY2(f.document->saveToFile(path, &error), qPrintable(error));
        QVERIFY(reopened.loadFromFile(path));
        QVERIFY_KIT(answersShownProblem(reopened));
        QCOMPARE(reopened.serviceBytes(), states.at(3));
    }

    void restoreKeepsTheCallersSuppression()
    {
        UndoFixture f;
        f.addSet(2, 40);
        f.document->documentChanged().suppressed = true;
        f.window.onUndo();
        QVERIFY(f.document->documentChanged().suppressed);
        QVERIFY(f.document->pageSetupChanged().suppressed);
        f.document->documentChanged().suppressed = false;
        f.document->pageSetupChanged().suppressed = false;
    }

    void snapshotThatDoesNotLoadChangesNothing()
    {
        UndoFixture f;
        f.addSet(2, 40);
        const QByteArray before = f.document->serviceBytes();
        const int sets = f.document->sets().count();
        QVERIFY(!f.window.restoreDocumentSnapshot(QByteArray("not a body")));
        QVERIFY(!f.window.restoreDocumentSnapshot(qCompress(QByteArray("\x01\x00\x00\x00\xff", 5))));
        QCOMPARE(f.document->sets().count(), sets);
        QCOMPARE(f.document->serviceBytes(), before);
        QVERIFY(!f.document->documentChanged().suppressed);
    }

    // A step that does not load, tried twice: the teacher is told once, the document stays as it
    // is, that step and the ones beyond it are no longer offered, and the other way still works.
    void unreadableStep_data()
    {
        QTest::addColumn<bool>("redo");
        QTest::addColumn<QString>("message");
        QTest::newRow("undo") << false
                              << QStringLiteral("Unable to Undo|The last change could not be undone, and the assignment "
                                                "is unchanged. It and the changes before it can no longer be undone.");
        QTest::newRow("redo") << true
                              << QStringLiteral("Unable to Redo|The change could not be redone, and the assignment is "
                                                "unchanged. It and the changes undone before it can no longer be "
                                                "redone.");
    }
    void unreadableStep()
    {
        QFETCH(bool, redo);
        QFETCH(QString, message);
        UndoFixture f;
        const QByteArray opened = f.document->serviceBytes();
        f.addSet(2, 40);
        f.window.nextSnapshot = qCompress(bodyWithUnreadableSet());
        f.addSet(1, 70); // its snapshot does not load
        if (!redo) {
            f.addSet(1, 80);
            f.addSet(1, 90);
        }
        const QByteArray latest = f.document->serviceBytes();
        // Undo: back to the third change, with the unreadable step next. Redo: back to the first
        // change, with the unreadable step to redo.
        f.window.onUndo();
        const QByteArray before = f.document->serviceBytes();
        QVERIFY(before != latest);

        const auto step = redo ? &MUndoRedoWindow::onRedo : &MUndoRedoWindow::onUndo;
        for (int attempt = 0; attempt < 2; ++attempt)
            (f.window.*step)();
        QCOMPARE(m_messages, QStringList{message});
        QCOMPARE(f.document->serviceBytes(), before);
        QCOMPARE(f.window.canUndo(), redo);
        QCOMPARE(f.window.canRedo(), !redo);
        if (redo) {
            f.window.onUndo();
            QCOMPARE(f.document->serviceBytes(), opened);
        } else {
            f.window.onRedo();
            QCOMPARE(f.document->serviceBytes(), latest);
        }
    }

    void historyIsBounded()
    {
        UndoFixture f;
        f.window.setUndoLimits(3, MUndoRedoWindow::defaultMaxUndoBytes);
        QList<QByteArray> states;
        for (int i = 0; i < 6; ++i) {
            f.addSet(1, 100 + 10 * i);
            states << f.document->serviceBytes();
        }
        QCOMPARE(f.window.undoCount(), 3);
        for (int i = 0; i < 3; ++i)
            f.window.onUndo();
        QVERIFY(!f.window.canUndo());
        // The oldest step kept is the state after the third change.
        QCOMPARE(f.document->serviceBytes(), states.at(2));
        for (int i = 0; i < 3; ++i)
            f.window.onRedo();
        QCOMPARE(f.document->serviceBytes(), states.at(5));

        // A byte cap of about two snapshots keeps one or two steps, never the current one away.
        const qint64 snapshot = f.document->storeCompressedBody().size();
        f.window.setUndoLimits(100, 2 * snapshot + snapshot / 2);
        QVERIFY(f.window.historyBytes() <= 2 * snapshot + snapshot / 2 + 64);
        QVERIFY(f.window.undoCount() >= 1);
        f.window.setUndoLimits(100, 0);
        QCOMPARE(f.window.undoCount(), 0);
        QVERIFY(!f.window.canUndo());
        f.addSet(1, 500);
        QCOMPARE(f.window.undoCount(), 0);
    }

    void withoutADocumentNothingIsTaken()
    {
        MUndoRedoWindow window;
        QVERIFY(MDocument::application() == nullptr);
        window.resetUndoHistory();
        window.saveUndoState();
        QVERIFY(!window.canUndo());
        QVERIFY(!window.restoreDocumentSnapshot(QByteArray()));
    }

private:
    QStringList m_messages;
};

VELTO_TEST_CLASS(TstUndoRedo)
#include "tst_undoredo.moc"
