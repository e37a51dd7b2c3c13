/*
 * Drives the list widget that edits graph elements in rows, through the same controls a user would
 * touch, and checks what ends up in the elements. Each row edits an element of its own, and the
 * widget's element list points at those same objects, so typing in a row is visible in the list at
 * once. Changes made by the user are signalled from row to list; loading elements is silent.
 * Plotting leaves its errors in the elements, and the rows show them after updateControls has run.
 */
#include "colorscheme.h"
#include "mcolorpickerwidget.h"
#include "mgeometrygraph.h"
#include "musergraphelementwidget.h"
#include "testregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Builds a list with one heap-allocated element per command, in the given order and all in one
// colour.
MUserGraphElementList rowsTestList(const QStringList& commands)
{
    MUserGraphElementList list;
    for (const QString& command : commands) {
        auto* element = new MUserGraphElement;
        element->command = CString(command.toUtf8().constData());
        element->color = 0x00AA00;
        list.append(element);
    }
    return list;
}

} // namespace

class TstUserGraphRows : public QObject
{
    Q_OBJECT

private slots:
    // One keystroke gives one signal from the row and one from the list, so "x/4" counts 3 on
    // each. The two thickness changes below bring the list's count to 5.
    void typingChainsOneSignalPerChange()
    {
        MUserGraphElementListWidget list;
        QSignalSpy listSpy(&list, &MUserGraphElementListWidget::changedByUser);
        MUserGraphElementWidget* row = list.rows().at(1);
        QSignalSpy rowSpy(row, &MUserGraphElementWidget::changedByUser);
        QTest::keyClicks(row->textEdit(), QStringLiteral("x/4"));
        QCOMPARE(rowSpy.count(), 3);
        QCOMPARE(listSpy.count(), 3);
        QCOMPARE(list.elements.elementAt(1)->command, CString("x/4"));

        // Index 2 stands for a thickness of 1.5 and index 0 for 0.65; index 1, used further down,
        // is 1.0.
        row->thicknessCombo()->setCurrentIndex(2);
        QCOMPARE(row->element().thickness, 1.5);
        row->thicknessCombo()->setCurrentIndex(0);
        QCOMPARE(row->element().thickness, 0.65);
        QCOMPARE(listSpy.count(), 5);
    }

    // A list begins with two rows. Loading five elements grows it to five, while loading one keeps
    // the second row.
    void loadingRows()
    {
        MUserGraphElementListWidget list;
        QCOMPARE(list.rows().size(), 2);
        list.setElements(rowsTestList({"a", "b", "c", "d", "e"}));
        QCOMPARE(list.rows().size(), 5);
        QCOMPARE(list.elements.count(), 5);
        QCOMPARE(list.rows().at(4)->textEdit()->text(), QStringLiteral("e"));
        QCOMPARE(list.elements.elementAt(3)->command, CString("d"));

        MUserGraphElementListWidget fresh;
        QTest::keyClicks(fresh.rows().at(1)->textEdit(), QStringLiteral("x+1"));
        // The spy starts after the typing, so its count covers setElements alone, which must not
        // look like a user's change.
        QSignalSpy spy(&fresh, &MUserGraphElementListWidget::changedByUser);
        fresh.setElements(rowsTestList({"circle(0, 0, 2)"}));
        QCOMPARE(fresh.rows().size(), 2);
        QCOMPARE(fresh.rows().at(0)->textEdit()->text(), QStringLiteral("circle(0, 0, 2)"));
        // The single loaded element replaces the first row, and the text typed into the second row
        // survives.
        QCOMPARE(fresh.rows().at(1)->textEdit()->text(), QStringLiteral("x+1"));
        QCOMPARE(spy.count(), 0);
    }

    // A thickness without an entry of its own is shown as a listed one, here 1.2 as index 1, but
    // the element keeps its exact value until the user picks another.
    void unusualThicknessIsKept()
    {
        MUserGraphElementWidget row;
        MUserGraphElement element;
        element.thickness = 1.2;
        row.setElement(element);
        QCOMPARE(row.thicknessCombo()->currentIndex(), 1);
        QCOMPARE(row.element().thickness, 1.2);
        row.updateControls();
        QCOMPARE(row.element().thickness, 1.2);
        // Setting the index that is already current emits no change signal, so the box has to
        // leave index 1 and return before 1.0 is written over 1.2.
        row.thicknessCombo()->setCurrentIndex(2);
        row.thicknessCombo()->setCurrentIndex(1);
        QCOMPARE(row.element().thickness, 1.0);
    }

    void spaceOnTheLinkAddsAFocusedRow_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void spaceOnTheLinkAddsAFocusedRow()
    {
        QFETCH(int, key);
        MUserGraphElementListWidget list;
        list.newRowColor = 0x0505F0;
        list.show();
        // Keyboard focus needs a window that is really on screen, so the test waits before
        // focusing the link.
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.addLink()->setFocus();
        QSignalSpy spy(&list, &MUserGraphElementListWidget::changedByUser);
        QTest::keyClick(list.addLink(), Qt::Key(key));
        QCOMPARE(list.rows().size(), 3);
        MUserGraphElementWidget* added = list.rows().at(2);
        QCOMPARE(added->element().color, 0x0505F0);
        // The element's colour holds red in its lowest byte: 0x0505F0 is red 0xF0, green 0x05 and
        // blue 0x05.
        QCOMPARE(added->colorPicker()->color(), QColor(0xF0, 0x05, 0x05));
        // The focus may arrive only after further events are handled, so this check retries
        // instead of comparing once.
        QTRY_COMPARE(QApplication::focusWidget(), added->textEdit());
        QCOMPARE(spy.count(), 0);
        // Compares addresses, not contents: the list has to hold the row's own element rather than
        // a copy, or later edits would miss the plot.
        QCOMPARE(list.elements.elementAt(2), &added->element());
    }

