// The main window's document and view commands through their actions and buttons: what each does
// to the assignment, and that exactly the commands that change it leave one undo step.

#include "commandfixture.h"
#include "displayhelpers.h"
#include "mfeedbackdlg.h"
#include "mquerynumquestionsdlg.h"
#include "mscreenassignment.h"
#include "testregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <cmath>

// Drives the main window through its actions, buttons and combo boxes and then checks the
// document, the page view and the undo count. A typical test adds sets named by letters, lets the
// window settle, triggers a command and compares the state with what the command should leave.
// Prompts are replaced by callbacks before the trigger, while real modal dialogs are answered by a
// zero timer that fires once the dialog's own event loop runs. The document and preferences are
// shared by the whole program, so settings changed here have to be put back, and prompts are
// cleared after a test.
class TstDocumentCommands : public QObject
{
    Q_OBJECT

    CommandFixture f;

    MDocument& document() { return CommandFixture::document(); }
    MainWindowUi* ui() { return f.window->ui(); }

    // Each set's count and settings.
    static QList<QPair<int, QByteArray>> setsAndSettings()
    {
        // The result can be compared as a whole before and after a command. Two lists are equal
        // when the sets have the same number, order, question counts and settings, whatever the
        // questions themselves look like.
        QList<QPair<int, QByteArray>> result;
        for (int i = 0; i < CommandFixture::document().sets().count(); ++i) {
            MGenerator* set = CommandFixture::setAt(i);
            result.append({set->questionCount(), set->settingsKey()});
        }
        return result;
    }

    // Finds the menu entry whose data is the wanted page count. The result is null if the menu has
    // no such entry, and the callers use it at once, so ask for lengths the menu offers. An entry
    // without a number reads as 0, so 0 is no useful argument.
    QAction* lengthAction(int pages)
    {
        for (QAction* action : f.window->desiredLengthButton()->menu()->actions()) {
            if (action->data().toInt() == pages)
                return action;
        }
        return nullptr;
    }

private slots:
    void initTestCase() { CommandFixture::initOnce(); }
    void init() { f.start(); }
    void cleanup()
    {
        // The callbacks given to these prompts capture local variables of a test by reference.
        // Those variables are gone by now, so the callbacks must be dropped before anything can
        // call them again.
        setPageSetupPrompt({});
        setHelpPageOpener({});
        f.stop();
    }

    // Walks through three states: no sets, one set with one question, and two sets. Spacing needs
    // something to space, scrambling needs a second question and consolidating a second set, while
    // page setup and help work on an empty document.
    void enabledStates()
    {
        MainWindow& w = *f.window;
        QVERIFY(!ui()->respaceWithinEachPage->isEnabled());
        QVERIFY(!ui()->onePageLonger->isEnabled() && !ui()->onePageShorter->isEnabled());
        QVERIFY(!w.desiredLengthButton()->isEnabled() && !w.scrambleButton()->isEnabled());
        QVERIFY(ui()->actionPageSetup->isEnabled() && ui()->actionHelp->isEnabled());

        f.addSet(1, 'A');
        f.settle();
        QVERIFY(ui()->respaceWithinEachPage->isEnabled() && ui()->onePageLonger->isEnabled());
        QVERIFY(w.desiredLengthButton()->isEnabled() && ui()->onePageShorter->isEnabled());
        // With one question there is no order to change, so the scramble button and the action for
        // scrambling within sets stay disabled although the assignment is no longer empty.
        QVERIFY(!w.scrambleButton()->isEnabled() && !ui()->actionScrambleQuestionsBySet->isEnabled());
        QVERIFY(!ui()->actionConsolidateQuestionSets->isEnabled());
        QVERIFY(ui()->actionScale->isEnabled() && ui()->actionRegenerateAll->isEnabled());

        f.addSet(1, 'B');
        // Taking out the space leaves the shorter button nothing to remove, which separates its
        // state from that of the other commands that two sets enable.
        document().setSpaceAfterAll(0);
        f.settle();
        QVERIFY(w.scrambleButton()->isEnabled() && ui()->actionConsolidateQuestionSets->isEnabled());
        // Nothing to take out.
        QVERIFY(!ui()->onePageShorter->isEnabled());
    }

