// The custom question editor: its controls and their exchange, graph buttons, the symbol and math
// palette and the worked examples.

#include "colorscheme.h"
#include "displayhelpers.h"
#include "examplewait.h"
#include "maddgraphtochoicedlg.h"
#include "maddgraphtoquestiondlg.h"
#include "mathpalette.h"
#include "mcustomquestiongenerator.h"
#include "mcustomquestionoptions.h"
#include "mexpquestion.h"
#include "mgraphdialog.h"
#include "mmathlist.h"
#include "mpreferences.h"
#include "mprograminfo.h"
#include "prompts.h"
#include "shownmessages.h"
#include "testregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// Finds a control by object name and type at any depth below the editor. A missing name or a wrong
// type ends the whole test program through qFatal, so callers use the result without a null check.
template <typename T>
T* editorChild(QWidget* editor, const char* name)
{
    T* child = editor->findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no control %s", name);
    return child;
}

// Rejects the first modal dialog that shows.
void customRejectNextModal()
{
    // Opening a modal dialog blocks the caller in a nested event loop, so the timer has to be
    // running before the call that opens it; its ticks are then delivered inside that loop. It
    // polls every 5 ms until a modal QDialog is active, so arm it only right before a call that
    // shows one, or it will reject a later dialog.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            // Stopped before the reject so that one call closes one dialog. The timer is inside
            // its own signal here, hence deleteLater instead of delete.
            timer->stop();
            timer->deleteLater();
            dialog->reject();
        }
    });
    timer->start(5);
}

// Every action of a menu and its submenus.
QList<QAction*> customMenuActions(QMenu* menu)
{
    // Walks depth first in menu order. An action that opens a submenu is replaced by that
    // submenu's actions, and separators are dropped, so the size of the result is the number of
    // entries a user can choose.
    QList<QAction*> found;
    for (QAction* action : menu->actions()) {
        if (action->menu())
            found += customMenuActions(action->menu());
        else if (!action->isSeparator())
            found << action;
    }
    return found;
}

// The first entry in menu order whose text equals the label exactly, or null when there is none.
QAction* customMenuAction(QMenu* menu, const QString& label)
{
    for (QAction* action : customMenuActions(menu))
        if (action->text() == label)
            return action;
    return nullptr;
}

// Global because qInstallMessageHandler takes a plain function, which cannot capture a local list.
QStringList customCapturedWarnings;
void customCaptureWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Messages of other types are dropped and nothing is passed on to the previous handler, so the
    // handler should stay installed only around the calls being watched.
    if (type == QtWarningMsg)
        customCapturedWarnings << message;
}

QString customPictureFolder()
{
    // Lies below the working directory of the test run. mkpath also succeeds when the folder is
    // already there, so each caller can ask for it anew.
    const QString folder = QDir::current().filePath(QStringLiteral("customquestions-pictures"));
    QDir().mkpath(folder);
    return folder;
}

} // namespace

