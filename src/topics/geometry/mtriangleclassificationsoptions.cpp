/*
 * Builds an options form at run time and ties its controls to the settings for the number of
 * questions, answer format, size, complexity and way of classifying. The constructor assembles the
 * form first, since the later lookups search it by control name. optionsChanged exchanges data
 * with the controls, refreshes what depends on them and then updates the examples, while the
 * presets only assign fields and leave the controls alone.
 */
#include "mtriangleclassificationsgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mtriangleclassificationsoptions.h"

MTriangleClassificationsOptions::MTriangleClassificationsOptions(QWidget* parent) : MQueryOptions(parent)
{
    // A static initialiser runs once per process, so the first dialog registers the form factory,
    // ahead of the assembleHostForm call, and later ones skip it.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MTriangleClassificationsOptions"),
                       uicFormFactory<Ui::MTriangleClassificationsOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mtriangleclassificationsoptions.ui"));
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 9);
    initCommonControls();
}

MTriangleClassificationsOptions::~MTriangleClassificationsOptions()
{
    releaseHostForm(m_record);
}

void MTriangleClassificationsOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    exchangeValue(context, node("numRange"), sizeIndex);
    exchangeRadioIndex(context, node("IDC_SIDES"), complexity);
    exchangeRadioIndex(context, node("IDC_APPEARANCE"), classifyUsing);
}

void MTriangleClassificationsOptions::optionsChanged()
{
    transferData(true);
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QString::number(sizeLimitOf(sizeIndex)));
    // The size can be chosen only at complexity 4, the hard preset's value; at 2 or 3, as in the
    // easy and medium presets, the slider is disabled.
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setEnabled(complexity == 4);
    transferData(true);
    updateExamples();
}

void MTriangleClassificationsOptions::setEasyOptions()
{
    sizeIndex = 3;
    complexity = 2;
    classifyUsing = 0;
}

void MTriangleClassificationsOptions::setMediumOptions()
{
    sizeIndex = 3;
    complexity = 3;
    classifyUsing = 0;
}

void MTriangleClassificationsOptions::setHardOptions()
{
    sizeIndex = 5;
    complexity = 4;
    classifyUsing = 0;
}
