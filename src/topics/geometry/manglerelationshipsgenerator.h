#pragma once

// Angle relationships: a diagram with two marked angles a and b in one of seven relationships;
// the student names the relationship, finds the measure of b, or finds x when the angles are
// labelled with expressions in x.

#include "mattemptbudget.h"
#include "mqueryoptions.h"
#include "msettingsgenerator.h"
#include "mshape.h"

class MLabel;
class MLineSegment;
class OvxFormRecord;

// The eleven settings, in archive order.
struct MAngleRelationshipsSettings
{
    int multipleChoice = 0;
    int sizeIndex = 2;         // slider 0..9, see maxNumberOf
    int complexity = 0;        // 0 name, 1 find the measure, 2 find x
    int simpleDiagrams = 0;
    int useComplementary = 1;
    int useSupplementary = 1;
    int useVertical = 1;
    int useAdjacent = 1;
    int useAlternateInterior = 1;
    int useCorresponding = 1;
    int useAlternateExterior = 1;

    // The complexity brought into 0..2; with no relationship enabled, complementary is.
    void clamp();
    // The enable flag of relationship 1..7 is 1.
    bool usesRelationship(int relationship) const;
    bool anyRelationship() const;
    // N for a size index: 2, 4, 6, 8, 10, 12, 14, 20, 50, 100; 13 for any other index.
    static int maxNumberOf(int sizeIndex);
};

class MAngleRelationshipsOptions : public MQueryOptions, public MAngleRelationshipsSettings
{
    Q_OBJECT

public:
    explicit MAngleRelationshipsOptions(QWidget* parent = nullptr);
    ~MAngleRelationshipsOptions() override;

    void exchangeData(const ExchangeContext& context) override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

public slots:
    void optionsChanged() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MAngleRelationshipsGenerator
    : public MSettingsGenerator<MAngleRelationshipsSettings, MAngleRelationshipsOptions>
{
    VELTO_DECLARE_SERIAL(MAngleRelationshipsGenerator)

public:
    // How b follows from a.
    enum PairRule : int {
        PairAdjacent = 0,        // a + b + outer = 360, b measured
        PairEqual = 1000,
        PairComplementary = 2000,
        PairSupplementary = 3000,
    };

    MAngleRelationshipsGenerator();
    ~MAngleRelationshipsGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when a draw or the distractors do not succeed within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // N of the current size index.
    int maxNumber() const;
    // The word of relationship 1..7; empty otherwise.
    static CString relationshipWord(int relationship);

    // The diagram of the last question and its records.
    const MShape& diagram() const { return m_diagram; }
    int relationship() const { return m_relationship; }
    const MAngleSpec& angleA() const { return m_angleA; }
    const MAngleSpec& angleB() const { return m_angleB; }
    const MAngleSpec& outerAngle() const { return m_outerAngle; }
    int pairRule() const { return m_pairRule; }

    // Builds the diagram of a relationship (1..7) with the unit size s, as a question does; the
    // simple flag and the complexity decide the extra lines.
    void buildDiagramOf(int relationship, double size, bool simple, int complexity);

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 171;

private:
    // The diagrams; each ends with the common finish and records the angles.
    void buildComplementary(bool simple);
    void buildSupplementary(bool simple);
    void buildVertical(bool simple);
    void buildAdjacent(bool simple, int complexity);
    void buildTransversal(bool simple);
    // Random mirror and turn of the whole diagram.
    void finishDiagram();
    // A line of the diagram with its arrowheads.
    MLineSegment* addDiagramLine(const MPoint& start, const MPoint& end, const char* name, bool arrowAtEnd,
                                 bool arrowAtStart);

    // Draws the relationship, builds its diagram and fills the first identity values; false when
    // the attempts ran out.
    bool buildDiagram(int identity[6]);
    void buildNameRelationship(int identity[6]);
    void buildFindMeasure(int identity[6]);
    bool buildFindX(int identity[6]);
    // A relationship word other than the answer's; null text when the attempts ran out.
    bool randomRelationshipWord(CString* word);
    // The gap of a label of a and b.
    double labelGap(const MAngleSpec& angle, bool findingX) const;
    // The labels of a and b placed in their angles.
    void placePairLabels(const MLabel& a, const MLabel& b, bool findingX);
    // The outer angle's label beyond its arc, then the arc.
    void placeOuterLabel(const MLabel& label);
    // Where two of the diagram's lines cross or end on one another.
    QList<MPoint> diagramCorners() const;
    // Some label of the diagram runs into a line, an arc or a mark, or lies at least as near
    // another corner as the vertex of the angle it names (and so reads as that corner's angle).
    bool labelsLeaveTheirAngles() const;
    // Choices 1 to 4 by complexity; false when the attempts ran out.
    bool addDistractors(MExpQuestion* question, int complexity);

    MShape m_diagram;
    double m_diagramSize = 1000;
    int m_relationship = 1;
    MAngleSpec m_angleA;
    MAngleSpec m_angleB;
    MAngleSpec m_outerAngle;
    int m_pairRule = PairComplementary;
    int m_answerMeasure = 0;
    int m_xValue = 0;
    MAttemptBudget m_attempts;
};
