// For a person to look at: a worksheet with its answer key per percent topic, as pictures and a
// PDF in the test output folder (units and money, compound interest on two lines, the price lines
// of a sale).

#include "minterestgenerator.h"
#include "mmarkupdiscounttaxgenerator.h"
#include "mpercentchangegenerator.h"
#include "mpercentgenerator.h"
#include "topictestkit.h"

#include <QTest>

// Writes one worksheet per data row. The row's name picks a branch that fills a title and two
// generator sets, each with settings changed by its lambda, and the sets go together to the kit's
// writer under a file name built from the same row name. The test itself only checks that the
// writer reports no problem.
class TstPercentWorksheets : public QObject
{
    Q_OBJECT

private slots:
    void worksheets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("percents") << "percent-problems";
        QTest::newRow("percent change") << "percent-change";
        QTest::newRow("interest") << "interest";
        QTest::newRow("markup") << "markup-discount-tax";
    }
    void worksheets()
    {
        QFETCH(QString, name);
        QList<MGenerator*> sets;
        QString title;
        if (name == QLatin1String("percent-problems")) {
            title = QStringLiteral("Percent Problems");
            // The second argument runs from 1 to 8 over the eight calls in this method, so no two
            // sets share it; a new set should take a fresh number.
            sets << worksheetSet<MPercentGenerator>(8, 1, [](MPercentGenerator& g) {
                g.m_bUseUnits = 1;
                g.m_bMultipleChoice = 1;
            });
            sets << worksheetSet<MPercentGenerator>(6, 2, [](MPercentGenerator& g) { g.m_nSizeIndex = 8; });
        } else if (name == QLatin1String("percent-change")) {
            title = QStringLiteral("Finding Percent Change");
            sets << worksheetSet<MPercentChangeGenerator>(8, 3, [](MPercentChangeGenerator& g) {
                g.m_bUseUnits = 1;
                g.m_bMultipleChoice = 1;
            });
            sets << worksheetSet<MPercentChangeGenerator>(6, 4, [](MPercentChangeGenerator& g) {
                g.m_bRoundToTenth = 0;
                g.m_bAbove100 = 1;
            });
        } else if (name == QLatin1String("interest")) {
            title = QStringLiteral("Simple and Compound Interest");
            sets << worksheetSet<MInterestGenerator>(6, 5, [](MInterestGenerator& g) {
                g.m_bWholeYears = 0;
                g.m_bMultipleChoice = 1;
            });
            // The second set turns on the monthly and daily settings together with fractional
            // years and percents, which the first set leaves at their defaults apart from the
            // years.
            sets << worksheetSet<MInterestGenerator>(8, 6, [](MInterestGenerator& g) {
                g.m_bCompound = 1;
                g.m_bWholeYears = 0;
                g.m_bWholePercents = 0;
                g.m_bMonthly = 1;
                g.m_bDaily = 1;
            });
        } else {
            // This branch takes whatever name the three tests above did not match. A new data row
            // without its own branch would therefore write markup questions under the new name.
            title = QStringLiteral("Markup, Discount, and Tax");
            sets << worksheetSet<MMarkupDiscountTaxGenerator>(6, 7, [](MMarkupDiscountTaxGenerator& g) {
                g.m_bMarkup = 1;
                g.m_bTax = 1;
                g.m_bMultipleChoice = 1;
            });
            sets << worksheetSet<MMarkupDiscountTaxGenerator>(6, 8, [](MMarkupDiscountTaxGenerator& g) {
                g.m_bUseNames = 0;
            });
        }
        // The row name becomes part of the output name, for example percents-interest, so distinct
        // rows must keep distinct names or they would share one output.
        QVERIFY_KIT(worksheetWrittenProblem(QStringLiteral("percents-") + name, sets, title));
    }
};

VELTO_TEST_CLASS(TstPercentWorksheets)
#include "tst_percentworksheets.moc"
