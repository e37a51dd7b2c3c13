// Control trees read from a Designer form: the nodes mirror the widgets that uic's setup makes from
// the same description, bind to them by name, and dialogs assemble and release them.

#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxuireader.h"
#include "testhelpers.h"
#include "testregistry.h"
#include "ui_exampleform.h"

#include <QBuffer>
#include <QTest>

#include <memory>

namespace {

const QString exampleFormPath = QStringLiteral(":/testforms/exampleform.ui");

std::unique_ptr<OvxFormRecord> readExample()
{
    auto record = std::make_unique<OvxFormRecord>();
    QString error;
    // A failed read is only logged and the record is returned all the same, so the warning gives
    // the reason for the checks that fail next.
    if (!readUiForm(exampleFormPath, record.get(), &error))
        qWarning("%s", qPrintable(error));
    return record;
}

// Every node in pre-order, root included.
QList<OvxWidget*> allNodes(OvxWidget* node)
{
    // The node goes in ahead of its children, and each child's whole subtree comes before the next
    // child. A form F with a layout L holding a and b gives F, L, a, b.
    QList<OvxWidget*> nodes{node};
    for (OvxWidget* child : node->children())
        nodes += allNodes(child);
    return nodes;
}

// What a node answers, in one comparable line.
QString stateOf(const OvxWidget* node)
{
    // Asks every node the same questions whatever its kind, so callers can compare states without
    // a switch. A difference in one answer shows up beside the others in the failure message.
    return QStringLiteral("text=%1 index=%2 checked=%3 enabled=%4 value=%5 range=%6..%7 date=%8 current=%9")
        .arg(node->text())
        .arg(node->currentIndex())
        .arg(int(node->isChecked()))
        .arg(int(node->isEnabled()))
        .arg(node->value())
        .arg(node->minimum())
        .arg(node->maximum())
        .arg(node->date().toString(Qt::ISODate))
        .arg(node->currentText());
}

// Counts the Qt forms the test factory made and deleted.
int madeForms = 0;
int deletedForms = 0;

// Wraps the factory for the uic form so that each creation and deletion is counted and then passed
// on. The lambdas capture nothing and reach the counters directly, since these live at file level.
OvxFormFactory countingFactory()
{
    OvxFormFactory factory;
    factory.create = [](QWidget* host, OvxFormRecord* record) -> void* {
        ++madeForms;
        return uicFormFactory<Ui::ExampleForm, QDialog>().create(host, record);
    };
    // The form arrives as the untyped pointer that create returned, so both lambdas have to name
    // the same Ui type.
    factory.destroy = [](void* qtForm) {
        ++deletedForms;
        uicFormFactory<Ui::ExampleForm, QDialog>().destroy(qtForm);
    };
    return factory;
}

} // namespace

class TstFormReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nodeKindsAndTexts_data();
    void nodeKindsAndTexts();
    void controlStates();
    void layoutsSpacersAndGroups();
    void unreadableDescriptions_data();
    void unreadableDescriptions();
    void unboundTreeMatchesUicWidgets();
    void missingWidgetIsReportedAndKeepsState();
    void assembleUnbound();
    void assembleBoundAndRelease();
};

// Qt Test calls this before each test function and each data row, so every one starts with the
// counting factory registered and both counters at zero.
void TstFormReader::init()
{
    setFormFactory("ExampleForm", countingFactory());
    madeForms = deletedForms = 0;
}

// Runs even when a test stopped early at a failed check, so neither the factory nor the
// suppression switch leaks into later tests. Registering an empty factory makes the class run
// unbound.
void TstFormReader::cleanup()
{
    setFormFactory("ExampleForm", OvxFormFactory());
    setFormWidgetsSuppressed(false);
}

