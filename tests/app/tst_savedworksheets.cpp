// Worksheets saved by earlier builds, whose figures shared their point lists between copies (the
// archive wrote those points as references back to the first copy's): they open with every set and
// question, their choice planes whole, and from then on save, undo and copy without change. Damaged
// ones are refused at once, however long the log has grown.

#include "carchive.h"
#include "customquestionclasses.h"
#include "documentclasses.h"
#include "mdocument.h"
#include "mexpquestion.h"
#include "mgenerator.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mshape.h"
#include "msimplepolygon.h"
#include "processio.h"
#include "scopedlog.h"
#include "testregistry.h"
#include "topicclasses.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QString fixturePath(const char* name)
{
    return QStringLiteral(VELTO_APP_TEST_DATA_DIR "/") + QLatin1String(name);
}

// The point lists of every polygon in the figure, depth first.
void collectPolygons(const MShape& shape, QList<QList<MPoint>>& out)
{
    for (const MGeometryElement* child : shape.children()) {
        if (const auto* polygon = dynamic_cast<const MSimplePolygon*>(child))
            out.append(polygon->points());
        else if (const auto* inner = dynamic_cast<const MShape*>(child))
            collectPolygons(*inner, out);
    }
}

const MShape* choiceFigure(const MExpQuestion& question, int index)
{
    const MMathList* list = question.choice(index);
    for (int i = 0; list && i < list->count(); ++i) {
        if (const MShape* shape = list->at(i)->shape())
            return shape;
    }
    return nullptr;
}

QList<MGenerator*> setsOf(MDocument& document)
{
    QList<MGenerator*> sets;
    for (CPosition pos = document.sets().headPosition(); pos;)
        sets.append(static_cast<MGenerator*>(document.sets().next(pos)));
    return sets;
}

} // namespace

