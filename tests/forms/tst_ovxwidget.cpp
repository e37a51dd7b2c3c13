// Control nodes: their own state while unbound, forwarding once bound, lookup by name, radio
// exclusivity and the table of hosted forms.

#include "mcolorpickerwidget.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

#include <climits>
#include <memory>

namespace {

// A form with three radio buttons in group "g" and one outside it, all in one layout.
struct RadioForm
{
    OvxForm form;
    OvxWidget* a;
    OvxWidget* b;
    OvxWidget* c;
    OvxWidget* other;

    // The constructor names a, b and c before handing them to the form, and hands over "other"
    // without a name. So "other" goes through the same registration but shares no group with the
    // rest, which lets a test see whether exclusivity leaks out of "g".
    RadioForm()
    {
        OvxWidget* layout = form.addChild(createOvxNode(OvxWidget::VBoxLayout, "layout"));
        a = layout->addChild(new OvxRadioButton("a"));
        b = layout->addChild(new OvxRadioButton("b"));
        c = layout->addChild(new OvxRadioButton("c"));
        other = layout->addChild(new OvxRadioButton("other"));
        for (OvxWidget* node : {a, b, c})
            node->setRadioGroup("g");
        for (OvxWidget* node : {a, b, c, other})
            form.addToRadioGroup(node);
    }
    // Reads all four nodes, so it must not be called once a test has deleted one of them; the
    // pointers are not reset.
    QList<bool> checks() const
    {
        return {a->isChecked(), b->isChecked(), c->isChecked(), other->isChecked()};
    }
};

} // namespace

// Qt Test runs each private slot as a test function of its own. A slot ending in _data fills the
// table for the function it is named after, which then runs once per row and reads the columns
// with QFETCH.
class TstOvxWidget : public QObject
{
    Q_OBJECT

private slots:
    void currentIndexRules_data();
    void currentIndexRules();
    void currentTextAndClear();
    void rangeAndValueClamping();
    void doubleSpinRoundsToDecimals_data();
    void doubleSpinRoundsToDecimals();
    void unboundQuietOperations();
    void stackedPages();
    void findByName_data();
    void findByName();
    void findAllOfKindInPreOrder();
    void unboundRadioExclusivity();
    void subtreeAddedLaterJoinsForm();
    void deletedNodeLeavesTreeAndGroup();
    void boundForwarding();
    void boundToUnrelatedWidgetAnswersStored();
    void boundSpinBoxTruncates();
    void deletedWidgetFallsBackToStoredState();
    void hostTable();
};

// Combo boxes and lists accept only 0 to items − 1 and turn anything else into -1; plain and
// stacked nodes keep what they are given. Adding a first item moves the index from -1 to 0, except
// on a list, which stays unselected until told otherwise.
void TstOvxWidget::currentIndexRules_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("setIndex");
    QTest::addColumn<int>("afterItems");
    QTest::addColumn<int>("expected");

    // afterItems: the index once the items were added, before setCurrentIndex.
    QTest::newRow("combo first item selects 0") << int(OvxWidget::ComboBox) << 3 << 1 << 0 << 1;
    // Three items have indexes 0 to 2, so 3 is the first one outside and drops the selection to
    // -1; it does not fall back to the last item or keep the old index 0.
    QTest::newRow("combo past the end") << int(OvxWidget::ComboBox) << 3 << 3 << 0 << -1;
    QTest::newRow("combo negative") << int(OvxWidget::ComboBox) << 3 << -5 << 0 << -1;
    QTest::newRow("combo without items") << int(OvxWidget::ComboBox) << 0 << 0 << -1 << -1;
    QTest::newRow("list stays unselected") << int(OvxWidget::ListWidget) << 2 << 1 << -1 << 1;
    QTest::newRow("list past the end") << int(OvxWidget::ListWidget) << 2 << 2 << -1 << -1;
    // The same numbers as in "combo past the end", yet 3 is kept: the range check depends on the
    // kind, not on whether the node has items.
    QTest::newRow("plain keeps any index") << int(OvxWidget::PlainWidget) << 3 << 3 << 0 << 3;
    QTest::newRow("stacked keeps any index") << int(OvxWidget::StackedWidget) << 0 << 3 << -1 << 3;
}

