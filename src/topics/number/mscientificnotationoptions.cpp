/*
 * Connects the settings of the topic on writing numbers in scientific notation to the controls of
 * its dialog. The constructor assembles the form and sets the slider's range, exchangeData pairs
 * each named control with a field, and the presets write only the fields. A change in the dialog
 * goes to sciNotationOptionsChanged, which the operations topic's dialog uses too.
 */
#include "mscientificnotationgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "scinotationtopics.h"
#include "ui_mscientificnotationoptions.h"

MScientificNotationOptions::MScientificNotationOptions(QWidget* parent) : MQueryOptions(parent)
{
    // A function static is initialised once, so the first dialog registers the factory, before its
    // form is assembled, and later dialogs skip this.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MScientificNotationOptions"),
                       uicFormFactory<Ui::MScientificNotationOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mscientificnotationoptions.ui"));
    // The top position, 8, allows exponents up to 10.
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 8);
    initCommonControls();
}

MScientificNotationOptions::~MScientificNotationOptions()
{
    releaseHostForm(m_record);
}

void MScientificNotationOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    exchangeValue(context, node("numRange"), sizeIndex);
    exchangeRadioIndex(context, node("IDC_SCINOT"), notation);
    exchangeCheck(context, node("IDC_UNSIMPLIFIED"), includeAlmost);
}

void MScientificNotationOptions::optionsChanged()
{
    sciNotationOptionsChanged(*this, sizeIndex);
}

// Size 1 keeps exponents to 3, and notation 1 asks for standard notation.
void MScientificNotationOptions::setEasyOptions()
{
    sizeIndex = 1;
    notation = 1;
    includeAlmost = 0;
}

void MScientificNotationOptions::setMediumOptions()
{
    sizeIndex = 4;
    notation = 0;
    includeAlmost = 1;
}

void MScientificNotationOptions::setHardOptions()
{
    sciNotationHardPreset(sizeIndex, notation, includeAlmost);
}
