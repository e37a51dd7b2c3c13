// The options dialogs of the graphing topics: each bound to its form with the controls, texts,
// radio groups and layouts of its table; every preset; the preview following every control.

#include "meqsystemgraphinggenerator.h"
#include "mgraphlinegenerator.h"
#include "mlinearequationsgenerator.h"
#include "mslopegenerator.h"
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

// A fresh set of the class; the caller owns it.
MGenerator* graphingDialogSet(const QByteArray& className)
{
    // The lookup below goes by class name and its result is dereferenced at once, so the topic
    // classes have to be registered before it.
    registerTopicClasses();
    // The cast gives null when the created object is not an MGenerator. The tests call
    // optionsDialog() on the result straight away, so className must name a registered generator
    // class.
    return dynamic_cast<MGenerator*>(findRuntimeClass(className.constData())->createObject());
}

// The dialog's settings in the order of its settings struct.
QList<int> graphingDialogFields(MQueryOptions* dialog)
{
    // The dialog's dynamic type picks the list, and the positions are what the presets rows are
    // written in: {1, 0, 0, 0} here means multiple choice on, complexity 0, no graph, no special
    // lines. A field added to a settings struct has to be added here, in setGraphingDialogFields
    // and in the rows together.
    if (auto* d = dynamic_cast<MGraphLineOptions*>(dialog))
        return {d->p_bMultipleChoice, d->p_nComplexity, d->p_bProvideGraph, d->p_bSpecialLines};
    if (auto* d = dynamic_cast<MSlopeOptions*>(dialog))
        return {d->p_bMultipleChoice, d->p_nEquationForm, d->p_nComplexity, d->p_bDrawPoints};
    if (auto* d = dynamic_cast<MLinearEquationsOptions*>(dialog))
        return {d->p_bMultipleChoice, d->p_nGiven, d->p_nAnswerForm};
    if (auto* d = dynamic_cast<MEqSystemGraphingOptions*>(dialog))
        return {d->p_bMultipleChoice, d->p_nRange, d->p_bProvideGraph, d->p_bIncludeSpecial, d->p_bXOnly, d->p_nForm};
    // Any other dialog type gives an empty list, which equals none of the expected lists in
    // presets(), so the comparison there fails instead of passing unnoticed.
    return {};
}

// The counterpart of graphingDialogFields: v is taken in the same order, so a list written here
// reads back unchanged. It must hold as many values as the dialog has settings (4, 4, 3 or 6),
// since the length is not checked. Only the members change; the controls keep their state until
// transferData(false).
void setGraphingDialogFields(MQueryOptions* dialog, const QList<int>& v)
{
    // Each dialog derives from its settings struct, so the cast to that base assigns all settings
    // at once and leaves the rest of the dialog alone. The values go in by position, so their
    // order must follow the struct's declaration.
    if (auto* d = dynamic_cast<MGraphLineOptions*>(dialog))
        static_cast<MGraphLineSettings&>(*d) = {v[0], v[1], v[2], v[3]};
    else if (auto* d = dynamic_cast<MSlopeOptions*>(dialog))
        static_cast<MSlopeSettings&>(*d) = {v[0], v[1], v[2], v[3]};
    else if (auto* d = dynamic_cast<MLinearEquationsOptions*>(dialog))
        static_cast<MLinearEquationsSettings&>(*d) = {v[0], v[1], v[2]};
    else if (auto* d = dynamic_cast<MEqSystemGraphingOptions*>(dialog))
        static_cast<MEqSystemGraphingSettings&>(*d) = {v[0], v[1], v[2], v[3], v[4], v[5]};
}

} // namespace

