#pragma once

// Drawing and measuring angles: the student draws an angle of a given measure (on a provided start
// ray or from nothing) or measures a drawn one. MMeasuringAnglesGenerator is the same topic preset
// to measuring.

#include "mattemptbudget.h"
#include "mqueryoptions.h"
#include "msettingsgenerator.h"

class MMathObject;
class OvxFormRecord;

// The five settings, in archive order.
struct MAngleMeasureSettings
{
    int multipleChoice = 0;
    int angleMultiple = 2;   // 0 any degree, 1 multiples of 2, 2 of 5, 3 of 10
    int rayLength = 2;       // 0 2.5 in, 1 2 in, 2 1.5 in, 3 1 in, 4 none (drawing only)
    int angleTypes = 2;      // 0 acute 15..90, 1 obtuse 90..180, 2 either 15..180
    int complexity = 0;      // 0 draw, 1 measure

    // Every field brought into the range the dialog can set; measuring has no ray length 4.
    void clamp();
};

class MAngleMeasureOptions : public MQueryOptions, public MAngleMeasureSettings
{
    Q_OBJECT

public:
    explicit MAngleMeasureOptions(QWidget* parent = nullptr);
    ~MAngleMeasureOptions() override;

    void exchangeData(const ExchangeContext& context) override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

public slots:
    void optionsChanged() override;

private:
    // The ray label and the combo's items follow the complexity; the combo's signals stay blocked
    // while it is refilled.
    void updateRayControl();
    // The label and the items of one mode, with the combo's signals blocked.
    void fillRayCombo(bool measuring);

    OvxFormRecord* m_record = nullptr;
};

class MAngleMeasureGenerator
    : public MSettingsGenerator<MAngleMeasureSettings, MAngleMeasureOptions>
{
    VELTO_DECLARE_SERIAL(MAngleMeasureGenerator)

public:
    MAngleMeasureGenerator();
    ~MAngleMeasureGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the distractors cannot be completed within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // The measure of the last question, in whole degrees.
    int currentAngle() const { return m_currentAngle; }
    // The ray length in twips of a setting (0 for none).
    static int rayTwips(int rayLength);

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 170;

private:
    // w degrees as a choice: "%i°" when measuring, a drawn angle when drawing.
    MMathObject makeAngleChoice(int w, bool measuring) const;
    // Choices 1 to 4; false when the attempts ran out.
    bool addDistractors(MExpQuestion* question, bool measuring);

    int m_currentAngle = 0;
    MAttemptBudget m_attempts;
};

class MMeasuringAnglesGenerator : public MAngleMeasureGenerator
{
    VELTO_DECLARE_SERIAL(MMeasuringAnglesGenerator)
public:
    ~MMeasuringAnglesGenerator() override = default;
};
