// The heading dialog: it edits a working copy of the document's heading, shows it in the preview
// and leaves the document alone whatever the outcome.

#include "mdocument.h"
#include "mheading.h"
#include "mheadingoptions.h"
#include "mheadingwidget.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxwidget.h"
#include "testregistry.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {

// The texts all differ, so a field loaded into the wrong control shows up. Of the five include
// flags set here only includePeriod is off, and the tests rely on that when they expect
// "showPeriod" to start unchecked and a click to turn it on.
MHeading sampleHeading()
{
    MHeading heading;
    heading.subtitle = CString(QStringLiteral("Algebra 1"));
    heading.title = CString(QStringLiteral("Fractions Quiz"));
    heading.nameLabel = CString(QStringLiteral("Name"));
    heading.dateLabel = CString(QStringLiteral("Date"));
    heading.periodLabel = CString(QStringLiteral("Period"));
    heading.additionalLabel = CString(QStringLiteral("Score"));
    heading.version = 3;
    heading.includeName = true;
    heading.includeDate = true;
    heading.includePeriod = false;
    heading.includeAdditional = true;
    heading.includeVersion = true;
    return heading;
}

// Searches the dialog's children at every depth by type and object name. A missing control ends
// the whole run through qFatal instead of failing one test, so callers use the result without a
// null check.
template <typename T>
T* control(QDialog& dialog, const char* name)
{
    T* widget = dialog.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

} // namespace

class TstHeadingOptions : public QObject
{
    Q_OBJECT

private slots:
    void loadsTheDocumentHeading()
    {
        MDocument document;
        // The heading must be in the document before the dialog is constructed, because the
        // controls are checked right after construction, without exec().
        document.heading() = sampleHeading();
        MHeadingOptions dialog(&document);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Modify Heading"));
        // The control names do not follow the field names: "title1" edits the subtitle and
        // "title2" edits the title.
        QCOMPARE(control<QLineEdit>(dialog, "title1")->text(), QStringLiteral("Algebra 1"));
        auto* title2 = control<QLineEdit>(dialog, "title2");
        QCOMPARE(title2->text(), QStringLiteral("Fractions Quiz"));
        // The whole title is selected from the start, so typing into the field replaces it.
        QCOMPARE(title2->selectedText(), QStringLiteral("Fractions Quiz"));
        QCOMPARE(title2->accessibleName(), QStringLiteral("Title 2"));
        QCOMPARE(control<QLineEdit>(dialog, "additionalLabel")->text(), QStringLiteral("Score"));
        QVERIFY(control<QCheckBox>(dialog, "showName")->isChecked());
        QVERIFY(!control<QCheckBox>(dialog, "showPeriod")->isChecked());
        QCOMPARE(control<QSpinBox>(dialog, "version")->value(), 3);
        // Equality holds here because version 3 lies inside the spin box's range; a value outside
        // it would already be changed in the copy.
        QVERIFY(!dialog.heading().differs(document.heading()));

        // The preview shows the working copy, never the document's heading.
        MHeadingWidget* preview = dialog.preview();
        QVERIFY(preview);
        QCOMPARE(preview->objectName(), QStringLiteral("preview"));
        // Compares addresses, not contents: the preview must point at the dialog's own heading
        // object, so that later edits show without handing it over again.
        QCOMPARE(preview->heading(), &dialog.heading());
        QCOMPARE(hostForm(&dialog), dialog.form());
    }

    void withoutDocumentKeepsTheDefaultHeading()
    {
        // A null document is accepted. The controls then show a default heading, with an empty
        // subtitle and the version switched off.
        MHeadingOptions dialog(nullptr);
        QVERIFY(control<QLineEdit>(dialog, "title1")->text().isEmpty());
        QVERIFY(!control<QCheckBox>(dialog, "showVersion")->isChecked());
        QCOMPARE(dialog.preview()->heading(), &dialog.heading());
    }

