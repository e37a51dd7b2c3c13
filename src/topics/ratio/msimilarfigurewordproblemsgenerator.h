#pragma once

// Word problems about similar figures: shadows of two objects standing side by side, a scale model
// and the real object, and the distance of two towns on a map and in reality. Answers carry a unit
// and are rounded to whole numbers or tenths. Text only, no figure.

#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"
#include "mwordproblemdata.h"

class MMathList;
class OvxFormRecord;

// The seven settings; the size index is stored after the other six (see serialize).
struct MSimilarFigureWordProblemsSettings
{
    int m_bMultipleChoice = 0;
    int m_bUseDecimals = 0;
    int m_nSizeIndex = 3;              // 0..9, see wordProblemSizeLimit
    int m_bScaleModelProblems = 1;
    int m_bShadowProblems = 1;
    int m_bMapProblems = 1;
    int m_bUnitRatiosOnly = 1;         // a scale keeps 1 as its first number

    // Every kind off (which no dialog stores) turns scale-model problems on, as the dialog does.
    void clamp();
};

// The options dialog; its settings fields are the copy every question is generated from.
class MSimilarFigureWordProblemsOptions : public MQueryOptions, public MSimilarFigureWordProblemsSettings
{
    Q_OBJECT

public:
    explicit MSimilarFigureWordProblemsOptions(QWidget* parent = nullptr);
    ~MSimilarFigureWordProblemsOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MSimilarFigureWordProblemsGenerator
    : public MSettingsGenerator<MSimilarFigureWordProblemsSettings, MSimilarFigureWordProblemsOptions,
                                &MSimilarFigureWordProblemsSettings::m_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MSimilarFigureWordProblemsGenerator)

public:
    // Kind codes, the first identity int.
    enum Kind { ScaleModelKind = 1, ShadowKind = 11, MapKind = 21 };
    static constexpr int IdentityKind = 182;
    // Version 2 adds the size index; a version-1 block reads as size index 3.
    static constexpr int ArchiveVersion = 2;

    MSimilarFigureWordProblemsGenerator();
    ~MSimilarFigureWordProblemsGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when no question comes within the attempt budget.
    MExpQuestion* generateQuestion() override;
    // The story set out to the width of a column on the page.
    bool fitFiguresToPage(MExpQuestion* question) override;

    // The largest number a problem may show or ask for, from the dialog's size index.
    int maxWordProblemValue() const;

    // One problem: the record reset, the kind drawn among those switched on, the person drawn, then
    // the kind's builder; identity receives the kind code and the builder's four ints. False when
    // the attempts ran out.
    bool buildWordProblem(MMathList& question, MMathList& answer, int identity[5]);
    bool buildShadowProblem(MMathList& question, MMathList& answer, int ints[4]);
    bool buildScaleModelProblem(MMathList& question, MMathList& answer, int ints[4]);
    bool buildMapProblem(MMathList& question, MMathList& answer, int ints[4]);

    // A shadow-casting object of the metric (metres) or imperial (feet) table: its noun, the noun
    // with its article and a whole height.
    static void randomShadowObject(bool metric, CString& noun, CString& withArticle, double& height);
    // A scale-model object: its noun, the dimension word and a whole real measure in feet.
    static void randomScaleModelObject(CString& noun, CString& dimension, double& measure);
    static CString randomCityName();

private:
    // The problem being made: its person, answer and wrong answers.
    MWordProblemData m_problem;
    // Every redraw of the question being made takes an attempt (restarted per question).
    MAttemptBudget m_attempts;
};
