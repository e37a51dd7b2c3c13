// The fixed-size dialog base: title-bar hints and the fixed size taken from its layout.

#include "mfixedsizedialog.h"
#include "testregistry.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

class TstFixedSizeDialog : public QObject
{
    Q_OBJECT

private slots:
    void hasNoHelpButtonAndAFixedSizeHint()
    {
        // The flags are read from a dialog that was never shown, so they have to be set by its
        // constructor.
        MFixedSizeDialog dialog;
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        QVERIFY(dialog.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
        QVERIFY(dialog.windowFlags().testFlag(Qt::Dialog));
    }

    void fixedSizeComesFromTheLayout()
    {
        MFixedSizeDialog bare;
        bare.setMacFixedSize();   // no layout: nothing to fix
        QCOMPARE(bare.layout(), nullptr);

        MFixedSizeDialog dialog;
        // Giving the dialog as parent installs the layout, so setMacFixedSize() finds it through
        // layout(), unlike in the bare dialog above.
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel(QStringLiteral("A line of text"), &dialog));
        dialog.setMacFixedSize();
        QCOMPARE(layout->sizeConstraint(), QLayout::SetFixedSize);
        // SetFixedSize takes hold when the layout is activated, which showing does; Qt then sets
        // both size limits from the layout's size hint.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    }
};

VELTO_TEST_CLASS(TstFixedSizeDialog)
#include "tst_fixedsizedialog.moc"
