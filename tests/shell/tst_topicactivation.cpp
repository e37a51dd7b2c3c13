// Activating a catalogue row: the heading notice for rows without a generator, the warning for a
// class that makes no generator, and the options-dialog road that appends sets to the document,
// with "Add & Continue" repeating it on a copy of the set just added.

#include "documentclasses.h"
#include "mdocument.h"
#include "mgenerateprogress.h"
#include "mglobalobject.h"
#include "mjustaheadingdlg.h"
#include "mpreferences.h"
#include "mstandardqueryoptions.h"
#include "mtopicactivation.h"
#include "mtopiccatalogue.h"
#include "ovxexchange.h"
#include "prompts.h"
#include "scopedlog.h"
#include "testgenerator.h"
#include "testregistry.h"
#include "activationfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// Class records that make no generator: none at all, or an object of another family.
CRuntimeClass* nothingRecord()
{
    // The static record is built on the first call and lives until the program ends, so later
    // calls return the same address. Its factory gives no object at all.
    static CRuntimeClass record("ActivationTestNothing", "MGenerator", []() -> CObject* { return nullptr; }, 1);
    return &record;
}
// The record names MGenerator as its base, yet its factory makes a CObList, so only a look at the
// created object itself can reveal the mismatch.
CRuntimeClass* wrongFamilyRecord()
{
    static CRuntimeClass record("ActivationTestList", "MGenerator", []() -> CObject* { return new CObList; }, 1);
    return &record;
}

// The item belongs to no list widget, so the caller owns it through the unique_ptr and has to keep
// it alive while it is being activated.
std::unique_ptr<QListWidgetItem> rowOf(const char* className)
{
    return std::unique_ptr<QListWidgetItem>(MTopicCatalogue::addTopicItem(QStringLiteral("Topic"), CString(className)));
}

// next() returns the element at pos and moves pos on; a null position ends the loop, so an empty
// document gives an empty list. The cast is unchecked and relies on the list holding nothing but
// generators.
QList<MGenerator*> setsOf(const MDocument& document)
{
    QList<MGenerator*> sets;
    for (CPosition pos = document.sets().headPosition(); pos;)
        sets << static_cast<MGenerator*>(document.sets().next(pos));
    return sets;
}

} // namespace

