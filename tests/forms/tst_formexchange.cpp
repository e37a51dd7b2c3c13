// Field <-> control exchange: one exchange routine run on the example form's nodes unbound and bound
// to the widgets uic made, the radio-group table on plain Qt widgets, and the quiet setters.

#include "ovxexchange.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "testregistry.h"
#include "ui_exampleform.h"

#include <QButtonGroup>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

const QString examplePath = QStringLiteral(":/testforms/exampleform.ui");

// The starting values are ones the form never yields, so a field that a save fails to write stands
// out in describe(). The flag is the exception: it starts false, and the form's default is true.
struct Fields
{
    int questionType = -7;
    int size = -7;
    int format = -7;
    int range = -7;
    bool negatives = false;
    int quantity = -7;
    CString directions = "unset";
    int level = -7;
    int useNegatives = -7;

    // Joins the fields into one line so that a single comparison covers them all and a failure
    // shows every value. The brackets keep an empty directions text visible.
    QString describe() const
    {
        return QStringLiteral("%1 %2 %3 %4 %5 %6 [%7] %8 %9")
            .arg(questionType)
            .arg(size)
            .arg(format)
            .arg(range)
            .arg(int(negatives))
            .arg(quantity)
            .arg(directions.toQString())
            .arg(level)
            .arg(useNegatives);
    }
};

// A dialog's exchange of all its fields, as dialogs write it.
void exchangeAll(const ExchangeContext& context, OvxFormRecord* record, Fields& fields)
{
    // A context built with true saves from the controls into the fields, and one built with false
    // loads the fields into the controls. The same routine serves both ways, which is why the
    // fields are taken by reference.
    exchangeRadioIndex(context, record->node("freeResponse"), fields.questionType);
    // Any member can stand for its group: "medium" is the second button, yet the index still
    // counts from "small".
    exchangeRadioIndex(context, record->node("medium"), fields.size);
    exchangeCurrentIndex(context, record->node("format"), fields.format);
    exchangeValue(context, record->node("numRange"), fields.range);
    exchangeCheckFlag(context, record->node("useNegatives"), fields.negatives);
    exchangeTextAsInt(context, record->node("quantity"), fields.quantity);
    exchangeText(context, record->node("directions"), fields.directions);
    exchangeValue(context, record->node("level"), fields.level);
    // The same check box is exchanged a second time, now as an int. On loading, this later call
    // decides the final state, so negatives and useNegatives must agree for a round trip to hold.
    exchangeCheck(context, record->node("useNegatives"), fields.useNegatives);
}

// The example dialog with its form, bound to uic's widgets or running on the nodes alone.
struct ExampleDialog
{
    QDialog dialog;
    OvxFormRecord* record = nullptr;

    explicit ExampleDialog(bool bound)
    {
        // The factory has to be registered and the suppression set before the form is assembled,
        // because assembly decides whether widgets are made.
        setFormFactory("ExampleForm", uicFormFactory<Ui::ExampleForm, QDialog>());
        setFormWidgetsSuppressed(!bound);
        record = assembleHostForm(&dialog, examplePath);
        // The suppression is a global switch, so it is turned off again at once and does not reach
        // forms assembled later.
        setFormWidgetsSuppressed(false);
    }
    // The body runs before the members are destroyed, so the dialog still exists while its form is
    // released.
    ~ExampleDialog() { releaseHostForm(record); }
    // The record holds the form as an untyped pointer, and the cast fits because the constructor
    // registered a factory for this very type. The result is null when the dialog runs unbound.
    Ui::ExampleForm* ui() const { return static_cast<Ui::ExampleForm*>(record->qtForm()); }
    OvxWidget* node(const char* name) const { return record->node(name); }
    // Lets a test uncheck every member of the example's two radio groups.
    void makeRadiosNonExclusive()
    {
        if (!ui())
            return;
        // Qt refuses to uncheck the checked button of an exclusive group. The question type
        // buttons are exclusive through their QButtonGroup and the size buttons through
        // autoExclusive, so each needs its own switch.
        ui()->freeResponse->group()->setExclusive(false);
        for (QRadioButton* radio : {ui()->small, ui()->medium, ui()->large})
            radio->setAutoExclusive(false);
    }
};

// Gives a test one row for each mode, so the same checks run on bare nodes and on real widgets.
void addBoundColumn()
{
    QTest::addColumn<bool>("bound");
    QTest::newRow("unbound") << false;
    QTest::newRow("bound") << true;
}

// Builds: a parent with radios r0 r1, a label, r2 r3; optionally r0..r3 in one button group.
struct RadioRow
{
    QWidget parent;
    QList<QRadioButton*> radios;
    QButtonGroup group;

