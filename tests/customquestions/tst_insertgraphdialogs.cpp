/*
 * Tests the two dialogs that attach a graph to a question or to an answer choice. A stored graph
 * goes in through setGraph(), controls and rows are changed by click or key, and graph() gives the
 * result. In between, the previews are inspected: each holds either one vertical list, with
 * placeholder text and graph on separate lines, or a single item. The helpers at the top reduce a
 * preview to line kinds, line text or its shape. The stored unit and the help page opener are
 * shared by the whole process and are reset around the tests.
 */
#include "displayhelpers.h"
#include "maddgraphtochoicedlg.h"
#include "maddgraphtoquestiondlg.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mprintablewidget.h"
#include "musergraphelementwidget.h"
#include "mverticallist.h"
#include "testregistry.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <memory>

namespace {

// The dialogs share this setting with the graphing window, so a value left behind by one test
// class would change the sizes another one sees.
const QString insertDialogUnitsKey = QStringLiteral("Defaults/MarginUnits");

// Ends the process when the control is missing, so a renamed control shows up by name and callers
// need no null check.
template <typename T>
T* insertDialogChild(QWidget* dialog, const char* name)
{
    T* child = dialog->findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no control %s", name);
    return child;
}

// The lines of the preview's one vertical list, each as the kind of its first item.
QList<int> previewLineKinds(MPrintableWidget* preview)
{
    QList<int> kinds;
    const MMathList& list = preview->mathListHolder();
    // A preview of any other form gives an empty list. The comparison in the test then fails
    // normally, with no null pointer being followed.
    if (list.count() != 1 || !list.at(0)->verticalList())
        return kinds;
    const MVerticalList* lines = list.at(0)->verticalList();
    // A line without items is reported as -1, which keeps the positions of the other lines
    // correct.
    for (int i = 0; i < lines->lineCount(); ++i)
        kinds << (lines->line(i)->count() ? lines->line(i)->at(0)->kind() : -1);
    return kinds;
}

// Expects a preview that has a vertical list with at least one item on the given line. Callers
// compare previewLineKinds() first, and a failed QCOMPARE leaves the test before this is reached.
QString previewLineText(MPrintableWidget* preview, int line)
{
    const MVerticalList* lines = preview->mathListHolder().at(0)->verticalList();
    return QString::fromUtf8(lines->line(line)->at(0)->plainText().data());
}

// The shape the preview shows: the graph line of its vertical list, or its only item.
const MShape* previewShape(MPrintableWidget* preview)
{
    // The returned pointer still belongs to the preview, so it may be followed only until the next
    // redraw. Null means that no shape was found.
    const MMathList& list = preview->mathListHolder();
    if (list.count() != 1)
        return nullptr;
    // In a stacked preview, the first line that begins with a shape is taken, so the result is the
    // same whether the graph is above or below the text.
    if (const MVerticalList* lines = list.at(0)->verticalList()) {
        for (int i = 0; i < lines->lineCount(); ++i) {
            if (lines->line(i)->count() && lines->line(i)->at(0)->shape())
                return lines->line(i)->at(0)->shape();
        }
        return nullptr;
    }
    return list.at(0)->shape();
}

// Returns a new element that the callers append to a graph's list straight away. Nothing here
// deletes it.
MUserGraphElement* insertDialogElement(const char* command)
{
    auto* element = new MUserGraphElement;
    element->command = command;
    return element;
}

} // namespace

class TstInsertGraphDialogs : public QObject
{
    Q_OBJECT

private slots:
    // With no stored unit the dialogs open in inches, which the plain sizes 2.0 and 1.3 in the
    // tests rely on.
    void init() { QSettings().remove(insertDialogUnitsKey); }
    void cleanup()
    {
        // Closing a dialog stores its unit, so the setting has to be removed after the test and
        // not only before it.
        QSettings().remove(insertDialogUnitsKey);
        // The opener set in helpTopics() refers to a local list of that test, so it must not stay
        // installed.
        setHelpPageOpener({});
    }

