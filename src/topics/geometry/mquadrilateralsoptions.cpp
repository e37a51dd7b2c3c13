/*
 * Connects the quadrilateral topic's settings to its dialog form. The constructor loads the form,
 * and exchangeData pairs each setting with a control by node name, so a renamed node must be
 * renamed here too. After a change, optionsChanged brings the fields up to date, shows the size
 * limit, keeps one kind ticked and refreshes the examples. The three presets write only the
 * fields.
 */
#include "mquadrilateralsgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mquadrilateralsoptions.h"

MQuadrilateralsOptions::MQuadrilateralsOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The static initialiser runs its lambda once per process, however many dialogs are opened,
    // and it stands before assembleHostForm so that the factory is registered by then.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MQuadrilateralsOptions"),
                       uicFormFactory<Ui::MQuadrilateralsOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mquadrilateralsoptions.ui"));
    // Positions 0 to 9 match the ten entries of sizeLimitOf; any other index would give 13.
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 9);
    initCommonControls();
}

MQuadrilateralsOptions::~MQuadrilateralsOptions()
{
    releaseHostForm(m_record);
}

void MQuadrilateralsOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    exchangeCheck(context, node("IDC_SQUARES"), useSquares);
    exchangeCheck(context, node("IDC_RECTANGLES"), useRectangles);
    exchangeCheck(context, node("IDC_RHOMBUSES"), useRhombuses);
    exchangeCheck(context, node("IDC_PARALLELOGRAMS"), useParallelograms);
    exchangeCheck(context, node("IDC_TRAPEZOIDS"), useTrapezoids);
    exchangeCheck(context, node("IDC_QUAD"), useGeneralQuadrilaterals);
    exchangeValue(context, node("numRange"), sizeIndex);
    exchangeRadioIndex(context, node("IDC_NAME"), complexity);
}

void MQuadrilateralsOptions::optionsChanged()
{
    transferData(true);
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QString::number(sizeLimitOf(sizeIndex)));
    // One kind stays on.
    if (!anyKind()) {
        // Field and box are set together, so both agree when transferData runs again below.
        useSquares = 1;
        if (OvxWidget* box = findFormNode(QStringLiteral("IDC_SQUARES")))
            box->setChecked(true);
    }
    transferData(true);
    updateExamples();
}

void MQuadrilateralsOptions::setEasyOptions()
{
    sizeIndex = 2;
    complexity = 0;
    useSquares = 1;
    useRectangles = 1;
    useRhombuses = 1;
    useParallelograms = 1;
    useTrapezoids = 1;
    useGeneralQuadrilaterals = 1;
}

void MQuadrilateralsOptions::setMediumOptions()
{
    // Index 4 stands for a limit of 12. Only trapezoids and general quadrilaterals stay on,
    // because the other four kinds would give the angle away more easily.
    sizeIndex = 4;
    complexity = 1;
    useSquares = 0;
    useRectangles = 0;
    useRhombuses = 0;
    useParallelograms = 0;
    useTrapezoids = 1;
    useGeneralQuadrilaterals = 1;
}

void MQuadrilateralsOptions::setHardOptions()
{
    sizeIndex = 5;
    complexity = 2;
    useSquares = 0;
    useRectangles = 0;
    useRhombuses = 0;
    useParallelograms = 0;
    useTrapezoids = 1;
    useGeneralQuadrilaterals = 1;
}
