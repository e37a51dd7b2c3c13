/*
 * Runs the options form for the area questions: the constructor assembles it, exchangeData ties
 * its widgets to the settings, and optionsChanged reacts to edits. The size travels as a slider
 * index, and sizeLimitOf turns it into the limit shown beside the slider. The three presets only
 * set fields and leave the widgets alone.
 */
#include "msimpleareasgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_msimpleareasoptions.h"

MSimpleAreasOptions::MSimpleAreasOptions(QWidget* parent) : MQueryOptions(parent)
{
    // A local static runs once, at the first construction, so the factory is registered before
    // assembleHostForm asks for the form.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MSimpleAreasOptions"), uicFormFactory<Ui::MSimpleAreasOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/msimpleareasoptions.ui"));
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 9);
    initCommonControls();
}

MSimpleAreasOptions::~MSimpleAreasOptions()
{
    releaseHostForm(m_record);
}

void MSimpleAreasOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    exchangeValue(context, node("numRange"), sizeIndex);
    exchangeCheck(context, node("IDC_TRIANGLES"), useTriangles);
    exchangeCheck(context, node("IDC_SQUARES"), useSquares);
    exchangeCheck(context, node("IDC_RECTANGLES"), useRectangles);
    exchangeCheck(context, node("IDC_PARALLELOGRAMS"), useParallelograms);
    exchangeCheck(context, node("IDC_TRAPEZOIDS"), useTrapezoids);
    exchangeRadioIndex(context, node("IDC_NEVER"), mixUnits);
    exchangeCheck(context, node("IDC_EXTRAINFO"), extraInfo);
}

void MSimpleAreasOptions::optionsChanged()
{
    // Brings the fields up to date first, since the size label and the anyKind test below read
    // them.
    transferData(true);
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QString::number(sizeLimitOf(sizeIndex)));
    // One kind of figure stays on.
    if (!anyKind()) {
        useTriangles = 1;
        // The box is ticked along with the field, so that the second transfer finds the two in
        // agreement.
        if (OvxWidget* box = findFormNode(QStringLiteral("IDC_TRIANGLES")))
            box->setChecked(true);
    }
    transferData(true);
    updateExamples();
}

void MSimpleAreasOptions::setEasyOptions()
{
    sizeIndex = 2;
    useTriangles = 1;
    useSquares = 1;
    useRectangles = 1;
    useParallelograms = 0;
    useTrapezoids = 0;
    mixUnits = 0;
    extraInfo = 0;
}

void MSimpleAreasOptions::setMediumOptions()
{
    sizeIndex = 4;
    useTriangles = 1;
    useSquares = 1;
    useRectangles = 1;
    useParallelograms = 1;
    useTrapezoids = 1;
    mixUnits = 0;
    extraInfo = 1;
}

void MSimpleAreasOptions::setHardOptions()
{
    sizeIndex = 7;
    // Squares and rectangles are off here, which leaves the three kinds that can need a separate
    // altitude.
    useTriangles = 1;
    useSquares = 0;
    useRectangles = 0;
    useParallelograms = 1;
    useTrapezoids = 1;
    mixUnits = 1;
    extraInfo = 1;
}