    void freshQuestionDialog()
    {
        MAddGraphToQuestionDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Insert Graph"));
        // The buttons for the answer part already have their defaults, although they are disabled
        // while the graph is part of the question. Switching to the work shape later only has to
        // enable them.
        QVERIFY(insertDialogChild<QRadioButton>(&dialog, "always")->isChecked());
        QVERIFY(!insertDialogChild<QRadioButton>(&dialog, "freeResponseOnly")->isChecked());
        QVERIFY(insertDialogChild<QRadioButton>(&dialog, "partOfQuestion")->isChecked());
        QVERIFY(insertDialogChild<QRadioButton>(&dialog, "below")->isChecked());
        QVERIFY(!dialog.answerElements()->isEnabled());
        QVERIFY(!insertDialogChild<QWidget>(&dialog, "answerElementsLabel")->isEnabled());
        QVERIFY(!insertDialogChild<QRadioButton>(&dialog, "always")->isEnabled());
        QCOMPARE(insertDialogChild<QDoubleSpinBox>(&dialog, "physicalWidth")->value(), 2.0);
        // Question rows and answer rows start in different colours, which keeps the two groups
        // apart once they are drawn into one graph.
        QCOMPARE(dialog.questionElements()->rows().at(0)->element().color, 0xAA0000);
        QCOMPARE(dialog.answerElements()->rows().at(1)->element().color, 0x0000FF);
        // The placeholder text comes first, then another text line, then the graph, because
        // "below" is chosen.
        QCOMPARE(previewLineKinds(dialog.questionPartPreview()),
                 (QList<int>{MathObjectText, MathObjectText, MathObjectShape}));
        QCOMPARE(previewLineText(dialog.questionPartPreview(), 0), QStringLiteral("<Question Text>"));
        // The answer preview holds only a blank.
        const MMathList& answer = dialog.answerPartPreview()->mathListHolder();
        QCOMPARE(answer.count(), 1);
        QCOMPARE(answer.at(0)->kind(), int(MathObjectText));
        QCOMPARE(QString::fromUtf8(answer.at(0)->plainText().data()), QStringLiteral(" "));
    }

    void partOfQuestionKeepsTheAnswerElements()
    {
        MUserQuestionGraph stored;
        // The default graph is part of the question, so these elements land in rows that are
        // disabled. They must still come back from graph() and not be dropped as unused.
        stored.answerElements.append(insertDialogElement("(1, 2)"));
        stored.answerElements.append(insertDialogElement("y = x"));
        MAddGraphToQuestionDlg dialog;
        dialog.setGraph(stored);
        // Clicking "above" moves the graph to the first line and leaves the two text lines in
        // their order.
        insertDialogChild<QRadioButton>(&dialog, "above")->click();
        QCOMPARE(previewLineKinds(dialog.questionPartPreview()),
                 (QList<int>{MathObjectShape, MathObjectText, MathObjectText}));
        const MUserQuestionGraph result = dialog.graph();
        QCOMPARE(result.below, 0);
        QCOMPARE(result.partOfQuestion, 1);
        QCOMPARE(result.answerElements.count(), 2);
        QCOMPARE(result.answerElements.elementAt(1)->command, CString("y = x"));
    }

    void workShapeMode()
    {
        MUserQuestionGraph stored;
        // Stored as "above" on purpose: the work shape mode has to ignore that choice in its
        // preview and disable the button.
        stored.below = 0;
        stored.questionElements.append(insertDialogElement("x/4"));
        stored.answerElements.append(insertDialogElement("circle(0, 0, 2)"));
        MAddGraphToQuestionDlg dialog;
        dialog.setGraph(stored);
        insertDialogChild<QRadioButton>(&dialog, "workShape")->click();
        QVERIFY(dialog.answerElements()->isEnabled());
        QVERIFY(insertDialogChild<QRadioButton>(&dialog, "always")->isEnabled());
        QVERIFY(!insertDialogChild<QRadioButton>(&dialog, "above")->isEnabled());
        // The placeholder stands above the graph although "above" is chosen.
        QCOMPARE(previewLineKinds(dialog.questionPartPreview()),
                 (QList<int>{MathObjectText, MathObjectText, MathObjectShape}));
        const MShape* question = previewShape(dialog.questionPartPreview());
        const MShape* answer = previewShape(dialog.answerPartPreview());
        QVERIFY(question && answer);
        // One graph with both lists: everything the question graph has, and the circle.
        QCOMPARE(answer->children().size(), question->children().size() + 1);

        // Sets alwaysShow to 0 in the result, while the earlier click on "workShape" accounts for
        // partOfQuestion being 0.
        insertDialogChild<QRadioButton>(&dialog, "freeResponseOnly")->click();
        const MUserQuestionGraph result = dialog.graph();
        QCOMPARE(result.partOfQuestion, 0);
        QCOMPARE(result.alwaysShow, 0);
        QCOMPARE(result.questionElements.elementAt(0)->command, CString("x/4"));
    }

