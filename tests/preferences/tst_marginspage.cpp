// The "Default Page Settings" page: margins shown in inches or centimetres and stored in twips,
// the turn of the margins with the orientation, the paper size and the remembered unit.

#include "mpreferencepagemargins.h"
#include "preferencepagekit.h"
#include "prompts.h"

namespace {

// Works from both ends of the conversion: a test puts twips into an MPreferences and reads the
// boxes, or enters numbers in the boxes and reads twips from the edited copy. The unit is shared
// state, kept in QSettings under this key and not in MPreferences, so it outlives a page and a
// test. init() therefore removes it before each row, and a test that wants centimetres from the
// start writes it before building its PageUnderTest. The message prompt is shared too; the one
// test that replaces it clears it again.
const QString marginUnitsSetting = QStringLiteral("Defaults/MarginUnits");

// Takes twips in the order left, top, right, bottom, which the QList rows below use as well; the
// other preferences stay at their defaults.
MPreferences marginPreferences(int left, int top, int right, int bottom)
{
    MPreferences p;
    p.setDefaults();
    p.margins.set(left, top, right, bottom);
    return p;
}

// Expects the values in the unit the page shows. A failed QCOMPARE returns from this helper only:
// the test is marked as failed, but the caller goes on to its next line.
void compareMarginBoxes(const PageUnderTest<MPreferencePageMargins>& t, double left, double top, double right,
                        double bottom)
{
    QCOMPARE(t.node("leftMargin")->value(), left);
    QCOMPARE(t.node("topMargin")->value(), top);
    QCOMPARE(t.node("rightMargin")->value(), right);
    QCOMPARE(t.node("bottomMargin")->value(), bottom);
}

} // namespace

class TstMarginsPage : public QObject
{
    Q_OBJECT

private slots:
    void init() { QSettings().remove(marginUnitsSetting); }
    // A page writes the key when it goes, so the last row leaves one behind that init() no longer
    // clears.
    void cleanupTestCase() { QSettings().remove(marginUnitsSetting); }

    void defaults_data() { addPageModeRows(); }
    void defaults()
    {
        QFETCH(bool, bound);
        MPreferences p;
        p.setDefaults();
        PageUnderTest<MPreferencePageMargins> t(bound, p);
        // At 1440 twips to the inch the default 972, 576, 720 and 432 give 0.675, 0.4, 0.5 and
        // 0.3.
        compareMarginBoxes(t, 0.675, 0.4, 0.5, 0.3);
        QCOMPARE(t.node("paperSize")->currentIndex(), 0);
        QCOMPARE(t.node("pageOrientation")->currentIndex(), 0);
        QCOMPARE(t.node("unitsCombo")->currentIndex(), 0);
        QCOMPARE(t.node("leftMargin")->maximum(), 8.0);
        QCOMPARE(t.node("topMargin")->maximum(), 10.0);
        QCOMPARE(preferenceFields(t.edited), preferenceFields(p));
    }

    // value x twips per unit, truncated toward zero
    void typedMargins_data()
    {
        QTest::addColumn<bool>("bound");
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("box");
        QTest::addColumn<double>("typed");
        QTest::addColumn<int>("twips");
        // A centimetre is 1440 / 2.54 = 566.93 twips, so 15 cm make 8503.9 and store 8503. In
        // inches, 0.694 x 1440 = 999.36 stores 999.
        for (bool bound : {false, true}) {
            const char* m = pageModeName(bound);
            QTest::addRow("%s: 1 in", m) << bound << 0 << "leftMargin" << 1.0 << 1440;
            QTest::addRow("%s: 0.694 in", m) << bound << 0 << "topMargin" << 0.694 << 999;
            // The exact product is 252, but 0.175 has no exact double, and multiplying in double
            // lands just below 252, which would truncate to 251. The row holds the page to 252.
            QTest::addRow("%s: 0.175 in", m) << bound << 0 << "rightMargin" << 0.175 << 252;
            QTest::addRow("%s: 2.54 cm", m) << bound << 1 << "leftMargin" << 2.54 << 1440;
            QTest::addRow("%s: 15 cm", m) << bound << 1 << "bottomMargin" << 15.0 << 8503;
            QTest::addRow("%s: 1 cm", m) << bound << 1 << "rightMargin" << 1.0 << 566;
        }
    }
    void typedMargins()
    {
        QFETCH(bool, bound);
        QFETCH(int, units);
        QFETCH(QString, box);
        QFETCH(double, typed);
        QFETCH(int, twips);
        QSettings().setValue(marginUnitsSetting, units);
        MPreferences p;
        p.setDefaults();
        PageUnderTest<MPreferencePageMargins> t(bound, p);
        t.enter(box.toLatin1().constData(), typed);
        // Picks the one stored margin that belongs to the box. The last branch takes any other
        // name as the bottom margin, so a new row has to spell one of the four names exactly.
        const int stored = box == QLatin1String("leftMargin")  ? t.edited.margins.left
                           : box == QLatin1String("topMargin") ? t.edited.margins.top
                           : box == QLatin1String("rightMargin") ? t.edited.margins.right
                                                                  : t.edited.margins.bottom;
        QCOMPARE(stored, twips);
    }