    // The order column lists the sets' letters expected afterwards, in upper case even for
    // one-question sets. A star means the exact order is random. The modifies column stands for
    // both one undo step and the modified mark, so a command that finds nothing to do must leave
    // neither.
    void commands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("sets");      // letters, lower case for one-question sets
        QTest::addColumn<bool>("modifies");
        QTest::addColumn<QString>("order");
        QTest::newRow("scramble choices") << "ScrambleChoices" << "AB" << true << "AB";
        QTest::newRow("scramble within sets") << "ScrambleQuestionsBySet" << "AB" << true << "AB";
        // Two sets of one question have nothing to reorder inside a set, yet the command counts as
        // a change here and leaves its undo step.
        QTest::newRow("scramble within one-question sets") << "ScrambleQuestionsBySet" << "ab" << true << "AB";
        QTest::newRow("scramble one question") << "ScrambleQuestionsAll" << "a" << false << "A";
        QTest::newRow("scramble by directions") << "ScrambleQuestionsByDirections" << "AAB" << true << "*";
        QTest::newRow("consolidate") << "ConsolidateQuestionSets" << "ABA" << true << "AB";
        QTest::newRow("nothing to consolidate") << "ConsolidateQuestionSets" << "AB" << false << "AB";
        QTest::newRow("regroup") << "RegroupByDirections" << "ABA" << true << "AAB";
        QTest::newRow("already grouped") << "RegroupByDirections" << "AAB" << false << "AAB";
        QTest::newRow("regenerate all") << "RegenerateAll" << "AB" << true << "AB";
        QTest::newRow("respace") << "respace" << "AB" << true << "AB";
        QTest::newRow("show answers") << "ToggleAnswers" << "AB" << false << "AB";
        QTest::newRow("all free response") << "AllFreeResponse" << "AB" << true << "AB";
    }
    // Builds the sets from the row's letters, runs the command by its action name and checks
    // order, question count, undo steps and the modified mark. A few commands get further checks
    // at the end. For example, "ABA" with consolidate starts with 3 + 3 + 3 questions and ends as
    // "AB", still with 9.
    void commands()
    {
        QFETCH(QString, command);
        QFETCH(QString, sets);
        QFETCH(bool, modifies);
        QFETCH(QString, order);
        for (QChar letter : sets) {
            const char name = letter.toUpper().toLatin1();
            // Sets of one letter share settings and directions.
            TestGenerator* set = f.addSet(letter.isLower() ? 1 : 3, name, true, name == 'A' ? 1 : 500);
            // Directions of its own put B in another group than the A sets, which is what the
            // regroup and scramble by directions rows depend on.
            if (name == 'B')
                set->setGeneratedDirections("Simplify.");
        }
        f.settle();
        // Taken after settling, so that the comparisons below see the effect of the command and
        // not of adding the sets.
        const QList<QPair<int, QByteArray>> before = setsAndSettings();
        const int questions = document().questionCount();
        const bool answersShown = document().answersRevealed();

        // Respacing is reached through a button, the other commands through an action found by its
        // object name, which is "action" followed by the command column.
        if (command == QLatin1String("respace"))
            ui()->respaceWithinEachPage->click();
        else
            f.window->findChild<QAction*>(QStringLiteral("action") + command)->trigger();
        // Triggering a disabled action does nothing in Qt, so the slot is called directly as well.
        // This shows that the command itself leaves no undo step for a single question, whatever
        // the state of the action.
        if (command == QLatin1String("ScrambleQuestionsAll"))
            f.window->on_actionScrambleQuestionsAll_triggered(); // the action is disabled for one question

        if (order != QLatin1String("*"))
            QCOMPARE(CommandFixture::order(), order);
        else // Questions of sets with equal directions trade places; B keeps its own.
            QVERIFY(CommandFixture::order().endsWith(QLatin1Char('B')));
        // None of these commands may add or lose a question, including consolidating, which merges
        // sets.
        QCOMPARE(document().questionCount(), questions);
        QCOMPARE(f.window->undoCount(), modifies ? 1 : 0);
        QCOMPARE(f.window->isWindowModified(), modifies);
        // Regenerating makes new questions from the same settings, so the counts and setting keys
        // must match those taken before the command.
        if (command == QLatin1String("RegenerateAll"))
            QCOMPARE(setsAndSettings(), before);
        if (command == QLatin1String("AllFreeResponse")) {
            QVERIFY(document().allQuestionsHaveFormat(9));
            // Once the questions have the format, the action has nothing left to do and is
            // disabled. The opposite command then makes a second change and so a second undo step.
            QVERIFY(!ui()->actionAllFreeResponse->isEnabled());
            ui()->actionAllMultipleChoice->trigger();
            QVERIFY(document().allQuestionsHaveFormat(8));
            QCOMPARE(f.window->undoCount(), 2);
        }
        if (command == QLatin1String("ToggleAnswers")) {
            QCOMPARE(document().answersRevealed(), !answersShown);
            // Toggling back restores the state the test began with. Neither direction belongs to
            // the undo history, so the count stays at 0 after both.
            ui()->actionToggleAnswers->trigger();
            QCOMPARE(document().answersRevealed(), answersShown);
            QCOMPARE(f.window->undoCount(), 0);
        }
    }

    void startingNumber_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("first");
        QTest::newRow("accepted") << true << 40;
        QTest::newRow("cancelled") << false << 1;
    }
    // Replaces the number prompt, records what it was offered and answers 40. The recorded list
    // shows the current value 1, the limits 1 to 999 and a step of 1.
    void startingNumber()
    {
        QFETCH(bool, accept);
        QFETCH(int, first);
        f.addSet(3, 'A');
        f.settle();
        QList<int> range;
        setIntPrompt([&](QWidget*, const QString&, const QString&, int value, int minimum, int maximum, int step,
                         int* result) {
            range = {value, minimum, maximum, step};
            *result = 40;
            return accept;
        });
        ui()->actionStartingNumber->trigger();
        setIntPrompt({});
        QCOMPARE(range, (QList<int>{1, 1, 999, 1}));
        QCOMPARE(CommandFixture::numbers().first(), first);
        QCOMPARE(f.window->undoCount(), accept ? 1 : 0);
    }

    void heading_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }
    // Closes the heading dialog without touching a field. Accepting it still counts as a change
    // and takes one undo step, while cancelling leaves the document unmodified.
    void heading()
    {
        QFETCH(bool, accept);
        f.addSet(3, 'A');
        f.settle();
        // The trigger does not return until the dialog closes, so the answer must be queued
        // beforehand. The timer fires inside the dialog's event loop, when the dialog is the
        // active modal widget.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            accept ? static_cast<QDialog*>(dialog)->accept() : static_cast<QDialog*>(dialog)->reject();
        });
        ui()->actionModifyHeading->trigger();
        QCOMPARE(f.window->undoCount(), accept ? 1 : 0);
        QCOMPARE(document().isModified(), accept);
    }

    void viewSettingsTakeNoUndoStep()
    {
        f.addSet(3, 'A');
        f.settle();
        // The preference is global and outlives the test. Triggering the action twice checks both
        // directions and leaves the value as it was found.
        const int holes = MPreferences::global().showPunchHoles;
        ui()->actionPunchHoles->trigger();
        QCOMPARE(MPreferences::global().showPunchHoles, holes ? 0 : 1);
        ui()->actionPunchHoles->trigger();
        QCOMPARE(MPreferences::global().showPunchHoles, holes);
        f.window->zoomCombo()->setCurrentIndex(f.window->zoomCombo()->findData(150));
        QCOMPARE(f.window->pageView()->zoom(), 150);
        QCOMPARE(f.window->undoCount(), 0);
        QVERIFY(!document().isModified());

        // The column count is part of the assignment.
        const int columns = document().numColumns();
        // Index 0 stands for one column and index 1 for two, so this picks whichever the document
        // does not have. Choosing the present one would change nothing and leave no undo step.
        f.window->columnsCombo()->setCurrentIndex(columns == 1 ? 1 : 0);
        QCOMPARE(document().numColumns(), columns == 1 ? 2 : 1);
        QCOMPARE(f.window->undoCount(), 1);
    }

    void scale_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("total");
        QTest::newRow("doubled") << "12" << true << 12;
        QTest::newRow("halved") << "3" << true << 3;
        QTest::newRow("cancelled") << "12" << false << 6;
    }
    // Starts with sets of 4 and 2 questions and types a new total into the dialog. Typing 12 gives
    // 8 and 4, typing 3 gives 2 and 1, and cancelling after typing 12 leaves 4 and 2.
    void scale()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accept);
        QFETCH(int, total);
        f.addSet(4, 'A');
        f.addSet(2, 'B');
        f.settle();
        QList<QByteArray> settings;
        for (const auto& entry : setsAndSettings())
            settings << entry.second;
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<MQueryNumQuestionsDlg*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("numQuestions"));
            // Read before the field is overwritten, to check that the dialog opens with the
            // present total of 4 + 2 = 6.
            shown = field->text();
            field->setText(typed);
            accept ? dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click() : dialog->reject();
        });
        ui()->actionScale->trigger();
        QCOMPARE(shown, QStringLiteral("6"));
        QCOMPARE(document().questionCount(), total);
        QCOMPARE(f.window->undoCount(), accept ? 1 : 0);
        // Scaling shares the total out in proportion and keeps each set's settings.
        if (accept)
            QCOMPARE(CommandFixture::setAt(0)->questionCount(), 2 * CommandFixture::setAt(1)->questionCount());
        QCOMPARE(CommandFixture::setAt(0)->settingsKey(), settings.at(0));
        // Numbering starts at 1, so the last number equals the total. This shows that the
        // questions were renumbered after scaling.
        QCOMPARE(CommandFixture::numbers().last(), total);
    }

    void pageSetup_data()
    {
        // 0 cancel, 1 A4 landscape, 2 unchanged, 3 custom paper, 4 huge margins, 5 2.9 in across left,
        // 6 3 in across left
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("leftMargin");
        QTest::addColumn<bool>("modifies");
        // Margins are stored at 1440 to the inch: 1080 is 0.75 in, 720 is 0.5 in and 3960 is 2.75
        // in. Code 0 is Letter and code 7 is A4, with orientation 1 for landscape.
        QTest::newRow("cancel") << 0 << 0 << 0 << 1080 << false;
        QTest::newRow("A4 landscape") << 1 << 7 << 1 << 720 << true;
        // Confirming the dialog counts as a change even if the page stays the same, as it does for
        // the heading dialog.
        QTest::newRow("OK without change") << 2 << 0 << 0 << 1080 << true;
        QTest::newRow("custom paper") << 3 << 0 << 0 << 1080 << false;
        QTest::newRow("margins wider than the page") << 4 << 0 << 0 << 1080 << false;
        QTest::newRow("margins leaving 2.9 in across") << 5 << 0 << 0 << 1080 << false;
        QTest::newRow("margins leaving 3 in across") << 6 << 0 << 0 << 3960 << true;
    }
    // Stands in for the page setup dialog by changing the printer it is handed, as the row's
    // answer says. Refused answers must leave size, orientation and margin as set up here, take no
    // undo step and give one warning; cancelling does the same without a warning.
    void pageSetup()
    {
        QFETCH(int, answer);
        QFETCH(int, code);
        QFETCH(int, orientation);
        QFETCH(int, leftMargin);
        QFETCH(bool, modifies);
        f.addSet(3, 'A');
        // A known starting page is needed, because the refused rows are recognised by these values
        // still being there afterwards.
        document().setPageSizeCode(0);
        document().setOrientation(0);
        document().setMargins(MIntRect(1080, 1080, 1080, 1080));
        f.settle();
        QPageLayout offered;
        setPageSetupPrompt([&](QWidget*, QPrinter* printer) {
            offered = printer->pageLayout();
            switch (answer) {
            case 1:
                printer->setPageSize(QPageSize(QPageSize::A4));
                printer->setPageOrientation(QPageLayout::Landscape);
                printer->setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
                break;
            case 3:
                // A size that matches no standard paper, which is refused with a warning.
                printer->setPageSize(QPageSize(QSizeF(5.1, 7.3), QPageSize::Inch));
                break;
            case 4:
                // Two margins of 4.5 in make 9 in, more than the 8.5 in width of a Letter sheet.
                printer->setPageMargins(QMarginsF(4.5, 0.5, 4.5, 0.5), QPageLayout::Inch);
                break;
            case 5:
                // Leaves 8.5 - 2 x 2.8 = 2.9 in across, just too little. The next case leaves 8.5
                // - 2 x 2.75 = 3 in, which is accepted, so the two together fix the limit and show
                // that 3 in itself is allowed.
                printer->setPageMargins(QMarginsF(2.8, 0.5, 2.8, 0.5), QPageLayout::Inch);
                break;
            case 6:
                printer->setPageMargins(QMarginsF(2.75, 0.5, 2.75, 0.5), QPageLayout::Inch);
                break;
            default:
                break;
            }
            return answer != 0;
        });
        QStringList warnings;
        setMessagePrompt([&](QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                             QMessageBox::StandardButtons) {
            warnings << text;
            return QMessageBox::Ok;
        });
        ui()->actionPageSetup->trigger();

        // The dialog is offered the document's page.
        QCOMPARE(offered.pageSize().id(), QPageSize::Letter);
        QCOMPARE(offered.margins(QPageLayout::Inch), QMarginsF(0.75, 0.75, 0.75, 0.75));
        // In full page mode the whole sheet is the paint area and the margins are left for the
        // program to apply.
        QVERIFY(offered.mode() == QPageLayout::FullPageMode);

        QCOMPARE(document().pageSizeCode(), code);
        QCOMPARE(document().orientation(), orientation);
        QCOMPARE(document().margins().left, leftMargin);
        QCOMPARE(f.window->undoCount(), modifies ? 1 : 0);
        QCOMPARE(warnings.size(), answer >= 3 && answer <= 5 ? 1 : 0);
    }

    void pageSetupKeepsStandardLandscapeSizes()
    {
        // A landscape sheet reported as a custom size of standard dimensions keeps its standard id.
        f.addSet(3, 'A');
        f.settle();
        setPageSetupPrompt([](QWidget*, QPrinter* printer) {
            // A4 is defined as 210 x 297 mm, so with an exact match the turned sheet gets no
            // standard id from Qt. The command has to recognise it by swapping the sides, or it
            // would be refused as custom paper.
            printer->setPageSize(QPageSize(QSizeF(297, 210), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
            printer->setPageOrientation(QPageLayout::Landscape);
            return true;
        });
        ui()->actionPageSetup->trigger();
        QCOMPARE(document().pageSizeCode(), 7);
        QCOMPARE(document().orientation(), 1);
    }

    // Four questions fill less than a page, so reaching two pages means adding space. The result
    // may fall a little short of 2 but not exceed it, apart from rounding, since going over would
    // start a third page.
    void desiredLength()
    {
        f.addSet(4, 'A');
        f.settle();
        QVERIFY(document().measurePages(false, false) < 1.0);
        lengthAction(2)->trigger();
        const double pages = document().measurePages(false, false);
        QVERIFY2(pages <= 2.0 + 1e-9 && pages > 1.9, qPrintable(QString::number(pages)));
        QCOMPARE(f.window->undoCount(), 1);
    }

    // Ninety questions cannot be squeezed onto one page even without space, so the command asks
    // first and passes the page count it can reach.
    void desiredLengthAsksWhenTooLong()
    {
        for (char name : {'A', 'B', 'C'})
            f.addSet(30, name);
        f.settle();
        QList<int> asked;
        MDocument::setLengthPrompt([&](QWidget*, double, int roundedUp) {
            asked << roundedUp;
            // Returning 0 cancels. The spacing must then equal the snapshot taken before, so
            // whatever the command tried out while measuring has to be undone.
            return 0;
        });
        const QList<int> spacing = document().spacingSnapshot();
        lengthAction(1)->trigger();
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked.first() > 1);
        // Cancelled: the spacing is as it was.
        QCOMPARE(document().spacingSnapshot(), spacing);
    }

    // Shorter goes down to the whole page below: 1.5 becomes 1, and 0.6 becomes 0 as there is no
    // page below the first. Longer goes up, so 2.4 becomes 3, but 2.98 becomes 4 because the third
    // page is practically full already. A length that is exactly whole is its own target.
    void onePageTarget_data()
    {
        QTest::addColumn<double>("pages");
        QTest::addColumn<bool>("longer");
        QTest::addColumn<double>("target");   // 0: every set's spacing taken out
        QTest::newRow("shorter at 0.98") << 0.98 << false << 0.0;
        QTest::newRow("shorter at 0.6") << 0.6 << false << 0.0;
        QTest::newRow("shorter at 1.02") << 1.02 << false << 1.0;
        QTest::newRow("shorter at 1.5") << 1.5 << false << 1.0;
        QTest::newRow("shorter at 2.98") << 2.98 << false << 2.0;
        QTest::newRow("shorter at 3.0") << 3.0 << false << 3.0;
        QTest::newRow("longer at 2.98") << 2.98 << true << 4.0;
        QTest::newRow("longer at 2.4") << 2.4 << true << 3.0;
        QTest::newRow("longer at 2.0") << 2.0 << true << 2.0;
    }
    void onePageTarget()
    {
        QFETCH(double, pages);
        QFETCH(bool, longer);
        QFETCH(double, target);
        QCOMPARE(MainWindow::onePageTarget(pages, longer), target);
    }

    // Starts below one page, so longer fills the first page and shorter then takes the space out
    // altogether, as in the rows of onePageTarget() that lead to 0. With no space left the shorter
    // button goes out.
    void onePageButtons()
    {
        f.addSet(4, 'A');
        f.settle();
        ui()->onePageLonger->click();
        QVERIFY(document().measurePages(false, false) > 0.9);
        QCOMPARE(f.window->undoCount(), 1);
        ui()->onePageShorter->click();
        QCOMPARE(document().commonSpaceAfter(), 0);
        QCOMPARE(f.window->undoCount(), 2);
        QVERIFY(!ui()->onePageShorter->isEnabled());
    }

    void helpOpensTheHomePage_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("browser opens") << true;
        QTest::newRow("no browser") << false;
    }

    void helpOpensTheHomePage()
    {
        QFETCH(bool, opens);
        QList<QUrl> opened;
        // Keeps the test from starting a real browser. The returned value plays the part of the
        // system's answer on whether the page could be opened.
        setHelpPageOpener([&](const QUrl& url) {
            opened << url;
            return opens;
        });
        QStringList shown;
        setMessagePrompt([&shown](QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                  QMessageBox::StandardButtons) {
            shown << text;
            return QMessageBox::Ok;
        });
        ui()->actionHelp->trigger();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().host(), QStringLiteral("help.velto.invalid"));
        QVERIFY(!document().isModified());
        // Without a browser the message gives the address to type in.
        QCOMPARE(shown.size(), opens ? 0 : 1);
        if (!opens)
            QVERIFY2(shown.first().contains(opened.first().toString()), qPrintable(shown.first()));
    }

    void feedbackOpensItsDialog()
    {
        QVERIFY(ui()->actionFeedback->isEnabled());
        bool shown = false;
        QWidget* parent = nullptr;
        // The window is the timer's context, so the callback is dropped if the window is destroyed
        // first. Only a feedback dialog is noted and closed, which is why the flag proves that the
        // right dialog came up.
        QTimer::singleShot(0, f.window.get(), [&shown, &parent] {
            if (auto* dialog = qobject_cast<MFeedbackDlg*>(QApplication::activeModalWidget())) {
                shown = true;
                parent = dialog->parentWidget();
                dialog->reject();
            }
        });
        ui()->actionFeedback->trigger();
        QVERIFY(shown);
        QCOMPARE(parent, static_cast<QWidget*>(f.window.get()));
    }

    void resetLayout()
    {
        // The dock can report itself visible only while its window is shown, so the check at the
        // end depends on this.
        f.window->show();
        QDockWidget* dock = ui()->dockWidget;
        // Floats and hides the dock and changes the zoom, so that the reset has something to put
        // right in both. The layout is no part of the assignment and takes no undo step.
        dock->setFloating(true);
        dock->close();
        f.window->zoomCombo()->setCurrentIndex(0);
        ui()->actionResetLayout->trigger();
        QVERIFY(dock->isVisible() && !dock->isFloating());
        QCOMPARE(f.window->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
        QCOMPARE(f.window->zoomCombo()->currentData().toInt(), 100);
        QCOMPARE(f.window->pageView()->zoom(), 100);
        QCOMPARE(f.window->undoCount(), 0);
    }
};

VELTO_TEST_CLASS(TstDocumentCommands)
#include "tst_documentcommands.moc"
