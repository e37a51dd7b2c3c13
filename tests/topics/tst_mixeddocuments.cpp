// Worksheets holding a set of every topic class and custom questions with graphs reopen as they
// were saved, whatever the order of their sets: an object stored once may be referred to by a later
// set of another class.

#include "customquestionclasses.h"
#include "customquestionsets.h"
#include "topictestkit.h"

#include <random>
#include <vector>

class TstMixedDocuments : public QObject
{
    Q_OBJECT

private slots:
    // One set per class, its preset and format taking turns, then two custom sets.
    void initTestCase()
    {
        registerCustomQuestionClasses();
        const QList<CRuntimeClass*> records = topicClassRecords();
        const char* presets[] = {"factory", "easy", "medium", "hard"};
        for (int i = 0; i < records.size(); ++i) {
            const QByteArray name = records.at(i)->className().toQString().toLatin1();
            const int format = (i / 4) % 2 ? QuestionMultipleChoice : QuestionFreeResponse;
            QString problem;
            std::unique_ptr<MGenerator> set =
                presetTopicSet(name, QLatin1String(presets[i % 4]), format, 2, unsigned(i + 1), &problem);
            QVERIFY2(set, qPrintable(problem));
            m_sets.push_back(std::move(set));
        }
        m_sets.push_back(customQuestionSet(QStringLiteral("graph"), QuestionMultipleChoice));
        m_sets.push_back(customQuestionSet(QStringLiteral("work"), QuestionFreeResponse));
    }

    // A row per order and trip, so that no row comes near the test function time limit on a slow
    // machine.
    void documentRoundTrip_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("trip");
        const struct
        {
            const char* tag;
            const char* order;
            unsigned seed;
        } orders[] = {{"registration", "registration", 0},
                      {"reverse", "reverse", 0},
                      {"shuffled-1", "shuffled", 1},
                      {"shuffled-2", "shuffled", 2}};
        const char* trips[] = {"file", "undo", "archive copy"};
        for (const auto& order : orders) {
            for (int trip = 0; trip < 3; ++trip)
                QTest::addRow("all/%s/%s", order.tag, trips[trip])
                    << QString::fromLatin1(order.order) << order.seed << trip;
        }
    }
    void documentRoundTrip()
    {
        QFETCH(QString, order);
        QFETCH(unsigned, seed);
        QFETCH(int, trip);
        QList<MGenerator*> sets;
        for (const std::unique_ptr<MGenerator>& set : m_sets)
            sets << set.get();
        if (order == QLatin1String("reverse")) {
            std::reverse(sets.begin(), sets.end());
        } else if (order == QLatin1String("shuffled")) {
            std::mt19937 draw(seed);
            for (qsizetype i = sets.size() - 1; i > 0; --i)
                sets.swapItemsAt(i, qsizetype(draw() % quint32(i + 1)));
        }
        QVERIFY_KIT(setsRoundTripProblem(sets, {allDocumentTrips().at(trip)}));
    }

private:
    std::vector<std::unique_ptr<MGenerator>> m_sets;
};

VELTO_TEST_CLASS(TstMixedDocuments)
#include "tst_mixeddocuments.moc"
