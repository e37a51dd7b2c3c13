// The figures, graphs and charts of every geometry topic at its factory settings and each preset
// carry no label over another label or across a line that is not its own, and paint nothing
// outside the boxes the page measures for them.
// Printed on Letter paper, every question lies with its choices and its answer inside the
// printable area, and the key names a drawn choice (pagesWhole). The text read for a figure agrees
// with its drawing (spokenTextsAgree).

#include "manglerelationshipsgenerator.h"
#include "msimplecircle.h"
#include "msimplelinesegment.h"
#include "paintcheck.h"
#include "printedpagecheck.h"
#include "spokencheck.h"

#include <memory>

class TstGeometryLabels : public QObject
{
    Q_OBJECT

private slots:
    void pagesWhole_data() { addPrintedPageRows("geometry"); }
    void pagesWhole() { QVERIFY_KIT(printedPageRowProblem()); }
    // The same in other page setups: Letter, A4 and Legal, portrait and landscape, factory and
    // 2 in margins, 4 and 5 choices in Preferences, and made in one of them, then printed in
    // another after the page setup changed, one of each to a row; every question shows the
    // choices the teacher set.
    void pagesWholeInSetups_data() { addPrintedPageSetupRows("geometry"); }
    void pagesWholeInSetups() { QVERIFY_KIT(printedPageSetupRowProblem()); }

    void labelsClear_data() { addLabelCheckRows("geometry"); }
    void labelsClear()
    {
        const LabelCheckRowProblems found = labelCheckRowProblems();
        QVERIFY_KIT(found.collisions);
        QVERIFY_KIT(found.overflows);
    }

    // The text read for each figure, in either format, reads every number its labels show and
    // names the side each drawn height stands on.
    void spokenTextsAgree_data() { addLabelCheckRows("geometry"); }
    void spokenTextsAgree()
    {
        QVERIFY_KIT(spokenCheckRowProblem(QuestionMultipleChoice));
        QVERIFY_KIT(spokenCheckRowProblem(QuestionFreeResponse));
    }

