/*
 * Runs the options form of the solids topic, tying its widgets to the inherited settings and
 * keeping the chosen kinds consistent with the question asked. The constructor assembles the form,
 * and exchangeData pairs each widget with its setting. A change in the form goes through the
 * option rules, then another transfer, then a refresh of the examples. The presets write the
 * settings alone and leave the widgets untouched.
 */
#include "msolidsgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_msolidsoptions.h"

namespace {

// The check box of each kind, in kind order.
const char* const solidsKindBoxes[MSolidsSettings::KindCount + 1] = {
    nullptr,
    "IDC_TRIANGULARPRISM",
    "IDC_SQUAREPRISM",
    "IDC_RECTANGULARPRISM",
    "IDC_TRAPEZOIDALPRISM",
    "IDC_PENTAGONALPRISM",
    "IDC_HEXAGONALPRISM",
    "IDC_TRIANGULARPYRAMID",
    "IDC_SQUAREPYRAMID",
    "IDC_RECTANGULARPYRAMID",
    "IDC_PENTAGONALPYRAMID",
    "IDC_HEXAGONALPYRAMID",
    "IDC_CYLINDER",
    "IDC_CONE",
    "IDC_SPHERE",
};

} // namespace

MSolidsOptions::MSolidsOptions(QWidget* parent) : MQueryOptions(parent)
{
    // A static initialiser runs once however many dialogs are opened, and it stands before
    // assembleHostForm so that the factory is registered by then.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MSolidsOptions"), uicFormFactory<Ui::MSolidsOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/msolidsoptions.ui"));
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 9);
    initCommonControls();
}

MSolidsOptions::~MSolidsOptions()
{
    releaseHostForm(m_record);
}

void MSolidsOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    exchangeValue(context, node("numRange"), sizeIndex);
    exchangeRadioIndex(context, node("IDC_DIAGRAM"), given);
    // Kinds count from 1; entry 0 of the name table is null and must not reach node().
    for (int kind = 1; kind <= KindCount; ++kind)
        exchangeCheck(context, node(solidsKindBoxes[kind]), useFigure[kind]);
    exchangeRadioIndex(context, node("IDC_IDENTIFY"), complexity);
}

void MSolidsOptions::applyOptionRules()
{
    // Widgets and settings are brought in line first, as the rules below read complexity, given
    // and useFigure. Each rule then changes setting and widget together, so a later transfer does
    // not undo it.
    transferData(true);
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    if (OvxWidget* label = node("rangeLabel"))
        label->setText(QString::number(sizeLimitOf(sizeIndex)));

    OvxWidget* diagram = node("IDC_DIAGRAM");
    OvxWidget* description = node("IDC_DESCRIPTION");
    if (complexity == 0) {
        // Naming is by diagram only: a description would give the name away.
        given = 0;
        if (description)
            description->setChecked(false);
        if (diagram)
            diagram->setChecked(true);
    }
    for (OvxWidget* button : {diagram, description}) {
        if (button)
            button->setEnabled(complexity != 0);
    }
    for (int kind = 1; kind <= KindCount; ++kind) {
        // Depends on given, so the rule for complexity 0 has to come before this loop.
        const bool allowed = kindAllowed(kind, complexity, given);
        OvxWidget* box = node(solidsKindBoxes[kind]);
        if (box)
            box->setEnabled(allowed);
        if (!allowed) {
            useFigure[kind] = 0;
            if (box)
                box->setChecked(false);
        }
    }
    // At least one kind stays chosen: if the only ticked kind was just disallowed, the square
    // prism is ticked and enabled in its place.
    if (!anyKind()) {
        useFigure[SquarePrism] = 1;
        if (OvxWidget* box = node(solidsKindBoxes[SquarePrism])) {
            box->setEnabled(true);
            box->setChecked(true);
        }
    }
}

void MSolidsOptions::optionsChanged()
{
    applyOptionRules();
    transferData(true);
    // Comes last so that the examples are made from settings the rules have already corrected.
    updateExamples();
}

namespace {

void solidsDialogPreset(MSolidsSettings& s, int sizeIndex, int complexity)
{
    // The measure and given are set before the kind rules run, because which kinds are allowed
    // depends on both.
    s.sizeIndex = sizeIndex;
    s.given = 0;
    s.complexity = complexity;
    for (int kind = 1; kind <= MSolidsSettings::KindCount; ++kind)
        s.useFigure[kind] = 1;
    // Only the kinds the measure allows, as the dialog would leave them: what a set stores is then
    // what it reads back.
    s.applyKindRules();
}

} // namespace

void MSolidsOptions::setEasyOptions()
{
    // Complexity 0 is naming, which goes with given 0, the value the preset sets.
    solidsDialogPreset(*this, 2, 0);
}

void MSolidsOptions::setMediumOptions()
{
    solidsDialogPreset(*this, 3, 1);
}

void MSolidsOptions::setHardOptions()
{
    solidsDialogPreset(*this, 6, 2);
}
