/*
 * Backs the dialog in which the transformations settings are edited. The constructor assembles the
 * form, exchangeData pairs each control with an inherited settings field or the question count,
 * and optionsChanged repairs impossible combinations before it refreshes the examples. The three
 * presets write settings fields and touch no control themselves.
 */
#include "mtransformationsgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mtransformationsoptions.h"

namespace {

// A name with no control on the form is passed over, so a list may be longer than what the form
// holds.
void setTransformationControlsEnabled(MQueryOptions* dialog, std::initializer_list<const char*> names, bool enabled)
{
    for (const char* name : names) {
        if (OvxWidget* control = dialog->findFormNode(QLatin1String(name)))
            control->setEnabled(enabled);
    }
}

void checkTransformationControl(MQueryOptions* dialog, const char* name)
{
    if (OvxWidget* control = dialog->findFormNode(QLatin1String(name)))
        control->setChecked(true);
}

} // namespace

MTransformationsOptions::MTransformationsOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The static's initialiser runs once, for the first dialog built, so later dialogs reuse the
    // registered factory.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MTransformationsOptions"),
                       uicFormFactory<Ui::MTransformationsOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    // Single points on, unlike a new set; the generator's settings replace these before showing.
    static_cast<MTransformationsSettings&>(*this) = {0, 0, 0, 1, 2, 1, 1, 1, 1, 1, 1, 1};
    // The record is kept because the destructor has to give it back through releaseHostForm.
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mtransformationsoptions.ui"));
    initCommonControls();
}

MTransformationsOptions::~MTransformationsOptions()
{
    releaseHostForm(m_record);
}

void MTransformationsOptions::exchangeData(const ExchangeContext& context)
{
    // Each radio group is found through the button that stands for 0, so IDC_AXES selected means
    // p_nReflectAbout 0. Naming another button of the group here would shift the stored values.
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), p_bMultipleChoice);
    exchangeRadioIndex(context, node("IDC_GRAPH"), p_nGiven);
    exchangeRadioIndex(context, node("IDC_WORDS"), p_nRuleNotation);
    exchangeRadioIndex(context, node("IDC_AXES"), p_nReflectAbout);
    exchangeRadioIndex(context, node("IDC_COUNTERCLOCKWISE"), p_nRotateDirection);
    exchangeRadioIndex(context, node("IDC_RULE"), p_nTaskType);
    exchangeCheck(context, node("IDC_POINT"), p_bSinglePoint);
    exchangeCheck(context, node("IDC_TRIANGLES"), p_bTriangles);
    exchangeCheck(context, node("IDC_QUAD"), p_bQuadrilaterals);
    exchangeCheck(context, node("IDC_TRANSLATION"), p_bTranslations);
    exchangeCheck(context, node("IDC_REFLECTION"), p_bReflections);
    exchangeCheck(context, node("IDC_ROTATION"), p_bRotations);
}

// At least one transformation and one figure stay checked; each transformation's own choices are
// enabled only while it is checked (they keep their state).
void MTransformationsOptions::optionsChanged()
{
    transferData(true);
    // Field and check box are set together, so the transfer further down finds them equal and
    // cannot bring back the empty choice.
    if (!p_bTranslations && !p_bReflections && !p_bRotations) {
        p_bTranslations = 1;
        checkTransformationControl(this, "IDC_TRANSLATION");
    }
    if (!p_bSinglePoint && !p_bTriangles && !p_bQuadrilaterals) {
        p_bTriangles = 1;
        checkTransformationControl(this, "IDC_TRIANGLES");
    }
    setTransformationControlsEnabled(this, {"IDC_COUNTERCLOCKWISE", "IDC_CLOCKWISE", "IDC_EITHER"}, p_bRotations != 0);
    setTransformationControlsEnabled(this, {"IDC_AXES", "IDC_HORZVERT"}, p_bReflections != 0);
    setTransformationControlsEnabled(this, {"IDC_WORDS", "IDC_ARROWNOT", "IDC_DISPLACEMENT"}, p_bTranslations != 0);
    transferData(true);
    updateExamples();
}

// Single points reflected in the axes or turned counterclockwise. The multiple choice setting and
// the question count stay as the user left them, here and in the other presets.
void MTransformationsOptions::setEasyOptions()
{
    p_nGiven = 0;
    p_nRuleNotation = 0;
    p_nReflectAbout = 0;
    p_nRotateDirection = 0;
    p_nTaskType = 1;
    p_bSinglePoint = 1;
    p_bTriangles = 0;
    p_bQuadrilaterals = 0;
    p_bTranslations = 1;
    p_bReflections = 1;
    p_bRotations = 1;
}

// Polygons replace the point, mirror lines may leave the axes, and the image's coordinates are
// asked for.
void MTransformationsOptions::setMediumOptions()
{
    p_nGiven = 0;
    p_nRuleNotation = 0;
    p_nReflectAbout = 1;
    p_nRotateDirection = 0;
    p_nTaskType = 2;
    p_bSinglePoint = 0;
    p_bTriangles = 1;
    p_bQuadrilaterals = 1;
    p_bTranslations = 1;
    p_bReflections = 1;
    p_bRotations = 1;
}

// Differs from medium in two fields: rotations go either way, and the task is to write the rule.
void MTransformationsOptions::setHardOptions()
{
    p_nGiven = 0;
    p_nRuleNotation = 0;
    p_nReflectAbout = 1;
    p_nRotateDirection = 2;
    p_nTaskType = 0;
    p_bSinglePoint = 0;
    p_bTriangles = 1;
    p_bQuadrilaterals = 1;
    p_bTranslations = 1;
    p_bReflections = 1;
    p_bRotations = 1;
}
