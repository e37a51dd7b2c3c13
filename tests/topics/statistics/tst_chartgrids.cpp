// Every mark of every chart the statistics topics draw (line and bar graphs, scatter, dot and
// box-and-whisker plots) lies inside the grid or number line it is read against.

#include "statkeys.h"
#include "topictestkit.h"

#include <QMap>
#include <QSet>
#include <QTest>

#include <memory>
#include <tuple>

class TstChartGrids : public QObject
{
    Q_OBJECT

private slots:
    // A value drawn above the top gridline or past the last tick reads as off the chart. Each
    // class at its factory settings and each preset in both formats and each option beyond the
    // presets, over seeded questions: question, choices and revealed answers.
    void chartsInsideTheirGrids_data()
    {
        QTest::addColumn<QByteArray>("className");
        for (const QByteArray& name : topicFamilyClasses("statistics"))
            QTest::newRow(name.constData()) << name;
    }
    void chartsInsideTheirGrids()
    {
        QFETCH(QByteArray, className);
        QList<std::tuple<QString, int, int>> rows;
        for (const char* preset : {"factory", "easy", "medium", "hard"})
            for (const int format : {int(QuestionFreeResponse), int(QuestionMultipleChoice)})
                rows << std::make_tuple(QString::fromLatin1(preset), format, -1);
        forEachOptionRow(className, QuestionMultipleChoice, [&rows](const QString& preset, int place, const QString&) {
            rows << std::make_tuple(preset, int(QuestionMultipleChoice), place);
        });
        const CatalogueScale scale = catalogueScale(8, 1 + unsigned(qHash(className) % 10000));
        // Per kind of chart: the questions that show one, and those with a mark off its grid.
        QMap<QString, int> shown, off;
        QStringList found;
        for (const auto& [preset, format, option] : rows) {
            QString problem;
            std::unique_ptr<MGenerator> set =
                optionTopicSet(className, preset, format, option, scale.count, scale.seed, &problem);
            QVERIFY_KIT(problem);
            for (int i = 0; i < set->questionCount(); ++i) {
                const MExpQuestion* q = set->questionAt(i);
                QVERIFY(q);
                QSet<QString> kinds;
                problem = statQuestionChartsOffGridProblem(*q, &kinds);
                for (const QString& kind : std::as_const(kinds)) {
                    ++shown[kind];
                    off[kind] += problem.startsWith(kind) || problem.contains(QStringLiteral(": ") + kind) ? 1 : 0;
                }
                if (!problem.isEmpty())
                    found << QStringLiteral("%1 %2 option %3, seed %4, question %5: %6")
                                 .arg(preset)
                                 .arg(format == QuestionMultipleChoice ? "mc" : "free")
                                 .arg(option)
                                 .arg(scale.seed)
                                 .arg(i + 1)
                                 .arg(problem);
            }
        }
        QStringList counts;
        for (auto it = shown.cbegin(); it != shown.cend(); ++it)
            counts << QStringLiteral("%1 of %2 %3 questions").arg(off.value(it.key())).arg(it.value()).arg(it.key());
        QVERIFY2(found.isEmpty(), qPrintable(counts.join(QStringLiteral(", ")) + QStringLiteral(":\n")
                                             + found.mid(0, 8).join(QLatin1Char('\n'))));
    }
};

VELTO_TEST_CLASS(TstChartGrids)
#include "tst_chartgrids.moc"