void TstOvxWidget::currentIndexRules()
{
    QFETCH(int, kind);
    QFETCH(int, items);
    QFETCH(int, setIndex);
    QFETCH(int, afterItems);
    QFETCH(int, expected);

    // The node has no parent to delete it, so the test owns it.
    std::unique_ptr<OvxWidget> node(createOvxNode(OvxWidget::Kind(kind), "node"));
    QCOMPARE(node->currentIndex(), -1);
    for (int i = 0; i < items; ++i)
        node->addItem(QString("item %1").arg(i));
    QCOMPARE(node->currentIndex(), afterItems);
    node->setCurrentIndex(setIndex);
    QCOMPARE(node->currentIndex(), expected);
}

void TstOvxWidget::currentTextAndClear()
{
    OvxComboBox combo("combo");
    combo.addItem("one");
    combo.addItem("two");
    combo.addItem("two");
    combo.setCurrentText("two");
    QCOMPARE(combo.currentIndex(), 1); // the first equal item
    QCOMPARE(combo.currentText(), QString("two"));
    combo.setCurrentText("Two"); // case-sensitive: absent, nothing changes
    QCOMPARE(combo.currentIndex(), 1);
    // 7 is outside 0 to 2, so the index becomes -1 and there is no current item to take a text
    // from.
    combo.setCurrentIndex(7);
    QCOMPARE(combo.currentText(), QString());

    // A text is set as well, because clear() has to reset three things together: the items, the
    // index and the text.
    combo.setText("typed");
    combo.clear();
    QVERIFY(combo.items().isEmpty());
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.text(), QString());
}

// Reversed bounds are neither swapped nor refused, so the last clamp decides: setRange() ends on
// the maximum and setValue() on the minimum. A change in the order of either pair of clamps shows
// up in the 10..5 steps below.
void TstOvxWidget::rangeAndValueClamping()
{
    OvxSpinBox spin("spin");
    QCOMPARE(spin.maximum(), 99.0);
    spin.setValue(150);
    QCOMPARE(spin.value(), 99.0);

    // Range 10..5: raised to 10, then lowered to 5.
    spin.setRange(10, 5);
    QCOMPARE(spin.value(), 5.0);
    // Then 7: lowered to 5, then raised to 10.
    spin.setValue(7);
    QCOMPARE(spin.value(), 10.0);

    spin.setRange(0, 20);
    spin.setValue(-3.7);
    QCOMPARE(spin.value(), 0.0);
    // 12.9 lies within 0..20, and intValue() cuts it to 12 where rounding would give 13.
    spin.setValue(12.9);
    QCOMPARE(spin.intValue(), 12);
    // Moves only the upper bound, and pulls the stored 12.9 down to the new limit of 8 at once.
    spin.setMaximum(8);
    QCOMPARE(spin.minimum(), 0.0);
    QCOMPARE(spin.maximum(), 8.0);
    QCOMPARE(spin.value(), 8.0);

    // Negative values truncate toward zero; a value beyond int stays in range.
    spin.setRange(-1e12, 1e12);
    spin.setValue(-2.9);
    QCOMPARE(spin.intValue(), -2);
    // The wide range lets 5e11 through the clamp, so intValue() itself has to limit it to INT_MAX.
    // A plain conversion of a double that does not fit into int is undefined in C++.
    spin.setValue(5e11);
    QCOMPARE(spin.intValue(), INT_MAX);
}

void TstOvxWidget::doubleSpinRoundsToDecimals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");

    QTest::newRow("1 decimal") << int(OvxWidget::DoubleSpinBox) << 1 << 2.46 << 2.5;
    // 2.5 is an exact tie and has to give 3, so halves go away from zero; rounding to the even
    // neighbour would give 2.
    QTest::newRow("0 decimals") << int(OvxWidget::DoubleSpinBox) << 0 << 2.5 << 3.0;
    QTest::newRow("3 decimals") << int(OvxWidget::DoubleSpinBox) << 3 << 1.23449 << 1.234;
    QTest::newRow("negative") << int(OvxWidget::DoubleSpinBox) << 1 << -2.46 << -2.5;
    // Only the double spin box rounds. A spin box keeps 2.46 even though it was given one decimal.
    QTest::newRow("spin box does not round") << int(OvxWidget::SpinBox) << 1 << 2.46 << 2.46;
}

