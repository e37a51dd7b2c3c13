// The squares and square roots topic and the two scientific-notation topics as question sets: class
// records, the stored settings block and its versions, copies, a comma-decimal run, hostile stored
// settings, the bound forms with their range labels and previews, and a worksheet and dialog
// pictures for a person to look at.

#include "mscientificnotationgenerator.h"
#include "mscinotoperationsgenerator.h"
#include "msquarerootgenerator.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <memory>

namespace {

const char* const sciRootSquareRootClass = "MSquareRootGenerator";
const char* const sciRootWritingClass = "MScientificNotationGenerator";
const char* const sciRootOperationsClass = "MSciNotOperationsGenerator";

// A new set of the class with its options dialog, its settings in the dialog.
std::unique_ptr<MGenerator> sciRootNewSet(const QString& className)
{
    registerTopicClasses();
    const QByteArray name = className.toLatin1();
    std::unique_ptr<CObject> object(findRuntimeClass(name.constData())->createObject());
    auto* set = dynamic_cast<MGenerator*>(object.get());
    if (!set)
        qFatal("%s makes no question set", name.constData());
    object.release();
    set->settingsToDialog();
    return std::unique_ptr<MGenerator>(set);
}

// The preset button clicked in the set's dialog, then accepted into the set's settings.
void sciRootApplyPreset(MGenerator& set, const char* button)
{
    auto* dialog = static_cast<MQueryOptions*>(set.optionsDialog());
    dialog->transferData(false);
    child<QPushButton>(dialog, button)->click();
    set.settingsFromDialog();
}

QList<StoredSetting> sciRootStoredFields(const QString& className)
{
    if (className == QLatin1String(sciRootSquareRootClass))
        return {{"multipleChoice", 1}, {"sizeIndex", 9}, {"numberType", 2}, {"accuracy", 2}, {"useNegative", 1}};
    if (className == QLatin1String(sciRootWritingClass))
        return {{"multipleChoice", 1}, {"sizeIndex", 8}, {"notation", 1}, {"includeAlmost", 1}};
    return {{"multipleChoice", 1}, {"sizeIndex", 8}, {"operation", 3}, {"includeAlmost", 1}};
}

QStringList sciRootControls(const QString& className)
{
    QStringList controls = {"numQuestionsLabel", "quantity", "ok", "addContinue", "cancel", "presetsGroup", "easy",
                            "medium", "hard", "typeGroup", "freeResponse", "multipleChoice", "directions", "preview",
                            "moreExamples", "groupBox_Options", "rangeLabel", "numRange"};
    if (className == QLatin1String(sciRootSquareRootClass))
        controls << "label_6" << "groupBox_Number_Format" << "IDC_INTEGERS" << "IDC_FRACTIONS" << "IDC_DECIMALS"
                 << "groupBox_Accuracy" << "IDC_PERFECT" << "IDC_WHOLE" << "IDC_TENTHS" << "IDC_USENEG";
    else if (className == QLatin1String(sciRootWritingClass))
        controls << "label_23" << "IDC_UNSIMPLIFIED" << "groupBox_Complexity" << "IDC_SCINOT" << "IDC_STANDARDNOT";
    else
        controls << "label_4" << "IDC_UNSIMPLIFIED";
    return controls;
}

TopicRun sciRootRun(const QString& className, int count, unsigned seed)
{
    TopicRun run;
    run.count = count;
    run.seed = seed;
    // The answers themselves are checked by each topic's own tests; here the structure.
    run.answerCheck = nullptr;
    if (className == QLatin1String(sciRootSquareRootClass))
        run.identityKind = MSquareRootGenerator::IdentityKind;
    else if (className == QLatin1String(sciRootWritingClass))
        run.identityKind = MScientificNotationGenerator::IdentityKind;
    else
        run.identityKind = MSciNotOperationsGenerator::IdentityKind;
    return run;
}

void sciRootClassRows()
{
    QTest::addColumn<QString>("className");
    QTest::newRow("square roots") << QString::fromLatin1(sciRootSquareRootClass);
    QTest::newRow("writing scientific notation") << QString::fromLatin1(sciRootWritingClass);
    QTest::newRow("operations in scientific notation") << QString::fromLatin1(sciRootOperationsClass);
}

} // namespace

