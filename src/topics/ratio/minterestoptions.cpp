/*
 * Connects the interest settings to the controls of their host form and keeps the period boxes
 * consistent. The constructor assembles the form, and exchangeData pairs each field with its
 * control. optionsChanged moves the data, restores a period if none is left, enables or disables
 * the period boxes and then has the examples updated. The presets go through one helper that
 * writes fields only.
 */
#include "minterestgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_minterestoptions.h"

namespace {

// A name here that matches no form node is passed over silently in optionsChanged, and that box
// keeps its enabled state.
const char* const InterestPeriodBoxes[] = {"IDC_ANNUALLY", "IDC_SEMIANNUALLY", "IDC_QUARTERLY", "IDC_MONTHLY",
                                           "IDC_DAILY"};

// The periods run from annually to daily, in the order of the fields. m_bMultipleChoice is left as
// it was.
void setInterestFields(MInterestSettings& s, int compound, int wholeYears, int wholePercents,
                       const int (&periods)[5])
{
    s.m_bCompound = compound;
    s.m_bWholeYears = wholeYears;
    s.m_bWholePercents = wholePercents;
    s.m_bAnnually = periods[0];
    s.m_bSemiannually = periods[1];
    s.m_bQuarterly = periods[2];
    s.m_bMonthly = periods[3];
    s.m_bDaily = periods[4];
}

} // namespace

MInterestOptions::MInterestOptions(QWidget* parent) : MQueryOptions(parent)
{
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MInterestOptions"), uicFormFactory<Ui::MInterestOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/minterestoptions.ui"));
    initCommonControls();
}

MInterestOptions::~MInterestOptions()
{
    releaseHostForm(m_record);
}

void MInterestOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), m_bMultipleChoice);
    exchangeRadioIndex(context, node("IDC_SIMPLE"), m_bCompound);
    // These two fields are exchanged just like the period boxes, with no inversion here, although
    // the ids suggest the opposite sense.
    exchangeCheck(context, node("IDC_PARTIAL"), m_bWholeYears);
    exchangeCheck(context, node("IDC_DECIMALRATES"), m_bWholePercents);
    exchangeCheck(context, node("IDC_ANNUALLY"), m_bAnnually);
    exchangeCheck(context, node("IDC_SEMIANNUALLY"), m_bSemiannually);
    exchangeCheck(context, node("IDC_QUARTERLY"), m_bQuarterly);
    exchangeCheck(context, node("IDC_MONTHLY"), m_bMonthly);
    exchangeCheck(context, node("IDC_DAILY"), m_bDaily);
}

void MInterestOptions::optionsChanged()
{
    transferData(true);
    // Applied for simple interest too, so a valid period is ready when compounding is switched on.
    // Field and box are set together so that they agree at the second transfer.
    if (!m_bAnnually && !m_bSemiannually && !m_bQuarterly && !m_bMonthly && !m_bDaily) {
        m_bAnnually = 1;
        if (OvxWidget* annually = findFormNode(QStringLiteral("IDC_ANNUALLY")))
            annually->setChecked(true);
    }
    for (const char* name : InterestPeriodBoxes) {
        // Only the enabled state changes; the periods count for compound interest alone.
        if (OvxWidget* box = findFormNode(QLatin1String(name)))
            box->setEnabled(m_bCompound != 0);
    }
    transferData(true);
    updateExamples();
}

void MInterestOptions::setEasyOptions()
{
    // Simple interest ignores the periods, but these are the same two that the medium preset
    // compounds with.
    setInterestFields(*this, 0, 1, 1, {1, 1, 0, 0, 0});
}

void MInterestOptions::setMediumOptions()
{
    setInterestFields(*this, 1, 1, 1, {1, 1, 0, 0, 0});
}

void MInterestOptions::setHardOptions()
{
    // With annually off, n is 2, 4 or 12, so confusing the yearly rate with the period rate always
    // changes the amount.
    setInterestFields(*this, 1, 0, 0, {0, 1, 1, 1, 0});
}
