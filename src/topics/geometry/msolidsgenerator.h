#pragma once

// Solids: one of fourteen solids per question, drawn as a labelled diagram or described in one
// sentence, to be named or to have its volume or surface area found (rounded to tenths). Twelve thin
// subclasses serve the catalogue's per-solid volume and surface-area rows.

#include "cstring.h"
#include "mattemptbudget.h"
#include "mpoint.h"
#include "mqueryoptions.h"
#include "msettingsgenerator.h"

class MExpQuestion;
class MLineSegment;
class MMathList;
class MShape;
class OvxFormRecord;

// The eighteen settings, stored as multipleChoice, sizeIndex, given, useFigure[1..14], complexity.
struct MSolidsSettings
{
    // Solid kinds, the index into useFigure.
    enum Kind : int {
        TriangularPrism = 1,
        SquarePrism = 2,
        RectangularPrism = 3,
        TrapezoidalPrism = 4,
        PentagonalPrism = 5,
        HexagonalPrism = 6,
        TriangularPyramid = 7,
        SquarePyramid = 8,
        RectangularPyramid = 9,
        PentagonalPyramid = 10,
        HexagonalPyramid = 11,
        Cylinder = 12,
        Cone = 13,
        Sphere = 14,
        KindCount = 14,
    };

    int multipleChoice = 0;
    int sizeIndex = 4;    // slider 0..9, see sizeLimitOf
    int given = 0;        // 0 a diagram, 1 a description
    int useFigure[KindCount + 1] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};   // by kind; [0] unused
    int complexity = 0;   // 0 name, 1 volume, 2 surface area

    // The flags and choices into their dialog ranges, then the dialog's rules.
    void clamp();
    // What the dialog allows: naming by diagram only; no measures of kinds 4, 5, 6, 10, 11; no
    // surface area of kind 9; by description only the six kinds that have one; the square prism
    // when no kind is left.
    void applyKindRules();
    // Whether the kind may be asked with this complexity and way of giving it.
    static bool kindAllowed(int kind, int complexity, int given);
    static bool hasDescription(int kind);
    bool anyKind() const;
    // 5, 6, 8, 10, 12, 14, 20, 30, 50, 100 by index; 13 for any other index.
    static int sizeLimitOf(int sizeIndex);
};

class MSolidsOptions : public MQueryOptions, public MSolidsSettings
{
    Q_OBJECT

public:
    explicit MSolidsOptions(QWidget* parent = nullptr);
    ~MSolidsOptions() override;

