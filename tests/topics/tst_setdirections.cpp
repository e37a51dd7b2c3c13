// A set prints the directions of the settings it was generated with, whatever the options
// dialog's examples did: a set generated right after a preset, before any example came (a dialog
// accepted while hidden has nothing to wait for), never keeps its constructor's placeholder or the
// directions of the settings before the preset.

#include "topictestkit.h"

class TstSetDirections : public QObject
{
    Q_OBJECT

private slots:
    void generationWritesTheDirections_data() { addTopicClassRows(); }
    void generationWritesTheDirections()
    {
        QFETCH(QByteArray, className);
        QString problem;
        std::unique_ptr<MGenerator> set = newTopicSet(className, &problem);
        QVERIFY2(set, qPrintable(problem));
        MQueryOptions* dialog = set->optionsDialog();
        QVERIFY(dialog);
        QVERIFY(set->fillOptionsDialog(0, 3, CString("Add && Continue")));
        auto* medium = dialog->findChild<QAbstractButton*>(QStringLiteral("medium"));
        QVERIFY(medium);
        medium->click();
        set->takeAcceptedDialog();
        const unsigned seed = 1 + unsigned(qHash(className) % 1000);
        threadSrand(seed);
        MRegenerateThreadController controller(true);
        controller.addWork(set.get(), 3);
        controller.startSync();
        controller.finish();
        QVERIFY(set->questionCount() > 0);
        const QString directions = set->directions().toQString();
        QVERIFY2(!directions.contains(QLatin1String("NOT SET")), qPrintable(directions));
        QCOMPARE(directions, directionsOfSettings(*set, seed));
    }
};

VELTO_TEST_CLASS(TstSetDirections)
#include "tst_setdirections.moc"
