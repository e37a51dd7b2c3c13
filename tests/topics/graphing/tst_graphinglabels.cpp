// The figures, graphs and charts of every graphing topic at its factory settings and each preset
// carry no label over another label or across a line that is not its own, and paint nothing
// outside the boxes the page measures for them; an answer's plotted lines are drawn whole over the
// work plane's numbers, which the answered picture keeps.
// Printed on Letter paper, every question lies with its choices and its answer inside the
// printable area, and the key names a drawn choice (pagesWhole); so too on Letter and A4 with
// two-inch margins, the sets made while the page has them (pagesWholeAtWideMargins). The plain text
// of a revealed free-response question reads the planes drawn (planesReadAsDrawn).

#include "graphingchecks.h"
#include "paintcheck.h"
#include "printedpagecheck.h"
#include "spokencheck.h"
#include "widemarginscheck.h"

namespace {

// The numbers of the blank work plane that stand elsewhere on the answered one though no line, dot
// or label of the answer reaches within a pixel of them where they stood; a shading (filled, no
// outline) draws no line and tints what lies under it.
QStringList numbersMovedOffNothing(const MShape& blank, const MShape& answered, const MShape& answer)
{
    QList<labelcheck::Label> labels;
    QList<labelcheck::Art> art;
    labelcheck::collect(&answer, {}, &labels, &art);
    const QList<MLabel*> after = planeTickLabels(answered);
    QStringList moved;
    for (const MLabel* tick : planeTickLabels(blank)) {
        const auto same = std::find_if(after.cbegin(), after.cend(),
                                       [tick](const MLabel* a) { return a->name() == tick->name(); });
        if (same == after.cend()
            || ((*same)->anchor() == tick->anchor() && (*same)->alignment() == tick->alignment()))
            continue;
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        if (!tick->extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 1))
            continue;
        const double grow = labelcheck::tolerance;
        const QRectF box = QRectF(QPointF(minX, minY), QPointF(maxX, maxY)).adjusted(-grow, -grow, grow, grow);
        bool met = std::any_of(labels.cbegin(), labels.cend(),
                               [&box](const labelcheck::Label& other) { return other.box.intersects(box); });
        for (const labelcheck::Art& a : art)
            for (const QPolygonF& stroke : a.strokes)
                for (int k = 0; k + 1 < stroke.size() && !met; ++k)
                    met = labelcheck::segmentEntersBox(stroke[k], stroke[k + 1], box);
        if (!met)
            moved << tick->name().toQString().trimmed();
    }
    return moved;
}

} // namespace

class TstGraphingLabels : public QObject
{
    Q_OBJECT

private slots:
    void pagesWhole_data() { addPrintedPageRows("graphing"); }
    void pagesWhole() { QVERIFY_KIT(printedPageRowProblem()); }
    // Planes and lists of points made while the page has two-inch margins are made to fit it.
    void pagesWholeAtWideMargins_data() { addPrintedPageRows("graphing"); }
    void pagesWholeAtWideMargins() { QVERIFY_KIT(widemargins::rowProblem(printedpage::Letter)); }
    void pagesWholeOnA4AtWideMargins_data() { addPrintedPageRows("graphing"); }
    void pagesWholeOnA4AtWideMargins() { QVERIFY_KIT(widemargins::rowProblem(printedpage::A4)); }
    // The same in other page setups: Letter, A4 and Legal, portrait and landscape, factory and
    // 2 in margins, 4 and 5 choices in Preferences, and made in one of them, then printed in
    // another after the page setup changed, one of each to a row; every question shows the
    // choices the teacher set.
    void pagesWholeInSetups_data() { addPrintedPageSetupRows("graphing"); }
    void pagesWholeInSetups() { QVERIFY_KIT(printedPageSetupRowProblem()); }