    void exchangeData(const ExchangeContext& context) override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
    // The range label, the Given buttons and the solids that may be asked, kept to the rules.
    void applyOptionRules();

public slots:
    void optionsChanged() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MSolidsGenerator : public MSettingsGenerator<MSolidsSettings, MSolidsOptions>
{
    VELTO_DECLARE_SERIAL(MSolidsGenerator)

public:
    MSolidsGenerator();
    ~MSolidsGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the kind, the figure or the distractors do not succeed within the attempt budget.
    MExpQuestion* generateQuestion() override;

    int sizeLimit() const;
    // "triangular prism" … "sphere" by kind; "Error Q52" for any other code.
    static CString solidName(int code);

    // Working values of the last question.
    int figureKind() const { return m_figureKind; }
    double height() const { return m_height; }
    double edgeA() const { return m_edgeA; }
    double edgeB() const { return m_edgeB; }
    double edgeC() const { return m_edgeC; }
    double radius() const { return m_radius; }
    double slantHeight() const { return m_slantHeight; }
    double volume() const { return m_volume; }
    double surfaceArea() const { return m_surfaceArea; }
    const CString& unitText() const { return m_unitText; }
    // Figure builds of the last question beyond the first (acceptance tests and label overlaps),
    // and of those the rebuilds for overlapping labels.
    int figureRetries() const { return m_figureRetries; }
    int overlapRebuilds() const { return m_overlapRebuilds; }

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 178;

private:
    CString solidDescription();
    // False when the attempts ran out.
    bool makeSolidQuestion(MMathList& question, MMathList& answer, int identity[6]);
    void fillQuestionAndAnswer(MMathList& question, MMathList& answer, int* answerId);
    bool buildFigure();
    void clearMeasures();

    // The builders: each starts over until its figure is accepted; false when the attempts ran out.
    bool buildTriangularPrism();
    bool buildRectangularPrism(bool square);
    bool buildTrapezoidalPrism();
    bool buildRegularPrism(int sides);
    bool buildTriangularPyramid();
    bool buildRectangularPyramid(bool square);
    bool buildRegularPyramid(int sides);
    bool buildCylinder();
    bool buildCone();
    bool buildSphere();

    // Shared figure steps.
    // A new attempt: the previous figure goes; false when the attempts ran out.
    bool startAttempt();
    void fitFigure(double secondFactor);
    CString lengthText(double value) const;
    CString wholeLengthText(double value) const;
    // A volume or surface area to the tenth as its answer or choice prints it.
    CString measureText(double value) const;
    // A dashed red segment named name (no " Group" suffix), not yet added anywhere.
    static MLineSegment* makeMeasurementSegment(const MPoint& from, const MPoint& to, const CString& name);
    // An arrow from tail to target, its tail pushed out by extendTail, its end pulled back by
    // pullBack, with an arrowhead and the label beyond its tail; added to owner. Its name names the
    // length it labels ("Radius Arrow", "Slant Height Arrow"), which the spoken text reads.
    MLineSegment* addCalloutArrow(MShape* owner, const MPoint& target, const MPoint& tail, double pullBack,
                                  const CString& text, const char* name, double extendTail = 0);
    // Radius or diameter on the ellipse at child index ellipseChild of the round figure.
    void labelRoundSize(int ellipseChild, double labelDepthRadius, double labelDepthDiameter, bool sphere);
    // The figure mirrored in the vertical line through x = 0.
    void mirrorFigure();
    // The altitude's measure at the first place no side or edge crosses; false (and no label) when
    // every place is crossed.
    bool placeAltitudeLabel(MLineSegment* altitude, const MLabel& label, int towardCentre, double fraction);

    CString m_unitText;
    int m_figureKind = 0;
    MShape* m_figure = nullptr;
    double m_height = 0;
    double m_edgeA = 0;
    double m_edgeB = 0;
    double m_edgeC = 0;
    double m_radius = 0;
    double m_slantHeight = 0;
    double m_volume = 0;
    double m_surfaceArea = 0;
    int m_limit = 13;
    int m_figureRetries = 0;
    int m_overlapRebuilds = 0;
    int m_buildsThisQuestion = 0;
    MAttemptBudget m_attempts;
};

// The catalogue rows of one measure and one family of solids: the base with preset settings.
#define VELTO_SOLIDS_SUBCLASS(Name)                                                                         \
    class Name : public MSolidsGenerator                                                                    \
    {                                                                                                       \
        VELTO_DECLARE_SERIAL(Name)                                                                          \
                                                                                                            \
    public:                                                                                                 \
        Name();                                                                                             \
    };

VELTO_SOLIDS_SUBCLASS(MSurfaceAreaConesGenerator)
VELTO_SOLIDS_SUBCLASS(MSurfaceAreaCylindersGenerator)
VELTO_SOLIDS_SUBCLASS(MSurfaceAreaPrismsGenerator)
VELTO_SOLIDS_SUBCLASS(MSurfaceAreaPyramidsGenerator)
VELTO_SOLIDS_SUBCLASS(MSurfaceAreaSolidsGenerator)
VELTO_SOLIDS_SUBCLASS(MSurfaceAreaSphereGenerator)
VELTO_SOLIDS_SUBCLASS(MVolumeConesGenerator)
VELTO_SOLIDS_SUBCLASS(MVolumeCylindersGenerator)
VELTO_SOLIDS_SUBCLASS(MVolumePrismsGenerator)
VELTO_SOLIDS_SUBCLASS(MVolumePyramidsGenerator)
VELTO_SOLIDS_SUBCLASS(MVolumeSolidsGenerator)
VELTO_SOLIDS_SUBCLASS(MVolumeSphereGenerator)

#undef VELTO_SOLIDS_SUBCLASS
