// The "Default Heading" page: the student lines follow their labels until the teacher clicks
// their boxes, and Restore Defaults brings back the default heading.

#include "mpreferencepageheading.h"
#include "preferencepagekit.h"

// Drives the heading page through PageUnderTest, which takes the starting preferences and gives
// access to the page, its controls by name and the edited copy. A test types, clicks or restores,
// then compares the controls with the fields of that copy, so a change that reaches only one of
// the two fails. Four of the five tests read a bound flag from their data rows and repeat the same
// steps for it; formTexts() has no rows and reads the widgets of the bound form.
class TstHeadingPage : public QObject
{
    Q_OBJECT

private slots:
    void labelShowsItsLine_data()
    {
        addPageModeRows();
    }
    void labelShowsItsLine()
    {
        QFETCH(bool, bound);
        MPreferences p;
        p.setDefaults();
        PageUnderTest<MPreferencePageHeading> t(bound, p);
        QVERIFY(!t.node("showAdditionalLine")->isChecked());

        // The line starts hidden with its box unclicked, so a non-empty label checks the box and
        // stores 1 along with the text.
        t.type("additionalLineEdit", QStringLiteral("Seat"));
        QVERIFY(t.node("showAdditionalLine")->isChecked());
        QCOMPARE(t.edited.additionalLine, 1);
        QCOMPARE(t.edited.additionalLineLabel.toQString(), QStringLiteral("Seat"));

        // Emptying the label has to undo both, since the box has still not been clicked.
        t.type("additionalLineEdit", QString());
        QVERIFY(!t.node("showAdditionalLine")->isChecked());
        QCOMPARE(t.edited.additionalLine, 0);
        QVERIFY(t.edited.additionalLineLabel.isEmpty());
    }

    // Once the box is clicked, the label no longer moves it.
    void clickedLineKeepsItsBox_data()
    {
        QTest::addColumn<bool>("bound");
        QTest::addColumn<QString>("label");
        for (bool bound : {false, true}) {
            // The name line is on by default and the click turns it off, so "Student" is the label
            // that would check the box again if it still followed.
            QTest::addRow("%s: new label", pageModeName(bound)) << bound << QStringLiteral("Student");
            QTest::addRow("%s: label deleted", pageModeName(bound)) << bound << QString();
        }
    }
    void clickedLineKeepsItsBox()
    {
        QFETCH(bool, bound);
        QFETCH(QString, label);
        MPreferences p;
        p.setDefaults();
        PageUnderTest<MPreferencePageHeading> t(bound, p);
        t.click("showNameLine");
        QCOMPARE(t.edited.nameLine, 0);
        t.type("nameLineEdit", label);
        QVERIFY(!t.node("showNameLine")->isChecked());
        QCOMPARE(t.edited.nameLine, 0);
        QCOMPARE(t.edited.nameLineLabel.toQString(), label);
        // The other lines still follow their labels.
        t.type("dateLineEdit", QString());
        QCOMPARE(t.edited.dateLine, 0);
        QVERIFY(!t.node("showDateLine")->isChecked());
    }

    void editsWriteTheCopy_data()
    {
        addPageModeRows();
    }
    void editsWriteTheCopy()
    {
        QFETCH(bool, bound);
        MPreferences p;
        p.setDefaults();
        PageUnderTest<MPreferencePageHeading> t(bound, p);
        t.type("titleLineEdit", QString());
        QVERIFY(t.edited.title.isEmpty());
        t.type("subtitleLineEdit", QStringLiteral("Geometry"));
        QCOMPARE(t.edited.subtitle.toQString(), QStringLiteral("Geometry"));
        t.click("showVersionNumber");
        QCOMPARE(t.edited.versionLine, 0);
        t.click("showPeriodLine");
        QCOMPARE(t.edited.periodLine, 0);
        t.click("showPeriodLine");
        QCOMPARE(t.edited.periodLine, 1);
    }

    void restoreDefaults_data()
    {
        addPageModeRows();
    }
    void restoreDefaults()
    {
        QFETCH(bool, bound);
        // Starts from values that differ from the defaults, such as the title "Quiz" and a shown
        // additional line, so that restoring has something to change.
        PageUnderTest<MPreferencePageHeading> t(bound, changedPreferences());
        QCOMPARE(t.node("titleLineEdit")->text(), QStringLiteral("Quiz"));
        QVERIFY(t.node("showAdditionalLine")->isChecked());
        t.page->restoreDefaults();

        MPreferences defaults;
        defaults.setDefaults();
        // The expected subtitle is taken from the defaults and not spelled out here, so this makes
        // sure the comparisons below are against real text.
        QVERIFY(!defaults.subtitle.isEmpty());
        QCOMPARE(t.edited.title.toQString(), QStringLiteral("Assignment"));
        QCOMPARE(t.edited.subtitle.toQString(), defaults.subtitle.toQString());
        QCOMPARE(t.node("titleLineEdit")->text(), QStringLiteral("Assignment"));
        QCOMPARE(t.node("subtitleLineEdit")->text(), defaults.subtitle.toQString());
        // Each row pairs a box with its label field. The additional line is the odd one out: an
        // empty label goes with an unchecked box.
        const struct
        {
            const char* check;
            const char* edit;
            const char* label;
            bool shown;
        } lines[] = {{"showNameLine", "nameLineEdit", "Name", true},
                     {"showDateLine", "dateLineEdit", "Date", true},
                     {"showPeriodLine", "periodLineEdit", "Period", true},
                     {"showAdditionalLine", "additionalLineEdit", "", false}};
        for (const auto& line : lines) {
            QCOMPARE(t.node(line.check)->isChecked(), line.shown);
            QCOMPARE(t.node(line.edit)->text(), QLatin1String(line.label));
        }
        QCOMPARE(t.edited.nameLineLabel.toQString(), QStringLiteral("Name"));
        QCOMPARE(t.edited.periodLineLabel.toQString(), QStringLiteral("Period"));
        // With flags of 0 or 1, a sum of 3 is reached only when the name, date and period lines
        // are all on.
        QCOMPARE(t.edited.nameLine + t.edited.dateLine + t.edited.periodLine, 3);
        QCOMPARE(t.edited.additionalLine, 0);
        QVERIFY(t.edited.additionalLineLabel.isEmpty());
        QCOMPARE(t.edited.versionLine, 1);
        QVERIFY(t.node("showVersionNumber")->isChecked());
    }

    void formTexts()
    {
        PageUnderTest<MPreferencePageHeading> t(true, changedPreferences());
        QCOMPARE(t.page->windowTitle(), QStringLiteral("Default Heading"));
        // In a Qt button text && stands for one visible ampersand; a single & would mark a
        // shortcut key instead.
        QCOMPARE(t.widget<QAbstractButton>("showNameLine")->text(), QStringLiteral("Show name line && label it"));
        QCOMPARE(t.widget<QLineEdit>("periodLineEdit")->accessibleName(), QStringLiteral("Period line label"));
        QCOMPARE(t.widget<QLineEdit>("subtitleLineEdit")->text(), QStringLiteral("Algebra 2"));
    }
};

VELTO_TEST_CLASS(TstHeadingPage)
#include "tst_headingpage.moc"
