/*
 * Builds the dialog of the operations topic, copies values between its controls and the settings
 * fields, and fills those fields for the three presets. The operation takes no part in
 * exchangeData, so moving the controls leaves it alone, while the easy preset sets it back to
 * products.
 */
#include "mscinotoperationsgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "scinotationtopics.h"
#include "ui_mscinotoperationsoptions.h"

MSciNotOperationsOptions::MSciNotOperationsOptions(QWidget* parent) : MQueryOptions(parent)
{
    // Runs for the first dialog only, ahead of the assembly of its form.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MSciNotOperationsOptions"),
                       uicFormFactory<Ui::MSciNotOperationsOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mscinotoperationsoptions.ui"));
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 8);
    initCommonControls();
}

MSciNotOperationsOptions::~MSciNotOperationsOptions()
{
    releaseHostForm(m_record);
}

void MSciNotOperationsOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    exchangeValue(context, node("numRange"), sizeIndex);
    exchangeCheck(context, node("IDC_UNSIMPLIFIED"), includeAlmost);
}

void MSciNotOperationsOptions::optionsChanged()
{
    sciNotationOptionsChanged(*this, sizeIndex);
}

// Products only, with exponents up to 3.
void MSciNotOperationsOptions::setEasyOptions()
{
    sizeIndex = 1;
    operation = 0;
    includeAlmost = 0;
}

// Exponents go up to 6. With includeAlmost at 0, makeProblem asks for 0 percent of operands
// outside normal scientific notation.
void MSciNotOperationsOptions::setMediumOptions()
{
    sizeIndex = 4;
    includeAlmost = 0;
}

void MSciNotOperationsOptions::setHardOptions()
{
    // operation goes in the argument where the writing topic passes its notation.
    sciNotationHardPreset(sizeIndex, operation, includeAlmost);
}
