/*
 * Builds the printing options form, restores the last accepted choices into it and translates its
 * controls into the values a print job needs. The constructor attaches the tree, loads the
 * settings and then brings the enabled states in line with what was loaded. While the dialog is
 * open, onFormEvent keeps those states current; accepting it runs storeOptions, so cancelling
 * leaves the settings as they were. The query methods hold no copies: they read the controls each
 * time, so they need the form to be still attached.
 */
#include "mprintoptionsdlg.h"

#include "ovxform.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mprintoptionsdlg.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSettings>

namespace {

const QString printOptionsFormName = QStringLiteral("MPrintOptionsDlg");
const QString settingsGroup = QStringLiteral("PrintOptions");

OvxWidget* addCombo(OvxFormRecord* record, OvxWidget* parent, const char* name, const QStringList& items, int index)
{
    OvxWidget* combo = record->addNode(parent, OvxWidget::ComboBox, QLatin1String(name));
    for (const QString& item : items)
        combo->addItem(item);
    combo->setCurrentIndex(index);
    return combo;
}

void buildPrintOptionsTree(OvxFormRecord* record)
{
    OvxForm* form = record->form();
    form->setObjectName(printOptionsFormName);
    form->setClassName(printOptionsFormName);
    form->setTitle(MPrintOptionsDlg::tr("Printing Options"));
    form->setLayoutFlag(2, true);

    OvxWidget* column = record->addNode(form, OvxWidget::VBoxLayout, QStringLiteral("verticalLayout"));
    column->setLayoutSpacing(6);
    // The order carries meaning: answerFormat and the enabling of ansFormat test for index 1,
    // printsAssignment tests for index 2, and the index is what the settings store.
    addCombo(record, column, "toPrint",
             {MPrintOptionsDlg::tr("Print assignment and answers"), MPrintOptionsDlg::tr("Print just the assignment"),
              MPrintOptionsDlg::tr("Print just the answers")},
             0)
        ->setAccessibleName(MPrintOptionsDlg::tr("What to print"));
    // answerFormat returns these indexes unchanged, so the order must match its documented values
    // 0, 1 and 2.
    addCombo(record, column, "ansFormat",
             {MPrintOptionsDlg::tr("Answer sheet"), MPrintOptionsDlg::tr("Answer sheet, odds only"),
              MPrintOptionsDlg::tr("Answers in context")},
             2)
        ->setAccessibleName(MPrintOptionsDlg::tr("How to print answers"));
    record->addNode(column, OvxWidget::Frame, QStringLiteral("frame"));

    OvxWidget* row = record->addNode(column, OvxWidget::HBoxLayout, QStringLiteral("horizontalLayout"));
    record->addNode(row, OvxWidget::Label, QStringLiteral("label"), MPrintOptionsDlg::tr("Number of different versions to print:"));
    OvxWidget* versions = record->addNode(row, OvxWidget::LineEdit, QStringLiteral("numVersions"), QStringLiteral("1"));
    versions->setAccessibleName(MPrintOptionsDlg::tr("Number of different versions to print"));
    record->addNode(row, OvxWidget::HSpacer, QStringLiteral("horizontalSpacer"));

    OvxWidget* box = record->addNode(column, OvxWidget::GroupBox, QStringLiteral("variationBox"), MPrintOptionsDlg::tr("Variation"));
    // Starts disabled to agree with the initial version count of 1.
    box->setEnabled(false);
    OvxWidget* grid = record->addNode(box, OvxWidget::GridLayout, QStringLiteral("gridLayout"));
    grid->setGridColumnCount(3);
    record->addNode(grid, OvxWidget::CheckBox, QStringLiteral("scrambleChoices"), MPrintOptionsDlg::tr("Scramble choices"))
        ->setGridCell(0, 0);
    record->addNode(grid, OvxWidget::CheckBox, QStringLiteral("scrambleQuestions"), MPrintOptionsDlg::tr("Scramble questions"))
        ->setGridCell(1, 0);
    // variationFlags maps these indexes 0, 1 and 2 to the flags 4, 8 and 16.
    addCombo(record, grid, "scrambleType",
             {MPrintOptionsDlg::tr("within each set"), MPrintOptionsDlg::tr("by directions"),
              MPrintOptionsDlg::tr("across entire assignment")},
             0)
        ->setGridCell(1, 1);
    record->addNode(grid, OvxWidget::HSpacer, QStringLiteral("horizontalSpacer_2"))->setGridCell(1, 2);
    OvxWidget* regen =
        record->addNode(grid, OvxWidget::CheckBox, QStringLiteral("regenQuestions"), MPrintOptionsDlg::tr("Regenerate questions"));
    regen->setGridCell(2, 0, 1, 2);
    regen->setChecked(true);
    record->addNode(grid, OvxWidget::CheckBox, QStringLiteral("saveVersions"), MPrintOptionsDlg::tr("Save each new version"))
        ->setGridCell(3, 0, 1, 2);

    OvxWidget* buttons = record->addNode(column, OvxWidget::HBoxLayout, QStringLiteral("horizontalLayout_2"));
    record->addNode(buttons, OvxWidget::HSpacer, QStringLiteral("horizontalSpacer_3"));
    record->addNode(buttons, OvxWidget::PlainWidget, QStringLiteral("buttonBox"));
    record->setButtonBoxName(QStringLiteral("buttonBox"));
}

// A decimal int, or nothing.
bool readInt(const QString& text, int* value)
{
    // QString::toInt yields 0 for text it cannot parse, so callers must test the returned bool and
    // not the value. Empty text fails this way.
    bool ok = false;
    *value = text.toInt(&ok, 10);
    return ok;
}

} // namespace

