// The directions dialog: its form, what it hands back after OK and Cancel, and a preview that
// follows the editor, the palette and the page's printable width.

#include "mchangedirectionsdlg.h"
#include "mdocument.h"
#include "mmathlist.h"
#include "mmathlistwidget.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "mshape.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxwidget.h"
#include "testpalettes.h"
#include "testregistry.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

// Dereferences without a check; initTestCase makes sure that an application document exists before
// the first test.
MDocument& document()
{
    return *MDocument::application();
}

// A missing editor ends the whole run, so callers can use the result at once. Not for a dialog
// built with form widgets suppressed, which has no QPlainTextEdit.
QPlainTextEdit* editor(QWidget& dialog)
{
    auto* found = dialog.findChild<QPlainTextEdit*>(QStringLiteral("plainTextEdit"));
    if (!found)
        qFatal("the dialog lacks its editor");
    return found;
}

int lineCount(MMathList list)
{
    return list.lineCount();
}

// Returning the text of each line lets two layouts be compared by where they break and not just by
// how many lines they have.
QStringList lineTexts(MMathList list)
{
    QStringList lines;
    for (int i = 0; i < list.lineCount(); ++i)
        lines << list.lineAt(i)->toPlainText().toQString();
    return lines;
}

// Lays the text out with MMathList itself, so the expected breaks follow the same fonts and rules
// as the preview on whatever machine the test runs.
QStringList wrapped(const QString& text, int width)
{
    MMathList list;
    list.setText(CString(text), width, nullptr);
    return lineTexts(list);
}

// Every item bold and in the colour; figures in it too, down to their parts.
void verifyStyle(const MMathList& list, int colour)
{
    // The loop below would accept an empty list without checking anything. A failure in here
    // returns from this helper only; it is recorded, and the calling test goes on.
    QVERIFY(!list.isEmpty());
    for (int i = 0; i < list.count(); ++i) {
        const MMathObject* item = list.at(i);
        QCOMPARE(item->weight(), 700);
        QCOMPARE(item->color(), colour);
        // Only items of the shape kind are asked for a shape; the others have just their weight
        // and colour checked.
        if (const MShape* shape = item->kind() == MathObjectShape ? item->shape() : nullptr) {
            QCOMPARE(shape->style().colorBgr(), colour);
            for (int c = 0; c < shape->childCount(); ++c)
                QCOMPARE(shape->childAt(c)->style().colorBgr(), colour);
        }
    }
}

} // namespace

class TstChangeDirectionsDlg : public QObject
{
    Q_OBJECT

    // The dialog wraps to the application's document: one owned here unless another is already.
    QObject m_owner;
    // Stays null when another document was already the application's, and then cleanupTestCase
    // deletes nothing.
    MDocument* m_ownDocument = nullptr;

private slots:
    void initTestCase()
    {
        // The parent is what makes a document the application's. Deleting it later by hand is
        // fine, since a QObject takes itself off its parent's list.
        if (!MDocument::application())
            m_ownDocument = new MDocument(&m_owner);
    }
    void cleanupTestCase() { delete m_ownDocument; }
    void init()
    {
        // A fixed palette keeps the colours checked below independent of the desktop. The reset
        // drops margins that an earlier test may have set.
        QApplication::setPalette(lightPalette());
        document().reset();
    }
    void cleanup()
    {
        QApplication::setPalette(QPalette());
        document().reset();
    }