void TstFormReader::nodeKindsAndTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");

    QTest::newRow("group box title") << "typeGroup" << int(OvxWidget::GroupBox) << "Question type";
    // The ampersand that marks the keyboard shortcut stays in the node's text, as it does in the
    // text of a Qt button.
    QTest::newRow("radio") << "freeResponse" << int(OvxWidget::RadioButton) << "&Free response";
    QTest::newRow("radio in a run") << "large" << int(OvxWidget::RadioButton) << "Large";
    QTest::newRow("label") << "rangeLabel" << int(OvxWidget::Label) << "Range:";
    QTest::newRow("spin box") << "numRange" << int(OvxWidget::SpinBox) << "";
    // The text is empty although the combo box has a current item; that one is answered by
    // currentText().
    QTest::newRow("combo") << "format" << int(OvxWidget::ComboBox) << "";
    QTest::newRow("double spin") << "step" << int(OvxWidget::DoubleSpinBox) << "";
    QTest::newRow("check box") << "useNegatives" << int(OvxWidget::CheckBox) << "Use negatives";
    QTest::newRow("line edit") << "quantity" << int(OvxWidget::LineEdit) << "10";
    QTest::newRow("list") << "units" << int(OvxWidget::ListWidget) << "";
    QTest::newRow("date") << "due" << int(OvxWidget::DateEdit) << "";
    QTest::newRow("slider") << "level" << int(OvxWidget::Slider) << "";
    QTest::newRow("push button") << "easy" << int(OvxWidget::PushButton) << "&Easy";
    // A promoted widget has no kind of its own and is read as a plain widget, like the button box
    // below.
    QTest::newRow("promoted widget") << "swatch" << int(OvxWidget::PlainWidget) << "";
    QTest::newRow("button box") << "buttonBox" << int(OvxWidget::PlainWidget) << "";
}

void TstFormReader::nodeKindsAndTexts()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, text);

    std::unique_ptr<OvxFormRecord> record = readExample();
    OvxWidget* node = record->form()->findByName(name);
    QVERIFY(node);
    // The form finds the node by searching its tree and the record by name; both have to lead to
    // the same object, not to a copy.
    QCOMPARE(record->node(name), node);
    QCOMPARE(int(node->kind()), kind);
    QCOMPARE(node->text(), text);
    // Reading a description makes nodes only. They stay unbound until bindWidgets() or an assembly
    // connects them.
    QVERIFY(!node->isBound());
}

void TstFormReader::controlStates()
{
    // Numbers in the description are read the same whatever the locale.
    GermanLocale german;
    std::unique_ptr<OvxFormRecord> record = readExample();
    const OvxForm* form = record->form();
    QCOMPARE(form->className(), QString("ExampleForm"));
    QCOMPARE(form->objectName(), QString("ExampleForm"));
    QCOMPARE(form->title(), QString("Example Options"));
    QVERIFY(form->layoutFlag(2));
    QCOMPARE(record->buttonBoxName(), QString("buttonBox"));

    OvxWidget* numRange = record->node("numRange");
    // Numeric controls answer in doubles, whole-number ones included, hence 1.0 for a spin box
    // that counts in integers.
    QCOMPARE(numRange->minimum(), 1.0);
    QCOMPARE(numRange->maximum(), 12.0);
    QCOMPARE(numRange->value(), 5.0);

    OvxWidget* format = record->node("format");
    QCOMPARE(format->items(), QStringList({"Integers", "Decimals", "Fractions"}));
    QCOMPARE(format->currentIndex(), 1);

    OvxWidget* step = record->node("step");
    QCOMPARE(step->decimals(), 1);
    QCOMPARE(step->minimum(), 0.5);
    QCOMPARE(step->maximum(), 10.0);
    QCOMPARE(step->value(), 2.5);

    QCOMPARE(record->node("units")->items(), QStringList({"Metric", "Imperial"}));
    // A list starts without a current row, unlike the combo box above, which has one selected.
    QCOMPARE(record->node("units")->currentIndex(), -1);
    QCOMPARE(record->node("due")->date(), QDate(2026, 1, 15));
    QCOMPARE(record->node("level")->maximum(), 8.0);
    QCOMPARE(record->node("level")->value(), 3.0);
    QVERIFY(record->node("useNegatives")->isChecked());
    QVERIFY(record->node("freeResponse")->isChecked());
    QVERIFY(!record->node("multipleChoice")->isChecked());
    QVERIFY(record->node("small")->isChecked());

    OvxWidget* easy = record->node("easy");
    QVERIFY(!easy->isEnabled());
    QCOMPARE(easy->toolTip(), QString("Easy settings"));
    QVERIFY(easy->isCommandButton());

    OvxWidget* directions = record->node("directions");
    QCOMPARE(directions->accessibleName(), QString("Directions"));
    QCOMPARE(directions->placeholderText(), QString("Directions above the set"));
}