    // To landscape the bottom edge becomes the left edge; portrait turns back.
    void orientationTurnsMargins_data()
    {
        QTest::addColumn<bool>("bound");
        QTest::addColumn<QList<int>>("portrait");
        QTest::addColumn<QList<int>>("landscape");
        QTest::addColumn<QList<int>>("back");
        for (bool bound : {false, true}) {
            const char* m = pageModeName(bound);
            // Read as left, top, right, bottom: the left 972 moves to the top, the top 576 to the
            // right, the right 720 to the bottom and the bottom 432 to the left.
            QTest::addRow("%s: defaults", m) << bound << QList<int>{972, 576, 720, 432} << QList<int>{432, 972, 576, 720}
                                            << QList<int>{972, 576, 720, 432};
            // 1000 twips are 0.6944 inches and show as 0.694, which stores 999 once the margins
            // turn. Turning back shows 0.694 again and keeps 999.
            QTest::addRow("%s: 1000 twips", m) << bound << QList<int>{1000, 576, 720, 432}
                                              << QList<int>{432, 999, 576, 720} << QList<int>{999, 576, 720, 432};
            QTest::addRow("%s: 0.175 in", m) << bound << QList<int>{252, 504, 720, 432}
                                            << QList<int>{432, 252, 504, 720} << QList<int>{252, 504, 720, 432};
            // 9 inches of top margin do not fit the 8-inch right box.
            QTest::addRow("%s: clamped", m) << bound << QList<int>{972, 12960, 720, 432}
                                           << QList<int>{432, 972, 11520, 720} << QList<int>{972, 11520, 720, 432};
        }
    }
    void orientationTurnsMargins()
    {
        QFETCH(bool, bound);
        QFETCH(QList<int>, portrait);
        QFETCH(QList<int>, landscape);
        QFETCH(QList<int>, back);
        PageUnderTest<MPreferencePageMargins> t(bound, marginPreferences(portrait[0], portrait[1], portrait[2], portrait[3]));
        auto margins = [&t] {
            return QList<int>{t.edited.margins.left, t.edited.margins.top, t.edited.margins.right, t.edited.margins.bottom};
        };
        QCOMPARE(margins(), portrait);
        t.choose("pageOrientation", 1);
        QCOMPARE(margins(), landscape);
        QCOMPARE(t.edited.defaultPageOrientation, 1);
        // The turn back starts from the margins as they are stored now, not from a remembered
        // portrait set, so what the first turn lost stays lost: 12960 comes back as 11520 and 1000
        // as 999.
        t.choose("pageOrientation", 0);
        QCOMPARE(margins(), back);
        QCOMPARE(t.edited.defaultPageOrientation, 0);
    }

