#pragma once

// Areas of triangles and quadrilaterals: one drawn figure per question with the dimensions its
// area needs labelled in one unit or in a pair of units, and the area to find. Six thin subclasses
// serve the catalogue rows of one kind of figure (or of the quadrilaterals only).

#include "cstring.h"
#include "mattemptbudget.h"
#include "mqueryoptions.h"
#include "msettingsgenerator.h"

class MExpQuestion;
class MLabel;
class MLineSegment;
class MMathList;
class MPolygon;
class OvxFormRecord;

// The nine settings, stored in this order.
struct MSimpleAreasSettings
{
    int multipleChoice = 0;
    int sizeIndex = 4;   // slider 0..9, see sizeLimitOf
    int useTriangles = 1;
    int useSquares = 0;
    int useRectangles = 0;
    int useParallelograms = 1;
    int useTrapezoids = 1;
    int mixUnits = 0;    // 0 never, 1 sometimes, 2 always
    int extraInfo = 0;   // 1 labels sides the area does not need

    // The use flags, mixUnits and extraInfo into their dialog ranges; triangles when no kind is on.
    void clamp();
    bool anyKind() const;
    // 3, 5, 8, 10, 12, 14, 20, 50, 100, 1000 by index; 13 for any other index.
    static int sizeLimitOf(int sizeIndex);
};

class MSimpleAreasOptions : public MQueryOptions, public MSimpleAreasSettings
{
    Q_OBJECT

public:
    explicit MSimpleAreasOptions(QWidget* parent = nullptr);
    ~MSimpleAreasOptions() override;

    void exchangeData(const ExchangeContext& context) override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

public slots:
    void optionsChanged() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MSimpleAreasGenerator : public MSettingsGenerator<MSimpleAreasSettings, MSimpleAreasOptions>
{
    VELTO_DECLARE_SERIAL(MSimpleAreasGenerator)

public:
    enum FigureKind : int { Triangle = 0, Square = 1, Rectangle = 2, Parallelogram = 3, Trapezoid = 4 };

    MSimpleAreasGenerator();
    ~MSimpleAreasGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the kind, the figure or the distractors do not succeed within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // The first half of generateQuestion: the figure into question, the area text into answer and
    // the identity ints (kind, 10·height, 10·base, 10·top base). False when the attempts ran out.
    bool makeProblem(MMathList& question, MMathList& answer, int identity[4]);

    int sizeLimit() const;

    // Working values of the last question (in the main unit).
    int figureKind() const { return m_figureKind; }
    double area() const { return m_area; }
    const CString& mainUnit() const { return m_mainUnit; }
    const CString& smallUnit() const { return m_smallUnit; }
    double unitFactor() const { return m_unitFactor; }
    // Triangle redraws of the last question.
    int triangleRedraws() const { return m_triangleRedraws; }

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 175;

private:
    // The labelled figure of figureKind; false when the attempts ran out.
    bool buildFigure();
    bool drawStartValues();
    bool buildRectangle();
    bool buildTriangle();
    bool buildParallelogram();
    bool buildTrapezoid();
    // One of h or b, and perhaps t, into the small unit.
    void mixUnitsInFigure();
    // Scaled to the drawing size; twips per figure unit, 0 for a figure without a side 1.
    double fitFigure();
    // The length of side n beside it, in one of the two units.
    void addExtraMeasure(int n);
    // "value unit" beside side n, or beside segment at fraction on that side; null without it.
    MLabel* labelSide(int n, double value, const CString& unit);
    MLabel* labelSegment(MLineSegment* segment, int leftSide, double fraction, double value, const CString& unit);
    // The dimensions held in the small unit back into the main unit.
    void convertBack();
    bool addDistractors(MExpQuestion* question);
    CString areaText(double value) const;

    int m_figureKind = 0;
    double m_base = 0;
    double m_height = 0;
    double m_top = 0;
    CString m_baseUnit;
    CString m_heightUnit;
    CString m_topUnit;
    CString m_mainUnit;
    CString m_smallUnit;
    double m_unitFactor = 1;
    double m_drawScale = 0;
    double m_area = 0;
    int m_limit = 13;
    MPolygon* m_figure = nullptr;
    int m_triangleRedraws = 0;
    // A height label found no side of its segment clear of the figure's lines.
    bool m_labelBlocked = false;
    MAttemptBudget m_attempts;
};

// The catalogue rows of one kind of figure: the base with other use flags.
class MAreaTrianglesGenerator : public MSimpleAreasGenerator
{
    VELTO_DECLARE_SERIAL(MAreaTrianglesGenerator)

public:
    MAreaTrianglesGenerator();
};

class MAreaSquaresGenerator : public MSimpleAreasGenerator
{
    VELTO_DECLARE_SERIAL(MAreaSquaresGenerator)

public:
    MAreaSquaresGenerator();
};

class MAreaRectanglesGenerator : public MSimpleAreasGenerator
{
    VELTO_DECLARE_SERIAL(MAreaRectanglesGenerator)

public:
    MAreaRectanglesGenerator();
};

class MAreaParallelogramsGenerator : public MSimpleAreasGenerator
{
    VELTO_DECLARE_SERIAL(MAreaParallelogramsGenerator)

public:
    MAreaParallelogramsGenerator();
};

class MAreaTrapezoidsGenerator : public MSimpleAreasGenerator
{
    VELTO_DECLARE_SERIAL(MAreaTrapezoidsGenerator)

public:
    MAreaTrapezoidsGenerator();
};

class MQuadrilateralAreaGenerator : public MSimpleAreasGenerator
{
    VELTO_DECLARE_SERIAL(MQuadrilateralAreaGenerator)

public:
    MQuadrilateralAreaGenerator();
};