void TstFormReader::layoutsSpacersAndGroups()
{
    std::unique_ptr<OvxFormRecord> record = readExample();
    OvxForm* form = record->form();

    // The form's only child is its outer layout, and the controls hang below it. The node tree
    // follows the nesting of the description, not Qt's parent and child widgets.
    QCOMPARE(form->children().size(), 1);
    OvxWidget* top = form->children().first();
    QCOMPARE(top->kind(), OvxWidget::VBoxLayout);
    QCOMPARE(top->objectName(), QString("verticalLayout"));
    QCOMPARE(top->layoutSpacing(), 6);
    QVERIFY(form->layoutFlag(0));

    OvxWidget* grid = top->children().at(2);
    QCOMPARE(grid->kind(), OvxWidget::GridLayout);
    QCOMPARE(grid->gridColumnCount(), 3);
    QCOMPARE(grid->layoutSpacing(), -1);
    OvxWidget* step = record->node("step");
    // The node's parent is the layout that holds it, whereas in Qt a layout never becomes the
    // parent of a widget.
    QCOMPARE(step->parentNode(), grid);
    // Row 1, column 1, one row high and two columns wide: the control fills columns 1 and 2 of the
    // grid's three.
    QCOMPARE(QList<int>({step->gridRow(), step->gridColumn(), step->rowSpan(), step->columnSpan()}),
             QList<int>({1, 1, 1, 2}));
    QVERIFY(step->layoutFlag(1));
    QVERIFY(!step->layoutFlag(3));
    QVERIFY(record->node("level")->layoutFlag(3));

    // The two searches are joined with the horizontal spacers in front, so the positions below do
    // not depend on where each spacer stands in the form.
    QList<OvxWidget*> spacers = form->findAllOfKind(OvxWidget::HSpacer) + form->findAllOfKind(OvxWidget::VSpacer);
    QCOMPARE(spacers.size(), 2);
    QCOMPARE(spacers.at(0)->objectName(), QString("sizeSpacer"));
    QCOMPARE(spacers.at(0)->spacerSize(), QSize(40, 20));
    QCOMPARE(spacers.at(1)->objectName(), QString("rowSpacer"));
    QCOMPARE(spacers.at(1)->spacerSize(), QSize(20, 29));
    // Spacers and layouts have names, but lookup by name passes over them, both in the form and in
    // the record.
    QCOMPARE(form->findByName("sizeSpacer"), nullptr);
    QCOMPARE(form->findByName("gridLayout"), nullptr);
    QCOMPARE(record->node("gridLayout"), nullptr);

    // The members come back in the order of the form, which is also the order their radio index
    // counts in.
    QCOMPARE(form->radioGroup("questionTypeGroup"),
             QList<OvxWidget*>({record->node("freeResponse"), record->node("multipleChoice")}));
    QVERIFY(record->node("freeResponse")->isInRadioGroup());
    // Radio buttons outside a button group form a group of their sibling run.
    const QString run = record->node("small")->radioGroupName();
    QVERIFY(!run.isEmpty());
    QCOMPARE(form->radioGroup(run),
             QList<OvxWidget*>({record->node("small"), record->node("medium"), record->node("large")}));
}

void TstFormReader::unreadableDescriptions_data()
{
    QTest::addColumn<QByteArray>("xml");

    QTest::newRow("not xml") << QByteArray("this is no form");
    // Well-formed XML with a widget inside, so only the root element can be the reason to refuse
    // it.
    QTest::newRow("another root") << QByteArray("<html><widget class=\"QDialog\" name=\"d\"/></html>");
    QTest::newRow("no widget") << QByteArray("<ui version=\"4.0\"><class>D</class></ui>");
    // Ends in the middle of a tag, after the dialog has been started, so the failure comes when
    // part of the tree may already be read.
    QTest::newRow("cut short") << QByteArray("<ui><class>D</class><widget class=\"QDialog\" name=\"D\"><layout");
    // Nests 300 widgets inside the dialog and closes each of them again. The XML is valid, so the
    // depth alone has to make the reader refuse it.
    QByteArray deep = "<ui><widget class=\"QDialog\" name=\"D\">";
    for (int i = 0; i < 300; ++i)
        deep += "<widget class=\"QWidget\" name=\"w\">";
    for (int i = 0; i < 300; ++i)
        deep += "</widget>";
    deep += "</widget></ui>";
    QTest::newRow("nested too deeply") << deep;
}