// There is no fixture per test: each test builds its own MDocument. What the tests do share are
// the global preferences, the message prompt and the static members of ActivationGenerator, so
// whoever changes one of these has to put it back.
class TstTopicActivation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDocumentClasses();
        // Loaded only if the name is still empty. uncreatableClass() compares a warning title with
        // this name and requires it not to be empty.
        MProgramInfo& info = MGlobalObject::application().programInfo();
        if (info.fullNameTranslated.isEmpty())
            info.loadEdition(MProgramInfo::buildEditionId);
        ActivationGenerator::classRecord();
        // These calls build the static records before any row names their classes; without them
        // the rows of uncreatableClass() would have no class to find.
        nothingRecord();
        wrongFamilyRecord();
        // Both preferences are global to the program, so their values are kept here, before the
        // first change, and put back in cleanupTestCase().
        m_savedThreading = MPreferences::global().multiThreaded;
        m_savedWarn = MPreferences::global().warnOnHeadingClick;
        MPreferences::global().multiThreaded = 0;
    }
    // Digits beyond the largest count are not dropped silently: the field says why.
    void quantityLimitIsShown()
    {
        ActivationGenerator set;
        MQueryOptions* dialog = set.optionsDialog();
        dialog->show();
        auto* quantity = dialog->findChild<QLineEdit*>(QStringLiteral("quantity"));
        QVERIFY(quantity);
        QVERIFY(quantity->toolTip().contains(QStringLiteral("99")));
        quantity->clear();
        // The keys arrive one by one: 5 and 50 stay within 99, but the last 0 would make 500 and
        // is refused, which leaves "50" in the field.
        QTest::keyClicks(quantity, QStringLiteral("500"));
        QCOMPARE(quantity->text(), QStringLiteral("50"));
        // Asks for the tooltip now on screen, unlike the check above, which reads the text stored
        // in the field.
        QVERIFY2(QToolTip::text().contains(QStringLiteral("99")), qPrintable(QToolTip::text()));
        // The visible tooltip is shared by the whole application, so it is taken down before the
        // next test.
        QToolTip::hideText();
        dialog->hide();
    }

    void cleanupTestCase()
    {
        MPreferences::global().multiThreaded = m_savedThreading;
        MPreferences::global().warnOnHeadingClick = m_savedWarn;
    }

    // A chapter title gets the heading notice while it is switched on; a row whose class is not
    // registered says the topic is not available yet, every time.
    void headingRows_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("warn");
        // Both the notices and the message are expectations for one activation; headingRows()
        // activates the row twice and doubles them.
        QTest::addColumn<int>("notices");
        QTest::addColumn<QString>("message");
        const QString unavailable = QStringLiteral("\"Equations\" is not available yet.");
        // The preference matters for rows without a class name. With an unregistered class the
        // message comes whether it is on or off, and the heading notice does not appear.
        QTest::newRow("no class, notice on") << QString() << 1 << 1 << QString();
        QTest::newRow("no class, notice off") << QString() << 0 << 0 << QString();
        QTest::newRow("unregistered class, notice on") << QStringLiteral("NoSuchTopicGenerator") << 1 << 0 << unavailable;
        QTest::newRow("unregistered class, notice off") << QStringLiteral("NoSuchTopicGenerator") << 0 << 0 << unavailable;
    }
    void headingRows()
    {
        QFETCH(QString, className);
        QFETCH(int, warn);
        QFETCH(int, notices);
        QFETCH(QString, message);
        MPreferences::global().warnOnHeadingClick = warn;
        // The title is indented by three spaces, while the expected message quotes "Equations"
        // without them, so the text must be trimmed on the way.
        std::unique_ptr<QListWidgetItem> row(MTopicCatalogue::addTopicItem(QStringLiteral("   Equations"), CString(className)));
        QStringList warned;
        setMessagePrompt([&](QWidget*, QMessageBox::Icon, const QString&, const QString& text, QMessageBox::StandardButtons) {
            warned << text;
            return QMessageBox::Ok;
        });
        // The prompt captures local variables by reference, so it must be taken out before they
        // go. The guard does this also when a failed check returns early.
        const auto restore = qScopeGuard([] { setMessagePrompt({}); });

        MDocument document;
        ModalScript script({});
        // The second activation shows that neither the notice nor the message is given just once:
        // with the notice on, two activations must count 2.
        for (int i = 0; i < 2; ++i)
            activateTopicItem(row.get(), document, nullptr);
        QCOMPARE(script.notices, 2 * notices);
        QVERIFY(script.opened.isEmpty());
        const QStringList expected = message.isEmpty() ? QStringList() : QStringList{message, message};
        QCOMPARE(warned, expected);
        QCOMPARE(document.sets().count(), 0);
        QVERIFY(!document.isModified());
    }

    // A class that makes no generator: the warning, and the document stays as it was.
    void uncreatableClass_data()
    {
        QTest::addColumn<QString>("className");
        // These names must match the ones given to the two records at the top.
        QTest::newRow("no object") << QStringLiteral("ActivationTestNothing");
        QTest::newRow("object of another family") << QStringLiteral("ActivationTestList");
    }
    void uncreatableClass()
    {
        QFETCH(QString, className);
        std::unique_ptr<QListWidgetItem> row(MTopicCatalogue::addTopicItem(QStringLiteral("Topic"), CString(className)));
        // The class itself is found, which separates this case from the heading rows: the failure
        // comes later, when the object is to be created.
        QVERIFY(MTopicCatalogue::topicClass(row.get()));
        QStringList warnings;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        setMessagePrompt([&](QWidget*, QMessageBox::Icon shown, const QString& title, const QString& text,
                             QMessageBox::StandardButtons offered) {
            // Each prompt adds two entries, title and text, so a size of 2 below means exactly one
            // prompt.
            warnings << title << text;
            icon = shown;
            buttons = offered;
            return QMessageBox::Ok;
        });
        const auto restore = qScopeGuard([] { setMessagePrompt({}); });

        MDocument document;
        activateTopicItem(row.get(), document, nullptr);
        QCOMPARE(warnings.size(), 2);
        QCOMPARE(warnings.first(), MGlobalObject::application().programInfo().fullNameTranslated);
        QVERIFY(!warnings.first().isEmpty());
        QCOMPARE(warnings.last(), QStringLiteral("Could not create question generator. The topic may be unavailable."));
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(document.sets().count(), 0);
        QVERIFY(!document.isModified());
    }

    void cancelAddsNothing()
    {
        MDocument document;
        // Adding to the list directly neither marks the document as modified nor notifies anyone,
        // so the checks at the end see just what the activation did.
        document.sets().addTail(newFilledSet(2));
        int notified = 0;
        document.documentChanged().add([&] { ++notified; });
        auto row = rowOf("ActivationTestGenerator");

        // A quantity is entered before cancelling, so the test also shows that typed values are
        // dropped.
        ModalScript script({press("cancel", 3)});
        activateTopicItem(row.get(), document, nullptr);
        QCOMPARE(script.opened.size(), 1);
        QCOMPARE(document.sets().count(), 1);
        QVERIFY(!document.isModified());
        QCOMPARE(notified, 0);
    }

    void okAppendsOneSetAfterTheOthers()
    {
        MDocument document;
        document.sets().addTail(newFilledSet(2));
        // Gives the existing set numbers 1 and 2, so that the set added next has to start at 3.
        document.renumberQuestionSets();
        int notified = 0;
        // The counter is attached after the preparation, so it counts what the activation causes
        // and nothing before it.
        document.documentChanged().add([&] { ++notified; });
        auto row = rowOf("ActivationTestGenerator");

        ModalScript script({press("ok", 3, 20)});
        activateTopicItem(row.get(), document, nullptr);

        // The first dialog opens with an empty quantity field.
        QCOMPARE(script.opened.size(), 1);
        // The quantity is recorded as the dialog opened, before the script typed the 3.
        QCOMPARE(script.opened.first().quantity, QString());
        const QList<MGenerator*> sets = setsOf(document);
        QCOMPARE(sets.size(), 2);
        auto* added = dynamic_cast<ActivationGenerator*>(sets.last());
        QVERIFY(added);
        QCOMPARE(added->questionCount(), 3);
        QCOMPARE(added->firstValue, 20);
        QCOMPARE(added->startNum(), 3);
        QCOMPARE(added->questionAt(0)->number(), 3);
        QVERIFY(document.isModified());
        QCOMPARE(notified, 1);
    }

    // Each "Add & Continue" adds a set and opens the dialog of a copy with that set's settings and
    // number of questions.
    void addAndContinueRepeats()
    {
        MDocument document;
        int notified = 0;
        document.documentChanged().add([&] { ++notified; });
        auto row = rowOf("ActivationTestGenerator");

        // The last step clicks OK without typing anything, so the third set can get its 2
        // questions and level 7 only from the copy.
        ModalScript script({press("addContinue", 4, 5), press("addContinue", 2, 7),
                            [](ActivationOptions* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("ok"))->click(); }});
        activateTopicItem(row.get(), document, nullptr);

        QCOMPARE(script.opened.size(), 3);
        QCOMPARE(script.opened[0].quantity, QString());
        QCOMPARE(script.opened[1].quantity, QStringLiteral("4"));
        QCOMPARE(script.opened[1].level, QStringLiteral("5"));
        QCOMPARE(script.opened[2].quantity, QStringLiteral("2"));
        QCOMPARE(script.opened[2].level, QStringLiteral("7"));

        const QList<MGenerator*> sets = setsOf(document);
        QCOMPARE(sets.size(), 3);
        const int counts[] = {4, 2, 2};
        const int levels[] = {5, 7, 7};
        // Each start follows from the counts before it: 1, then 1 + 4 = 5, then 5 + 2 = 7.
        const int starts[] = {1, 5, 7};
        for (int i = 0; i < 3; ++i) {
            auto* set = dynamic_cast<ActivationGenerator*>(sets[i]);
            QVERIFY(set);
            QCOMPARE(set->questionCount(), counts[i]);
            QCOMPARE(set->firstValue, levels[i]);
            QCOMPARE(set->startNum(), starts[i]);
        }
        // The document reports each added set separately instead of once at the end of the loop.
        QCOMPARE(notified, 3);
    }

    void addAndContinueThenCancel()
    {
        MDocument document;
        auto row = rowOf("ActivationTestGenerator");
        // Cancelling the second dialog ends the loop but does not take back the set that the first
        // one added.
        ModalScript script({press("addContinue", 3), press("cancel", 3)});
        activateTopicItem(row.get(), document, nullptr);
        QCOMPARE(script.opened.size(), 2);
        QCOMPARE(document.sets().count(), 1);
        QCOMPARE(setsOf(document).first()->questionCount(), 3);
    }

    // When the set just added cannot be copied, the loop ends after it: the cause goes to the log
    // and the teacher is told.
    void failedCopyEndsTheLoop_data()
    {
        // Chooses which half of the copy fails: writing the set out or reading it back in. Each
        // half has its own cause text in the log.
        QTest::addColumn<bool>("reading");
        QTest::addColumn<QString>("cause");
        QTest::newRow("the copy cannot be stored")
            << false << QStringLiteral("Attempting to read from archive in write mode or write in read mode");
        QTest::newRow("the copy cannot be read back")
            << true << QStringLiteral("Class or object index refers to incorrect type");
    }
    void failedCopyEndsTheLoop()
    {
        QFETCH(bool, reading);
        QFETCH(QString, cause);
        ScopedLog log;
        QStringList warnings;
        setMessagePrompt([&](QWidget*, QMessageBox::Icon icon, const QString& title, const QString& text,
                             QMessageBox::StandardButtons) {
            warnings << QStringLiteral("%1|%2|%3").arg(int(icon)).arg(title, text);
            return QMessageBox::Ok;
        });
        const auto restore = qScopeGuard([] {
            setMessagePrompt({});
            // readingFails belongs to the class, not to one object, so if it stayed on, copies in
            // later tests would fail as well.
            ActivationGenerator::readingFails = false;
        });

        MDocument document;
        // The set is copied after the document reports it: from then on the copy fails.
        document.documentChanged().add([&document, reading] {
            // The reading failure is switched on for the whole class, because the object being
            // read does not exist yet. The storing failure is set on the last set in the document,
            // the one just added and about to be copied.
            if (reading)
                ActivationGenerator::readingFails = true;
            else
                static_cast<ActivationGenerator*>(setsOf(document).last())->throwOnStore = true;
        });
        auto row = rowOf("ActivationTestGenerator");
        ModalScript script({press("addContinue", 2)});
        activateTopicItem(row.get(), document, nullptr);
        // The script has a single step and one dialog opens: without a copy there is nothing to
        // show in a second one.
        QCOMPARE(script.opened.size(), 1);
        QCOMPARE(document.sets().count(), 1);
        QCOMPARE(setsOf(document).first()->questionCount(), 2);
        // The added set stays in the document with its 2 questions, and the document counts as
        // modified although the loop broke off.
        QVERIFY(document.isModified());
        // One warning is expected, joined by the prompt above as icon, title and text, so a change
        // to any of the three fails here.
        QCOMPARE(warnings, QStringList{QStringLiteral("%1|Unable to Continue|The question set is in the assignment, "
                                                      "but it could not be copied to start the next one.")
                                           .arg(int(QMessageBox::Warning))});
        // The technical cause appears in the log entry alone; the text shown to the teacher does
        // not contain it.
        QCOMPARE(log.messages("(!) "), QStringList{QStringLiteral("Add & Continue - the set could not be copied: ") + cause});
        static_cast<ActivationGenerator*>(setsOf(document).first())->throwOnStore = false;
    }

    void newSetFollowsShownAnswers_data()
    {
        QTest::addColumn<bool>("revealed");
        QTest::newRow("answers shown") << true;
        QTest::newRow("answers hidden") << false;
    }
    void newSetFollowsShownAnswers()
    {
        QFETCH(bool, revealed);
        MDocument document;
        // Set before the activation, because the new set has to take over the state the document
        // already has.
        document.setAnswersRevealed(revealed);
        auto row = rowOf("ActivationTestGenerator");
        ModalScript script({press("ok", 2)});
        activateTopicItem(row.get(), document, nullptr);
        const QList<MGenerator*> sets = setsOf(document);
        QCOMPARE(sets.size(), 1);
        // The state is checked on the set and again on each question, since both keep a value that
        // can be read separately.
        QCOMPARE(sets.first()->answersRevealed(), revealed);
        for (int i = 0; i < sets.first()->questionCount(); ++i)
            QCOMPARE(sets.first()->questionAt(i)->answersRevealed(), revealed);
    }

private:
    // The values found by initTestCase() and written back by cleanupTestCase().
    int m_savedThreading = 0;
    int m_savedWarn = 1;
};

VELTO_TEST_CLASS(TstTopicActivation)
#include "tst_topicactivation.moc"
