// The "Units and Variables" page.

#include "mpreferencepageproblems.h"
#include "preferencepagekit.h"

class TstProblemsPage : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test row, so preferences saved by one row can't reach the next.
    void cleanup() { QSettings().remove(QStringLiteral("Defaults")); }

    void showsStoredValues_data()
    {
        QTest::addColumn<bool>("bound");
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("variables");
        QTest::addColumn<QString>("unitButton");
        QTest::addColumn<QString>("variableButton");
        // The four rows are repeated for both page modes, eight in all, and the mode in the name
        // keeps the row names distinct.
        for (bool bound : {false, true}) {
            const char* m = pageModeName(bound);
            QTest::addRow("%s: either, default", m) << bound << 0 << 0 << "radioButtonUnitsEither" << "radioButtonDefaultVar";
            QTest::addRow("%s: metric, x", m) << bound << 1 << 1 << "radioButtonUnitsMetric" << "radioButtonPreferX";
            QTest::addRow("%s: imperial", m) << bound << 2 << 0 << "radioButtonUnitsImperial" << "radioButtonDefaultVar";
            // Values outside the offered choices still select a button: 7 shows as imperial and 3
            // as preferring x, so neither group is left without a selection.
            QTest::addRow("%s: other values", m) << bound << 7 << 3 << "radioButtonUnitsImperial" << "radioButtonPreferX";
        }
    }
    void showsStoredValues()
    {
        QFETCH(bool, bound);
        QFETCH(int, units);
        QFETCH(int, variables);
        QFETCH(QString, unitButton);
        QFETCH(QString, variableButton);
        MPreferences p;
        p.setDefaults();
        p.units = units;
        p.variablePreference = variables;
        PageUnderTest<MPreferencePageProblems> t(bound, p);
        // Goes through all five buttons, so it proves both that the expected two are checked and
        // that the other three are not.
        for (const char* name : {"radioButtonUnitsEither", "radioButtonUnitsMetric", "radioButtonUnitsImperial",
                                 "radioButtonDefaultVar", "radioButtonPreferX"})
            QCOMPARE(t.node(name)->isChecked(), unitButton == QLatin1String(name) || variableButton == QLatin1String(name));
        // Showing a value mustn't rewrite it: a stored 7 is still 7 after the page has displayed
        // it as imperial.
        QCOMPARE(t.edited.units, units);
        QCOMPARE(t.edited.variablePreference, variables);
    }

    // A click writes the edited copy only; the saved preferences stay as they were.
    void clicksWriteTheCopy_data()
    {
        addPageModeRows();
    }
    void clicksWriteTheCopy()
    {
        QFETCH(bool, bound);
        // Saved and loaded again, so the page starts from values that really went through the
        // settings.
        MPreferences saved;
        saved.setDefaults();
        saved.units = 2;
        saved.save();
        MPreferences loaded;
        loaded.load();
        {
            // The page is destroyed at the end of this block, before the settings are read again,
            // so a write made on closing would be noticed too.
            PageUnderTest<MPreferencePageProblems> t(bound, loaded);
            QVERIFY(t.node("radioButtonUnitsImperial")->isChecked());
            t.click("radioButtonUnitsMetric");
            QCOMPARE(t.edited.units, 1);
            t.click("radioButtonUnitsEither");
            QCOMPARE(t.edited.units, 0);
            // Leaves the copy at 1, unlike the stored 2, so the final check can tell the two
            // apart.
            t.click("radioButtonUnitsMetric");
            t.click("radioButtonPreferX");
            QCOMPARE(t.edited.variablePreference, 1);
            t.click("radioButtonDefaultVar");
            QCOMPARE(t.edited.variablePreference, 0);
        }
        MPreferences again;
        again.load();
        QCOMPARE(again.units, 2);
    }

    void restoreDefaults_data()
    {
        addPageModeRows();
    }
    void restoreDefaults()
    {
        QFETCH(bool, bound);
        PageUnderTest<MPreferencePageProblems> t(bound, changedPreferences());
        // Has to update the buttons and the edited copy together; the checks below cover both
        // sides.
        t.page->restoreDefaults();
        QVERIFY(t.node("radioButtonUnitsEither")->isChecked());
        QVERIFY(t.node("radioButtonDefaultVar")->isChecked());
        QVERIFY(!t.node("radioButtonUnitsImperial")->isChecked());
        QCOMPARE(t.edited.units, 0);
        QCOMPARE(t.edited.variablePreference, 0);
    }
};

VELTO_TEST_CLASS(TstProblemsPage)
#include "tst_problemspage.moc"
