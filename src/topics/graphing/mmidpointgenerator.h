#pragma once

// The midpoint formula: the midpoint of a segment whose endpoints are given as ordered pairs
// (integers, fractions or decimals) or drawn on a small plane, exact or as decimals to the
// thousandth. The wrong answers come from typical mistakes, then from random pairs.

#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"

class MExpression;
class MMathList;
class MOrderedPair;
class OvxFormRecord;

// The five settings, in archive order.
struct MMidpointSettings
{
    int p_bMultipleChoice = 0;
    int p_nSize = 3;          // slider 0..10, see midpointCoordinateRange
    int p_nNumberFormat = 0;  // 0 integers, 1 fractions, 2 decimals (any other: decimals)
    int p_nAnswerForm = 0;    // 0 exact, 1 decimals to the thousandth
    int p_nComplexity = 0;    // 0 two ordered pairs, 1 a graph with a segment

    // Every stored value has a defined effect: nothing to clamp.
    void clamp() {}
};

// 4, 6, 8, 10, 12, 14, 20, 40, 75, 200, 1000 for size indexes 0..10; 13 for any other.
int midpointCoordinateRange(int sizeIndex);

// The four values a, b, c, d of a random wrong midpoint ((a + b)/2, (c + d)/2): each from −range to
// range in the number kind (of randomNumberExpression), 0 included.
void midpointRandomValues(int range, int kind, MExpression values[4]);

class MMidpointOptions : public MQueryOptions, public MMidpointSettings
{
    Q_OBJECT

public:
    explicit MMidpointOptions(QWidget* parent = nullptr);
    ~MMidpointOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    void updateControls();

    OvxFormRecord* m_record = nullptr;
};

class MMidpointGenerator
    : public MSettingsGenerator<MMidpointSettings, MMidpointOptions, &MMidpointSettings::p_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MMidpointGenerator)

public:
    static constexpr int IdentityKind = 153;
    static constexpr int ArchiveVersion = 1;
    static constexpr int SpaceAfter = 900;

    MMidpointGenerator();
    ~MMidpointGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the attempts ran out before a question was made.
    MExpQuestion* generateQuestion() override;

    int coordinateRange() const;

private:
    // The question math, the endpoints, the finished midpoint and the identity record; false when
    // the attempts ran out.
    bool makeProblem(MMathList* math, MOrderedPair* midpoint, MOrderedPair* p1, MOrderedPair* p2, int record[6]);
    bool addDistractors(MExpQuestion& question, const MOrderedPair& p1, const MOrderedPair& p2);
    MOrderedPair finishedPair(const MExpression& x, const MExpression& y) const;

    MAttemptBudget m_attempts;
};
