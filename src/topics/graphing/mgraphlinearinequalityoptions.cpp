/*
 * Fills the settings dialog for linear inequality questions and ties its named form nodes to the
 * settings fields. The constructor registers the form factory, assembles the form and then sets up
 * the common controls. The three presets only assign fields and leave the multiple-choice flag
 * alone.
 */
#include "mgraphlinearinequalitygenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mgraphlinearinequalityoptions.h"

MGraphLinearInequalityOptions::MGraphLinearInequalityOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The static initialiser registers the factory once, on the first dialog built, and before the
    // form is assembled below.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MGraphLinearInequalityOptions"),
                       uicFormFactory<Ui::MGraphLinearInequalityOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mgraphlinearinequalityoptions.ui"));
    initCommonControls();
}

MGraphLinearInequalityOptions::~MGraphLinearInequalityOptions()
{
    releaseHostForm(m_record);
}

void MGraphLinearInequalityOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), p_bMultipleChoice);
    // The node is the button of index 0, standard form, matching p_nForm.
    exchangeRadioIndex(context, node("IDC_STANDARDFORM"), p_nForm);
    exchangeCheck(context, node("IDC_PROVIDEGRAPH"), p_bProvideGraph);
}

void MGraphLinearInequalityOptions::setEasyOptions()
{
    p_nForm = 1;
    p_bProvideGraph = 1;
}

void MGraphLinearInequalityOptions::setMediumOptions()
{
    p_nForm = 1;
    p_bProvideGraph = 1;
}

void MGraphLinearInequalityOptions::setHardOptions()
{
    p_nForm = 0;
    p_bProvideGraph = 1;
}
