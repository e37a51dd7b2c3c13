/*
 * Binds the settings fields to the dialog's form, corrects combinations that leave nothing to ask,
 * and fills in the easy, medium and hard presets. The constructor builds the form, exchangeData
 * ties its named nodes to the inherited settings, and optionsChanged reads the form, repairs the
 * fields, writes them back and then refreshes the examples. The vocabulary table is shared by the
 * exchange, the repair and the presets, so they cover the same phrases. The presets only assign
 * fields; they do not touch the form themselves.
 */
#include "mverbalexpressiongenerator.h"

#include "ovxexchange.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mverbalexpressionoptions.h"

namespace {

// The vocabulary boxes in exchange order with their fields.
struct VerbalBox
{
    const char* name;
    int MVerbalExpressionSettings::*field;
};

// A phrase box needs a row here to be exchanged, switched on by the presets and counted when
// optionsChanged looks for an allowed phrase.
const VerbalBox verbalBoxes[] = {
    {"IDC_SUM", &MVerbalExpressionSettings::useSum},
    {"IDC_MORETHAN", &MVerbalExpressionSettings::useMoreThan},
    {"IDC_INCREASEDBY", &MVerbalExpressionSettings::useIncreasedBy},
    {"IDC_PLUS", &MVerbalExpressionSettings::usePlus},
    {"IDC_QUOTIENT", &MVerbalExpressionSettings::useQuotient},
    {"IDC_DIVIDEDBY", &MVerbalExpressionSettings::useDividedBy},
    {"IDC_HALF", &MVerbalExpressionSettings::useHalf},
    {"IDC_DIFFERENCE", &MVerbalExpressionSettings::useDifference},
    {"IDC_LESSTHAN", &MVerbalExpressionSettings::useLessThan},
    {"IDC_DECREASEDBY", &MVerbalExpressionSettings::useDecreasedBy},
    {"IDC_MINUS", &MVerbalExpressionSettings::useMinus},
    {"IDC_PRODUCT", &MVerbalExpressionSettings::useProduct},
    {"IDC_TIMES", &MVerbalExpressionSettings::useTimes},
    {"IDC_TWICE", &MVerbalExpressionSettings::useTwice},
    {"IDC_SQUARED", &MVerbalExpressionSettings::useSquared},
    {"IDC_CUBED", &MVerbalExpressionSettings::useCubed},
    {"IDC_THENTHPOWEROF", &MVerbalExpressionSettings::useNthPowerOf},
    {"IDC_TOTHENTH", &MVerbalExpressionSettings::useToTheNth},
};

} // namespace

MVerbalExpressionOptions::MVerbalExpressionOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The static initialiser runs once per process, on the first construction, and puts the
    // factory in place ahead of the assembleHostForm call below.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MVerbalExpressionOptions"),
                       uicFormFactory<Ui::MVerbalExpressionOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mverbalexpressionoptions.ui"));
    initCommonControls();
}

MVerbalExpressionOptions::~MVerbalExpressionOptions()
{
    releaseHostForm(m_record);
}

void MVerbalExpressionOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    // The index is stored as it stands, so the named button is the one for value 0 and the button
    // order must follow the field's numbering.
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    for (const VerbalBox& box : verbalBoxes)
        exchangeCheck(context, node(box.name), this->*box.field);
    exchangeRadioIndex(context, node("IDC_VERBALTOALGEBRA"), questionMode);
    exchangeCheck(context, node("IDC_CANBEEQUATION"), canBeEquation);
    exchangeCheck(context, node("IDC_CANBEINEQUALITY"), canBeInequality);
    exchangeCheck(context, node("IDC_CANBEEXPRESSION"), canBeExpression);
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("IDC_VARLETTER"), variableStyle);
}

void MVerbalExpressionOptions::optionsChanged()
{
    transferData(true);
    // Evaluating a phrase, or having no variables at all, leaves no unknown for an equation or
    // inequality to be about.
    const bool bareOnly = questionMode == 2 || variableStyle == 3;
    for (const char* name : {"IDC_CANBEEQUATION", "IDC_CANBEINEQUALITY", "IDC_CANBEEXPRESSION"}) {
        if (OvxWidget* box = findFormNode(QLatin1String(name)))
            box->setEnabled(!bareOnly);
    }
    // The fields are overwritten, not just hidden: after a return to another mode the equation and
    // inequality boxes are enabled again but stay unticked.
    if (bareOnly) {
        canBeExpression = 1;
        canBeEquation = 0;
        canBeInequality = 0;
    }
    if (!canBeEquation && !canBeExpression && !canBeInequality)
        canBeExpression = 1;
    // Some phrase must stay allowed.
    bool anyKind = false;
    for (const VerbalBox& box : verbalBoxes)
        anyKind = anyKind || this->*box.field;
    if (!anyKind)
        useSum = 1;
    // Written back only after the repairs, so that the form shows the corrected values before the
    // examples are refreshed.
    transferData(false);
    updateExamples();
}

void MVerbalExpressionOptions::setEasyOptions()
{
    for (const VerbalBox& box : verbalBoxes)
        this->*box.field = 1;
    useNthPowerOf = 0;
    useToTheNth = 0;
    questionMode = 2;
    // All three sentence forms go to 0; with questionMode 2, optionsChanged turns canBeExpression
    // back on. The variable style is left as it was.
    canBeEquation = 0;
    canBeInequality = 0;
    canBeExpression = 0;
}

void MVerbalExpressionOptions::setMediumOptions()
{
    for (const VerbalBox& box : verbalBoxes)
        this->*box.field = 1;
    questionMode = 1;
    canBeEquation = 1;
    canBeInequality = 0;
    canBeExpression = 1;
    variableStyle = 2;
}

void MVerbalExpressionOptions::setHardOptions()
{
    for (const VerbalBox& box : verbalBoxes)
        this->*box.field = 1;
    // Drops the phrases that read in the same order as the algebra, and keeps those such as "less
    // than" that reverse it.
    usePlus = 0;
    useDividedBy = 0;
    useMinus = 0;
    useTimes = 0;
    questionMode = 0;
    canBeEquation = 1;
    canBeInequality = 1;
    canBeExpression = 0;
    variableStyle = 2;
}