// Checks the options dialogs of four graphing generators. Qt Test runs each test once for every
// row of its _data function, and each run creates its own generator set and reaches the dialog
// through it, so no settings carry over from one row to the next. The form is checked as built,
// then the preset buttons by writing settings, clicking and reading them back, and last the
// example questions as the controls are clicked.
class TstGraphingDialogs : public QObject
{
    Q_OBJECT

private slots:
    void forms_data()
    {
        // The values streamed into each row below must follow the order and types of these
        // columns; forms() fetches them by name.
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QStringList>("layouts");
        // Radio button, its group, in pairs.
        QTest::addColumn<QStringList>("groups");
        // Control, its text, in pairs.
        QTest::addColumn<QStringList>("texts");
        // Controls and panes common to all four dialogs; each row appends its own names to them.
        const QStringList standard = standardDialogControls();
        const QStringList panes = standardDialogPanes();
        // The groups column names just the first and last radio button of the group, not all four.
        QTest::newRow("graphing lines")
            << QByteArray("MGraphLineGenerator") << QStringLiteral("Graphing Lines")
            << standard + QStringList{"groupBox_Options", "IDC_PROVIDEGRAPH", "IDC_SPECIAL", "groupBox_Complexity",
                                      "IDC_INTERCEPTS", "IDC_STANDARDFORM", "IDC_SLOPEINTERCEPT", "IDC_RANDOM"}
            << panes + QStringList{"verticalLayout_2", "verticalLayout"}
            << QStringList{"IDC_INTERCEPTS", "buttonGroup11", "IDC_RANDOM", "buttonGroup11"}
            << QStringList{"IDC_SPECIAL", "Include vertical and horizontal lines", "IDC_RANDOM",
                           "Given an equation, not necessarily any form", "groupBox_Complexity", "Complexity"};
        // Two separate groups, so one equation form and one kind of given information can be
        // chosen at the same time.
        QTest::newRow("finding slope")
            << QByteArray("MSlopeGenerator") << QStringLiteral("Finding Slope")
            << standard + QStringList{"groupBox_Options", "groupBox_Equation_Form", "IDC_STANDARDFORM",
                                      "IDC_SLOPEINTERCEPT", "IDC_RANDOM", "IDC_DRAWPOINTS", "groupBox_Complexity",
                                      "IDC_GRAPH", "IDC_POINTS", "IDC_EQUATION"}
            << panes + QStringList{"horizontalLayout", "verticalLayout_2", "verticalLayout_3", "verticalLayout"}
            << QStringList{"IDC_STANDARDFORM", "buttonGroup1", "IDC_RANDOM", "buttonGroup1", "IDC_GRAPH",
                           "buttonGroup2", "IDC_EQUATION", "buttonGroup2"}
            << QStringList{"IDC_SLOPEINTERCEPT", "Slope intercept form", "IDC_DRAWPOINTS",
                           "Draw two points on the line on the graph", "IDC_EQUATION", "Given the equation of the line"};
        // IDC_STANDARD and IDC_STANDARDFORM are different controls of this one dialog: the first
        // is among the givens, the second among the answer forms. The dialog has no layouts beyond
        // the standard panes.
        QTest::newRow("writing linear equations")
            << QByteArray("MLinearEquationsGenerator") << QStringLiteral("Writing Linear Equations")
            << standard + QStringList{"groupBox_Given_", "IDC_GRAPH", "IDC_SLOPEANDINTERCEPT", "IDC_STANDARD",
                                      "IDC_SIFORM", "IDC_ANY", "IDC_TWOPOINTS", "groupBox_Write_the_equation_in_",
                                      "IDC_STANDARDFORM", "IDC_SLOPEINTERCEPT"}
            << panes
            << QStringList{"IDC_GRAPH", "buttonGroup3", "IDC_TWOPOINTS", "buttonGroup3", "IDC_STANDARDFORM",
                           "buttonGroup4", "IDC_SLOPEINTERCEPT", "buttonGroup4"}
            << QStringList{"IDC_SIFORM", "The equation in slope-intercept form", "IDC_SLOPEINTERCEPT",
                           "Slope-intercept form", "groupBox_Write_the_equation_in_", "Write the equation in"};
        QTest::newRow("systems by graphing")
            << QByteArray("MEqSystemGraphingGenerator") << QStringLiteral("Solving Systems of Equations by Graphing")
            << standard + QStringList{"groupBox_Options_", "groupBox_Answer_Range", "IDC_5UNITS", "IDC_10UNITS",
                                      "IDC_20UNITS", "IDC_XONLY", "IDC_PROVIDEGRAPH", "IDC_INCLUDESPECIAL",
                                      "groupBox_Give_the_equations_in_", "IDC_STANDARDFORM", "IDC_SLOPEINTERCEPT",
                                      "IDC_ANY"}
            << panes
            << QStringList{"IDC_5UNITS", "buttonGroup74", "IDC_20UNITS", "buttonGroup74", "IDC_STANDARDFORM",
                           "buttonGroup75", "IDC_ANY", "buttonGroup75"}
            << QStringList{"IDC_10UNITS", QStringLiteral("Within \u00B110 units"), "IDC_ANY",
                           "Any equation, not necessarily any form", "IDC_INCLUDESPECIAL", "Include special cases"};
    }
    void forms()
    {
        QFETCH(QByteArray, className);
        QFETCH(QString, title);
        QFETCH(QStringList, controls);
        QFETCH(QStringList, layouts);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, texts);
        // The set stays alive to the end of the test; the dialog is reached through it and is not
        // deleted here.
        std::unique_ptr<MGenerator> set(graphingDialogSet(className));
        MQueryOptions* dialog = set->optionsDialog();
        QVERIFY_KIT(dialogFormProblem(dialog, className, title, controls, layouts, groups, texts));
    }

    // In every row at least one field differs between before and after, so a button that does
    // nothing fails. The first value is the same in both, since a preset must keep the question
    // type.
    void presets_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        // Graphing lines: multiple choice, complexity, graph, special.
        QTest::newRow("lines easy") << QByteArray("MGraphLineGenerator") << QByteArray("easy") << QList<int>{1, 3, 0, 0}
                                    << QList<int>{1, 0, 0, 0};
        // Graph and special lines start at 1 here and at 0 in the easy row, and stay as they were
        // in both; only the complexity moves, here from 0 to 2.
        QTest::newRow("lines medium") << QByteArray("MGraphLineGenerator") << QByteArray("medium")
                                      << QList<int>{0, 0, 1, 1} << QList<int>{0, 2, 1, 1};
        QTest::newRow("lines hard") << QByteArray("MGraphLineGenerator") << QByteArray("hard") << QList<int>{1, 0, 1, 0}
                                    << QList<int>{1, 3, 1, 0};
        // Slope: multiple choice, equation form, complexity, draw points.
        QTest::newRow("slope easy") << QByteArray("MSlopeGenerator") << QByteArray("easy") << QList<int>{1, 0, 2, 0}
                                    << QList<int>{1, 0, 0, 1};
        // Only the complexity changes, 0 to 1; the equation form stays 1 and the points stay
        // undrawn.
        QTest::newRow("slope medium") << QByteArray("MSlopeGenerator") << QByteArray("medium") << QList<int>{0, 1, 0, 0}
                                      << QList<int>{0, 1, 1, 0};
        QTest::newRow("slope hard") << QByteArray("MSlopeGenerator") << QByteArray("hard") << QList<int>{1, 0, 0, 1}
                                    << QList<int>{1, 2, 2, 1};
        // Writing linear equations: multiple choice, given, answer form.
        QTest::newRow("equations easy") << QByteArray("MLinearEquationsGenerator") << QByteArray("easy")
                                        << QList<int>{1, 4, 0} << QList<int>{1, 1, 1};
        // The answer form goes from 0 to 1 in all three rows of this dialog, while the given
        // differs by level: 1, 0 and 5.
        QTest::newRow("equations medium") << QByteArray("MLinearEquationsGenerator") << QByteArray("medium")
                                          << QList<int>{0, 4, 0} << QList<int>{0, 0, 1};
        QTest::newRow("equations hard") << QByteArray("MLinearEquationsGenerator") << QByteArray("hard")
                                        << QList<int>{1, 1, 0} << QList<int>{1, 5, 1};
        // Systems: multiple choice, range, graph, special, x only, form.
        QTest::newRow("systems easy, multiple choice") << QByteArray("MEqSystemGraphingGenerator") << QByteArray("easy")
                                                       << QList<int>{1, 2, 1, 1, 1, 2} << QList<int>{1, 0, 1, 0, 0, 1};
        // In multiple choice the preset also writes "x only": it goes from 0 to 1 here and from 1
        // to 0 in the easy row above.
        QTest::newRow("systems medium, multiple choice")
            << QByteArray("MEqSystemGraphingGenerator") << QByteArray("medium") << QList<int>{1, 0, 0, 0, 0, 0}
            << QList<int>{1, 1, 0, 1, 1, 1};
        // In free response "x only" starts at 0 and must stay 0, though range, special cases and
        // form all change.
        QTest::newRow("systems hard, free response") << QByteArray("MEqSystemGraphingGenerator") << QByteArray("hard")
                                                     << QList<int>{0, 0, 1, 0, 0, 0} << QList<int>{0, 1, 1, 1, 0, 2};
        // The other half of that rule: "x only" starts at 1 and stays 1, where the same preset in
        // multiple choice clears it.
        QTest::newRow("systems easy, free response") << QByteArray("MEqSystemGraphingGenerator") << QByteArray("easy")
                                                     << QList<int>{0, 2, 0, 1, 1, 2} << QList<int>{0, 0, 0, 0, 1, 1};
    }
    // Every preset sets its fields only; the question type stays, and so does "Solve for x only"
    // in free-response mode.
    void presets()
    {
        QFETCH(QByteArray, className);
        QFETCH(QByteArray, button);
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        std::unique_ptr<MGenerator> set(graphingDialogSet(className));
        MQueryOptions* dialog = set->optionsDialog();
        // A fixed seed, set before the click, makes the random numbers drawn from here on the same
        // in each run.
        threadSrand(9);
        // The order matters: the members are written first, then transferData(false) brings the
        // controls in line with them, and only then is the button clicked. Without the transfer
        // the controls would still show the dialog's earlier settings.
        setGraphingDialogFields(dialog, before);
        dialog->transferData(false);
        child<QPushButton>(dialog, button.constData())->click();
        // The members are read with no transfer back from the controls, so the click itself has to
        // have updated them. Comparing the whole list also catches a preset that touches a field
        // it should leave.
        QCOMPARE(graphingDialogFields(dialog), after);
        // The comparison above sees only the members; this one checks that the radio button on
        // screen agrees with the question type.
        QCOMPARE(child<QRadioButton>(dialog, "multipleChoice")->isChecked(), after[0] == 1);
    }

    void previewFollowsEveryControl_data()
    {
        QTest::addColumn<QByteArray>("className");
        // The class name serves both as the row's tag and as its value, so a failure names the
        // generator.
        for (const char* name :
             {"MGraphLineGenerator", "MSlopeGenerator", "MLinearEquationsGenerator", "MEqSystemGraphingGenerator"})
            QTest::newRow(name) << QByteArray(name);
    }
    // Each click on an enabled check box or radio button makes new example questions.
    void previewFollowsEveryControl()
    {
        QFETCH(QByteArray, className);
        std::unique_ptr<MGenerator> set(graphingDialogSet(className));
        // Seeded before any control is clicked, so the example questions compared do not vary from
        // run to run.
        threadSrand(10);
        QVERIFY_KIT(previewFollowsEveryControlProblem(*set, 6));
    }
};

// Q_OBJECT is used in a class defined in this .cpp file, so the moc output is included after the
// class, where its definition is complete.
VELTO_TEST_CLASS(TstGraphingDialogs)
#include "tst_graphingdialogs.moc"