void TstOvxWidget::doubleSpinRoundsToDecimals()
{
    QFETCH(int, kind);
    QFETCH(int, decimals);
    QFETCH(double, value);
    QFETCH(double, expected);

    GermanLocale german; // rounding goes through text, which must not take a decimal comma
    std::unique_ptr<OvxWidget> node(createOvxNode(OvxWidget::Kind(kind), "number"));
    // Decimals and range are in place before the value arrives, so the rows say nothing about
    // changing the decimals of a value already stored.
    node->setDecimals(decimals);
    node->setRange(-10, 10);
    node->setValue(value);
    QCOMPARE(node->value(), expected);
}

void TstOvxWidget::unboundQuietOperations()
{
    OvxLineEdit edit("edit");
    // Returns the state before the call, here false, so that a caller can put it back later.
    QCOMPARE(edit.blockSignals(true), false);
    QCOMPARE(edit.sizeHint(), QSize(0, 0));
    QCOMPARE(edit.font(), QFont());
    // These three calls have no state to compare afterwards; the check is that they return
    // normally without a widget.
    edit.selectAll();
    edit.setFocus();
    edit.setStyleSheet("QLineEdit{}");

    QIntValidator validator(0, 99);
    edit.setValidator(&validator);
    // Without a line edit to pass the validator to, the node answers with the bounds of the
    // integer validator. When bound it reports no range, as boundForwarding() shows.
    QVERIFY(edit.hasValidatorRange());
    QCOMPARE(edit.validatorBottom(), 0);
    QCOMPARE(edit.validatorTop(), 99);

    edit.setIcon(":/missing.png");
    QVERIFY(edit.hasIcon());
    edit.setIcon(QString());
    QVERIFY(!edit.hasIcon());

    edit.setEnabled(false);
    edit.setVisible(false);
    QVERIFY(!edit.isEnabled());
    QVERIFY(!edit.isVisible());
}

void TstOvxWidget::stackedPages()
{
    // The pages are declared before the node, so they are destroyed after it.
    QWidget first;
    QWidget second;
    OvxStackedWidget stack("stack");
    QCOMPARE(stack.page(0), nullptr);
    stack.addPage(&first);
    // The first page selects itself, as a first item does on most kinds.
    QCOMPARE(stack.currentIndex(), 0);
    stack.addPage(&second);
    QCOMPARE(stack.pageCount(), 2);
    QCOMPARE(stack.page(1), &second);
    QCOMPARE(stack.page(2), nullptr);
    QCOMPARE(stack.page(-1), nullptr);

    // An item kind without items keeps -1.
    OvxComboBox combo("combo");
    combo.addPage(&first);
    QCOMPARE(combo.currentIndex(), -1);

    // Bound: the page goes to the stacked widget.
    QStackedWidget widget;
    OvxStackedWidget bound("stack");
    bound.bindTo(&widget);
    // These pages are on the heap because QStackedWidget takes ownership of the widgets added to
    // it. This one is added second, so page(1) also proves the order.
    auto* page = new QWidget;
    bound.addPage(new QWidget);
    bound.addPage(page);
    QCOMPARE(widget.count(), 2);
    QCOMPARE(bound.pageCount(), 2);
    QCOMPARE(bound.page(1), page);
}

// A name is first compared as a whole; only if no node has it is a "#n" ending read as a
// zero-based count among the nodes with the name before it. "y#1" therefore finds the node
// literally called that, while "y#0" matches no whole name and gives the first "y".
void TstOvxWidget::findByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // tool tip of the node found, empty for none

    QTest::newRow("exact") << "x" << "x0";
    QTest::newRow("second of the name") << "x#1" << "x1";
    QTest::newRow("first of the name") << "x#0" << "x0";
    QTest::newRow("third, inside a group box") << "x#2" << "x2";
    QTest::newRow("too few") << "x#3" << "";
    QTest::newRow("whole name wins") << "y#1" << "literal";
    QTest::newRow("suffix of a whole name") << "y#0" << "y0";
    QTest::newRow("leading hash") << "#1" << "";
    QTest::newRow("not a number") << "x#a" << "";
    QTest::newRow("negative") << "x#-1" << "";
    QTest::newRow("empty suffix") << "x#" << "";
    QTest::newRow("layout never found") << "box" << "";
    QTest::newRow("spacer never found") << "gap#0" << "";
    QTest::newRow("case-sensitive") << "X" << "";
    QTest::newRow("root") << "dialog" << "root";
}