class TstSciAndRootSets : public QObject
{
    Q_OBJECT

private slots:
    void classRecords_data() { sciRootClassRows(); }
    void classRecords()
    {
        QFETCH(QString, className);
        QVERIFY_KIT(classRecordProblem(className.toLatin1().constData()));
    }

    // Version 1 and the defaults in the settings block; a later version refuses to load.
    void settingsBlock_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("golden");
        QTest::newRow("square roots") << QString::fromLatin1(sciRootSquareRootClass)
                                      << "01000000 00000000 04000000 00000000 00000000 00000000";
        QTest::newRow("writing scientific notation") << QString::fromLatin1(sciRootWritingClass)
                                                     << "01000000 00000000 03000000 00000000 00000000";
        QTest::newRow("operations in scientific notation") << QString::fromLatin1(sciRootOperationsClass)
                                                           << "01000000 00000000 04000000 00000000 00000000";
    }
    void settingsBlock()
    {
        QFETCH(QString, className);
        QFETCH(QString, golden);
        auto set = sciRootNewSet(className);
        QVERIFY_KIT(settingsBlockProblem(*set, golden.toLatin1().constData()));
        QVERIFY_KIT(futureVersionProblem(*set, int(sciRootStoredFields(className).size())));
    }

    // Saved at each preset and read back, a set keeps its settings and makes its questions from
    // them; a worker's copy and a stored copy make the same questions, also under a comma-decimal
    // locale.
    void storedSetsAndCopies_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("preset");
        for (const char* name : {sciRootSquareRootClass, sciRootWritingClass, sciRootOperationsClass}) {
            for (const char* preset : {"easy", "medium", "hard"})
                QTest::addRow("%s, %s", name, preset) << QString::fromLatin1(name) << QString::fromLatin1(preset);
        }
    }
    void storedSetsAndCopies()
    {
        QFETCH(QString, className);
        QFETCH(QString, preset);
        auto set = sciRootNewSet(className);
        set->setQuestionFormat(8);
        sciRootApplyPreset(*set, preset.toLatin1().constData());
        QVERIFY_KIT(savedAndReloadedProblem(*set, sciRootRun(className, 12, 71)));
        QVERIFY_KIT(cloneEquivalenceProblem(*set, sciRootRun(className, 12, 73)));
        QVERIFY_KIT(commaDecimalProblem(*set, sciRootRun(className, 12, 79)));
    }

    // Every stored field at -1, past its largest dialog value, INT_MIN and INT_MAX: the set loads
    // and makes questions, or none with one warning each; also from the Hard preset, where a size
    // outside the table leaves fractions too few roots.
    void hostileStoredSettings_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("preset");
        for (const char* name : {sciRootSquareRootClass, sciRootWritingClass, sciRootOperationsClass})
            QTest::addRow("%s", name) << QString::fromLatin1(name) << QString();
        QTest::newRow("square roots, hard") << QString::fromLatin1(sciRootSquareRootClass) << QStringLiteral("hard");
    }
    void hostileStoredSettings()
    {
        QFETCH(QString, className);
        QFETCH(QString, preset);
        auto set = sciRootNewSet(className);
        if (!preset.isEmpty())
            sciRootApplyPreset(*set, preset.toLatin1().constData());
        // One question a value from Hard: there a size outside the table spends the whole budget.
        const int count = preset.isEmpty() ? 3 : 1;
        QVERIFY_KIT(hostileSettingsProblem(*set, sciRootStoredFields(className), sciRootRun(className, count, 83)));
    }

    // The dialog runs on its form with every control, its title, the slider's range and the range
    // label.
    void dialogsAreBound_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("largestSize");
        QTest::addColumn<QString>("rangeLabel");
        QTest::newRow("square roots") << QString::fromLatin1(sciRootSquareRootClass) << "Squares and Square Roots" << 9
                                      << "0 to 150";
        QTest::newRow("writing scientific notation") << QString::fromLatin1(sciRootWritingClass)
                                                     << "Writing Scientific Notation" << 8 << "\u00b15";
        QTest::newRow("operations in scientific notation") << QString::fromLatin1(sciRootOperationsClass)
                                                           << "Operations in Scientific Notation" << 8 << "\u00b16";
    }
    void dialogsAreBound()
    {
        QFETCH(QString, className);
        QFETCH(QString, title);
        QFETCH(int, largestSize);
        QFETCH(QString, rangeLabel);
        auto set = sciRootNewSet(className);
        auto* dialog = static_cast<MQueryOptions*>(set->optionsDialog());
        QVERIFY_KIT(dialogBindingProblem(dialog, sciRootControls(className)));
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), largestSize);
        dialog->transferData(false);
        dialog->optionsChanged();
        QCOMPARE(rangeLabelText(dialog), rangeLabel);
        QVERIFY(waitForExamples(dialog));
        QVERIFY(dialog->example(0));
    }

    // Every kind of control, and each preset, makes new examples; the slider moves the range label.
    void previewFollowsEveryChange_data() { sciRootClassRows(); }
    void previewFollowsEveryChange()
    {
        QFETCH(QString, className);
        auto set = sciRootNewSet(className);
        auto* dialog = static_cast<MQueryOptions*>(set->optionsDialog());
        dialog->transferData(false);
        dialog->optionsChanged();
        PreviewWatch preview(dialog);
        QStringList buttons = {"multipleChoice", "freeResponse"};
        if (className == QLatin1String(sciRootSquareRootClass))
            buttons << "IDC_DECIMALS" << "IDC_TENTHS" << "IDC_USENEG" << "IDC_FRACTIONS";
        else if (className == QLatin1String(sciRootWritingClass))
            buttons << "IDC_STANDARDNOT" << "IDC_UNSIMPLIFIED" << "IDC_SCINOT";
        else
            buttons << "IDC_UNSIMPLIFIED";
        for (const QString& name : buttons) {
            child<QAbstractButton>(dialog, name.toLatin1().constData())->click();
            QVERIFY2(preview.refreshed(), qPrintable(name));
        }
        const QString before = rangeLabelText(dialog);
        child<QSlider>(dialog, "numRange")->triggerAction(QAbstractSlider::SliderToMaximum);
        QCoreApplication::processEvents();
        QVERIFY(preview.refreshed());
        QVERIFY(rangeLabelText(dialog) != before);
        for (const char* button : {"easy", "medium", "hard"}) {
            child<QPushButton>(dialog, button)->click();
            QVERIFY2(preview.refreshed(), button);
        }
    }

    // For a person: a worksheet with a set of each class at each preset and its answer key, and a
    // picture of each dialog with its examples, in the test output folder.
    void worksheetAndDialogPictures()
    {
        QList<MGenerator*> sets;
        unsigned seed = 90;
        for (const char* name : {sciRootSquareRootClass, sciRootWritingClass, sciRootOperationsClass}) {
            for (const char* preset : {"easy", "medium", "hard"}) {
                auto set = sciRootNewSet(QString::fromLatin1(name));
                set->setQuestionFormat(preset[0] == 'm' ? 9 : 8);
                sciRootApplyPreset(*set, preset);
                fillSet(*set, 6, ++seed);
                QCOMPARE(set->questionCount(), 6);
                sets << set.release();
            }
        }
        WorksheetFiles files;
        QVERIFY_KIT(writeWorksheet(QStringLiteral("squares-and-scientific-notation"), sets,
                                   QStringLiteral("Squares, Square Roots and Scientific Notation"), &files));
        QVERIFY(files.pages >= 2);
        qInfo("worksheet written to %s", qPrintable(files.pdf));

        for (const char* name : {sciRootSquareRootClass, sciRootWritingClass, sciRootOperationsClass}) {
            auto set = sciRootNewSet(QString::fromLatin1(name));
            auto* dialog = static_cast<MQueryOptions*>(set->optionsDialog());
            dialog->transferData(false);
            threadSrand(7);
            child<QPushButton>(dialog, "hard")->click();
            QVERIFY(waitForExamples(dialog));
            dialog->adjustSize();
            const QString path = QDir(veltoTestOutputDir()).filePath(QStringLiteral("%1.png").arg(QLatin1String(name)));
            QVERIFY(dialog->grab().save(path));
            QVERIFY(dialog->example(0));
        }
    }
};

VELTO_TEST_CLASS(TstSciAndRootSets)
#include "tst_sciandrootsets.moc"
