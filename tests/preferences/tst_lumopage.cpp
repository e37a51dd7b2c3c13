// The online-service page: its two boxes against the edited copy and Restore Defaults.

#include "mpreferencepagelumo.h"
#include "preferencepagekit.h"

// Checks each of the two boxes against its own field in the edited copy, once per row of
// addPageModeRows(). One test starts from the defaults and clicks; the other starts from their
// opposite and restores them.
class TstLumoPage : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAndClicks_data() { addPageModeRows(); }
    void defaultsAndClicks()
    {
        QFETCH(bool, bound);
        MPreferences start;
        start.setDefaults();
        PageUnderTest<MPreferencePageLumo> page(bound, start);
        QVERIFY(page.node("rememberEmail")->isChecked());
        QVERIFY(!page.node("autoSignOut")->isChecked());
        QVERIFY(page.page->okToAccept());

        page.click("rememberEmail");
        QCOMPARE(page.edited.lumoRememberEmail, 0);
        // The other field must still be 0 here, so a click that wrote both would be caught.
        QCOMPARE(page.edited.lumoAutoSignOut, 0);
        page.click("autoSignOut");
        QCOMPARE(page.edited.lumoAutoSignOut, 1);
        page.click("rememberEmail");
        QCOMPARE(page.edited.lumoRememberEmail, 1);
    }

    void restoreDefaults_data() { addPageModeRows(); }
    void restoreDefaults()
    {
        QFETCH(bool, bound);
        MPreferences start;
        start.setDefaults();
        // Both fields start opposite to the defaults of 1 and 0, so restoring has to write both
        // for the checks below to hold.
        start.lumoRememberEmail = 0;
        start.lumoAutoSignOut = 1;
        PageUnderTest<MPreferencePageLumo> page(bound, start);
        QVERIFY(!page.node("rememberEmail")->isChecked());
        QVERIFY(page.node("autoSignOut")->isChecked());
        page.page->restoreDefaults();
        QCOMPARE(page.edited.lumoRememberEmail, 1);
        QCOMPARE(page.edited.lumoAutoSignOut, 0);
        QVERIFY(page.node("rememberEmail")->isChecked());
        QVERIFY(!page.node("autoSignOut")->isChecked());
    }
};

VELTO_TEST_CLASS(TstLumoPage)
#include "tst_lumopage.moc"