void TstFormReader::unreadableDescriptions()
{
    QFETCH(QByteArray, xml);
    // The buffer works on the byte array itself and does not copy it, so the array has to outlive
    // the reads.
    QBuffer buffer(&xml);
    buffer.open(QIODevice::ReadOnly);
    OvxFormRecord record;
    QString error;
    QVERIFY(!readUiForm(&buffer, &record, &error));
    // A refusal has to come with a message, since false alone would not tell the caller what went
    // wrong.
    QVERIFY(!error.isEmpty());

    // This goes through the overload that takes a path, with the record and error string already
    // used once. The message must name the absent file, not repeat the earlier text.
    QVERIFY(!readUiForm(QStringLiteral(":/testforms/absent.ui"), &record, &error));
    QVERIFY(error.contains("absent.ui"));
}

void TstFormReader::unboundTreeMatchesUicWidgets()
{
    std::unique_ptr<OvxFormRecord> record = readExample();
    const QList<OvxWidget*> nodes = allNodes(record->form());
    QStringList before;
    // The states are recorded before binding, because a bound control answers from its widget.
    // Taking them later would compare the widgets with themselves.
    for (const OvxWidget* node : nodes)
        before << stateOf(node);

    QDialog dialog;
    Ui::ExampleForm ui;
    // The widgets are made directly by uic's code, without the factory, which gives an independent
    // result to compare the reader's nodes with.
    ui.setupUi(&dialog);
    // bindWidgets() returns the names it found no widget for, so an empty list means that every
    // control was matched.
    QCOMPARE(record->form()->bindWidgets(&dialog), QStringList());

    QCOMPARE(record->form()->boundWidget(), &dialog);
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const OvxWidget* node = nodes.at(i);
        if (OvxWidget::isLayoutKind(node->kind())) {
            // Nodes of a layout kind have no widget to stand for, so they have to stay unbound.
            // The message names the node, as the loop would otherwise not tell which one failed.
            QVERIFY2(!node->isBound(), qPrintable(node->objectName()));
            continue;
        }
        // setupUi() gives the dialog the form's name because the dialog had none, so the root is
        // compared with that fixed name and the others with their own.
        QCOMPARE(node->boundWidget()->objectName(), node == record->form() ? QString("ExampleForm") : node->objectName());
        // The root answers from its own state either way; every control answers as uic made it.
        QCOMPARE(stateOf(node), before.at(i));
    }
    QCOMPARE(record->node("swatch")->boundWidget(), ui.swatch);
}

void TstFormReader::missingWidgetIsReportedAndKeepsState()
{
    std::unique_ptr<OvxFormRecord> record = readExample();
    QDialog dialog;
    Ui::ExampleForm ui;
    ui.setupUi(&dialog);
    // Deleting a widget also removes it from its parent, so it can no longer be found by name.
    // Renaming the label has the same effect while the widget lives on.
    delete ui.level;
    ui.rangeLabel->setObjectName("renamed");

    // The names are listed in the order of the form, not in the order the test removed them, and
    // the remaining nodes are still bound.
    QCOMPARE(record->form()->bindWidgets(&dialog), QStringList({"rangeLabel", "level"}));
    OvxWidget* level = record->node("level");
    QVERIFY(!level->isBound());
    // The node without a widget goes on with the value read from the description, and the setter
    // below works on that state.
    QCOMPARE(level->value(), 3.0);
    level->setValue(6);
    QCOMPARE(level->intValue(), 6);
    // The renamed label still exists, but the node does not know it and answers with its own text.
    QCOMPARE(record->node("rangeLabel")->text(), QString("Range:"));
    QCOMPARE(record->node("numRange")->boundWidget(), ui.numRange);
}

