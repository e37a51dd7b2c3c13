/*
 * Connects the angle relationship settings to their dialog form. The constructor builds the form,
 * exchangeData ties each setting to a named control, and optionsChanged reads the controls back,
 * keeps at least one relationship selected and refreshes the examples. The three presets only
 * assign fields; they touch no control themselves.
 */
#include "manglerelationshipsgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_manglerelationshipsoptions.h"

MAngleRelationshipsOptions::MAngleRelationshipsOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The dialog's own starting values; settingsToDialog replaces them before it is shown.
    multipleChoice = 0;
    sizeIndex = 0;
    complexity = 0;
    simpleDiagrams = 0;
    // A function-local static is initialised once, so the factory is registered at the first
    // construction only, and before assembleHostForm builds the form.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MAngleRelationshipsOptions"),
                       uicFormFactory<Ui::MAngleRelationshipsOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/manglerelationshipsoptions.ui"));
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 9);
    initCommonControls();
}

MAngleRelationshipsOptions::~MAngleRelationshipsOptions()
{
    // Pairs with assembleHostForm in the constructor.
    releaseHostForm(m_record);
}

void MAngleRelationshipsOptions::exchangeData(const ExchangeContext& context)
{
    // Controls are found by name, so these strings have to agree with the form's. A radio group is
    // named by its button for value 0.
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    exchangeValue(context, node("numRange"), sizeIndex);
    exchangeRadioIndex(context, node("IDC_NAME"), complexity);
    exchangeCheck(context, node("IDC_SIMPLE"), simpleDiagrams);
    exchangeCheck(context, node("IDC_COMPLEMENTARY"), useComplementary);
    exchangeCheck(context, node("IDC_SUPPLEMENTARY"), useSupplementary);
    exchangeCheck(context, node("IDC_VERTICAL"), useVertical);
    exchangeCheck(context, node("IDC_ADJACENT"), useAdjacent);
    exchangeCheck(context, node("IDC_ALTINTERIOR"), useAlternateInterior);
    exchangeCheck(context, node("IDC_CORRESPONDING"), useCorresponding);
    exchangeCheck(context, node("IDC_ALTEXTERIOR"), useAlternateExterior);
}

void MAngleRelationshipsOptions::optionsChanged()
{
    // The fields must be current before the label and the relationship test use them.
    transferData(true);
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QStringLiteral("\u00b1%1").arg(maxNumberOf(sizeIndex)));
    if (!anyRelationship()) {
        if (OvxWidget* box = findFormNode(QStringLiteral("IDC_COMPLEMENTARY")))
            box->setChecked(true);
        // Box and field are set together: the transfer below reads the box again, and an unchecked
        // one would put the 0 back.
        useComplementary = 1;
    }
    transferData(true);
    updateExamples();
}

// Leaves sizeIndex alone, so the number range the user chose stays. The medium preset does the
// same.
void MAngleRelationshipsOptions::setEasyOptions()
{
    complexity = 0;
    simpleDiagrams = 1;
    useComplementary = 1;
    useSupplementary = 1;
    useVertical = 1;
    useAdjacent = 1;
    useAlternateInterior = 0;
    useCorresponding = 0;
    useAlternateExterior = 0;
}

void MAngleRelationshipsOptions::setMediumOptions()
{
    complexity = 1;
    simpleDiagrams = 0;
    useComplementary = 1;
    useSupplementary = 1;
    useVertical = 1;
    useAdjacent = 1;
    useAlternateInterior = 1;
    useCorresponding = 1;
    useAlternateExterior = 1;
}

void MAngleRelationshipsOptions::setHardOptions()
{
    // Has to run first, because it sets complexity to 1, which the next line raises to 2.
    setMediumOptions();
    complexity = 2;
    sizeIndex = 2;
}
