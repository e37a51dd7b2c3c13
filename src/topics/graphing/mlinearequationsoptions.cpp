/*
 * Runs the settings dialog for writing linear equations and keeps the given form and the answer
 * form from being the same. On a change, updateControls reads the form, settles a clash, sets
 * which buttons are enabled and writes the fields back; only then are the examples updated.
 */
#include "mlinearequationsgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mlinearequationsoptions.h"

MLinearEquationsOptions::MLinearEquationsOptions(QWidget* parent) : MQueryOptions(parent)
{
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MLinearEquationsOptions"),
                       uicFormFactory<Ui::MLinearEquationsOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mlinearequationsoptions.ui"));
    initCommonControls();
}

MLinearEquationsOptions::~MLinearEquationsOptions()
{
    releaseHostForm(m_record);
}

void MLinearEquationsOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), p_bMultipleChoice);
    exchangeRadioIndex(context, node("IDC_GRAPH"), p_nGiven);
    exchangeRadioIndex(context, node("IDC_STANDARDFORM"), p_nAnswerForm);
}

void MLinearEquationsOptions::updateControls()
{
    transferData(true);
    const auto enable = [this](const char* name, bool on) {
        // A name without a node in the form is skipped.
        if (OvxWidget* button = findFormNode(QLatin1String(name)))
            button->setEnabled(on);
    };
    enable("IDC_SLOPEINTERCEPT", p_nGiven != 3);
    if (p_nGiven == 3 && p_nAnswerForm == 1)
        p_nAnswerForm = 0;
    enable("IDC_STANDARDFORM", p_nGiven != 2);
    if (p_nGiven == 2 && p_nAnswerForm == 0)
        p_nAnswerForm = 1;
    // All are enabled again first, or the button disabled for an earlier answer form would stay
    // disabled.
    for (const char* name : {"IDC_GRAPH", "IDC_SLOPEANDINTERCEPT", "IDC_STANDARD", "IDC_SIFORM", "IDC_ANY",
                             "IDC_TWOPOINTS"})
        enable(name, true);
    // Uses the answer form as settled above: given 3 with answer 1 has become answer 0, so the
    // standard form button is disabled.
    enable(p_nAnswerForm == 0 ? "IDC_STANDARD" : "IDC_SIFORM", false);
    // Without this the form would still show the old answer button, and the next read would bring
    // the clash back.
    transferData(false);
}

void MLinearEquationsOptions::optionsChanged()
{
    updateControls();
    transferData(true);
    updateExamples();
}

void MLinearEquationsOptions::setEasyOptions()
{
    // The presets use given kinds 1, 0 and 5, which cannot clash with either answer form.
    p_nGiven = 1;
    p_nAnswerForm = 1;
}

void MLinearEquationsOptions::setMediumOptions()
{
    p_nGiven = 0;
    p_nAnswerForm = 1;
}

void MLinearEquationsOptions::setHardOptions()
{
    p_nGiven = 5;
    p_nAnswerForm = 1;
}
