// How the numbers of a printed choice are written, as the topics compare a wrong choice with the
// key: money, grouped digits, fractions and mixed numbers, several numbers of an expression, words.

#include "choiceforms.h"
#include "testregistry.h"

#include <QTest>

class TstPrintedNumberForms : public QObject
{
    Q_OBJECT

private slots:
    void forms_data();
    void forms();
};

void TstPrintedNumberForms::forms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("forms");
    QTest::newRow("decimal in a set") << QStringLiteral("{-5.33}") << QStringLiteral("2 places");
    QTest::newRow("whole money") << QStringLiteral("$19") << QStringLiteral("whole");
    QTest::newRow("money in cents") << QStringLiteral("$4.40") << QStringLiteral("2 places");
    QTest::newRow("grouped digits") << QStringLiteral("1,234.5 ft") << QStringLiteral("1 places");
    QTest::newRow("fraction") << QStringLiteral("-2/3") << QStringLiteral("fraction");
    QTest::newRow("mixed number") << QStringLiteral("{-3 1/4}") << QStringLiteral("mixed");
    QTest::newRow("point first") << QStringLiteral(".25") << QStringLiteral("2 places");
    QTest::newRow("terms of a sum") << QStringLiteral("-2.9rrrrr + 11.62rrrr - 7")
                                    << QStringLiteral("1 places, 2 places, whole");
    QTest::newRow("labelled lines") << QStringLiteral("Mode = 80 and 81.5 <b>Mean</b> = 4")
                                    << QStringLiteral("1 places, whole");
    QTest::newRow("no number") << QStringLiteral("no solution") << QString();
}

void TstPrintedNumberForms::forms()
{
    QFETCH(QString, text);
    QFETCH(QString, forms);
    QCOMPARE(choiceforms::printedNumberForms(text), forms);
}

VELTO_TEST_CLASS(TstPrintedNumberForms)
#include "tst_printednumberforms.moc"