    // With every figure and the extra measures on, a measure placed after the height's label can
    // land on it (about one figure in 150): such figures are drawn again.
    void areaMeasuresClearOfHeight_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("option");
        QTest::newRow("areas, hard") << QByteArray("MSimpleAreasGenerator") << QStringLiteral("hard") << -1;
    }
    void areaMeasuresClearOfHeight() { QVERIFY_KIT(labelCheckRowProblems(300).collisions); }

    // Questions beyond the suite's seeds whose figure once kept a label across a side (an angle's
    // expression over the next side of a quadrilateral, a prism's altitude measure with no clear
    // place on either side) or over another label (the lengths of a short side and its neighbour
    // at a sharp corner of a similar figure, small or big; a circle's radius or diameter length
    // with no place beside it that the circle leaves clear): such figures are drawn again. One
    // question each, as a worksheet of that seed starts.
    void labelsClearAtSeed_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<unsigned>("seed");
        for (const char* name : {"MQuadrilateralsGenerator", "MQuadrilateralAngleSumGenerator"})
            for (unsigned seed : {2083u, 2194u, 2255u, 3094u, 3120u, 3298u})
                QTest::addRow("%s/hard/%u", name, seed) << QByteArray(name) << QStringLiteral("hard") << seed;
        for (const char* name : {"MSurfaceAreaPrismsGenerator", "MVolumePrismsGenerator"})
            QTest::addRow("%s/factory/2106", name) << QByteArray(name) << QStringLiteral("factory") << 2106u;
        for (unsigned seed : {720203u, 809786u})
            QTest::addRow("MSimilarFiguresGenerator/hard/%u", seed)
                << QByteArray("MSimilarFiguresGenerator") << QStringLiteral("hard") << seed;
        QTest::newRow("MSimilarFiguresGenerator/factory/817249")
            << QByteArray("MSimilarFiguresGenerator") << QStringLiteral("factory") << 817249u;
        QTest::newRow("MCirclesGenerator/factory/900782") << QByteArray("MCirclesGenerator") << QStringLiteral("factory") << 900782u;
        QTest::newRow("MCirclesGenerator/medium/901007") << QByteArray("MCirclesGenerator") << QStringLiteral("medium") << 901007u;
    }
    void labelsClearAtSeed()
    {
        QFETCH(QByteArray, className);
        QFETCH(QString, preset);
        QFETCH(unsigned, seed);
        QVERIFY_KIT(labelcheck::seedCollisionsProblem(className, preset, seed));
    }

    // Each label of a relationship diagram lies nearer the vertex of the angle it names than any
    // other corner of the diagram, where it would read as that corner's angle: a wide expression
    // pushed far out of a narrow angle sends the diagram back to be drawn again.
    void relationshipLabelsAtTheirVertices_data()
    {
        QTest::addColumn<QString>("preset");
        for (const char* preset : {"factory", "easy", "medium", "hard"})
            QTest::newRow(preset) << QString::fromLatin1(preset);
    }
    void relationshipLabelsAtTheirVertices()
    {
        QFETCH(QString, preset);
        QString problem;
        std::unique_ptr<MGenerator> set =
            presetTopicSettings("MAngleRelationshipsGenerator", preset, QuestionMultipleChoice, &problem);
        auto* relationships = dynamic_cast<MAngleRelationshipsGenerator*>(set.get());
        QVERIFY2(relationships, qPrintable(problem));
        QStringList found;
        for (unsigned seed = 1; seed <= 300; ++seed) {
            threadSrand(seed);
            std::unique_ptr<MExpQuestion> q(set->generateQuestion());
            const MShape* diagram = q && q->questionMath().count() == 1 ? q->questionMath().at(0)->shape() : nullptr;
            if (!diagram) {
                found << QStringLiteral("seed %1: no diagram").arg(seed);
                continue;
            }
            const QPair<QString, MAngleSpec> angles[] = {
                {QStringLiteral("Angle A Label"), relationships->angleA()},
                {QStringLiteral("Angle B Label"), relationships->angleB()},
                {QStringLiteral("Reflex Angle Label"), relationships->outerAngle()}};
            for (const MLabel* label : MShape::labelList(diagram)) {
                for (const auto& [name, angle] : angles) {
                    if (label->name().toQString() != name)
                        continue;
                    const QString p =
                        labelcheck::angleLabelVertexProblem(*diagram, *label, QPointF(angle.vertex.x, angle.vertex.y));
                    if (!p.isEmpty())
                        found << QStringLiteral("seed %1: %2").arg(seed).arg(p);
                }
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 labels in 300 questions:\n  %2")
                                                 .arg(found.size())
                                                 .arg(found.mid(0, 8).join(QStringLiteral("\n  ")))));
    }

    // The painted-extent check names the element of a work figure that paints out of the figure's
    // box (a ring whose pen reaches out by half its width), and none of the others.
    void paintCheckNamesElement()
    {
        const auto question = [](int penWidth) {
            auto q = std::make_unique<MExpQuestion>();
            auto* figure = new MShape;
            auto* ring = new MSimpleCircle(1000, 1000, 400);
            ring->style().setWidth(penWidth);
            figure->addChild(ring);
            figure->addChild(new MSimpleLineSegment(700, 1000, 1300, 1000));
            q->setWorkShape(figure);
            return q;
        };
        QCOMPARE(paintcheck::questionOverflows(*question(15)), QStringList());
        const QStringList found = paintcheck::questionOverflows(*question(150));
        QCOMPARE(found.size(), 1);
        QVERIFY2(found.first().startsWith(QLatin1String("work figure leaves its box"))
                     && found.first().contains(QLatin1String("MSimpleCircle"))
                     && !found.first().contains(QLatin1String("MSimpleLineSegment")),
                 qPrintable(found.first()));
    }
};

VELTO_TEST_CLASS(TstGeometryLabels)
#include "tst_geometrylabels.moc"