    // Planes as choices stand two or three across, drawn to the room, and every question prints
    // the choices the teacher set: plotting points at the hard preset (planes of 20 units, 10
    // points), made in free response and changed to multiple choice, on Letter and A4 and with 5
    // choices, and in multiple choice on Letter landscape; the transformations at the factory
    // settings and the easy preset on Letter landscape and with 5 choices.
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
        const QStringList plot{QStringLiteral("Plot one or more points")};
        const int free = QuestionFreeResponse;
        const int mc = QuestionMultipleChoice;
        QTest::newRow("plotting points changed to mc, Letter")
            << QByteArray("MPlottingPointsGenerator") << "hard" << plot << free << true << 0 << false << 4;
        QTest::newRow("plotting points changed to mc, A4")
            << QByteArray("MPlottingPointsGenerator") << "hard" << plot << free << true << 7 << false << 4;
        QTest::newRow("plotting points changed to mc, 5 choices")
            << QByteArray("MPlottingPointsGenerator") << "hard" << plot << free << true << 0 << false << 5;
        QTest::newRow("plotting points mc, Letter landscape")
            << QByteArray("MPlottingPointsGenerator") << "hard" << QStringList() << mc << false << 0 << true << 4;
        for (const char* name : {"MTransformationsGenerator", "MTransformationTranslationGenerator",
                                 "MTransformationReflectionGenerator", "MTransformationRotationGenerator"}) {
            for (const char* preset : {"factory", "easy"}) {
                QTest::addRow("%s/%s, Letter landscape", name, preset)
                    << QByteArray(name) << QString::fromLatin1(preset) << QStringList() << mc << false << 0 << true << 4;
                QTest::addRow("%s/%s, 5 choices", name, preset)
                    << QByteArray(name) << QString::fromLatin1(preset) << QStringList() << mc << false << 0 << false << 5;
            }
        }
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
        for (const unsigned seed : {1u, 2u})
            QVERIFY_KIT(printedPageCaseProblem(className, preset, options, format, toMultipleChoice, setup, 4, seed));
    }

    // A teacher's worksheet of several families (polynomials with fractions in multiple choice,
    // lines to graph, points to plot on planes of 20 units, a data table with its model, a
    // stem-and-leaf plot, word problems), made on one page and printed on another after File >
    // Page Setup: every question prints whole, with its choices, clear of the questions of its own
    // set and of the others and of the footer, and the warning names exactly those out of the
    // area. In the suite a few changes in both directions, with VELTO_CHECK_SETUPS=all every one.
    void worksheetAfterPageSetup_data()
    {
        using printedpage::A4;
        using printedpage::Legal;
        using printedpage::Letter;
        using printedpage::Setup;
        QTest::addColumn<int>("made");
        QTest::addColumn<int>("printed");
        QList<printedpage::PageChange> changes;
        if (printedPageAllSetups()) {
            changes = printedpage::allPageChanges();
        } else {
            changes = {{Setup{A4, true, false, 5}, Setup{Letter, false, true, 5}},
                       {Setup{Letter, false, true, 4}, Setup{A4, true, false, 4}},
                       {Setup{A4, false, false, 4}, Setup{Letter, false, false, 4}},
                       {Setup{Letter, false, false, 5}, Setup{A4, false, false, 5}},
                       {Setup{Letter, false, false, 4}, Setup{Letter, true, false, 4}},
                       {Setup{Letter, true, false, 5}, Setup{Letter, false, false, 5}},
                       {Setup{Legal, false, false, 4}, Setup{Letter, false, true, 4}}};
        }
        for (const printedpage::PageChange& change : std::as_const(changes))
            QTest::newRow(qPrintable(change.name()))
                << printedpage::setupIndex(change.made) << printedpage::setupIndex(change.printed);
    }
    void worksheetAfterPageSetup()
    {
        QFETCH(int, made);
        QFETCH(int, printed);
        struct WorksheetSet
        {
            const char* className;
            const char* preset;
            int format;
            const char* option;   // a control beyond the preset, or null
            int count;
        };
        const int free = QuestionFreeResponse;
        const int mc = QuestionMultipleChoice;
        const WorksheetSet worksheet[] = {
            {"MAddPolynomialGenerator", "hard", mc, "Fractions", 4},
            {"MGraphLineGenerator", "factory", mc, nullptr, 2},
            {"MPlottingPointsGenerator", "hard", free, "Plot one or more points", 2},
            {"MApplyingStatModelsZPVGenerator", "medium", free, nullptr, 2},
            {"MStemLeafPlotGeneratorZPV", "medium", free, nullptr, 2},
            {"MTwoStepWordProblemsGenerator", "factory", free, nullptr, 3},
        };
        const printedpage::PageChange change{printedpage::allSetups().at(made), printedpage::allSetups().at(printed)};
        const printedpage::ProgramPage page(change.made);
        QVERIFY(page.stands());
        std::vector<std::unique_ptr<MGenerator>> sets;
        unsigned firstSeed = 0;
        for (const WorksheetSet& w : worksheet) {
            int place = -1;
            if (w.option)
                forEachOptionRow(w.className, w.format, [&](const QString& preset, int at, const QString& text) {
                    if (preset == QLatin1String(w.preset) && text == QLatin1String(w.option))
                        place = at;
                });
            QVERIFY2(!w.option || place >= 0, w.option);
            // Seeds as VELTO_CHECK_SEED says; as many questions as a worksheet has, at any scale.
            const unsigned seed = catalogueScale(w.count, unsigned(sets.size()) + 1).seed;
            if (sets.empty())
                firstSeed = seed;
            QString problem;
            sets.push_back(optionTopicSet(w.className, w.preset, w.format, place, w.count, seed, &problem));
            QVERIFY2(sets.back(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(w.className), problem)));
        }
        QVERIFY_KIT(printedPageChangeProblem(page, std::move(sets), change, firstSeed));
    }

    // Choice planes are sized to the page the set is made on: on A4 with 2 in margins (4.27 in
    // across) five of them stand two across in three rows and every question shows the five
    // choices the teacher set; planes of the size they have on Letter would leave some out.
    void choicePlanesSizedToNarrowPages_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QStringList>("options");
        const QStringList graph{QStringLiteral("Provide a graph")};
        for (const char* name : {"MGraphLineGenerator", "MGraphLinearInequalityGenerator"}) {
            QTest::addRow("%s/factory", name) << QByteArray(name) << QStringLiteral("factory") << QStringList();
            QTest::addRow("%s/hard with a graph", name) << QByteArray(name) << QStringLiteral("hard") << graph;
        }
    }
    void choicePlanesSizedToNarrowPages()
    {
        QFETCH(QByteArray, className);
        QFETCH(QString, preset);
        QFETCH(QStringList, options);
        const printedpage::Setup setup{printedpage::A4, false, true, 5};
        for (const unsigned seed : {1u, 2u})
            QVERIFY_KIT(printedPageCaseProblem(className, preset, options, QuestionMultipleChoice, false, setup, 3, seed,
                                               true));
    }

    // Plotting points at the hard preset (planes of 20 units a side, 10 points) with "Plot one or
    // more points" chosen, in free response, as questions 19 to 22 of a worksheet: each plane
    // prints whole inside the margins, and the warning before printing names none of them.
    void plottingPlanesPrintWhole()
    {
        int plot = -1;
        forEachOptionRow("MPlottingPointsGenerator", QuestionFreeResponse,
                         [&plot](const QString& preset, int place, const QString& text) {
                             if (preset == QLatin1String("hard") && text == QLatin1String("Plot one or more points"))
                                 plot = place;
                         });
        QVERIFY(plot >= 0);
        QString problem;
        std::unique_ptr<MGenerator> set =
            optionTopicSet("MPlottingPointsGenerator", "hard", QuestionFreeResponse, plot, 4, 1, &problem);
        QVERIFY_KIT(problem);
        MDocument document;
        printedpage::setUpLetterPortrait(document);
        document.setStartNumber(19);
        document.sets().addTail(set.release());
        document.renumberQuestionSets();
        const printedpage::Report report = printedpage::printedPageReport(document);
        QVERIFY2(report.faults.isEmpty(), qPrintable(report.faults.join(QLatin1Char('\n'))));
        QCOMPARE(report.questions, 4);
        QCOMPARE(document.questionsBeyondPrintableArea(), QList<int>());
    }

    // The plain text of a revealed free-response question names only the planes and number lines
    // drawn, and reads an answer drawn over the work plane on that plane with what it plots, not
    // on the plane of the multiple-choice answer.
    void planesReadAsDrawn_data() { addLabelCheckRows("graphing", QuestionFreeResponse); }
    void planesReadAsDrawn() { QVERIFY_KIT(plainTextAxesRowProblem()); }

    void labelsClear_data() { addLabelCheckRows("graphing"); }
    void labelsClear()
    {
        const LabelCheckRowProblems found = labelCheckRowProblems();
        QVERIFY_KIT(found.collisions);
        QVERIFY_KIT(found.overflows);
    }

    // A gap in a solid line reads as a dashed one, a strict inequality: an answer's plotted line,
    // ray or curve is one unbroken stroke across the window, in the answer figure and in the
    // answered picture, where the work plane's numbers under it move instead (labelsClear). The
    // classes that plot lines on their answer planes at these settings show some.
    void answerLinesWhole_data() { addLabelCheckRows("graphing"); }
    void answerLinesWhole()
    {
        QFETCH(QByteArray, className);
        QFETCH(QString, preset);
        QString problem;
        std::unique_ptr<MGenerator> set = presetTopicSettings(className, preset, QuestionFreeResponse, &problem);
        QVERIFY_KIT(problem);
        QStringList found;
        int plotted = 0;
        for (unsigned seed = 1; seed <= 12; ++seed) {
            threadSrand(seed);
            std::unique_ptr<MExpQuestion> q(set->generateQuestion());
            if (!q || !q->answerShape() || !q->workShape())
                continue;
            QList<QPair<const MShape*, QList<const MSimplePolyLine*>>> lines;
            graphingCollectLineFigures(*q->answerShape(), &lines);
            plotted += int(lines.size());
            const QString broken = graphingAnswerLinesProblem(*q);
            if (!broken.isEmpty())
                found << QStringLiteral("seed %1, %2: %3")
                             .arg(seed)
                             .arg(topickit::listPlainText(q->questionMath()), broken);
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.mid(0, 6).join('\n')));
        // Systems are solved on a plane only when the teacher asks for one: their key check looks.
        static const QList<QByteArray> plotting = {"MGraphLineGenerator", "MGraphLinearInequalityGenerator"};
        if (plotting.contains(className))
            QVERIFY2(plotted > 0, "no answer plane with a plotted line");
    }

    // The answered picture shows every number of the blank work plane: those under the answer's
    // line move clear of it, beside their ticks, those under its shading stay (only a number the
    // answer's ink meets moves); none is left out, crossed by a line or over another label. The classes that shade or plot lines on their answer
    // planes show some; each option beyond the presets in multiple choice, where it is listed.
    void answerPlaneNumbersKept_data() { addLabelCheckRows("graphing"); }
    void answerPlaneNumbersKept()
    {
        QFETCH(QByteArray, className);
        QFETCH(QString, preset);
        QFETCH(int, option);
        QString problem;
        std::unique_ptr<MGenerator> set = optionTopicSettings(
            className, preset, option < 0 ? QuestionFreeResponse : QuestionMultipleChoice, option, &problem);
        QVERIFY_KIT(problem);
        QStringList found;
        int answered = 0;
        for (unsigned seed = 1; seed <= 12; ++seed) {
            threadSrand(seed);
            std::unique_ptr<MExpQuestion> q(set->generateQuestion());
            if (!q || !q->answerShape() || !q->workShape())
                continue;
            ++answered;
            MShape both;
            q->workWithAnswer(&both);
            const auto* work = dynamic_cast<const MShape*>(both.childAt(0));
            QStringList shown, kept;
            for (const MLabel* tick : planeTickLabels(*q->workShape()))
                shown << tick->name().toQString();
            for (const MLabel* tick : planeTickLabels(*work))
                kept << tick->name().toQString();
            QStringList missing;
            for (const QString& name : shown)
                if (!kept.contains(name))
                    missing << name.trimmed();
            QStringList faults = labelcheck::figureCollisions(both);
            if (!missing.isEmpty())
                faults.prepend(QStringLiteral("left out: ") + missing.join(QLatin1String(", ")));
            const QStringList moved = numbersMovedOffNothing(*q->workShape(), *work, *q->answerShape());
            if (!moved.isEmpty())
                faults.prepend(QStringLiteral("moved though nothing of the answer meets them: ")
                               + moved.join(QLatin1String(", ")));
            if (!faults.isEmpty())
                found << QStringLiteral("seed %1, %2: %3")
                             .arg(seed)
                             .arg(topickit::listPlainText(q->questionMath()), faults.join(QLatin1String("; ")));
        }
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 of %2 answered planes:\n").arg(found.size()).arg(answered)
                                             + found.mid(0, 6).join('\n')));
        static const QList<QByteArray> plotting = {"MGraphLineGenerator", "MGraphLinearInequalityGenerator"};
        if (plotting.contains(className) && option < 0)
            QVERIFY2(answered > 0, "no answer drawn over a work plane");
    }
};

VELTO_TEST_CLASS(TstGraphingLabels)
#include "tst_graphinglabels.moc"
