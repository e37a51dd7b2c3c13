// The options dialogs of plotting points, distance and midpoint: each bound to its form with the
// controls, texts, radio groups and layouts of its table; the preview following every control.

#include "mdistancegenerator.h"
#include "mmidpointgenerator.h"
#include "mplottingpointsgenerator.h"
#include "topictestkit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLayout>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

#include <memory>

namespace {

// Builds a topic's generator from its class name alone, so one test body can serve every row of a
// table. The dynamic_cast yields null when the named class is not an MGenerator. The object is
// created here and not kept, so the caller takes it over; the tests below put it straight into a
// unique_ptr.
MGenerator* pointDialogSet(const QByteArray& className)
{
    // The classes are looked up by name in the next step, so they are registered first.
    registerTopicClasses();
    return dynamic_cast<MGenerator*>(findRuntimeClass(className.constData())->createObject());
}

} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once per row.
// The rows share nothing: each run creates its own generator and so its own dialog.
class TstPointDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Each row must stream its six values in the order of these columns and with exactly their
    // types, because Qt Test checks the type of each value against its column. The forms() slot
    // fetches them by column name, so renaming a column means changing it there too.
    void forms_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QStringList>("layouts");
        // Radio button, its Qt button group (empty: exclusive in its group box only), in pairs.
        QTest::addColumn<QStringList>("groups");
        // Control, its text, in pairs.
        QTest::addColumn<QStringList>("texts");
        // The standard names are joined with each row's own, so a row spells out just what its
        // dialog adds.
        const QStringList standard = standardDialogControls();
        const QStringList panes = standardDialogPanes();
        // One button from each of the three runs (range, number, complexity) is paired with an
        // empty group name; only freeResponse names a real Qt button group here.
        QTest::newRow("plotting points")
            << QByteArray("MPlottingPointsGenerator") << QStringLiteral("Points on the Coordinate Plane")
            << standard + QStringList{"groupBox", "IDC_RANGESTATIC", "IDC_FIVEUNITS", "IDC_TENUNITS", "IDC_20UNITS",
                                      "IDC_NUMBERSTATIC", "IDC_ONE", "IDC_THREE", "IDC_FIVE", "IDC_TEN",
                                      "IDC_GIVEGRAPH", "IDC_FIRSTQUADRANTONLY", "groupBox_2", "IDC_STATEQUADRANT",
                                      "IDC_PLOT", "IDC_STATECOORDINATES"}
            << panes + QStringList{"verticalLayout_3", "horizontalLayout", "verticalLayout", "verticalLayout_2",
                                   "formLayout", "verticalLayout_4"}
            << QStringList{"freeResponse", "questionTypeGroup", "IDC_FIVEUNITS", "", "IDC_TEN", "", "IDC_PLOT", ""}
            << QStringList{"groupBox", "Options", "IDC_RANGESTATIC", "Range of points", "IDC_FIVEUNITS", "5 units",
                           "IDC_TENUNITS", "10 units", "IDC_20UNITS", "20 units", "IDC_NUMBERSTATIC", "Number of points",
                           "IDC_ONE", "1", "IDC_THREE", "3", "IDC_FIVE", "5", "IDC_TEN", "10", "IDC_GIVEGRAPH",
                           "Provide a graph", "IDC_FIRSTQUADRANTONLY", "First quadrant only", "groupBox_2", "Complexity",
                           "IDC_STATEQUADRANT", "State the quadrant or axis that a point is on", "IDC_PLOT",
                           "Plot one or more points", "IDC_STATECOORDINATES",
                           "State the coordinates of one or more points"};
        // Names that the distance and midpoint forms have in common. What differs is appended in
        // the rows: label_9 and IDC_FRACTION for distance, label_1 and IDC_FRACTIONS for midpoint.
        const QStringList formula = {"groupBox_Options", "rangeLabel", "numRange", "groupBox_Number_Format",
                                     "IDC_INTEGERS", "IDC_DECIMALS", "groupBox_Give_answer_as", "IDC_EXACT",
                                     "IDC_DECIMAL", "groupBox_Complexity_", "IDC_ORDEREDPAIRS", "IDC_GRAPH"};
        QTest::newRow("distance")
            << QByteArray("MDistanceGenerator") << QStringLiteral("Using the Distance Formula")
            << standard + formula + QStringList{"label_9", "IDC_FRACTION"} << panes
            << QStringList{"IDC_INTEGERS", "buttonGroup16", "IDC_DECIMALS", "buttonGroup16", "IDC_EXACT",
                           "buttonGroup17", "IDC_DECIMAL", "buttonGroup17", "IDC_ORDEREDPAIRS", "buttonGroup18",
                           "IDC_GRAPH", "buttonGroup18"}
            << QStringList{"label_9", "Size of numbers:", "IDC_FRACTION", "Fractions", "IDC_DECIMAL",
                           "Round to nearest tenth", "groupBox_Give_answer_as", "Give answer as", "IDC_GRAPH",
                           "Given a graph with a line segment", "groupBox_Number_Format", "Number Format"};
        // Shared control names do not mean shared texts or groups: IDC_DECIMAL reads "A decimal"
        // here but "Round to nearest tenth" for distance, and the button groups have other
        // numbers.
        QTest::newRow("midpoint")
            << QByteArray("MMidpointGenerator") << QStringLiteral("Using the Midpoint Formula")
            << standard + formula + QStringList{"label_1", "IDC_FRACTIONS"} << panes
            << QStringList{"IDC_INTEGERS", "buttonGroup1", "IDC_FRACTIONS", "buttonGroup1", "IDC_EXACT",
                           "buttonGroup2", "IDC_DECIMAL", "buttonGroup2", "IDC_ORDEREDPAIRS", "buttonGroup4",
                           "IDC_GRAPH", "buttonGroup4"}
            << QStringList{"label_1", "Size of numbers:", "IDC_FRACTIONS", "Fractions", "IDC_DECIMAL", "A decimal",
                           "IDC_ORDEREDPAIRS", "Given two ordered pairs", "groupBox_Complexity_", "Complexity"};
    }
    void forms()
    {
        QFETCH(QByteArray, className);
        QFETCH(QString, title);
        QFETCH(QStringList, controls);
        QFETCH(QStringList, layouts);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, texts);
        // The generator is held for the whole test, while the dialog it hands out is used through
        // a plain pointer and not deleted here.
        std::unique_ptr<MGenerator> set(pointDialogSet(className));
        MQueryOptions* dialog = set->optionsDialog();
        QVERIFY_KIT(dialogFormProblem(dialog, className, title, controls, layouts, groups, texts));
        // The plotting points row is the one that adds formLayout to its layouts. For a dialog
        // without such a child findChild returns null and the grid checks are skipped.
        if (auto* form = dialog->findChild<QFormLayout*>(QStringLiteral("formLayout"))) {
            // "1" and "3" in the first column, "5" and "10" in the second.
            QCOMPARE(form->horizontalSpacing(), 24);
            // The role picks the column and the first argument the row, so the numbers run down
            // the columns: 1 above 3, then 5 above 10.
            QCOMPARE(form->itemAt(0, QFormLayout::LabelRole)->widget()->objectName(), QStringLiteral("IDC_ONE"));
            QCOMPARE(form->itemAt(1, QFormLayout::LabelRole)->widget()->objectName(), QStringLiteral("IDC_THREE"));
            QCOMPARE(form->itemAt(0, QFormLayout::FieldRole)->widget()->objectName(), QStringLiteral("IDC_FIVE"));
            QCOMPARE(form->itemAt(1, QFormLayout::FieldRole)->widget()->objectName(), QStringLiteral("IDC_TEN"));
        }
    }

    // The radio sets without a Qt button group exchange their index through their first button.
    void radioRunsExchange()
    {
        MPlottingPointsGenerator generator;
        MPlottingPointsOptions* dialog = generator.dialog();
        threadSrand(81);
        // The values are zero-based positions within each run: range 2 is the third button (20
        // units), points 3 is the fourth (10 points) and complexity 2 is the third (state the
        // coordinates).
        generator.p_nRangeChoice = 2;
        generator.p_nPointsChoice = 3;
        generator.p_nComplexity = 2;
        // Two steps are needed before the buttons can be checked: the generator's settings go to
        // the dialog, then transferData(false) brings them to the controls.
        generator.settingsToDialog();
        dialog->transferData(false);
        QVERIFY(child<QRadioButton>(dialog, "IDC_20UNITS")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "IDC_TEN")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "IDC_STATECOORDINATES")->isChecked());
        // No transferData call follows these clicks, so the comparisons below hold only if a click
        // itself updates the dialog's fields.
        child<QRadioButton>(dialog, "IDC_TENUNITS")->click();
        child<QRadioButton>(dialog, "IDC_THREE")->click();
        child<QRadioButton>(dialog, "IDC_STATEQUADRANT")->click();
        // All three fields move away from their starting values, 2 to 1, 3 to 1 and 2 to 0, so a
        // run that ignored its click would be noticed.
        QCOMPARE(dialog->p_nRangeChoice, 1);
        QCOMPARE(dialog->p_nPointsChoice, 1);
        QCOMPARE(dialog->p_nComplexity, 0);
        dialog->accept();
        // The generator still holds 3 for the number of points until this call copies the dialog's
        // values back; reading 1 afterwards shows that the copy took place.
        generator.settingsFromDialog();
        QCOMPARE(generator.p_nPointsChoice, 1);
    }

    void previewFollowsEveryControl_data()
    {
        QTest::addColumn<QByteArray>("className");
        // The class name serves as row name and as data. It is wrapped in a QByteArray because
        // streaming a plain const char* would store a QString, which does not match the column's
        // type.
        for (const char* name : {"MPlottingPointsGenerator", "MDistanceGenerator", "MMidpointGenerator"})
            QTest::newRow(name) << QByteArray(name);
    }
    // Each click on an enabled check box or radio button makes new example questions.
    void previewFollowsEveryControl()
    {
        QFETCH(QByteArray, className);
        std::unique_ptr<MGenerator> set(pointDialogSet(className));
        // A fixed seed lets a failing run be repeated with the same questions.
        threadSrand(82);
        QVERIFY_KIT(previewFollowsEveryControlProblem(*set, 6));
    }
};

VELTO_TEST_CLASS(TstPointDialogs)
#include "tst_pointdialogs.moc"
