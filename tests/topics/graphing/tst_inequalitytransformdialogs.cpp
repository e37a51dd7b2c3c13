// The options dialogs of one-variable inequalities, linear inequalities and transformations: each
// bound to its form with the controls, texts, radio groups and layouts of its table; every preset
// (the question type stays); the preview following every control; the enabling rules.

#include "mgraphinequalitiesgenerator.h"
#include "mgraphlinearinequalitygenerator.h"
#include "mtransformationsgenerator.h"
#include "topictestkit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLayout>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

// Creates a question set from its class name, so one test body can serve several classes. The
// caller owns the result, and the tests hold it in a unique_ptr.
MGenerator* ineqDialogSet(const QByteArray& className)
{
    // The lookup by name finds just what has been registered, so this has to come first.
    registerTopicClasses();
    return dynamic_cast<MGenerator*>(findRuntimeClass(className.constData())->createObject());
}

// Flattens the settings of whichever dialog it is given into a list, so that presets can be
// compared in one step. The order must match setIneqDialogFields, because the tables in
// presets_data are read by position. An unknown dialog gives an empty list.
QList<int> ineqDialogFields(MQueryOptions* dialog)
{
    if (auto* d = dynamic_cast<MGraphInequalitiesOptions*>(dialog))
        return {d->p_bMultipleChoice, d->p_nNumberFormat, d->p_nVariableSide, d->p_nNegation, d->p_nComplexity,
                d->p_bProvideGraph};
    if (auto* d = dynamic_cast<MGraphLinearInequalityOptions*>(dialog))
        return {d->p_bMultipleChoice, d->p_nForm, d->p_bProvideGraph};
    if (auto* d = dynamic_cast<MTransformationsOptions*>(dialog))
        return {d->p_bMultipleChoice, d->p_nGiven,       d->p_nRuleNotation,    d->p_nReflectAbout,
                d->p_nRotateDirection, d->p_nTaskType,   d->p_bSinglePoint,     d->p_bTriangles,
                d->p_bQuadrilaterals,  d->p_bTranslations, d->p_bReflections,   d->p_bRotations};
    return {};
}

// The reverse of ineqDialogFields. The list must hold 6, 3 or 12 values to suit the dialog, as the
// indexes are fixed. Just the members change; the controls follow when transferData(false) is
// called.
void setIneqDialogFields(MQueryOptions* dialog, const QList<int>& v)
{
    // The dialog inherits its settings, and the cast limits the assignment to that base, leaving
    // the rest of the dialog alone. The values fill the members in the order the settings type
    // declares them.
    if (auto* d = dynamic_cast<MGraphInequalitiesOptions*>(dialog))
        static_cast<MGraphInequalitiesSettings&>(*d) = {v[0], v[1], v[2], v[3], v[4], v[5]};
    else if (auto* d = dynamic_cast<MGraphLinearInequalityOptions*>(dialog))
        static_cast<MGraphLinearInequalitySettings&>(*d) = {v[0], v[1], v[2]};
    else if (auto* d = dynamic_cast<MTransformationsOptions*>(dialog))
        static_cast<MTransformationsSettings&>(*d) = {v[0], v[1], v[2], v[3], v[4], v[5],
                                                     v[6], v[7], v[8], v[9], v[10], v[11]};
}

// The name must belong to an existing control. Qt also reports a control as disabled when a parent
// is, so a disabled group box would count for everything inside it.
bool ineqEnabled(QWidget* dialog, const char* name)
{
    return child<QWidget>(dialog, name)->isEnabled();
}

} // namespace

