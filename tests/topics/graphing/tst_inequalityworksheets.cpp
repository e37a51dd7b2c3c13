// A worksheet for a person to look at: a solve-and-graph number line question, a shaded linear
// inequality with its blue and grey choices, and one question of each transformation task with
// its answer key.

#include "mgraphinequalitiesgenerator.h"
#include "mgraphlinearinequalitygenerator.h"
#include "mtransformationsgenerator.h"
#include "topictestkit.h"

#include <QTest>

class TstInequalityWorksheets : public QObject
{
    Q_OBJECT

private slots:
    void inequalitiesAndTransformations()
    {
        QList<MGenerator*> sets;
        sets << worksheetSet<MGraphInequalitiesGenerator>(1, 8400, [](MGraphInequalitiesGenerator& s) {
            s.p_nNegation = 2;
            s.p_bProvideGraph = 1;
        });
        sets << worksheetSet<MInequalityForGraphGenerator>(1, 8401, [](MInequalityForGraphGenerator& s) {
            s.p_bMultipleChoice = 1;
        });
        sets << worksheetSet<MGraphLinearInequalityGenerator>(1, 8402, [](MGraphLinearInequalityGenerator& s) {
            s.p_bMultipleChoice = 1;
        });
        for (int task = 0; task <= 2; ++task) {
            sets << worksheetSet<MTransformationsGenerator>(1, 8410 + task, [task](MTransformationsGenerator& s) {
                s.p_nTaskType = task;
                s.p_bMultipleChoice = task == 0 ? 1 : 0;
            });
        }
        QVERIFY_KIT(worksheetWrittenProblem(QStringLiteral("graphing-inequalities-transformations"), sets,
                                            QStringLiteral("Inequalities and Transformations"), 1));
    }
};

VELTO_TEST_CLASS(TstInequalityWorksheets)
#include "tst_inequalityworksheets.moc"
