#pragma once

// Similar figures given as a drawing: a small polygon and its enlargement by a whole-number
// factor, some sides labelled with their lengths and one side marked x to find.

#include "mattemptbudget.h"
#include "mqueryoptions.h"
#include "msettingsgenerator.h"

class MExpQuestion;
class MExpression;
class MMathList;
class OvxFormRecord;

// The eight settings, in archive order.
struct MSimilarFiguresSettings
{
    int multipleChoice = 0;
    int sizeIndex = 4;     // slider 0..9, see sizeLimitOf
    int numberFormat = 0;  // 0 whole numbers, 1 one decimal place
    int useTriangles = 1;
    int useRectangles = 1;
    int useQuadrilaterals = 1;
    int extraInformation = 0;  // 1 every side labelled, 0 two sides
    int sameOrientation = 1;   // 0 the big figure is reflected and turned at random

    // The use flags and the check boxes into 0..1 with triangles on when no kind is, numberFormat
    // into 0..1.
    void clamp();
    bool anyKind() const;
    // The use flag of figure kind 1..3; 0 for any other kind.
    int useFlag(int kind) const;
    // 3, 5, 8, 10, 12, 14, 20, 50, 100, 1000 by index; 13 for any other index.
    static int sizeLimitOf(int sizeIndex);
};

class MSimilarFiguresOptions : public MQueryOptions, public MSimilarFiguresSettings
{
    Q_OBJECT

public:
    explicit MSimilarFiguresOptions(QWidget* parent = nullptr);
    ~MSimilarFiguresOptions() override;

    void exchangeData(const ExchangeContext& context) override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

public slots:
    void optionsChanged() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MSimilarFiguresGenerator : public MSettingsGenerator<MSimilarFiguresSettings, MSimilarFiguresOptions>
{
    VELTO_DECLARE_SERIAL(MSimilarFiguresGenerator)

public:
    MSimilarFiguresGenerator();
    ~MSimilarFiguresGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the figures or the distractors do not succeed within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // The size limit of the current size index.
    int sizeLimit() const;
    // The drawing unit (twips per unit of a written length) and the side step (at least 1) of the
    // current size and number format.
    double unitLength() const;
    int sideStep() const;

    // Small figures drawn again by the last question (a random polygon not found).
    int figureRedraws() const { return m_figureRedraws; }

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 169;

private:
    enum class FigurePair { Built, LabelsOverlap, OutOfAttempts };
    // Draws both figures into the question list and sets the answer; with LabelsOverlap it leaves
    // the list and the answer as they were, for the pair to be drawn again.
    FigurePair buildFigurePair(MMathList& question, MExpression& answer, int identity[6]);

    double m_scaleFactor = 2;
    double m_smallSides[4] = {};
    double m_bigSides[4] = {};
    int m_sideCount = 3;
    int m_missingSideIndex = 0;
    int m_figureRedraws = 0;
    MAttemptBudget m_attempts;
};