MPrintOptionsDlg::MPrintOptionsDlg(QWidget* parent) : MFixedSizeDialog(parent)
{
    m_record = attachBuiltForm<Ui::MPrintOptionsDlg>(this, buildPrintOptionsTree);

    // Needs the attached form, and has to run before the enabled states are worked out below,
    // because they depend on the loaded choices.
    loadOptions();
    // Only accepting the dialog emits this signal, so rejected changes are not saved.
    connect(this, &QDialog::accepted, this, &MPrintOptionsDlg::storeOptions);

    OvxWidget* versions = node("numVersions");
    versions->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9][0-9]")), this));
    // The field is sized from its own font, to the width of seven letters x. Equal minimum and
    // maximum sizes then keep the layout from stretching it.
    const int width = QFontMetrics(versions->font()).horizontalAdvance(QStringLiteral("xxxxxxx"));
    const int height = versions->sizeHint().height();
    versions->setMinimumSize(width, height);
    versions->setMaximumSize(width, height);

    node("scrambleType")->setAccessibleName(tr("Scramble scope"));
    node("ansFormat")->setEnabled(node("toPrint")->currentIndex() != 1);
    // Called by hand to set the initial state. The count is not among the loaded settings, so the
    // text is still 1 and the variation box stays disabled.
    on_numVersions_textChanged(versions->text());
    // Comes last so that the hint takes the fixed size of the versions field into account.
    resize(sizeHint());
}

MPrintOptionsDlg::~MPrintOptionsDlg()
{
    releaseHostForm(m_record);
}

OvxForm* MPrintOptionsDlg::form() const
{
    return m_record->form();
}

OvxWidget* MPrintOptionsDlg::node(const char* name) const
{
    // The names must match those in buildPrintOptionsTree, as callers use the result without a
    // null check.
    return m_record->node(QLatin1String(name));
}

void MPrintOptionsDlg::onFormEvent(OvxWidget* changed, int)
{
    if (!changed)
        return;
    // Only these two controls affect the enabled state of others here; changes to the rest are
    // ignored until the choices are read or stored.
    if (changed->objectName() == QLatin1String("numVersions"))
        on_numVersions_textChanged(changed->text());
    else if (changed->objectName() == QLatin1String("toPrint"))
        node("ansFormat")->setEnabled(changed->currentIndex() != 1);
}