// Drives the editor that a MCustomQuestionGenerator hands out, partly through its widgets and
// partly by calling its slots directly. The editor keeps values twice, in its members and in its
// controls, and many checks are about when one side reaches the other. Examples are remade in the
// background, so a test waits with waitForExamples before it looks at a new one. Preferences,
// palette edition, colour scheme and the last example numbers outlive a single editor.
class TstCustomQuestionEditor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and again before every data row. The values are
    // process-wide and tests below change them, for instance to large icons or another palette
    // edition, so without the reset a result would depend on the order of the tests.
    void init()
    {
        MPreferences::global().numChoices = 4;
        MPreferences::global().largeToolbarIcons = 0;
        MCustomQuestionOptions::setPaletteEditionId(MProgramInfo::buildEditionId);
        applyApplicationColorScheme(MColorScheme::Light);
    }

    void titleFollowsTheModificationStamp()
    {
        // A generator without a modification time leaves the title empty.
        MCustomQuestionGenerator set;
        MCustomQuestionOptions* editor = set.editor();
        editor->show();
        QVERIFY(editor->windowTitle().isEmpty());
        editor->hide();

        MCustomQuestionGenerator stamped;
        stamped.modifiedTime = QDateTime(QDate(2024, 1, 2), QTime(3, 4), Qt::UTC);
        // Called after the stamp is set and before the editor shows, so that the title can take
        // the stamp into account.
        stamped.settingsToDialog();
        stamped.editor()->show();
        MProgramInfo info;
        info.loadEdition(MProgramInfo::buildEditionId);
        // With an empty name the expected title would shrink to the suffix alone and the
        // comparison would prove little.
        QVERIFY(!info.fullNameTranslated.isEmpty());
        QCOMPARE(stamped.editor()->windowTitle(), info.fullNameTranslated + QStringLiteral(" (Modified)"));
        stamped.editor()->hide();
    }

    void hasGraphFlagEnablesItsConfigureButton()
    {
        MCustomQuestionGenerator set;
        MCustomQuestionOptions* editor = set.editor();
        editor->answerHasGraph = 1;
        // With false the values go from the members to the controls: the flag set on the member
        // line above shows up as a checked button.
        editor->transferData(false);
        QVERIFY(editorChild<QToolButton>(editor, "answerHasGraph")->isChecked());
        QVERIFY(editorChild<QToolButton>(editor, "answerConfigGraph")->isEnabled());
        // The flag reaches only the button of its own graph; those of choice A and of the question
        // stay disabled.
        QVERIFY(!editorChild<QToolButton>(editor, "choiceAConfigGraph")->isEnabled());
        QVERIFY(!editorChild<QToolButton>(editor, "configGraph")->isEnabled());
    }

    void textFieldsRemakeTheExampleFromTheFirstShow()
    {
        MCustomQuestionGenerator set;
        MCustomQuestionOptions* editor = set.editor();
        auto* question = editorChild<QPlainTextEdit>(editor, "questionText");
        // Changes the control only, before the first show: no example is made and the text fields
        // are not connected yet.
        question->setPlainText(QStringLiteral("Before"));
        QVERIFY(!editor->example(0));
        QVERIFY(!editor->textEditsReconnected());

        editor->show();
        QVERIFY(editor->textEditsReconnected());
        QCOMPARE(editor->numQuestions(), 1);
        QVERIFY(waitForExamples(editor));
        QVERIFY(editor->example(0));
        // The text "Before" is gone by now: typing one letter at the end gives "q", not "Beforeq".
        question->moveCursor(QTextCursor::End);
        QTest::keyClick(question, Qt::Key_Q);
        // The member is up to date right after the key press, whereas the example needs the wait
        // below.
        QCOMPARE(editor->questionText, CString("q"));
        QVERIFY(waitForExamples(editor));
        QCOMPARE(editor->example(0)->questionMath().toMarkedText().toQString(), QStringLiteral("q"));
        QTest::keyClick(editorChild<QPlainTextEdit>(editor, "answerText"), Qt::Key_A);
        QVERIFY(waitForExamples(editor));
        MMathList choice;
        // Index 0 holds the answer. Choice C, typed further down while A and B are empty, comes
        // out at index 1, so empty choices take up no place.
        editor->example(0)->choiceAt(0, &choice);
        QCOMPARE(choice.toMarkedText(), CString("a"));
        QTest::keyClick(editorChild<QPlainTextEdit>(editor, "choiceCText"), Qt::Key_C);
        QVERIFY(waitForExamples(editor));
        editor->example(0)->choiceAt(1, &choice);
        QCOMPARE(choice.toMarkedText(), CString("c"));

        // Directions reach only the base: a remade example would have saved the question field.
        const bool blocked = question->blockSignals(true);
        // With signals blocked the editor does not hear of this text, so control and member now
        // differ on purpose. Had editing the directions saved the fields, questionText would turn
        // from "q" into "Unsaved".
        question->setPlainText(QStringLiteral("Unsaved"));
        question->blockSignals(blocked);
        editorChild<QLineEdit>(editor, "directions")->setText(QStringLiteral("Answer each question."));
        QCOMPARE(editor->questionText, CString("q"));
        QCOMPARE(editor->customDirections(), CString("Answer each question."));
        editor->hide();
    }

    void singleQuestionModeHidesWhatDoesNotApply()
    {
        MCustomQuestionGenerator set;
        MCustomQuestionOptions* editor = set.editor();
        // Set before the first show, so the editor already appears without these controls.
        editor->setSingleQuestionMode(true);
        editor->show();
        for (const char* name : {"example", "directions", "wrapping", "addGraph", "configGraph", "answerHasGraph",
                                 "answerConfigGraph", "choiceAHasGraph", "choiceAConfigGraph", "choiceBHasGraph",
                                 "choiceBConfigGraph", "choiceCHasGraph", "choiceCConfigGraph", "choiceDHasGraph",
                                 "choiceDConfigGraph"})
            QVERIFY2(editorChild<QWidget>(editor, name)->isHidden(), name);
        // isHidden reports a widget's own hidden state, so the result does not depend on whether
        // its parents are on screen.
        QVERIFY(!editorChild<QWidget>(editor, "questionText")->isHidden());
        // The wrapping box is hidden but still counts: this mode puts it, and the member behind
        // it, on 1.
        QCOMPARE(editorChild<QComboBox>(editor, "wrapping")->currentIndex(), 1);
        QCOMPARE(editor->wrapToWholePage, 1);
        editor->hide();
    }

    void cancelledGraphDialogsChangeNothing()
    {
        MCustomQuestionGenerator set;
        MCustomQuestionOptions* editor = set.editor();
        // elementAt needs an existing element, so the count is raised first. The two commands
        // serve as marks that a cancelled dialog must leave as they are.
        editor->questionGraph.questionElements.ensureCount(1);
        editor->questionGraph.questionElements.elementAt(0)->command = CString("y = 2x");
        editor->choiceGraph[2].elements.ensureCount(1);
        editor->choiceGraph[2].elements.elementAt(0)->command = CString("y = 3");
        editor->show();
        QVERIFY(waitForExamples(editor));
        // Kept to compare the pointer later: the same object, with no refresh under way, means
        // that cancelling did not start a new example.
        MExpQuestion* before = editor->example(0);

        // Armed once per dialog, since one call rejects only one; the slot below returns when its
        // dialog has closed.
        customRejectNextModal();
        editor->on_configGraph_clicked();
        customRejectNextModal();
        editor->on_choiceCConfigGraph_clicked();
        QCOMPARE(editor->questionGraph.questionElements.elementAt(0)->command, CString("y = 2x"));
        QCOMPARE(editor->choiceGraph[2].elements.elementAt(0)->command, CString("y = 3"));
        QVERIFY(!editor->isRefreshingExamples());
        QCOMPARE(editor->example(0), before);

        // Unchecking the has-graph button keeps the graph for checking it again.
        auto* hasGraph = editorChild<QToolButton>(editor, "choiceCHasGraph");
        // The flag starts at 0, so the first click takes it to 1 and the second back to 0. Index 2
        // belongs to choice C.
        hasGraph->click();
        QCOMPARE(editor->choiceHasGraph[2], 1);
        QVERIFY(editorChild<QToolButton>(editor, "choiceCConfigGraph")->isEnabled());
        hasGraph->click();
        QCOMPARE(editor->choiceHasGraph[2], 0);
        QCOMPARE(editor->choiceGraph[2].elements.elementAt(0)->command, CString("y = 3"));
        editor->hide();
    }

    void graphButtonIconsFollowTheToolbarSize_data()
    {
        // The preference value on the left stands for the icon size on the right: 0 for 16 by 16
        // pixels, 1 for 24 by 24.
        QTest::addColumn<int>("large");
        QTest::addColumn<QSize>("size");
        QTest::newRow("small") << 0 << QSize(16, 16);
        QTest::newRow("large") << 1 << QSize(24, 24);
    }
    void graphButtonIconsFollowTheToolbarSize()
    {
        QFETCH(int, large);
        QFETCH(QSize, size);
        // Set before the generator exists, so the editor is built with this preference in force.
        MPreferences::global().largeToolbarIcons = large;
        MCustomQuestionGenerator set;
        for (const char* name : {"addGraph", "configGraph", "answerHasGraph", "choiceDConfigGraph"})
            QCOMPARE(editorChild<QToolButton>(set.editor(), name)->iconSize(), size);
        // The size alone would also match on a button without a picture.
        QVERIFY(!editorChild<QToolButton>(set.editor(), "addGraph")->icon().isNull());
    }

    // Palette ----------------------------------------------------------------------------------

    void pictureFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        // The number in the name is the base size times the scale, so 40 at scale 1.0 gives 40px
        // and at 2.5 gives 100px. Spaces inside the entry's name are removed; those before "Dark"
        // and before the bracket belong to the file name.
        QTest::newRow("division") << "Division" << 1.0 << false << "Division (40px).png";
        QTest::newRow("congruent") << "A [is congruent to] B" << 2.5 << true << "A[iscongruentto]B Dark (100px).png";
        QTest::newRow("parallel") << "[line A] || [line B]" << 1.5 << false << "[lineA]ll[lineB] (60px).png";
        QTest::newRow("perpendicular") << QStringLiteral("[line A] \u22a5 [line B]") << 1.0 << false
                                       << "[lineA]_perp_[lineB] (40px).png";
        // "<>" turns into "!=" as a whole; replacing "<" on its own first would give "_lt_>"
        // instead.
        QTest::newRow("not equal") << "[x <> y]" << 1.25 << false << "[x!=y] (50px).png";
        QTest::newRow("division template") << "[eval( f/g, x )]" << 3.0 << true << "[eval(f_div_g,x)] Dark (120px).png";
        // Only the "<" of "<=" is replaced, which leaves "_lt_=". In the same way "/" becomes
        // "_div_" and "||" becomes "ll", while "*" disappears. Windows allows none of "<", "/",
        // "|" and "*" in a file name.
        QTest::newRow("compound") << "[1 < x and x <= 3]" << 1.0 << false << "[1_lt_xandx_lt_=3] (40px).png";
        QTest::newRow("product") << "[eval( f*g, x )]" << 1.0 << false << "[eval(fg,x)] (40px).png";
    }
    void pictureFileNames()
    {
        QFETCH(QString, name);
        QFETCH(double, scale);
        QFETCH(bool, dark);
        QFETCH(QString, file);
        QCOMPARE(mathIconFileName(name, QSize(40, 40), scale, dark), file);
    }

    void everyPictureIsThere()
    {
        MCustomQuestionGenerator set; // builds the tables once
        QCOMPARE(mathPaletteEntries().size(), 85);
        QVERIFY(!mathPaletteEntries().contains(5));
        customCapturedWarnings.clear();
        // Installed just for the loading and put back before the next check. A failing QCOMPARE
        // leaves the function at once and would otherwise leave the handler in place, swallowing
        // later messages.
        const QtMessageHandler previous = qInstallMessageHandler(customCaptureWarnings);
        loadMathPaletteIcons();
        qInstallMessageHandler(previous);
        // Filtered, so unrelated warnings do not fail the test; comparing with an empty list lets
        // a failure show which file was missing.
        QCOMPARE(customCapturedWarnings.filter(QStringLiteral("Icon file not found:")), QStringList());
        const QIcon icon = mathPaletteIcon(QStringLiteral("[sqrt( x )]"), false);
        QCOMPARE(icon.availableSizes().size(), 9);
        QVERIFY(!icon.pixmap(QSize(40, 40)).isNull());
    }

    void paletteInsertsIntoTheLastField()
    {
        // Chosen before the generator is built, as the entries of the Math menu depend on the
        // edition.
        MCustomQuestionOptions::setPaletteEditionId(4);
        MCustomQuestionGenerator set;
        MCustomQuestionOptions* editor = set.editor();
        editor->show();
        // Focus changes reach the fields only in an active window, and the rest of the test
        // depends on them.
        QVERIFY(QTest::qWaitForWindowActive(editor));
        auto* question = editorChild<QPlainTextEdit>(editor, "questionText");
        QAction* parallel = customMenuAction(editor->mathMenu(), QStringLiteral("Parallel"));
        QAction* division = customMenuAction(editor->symbolMenu(), QStringLiteral("Division"));
        QVERIFY(parallel && division);

        // Choosing an entry, as the menu reports it (actions of submenus through the top menu).
        const auto choose = [editor](QAction* action) {
            // Emits the signal of the top menu without triggering the action itself. An action
            // found directly in the Symbol menu goes through that menu, anything else through the
            // Math menu.
            QMenu* top = editor->symbolMenu()->actions().contains(action) ? editor->symbolMenu() : editor->mathMenu();
            emit top->triggered(action);
        };
        // No field has lost the focus yet: nothing is inserted.
        choose(parallel);
        QCOMPARE(question->toPlainText(), QString());

        question->setFocus();
        QTest::keyClicks(question, QStringLiteral("Lines "));
        // Moving the focus to the button makes the question field lose it, and that is what
        // records the field as the last one used.
        editorChild<QPushButton>(editor, "insertMath")->setFocus();
        QCOMPARE(editor->lastTextField(), question);
        choose(parallel);
        // The entry is inserted at the cursor, behind "Lines ", and it is the entry's text that
        // goes in, not its label "Parallel". Afterwards the field has the focus again and the
        // member holds the new text.
        QCOMPARE(question->toPlainText(), QStringLiteral("Lines [line A] || [line B]"));
        QVERIFY(question->hasFocus());
        QCOMPARE(editor->questionText, CString("Lines [line A] || [line B]"));

        auto* answer = editorChild<QPlainTextEdit>(editor, "answerText");
        answer->setFocus();
        // The same step for another field: the answer is now the last one used, so the division
        // sign goes there.
        editorChild<QPushButton>(editor, "insertSymbol")->setFocus();
        choose(division);
        QCOMPARE(answer->toPlainText(), QStringLiteral("\u00f7"));
        editor->hide();
    }

    void mathMenuByEdition_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("topLevel");
        QTest::addColumn<int>("entries");
        // topLevel counts what stands directly in the Math menu, separators and submenus included;
        // entries counts what can be chosen at any depth. In edition 2, for example, 9 top-level
        // actions lead to 10 entries. Editions 0 and 8 have an empty menu.
        QTest::newRow("edition 0") << 0 << 0 << 0;
        QTest::newRow("edition 2") << 2 << 9 << 10;
        QTest::newRow("edition 4") << 4 << 11 << 30;
        QTest::newRow("edition 7") << 7 << 12 << 53;
        QTest::newRow("edition 8") << 8 << 0 << 0;
    }
    void mathMenuByEdition()
    {
        QFETCH(int, edition);
        QFETCH(int, topLevel);
        QFETCH(int, entries);
        MCustomQuestionOptions::setPaletteEditionId(edition);
        MCustomQuestionGenerator set;
        // The editor is never shown here; the menus are built by a direct call and counted without
        // popping up.
        set.editor()->buildMathMenus();
        QCOMPARE(set.editor()->mathMenu()->actions().size(), topLevel);
        QCOMPARE(customMenuActions(set.editor()->mathMenu()).size(), entries);
        // The Symbol menu has the same ten actions in every row, whatever the edition. An action's
        // data holds the sign itself.
        QCOMPARE(set.editor()->symbolMenu()->actions().size(), 10);
        QCOMPARE(set.editor()->symbolMenu()->actions().at(5)->data().toString(), QStringLiteral("\u00b1"));
    }

    void menuPicturesFollowTheColourScheme()
    {
        MCustomQuestionOptions::setPaletteEditionId(5);
        MCustomQuestionGenerator set;
        MCustomQuestionOptions* editor = set.editor();
        editor->show();
        const auto iconsAre = [editor](bool dark) {
            // Copies of a QIcon share their cache key, so equal keys mean the action carries the
            // very icon the palette holds for that scheme. This avoids comparing pixels; the first
            // mismatch settles the answer.
            for (QMenu* menu : {editor->symbolMenu(), editor->mathMenu()})
                for (QAction* action : customMenuActions(menu))
                    if (action->icon().cacheKey() != mathPaletteIcon(action->data().toString(), dark).cacheKey())
                        return false;
            return true;
        };
        QVERIFY(iconsAre(false));
        const auto save = [editor](const char* name) {
            for (QMenu* menu : {editor->symbolMenu(), editor->mathMenu()}) {
                // popup returns at once, unlike exec, so the menu can be grabbed while open. The
                // pictures are for looking at; no check reads them.
                menu->popup(QPoint(0, 0));
                menu->grab().save(QDir(customPictureFolder()).filePath(
                    QStringLiteral("%1 %2 menu.png").arg(QLatin1String(name),
                                                         menu == editor->symbolMenu() ? "Symbol" : "Math")));
                menu->hide();
            }
            // The Math menu's first submenu shows its pictures.
            QMenu* first = editor->mathMenu()->actions().at(0)->menu();
            first->popup(QPoint(0, 0));
            first->grab().save(QDir(customPictureFolder()).filePath(
                QStringLiteral("%1 Math submenu.png").arg(QLatin1String(name))));
            first->hide();
        };
        save("Light");
        applyApplicationColorScheme(MColorScheme::Dark);
        // The editor learns of the new scheme through events, so the check is retried while the
        // event loop runs.
        QTRY_VERIFY(editor->darkIcons());
        QVERIFY(iconsAre(true));
        save("Dark");
        // A palette change that keeps the scheme leaves the pictures alone.
        QPalette same = QApplication::palette();
        same.setColor(QPalette::Highlight, QColor(200, 30, 30));
        QApplication::setPalette(same);
        // Lets pending events of the palette change arrive first; otherwise the checks could pass
        // before the editor had seen it.
        QCoreApplication::processEvents();
        QVERIFY(editor->darkIcons());
        QVERIFY(iconsAre(true));
        applyApplicationColorScheme(MColorScheme::Light);
        QTRY_VERIFY(!editor->darkIcons());
        QVERIFY(iconsAre(false));
        editor->hide();
    }

    // Worked examples ----------------------------------------------------------------------------

    void exampleNeverRepeatsTheLastTwo()
    {
        // The last two numbers are shared by all editors, so an earlier test may have left some.
        // Cleared, they agree with the zeros that last and beforeLast start from.
        MCustomQuestionOptions::forgetExamples();
        MCustomQuestionGenerator set;
        MCustomQuestionOptions* editor = set.editor();
        int last = 0;
        int beforeLast = 0;
        QSet<int> seen;
        for (int i = 0; i < 60; ++i) {
            editor->on_example_clicked();
            const int n = MCustomQuestionOptions::lastExample();
            QVERIFY(n >= 1 && n <= 10);
            // With two numbers barred, eight of the ten remain for a press. If the presses so far
            // gave 4 and then 7, the next one may give neither, and exampleBeforeLast must then
            // report 7.
            QVERIFY(n != last && n != beforeLast);
            QCOMPARE(MCustomQuestionOptions::exampleBeforeLast(), last);
            // Moved on before last is overwritten, or the older number would be lost.
            beforeLast = last;
            last = n;
            seen.insert(n);
        }
        // Sixty presses must have brought up all ten numbers, so none is left out for good.
        QCOMPARE(seen.size(), 10);
    }

    void examplesFillTheirFields()
    {
        MCustomQuestionGenerator set;
        MCustomQuestionOptions* editor = set.editor();
        editor->show();
        bool savedTen = false;
        // The editor picks the number, so the test presses often, reads afterwards which example
        // came and checks what applies to that one. savedTen makes sure that number 10, with the
        // longest list of checks, came at least once.
        for (int round = 0; round < 200; ++round) {
            // Flags set and a graph changed before every press: 1 to 9 clear the flags, keep the graphs.
            editor->answerHasGraph = 1;
            editor->choiceHasGraph[1] = 1;
            editor->answerGraph.elements.ensureCount(1);
            // A mark in the answer graph: examples 1 to 9 must leave it there, while number 10
            // must clear it.
            editor->answerGraph.elements.elementAt(0)->command = CString("y = 7");
            editor->on_example_clicked();
            const int n = MCustomQuestionOptions::lastExample();
            const bool emptyChoices[4] = {editor->choiceText[0].isEmpty(), editor->choiceText[1].isEmpty(),
                                          editor->choiceText[2].isEmpty(), editor->choiceText[3].isEmpty()};
            QVERIFY(!editor->questionText.isEmpty());
            QCOMPARE(editor->answerHasGraph, 0);
            QCOMPARE(editor->choiceHasGraph, (std::array<int, 4>{0, 0, 0, 0}));
            const bool onlyA = !emptyChoices[0] && emptyChoices[1] && emptyChoices[2] && emptyChoices[3];
            // Comparing the two conditions checks both directions: 3 and 8 fill choice A alone,
            // and no other example does.
            QCOMPARE(onlyA, n == 3 || n == 8);
            if (n == 7)
                QVERIFY(emptyChoices[2] && emptyChoices[3] && !emptyChoices[1]);
            if (n == 9)
                QVERIFY(emptyChoices[3] && !emptyChoices[2]);
            // Number 10 is the one example without an answer text; its question graph carries
            // separate elements for question and answer instead.
            QCOMPARE(editor->answerText.isEmpty(), n == 10);
            QCOMPARE(editor->questionHasGraph, n == 10 ? 1 : 0);
            QCOMPARE(editorChild<QToolButton>(editor, "addGraph")->isChecked(), n == 10);
            QVERIFY(!editorChild<QToolButton>(editor, "answerHasGraph")->isChecked());
            if (n != 10) {
                QCOMPARE(editor->answerGraph.elements.elementAt(0)->command, CString("y = 7"));
                // The checks below hold for number 10 only.
                continue;
            }
            for (bool empty : emptyChoices)
                QVERIFY(empty);
            const MUserQuestionGraph& graph = editor->questionGraph;
            QCOMPARE(graph.partOfQuestion, 0);
            QCOMPARE(graph.alwaysShow, 1);
            QCOMPARE(graph.settings.labelAxes, 0);
            QCOMPARE(graph.questionElements.elementAt(0)->command, CString("circle(-1, 4, 3)"));
            QCOMPARE(graph.questionElements.elementAt(1)->command, CString("x/4"));
            QCOMPARE(graph.answerElements.elementAt(0)->command, CString("circle(1, -4, 3)"));
            QCOMPARE(editor->answerGraph.elements.elementAt(0)->command, CString());
            // The fields change during the press, but the example question is remade in the
            // background, and its work shape exists only after that.
            QVERIFY(waitForExamples(editor));
            QVERIFY(editor->example(0) && editor->example(0)->workShape());
            // Number 10 can come up many times in 200 rounds; one picture is enough.
            if (!savedTen) {
                editor->grab().save(QDir(customPictureFolder()).filePath(QStringLiteral("Editor after example 10.png")));
                savedTen = true;
            }
        }
        QVERIFY(savedTen);
        editor->hide();
    }

    // Every Help that opens a page says where to read it when no browser starts.
    void helpWithoutABrowserGivesTheAddress_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("topic");
        QTest::newRow("editor") << "editor" << 1;
        QTest::newRow("question graph") << "question graph" << 2;
        QTest::newRow("choice graph") << "choice graph" << 3;
        QTest::newRow("graph window") << "graph window" << 4;
    }
    void helpWithoutABrowserGivesTheAddress()
    {
        QFETCH(QString, where);
        QFETCH(int, topic);
        QList<QUrl> opened;
        // Returning false plays the part of a system on which no browser starts. The address is
        // still noted, so the test sees which page was asked for.
        setHelpPageOpener([&opened](const QUrl& url) {
            opened << url;
            return false;
        });
        QStringList shown;
        recordShownMessages(shown);
        // A failing check returns early, and both hooks refer to local lists. The guard is
        // declared after the lists and so runs before they are destroyed, taking the hooks out on
        // every way of leaving the function.
        auto restore = qScopeGuard([] {
            setHelpPageOpener({});
            setMessagePrompt({});
        });
        auto helpButton = [](QDialog* dialog) {
            // The dialogs are never shown or executed; click works on a hidden button as long as
            // it is enabled.
            return dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Help);
        };
        if (where == QLatin1String("editor")) {
            MCustomQuestionGenerator set;
            set.editor()->findChild<QPushButton*>(QStringLiteral("help"))->click();
        } else if (where == QLatin1String("question graph")) {
            MAddGraphToQuestionDlg dialog;
            helpButton(&dialog)->click();
        } else if (where == QLatin1String("choice graph")) {
            MAddGraphToChoiceDlg dialog;
            helpButton(&dialog)->click();
        } else {
            // Here Help is an action rather than a button, so it is triggered directly.
            MGraphDialog window;
            window.findChild<QAction*>(QStringLiteral("actionHelp"))->trigger();
        }
        // Exactly one page is asked for and exactly one message follows, and that message names
        // the same address, so a Help that opens twice or falls silent fails here.
        QCOMPARE(opened, QList<QUrl>{QUrl(helpPageAddress(topic))});
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(helpPageAddress(topic)), qPrintable(shown.first()));
    }
};

VELTO_TEST_CLASS(TstCustomQuestionEditor)
#include "tst_customquestioneditor.moc"
