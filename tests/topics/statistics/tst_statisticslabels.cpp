// The figures, graphs and charts of every statistics topic at its factory settings and each preset
// carry no label over another label or across a line that is not its own, and paint nothing
// outside the boxes the page measures for them.
// Printed on Letter and on A4 paper, every question lies with its choices and its answer inside
// the printable area, and the key names a drawn choice (pagesWhole, pagesWholeOnA4).

#include "paintcheck.h"
#include "printedpagecheck.h"

class TstStatisticsLabels : public QObject
{
    Q_OBJECT

private slots:
    void pagesWhole_data() { addPrintedPageRows("statistics"); }
    void pagesWhole() { QVERIFY_KIT(printedPageRowProblem()); }
    // The same in other page setups: Letter, A4 and Legal, portrait and landscape, factory and
    // 2 in margins, 4 and 5 choices in Preferences, and made in one of them, then printed in
    // another after the page setup changed, one of each to a row; every question shows the
    // choices the teacher set.
    void pagesWholeInSetups_data() { addPrintedPageSetupRows("statistics"); }
    void pagesWholeInSetups() { QVERIFY_KIT(printedPageSetupRowProblem()); }

    // Plots as choices stand two or three across, drawn to the room, and every question prints the
    // choices the teacher set: stem-and-leaf plots on Letter with 4 and 5 choices and on Letter
    // landscape, dot plots on Letter landscape, box-and-whisker plots with 5 choices.
    void choicesAsTheTeacherSet_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("toMultipleChoice");
        QTest::addColumn<int>("paper");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("choices");
        const int mc = QuestionMultipleChoice;
        const QByteArray stemAndLeaf("MStemLeafPlotGeneratorZPV");
        QTest::newRow("stem-and-leaf") << stemAndLeaf << "medium" << QStringList() << mc << false << 0 << false << 4;
        QTest::newRow("stem-and-leaf, 5 choices")
            << stemAndLeaf << "medium" << QStringList() << mc << false << 0 << false << 5;
        QTest::newRow("stem-and-leaf, Letter landscape")
            << stemAndLeaf << "medium" << QStringList() << mc << false << 0 << true << 4;
        QTest::newRow("dot plots, Letter landscape")
            << QByteArray("MRepresentingDataGeneratorZPV") << "medium" << QStringList() << mc << false << 0 << true << 4;
        QTest::newRow("box-and-whisker, 5 choices")
            << QByteArray("MBoxWhiskersPlotGeneratorZPV") << "medium" << QStringList() << mc << false << 0 << false << 5;
    }
    void choicesAsTheTeacherSet()
    {
        QFETCH(QByteArray, className);
        QFETCH(QString, preset);
        QFETCH(QStringList, options);
        QFETCH(int, format);
        QFETCH(bool, toMultipleChoice);
        QFETCH(int, paper);
        QFETCH(bool, landscape);
        QFETCH(int, choices);
        const printedpage::Setup setup{paper, landscape, false, choices};
        QVERIFY_KIT(printedPageCaseProblem(className, preset, options, format, toMultipleChoice, setup, 12, 1));
    }
    // Statistical models on pages 4.5 in across (2 in margins): the data table and the scatter plot
    // stand one under the other where they do not fit side by side, and a table of the data alone
    // runs in rows of pairs, so that no question runs past the right margin.
    void statModelsOnNarrowPages_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("paper");
        // The medium preset shows both; its plot clicked off, the table alone.
        const QStringList noPlot{QStringLiteral("Provide a scatter plot with model")};
        QTest::newRow("table and plot, Letter") << QStringList() << int(printedpage::Letter);
        QTest::newRow("table and plot, A4") << QStringList() << int(printedpage::A4);
        QTest::newRow("table alone, Letter") << noPlot << int(printedpage::Letter);
        QTest::newRow("table alone, A4") << noPlot << int(printedpage::A4);
    }
    void statModelsOnNarrowPages()
    {
        QFETCH(QStringList, options);
        QFETCH(int, paper);
        const printedpage::Setup setup{paper, false, true, 4};
        QVERIFY_KIT(printedPageCaseProblem("MApplyingStatModelsZPVGenerator", QStringLiteral("medium"), options,
                                           QuestionFreeResponse, false, setup, 8, 1));
    }

    // Data lists, charts and dot plots are sized to the page's width: on A4, narrower than Letter.
    void pagesWholeOnA4_data() { addPrintedPageRows("statistics"); }
    void pagesWholeOnA4() { QVERIFY_KIT(printedPageRowProblem(printedpage::A4)); }

    void labelsClear_data() { addLabelCheckRows("statistics"); }
    void labelsClear()
    {
        const LabelCheckRowProblems found = labelCheckRowProblems();
        QVERIFY_KIT(found.collisions);
        QVERIFY_KIT(found.overflows);
    }
};

VELTO_TEST_CLASS(TstStatisticsLabels)
#include "tst_statisticslabels.moc"
