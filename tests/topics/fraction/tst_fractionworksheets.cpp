// For a person to look at: a worksheet with its answer key per fraction topic, as pictures and a
// PDF in the test output folder (mixed numbers, both ways of writing a division, the three product
// notations).

#include "maddrationalgenerator.h"
#include "mdividerationalgenerator.h"
#include "mmultiplyrationalgenerator.h"
#include "msimplifyingnumericfractionsgenerator.h"
#include "topictestkit.h"

#include <QTest>

// Builds one worksheet per data row by filling a list of configured question generators and
// handing the list, with a title and an output name, to the test kit. Qt Test calls
// worksheets_data() first and then runs worksheets() once for each row it added, so the row's
// string alone decides which generators are set up. The single check is on the result of writing
// the sheet; no expected answers are compared here.
class TstFractionWorksheets : public QObject
{
    Q_OBJECT

private slots:
    void worksheets_data()
    {
        // The column's name and type must match the QFETCH in worksheets(), which looks the value
        // up by that name at run time.
        QTest::addColumn<QString>("name");
        QTest::newRow("adding") << "adding-and-subtracting";
        QTest::newRow("simplifying") << "simplifying-fractions";
        QTest::newRow("multiplying") << "multiplying";
        QTest::newRow("dividing") << "dividing";
    }
    void worksheets()
    {
        QFETCH(QString, name);
        // Sets are appended in order, and their second arguments run from 1 to 10 across the
        // topics without a repeat. Keep a new set's number distinct too.
        QList<MGenerator*> sets;
        QString title;
        if (name.startsWith(QLatin1String("adding"))) {
            title = QStringLiteral("Adding and Subtracting");
            sets << worksheetSet<MAddRationalGenerator>(8, 1, [](MAddRationalGenerator& g) {
                g.m_nNumberType = 3;
                g.m_nNumbersInvolved = 1;
                g.m_bMultipleChoice = 1;
            });
            sets << worksheetSet<MAddRationalGenerator>(6, 2, [](MAddRationalGenerator& g) { g.m_nNumberType = 1; });
        } else if (name.startsWith(QLatin1String("simplifying"))) {
            title = QStringLiteral("Simplifying Numeric Fractions");
            sets << worksheetSet<MSimplifyingNumericFractionsGenerator>(8, 3,
                                                                        [](MSimplifyingNumericFractionsGenerator& g) {
                                                                            g.m_nFractionFormat = 1;
                                                                            g.m_bMultipleChoice = 1;
                                                                        });
            sets << worksheetSet<MSimplifyingNumericFractionsGenerator>(
                6, 4, [](MSimplifyingNumericFractionsGenerator& g) { g.m_nFractionFormat = 4; });
        } else if (name == QLatin1String("multiplying")) {
            title = QStringLiteral("Multiplying Rational Numbers");
            // One set per product style, numbered 5, 6 and 7. Style 1 gives number type 0 with
            // multiple choice on; styles 0 and 2 give type 3 with it off, since style % 2 is 0 for
            // both.
            for (int style = 0; style <= 2; ++style) {
                sets << worksheetSet<MMultiplyRationalGenerator>(6, 5 + unsigned(style),
                                                                 [style](MMultiplyRationalGenerator& g) {
                                                                     g.m_nNumberType = style == 1 ? 0 : 3;
                                                                     g.m_nProductStyle = style;
                                                                     g.m_nNumbersInvolved = style;
                                                                     g.m_bMultipleChoice = style % 2;
                                                                 });
            }
        } else {
            // Reached by any name not matched above, so a new data row needs its own branch or it
            // gets division questions under its own output name.
            title = QStringLiteral("Dividing Rational Numbers");
            for (int style = 0; style <= 1; ++style) {
                // Style 0 pairs with number type 2 and style 1 with type 3, as sets 8 and 9; the
                // set after the loop takes 10.
                sets << worksheetSet<MDivideRationalGenerator>(6, 8 + unsigned(style),
                                                               [style](MDivideRationalGenerator& g) {
                                                                   g.m_nNumberType = 2 + style;
                                                                   g.m_nDivisionStyle = style;
                                                                   g.m_bMultipleChoice = 1;
                                                               });
            }
            sets << worksheetSet<MDivideRationalGenerator>(6, 10, [](MDivideRationalGenerator& g) {
                g.m_nNumberType = 1;
                g.m_nDivisionStyle = 0;
            });
        }
        // The row's string becomes part of the output name, for example fractions-multiplying, so
        // rows need different strings to keep their names apart.
        QVERIFY_KIT(worksheetWrittenProblem(QStringLiteral("fractions-") + name, sets, title, 6));
    }
};

// The moc include that follows is needed because a Q_OBJECT class is defined in this source file,
// not in a header.
VELTO_TEST_CLASS(TstFractionWorksheets)
#include "tst_fractionworksheets.moc"