// Three nodes are called "x", so the tool tip tells which one was found. They are a label, a check
// box and a line edit: the count goes by name, whatever the kind. The check box in the group is
// number 1 and the line edit number 2, since the group box comes earlier and is searched to its
// end first.
void TstOvxWidget::findByName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);

    OvxForm form;
    form.setToolTip("root");
    OvxWidget* box = form.addChild(createOvxNode(OvxWidget::VBoxLayout, "box"));
    box->addChild(new OvxLabel("x"))->setToolTip("x0");
    box->addChild(new OvxLabel("y"))->setToolTip("y0");
    box->addChild(createOvxNode(OvxWidget::VSpacer, "gap"));
    OvxWidget* group = box->addChild(new OvxGroupBox("group"));
    group->addChild(new OvxCheckBox("x"))->setToolTip("x1");
    group->addChild(new OvxCheckBox("y#1"))->setToolTip("literal");
    box->addChild(new OvxLineEdit("x"))->setToolTip("x2");

    OvxWidget* found = form.findByName(name);
    QCOMPARE(found ? found->toolTip() : QString(), expected);
}

// Children come directly after their parent: "inner" is listed before "last" although it lies
// deeper. A search level by level would give outer, last, inner.
void TstOvxWidget::findAllOfKindInPreOrder()
{
    OvxForm form;
    OvxWidget* layout = form.addChild(createOvxNode(OvxWidget::HBoxLayout, "row"));
    OvxWidget* group = layout->addChild(new OvxGroupBox("outer"));
    group->addChild(new OvxGroupBox("inner"));
    layout->addChild(new OvxGroupBox("last"));

    QStringList names;
    for (OvxWidget* node : form.findAllOfKind(OvxWidget::GroupBox))
        names << node->objectName();
    QCOMPARE(names, QStringList({"outer", "inner", "last"}));
    // The search starts with the node it is called on, so the form finds itself.
    QCOMPARE(form.findAllOfKind(OvxWidget::FormRoot), QList<OvxWidget*>({&form}));
}

void TstOvxWidget::unboundRadioExclusivity()
{
    RadioForm f;
    // Checked first, so that a later check of a or b would reveal any clearing outside the group.
    f.other->setChecked(true);
    f.a->setChecked(true);
    f.b->setChecked(true);
    QCOMPARE(f.checks(), QList<bool>({false, true, false, true}));

    // Unchecking touches nobody else.
    f.b->setChecked(false);
    QCOMPARE(f.checks(), QList<bool>({false, false, false, true}));

    // Check boxes never clear anything, even with a group name.
    OvxWidget* box = f.form.addChild(new OvxCheckBox("box"));
    box->setRadioGroup("g");
    f.form.addToRadioGroup(box);
    // The radio button is checked before the box, so a box that took part in the exclusivity would
    // clear it.
    f.c->setChecked(true);
    box->setChecked(true);
    QVERIFY(f.c->isChecked());
}

// The subtree is built before it has a form. Adding its top node has to hand the form down to the
// radio buttons below as well, since exclusivity between unbound nodes works through the form's
// groups.
void TstOvxWidget::subtreeAddedLaterJoinsForm()
{
    OvxForm form;
    auto* group = new OvxGroupBox("group");
    OvxWidget* first = group->addChild(new OvxRadioButton("first"));
    OvxWidget* second = group->addChild(new OvxRadioButton("second"));
    QCOMPARE(first->form(), nullptr);
    form.addChild(group);
    QCOMPARE(first->form(), &form);
    QCOMPARE(second->parentNode(), group);

    first->setRadioGroup("pair");
    second->setRadioGroup("pair");
    form.addToRadioGroup(first);
    form.addToRadioGroup(second);
    first->setChecked(true);
    second->setChecked(true);
    QVERIFY(!first->isChecked());
}

