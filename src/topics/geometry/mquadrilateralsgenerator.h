#pragma once

// Quadrilaterals: one drawn quadrilateral per question, named from its shape and markings, or its
// missing angle found, or x found from the angle sum of 360 degrees.

#include "cstring.h"
#include "mattemptbudget.h"
#include "mqueryoptions.h"
#include "msettingsgenerator.h"

#include <memory>

class MExpQuestion;
class MMathList;
class MPolygon;
class OvxFormRecord;

// The nine settings, in archive order.
struct MQuadrilateralsSettings
{
    int multipleChoice = 0;
    int useSquares = 1;
    int useRectangles = 1;
    int useRhombuses = 1;
    int useParallelograms = 1;
    int useTrapezoids = 1;
    int useGeneralQuadrilaterals = 1;
    int sizeIndex = 4;   // slider 0..9, see sizeLimitOf
    int complexity = 0;  // 0 identify, 1 missing angle b, 2 value of x

    // The use flags into 0..1 with squares on when none is, complexity into 0..2.
    void clamp();
    bool anyKind() const;
    // The use flag of kind 1..6; 0 for any other kind.
    int useFlag(int kind) const;
    // 3, 5, 8, 10, 12, 14, 20, 50, 100, 200 by index; 13 for any other index.
    static int sizeLimitOf(int sizeIndex);
};

class MQuadrilateralsOptions : public MQueryOptions, public MQuadrilateralsSettings
{
    Q_OBJECT

public:
    explicit MQuadrilateralsOptions(QWidget* parent = nullptr);
    ~MQuadrilateralsOptions() override;

    void exchangeData(const ExchangeContext& context) override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

public slots:
    void optionsChanged() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MQuadrilateralsGenerator : public MSettingsGenerator<MQuadrilateralsSettings, MQuadrilateralsOptions>
{
    VELTO_DECLARE_SERIAL(MQuadrilateralsGenerator)

public:
    MQuadrilateralsGenerator();
    ~MQuadrilateralsGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the figure or the distractors do not succeed within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // The size limit of the current size index.
    int sizeLimit() const;
    // "Square", "Rectangle", "Rhombus", "Parallelogram", "Trapezoid", "Quadrilateral" for kinds 1..6;
    // "Error 4.7" otherwise.
    static CString kindName(int kind);

    // Figure retries of the last question: general quadrilaterals drawn again for near-parallel
    // sides or a reflex angle, and figures rebuilt for labels over each other or across a line.
    int shapeRedraws() const { return m_shapeRedraws; }
    int overlapRebuilds() const { return m_overlapRebuilds; }

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 176;

private:
    // The figure of the current kind, prepared and (when identifying) marked; null when the
    // attempts ran out.
    std::unique_ptr<MPolygon> buildFigure();
    void prepareFigure(MPolygon& figure);
    void addMarkings(MPolygon& figure);
    // Labels the figure into the question list and fills the answer; false when labels overlap or a
    // line crosses one.
    bool composeQuestion(std::unique_ptr<MPolygon> figure, MMathList& question, MMathList& answer);
    void makeDistractor(MMathList& list);

    int m_quadKind = 1;
    int m_angles[4] = {90, 90, 90, 90};
    int m_answerValue = 0;
    int m_shapeRedraws = 0;
    int m_overlapRebuilds = 0;
    MAttemptBudget m_attempts;
};

// The same topic preset to find the missing angle of trapezoids and general quadrilaterals.
class MQuadrilateralAngleSumGenerator : public MQuadrilateralsGenerator
{
    VELTO_DECLARE_SERIAL(MQuadrilateralAngleSumGenerator)
public:
    MQuadrilateralAngleSumGenerator();
    ~MQuadrilateralAngleSumGenerator() override = default;
};