    explicit RadioRow(bool grouped)
    {
        // With exclusivity off here and on each button, the checked states are exactly those a
        // test sets, including none or two at once.
        group.setExclusive(false);
        for (int i = 0; i < 4; ++i) {
            // Children keep their creation order, so the label falls between r1 and r2 and splits
            // the siblings into two runs of two.
            if (i == 2)
                new QLabel("between", &parent);
            auto* radio = new QRadioButton(QString("r%1").arg(i), &parent);
            radio->setAutoExclusive(false);
            radios << radio;
            // When the row is not grouped, the button group stays empty and only the position
            // among the siblings tells which buttons belong together.
            if (grouped)
                group.addButton(radio);
        }
    }
};

} // namespace

class TstFormExchange : public QObject
{
    Q_OBJECT

private slots:
    void savesDescriptionDefaults_data() { addBoundColumn(); }
    void savesDescriptionDefaults();
    void loadThenSaveRoundTrips_data() { addBoundColumn(); }
    void loadThenSaveRoundTrips();
    void radioIndexEdges_data() { addBoundColumn(); }
    void radioIndexEdges();
    void textAsInt_data();
    void textAsInt();
    void loadingSignals();
    void radioGroupCheckedIndex_data();
    void radioGroupCheckedIndex();
    void checkRadioGroupIndexRange();
    void plainWidgetExchange();
    void quietSetters();
};

void TstFormExchange::savesDescriptionDefaults()
{
    QFETCH(bool, bound);
    ExampleDialog d(bound);
    QCOMPARE(d.ui() != nullptr, bound);
    Fields fields;
    exchangeAll(ExchangeContext(true), d.record, fields);
    // In the order of describe(): first question type, first size, second format, range 5, flag
    // set, quantity 10, empty directions, level 3, and the check box as 1.
    QCOMPARE(fields.describe(), QString("0 0 1 5 1 10 [] 3 1"));
}

void TstFormExchange::loadThenSaveRoundTrips()
{
    QFETCH(bool, bound);
    ExampleDialog d(bound);
    Fields loaded;
    // Each value differs from what the form starts with, so the saved copy can match only if the
    // load really reached the controls. The numbers also stay within the controls' ranges, such as
    // 9 in 1 to 12, or they would come back clamped.
    loaded.questionType = 1;
    loaded.size = 2;
    loaded.format = 2;
    loaded.range = 9;
    loaded.negatives = false;
    loaded.quantity = 42;
    loaded.directions = CString(QStringLiteral("Résumé ÷ 2"));
    loaded.level = 6;
    loaded.useNegatives = 0;
    exchangeAll(ExchangeContext(false), d.record, loaded);

    Fields saved;
    exchangeAll(ExchangeContext(true), d.record, saved);
    QCOMPARE(saved.describe(), loaded.describe());
    // The CString holds UTF-8: é is the two bytes C3 A9 and ÷ is C3 B7. Comparing bytes catches a
    // wrong encoding that would cancel out on the way back.
    QCOMPARE(QByteArray(saved.directions.data()), QByteArray("R\xc3\xa9sum\xc3\xa9 \xc3\xb7 2"));

    // Loading index 1 and index 2 must also clear the first member of each group, which was
    // checked by default.
    QVERIFY(!d.node("freeResponse")->isChecked());
    QVERIFY(!d.node("small")->isChecked());
    if (bound) {
        QVERIFY(d.ui()->multipleChoice->isChecked());
        QVERIFY(d.ui()->large->isChecked());
        QCOMPARE(d.ui()->directions->text(), QStringLiteral("Résumé ÷ 2"));
        QCOMPARE(d.ui()->quantity->text(), QString("42"));
        QCOMPARE(d.ui()->numRange->value(), 9);
    }
}

void TstFormExchange::radioIndexEdges()
{
    QFETCH(bool, bound);
    ExampleDialog d(bound);
    // Needed before the steps below that leave a whole group unchecked, since exclusive widgets
    // would not allow it.
    d.makeRadiosNonExclusive();
    OvxWidget* anyMember = d.node("medium");

    // Out of range: nothing changes.
    int field = 5;
    // The group has three members, so 5 is past the end and -1 before the start. "small", checked
    // by default, has to survive both calls.
    exchangeRadioIndex(ExchangeContext(false), anyMember, field);
    field = -1;
    exchangeRadioIndex(ExchangeContext(false), anyMember, field);
    QVERIFY(d.node("small")->isChecked());

    // 1 checks the second member and unchecks the others.
    d.node("large")->setChecked(true);
    if (!bound) // bound members are only exclusive through Qt, which the test switched off
        QVERIFY(!d.node("small")->isChecked());
    // In the bound case "small" is still checked beside "large" at this point. Clearing both gives
    // the two modes the same starting state.
    d.node("small")->setChecked(false);
    d.node("large")->setChecked(false);
    field = 1;
    exchangeRadioIndex(ExchangeContext(false), anyMember, field);
    QCOMPARE(QList<bool>({d.node("small")->isChecked(), d.node("medium")->isChecked(), d.node("large")->isChecked()}),
             QList<bool>({false, true, false}));

    // None checked: the field keeps its value, in a button group and in a run.
    d.node("medium")->setChecked(false);
    d.node("freeResponse")->setChecked(false);
    QVERIFY(!d.node("multipleChoice")->isChecked());
    // Two unusual values, so that a stray write of 0 or -1, or a mix-up of the two fields, would
    // show.
    int size = 17;
    int type = 23;
    exchangeRadioIndex(ExchangeContext(true), anyMember, size);
    exchangeRadioIndex(ExchangeContext(true), d.node("multipleChoice"), type);
    QCOMPARE(size, 17);
    QCOMPARE(type, 23);

    // A null node is skipped.
    exchangeRadioIndex(ExchangeContext(true), nullptr, type);
    QCOMPARE(type, 23);
}

