#pragma once

// The Pythagorean theorem: a right triangle with one side to find to the nearest tenth, or three
// lengths to check, shown as a labelled figure or as a line of measurements.

#include "mattemptbudget.h"
#include "mqueryoptions.h"
#include "msettingsgenerator.h"

class MExpQuestion;
class MMathList;
class MShape;
class OvxFormRecord;

// The five settings; the archive stores them as multipleChoice, numbersGiven, given, complexity,
// sizeIndex.
struct MPythagoreanSettings
{
    int multipleChoice = 0;
    int sizeIndex = 4;     // slider 0..9, see sizeLimitOf
    int numbersGiven = 1;  // 0 integers, 1 decimals
    int given = 0;         // 0 a triangle, 1 measurements only
    int complexity = 2;    // 0 hypotenuse missing, 1 a leg, 2 any side, 3 check

    // complexity into 0..3, numbersGiven and given into 0..1.
    void clamp();
    // 6, 8, 10, 12, 14, 20, 50, 100, 200, 1000 by index; 13 for any other index.
    static int sizeLimitOf(int sizeIndex);
};

class MPythagoreanOptions : public MQueryOptions, public MPythagoreanSettings
{
    Q_OBJECT

public:
    explicit MPythagoreanOptions(QWidget* parent = nullptr);
    ~MPythagoreanOptions() override;

    void exchangeData(const ExchangeContext& context) override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

public slots:
    void optionsChanged() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MPythagoreanGenerator : public MSettingsGenerator<MPythagoreanSettings, MPythagoreanOptions>
{
    VELTO_DECLARE_SERIAL(MPythagoreanGenerator)

public:
    // Which side is missing.
    enum MissingSide : int { MissingLegA = 1, MissingLegB = 2, MissingHypotenuse = 3, MissingNone = 4 };

    MPythagoreanGenerator();
    ~MPythagoreanGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the sides or the distractors do not succeed within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // The size limit of the current size index.
    int sizeLimit() const;

    // Side redraws of the last question.
    int sideRedraws() const { return m_sideRedraws; }

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 173;

private:
    bool chooseSides();
    // The measurements line or the figure into question; the answer text into answer.
    void buildQuestionBody(MMathList& question, MMathList& answer);
    void buildFigure();
    // Side 1..3 (a, b, c) in one unit: the missing side from tenths, the others from lengthScale.
    double sideValue(int side) const;
    bool addDistractors(MExpQuestion* question);

    int m_a = 0;
    int m_b = 0;
    int m_c = 0;
    int m_lengthScale = 1;
    int m_missingSide = MissingHypotenuse;
    MShape* m_figure = nullptr;
    MShape* m_answerShape = nullptr;
    int m_sideRedraws = 0;
    MAttemptBudget m_attempts;
};