void TstOvxWidget::deletedNodeLeavesTreeAndGroup()
{
    RadioForm f;
    OvxWidget* layout = f.form.children().at(0);
    // Deleting a node has to remove it both from its parent's children, here 4 down to 3, and from
    // the form's radio group. A pointer left in the group would be used when a or c is checked
    // next.
    delete f.b;
    QCOMPARE(layout->children().size(), 3);
    QCOMPARE(f.form.radioGroup("g"), QList<OvxWidget*>({f.a, f.c}));
    f.a->setChecked(true);
    f.c->setChecked(true);
    QVERIFY(!f.a->isChecked());

    // insertChild clamps the index; a node cannot become its own descendant.
    OvxWidget* front = layout->insertChild(-4, new OvxLabel("front"));
    QCOMPARE(layout->children().first(), front);
    OvxWidget* back = layout->insertChild(99, new OvxLabel("back"));
    QCOMPARE(layout->children().last(), back);
    // The layout already contains "front", so this would close a cycle. The call returns null and
    // the layout stays where it was.
    QCOMPARE(front->addChild(layout), nullptr);
    QCOMPARE(layout->parentNode(), &f.form);
}

void TstOvxWidget::boundForwarding()
{
    // The host is the Qt parent of the widgets and deletes them. It is declared before the nodes,
    // so they go first and never outlive their widgets here.
    QWidget host;
    auto* group = new QGroupBox(&host);
    auto* label = new QLabel(&host);
    auto* combo = new QComboBox(&host);
    auto* edit = new QLineEdit(&host);
    auto* spin = new QDoubleSpinBox(&host);
    auto* picker = new MColorPickerWidget(&host);

    OvxGroupBox groupNode("group");
    groupNode.bindTo(group);
    groupNode.setText("Options");
    QCOMPARE(group->title(), QString("Options"));
    // A group box that becomes checkable starts out checked, so the false read below really comes
    // from the node's setChecked().
    group->setCheckable(true);
    groupNode.setChecked(false);
    QVERIFY(!group->isChecked());
    QVERIFY(!groupNode.isChecked());

    OvxLabel labelNode("label");
    labelNode.bindTo(label);
    labelNode.setText("Range:");
    QCOMPARE(label->text(), QString("Range:"));
    labelNode.setEnabled(false);
    QVERIFY(!label->isEnabled());
    QVERIFY(!labelNode.isEnabled());
    labelNode.setAccessibleName("Range");
    QCOMPARE(label->accessibleName(), QString("Range"));
    QCOMPARE(labelNode.font(), label->font());

    OvxComboBox comboNode("combo");
    comboNode.bindTo(combo);
    comboNode.addItem("a");
    comboNode.addItem("b");
    QCOMPARE(combo->count(), 2);
    comboNode.setCurrentText("b");
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(comboNode.currentIndex(), 1);
    QCOMPARE(comboNode.currentText(), QString("b"));
    // The spy starts after the index has moved to 1, so it could only count the change from 1 to 0
    // made while signals are blocked.
    QSignalSpy changed(combo, &QComboBox::currentIndexChanged);
    const bool wasBlocked = comboNode.blockSignals(true);
    QVERIFY(!wasBlocked);
    comboNode.setCurrentIndex(0);
    // Restores the earlier state; the returned true shows that the block was in force on the
    // widget.
    QCOMPARE(comboNode.blockSignals(wasBlocked), true);
    QCOMPARE(changed.count(), 0);

    OvxLineEdit editNode("edit");
    editNode.bindTo(edit);
    QIntValidator validator(0, 99);
    editNode.setValidator(&validator);
    QCOMPARE(edit->validator(), &validator);
    // A bound node passes the validator itself to the line edit and keeps no range of its own.
    QVERIFY(!editNode.hasValidatorRange());
    editNode.setPlaceholderText("count");
    QCOMPARE(edit->placeholderText(), QString("count"));
    editNode.setText("12");
    editNode.clear();
    QCOMPARE(edit->text(), QString());

    OvxDoubleSpinBox spinNode("spin");
    spinNode.bindTo(spin);
    // With its default of two decimals the widget would hold 2.46; with one it rounds to 2.5, and
    // the node reads that value back.
    spinNode.setDecimals(1);
    spinNode.setRange(0, 5);
    spinNode.setSingleStep(0.5);
    spinNode.setValue(2.46);
    QCOMPARE(spin->value(), 2.5);
    QCOMPARE(spin->singleStep(), 0.5);
    QCOMPARE(spinNode.value(), 2.5);

    // The node is of the plain kind, yet the colour arrives: the class of the bound widget decides
    // what is forwarded, not the kind of the node.
    OvxWidget colorNode(OvxWidget::PlainWidget, "picker");
    colorNode.bindTo(picker);
    colorNode.setColor(QColor(10, 20, 30));
    QCOMPARE(picker->color(), QColor(10, 20, 30));
    QCOMPARE(colorNode.color(), QColor(10, 20, 30));
}