    void answerChangesRedrawOnlyTheAnswer()
    {
        MAddGraphToQuestionDlg dialog;
        insertDialogChild<QRadioButton>(&dialog, "workShape")->click();
        // The addresses serve as markers for a redraw. The same pointer means that the preview was
        // left alone, a different one that its shape was rebuilt. After a redraw the old pointers
        // are compared but not followed.
        const MShape* question = previewShape(dialog.questionPartPreview());
        const MShape* answer = previewShape(dialog.answerPartPreview());
        QTest::keyClicks(dialog.answerElements()->rows().at(0)->textEdit(), QStringLiteral("x"));
        QCOMPARE(previewShape(dialog.questionPartPreview()), question);
        QVERIFY(previewShape(dialog.answerPartPreview()) != answer);

        // The typing above replaced the answer shape, so the marker must be fetched again before
        // the next step.
        answer = previewShape(dialog.answerPartPreview());
        // The answer preview draws the question elements too, so a change on the question side has
        // to rebuild both previews.
        QTest::keyClicks(dialog.questionElements()->rows().at(0)->textEdit(), QStringLiteral("y"));
        QVERIFY(previewShape(dialog.questionPartPreview()) != question);
        QVERIFY(previewShape(dialog.answerPartPreview()) != answer);

        question = previewShape(dialog.questionPartPreview());
        // A change of the range reaches the settings and rebuilds the question preview without any
        // row being touched.
        insertDialogChild<QSpinBox>(&dialog, "xMax")->setValue(5);
        QCOMPARE(dialog.settings().xMax, 5);
        QVERIFY(previewShape(dialog.questionPartPreview()) != question);
    }

    void freshChoiceDialog()
    {
        MAddGraphToChoiceDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Insert Graph"));
        QVERIFY(insertDialogChild<QRadioButton>(&dialog, "below")->isChecked());
        QCOMPARE(previewLineKinds(dialog.preview()), (QList<int>{MathObjectText, MathObjectText, MathObjectShape}));
        QCOMPARE(previewLineText(dialog.preview(), 0), QStringLiteral("<Choice Text>"));
        QCOMPARE(previewLineText(dialog.preview(), 1), QStringLiteral(" "));
        QCOMPARE(insertDialogChild<QDoubleSpinBox>(&dialog, "physicalWidth")->value(), 1.3);
        // The displayed 1.3 inches are kept as 1.3 * 1440 = 1872.
        QCOMPARE(dialog.settings().physicalWidth, 1872.0);
        QCOMPARE(dialog.graphElements()->rows().at(1)->element().color, 0xAA0000);

        // Loading a graph has to move the radio button and the preview together. The click on
        // "below" afterwards checks the way back, from the control to the result of graph().
        MUserChoiceGraph above;
        above.below = 0;
        dialog.setGraph(above);
        QVERIFY(insertDialogChild<QRadioButton>(&dialog, "above")->isChecked());
        QCOMPARE(previewLineKinds(dialog.preview()), (QList<int>{MathObjectShape, MathObjectText, MathObjectText}));
        insertDialogChild<QRadioButton>(&dialog, "below")->click();
        QCOMPARE(dialog.graph().below, 1);
        QCOMPARE(previewLineKinds(dialog.preview()), (QList<int>{MathObjectText, MathObjectText, MathObjectShape}));
    }

    void resetToTheStandardSize_data()
    {
        QTest::addColumn<bool>("choice");
        QTest::addColumn<int>("units");
        QTest::addColumn<double>("shown");
        // The standard sides are 2 inches for a question and 1.3 for a choice. In centimetres
        // these are 2 * 2.54 = 5.08 and 1.3 * 2.54 = 3.302, which the control shows as 3.30.
        QTest::newRow("question, inches") << false << 0 << 2.0;
        QTest::newRow("question, cm") << false << 1 << 5.08;
        QTest::newRow("choice, inches") << true << 0 << 1.3;
        QTest::newRow("choice, cm") << true << 1 << 3.30;
    }
    void resetToTheStandardSize()
    {
        QFETCH(bool, choice);
        QFETCH(int, units);
        QFETCH(double, shown);
        QSettings().setValue(insertDialogUnitsKey, units);
        // Holding either dialog through the common QDialog base lets one test body serve both,
        // since the controls are looked up by name.
        std::unique_ptr<QDialog> dialog;
        if (choice)
            dialog = std::make_unique<MAddGraphToChoiceDlg>();
        else
            dialog = std::make_unique<MAddGraphToQuestionDlg>();
        QCOMPARE(insertDialogChild<QComboBox>(dialog.get(), "physicalUnits")->currentIndex(), units);
        // Moves the width away from the standard first, since a new dialog already shows it and a
        // reset without effect would go unnoticed.
        insertDialogChild<QDoubleSpinBox>(dialog.get(), "physicalWidth")->setValue(0.5);
        insertDialogChild<QToolButton>(dialog.get(), "resetPhysicalSize")->click();
        QCOMPARE(insertDialogChild<QDoubleSpinBox>(dialog.get(), "physicalWidth")->value(), shown);
        QCOMPARE(insertDialogChild<QDoubleSpinBox>(dialog.get(), "physicalHeight")->value(), shown);
    }

