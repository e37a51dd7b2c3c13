#pragma once

// Transformations in the coordinate plane: translations, reflections and rotations of a single
// point, a triangle or a quadrilateral on a grid from −5 to 5. A question asks for the rule of a
// shown transformation (task 0), the graph of the image (task 1) or the image's coordinates (task
// 2); its distractors are other transformations of the same figure. Three thin subclasses preset
// which transformations are used.

#include "mattemptbudget.h"
#include "mpoint.h"
#include "mpolygon.h"
#include "msettingsgenerator.h"
#include "msimplelinesegment.h"
#include "mqueryoptions.h"

#include <QList>

#include <memory>

class MGeometryGraph;
class MMathList;
class OvxFormRecord;

// The twelve settings in the order of the archive and of the copies to and from the dialog.
struct MTransformationsSettings
{
    int p_bMultipleChoice = 0;
    int p_nGiven = 0;           // the figure on 0 a graph, 1 as a set of points
    int p_nRuleNotation = 0;    // translations in 0 words, 1 arrow notation, 2 displacement
    int p_nReflectAbout = 1;    // 0 the axes only, 1 any horizontal or vertical line
    int p_nRotateDirection = 2; // 0 counterclockwise, 1 clockwise, 2 either
    int p_nTaskType = 1;        // 0 write a rule, 1 graph the image, 2 find the coordinates
    int p_bSinglePoint = 0;
    int p_bTriangles = 1;
    int p_bQuadrilaterals = 1;
    int p_bTranslations = 1;
    int p_bReflections = 1;
    int p_bRotations = 1;

    // What a stored file may hold brought to what the dialog allows: the choices into their ranges,
    // Translations when no kind is on, Triangles when no figure is on.
    void clamp();
};

class MTransformationsOptions : public MQueryOptions, public MTransformationsSettings
{
    Q_OBJECT

public:
    explicit MTransformationsOptions(QWidget* parent = nullptr);
    ~MTransformationsOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MTransformationsGenerator
    : public MSettingsGenerator<MTransformationsSettings, MTransformationsOptions,
                                &MTransformationsSettings::p_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MTransformationsGenerator)

public:
    static constexpr int IdentityKind = 172;
    static constexpr int ArchiveVersion = 1;
    static constexpr int GridRange = 5;
    static constexpr int QuestionGraphSize = 2880;
    static constexpr int AnswerGraphSize = 1872;
    // A page at least this tall (5 in) has room for a question plane above a row of choice
    // planes; on a shorter one the planes are drawn as much smaller.
    static constexpr int PlanesPageHeight = 7200;
    static constexpr int ImageRed = 255;
    static constexpr int ImageBlue = 0xFF0000;
    static constexpr int FigureGrey = 0x828282;
    // Distractors built for one question before it is given up; each build costs a graph.
    static constexpr int MaxDistractorBuilds = 60;

    enum Kind : int { Translation = 1, Reflection = 2, Rotation = 3 };

    MTransformationsGenerator();
    ~MTransformationsGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the attempts ran out before a question was made.
    MExpQuestion* generateQuestion() override;

    // The steps of a question; each is false when the attempts ran out.
    bool chooseKind();
    bool chooseFigure(int* code1, int* code2, int* code3);
    bool chooseTransformation(int* param1, int* param2);
    void applyTransformation();
    // False when a letter of a plane it draws (the question's, the answer's, the answered work
    // plane) has no free place.
    bool buildQuestion(MMathList* question, MMathList* answer);
    MMathList* ruleText(MMathList* out) const;
    bool makeDistractor(MMathList* out, bool anyKind);
    // makeDistractor in two steps: the transformation and its image, then the choice it shows
    // (false when a letter of its plane has no free place).
    bool chooseDistractor(bool anyKind);
    bool buildDistractor(MMathList* out);

    // The planes (the question's, the work plane with the answer over it, the choices' images),
    // for the page, from the figures and letters they show.
    bool fitFiguresToPage(MExpQuestion* question) override;

    int kind() const { return m_nKind; }
    bool pointFigure() const { return m_bPointFigure != 0; }
    // The distractor attempts the latest question took.
    int distractorAttempts() const { return m_distractorAttempts; }

private:
    // The figure's extents in whole units.
    static void integralExtents(const MPolygon& polygon, int* minX, int* maxX, int* minY, int* maxY);
    // The current transformation (kind and parameters) as one number.
    qint64 transformationKey() const;
    // A new graph −5..5 of that size and name; the caller owns it.
    static MGeometryGraph* newTransformationGraph(int size, const char* name);
    // A copy of the polygon on the graph, labelled and with its vertex dots; the graph owns it.
    // roomy, when given, is set false where a letter has no free place.
    static MPolygon* putOnGraph(MGeometryGraph* graph, const MPolygon& polygon, const CString& letters,
                                const char* suffix, bool* roomy = nullptr);
    // The planes of the tasks; roomy is set false where a letter has no free place. Write the
    // rule: the figure and its image in blue, each with its letters.
    static std::unique_ptr<MGeometryGraph> ruleGraph(const MPolygon& figure, const MPolygon& image,
                                                     const CString& letters, const CString& imageLetters,
                                                     bool* roomy);
    // Graph the image: the work plane (the figure on it, or given as points drawn in grey with the
    // answer) and the image in red over it, as m_pWorkGraph and m_pAnswerShape.
    void drawImageWork(const MPolygon& figure, const MPolygon& image, const CString& letters,
                       const CString& imageLetters, bool givenAsPoints, bool* roomy);
    // A choice of graph the image: the image on a smaller plane.
    static std::unique_ptr<MGeometryGraph> imageGraph(const MPolygon& image, const CString& imageLetters,
                                                      bool* roomy);
    // Find the vertices: the figure on its plane.
    static std::unique_ptr<MGeometryGraph> figureGraph(const MPolygon& figure, const CString& letters, bool* roomy);

    std::uint8_t m_bPointFigure = 0;
    QList<MPoint> m_imagePoints;
    MPoint m_imagePoint;
    std::unique_ptr<MGeometryGraph> m_pWorkGraph;
    std::unique_ptr<MShape> m_pAnswerShape;
    std::unique_ptr<MPolygon> m_pFigure;
    std::unique_ptr<MPolygon> m_pImage;
    MPolygon m_correctImage;
    CString m_strLetters;
    CString m_strImageLetters;
    int m_nKind = Translation;
    MVector m_translation;
    MSimpleLineSegment m_reflectionLine;
    int m_nRotation = 90;
    CString m_strPrompt;
    MAttemptBudget m_attempts;
    int m_distractorAttempts = 0;
};

class MTransformationTranslationGenerator : public MTransformationsGenerator
{
    VELTO_DECLARE_SERIAL(MTransformationTranslationGenerator)

public:
    MTransformationTranslationGenerator();
    ~MTransformationTranslationGenerator() override = default;
};

class MTransformationReflectionGenerator : public MTransformationsGenerator
{
    VELTO_DECLARE_SERIAL(MTransformationReflectionGenerator)

public:
    MTransformationReflectionGenerator();
    ~MTransformationReflectionGenerator() override = default;
};

class MTransformationRotationGenerator : public MTransformationsGenerator
{
    VELTO_DECLARE_SERIAL(MTransformationRotationGenerator)

public:
    MTransformationRotationGenerator();
    ~MTransformationRotationGenerator() override = default;
};
