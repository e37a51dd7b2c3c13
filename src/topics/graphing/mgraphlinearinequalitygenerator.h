#pragma once

// Graphing linear inequalities: an inequality in x and y, in standard or slope-intercept form, to
// sketch with its boundary (solid for ≤ and ≥, dashed for < and >) and the shaded half-plane. Every
// question carries five small planes as its choices: the inequality itself and inequalities with
// swapped or negated coefficients or another relation.

#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"

class OvxFormRecord;

// The three settings in the order of the archive and of the copies to and from the dialog.
struct MGraphLinearInequalitySettings
{
    int p_bMultipleChoice = 0;
    int p_nForm = 1; // 0 standard form, 1 slope-intercept form
    int p_bProvideGraph = 1;

    // A form no dialog sets is brought into 0..1.
    void clamp();
};

class MGraphLinearInequalityOptions : public MQueryOptions, public MGraphLinearInequalitySettings
{
    Q_OBJECT

public:
    explicit MGraphLinearInequalityOptions(QWidget* parent = nullptr);
    ~MGraphLinearInequalityOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MGraphLinearInequalityGenerator
    : public MSettingsGenerator<MGraphLinearInequalitySettings, MGraphLinearInequalityOptions,
                                &MGraphLinearInequalitySettings::p_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MGraphLinearInequalityGenerator)

public:
    static constexpr int IdentityKind = 144;
    // Choice planes plotted for one question before it is given up.
    static constexpr int MaxChoicePlots = 60;
    static constexpr int ArchiveVersion = 1;
    static constexpr int SpaceTrailing = 2272;
    static constexpr int AnswerPlaneSize = 2880;
    static constexpr int ChoicePlaneSize = 1872;
    static constexpr int PlaneRange = 6;
    static constexpr int ChoiceShading = 0x323232;

    MGraphLinearInequalityGenerator();
    ~MGraphLinearInequalityGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the attempts ran out before a question was made.
    MExpQuestion* generateQuestion() override;
    // The choice planes, the work plane and the answer drawn on it, for the inequality each choice
    // plane shows, sized for the page.
    bool fitFiguresToPage(MExpQuestion* question) override;

private:
    MAttemptBudget m_attempts;
};