// Each test creates a set by class name and reaches the dialog through it, so the set has to stay
// alive as long as the dialog is used. Members and controls are two copies of the settings:
// transferData(false) carries members to controls, and clicks bring changes back.
class TstInequalityTransformDialogs : public QObject
{
    Q_OBJECT

private slots:
    void forms_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QStringList>("layouts");
        // Groups and texts are flat lists of pairs: a control's name, then the button group or the
        // text expected for it. An odd number of entries would shift every pair after the gap.
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("texts");
        // The controls and panes shared by the option dialogs come from the test kit; each row
        // adds just what its own form has.
        const QStringList standard = standardDialogControls();
        const QStringList panes = standardDialogPanes();
        // Object names come from the titles with spaces and signs turned into underscores: "Use
        // negation, like -x > 3" ends in like__x___3, two for the space and minus, three for the
        // spaced >. One button stands for each of the four groups.
        QTest::newRow("one-variable inequalities")
            << QByteArray("MGraphInequalitiesGenerator") << QStringLiteral("Graphing Inequalities")
            << standard + QStringList{"groupBox_Options", "groupBox_Number_Format", "IDC_INTEGERS", "IDC_FRACTIONS",
                                      "IDC_DECIMALS", "groupBox_Variable_on_the", "IDC_LEFT", "IDC_RIGHT",
                                      "IDC_EITHER", "IDC_GIVEGRAPH", "groupBox_Use_negation__like__x___3",
                                      "IDC_NEVER", "IDC_SOMETIMES", "IDC_ALWAYS", "groupBox_Complexity", "IDC_GRAPH",
                                      "IDC_WRITEINEQUALITY"}
            << panes + QStringList{"verticalLayout", "verticalLayout_2", "verticalLayout_3", "verticalLayout_4",
                                   "verticalLayout_5", "horizontalLayout", "horizontalLayout_2"}
            << QStringList{"IDC_INTEGERS", "buttonGroup21", "IDC_EITHER", "buttonGroup22", "IDC_ALWAYS",
                           "buttonGroup23", "IDC_WRITEINEQUALITY", "buttonGroup24"}
            << QStringList{"groupBox_Use_negation__like__x___3", "Use negation, like -x > 3", "IDC_GIVEGRAPH",
                           "Provide a graph", "IDC_WRITEINEQUALITY", "Write an inequality for a given graph",
                           "IDC_RIGHT", "Right side"};
        // Both form buttons are listed with the same group, which is what makes them exclude each
        // other.
        QTest::newRow("linear inequalities")
            << QByteArray("MGraphLinearInequalityGenerator") << QStringLiteral("Graphing Linear Inequalities")
            << standard + QStringList{"groupBox_Options", "IDC_PROVIDEGRAPH", "groupBox_Complexity", "IDC_STANDARDFORM",
                                      "IDC_SLOPEINTERCEPT"}
            << panes + QStringList{"verticalLayout", "verticalLayout_2"}
            << QStringList{"IDC_STANDARDFORM", "buttonGroup45", "IDC_SLOPEINTERCEPT", "buttonGroup45"}
            << QStringList{"IDC_STANDARDFORM", "Given the inequality in standard form", "IDC_SLOPEINTERCEPT",
                           "Given the inequality in slope-intercept form", "groupBox_Complexity", "Complexity"};
        // This form adds no layouts of its own to the standard panes. Its five button groups are
        // each checked through one button.
        QTest::newRow("transformations")
            << QByteArray("MTransformationsGenerator") << QStringLiteral("Transformations in the Coordinate Plane")
            << standard + QStringList{"groupBox_Given", "IDC_GRAPH", "IDC_POINTS", "groupBox_Shapes", "IDC_POINT",
                                      "IDC_TRIANGLES", "IDC_QUAD", "groupBox_Transformation_to_use",
                                      "IDC_TRANSLATION", "label_1", "IDC_WORDS", "IDC_ARROWNOT", "IDC_DISPLACEMENT",
                                      "line_2", "IDC_REFLECTION", "label_2", "IDC_AXES", "IDC_HORZVERT", "line",
                                      "IDC_ROTATION", "label_3", "IDC_COUNTERCLOCKWISE", "IDC_CLOCKWISE", "IDC_EITHER",
                                      "groupBox_Complexity", "IDC_RULE", "IDC_DRAWGRAPH", "IDC_COORDINATES"}
            << panes
            << QStringList{"IDC_POINTS", "buttonGroup1", "IDC_DISPLACEMENT", "buttonGroup2", "IDC_HORZVERT",
                           "buttonGroup3", "IDC_EITHER", "buttonGroup4", "IDC_COORDINATES", "buttonGroup5"}
            << QStringList{"IDC_HORZVERT", "Any horz. or vert. line", "IDC_RULE",
                           "Write a rule for the given transformation", "groupBox_Transformation_to_use",
                           "Transformation to use", "IDC_POINT", "Single point"};
    }
    void forms()
    {
        QFETCH(QByteArray, className);
        QFETCH(QString, title);
        QFETCH(QStringList, controls);
        QFETCH(QStringList, layouts);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, texts);
        std::unique_ptr<MGenerator> set(ineqDialogSet(className));
        MQueryOptions* dialog = set->optionsDialog();
        QVERIFY_KIT(dialogFormProblem(dialog, className, title, controls, layouts, groups, texts));
    }

    // Both lists use the order of ineqDialogFields. The first entry, multiple choice, is the same
    // before and after in each row, since a preset must leave the question type alone.
    void presets_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        const QByteArray ineq("MGraphInequalitiesGenerator");
        // The starting values differ from the preset in several fields, so a button that did
        // nothing would fail. Here number format goes from 2 to 0, side from 1 to 0, negation from
        // 2 to 0 and complexity from 1 to 0.
        QTest::newRow("inequalities easy") << ineq << QByteArray("easy") << QList<int>{1, 2, 1, 2, 1, 0}
                                           << QList<int>{1, 0, 0, 0, 0, 0};
        QTest::newRow("inequalities medium") << ineq << QByteArray("medium") << QList<int>{0, 0, 0, 2, 1, 1}
                                             << QList<int>{0, 2, 2, 0, 0, 1};
        QTest::newRow("inequalities hard") << ineq << QByteArray("hard") << QList<int>{1, 0, 0, 0, 0, 0}
                                           << QList<int>{1, 1, 2, 1, 0, 0};
        const QByteArray linear("MGraphLinearInequalityGenerator");
        // Easy and medium both lead to form 1 with a graph, and hard leads to form 0 with a graph.
        // Each row starts from the opposite graph value and the opposite form.
        QTest::newRow("linear easy") << linear << QByteArray("easy") << QList<int>{1, 0, 0} << QList<int>{1, 1, 1};
        QTest::newRow("linear medium") << linear << QByteArray("medium") << QList<int>{0, 0, 0} << QList<int>{0, 1, 1};
        QTest::newRow("linear hard") << linear << QByteArray("hard") << QList<int>{1, 1, 0} << QList<int>{1, 0, 1};
        const QByteArray transform("MTransformationsGenerator");
        // A valid starting state for two rows: it has one figure, triangles, and one
        // transformation, reflections, and so keeps the rule that neither group may be empty.
        const QList<int> mixed = {1, 1, 2, 0, 1, 0, 0, 1, 0, 0, 1, 0};
        QTest::newRow("transformations easy") << transform << QByteArray("easy") << mixed
                                              << QList<int>{1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 1};
        QTest::newRow("transformations medium") << transform << QByteArray("medium")
                                                << QList<int>{0, 1, 2, 0, 2, 0, 1, 0, 0, 1, 0, 0}
                                                << QList<int>{0, 0, 0, 1, 0, 2, 0, 1, 1, 1, 1, 1};
        QTest::newRow("transformations hard") << transform << QByteArray("hard") << mixed
                                              << QList<int>{1, 0, 0, 1, 2, 0, 0, 1, 1, 1, 1, 1};
    }
    void presets()
    {
        QFETCH(QByteArray, className);
        QFETCH(QByteArray, button);
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        std::unique_ptr<MGenerator> set(ineqDialogSet(className));
        MQueryOptions* dialog = set->optionsDialog();
        // A fixed seed makes random choices during the test repeatable.
        threadSrand(11);
        setIneqDialogFields(dialog, before);
        // The members were written directly, so the controls must be brought into line before the
        // click; otherwise the button would act on a form that still shows other values.
        dialog->transferData(false);
        child<QPushButton>(dialog, button.constData())->click();
        QCOMPARE(ineqDialogFields(dialog), after);
        // The list above proves the members; this proves that the visible question type button
        // agrees with them.
        QCOMPARE(child<QRadioButton>(dialog, "multipleChoice")->isChecked(), after[0] == 1);
    }

    void previewFollowsEveryControl_data()
    {
        QTest::addColumn<QByteArray>("className");
        // The rotation set is added to the three classes whose forms are checked above, so its
        // preview is tested as well.
        for (const char* name : {"MGraphInequalitiesGenerator", "MGraphLinearInequalityGenerator",
                                 "MTransformationsGenerator", "MTransformationRotationGenerator"})
            QTest::newRow(name) << QByteArray(name);
    }
    void previewFollowsEveryControl()
    {
        QFETCH(QByteArray, className);
        std::unique_ptr<MGenerator> set(ineqDialogSet(className));
        threadSrand(12);
        QVERIFY_KIT(previewFollowsEveryControlProblem(*set, 4));
    }

    // Complexity 1 disables the ten graphing controls and forces "Integers"; the writing
    // subclass opens so; a preset returns to complexity 0.
    void inequalitiesWritingDisablesControls()
    {
        std::unique_ptr<MGenerator> set(ineqDialogSet("MInequalityForGraphGenerator"));
        auto* dialog = dynamic_cast<MGraphInequalitiesOptions*>(set->optionsDialog());
        // Set to something other than integers before the dialog opens, so that the 0 found below
        // proves the value was forced and was not simply there from the start.
        dialog->p_nNumberFormat = 2;
        dialog->show();
        for (const char* name : {"IDC_GIVEGRAPH", "IDC_INTEGERS", "IDC_FRACTIONS", "IDC_DECIMALS", "IDC_LEFT",
                                 "IDC_RIGHT", "IDC_EITHER", "IDC_NEVER", "IDC_SOMETIMES", "IDC_ALWAYS"})
            QVERIFY2(!ineqEnabled(dialog, name), name);
        // The forced choice must reach both the button and the member.
        QVERIFY(child<QRadioButton>(dialog, "IDC_INTEGERS")->isChecked());
        QCOMPARE(dialog->p_nNumberFormat, 0);
        // The preset button has to work while the graphing controls are disabled, as it is one way
        // back to complexity 0. One control, IDC_ALWAYS, then stands for the group that is enabled
        // again.
        child<QPushButton>(dialog, "medium")->click();
        QCOMPARE(dialog->p_nComplexity, 0);
        QVERIFY(ineqEnabled(dialog, "IDC_ALWAYS"));
        QVERIFY(child<QRadioButton>(dialog, "IDC_GRAPH")->isChecked());
        dialog->hide();
    }

    // A fresh linear-inequalities form shows standard form and no graph until the exchange.
    void linearFreshForm()
    {
        std::unique_ptr<MGenerator> set(ineqDialogSet("MGraphLinearInequalityGenerator"));
        MQueryOptions* dialog = set->optionsDialog();
        QVERIFY(child<QRadioButton>(dialog, "IDC_STANDARDFORM")->isChecked());
        QVERIFY(!child<QCheckBox>(dialog, "IDC_PROVIDEGRAPH")->isChecked());
        // Copies the dialog's members to its controls. They start with form 1 and the graph on, so
        // both controls must change from what the bare form showed.
        dialog->transferData(false);
        QVERIFY(child<QRadioButton>(dialog, "IDC_SLOPEINTERCEPT")->isChecked());
        QVERIFY(child<QCheckBox>(dialog, "IDC_PROVIDEGRAPH")->isChecked());
    }

    // At least one transformation and one figure stay checked; unchecked rotations disable the
    // direction buttons, which keep their state.
    void transformationRules()
    {
        std::unique_ptr<MGenerator> set(ineqDialogSet("MTransformationsGenerator"));
        auto* dialog = dynamic_cast<MTransformationsOptions*>(set->optionsDialog());
        // The dialog's own defaults (single points on) until the set's settings are given to it.
        QCOMPARE((QList<int>{dialog->p_bSinglePoint, dialog->p_nReflectAbout, dialog->p_nTaskType}),
                 (QList<int>{1, 1, 1}));
        dialog->p_nRotateDirection = 1;
        dialog->p_bSinglePoint = 1;
        dialog->show();
        // Copies the set's settings over the dialog's members, which wipes out the values given
        // before show(). That is why the two are assigned again below.
        set->settingsToDialog();
        // The box has to start checked: the clicks toggle, so from an unchecked box the IDC_POINT
        // click below would turn single points on instead of off.
        dialog->p_bSinglePoint = 1;
        dialog->p_nRotateDirection = 1;
        dialog->transferData(false);
        // The order matters. Translation is clicked last, when it is the one transformation left,
        // so its click must be refused and the state ends as 1, 0, 0.
        for (const char* name : {"IDC_REFLECTION", "IDC_ROTATION", "IDC_TRANSLATION"})
            child<QCheckBox>(dialog, name)->click();
        QVERIFY(child<QCheckBox>(dialog, "IDC_TRANSLATION")->isChecked());
        QCOMPARE((QList<int>{dialog->p_bTranslations, dialog->p_bReflections, dialog->p_bRotations}),
                 (QList<int>{1, 0, 0}));
        QVERIFY(!ineqEnabled(dialog, "IDC_COUNTERCLOCKWISE") && !ineqEnabled(dialog, "IDC_CLOCKWISE")
                && !ineqEnabled(dialog, "IDC_EITHER"));
        // Each transformation governs its own options: reflections are off, so IDC_AXES is
        // disabled, while translations are still on and IDC_WORDS stays usable. The label label_3
        // is not disabled along with the direction buttons.
        QVERIFY(!ineqEnabled(dialog, "IDC_AXES") && ineqEnabled(dialog, "IDC_WORDS") && ineqEnabled(dialog, "label_3"));
        // Direction 1 was chosen before rotations were turned off. Both the button and the member
        // must still hold it, so that the choice is there when rotations are turned on again.
        QVERIFY(child<QRadioButton>(dialog, "IDC_CLOCKWISE")->isChecked());
        QCOMPARE(dialog->p_nRotateDirection, 1);
        // The same rule for figures: triangles are clicked last and must stay checked, which
        // leaves 0, 1, 0.
        for (const char* name : {"IDC_POINT", "IDC_QUAD", "IDC_TRIANGLES"})
            child<QCheckBox>(dialog, name)->click();
        QVERIFY(child<QCheckBox>(dialog, "IDC_TRIANGLES")->isChecked());
        // Read without another transfer, so this also shows that the clicks themselves updated the
        // members.
        QCOMPARE((QList<int>{dialog->p_bSinglePoint, dialog->p_bTriangles, dialog->p_bQuadrilaterals}),
                 (QList<int>{0, 1, 0}));
        dialog->hide();
    }
};

VELTO_TEST_CLASS(TstInequalityTransformDialogs)
#include "tst_inequalitytransformdialogs.moc"