void TstFormExchange::textAsInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("number") << "12" << 12;
    QTest::newRow("negative") << "-4" << -4;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("letters") << "abc" << 0;
    // The whole text has to be a number: the leading 12 is not used, and the result is 0.
    QTest::newRow("trailing letters") << "12a" << 0;
    QTest::newRow("decimal point") << "1.5" << 0;
    // The number is larger than 2147483647, the top of a 32-bit int, and gives 0, neither a
    // wrapped nor a clamped value.
    QTest::newRow("beyond int") << "99999999999" << 0;
}

void TstFormExchange::textAsInt()
{
    QFETCH(QString, text);
    QFETCH(int, expected);

    OvxLineEdit unbound("quantity");
    QLineEdit edit;
    OvxLineEdit bound("quantity");
    bound.bindTo(&edit);
    // The bound node comes last and writes its text through to the line edit, which the plain
    // widget call after the loop then reads. One row thus covers three routes to the same result.
    for (OvxWidget* node : {static_cast<OvxWidget*>(&unbound), static_cast<OvxWidget*>(&bound)}) {
        node->setText(text);
        // No row expects 99, so a field that was not written cannot pass for a correct 0.
        int field = 99;
        exchangeTextAsInt(ExchangeContext(true), node, field);
        QCOMPARE(field, expected);
    }
    int field = 99;
    exchangeLineEditInt(ExchangeContext(true), &edit, field);
    QCOMPARE(field, expected);
}

void TstFormExchange::loadingSignals()
{
    ExampleDialog d(true);
    // The spies are attached after the form is assembled, so signals sent while it was being set
    // up are not counted.
    QSignalSpy indexChanged(d.ui()->format, &QComboBox::currentIndexChanged);
    QSignalSpy quantityChanged(d.ui()->quantity, &QLineEdit::textChanged);
    QSignalSpy directionsChanged(d.ui()->directions, &QLineEdit::textChanged);

    // The combo box starts at index 1, so loading 0 is a real change that would signal if it were
    // not kept quiet.
    int format = 0;
    exchangeCurrentIndex(ExchangeContext(false), d.node("format"), format);
    QCOMPARE(d.ui()->format->currentIndex(), 0);
    QCOMPARE(indexChanged.count(), 0);
    QVERIFY(!d.ui()->format->signalsBlocked());

    int quantity = 7;
    exchangeTextAsInt(ExchangeContext(false), d.node("quantity"), quantity);
    // Unlike the combo box and the directions text, this field loads with its signal: going from
    // 10 to 7 notifies once.
    QCOMPARE(quantityChanged.count(), 1);

    CString directions("Find x.");
    exchangeText(ExchangeContext(false), d.node("directions"), directions);
    QCOMPARE(d.ui()->directions->text(), QString("Find x."));
    QCOMPARE(directionsChanged.count(), 0);

    // A control whose signals were blocked before stays blocked.
    d.ui()->format->blockSignals(true);
    setCurrentIndexQuietly(d.node("format"), 2);
    // The quiet setter restores the blocking state it found and does not simply unblock, so an
    // outer block by the caller survives.
    QVERIFY(d.ui()->format->signalsBlocked());
    QCOMPARE(d.node("format")->currentIndex(), 2);
}

