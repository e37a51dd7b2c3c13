#pragma once

// Triangle classifications: one triangle per question, classified by sides, by angles or both,
// or its missing angle found, or x found from an angle-sum equation.

#include "mattemptbudget.h"
#include "mqueryoptions.h"
#include "msettingsgenerator.h"

#include <memory>

class MExpQuestion;
class MMathList;
class MTriangle;
class OvxFormRecord;

// The four settings, in archive order.
struct MTriangleClassificationsSettings
{
    int multipleChoice = 0;
    int sizeIndex = 4;      // slider 0..9, see sizeLimitOf
    int complexity = 2;     // 0 sides, 1 angles, 2 both, 3 missing angle, 4 solve for x
    int classifyUsing = 0;  // 0 appearance, 1 diagram markings, 2 angle measures

    // complexity into 0..4, classifyUsing into 0..2.
    void clamp();
    // 3, 5, 8, 10, 12, 14, 20, 50, 100, 400 by index; 13 for any other index.
    static int sizeLimitOf(int sizeIndex);
};

class MTriangleClassificationsOptions : public MQueryOptions, public MTriangleClassificationsSettings
{
    Q_OBJECT

public:
    explicit MTriangleClassificationsOptions(QWidget* parent = nullptr);
    ~MTriangleClassificationsOptions() override;

    void exchangeData(const ExchangeContext& context) override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

public slots:
    void optionsChanged() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MTriangleClassificationsGenerator
    : public MSettingsGenerator<MTriangleClassificationsSettings, MTriangleClassificationsOptions>
{
    VELTO_DECLARE_SERIAL(MTriangleClassificationsGenerator)

public:
    MTriangleClassificationsGenerator();
    ~MTriangleClassificationsGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the figure or the distractors do not succeed within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // The size limit of the current size index.
    int sizeLimit() const;
    // The name of kind 0..6 in the column of the current complexity; "Error 1024b" otherwise.
    CString classificationName(int kind) const;

    // Figure retries of the last question: redraws of a triangle that does not look like its kind,
    // and label-overlap rebuilds.
    int scaleneRedraws() const { return m_scaleneRedraws; }
    int overlapRebuilds() const { return m_overlapRebuilds; }

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 177;

private:
    void buildFigure();
    void prepareFigure();
    void addDiagramMarkings();
    // Labels the angles into the question list and fills the answer; false when labels overlap.
    bool buildAngleQuestion(MMathList& question, MMathList& answer, int* identity);
    // A vertex labelled with text, or given a right-angle mark when its angle is 90.
    void labelOrMark(int vertex, const CString& text);
    void makeDistractor(MMathList& list);
    bool addDistractors(MExpQuestion* question);

    int m_triangleKind = 0;
    std::unique_ptr<MTriangle> m_triangle;
    int m_angles[3] = {60, 60, 60};
    int m_answerValue = 0;
    int m_scaleneRedraws = 0;
    int m_overlapRebuilds = 0;
    MAttemptBudget m_attempts;
};

// The same topic preset to find the missing angle.
class MTriangleAngleSumGenerator : public MTriangleClassificationsGenerator
{
    VELTO_DECLARE_SERIAL(MTriangleAngleSumGenerator)
public:
    MTriangleAngleSumGenerator();
    ~MTriangleAngleSumGenerator() override = default;
};