void TstOvxWidget::boundToUnrelatedWidgetAnswersStored()
{
    // A widget of none of an operation's classes is left alone; the node answers from its state.
    QLabel label;
    label.setText("label text");
    OvxSpinBox node("spin");
    node.bindTo(&label);
    node.setValue(7);
    QCOMPARE(node.value(), 7.0);
    node.addItem("x");
    QCOMPARE(node.items(), QStringList({"x"}));
    QCOMPARE(node.currentIndex(), 0);
    // Each operation decides for itself. A label has a text, so this one is read from the widget,
    // while value, items and colour stay with the node.
    QCOMPARE(node.text(), QString("label text"));
    node.setColor(Qt::red);
    QCOMPARE(node.color(), QColor(Qt::red));
}

void TstOvxWidget::boundSpinBoxTruncates()
{
    QSpinBox spin;
    QSlider slider;
    spin.setRange(-10, 10);
    slider.setRange(-10, 10);
    // The list type is spelled out because the two pointers differ in type and a bare braced list
    // could not be deduced.
    for (QWidget* widget : std::initializer_list<QWidget*>{&spin, &slider}) {
        OvxSpinBox node("n");
        node.bindTo(widget);
        node.setValue(3.9);
        QCOMPARE(node.intValue(), 3);
        node.setValue(-3.9);
        // Truncation goes toward zero: -3.9 becomes -3, where rounding down would give -4.
        QCOMPARE(node.intValue(), -3);
        // The bounds are truncated too, 0.7 to 0 and 5.9 to 5. The widget's value of -3 is then
        // below the range and is raised to 0, the value checked after the loop.
        node.setRange(0.7, 5.9);
        QCOMPARE(node.minimum(), 0.0);
        QCOMPARE(node.maximum(), 5.0);
        node.setMaximum(4);
        QCOMPARE(node.maximum(), 4.0);
    }
    QCOMPARE(spin.value(), 0);
    QCOMPARE(slider.maximum(), 4);
}

void TstOvxWidget::deletedWidgetFallsBackToStoredState()
{
    OvxLabel node("label");
    // Binding neither writes this text to the label nor replaces it with the label's. It is only
    // hidden while the label exists, and shows again once the label is deleted.
    node.setText("stored");
    auto* label = new QLabel("shown");
    node.bindTo(label);
    QCOMPARE(node.text(), QString("shown"));
    delete label;
    QVERIFY(!node.isBound());
    QCOMPARE(node.text(), QString("stored"));
}

void TstOvxWidget::hostTable()
{
    QObject host;
    QObject other;
    OvxForm first;
    OvxForm second;
    QCOMPARE(hostForm(&host), nullptr);
    unregisterHostForm(&host); // absent: nothing happens
    // A null host is ignored, so looking it up still finds nothing.
    registerHostForm(nullptr, &first);
    QCOMPARE(hostForm(nullptr), nullptr);
    registerHostForm(&host, &first);
    registerHostForm(&other, &second);
    QCOMPARE(hostForm(&host), &first);
    // A host has one form at a time: registering it again replaces the first, and one unregister
    // call then empties the entry without bringing the first back.
    registerHostForm(&host, &second);
    QCOMPARE(hostForm(&host), &second);
    unregisterHostForm(&host);
    QCOMPARE(hostForm(&host), nullptr);
    QCOMPARE(hostForm(&other), &second);
    // The table outlives this function while the hosts and forms are local, so the last entry is
    // taken out before they are destroyed.
    unregisterHostForm(&other);

    QVERIFY(!formWidgetsSuppressed());
    setFormWidgetsSuppressed(true);
    QVERIFY(formWidgetsSuppressed());
    // The flag is shared beyond this test, so it is put back for whatever runs next.
    setFormWidgetsSuppressed(false);
}

VELTO_TEST_CLASS(TstOvxWidget)
#include "tst_ovxwidget.moc"
