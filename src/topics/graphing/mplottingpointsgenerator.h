#pragma once

// Plotting points: 1, 3, 5 or 10 whole-number points of the coordinate plane; the question asks for
// the quadrant or axis of each, to plot them, or to read their coordinates off a plane. Several
// points (and the one point of a coordinate question) are named by letters. The wrong answers are
// the same points with some of them moved; one point gets its own kind of choices.

#include "cstring.h"
#include "mattemptbudget.h"
#include "mgeneratorchain.h"
#include "morderedpair.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"

#include <array>
#include <cstdint>
#include <memory>

class MExpQuestion;
class MGeometryGraph;
class MLabel;
class MMathList;
class MPointElement;
class MShape;
class OvxFormRecord;

// The six settings, in archive order.
struct MPlottingPointsSettings
{
    int p_bMultipleChoice = 0;
    int p_nRangeChoice = 1;       // 0 five units, 1 ten, 2 twenty
    int p_nPointsChoice = 2;      // 0 one point, 1 three, 2 five, 3 ten
    int p_bProvideGraph = 1;
    int p_bFirstQuadrantOnly = 1;
    int p_nComplexity = 1;        // 0 state the quadrant or axis, 1 plot, 2 state the coordinates

    // Choices no dialog gives are brought into range.
    void clamp();
};

class MPlottingPointsOptions : public MQueryOptions, public MPlottingPointsSettings
{
    Q_OBJECT

public:
    explicit MPlottingPointsOptions(QWidget* parent = nullptr);
    ~MPlottingPointsOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MPlottingPointsGenerator
    : public MSettingsGenerator<MPlottingPointsSettings, MPlottingPointsOptions,
                                &MPlottingPointsSettings::p_bMultipleChoice, MMeasurementGenerator>
{
    VELTO_DECLARE_SERIAL(MPlottingPointsGenerator)
    using Frame = MSettingsGenerator<MPlottingPointsSettings, MPlottingPointsOptions,
                                     &MPlottingPointsSettings::p_bMultipleChoice, MMeasurementGenerator>;

public:
    static constexpr int IdentityKind = 185;
    static constexpr int ArchiveVersion = 1;
    static constexpr int MaxPoints = 10;

    MPlottingPointsGenerator();
    ~MPlottingPointsGenerator() override;

    void serialize(CArchive& ar) override;
    // The questions switched get the space after that new ones get in that format.
    void setQuestionFormat(int code) override;
    // Null when the attempts ran out before a question was made.
    MExpQuestion* generateQuestion() override;
    // The planes (question, work and answer, choices, the figure of one point's choices), the
    // columns of points and the room to draw a plane in, for the page, from the points and letters
    // the question shows and the window of its planes.
    bool fitFiguresToPage(MExpQuestion* question) override;

    // The coordinate bound and twips of plane side per unit of a range choice (first quadrant:
    // half the twips).
    static int rangeOf(int rangeChoice);
    static double scaleOf(int rangeChoice, bool firstQuadrant);
    // The identity entry of two points: h(second) + 10 × h(first) in wrapping 32-bit arithmetic.
    static std::uint32_t pairIdentity(const MOrderedPair& first, const MOrderedPair& second);

    // Label layouts drawn (the points of a plot question drawn again for overlapping labels or an
    // answer letter with no free place included) since the set was made.
    int labelLayoutCount() const { return m_labelLayouts; }

private:
    // The space after a question of these settings; -1 where the set keeps its own.
    static int spaceAfterOf(const MPlottingPointsSettings& settings);
    MGeometryGraph* makeGraph(double side) const;
    // A copy of a blank plane of that side, built once for all the planes drawn on one; its labels
    // come measured (once a question, as fonts may change between questions).
    std::unique_ptr<MGeometryGraph> blankPlane(double side) const;
    // The first count points (0: all n) on the plane in the colour, labelled by the letters when
    // the complexity is 2 or more than one point is drawn. drawnAsIs: not an overlay on a work plane,
    // so gridlines may be cut under a letter. False when a letter meets another label, a point or a
    // line (gridlines aside) at each of its four places.
    bool plotPoints(MGeometryGraph* plane, const MOrderedPair* points, int colour, int count,
                    bool drawnAsIs = true) const;
    // What the label meets: 100 for each label or point other than its own under it, 10 for each
    // line and 1 for each gridline through its ink.
    static int plottedPointsMet(const MShape& plane, const MLabel& label, const MPointElement* own);
    bool generatePoints();
    MMathList makePairColumns(const MOrderedPair* points, bool forQuestion) const;
    MMathList makeQuadrantAnswer(const MOrderedPair* points) const;
    // The question and answer math; *crowded is set when a plane they draw has a letter with no
    // free place (plotPoints).
    MMathList makeQuestionList(bool* crowded);
    MMathList makeAnswerList(const MOrderedPair* points, bool* crowded) const;
    bool makeWrongPoint(const MOrderedPair& p, MOrderedPair* out);
    bool buildQuestion(int identity[6]);
    bool addSinglePointChoices(MExpQuestion& question, int* next);
    bool addGeneralChoices(MExpQuestion& question, int* next);
    void setDirectionsAndTitle(MExpQuestion& question);
    void dropPlanes();

    const MPlottingPointsSettings* m_settings = nullptr;
    MAttemptBudget m_attempts;
    int m_nRange = 5;
    int m_nNumPoints = 1;
    std::unique_ptr<MGeometryGraph> m_pWorkGraph;
    std::unique_ptr<MGeometryGraph> m_pAnswerGraph;
    std::array<MOrderedPair, MaxPoints> m_points;
    std::array<MOrderedPair, MaxPoints> m_wrongPoints;
    CString m_strLetters;
    double m_dGraphScale = 432;
    int m_labelLayouts = 0;
    // The blank planes copied (the work plane's side and the choices'), and what each was built for.
    struct BlankPlane
    {
        std::unique_ptr<MGeometryGraph> plane;
        double side = 0;
        int low = 0;
        int range = 0;
        bool measured = false;
    };
    mutable std::vector<BlankPlane> m_blankPlanes;
};