    void linkActivationAddsARow()
    {
        MUserGraphElementListWidget list;
        // Emits the label's own signal, which covers the mouse path without having to find the
        // link's position.
        emit list.addLink()->linkActivated(QStringLiteral("1"));
        QCOMPARE(list.rows().size(), 3);
    }

    void warningFollowsThePlot()
    {
        MUserGraphElementListWidget list;
        list.rows().at(0)->textEdit()->setText(QStringLiteral("circle(1, 2)"));
        list.rows().at(1)->textEdit()->setText(QStringLiteral("x/4"));
        {
            MGeometryGraph plane(-8, 8, -8, 8, 2880, 2880, 1, 1, 0, 1, CString("p"), 1, 1, 0);
            // plotAll returns how many elements could be drawn; the circle with two arguments
            // fails, so 1 of 2.
            QCOMPARE(list.elements.plotAll(plane), 1);
        }
        // The plane is already destroyed here, so the warning has to come from the error text kept
        // in the element.
        list.updateControls();
        QLabel* warning = list.rows().at(0)->warningLabel();
        QVERIFY(!warning->pixmap().isNull());
        QVERIFY(!warning->toolTip().isEmpty());
        QCOMPARE(warning->toolTip(), QString::fromUtf8(list.elements.elementAt(0)->errorText.data()));
        QVERIFY(list.rows().at(1)->warningLabel()->pixmap().isNull());

        list.rows().at(0)->textEdit()->setText(QStringLiteral("circle(1, 2, 3)"));
        {
            MGeometryGraph plane(-8, 8, -8, 8, 2880, 2880, 1, 1, 0, 1, CString("p"), 1, 1, 0);
            QCOMPARE(list.elements.plotAll(plane), 2);
        }
        // The label fetched earlier is checked again, so the update has to clear the warning on
        // the existing row.
        list.updateControls();
        QVERIFY(warning->pixmap().isNull());
        QVERIFY(warning->toolTip().isEmpty());
    }

    // Rows keep their state across a redraw that frees the plane, the borrowed shape included,
    // and copies of them are safe.
    void copyAfterTheRedrawFreedThePlane()
    {
        MUserGraphElementListWidget list;
        list.rows().at(0)->textEdit()->setText(QStringLiteral("circle(2, 1, 3)"));
        list.rows().at(1)->textEdit()->setText(QStringLiteral("y < x"));
        MUserGraphElementListWidget loaded;
        {
            auto plane = std::make_unique<MGeometryGraph>(-8, 8, -8, 8, 2880, 2880, 1, 1, 0, 1, CString("p"), 1, 1, 0);
            list.elements.plotAll(*plane);
            // lastShape points to a child of the plane and does not outlive it.
            MShape* circle = list.elements.elementAt(0)->lastShape;
            QVERIFY(plane->children().contains(circle));
            // Loading copies the pointer as it is, so both widgets refer to the same circle while
            // the plane exists.
            loaded.setElements(list.elements);
            QCOMPARE(loaded.rows().at(0)->element().lastShape, circle);
        }
        MUserGraphElementList copy = list.elements;
        MUserGraphElementListWidget other;
        other.setElements(copy);
        QCOMPARE(other.rows().at(0)->element().command, CString("circle(2, 1, 3)"));
        MUserGraphElement element(*copy.elementAt(1));
        QCOMPARE(element.command, CString("y < x"));
        MGeometryGraph next(-8, 8, -8, 8, 2880, 2880, 1, 1, 0, 1, CString("p"), 1, 1, 0);
        // The copied elements plot on a fresh plane, so they do not depend on the one that is
        // gone.
        QCOMPARE(copy.plotAll(next), 2);
    }

    void darkSchemeSwapsTheThicknessIcons()
    {
        MUserGraphElementWidget row;
        const qint64 light = row.thicknessCombo()->itemIcon(1).cacheKey();
        // The row is not told directly; its icons must follow the application's scheme by
        // themselves.
        applyApplicationColorScheme(MColorScheme::Dark);
        const qint64 dark = row.thicknessCombo()->itemIcon(1).cacheKey();
        // The scheme is reset before the check, because a failing QVERIFY leaves the function and
        // would pass the dark scheme on to later tests.
        applyApplicationColorScheme(MColorScheme::Unknown);
        QVERIFY(dark != light);
        row.updateColors(MColorScheme::Dark);
        QVERIFY(!row.thicknessCombo()->itemIcon(1).pixmap(QSize(50, 10)).isNull());
        row.updateColors(MColorScheme::Light);
        // Equal cache keys mean the very same icon is back, not a new one that merely looks alike.
        QCOMPARE(row.thicknessCombo()->itemIcon(1).cacheKey(), light);
    }
};

VELTO_TEST_CLASS(TstUserGraphRows)
#include "tst_usergraphrows.moc"