void TstFormReader::assembleUnbound()
{
    // Has to be set before the assembly, where it overrides the factory that init() registered.
    // cleanup() turns it off again.
    setFormWidgetsSuppressed(true);
    QDialog dialog;
    OvxFormRecord* record = assembleHostForm(&dialog, exampleFormPath);
    QCOMPARE(hostForm(&dialog), record->form());
    QCOMPARE(record->host(), &dialog);
    QCOMPARE(record->qtForm(), nullptr);
    QCOMPARE(madeForms, 0);
    // Nothing at all was created on the dialog, neither widgets nor a layout.
    QVERIFY(dialog.children().isEmpty());
    QVERIFY(!record->node("quantity")->isBound());

    // The button box is a single control in the description, yet each of its buttons gets a node
    // of its own, named after the box with a suffix. These exist without any widgets and keep
    // their own state.
    OvxWidget* ok = record->buttonBoxNode(OvxFormRecord::ButtonBoxOk);
    QCOMPARE(ok->objectName(), QString("buttonBox_ok"));
    QCOMPARE(record->buttonBoxNode(OvxFormRecord::ButtonBoxCancel)->objectName(), QString("buttonBox_cancel"));
    QCOMPARE(record->buttonBoxNode(OvxFormRecord::ButtonBoxRestore)->objectName(), QString("buttonBox_restore"));
    QCOMPARE(ok->kind(), OvxWidget::PushButton);
    ok->setEnabled(false);
    QVERIFY(!ok->isEnabled());

    releaseHostForm(record);
    QCOMPARE(hostForm(&dialog), nullptr);
    // No Qt form was made, so the release must not call the factory's destroy.
    QCOMPARE(deletedForms, 0);
}

void TstFormReader::assembleBoundAndRelease()
{
    QDialog dialog;
    OvxFormRecord* record = assembleHostForm(&dialog, exampleFormPath);
    QCOMPARE(madeForms, 1);
    QVERIFY(record->qtForm());
    // The factory's form is the same object that holds the widgets, so its members can be checked
    // against what the nodes are bound to.
    auto* ui = static_cast<Ui::ExampleForm*>(record->qtForm());
    QCOMPARE(record->node("quantity")->boundWidget(), ui->quantity);

    // The same node code drives the widgets.
    record->node("quantity")->setText("25");
    QCOMPARE(ui->quantity->text(), QString("25"));
    record->node("format")->setCurrentIndex(2);
    QCOMPARE(ui->format->currentText(), QString("Fractions"));

    QDialogButtonBox* box = ui->buttonBox;
    // Each button node is tied to the standard button that the real box created; the restore node
    // goes with RestoreDefaults.
    QCOMPARE(record->buttonBoxNode(OvxFormRecord::ButtonBoxOk)->boundWidget(), box->button(QDialogButtonBox::Ok));
    QCOMPARE(record->buttonBoxNode(OvxFormRecord::ButtonBoxCancel)->boundWidget(),
             box->button(QDialogButtonBox::Cancel));
    QCOMPARE(record->buttonBoxNode(OvxFormRecord::ButtonBoxRestore)->boundWidget(),
             box->button(QDialogButtonBox::RestoreDefaults));
    // Text and enabled state pass through the node to the real button, as with the controls above.
    record->buttonBoxNode(OvxFormRecord::ButtonBoxOk)->setText("Print");
    QCOMPARE(box->button(QDialogButtonBox::Ok)->text(), QString("Print"));
    record->buttonBoxNode(OvxFormRecord::ButtonBoxOk)->setEnabled(false);
    QVERIFY(!box->button(QDialogButtonBox::Ok)->isEnabled());

    // The release deletes the form object, so ui dangles from here on and the checks below go
    // through the dialog instead.
    releaseHostForm(record);
    QCOMPARE(deletedForms, 1);
    QCOMPARE(hostForm(&dialog), nullptr);
    // The widgets belong to the dialog and outlive the form.
    QVERIFY(dialog.findChild<QLineEdit*>("quantity"));

    // A class without a factory runs unbound.
    setFormFactory("ExampleForm", OvxFormFactory());
    QDialog plain;
    OvxFormRecord* unbound = assembleHostForm(&plain, exampleFormPath);
    QCOMPARE(unbound->qtForm(), nullptr);
    QVERIFY(!unbound->node("quantity")->isBound());
    releaseHostForm(unbound);
    // Releasing a null record is allowed, so callers need no check of their own.
    releaseHostForm(nullptr);
}

VELTO_TEST_CLASS(TstFormReader)
#include "tst_formreader.moc"
