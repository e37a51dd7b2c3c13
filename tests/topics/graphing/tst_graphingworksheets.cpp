// A worksheet for a person to look at: one question of each complexity of each graphing topic,
// with its answer key (blue choice planes, red answer overlays, the systems' graph paper).

#include "meqsystemgraphinggenerator.h"
#include "mgraphlinegenerator.h"
#include "mlinearequationsgenerator.h"
#include "mslopegenerator.h"
#include "topictestkit.h"

#include <QTest>

// Builds one list of 18 generator sets and passes it to a single call that writes the worksheet.
// Four loops append to the list in turn, each stepping one setting and deriving the others from
// its counter, so formats and forms vary without every combination being tried.
class TstGraphingWorksheets : public QObject
{
    Q_OBJECT

private slots:
    void everyComplexityOnAPage()
    {
        QList<MGenerator*> sets;
        for (int complexity = 0; complexity <= 3; ++complexity) {
            sets << worksheetSet<MGraphLineGenerator>(1, 8300 + complexity, [complexity](MGraphLineGenerator& s) {
                s.p_nComplexity = complexity;
                s.p_bMultipleChoice = complexity >= 2 ? 1 : 0;
                // Complexity 3 is the one without a graph; being also multiple choice, it shows
                // planes only as choices.
                s.p_bProvideGraph = complexity != 3 ? 1 : 0;
            });
        }
        for (int complexity = 0; complexity <= 4; ++complexity) {
            sets << worksheetSet<MSlopeGenerator>(1, 8310 + complexity, [complexity](MSlopeGenerator& s) {
                s.p_nComplexity = complexity;
                // Complexities 0 to 4 take forms 0, 1, 2, 0, 1, while odd ones are multiple
                // choice.
                s.p_nEquationForm = complexity % 3;
                s.p_bMultipleChoice = complexity % 2;
            });
        }
        for (int given = 0; given <= 5; ++given) {
            sets << worksheetSet<MLinearEquationsGenerator>(1, 8320 + given, [given](MLinearEquationsGenerator& s) {
                s.p_nGiven = given;
                // Only given 3 takes answer form 0.
                s.p_nAnswerForm = given == 3 ? 0 : 1;
                s.p_bMultipleChoice = given % 2;
            });
        }
        for (int range = 0; range <= 2; ++range) {
            sets << worksheetSet<MEqSystemGraphingGenerator>(1, 8330 + range, [range](MEqSystemGraphingGenerator& s) {
                s.p_nRange = range;
                s.p_nForm = range;
                s.p_bProvideGraph = 1;
                // Ranges 0 and 2 stay free response.
                s.p_bMultipleChoice = range == 1 ? 1 : 0;
            });
        }
        QVERIFY_KIT(worksheetWrittenProblem(QStringLiteral("graphing-topics"), sets, QStringLiteral("Graphing"), 1));
    }
};

VELTO_TEST_CLASS(TstGraphingWorksheets)
#include "tst_graphingworksheets.moc"