    // The unit is stored when the dialog closes, Cancel too; an unknown stored unit opens in inches.
    void unitsRemembered_data()
    {
        QTest::addColumn<bool>("choice");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("opened");
        QTest::addColumn<int>("switchTo");
        QTest::addColumn<int>("written");
        // The columns follow one dialog from start to end: the value stored before, the index it
        // opens with, the index chosen by the user and the value stored afterwards. A switchTo of
        // -1 leaves the control alone, so a stored 2 opens as 0 and is written back as 0.
        QTest::newRow("question cm, to inches") << false << 1 << 1 << 0 << 0;
        QTest::newRow("question inches, to cm") << false << 0 << 0 << 1 << 1;
        QTest::newRow("question stored 2") << false << 2 << 0 << -1 << 0;
        QTest::newRow("choice cm, to inches") << true << 1 << 1 << 0 << 0;
        QTest::newRow("choice inches, to cm") << true << 0 << 0 << 1 << 1;
        QTest::newRow("choice stored 2") << true << 2 << 0 << -1 << 0;
    }
    void unitsRemembered()
    {
        QFETCH(bool, choice);
        QFETCH(int, stored);
        QFETCH(int, opened);
        QFETCH(int, switchTo);
        QFETCH(int, written);
        QSettings().setValue(insertDialogUnitsKey, stored);
        {
            // The scope closes and destroys the dialog before the setting is read back below.
            std::unique_ptr<QDialog> dialog;
            if (choice)
                dialog = std::make_unique<MAddGraphToChoiceDlg>();
            else
                dialog = std::make_unique<MAddGraphToQuestionDlg>();
            auto* units = insertDialogChild<QComboBox>(dialog.get(), "physicalUnits");
            QCOMPARE(units->currentIndex(), opened);
            if (switchTo >= 0)
                units->setCurrentIndex(switchTo);
            // Leaves by the Cancel path, which must store the unit although it gives up the graph.
            dialog->reject();
        }
        QCOMPARE(QSettings().value(insertDialogUnitsKey).toInt(), written);
    }

    void choiceDialogReturnsTheRowsOnOk()
    {
        MUserChoiceGraph stored;
        stored.elements.append(insertDialogElement("x"));
        {
            MAddGraphToChoiceDlg dialog;
            dialog.setGraph(stored);
            // The dialog edits its own copy of the elements. After reject() the caller's graph
            // must still hold "x".
            dialog.graphElements()->rows().at(0)->textEdit()->setText(QStringLiteral("changed"));
            dialog.reject();
        }
        QCOMPARE(stored.elements.elementAt(0)->command, CString("x"));

        MAddGraphToChoiceDlg dialog;
        dialog.setGraph(stored);
        // One stored element is shown in two rows, and this call adds a third, so the indexes 1
        // and 2 used next both exist.
        dialog.graphElements()->addElementWidget();
        dialog.graphElements()->rows().at(1)->textEdit()->setText(QStringLiteral("second"));
        dialog.graphElements()->rows().at(2)->textEdit()->setText(QStringLiteral("third"));
        dialog.accept();
        // The result is read after accept(), so closing the dialog must leave the rows readable.
        // The rows come back in the order in which they are shown.
        const MUserChoiceGraph result = dialog.graph();
        QCOMPARE(result.elements.count(), 3);
        QCOMPARE(result.elements.elementAt(0)->command, CString("x"));
        QCOMPARE(result.elements.elementAt(1)->command, CString("second"));
        QCOMPARE(result.elements.elementAt(2)->command, CString("third"));
    }

    void helpTopics()
    {
        QList<QUrl> opened;
        // Takes the place of the real opener and records the address, so that no page is opened
        // while the test runs.
        setHelpPageOpener([&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        MAddGraphToQuestionDlg question;
        insertDialogChild<QDialogButtonBox>(&question, "buttonBox")->button(QDialogButtonBox::Help)->click();
        MAddGraphToChoiceDlg choice;
        insertDialogChild<QDialogButtonBox>(&choice, "buttonBox")->button(QDialogButtonBox::Help)->click();
        // Compares addresses and order at once: the question dialog asks for topic 2 and the
        // choice dialog, clicked second, for topic 3.
        QCOMPARE(opened, (QList<QUrl>{QUrl(helpPageAddress(2)), QUrl(helpPageAddress(3))}));
    }
};

VELTO_TEST_CLASS(TstInsertGraphDialogs)
#include "tst_insertgraphdialogs.moc"
