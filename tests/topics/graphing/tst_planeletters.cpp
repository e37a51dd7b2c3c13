// Letters beside points and the axis numbers of a plane keep clear of the plane's lines, dots and
// other labels; the label check's own collision finder is the judge.

#include "labelcheck.h"
#include "mexpquestion.h"
#include "mfancytext.h"
#include "mgeometrygraph.h"
#include "planeletters.h"
#include "pointpairs.h"

class TstPlaneLetters : public QObject
{
    Q_OBJECT

private slots:
    // A point letter whose rule puts it on an axis or gridline (straight out from the point, or on
    // the point itself at the origin) takes the first free diagonal instead.
    void letterLeavesLines_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QPointF>("ruleDirection");
        QTest::addColumn<QPointF>("placed");
        QTest::newRow("on the x-axis") << 3 << 0 << QPointF(1, 0) << QPointF(1, 1);
        QTest::newRow("on the negative y-axis") << 0 << -2 << QPointF(0, -1) << QPointF(-1, -1);
        QTest::newRow("origin") << 0 << 0 << QPointF(0, 0) << QPointF(1, 1);
    }
    void letterLeavesLines()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QPointF, ruleDirection);
        QFETCH(QPointF, placed);
        constexpr double distance = 40;
        std::unique_ptr<MGeometryGraph> plane(
            new MGeometryGraph(-5, 5, -5, 5, 2880, 2880, 1, 1, 1, 0, CString(), GraphUnitsPlain, GraphUnitsPlain, 0));
        MPoint at(x, y);
        plane->pointToPixels(&at);
        plane->addChild(new MPointElement(at));
        const MVector rule(ruleDirection.x(), ruleDirection.y());
        auto* letter = new MLabel(MMathObject(MFancyText("P", FancyTextItalic, 9, "Times New Roman", 0)),
                                  at + rule * distance, rule, CString("P"));
        plane->addChild(letter);
        QVERIFY2(!labelcheck::figureCollisions(*plane).isEmpty(), "the rule's place meets a line");

        LetterObstacles obstacles;
        obstacles.add(*plane);
        placeLetterClear(letter, at, distance, letterDirections(rule), obstacles);
        QCOMPARE(labelcheck::figureCollisions(*plane), QStringList());
        const MVector d = letter->direction().unit();
        QCOMPARE(QPointF(std::round(d.x * M_SQRT2), std::round(d.y * M_SQRT2)), placed);
    }

    // An axis number that the segment or its end point runs into moves across its axis or out from
    // it, or is left out where both sides are taken; the plane built the plain way shows the
    // collision.
    void axisNumbersLeaveSegment_data()
    {
        QTest::addColumn<QList<int>>("ends");
        QTest::newRow("end point on an x tick") << QList<int>{2, 0, -3, -4};
        QTest::newRow("end point on a y tick") << QList<int>{0, -4, 3, 2};
        QTest::newRow("end point on a negative x tick") << QList<int>{-2, 0, 1, -3};
        // Crossed on both sides of its axis: the number is left out.
        QTest::newRow("segment across an x tick") << QList<int>{2, 3, 2, -3};
        QTest::newRow("segment across a y tick") << QList<int>{-4, -2, 4, -2};
    }
    void axisNumbersLeaveSegment()
    {
        QFETCH(QList<int>, ends);
        std::unique_ptr<MGeometryGraph> plain(
            new MGeometryGraph(-5, 5, -5, 5, 1800, 1800, 1, 1, 1, 1, CString(), GraphUnitsPlain, GraphUnitsPlain, 0));
        MPoint p1(ends[0], ends[1]);
        MPoint p2(ends[2], ends[3]);
        plain->pointToPixels(&p1);
        plain->pointToPixels(&p2);
        plain->addChild(new MPointElement(p1));
        plain->addChild(new MPointElement(p2));
        auto* segment = new MSimpleLineSegment(p1, p2);
        segment->style().setWidth(24);
        plain->addChild(segment);
        QVERIFY2(!labelcheck::figureCollisions(*plain).isEmpty(), "an axis number meets the segment");

        std::unique_ptr<MGeometryGraph> graph(newSegmentGraph(ends[0], ends[1], ends[2], ends[3]));
        QCOMPARE(labelcheck::figureCollisions(*graph), QStringList());
    }

    // The answer drawn over a blank work plane: in the answered picture the work plane's numbers
    // under the answer's dots move clear and its gridlines leave a gap under the answer's letters;
    // the work plane the student gets stays as it was.
    void answerMakesRoomOnWorkPlane()
    {
        std::unique_ptr<MGeometryGraph> work(
            new MGeometryGraph(0, 10, 0, 10, 2880, 2880, 1, 1, 1, 1, CString(), GraphUnitsPlain, GraphUnitsPlain, 1));
        auto answer = std::make_unique<MShape>(CString("Answer"));
        for (const QPoint& p : {QPoint(7, 0), QPoint(0, 4)}) {
            MPoint at(p.x(), p.y());
            work->pointToPixels(&at);
            auto* dot = new MPointElement(at);
            dot->style().setWidth(90);
            answer->addChild(dot);
        }
        // A letter standing on the gridline x = 2.
        MPoint on(2, 5.5);
        work->pointToPixels(&on);
        answer->addChild(new MLabel(MMathObject(MFancyText("M", FancyTextItalic, 10, "Times New Roman", 0)), on,
                                    MVector(0, 1), CString()));
        const QStringList blankBefore = labelcheck::figureCollisions(*work);
        const int workChildren = work->childCount();

        MShape plain;
        plain.addShapeCopy(*work);
        plain.addShapeCopy(*answer);
        const QStringList before = labelcheck::figureCollisions(plain);
        QVERIFY2(before.filter(QStringLiteral("x = 7 Label")).size() == 1, qPrintable(before.join('\n')));
        QVERIFY2(before.filter(QStringLiteral("y = 4 Label")).size() == 1, qPrintable(before.join('\n')));
        QVERIFY2(before.filter(QStringLiteral("label \"M\"")).size() == 1, qPrintable(before.join('\n')));

        MExpQuestion q;
        q.setWorkShape(work.release());
        q.setAnswerShape(answer.release());
        MShape answered;
        q.workWithAnswer(&answered);
        QCOMPARE(labelcheck::figureCollisions(answered), QStringList());
        // Both numbers are still shown, and nothing of the blank work plane changed.
        const QList<MLabel*> numbers = planeTickLabels(*dynamic_cast<const MShape*>(answered.childAt(0)));
        QCOMPARE(numbers.size(), planeTickLabels(*q.workShape()).size());
        QCOMPARE(q.workShape()->childCount(), workChildren);
        QCOMPARE(labelcheck::figureCollisions(*q.workShape()), blankBefore);
    }
};

VELTO_TEST_CLASS(TstPlaneLetters)
#include "tst_planeletters.moc"