class TstSavedWorksheets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDocumentClasses();
        registerTopicClasses();
        registerCustomQuestionClasses();
    }

    void fixturesOpen_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("sets");
        QTest::newRow("one graphing-lines question") << fixturePath("graphing-lines-one-question.ovx-al")
                                                     << QStringList{"MGraphLineGenerator 1"};
        // Each set reopens as its own topic (not read-only) with every question it held.
        QTest::newRow("twenty-set worksheet")
            << fixturePath("unopenable-worksheet.ovx-al")
            << QStringList{"MRoundingIntegersGenerator 8",      "MScientificNotationGenerator 6",
                           "MAddFractionsGenerator 6",          "MMarkupDiscountTaxGenerator 4",
                           "MProportionWordProblemsGenerator 4", "MDividingExponentsGenerator 6",
                           "MMultiplyPolyGenerator 4",          "MMultiStepInequalitiesGenerator 6",
                           "MEqSystemGraphingGenerator 4",      "MGraphLineGenerator 4",
                           "MPlottingPointsGenerator 4",        "MDistanceGenerator 4",
                           "MAngleRelationshipsGenerator 4",    "MPythagoreanGenerator 4",
                           "MSimpleAreasGenerator 4",           "MVolumeSolidsGenerator 4",
                           "MBoxWhiskersPlotGeneratorZPV 2",    "MScatterPlotsZPVGenerator 2",
                           "MReadingDotPlotGeneratorZPV 2",     "MCustomQuestionGenerator 1"};
        // Made and saved through the window: twenty sets from every family.
        QTest::newRow("twenty sets of every family") << fixturePath("twenty-sets-every-family.ovx-al")
            << QStringList{"MOrderOfOpDecimalsGenerator 8",     "MGraphLineGenerator 6",
                           "MGraphLineGenerator 4",             "MGraphLinearInequalityGenerator 4",
                           "MReadingBarGraphGeneratorZPV 3",    "MPythagoreanGenerator 4",
                           "MAngleRelationshipsGenerator 4",    "MAddFractionsGenerator 6",
                           "MCustomQuestionGenerator 1",        "MCustomQuestionGenerator 1",
                           "MPercentChangeGenerator 4",         "MTwoStepEquationsGenerator 6",
                           "MPlottingPointsGenerator 3",        "MAreaTrianglesGenerator 4",
                           "MDistributivePropGenerator 4",      "MEqSystemGraphingGenerator 3",
                           "MReadingDotPlotGeneratorZPV 3",     "MVolumeCylindersGenerator 3",
                           "MSimilarFiguresGenerator 3",        "MBoxWhiskersPlotGeneratorZPV 2"};
    }

    void fixturesOpen()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, sets);

        MDocument document;
        document.reset();
        MDocument::LoadFailure failure;
        QVERIFY2(document.loadFromFile(file, &failure), qPrintable(failure.title + QLatin1String(": ") + failure.text));
        QStringList opened;
        for (MGenerator* set : setsOf(document))
            opened << QStringLiteral("%1 %2").arg(set->runtimeClass()->className().toQString()).arg(set->questionCount());
        QCOMPARE(opened, sets);

        // The choice planes of a question were copies of one plane: every one has its arrowheads,
        // drawn as in the first choice.
        int planes = 0;
        for (MGenerator* set : setsOf(document)) {
            for (int q = 0; q < set->questionCount(); ++q) {
                const MExpQuestion* question = set->questionAt(q);
                QVERIFY(question);
                const MShape* first = choiceFigure(*question, 0);
                if (!first)
                    continue;
                QList<QList<MPoint>> firstPolygons;
                collectPolygons(*first, firstPolygons);
                for (int c = 1; c < 5; ++c) {
                    const MShape* figure = choiceFigure(*question, c);
                    if (!figure)
                        continue;
                    QList<QList<MPoint>> polygons;
                    collectPolygons(*figure, polygons);
                    for (const QList<MPoint>& points : std::as_const(polygons))
                        QVERIFY2(!points.isEmpty(), qPrintable(set->className().toQString()));
                    if (polygons.size() == firstPolygons.size() && !polygons.isEmpty()) {
                        QCOMPARE(polygons.first(), firstPolygons.first());
                        ++planes;
                    }
                }
            }
        }
        QVERIFY(planes > 0);

        // Saved again and reopened, it is the same document, byte for byte (as the service gets it: no save time).
        QTemporaryDir folder;
        const QString again = folder.filePath(QStringLiteral("again.ovx-al"));
        QVERIFY(document.saveToFile(again));
        MDocument reopened;
        reopened.reset();
        QVERIFY2(reopened.loadFromFile(again, &failure), qPrintable(failure.text));
        QCOMPARE(reopened.serviceBytes(), document.serviceBytes());

        // The undo snapshot restores, and every set copies through the archive.
        MDocument restored;
        restored.reset();
        QVERIFY(restored.replaceFromCompressedBody(document.storeCompressedBody()));
        QCOMPARE(restored.serviceBytes(), document.serviceBytes());
        for (MGenerator* set : setsOf(document)) {
            try {
                std::unique_ptr<MGenerator> copy(cloneByArchiveAs<MGenerator>(set));
                QCOMPARE(copy->questionCount(), set->questionCount());
                destroyOwningObList(&copy->questionList());
            } catch (const MArchiveException& error) {
                QFAIL(qPrintable(set->className().toQString() + QLatin1String(": ") + QLatin1String(error.what())));
            }
        }
    }

    void damagedFilesAreRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("old keyed layout, one bit flipped")
            << fixturePath("damaged-keyed-layout.ovx-al") << QStringLiteral("Corrupted File")
            << QStringLiteral("The assignment you are trying to open has been corrupted.");
        QTest::newRow("geometry body, one bit flipped under a correct checksum")
            << fixturePath("damaged-geometry-body.ovx-al") << QStringLiteral("Corrupted File")
            << QStringLiteral("The assignment you are trying to open has been corrupted.");
        // A figure's coordinate past anything a page can hold, whose extent would overflow when laid out.
        QTest::newRow("custom-question figure, one bit flipped under a correct checksum")
            << fixturePath("damaged-shape-extent.ovx-al") << QStringLiteral("Corrupted File")
            << QStringLiteral("The assignment you are trying to open has been corrupted.");
    }

    void damagedFilesAreRefusedAtOnce()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QFETCH(QString, text);
        const auto refused = [&] {
            MDocument document;
            document.reset();
            MDocument::LoadFailure failure;
            QVERIFY(!document.loadFromFile(file, &failure));
            QCOMPARE(failure.title, title);
            QCOMPARE(failure.text, text);
        };

        // Reading stops at the first datum that can't be: a few records, not one per damaged datum.
        {
            ScopedLog scoped;
            refused();
            if (QTest::currentTestFailed())
                return;
            const QByteArray records = scoped.text();
            QVERIFY2(records.count('\n') <= 20, records.left(4000).constData());
        }

        // With a log of its full length, the open reads and writes about one log's worth of bytes.
        if (!ProcessIo::now().known())
            return;
        ScopedLog scoped(1);
        scoped.fillWith(10000, "06/01/26 10:00:00  (I) Loading from file - Info about a file of the usual length ");
        const qint64 logSize = QFileInfo(scoped.path).size();
        const ProcessIo before = ProcessIo::now();
        refused();
        const ProcessIo after = ProcessIo::now();
        const qint64 read = after.read - before.read;
        const qint64 written = after.written - before.written;
        QVERIFY2(read < 2 * logSize + 4 * QFileInfo(file).size(), qPrintable(QStringLiteral("%1 bytes read").arg(read)));
        QVERIFY2(written < 2 * logSize, qPrintable(QStringLiteral("%1 bytes written").arg(written)));
    }
};

VELTO_TEST_CLASS(TstSavedWorksheets)
#include "tst_savedworksheets.moc"
