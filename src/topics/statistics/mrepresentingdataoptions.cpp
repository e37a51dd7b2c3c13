/*
 * Connects the representing-data settings to their options dialog. The constructor registers the
 * form, assembles it and sets up the shared controls; exchangeData carries values between named
 * form nodes and the inherited settings fields. The three presets assign those fields directly and
 * leave the question count and the answer format as they were.
 */
#include "mrepresentingdatagenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mrepresentingdataoptions.h"

MRepresentingDataOptions::MRepresentingDataOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The initialiser of a function-local static runs once, so the factory is registered ahead of
    // the first form assembled and later dialogs skip this step.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MRepresentingDataOptions"),
                       uicFormFactory<Ui::MRepresentingDataOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mrepresentingdataoptions.ui"));
    initCommonControls();
}

MRepresentingDataOptions::~MRepresentingDataOptions()
{
    releaseHostForm(m_record);
}

void MRepresentingDataOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), m_bMultipleChoice);
    exchangeRadioIndex(context, node("smallSize"), sizeIndex);
    exchangeRadioIndex(context, node("dotPlot"), drawKind);
    exchangeCheck(context, node("sortValues"), sortValues);
    exchangeRadioIndex(context, node("justNumbers"), presentation);
}

void MRepresentingDataOptions::setEasyOptions()
{
    sizeIndex = 0;
    sortValues = 1;
    drawKind = 0;
    presentation = 0;
}

void MRepresentingDataOptions::setMediumOptions()
{
    sizeIndex = 1;
    sortValues = 0;
    drawKind = 1;
    presentation = 2;
}

void MRepresentingDataOptions::setHardOptions()
{
    sizeIndex = 2;
    sortValues = 0;
    drawKind = 2;
    presentation = 2;
}