    // Edits reach the working copy at once; the document keeps its heading until the caller
    // takes the copy after OK.
    void editsAWorkingCopy_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void editsAWorkingCopy()
    {
        QFETCH(bool, ok);
        MDocument document;
        const MHeading original = sampleHeading();
        document.heading() = original;
        MHeadingOptions dialog(&document);

        // exec() blocks in its own event loop, so the edits are queued first and run once that
        // loop starts. Capturing by reference works because exec() returns before the captured
        // locals go out of scope.
        QTimer::singleShot(0, &dialog, [&] {
            auto* title1 = control<QLineEdit>(dialog, "title1");
            // Without the selection the typed letters would be added to "Algebra 1" instead of
            // replacing it.
            title1->selectAll();
            QTest::keyClicks(title1, QStringLiteral("Geometry"));
            control<QLineEdit>(dialog, "nameLabel")->clear();
            // A click toggles, so the outcome depends on sampleHeading(): the period goes from off
            // to on and the name from on to off.
            control<QCheckBox>(dialog, "showPeriod")->click();
            control<QCheckBox>(dialog, "showName")->click();
            control<QSpinBox>(dialog, "version")->setValue(12);
            // Checked while the dialog is still open, so an early write to the document is noticed
            // even if closing the dialog would undo it.
            QVERIFY(!document.heading().differs(original));
            control<QDialogButtonBox>(dialog, "buttonBox")
                ->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        });
        // exec() returns 1 for OK and 0 for Cancel, which is how a caller learns whether to take
        // the copy.
        QCOMPARE(dialog.exec(), ok ? 1 : 0);
        QVERIFY(!document.heading().differs(original));

        // The same values are expected in both rows: Cancel does not roll the working copy back,
        // so heading() alone does not tell whether the edits were confirmed.
        const MHeading& edited = dialog.heading();
        QCOMPARE(edited.subtitle.toQString(), QStringLiteral("Geometry"));
        QCOMPARE(edited.title.toQString(), QStringLiteral("Fractions Quiz"));
        QVERIFY(edited.nameLabel.toQString().isEmpty());
        QVERIFY(edited.includePeriod);
        // The label of a hidden line is kept.
        QVERIFY(!edited.includeName);
        QCOMPARE(edited.dateLabel.toQString(), QStringLiteral("Date"));
        QCOMPARE(edited.version, 12);
    }

    // The copy always holds what the spin box shows.
    void versionOutsideTheRange_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        // The rows pin the range to 1 through 99: 150 comes down to 99, 0 and -4 go up to 1, and
        // 42 passes unchanged.
        QTest::newRow("above") << 150 << 99;
        QTest::newRow("zero") << 0 << 1;
        QTest::newRow("negative") << -4 << 1;
        QTest::newRow("inside") << 42 << 42;
    }
    void versionOutsideTheRange()
    {
        QFETCH(int, stored);
        QFETCH(int, shown);
        MDocument document;
        document.heading().version = stored;
        MHeadingOptions dialog(&document);
        QCOMPARE(control<QSpinBox>(dialog, "version")->value(), shown);
        // The clamped number must reach the copy during loading, with no edit by the user. A
        // stored 150 therefore reads 99 in the spin box and in heading() alike.
        QCOMPARE(dialog.heading().version, shown);
    }

    // Without Qt widgets form events write the nodes' values into the copy.
    void runsOnControlTreeAlone()
    {
        const bool saved = formWidgetsSuppressed();
        // Has to be set before the dialog is constructed, since it decides whether the form gets
        // Qt widgets at all. The previous value is put back at the end for the tests that follow.
        setFormWidgetsSuppressed(true);
        {
            // The inner block destroys the dialog while widgets are still suppressed, before the
            // old setting returns.
            MDocument document;
            document.heading() = sampleHeading();
            document.heading().version = 120;
            MHeadingOptions dialog(&document);
            QVERIFY(dialog.findChild<QLineEdit*>() == nullptr);
            QVERIFY(dialog.preview());
            QCOMPARE(dialog.preview()->heading(), &dialog.heading());
            // The limit applies without a spin box too: 120 is stored and the copy holds 99.
            QCOMPARE(dialog.heading().version, 99);

            OvxForm* form = dialog.form();
            QCOMPARE(form->findByName(QStringLiteral("title2"))->text(), QStringLiteral("Fractions Quiz"));
            OvxWidget* period = form->findByName(QStringLiteral("periodLabel"));
            period->setText(QStringLiteral("Block"));
            // No Qt signal exists here to announce the change, so the test sets the node's value
            // and then passes the node to onFormEvent itself, which copies the value into the
            // heading.
            dialog.onFormEvent(period, 0);
            OvxWidget* showVersion = form->findByName(QStringLiteral("showVersion"));
            showVersion->setChecked(false);
            dialog.onFormEvent(showVersion, 0);
            OvxWidget* version = form->findByName(QStringLiteral("version"));
            version->setValue(7);
            dialog.onFormEvent(version, 0);
            // A node the dialog does not edit changes nothing.
            dialog.onFormEvent(form->findByName(QStringLiteral("groupBox")), 0);

            QCOMPARE(dialog.heading().periodLabel.toQString(), QStringLiteral("Block"));
            QVERIFY(!dialog.heading().includeVersion);
            QCOMPARE(dialog.heading().version, 7);
            // The document still has the label from sampleHeading(), so form events stop at the
            // working copy just as widget edits do.
            QCOMPARE(document.heading().periodLabel.toQString(), QStringLiteral("Period"));
        }
        setFormWidgetsSuppressed(saved);
    }
};

VELTO_TEST_CLASS(TstHeadingOptions)
#include "tst_headingoptions.moc"