void MPrintOptionsDlg::loadOptions()
{
    QSettings settings;
    settings.beginGroup(settingsGroup);
    // A stored choice the box does not offer (a hand-edited value) leaves the default.
    const auto choose = [&](const char* name, const QString& key, int fallback) {
        // The fallback serves twice: as the value when the key is absent, and as the choice when
        // the box ends up with no current item.
        OvxWidget* box = node(name);
        box->setCurrentIndex(settings.value(key, fallback).toInt());
        if (box->currentIndex() < 0)
            box->setCurrentIndex(fallback);
    };
    // The fallbacks here and below repeat the defaults of buildPrintOptionsTree, so a first run
    // shows the same choices as the bare form. Change both together. The key WhatToPrint differs
    // from the control's name and must match storeOptions.
    choose("toPrint", QStringLiteral("WhatToPrint"), 0);
    choose("ansFormat", QStringLiteral("ansFormat"), 2);
    node("scrambleChoices")->setChecked(settings.value(QStringLiteral("scrambleChoices"), false).toBool());
    const bool scrambleQuestions = settings.value(QStringLiteral("scrambleQuestions"), false).toBool();
    node("scrambleQuestions")->setChecked(scrambleQuestions);
    node("scrambleType")->setEnabled(scrambleQuestions);
    choose("scrambleType", QStringLiteral("scrambleType"), 0);
    node("regenQuestions")->setChecked(settings.value(QStringLiteral("regenQuestions"), true).toBool());
}

void MPrintOptionsDlg::storeOptions()
{
    QSettings settings;
    settings.beginGroup(settingsGroup);
    // Combo choices are saved as indexes, not texts. Reordering or inserting items in
    // buildPrintOptionsTree would therefore give existing settings another meaning.
    settings.setValue(QStringLiteral("WhatToPrint"), node("toPrint")->currentIndex());
    settings.setValue(QStringLiteral("ansFormat"), node("ansFormat")->currentIndex());
    settings.setValue(QStringLiteral("scrambleChoices"), node("scrambleChoices")->isChecked());
    settings.setValue(QStringLiteral("scrambleQuestions"), node("scrambleQuestions")->isChecked());
    settings.setValue(QStringLiteral("regenQuestions"), node("regenQuestions")->isChecked());
    settings.setValue(QStringLiteral("scrambleType"), node("scrambleType")->currentIndex());
}

// The variations matter only when more than one version is printed.
void MPrintOptionsDlg::on_numVersions_textChanged(const QString&)
{
    int count = 0;
    // "1" disables the box, "12" enables it, and empty text disables it because readInt fails. The
    // checks inside keep their state while the box is disabled.
    node("variationBox")->setEnabled(readInt(node("numVersions")->text(), &count) && count != 1);
}

void MPrintOptionsDlg::on_toPrint_currentIndexChanged(int index)
{
    // onFormEvent applies the same rule directly, as does the constructor, so the three places
    // must agree.
    node("ansFormat")->setEnabled(index != 1);
}

bool MPrintOptionsDlg::printsAssignment() const
{
    // Index 2 is the answers alone. With it, answerFormat still follows ansFormat: choosing odds
    // only there gives false here and 1 from answerFormat.
    return node("toPrint")->currentIndex() != 2;
}

int MPrintOptionsDlg::answerFormat() const
{
    // With just the assignment selected, the format box is disabled but keeps its index, so this
    // test has to come before that index is read.
    if (node("toPrint")->currentIndex() == 1)
        return 3;
    const int index = node("ansFormat")->currentIndex();
    // A box without a current item reports a negative index, which also ends as 3, no answers.
    return index >= 0 && index <= 2 ? index : 3;
}

int MPrintOptionsDlg::numVersions() const
{
    int count = 0;
    // Text that is not a number, such as an empty field, counts as one version.
    return readInt(node("numVersions")->text(), &count) ? count : 1;
}

bool MPrintOptionsDlg::saveVersions() const
{
    return node("saveVersions")->isChecked();
}

int MPrintOptionsDlg::variationFlags() const
{
    // Each flag is added at most once, so the sum works as a bit mask: regenerating, scrambling
    // choices and scrambling questions by directions give 1 + 2 + 8 = 11. The version count is not
    // consulted, so with a single version the checks are still reported and the caller has to
    // weigh them against numVersions.
    int flags = 0;
    if (node("regenQuestions")->isChecked())
        flags += 1;
    if (node("scrambleChoices")->isChecked())
        flags += 2;
    if (node("scrambleQuestions")->isChecked()) {
        // The scope counts only while questions are scrambled, and contributes exactly one of 4, 8
        // or 16. With no current item it adds nothing.
        switch (node("scrambleType")->currentIndex()) {
        case 0:
            flags += 4;
            break;
        case 1:
            flags += 8;
            break;
        case 2:
            flags += 16;
            break;
        default:
            break;
        }
    }
    return flags;
}