void TstFormExchange::radioGroupCheckedIndex_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("expected");

    // The negative results tell the cases apart: -3 for a button group with nothing checked, -2
    // for a run with nothing checked, and -1 for a run with two checked.
    QTest::newRow("group, none checked") << true << QList<int>{} << 0 << -3;
    QTest::newRow("group, third checked") << true << QList<int>{2} << 0 << 2;
    // Membership comes from the button group here, so asking r1 finds r3 across the label, at
    // index 3 of the four.
    QTest::newRow("group spans the label") << true << QList<int>{3} << 1 << 3;
    QTest::newRow("run, none checked") << false << QList<int>{} << 1 << -2;
    QTest::newRow("run, second checked") << false << QList<int>{1} << 0 << 1;
    QTest::newRow("run, two checked") << false << QList<int>{0, 1} << 0 << -1;
    // r0 is checked but belongs to the run before the label. Asked through r2, the run of r2 and
    // r3 has nothing checked.
    QTest::newRow("run ends at the label") << false << QList<int>{0} << 2 << -2;
    // The index counts from the start of the run, so r3 is 1 here, whereas in the button group it
    // is 3.
    QTest::newRow("run after the label") << false << QList<int>{3} << 2 << 1;
}

void TstFormExchange::radioGroupCheckedIndex()
{
    QFETCH(bool, grouped);
    QFETCH(QList<int>, checked);
    QFETCH(int, asked);
    QFETCH(int, expected);

    RadioRow row(grouped);
    for (int i : checked)
        row.radios.at(i)->setChecked(true);
    // The leading :: picks the free function; without it the name would resolve to this test
    // method.
    QCOMPARE(::radioGroupCheckedIndex(row.radios.at(asked)), expected);

    int field = 55;
    exchangeRadioButtonIndex(ExchangeContext(true), row.radios.at(asked), field);
    // A negative result is never stored: the field keeps its 55 unless exactly one member is
    // checked.
    QCOMPARE(field, expected >= 0 ? expected : 55);
}

void TstFormExchange::checkRadioGroupIndexRange()
{
    RadioRow run(false);
    QVERIFY(!checkRadioGroupIndex(run.radios.at(2), -1));
    // The run from r2 has two members, so 0 and 1 are valid and 2 is refused, although the parent
    // holds four buttons.
    QVERIFY(!checkRadioGroupIndex(run.radios.at(2), 2));
    QVERIFY(checkRadioGroupIndex(run.radios.at(2), 1));
    QVERIFY(run.radios.at(3)->isChecked());
    // Index 1 was counted from r2, so the buttons before the label are not involved.
    QVERIFY(!run.radios.at(0)->isChecked());

    RadioRow grouped(true);
    // All four buttons share the group, which makes 3 the last valid index.
    QVERIFY(!checkRadioGroupIndex(grouped.radios.at(0), 4));
    int field = 3;
    exchangeRadioButtonIndex(ExchangeContext(false), grouped.radios.at(0), field);
    QVERIFY(grouped.radios.at(3)->isChecked());

    // A radio button without a parent is a run of one.
    QRadioButton alone;
    QVERIFY(checkRadioGroupIndex(&alone, 0));
    QVERIFY(alone.isChecked());
    QCOMPARE(::radioGroupCheckedIndex(&alone), 0);
}

void TstFormExchange::plainWidgetExchange()
{
    QLineEdit edit;
    QSignalSpy changed(&edit, &QLineEdit::textChanged);
    int field = -12;
    exchangeLineEditInt(ExchangeContext(false), &edit, field);
    QCOMPARE(edit.text(), QString("-12"));
    // Loading a plain line edit is not quiet: the change from empty to "-12" signals once.
    QCOMPARE(changed.count(), 1);
    edit.setText("8");
    exchangeLineEditInt(ExchangeContext(true), &edit, field);
    QCOMPARE(field, 8);
    // A null widget is skipped, and the field keeps the 8 from the save before.
    exchangeLineEditInt(ExchangeContext(true), nullptr, field);
    QCOMPARE(field, 8);
}

void TstFormExchange::quietSetters()
{
    QComboBox combo;
    combo.addItems({"a", "b", "c"});
    QLineEdit edit;
    // Adding the first item to a combo box makes it current and signals, so the spy has to be
    // created after the items are in.
    QSignalSpy comboChanged(&combo, &QComboBox::currentIndexChanged);
    QSignalSpy editChanged(&edit, &QLineEdit::textChanged);

    setComboIndexQuietly(&combo, 2);
    setLineEditTextQuietly(&edit, CString(QStringLiteral("½ · π")));
    QCOMPARE(combo.currentIndex(), 2);
    QCOMPARE(edit.text(), QStringLiteral("½ · π"));
    QCOMPARE(comboChanged.count(), 0);
    QCOMPARE(editChanged.count(), 0);
    QVERIFY(!combo.signalsBlocked());
    QVERIFY(!edit.signalsBlocked());

    edit.blockSignals(true);
    setLineEditTextQuietly(&edit, CString("x"));
    // As with the combo box above, a block set by the caller must still be in force after the
    // quiet setter returns.
    QVERIFY(edit.signalsBlocked());
}

VELTO_TEST_CLASS(TstFormExchange)
#include "tst_formexchange.moc"
