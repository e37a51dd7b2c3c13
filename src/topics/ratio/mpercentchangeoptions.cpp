/*
 * Connects the percent change settings to their dialog form. The constructor assembles the form
 * and the destructor releases its record; exchangeData ties each control to a field, and
 * optionsChanged pulls the controls into the fields before refreshing the range label and the
 * examples. The three presets write fields only.
 */
#include "mpercentchangegenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mpercentchangeoptions.h"

MPercentChangeOptions::MPercentChangeOptions(QWidget* parent) : MQueryOptions(parent)
{
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MPercentChangeOptions"), uicFormFactory<Ui::MPercentChangeOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mpercentchangeoptions.ui"));
    // The range must match the nine limits in maxChangeValueOf; an index beyond them would fall
    // back to 13.
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 8);
    initCommonControls();
}

MPercentChangeOptions::~MPercentChangeOptions()
{
    releaseHostForm(m_record);
}

void MPercentChangeOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    // Radio index 0 is free response and 1 is multiple choice, which is why the group is looked up
    // by its first button.
    exchangeRadioIndex(context, node("freeResponse"), m_bMultipleChoice);
    exchangeValue(context, node("numRange"), m_nSizeIndex);
    exchangeCheck(context, node("IDC_ABOVE100"), m_bAbove100);
    // The control name says 1, but the field it fills lets through changes under 2 percent.
    exchangeCheck(context, node("IDC_BELOW1"), m_bBelow2);
    exchangeCheck(context, node("IDC_USEUNITS"), m_bUseUnits);
    exchangeRadioIndex(context, node("IDC_PERCENT"), m_bRoundToTenth);
}

void MPercentChangeOptions::optionsChanged()
{
    // Must come first, or the label and examples would show the settings from before the change.
    transferData(true);
    auto* owner = dynamic_cast<MPercentChangeGenerator*>(generator());
    const int limit = owner ? owner->maxChangeValue() : maxChangeValueOf();
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QStringLiteral("0 to %1").arg(limit));
    updateExamples();
}

void MPercentChangeOptions::setEasyOptions()
{
    // Index 0 draws values up to 20; the answer format, units and rounding stay as the user left
    // them.
    m_nSizeIndex = 0;
    m_bAbove100 = 0;
    m_bBelow2 = 0;
}

void MPercentChangeOptions::setMediumOptions()
{
    m_nSizeIndex = 3;
    m_bAbove100 = 1;
    m_bBelow2 = 1;
}

void MPercentChangeOptions::setHardOptions()
{
    // Differs from medium only in size: index 6 draws up to 400 instead of 100.
    m_nSizeIndex = 6;
    m_bAbove100 = 1;
    m_bBelow2 = 1;
}