    void form()
    {
        MChangeDirectionsDlg dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("MChangeDirectionsDlg"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Change Directions"));
        QCOMPARE(dialog.size(), QSize(637, 179));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Directions:"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label_2"))->text(), QStringLiteral("Preview:"));
        QCOMPARE(editor(dialog)->accessibleName(), QStringLiteral("Directions"));
        // Tab has to move on to the next control and not go into the text.
        QVERIFY(editor(dialog)->tabChangesFocus());
        QVERIFY(editor(dialog)->toPlainText().isEmpty());
        QCOMPARE(dialog.preview(), dialog.findChild<MMathListWidget*>(QStringLiteral("preview")));
        QVERIFY(dialog.preview()->list().isEmpty());

        QCOMPARE(dialog.form()->className(), QStringLiteral("MChangeDirectionsDlg"));
    }

    void givenDirectionsShow()
    {
        MChangeDirectionsDlg dialog;
        const CString given("Solve [x+2=5] for x.");
        dialog.setDirections(given);
        QCOMPARE(dialog.directions(), given);
        QCOMPARE(editor(dialog)->toPlainText(), given.toQString());
        const MMathList& shown = dialog.preview()->list();
        // The bracketed part becomes an item of its own beside the plain words, so there are at
        // least two.
        QVERIFY(shown.count() >= 2);
        // The expected colour is looked up for the QDialog class, as a palette can differ by
        // widget class, and is turned into the BGR order that list items use.
        verifyStyle(shown, bgrFromColor(QApplication::palette("QDialog").color(QPalette::WindowText)));
        QVERIFY(shown.hasMathContent());

        // Typing renews the preview.
        editor(dialog)->setPlainText(QStringLiteral("Simplify."));
        QCOMPARE(dialog.preview()->list().toPlainText().toQString(), QStringLiteral("Simplify."));
        // Typing reaches the preview only. The dialog keeps the directions it was given until it
        // is accepted.
        QCOMPARE(dialog.directions(), given);
    }

    // A null string and an empty one mean different things in the first column: QString() leaves
    // the editor as it is, while the literal "" clears it. The row for emptied directions relies
    // on that.
    void result_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("expected");
        QTest::newRow("OK unedited") << QString() << true << QStringLiteral("Find [2/3] of 12.");
        QTest::newRow("OK edited") << QStringLiteral("Find half of 12.") << true << QStringLiteral("Find half of 12.");
        QTest::newRow("OK emptied") << QStringLiteral("") << true << QString();
        QTest::newRow("Cancel edited") << QStringLiteral("Find half of 12.") << false << QStringLiteral("Find [2/3] of 12.");
    }
    void result()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(QString, expected);
        MChangeDirectionsDlg dialog;
        dialog.setDirections(CString("Find [2/3] of 12."));
        // exec() blocks, so the typing and the click are queued first and run inside its event
        // loop. Capturing by reference is sound because exec() returns before the locals go away.
        QTimer::singleShot(0, &dialog, [&] {
            if (!typed.isNull())
                editor(dialog)->setPlainText(typed);
            dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                ->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        });
        QCOMPARE(dialog.exec(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(dialog.directions().toQString(), expected);
    }

    // Nothing new: the preview is not rebuilt.
    void sameDirectionsChangeNothing()
    {
        MChangeDirectionsDlg dialog;
        MMathList marker;
        // A text that no rebuild could produce from the directions, so its survival shows that the
        // preview was left alone.
        marker.setText(CString("marker"), 5000, nullptr);
        dialog.preview()->setList(marker);
        // The same as the directions of a new dialog, hence no change.
        dialog.setDirections(CString(""));
        QCOMPARE(dialog.preview()->list().toPlainText().toQString(), QStringLiteral("marker"));
        QVERIFY(editor(dialog)->toPlainText().isEmpty());
        QVERIFY(dialog.directions().isEmpty());
    }

    void paletteSwitchRecolours()
    {
        MChangeDirectionsDlg dialog;
        dialog.setDirections(CString("Mark the [congruent] sides."));
        QVERIFY(dialog.preview()->list().count() >= 2);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // The palette reaches the dialog through the event loop.
        QPalette dark = darkPalette();
        // Colours unlikely to turn up by chance, so a match must come from this palette.
        dark.setColor(QPalette::Base, QColor(20, 40, 60));
        dark.setColor(QPalette::WindowText, QColor(200, 180, 160));
        QApplication::setPalette(dark);
        // Only this check waits, running the event loop until the colour arrives. Those after it
        // expect text colour and list to have changed along with the background.
        QTRY_COMPARE(QColor::fromRgb(dialog.preview()->backgroundColor()), QColor(20, 40, 60));
        QCOMPARE(dialog.textColor(), bgrFromColor(QColor(200, 180, 160)));
        verifyStyle(dialog.preview()->list(), dialog.textColor());

        QPalette light = lightPalette();
        light.setColor(QPalette::Base, QColor(250, 250, 240));
        // A second switch shows that the dialog keeps following the palette and does not react
        // just once.
        QApplication::setPalette(light);
        QTRY_COMPARE(QColor::fromRgb(dialog.preview()->backgroundColor()), QColor(250, 250, 240));
        QCOMPARE(dialog.textColor(), bgrFromColor(light.color(QPalette::WindowText)));
        verifyStyle(dialog.preview()->list(), dialog.textColor());
    }

    // Lines break at seven eighths of the document's printable width.
    void wrapWidth_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::newRow("half-inch margins") << 720 << 720;
        QTest::newRow("wide margins") << 1440 << 2880;
    }
    void wrapWidth()
    {
        QFETCH(int, left);
        QFETCH(int, right);
        // Set before the dialog is built and given its text, because the wrap width comes from
        // these margins. On a page 12240 twips wide, margins of 720 leave 10800 and lines break at
        // 9450; margins of 1440 and 2880 leave 7920 and 6930.
        document().setMargins(MIntRect(left, 720, right, 720));
        const int printable = document().printableSize().width;
        const QString text = QStringLiteral(
            "Write each number in words and then again in numerals, check every answer twice and "
            "circle the ones that are not the same in both forms before you hand the sheet in.");
        const QStringList expected = wrapped(text, int(std::lround(printable * 7.0 / 8.0)));
        // These two checks guard the test itself: a text that fits on one line, or that breaks
        // alike at the full width, could not tell the two widths apart.
        QVERIFY(expected.size() > 1);
        QVERIFY(expected != wrapped(text, printable));

        MChangeDirectionsDlg dialog;
        dialog.setDirections(CString(text));
        QCOMPARE(lineCount(dialog.preview()->list()), int(expected.size()));
        QCOMPARE(lineTexts(dialog.preview()->list()), expected);
    }

    void runsOnControlTreeAlone()
    {
        const bool saved = formWidgetsSuppressed();
        // Has to come before the constructor, which decides whether real widgets are made. The
        // inner block destroys the dialog before the setting is put back.
        setFormWidgetsSuppressed(true);
        {
            MChangeDirectionsDlg dialog;
            QVERIFY(dialog.findChild<QPlainTextEdit*>() == nullptr);
            QCOMPARE(dialog.preview(), dialog.findChild<MMathListWidget*>(QStringLiteral("preview")));
            OvxWidget* node = dialog.form()->findByName(QStringLiteral("plainTextEdit"));
            QCOMPARE(node->accessibleName(), QStringLiteral("Directions"));

            dialog.setDirections(CString("Round to the nearest ten."));
            QCOMPARE(node->text(), QStringLiteral("Round to the nearest ten."));
            QCOMPARE(dialog.preview()->list().toPlainText().toQString(), QStringLiteral("Round to the nearest ten."));

            // Setting the text of the node does not renew the preview by itself; the dialog learns
            // of it through onFormEvent.
            node->setText(QStringLiteral("Round to the nearest hundred."));
            // An event from another node is ignored, so the preview still shows the old text
            // although the editor node already holds the new one.
            dialog.onFormEvent(dialog.form()->findByName(QStringLiteral("label")), 0);
            QCOMPARE(dialog.preview()->list().toPlainText().toQString(), QStringLiteral("Round to the nearest ten."));
            dialog.onFormEvent(node, 0);
            QCOMPARE(dialog.preview()->list().toPlainText().toQString(), QStringLiteral("Round to the nearest hundred."));

            // With no QPlainTextEdit present, the accepted text can only come from the node.
            dialog.accept();
            QCOMPARE(dialog.directions().toQString(), QStringLiteral("Round to the nearest hundred."));
        }
        setFormWidgetsSuppressed(saved);
    }
};

VELTO_TEST_CLASS(TstChangeDirectionsDlg)
#include "tst_changedirectionsdlg.moc"