    // Margins that each stay within their box but leave no room together are refused, with a
    // message, for the paper and orientation chosen.
    void marginsMustLeaveRoom_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QList<int>>("margins");
        QTest::addColumn<bool>("accepted");
        const QList<int> wide{11520, 576, 11520, 432};
        QTest::newRow("defaults") << 0 << 0 << QList<int>{972, 576, 720, 432} << true;
        QTest::newRow("8 in left and right on Letter") << 0 << 0 << wide << false;
        // Letter is 11 inches high and has nothing left after 10 + 1. Legal, in the next row, is
        // 14 inches high and keeps 3.
        QTest::newRow("10 in top and 1 in bottom on Letter") << 0 << 0 << QList<int>{972, 14400, 720, 1440} << false;
        QTest::newRow("10 in top and 1 in bottom on Legal") << 1 << 0 << QList<int>{972, 14400, 720, 1440} << true;
        // Being smaller than the paper is not enough: 8 of 8.5 inches leaves half an inch and is
        // refused. Landscape gives the same margins 11 inches of width and leaves 3.
        QTest::newRow("4 in left and right, Letter") << 0 << 0 << QList<int>{5760, 576, 5760, 432} << false;
        QTest::newRow("4 in left and right, Letter landscape") << 0 << 1 << QList<int>{5760, 576, 5760, 432} << true;
        // The closest refusal across the page: 9 of 11 inches leaves 2, while the 3 inches of the
        // row before are enough.
        QTest::newRow("5 in left and 4 in right, Letter landscape") << 0 << 1 << QList<int>{7200, 576, 5760, 432}
                                                                    << false;
        QTest::newRow("6 in top and 6 in bottom, Letter landscape") << 0 << 1 << QList<int>{972, 8640, 720, 8640}
                                                                    << false;
    }
    void marginsMustLeaveRoom()
    {
        QFETCH(int, paper);
        QFETCH(int, orientation);
        QFETCH(QList<int>, margins);
        QFETCH(bool, accepted);
        MPreferences p = marginPreferences(margins[0], margins[1], margins[2], margins[3]);
        p.defaultPageSize = paper;
        p.defaultPageOrientation = orientation;
        QStringList texts;
        // Records each text and answers Ok at once, so the messages can be counted afterwards.
        setMessagePrompt([&texts](QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                  QMessageBox::StandardButtons) {
            texts << text;
            return QMessageBox::Ok;
        });
        PageUnderTest<MPreferencePageMargins> t(false, p);
        const bool ok = t.page->okToAccept();
        // Has to come before the checks: a failing QCOMPARE returns at once, and the prompt would
        // then stay installed with a reference to texts, which is gone by that time.
        setMessagePrompt({});
        QCOMPARE(ok, accepted);
        // Also guards texts.at(0) below, since a refusal without a message stops the test here.
        QCOMPARE(texts.size(), accepted ? 0 : 1);
        if (!accepted)
            QVERIFY2(texts.at(0).contains(QStringLiteral("no room on the page")), qPrintable(texts.at(0)));
    }

    // A change of unit shows the stored margins again and never stores what a smaller limit clamps.
    void unitChangeStoresNothing_data() { addPageModeRows(); }
    void unitChangeStoresNothing()
    {
        QFETCH(bool, bound);
        QSettings().setValue(marginUnitsSetting, 1);
        MPreferences p;
        p.setDefaults();
        PageUnderTest<MPreferencePageMargins> t(bound, p);
        QCOMPARE(t.node("unitsCombo")->currentIndex(), 1);
        QCOMPARE(t.node("leftMargin")->maximum(), 20.0);
        QCOMPARE(t.node("bottomMargin")->maximum(), 25.0);
        t.enter("leftMargin", 15);
        QCOMPARE(t.edited.margins.left, 8503);

        t.choose("unitsCombo", 0);
        QCOMPARE(t.node("leftMargin")->value(), 5.905);
        QCOMPARE(t.node("leftMargin")->maximum(), 8.0);
        QCOMPARE(t.edited.margins.left, 8503);
        t.choose("unitsCombo", 1);
        // 8503 twips are 14.9984 cm. Writing the shown 14.998 back would give 8502.8 and store
        // 8502, so the next check would notice a unit change that stores what it shows.
        QCOMPARE(t.node("leftMargin")->value(), 14.998);
        QCOMPARE(t.edited.margins.left, 8503);
        QCOMPARE(t.edited.margins.top, 576);
    }

    // A stored margin beyond the box's limit is shown as the limit and stays stored.
    void marginBeyondLimit_data() { addPageModeRows(); }
    void marginBeyondLimit()
    {
        QFETCH(bool, bound);
        PageUnderTest<MPreferencePageMargins> t(bound, marginPreferences(20000, 576, 720, 432));
        QCOMPARE(t.node("leftMargin")->value(), 8.0);
        QCOMPARE(t.edited.margins.left, 20000);
    }

    void paperSize_data()
    {
        QTest::addColumn<bool>("bound");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        // The place in the box is not the stored code: Letter is index 0 and code 0, A4 index 1
        // and code 7, Legal index 2 and code 1. Code 5 has no entry, so it shows as Letter while
        // the copy keeps 5.
        for (bool bound : {false, true}) {
            const char* m = pageModeName(bound);
            QTest::addRow("%s: Letter", m) << bound << 0 << 0;
            QTest::addRow("%s: A4", m) << bound << 7 << 1;
            QTest::addRow("%s: Legal", m) << bound << 1 << 2;
            QTest::addRow("%s: unknown", m) << bound << 5 << 0;
        }
    }
    void paperSize()
    {
        QFETCH(bool, bound);
        QFETCH(int, stored);
        QFETCH(int, shown);
        MPreferences p;
        p.setDefaults();
        p.defaultPageSize = stored;
        PageUnderTest<MPreferencePageMargins> t(bound, p);
        QCOMPARE(t.node("paperSize")->currentIndex(), shown);
        QCOMPARE(t.edited.defaultPageSize, stored);
        // Letter comes last so that choosing it is a real change of index, also in the rows that
        // open at index 0.
        for (const auto& [index, code] : {std::pair{1, 7}, std::pair{2, 1}, std::pair{0, 0}}) {
            t.choose("paperSize", index);
            QCOMPARE(t.edited.defaultPageSize, code);
        }
    }

    void restoreKeepsTheUnit_data() { addPageModeRows(); }
    void restoreKeepsTheUnit()
    {
        QFETCH(bool, bound);
        PageUnderTest<MPreferencePageMargins> t(bound, changedPreferences());
        QCOMPARE(t.node("pageOrientation")->currentIndex(), 1);
        QCOMPARE(t.node("paperSize")->currentIndex(), 1);
        t.choose("unitsCombo", 1);
        t.page->restoreDefaults();
        QCOMPARE(t.node("unitsCombo")->currentIndex(), 1);
        // Restoring takes the orientation from landscape to portrait, but the margins must end up
        // as exactly the defaults and not be turned as they are when the orientation is chosen by
        // hand.
        QCOMPARE(t.edited.margins, MIntRect(972, 576, 720, 432));
        QCOMPARE(t.edited.defaultPageSize, 0);
        QCOMPARE(t.edited.defaultPageOrientation, 0);
        QCOMPARE(t.node("paperSize")->currentIndex(), 0);
        QCOMPARE(t.node("pageOrientation")->currentIndex(), 0);
        QCOMPARE(t.node("topMargin")->value(), 1.016); // 576 twips
    }

    // The unit is stored when the page goes, whether or not the dialog was accepted.
    void unitRemembered_data() { addPageModeRows(); }
    void unitRemembered()
    {
        QFETCH(bool, bound);
        MPreferences p;
        p.setDefaults();
        {
            // The inner block ends this page's life, so the setting below is read after the page
            // has written it.
            PageUnderTest<MPreferencePageMargins> t(bound, p);
            t.choose("unitsCombo", 1);
            QCOMPARE(t.edited.margins, p.margins);
        }
        QCOMPARE(QSettings().value(marginUnitsSetting).toInt(), 1);
        PageUnderTest<MPreferencePageMargins> next(bound, p);
        QCOMPARE(next.node("unitsCombo")->currentIndex(), 1);
        QCOMPARE(next.node("topMargin")->value(), 1.016);
    }

    // A stored unit the box does not offer opens in inches, and inches are written back.
    void storedUnitNotOffered_data()
    {
        QTest::addColumn<bool>("bound");
        QTest::addColumn<QVariant>("stored");
        for (bool bound : {false, true}) {
            // The box offers 0 for inches and 1 for centimetres. 2 and -1 lie just outside on
            // either side, and "cm" is text that does not convert to a number.
            QTest::addRow("%s: 2", pageModeName(bound)) << bound << QVariant(2);
            QTest::addRow("%s: -1", pageModeName(bound)) << bound << QVariant(-1);
            QTest::addRow("%s: text", pageModeName(bound)) << bound << QVariant(QStringLiteral("cm"));
        }
    }
    void storedUnitNotOffered()
    {
        QFETCH(bool, bound);
        QFETCH(QVariant, stored);
        QSettings().setValue(marginUnitsSetting, stored);
        MPreferences p;
        p.setDefaults();
        {
            PageUnderTest<MPreferencePageMargins> t(bound, p);
            QCOMPARE(t.node("unitsCombo")->currentIndex(), 0);
            // This is 972 twips in inches; in centimetres the box would show about 1.71.
            QCOMPARE(t.node("leftMargin")->value(), 0.675);
        }
        QCOMPARE(QSettings().value(marginUnitsSetting).toInt(), 0);
    }
};

VELTO_TEST_CLASS(TstMarginsPage)
#include "tst_marginspage.moc"
