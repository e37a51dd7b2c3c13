/*
 * Ties the similar figures settings to the controls of their dialog. The constructor loads the
 * form, exchangeData names the control behind each setting, and optionsChanged reacts to an edit
 * by updating the fields, the limit label and the examples while keeping at least one kind of
 * figure on. The presets change fields only, and leave the question count and answer format as
 * they are.
 */
#include "msimilarfiguresgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_msimilarfiguresoptions.h"

MSimilarFiguresOptions::MSimilarFiguresOptions(QWidget* parent) : MQueryOptions(parent)
{
    // Registration happens once, on the first dialog built, and has to precede the loading of the
    // form below.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MSimilarFiguresOptions"),
                       uicFormFactory<Ui::MSimilarFiguresOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/msimilarfiguresoptions.ui"));
    // The range keeps sizeIndex within the ten limits that sizeLimitOf knows.
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 9);
    initCommonControls();
}

MSimilarFiguresOptions::~MSimilarFiguresOptions()
{
    releaseHostForm(m_record);
}

void MSimilarFiguresOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    exchangeValue(context, node("numRange"), sizeIndex);
    exchangeRadioIndex(context, node("IDC_INTEGERS"), numberFormat);
    exchangeCheck(context, node("IDC_TRIANGLES"), useTriangles);
    exchangeCheck(context, node("IDC_RECTANGLES"), useRectangles);
    exchangeCheck(context, node("IDC_QUAD"), useQuadrilaterals);
    exchangeCheck(context, node("IDC_EXTRAINFO"), extraInformation);
    exchangeCheck(context, node("IDC_SAMEORIENTATION"), sameOrientation);
}

void MSimilarFiguresOptions::optionsChanged()
{
    transferData(true);
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(tr("%1 (small figure's sides and scale factor)").arg(sizeLimitOf(sizeIndex)));
    // One kind of figure stays on.
    if (!anyKind()) {
        // The tick is restored in the form as well as in the field, otherwise the transfer that
        // follows would meet an empty set of boxes.
        useTriangles = 1;
        if (OvxWidget* box = findFormNode(QStringLiteral("IDC_TRIANGLES")))
            box->setChecked(true);
    }
    transferData(true);
    updateExamples();
}

void MSimilarFiguresOptions::setEasyOptions()
{
    // Rectangles only, with a limit of 8, every side labelled and both figures turned the same
    // way.
    sizeIndex = 2;
    numberFormat = 0;
    useTriangles = 0;
    useRectangles = 1;
    useQuadrilaterals = 0;
    extraInformation = 1;
    sameOrientation = 1;
}

void MSimilarFiguresOptions::setMediumOptions()
{
    sizeIndex = 4;
    numberFormat = 0;
    useTriangles = 1;
    useRectangles = 0;
    useQuadrilaterals = 1;
    extraInformation = 0;
    sameOrientation = 1;
}

void MSimilarFiguresOptions::setHardOptions()
{
    // A limit of 14 with one decimal place. Every side is labelled, so the matching pair has to be
    // picked out of a big figure that may be reflected and turned.
    sizeIndex = 5;
    numberFormat = 1;
    useTriangles = 1;
    useRectangles = 0;
    useQuadrilaterals = 1;
    extraInformation = 1;
    sameOrientation = 0;
}
