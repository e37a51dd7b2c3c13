#pragma once

// The distance formula: the distance between two points given as ordered pairs (integers,
// fractions, decimals, or square roots in a stored set) or drawn on a small plane, exact or rounded
// to the nearest tenth. The wrong answers come from typical mistakes, then from other points.

#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"

#include <memory>

class MExpression;
class MGeometryGraph;
class MOrderedPair;
class OvxFormRecord;

// The five settings, in archive order.
struct MDistanceSettings
{
    int p_bMultipleChoice = 0;
    int p_nSize = 3;          // slider 0..10, see distanceCoordinateRange
    int p_nNumberFormat = 0;  // 0 integers, 1 fractions, 2 decimals, 3 square roots (stored sets only)
    int p_nAnswerForm = 0;    // 0 exact, 1 rounded to the nearest tenth
    int p_nComplexity = 0;    // 0 two ordered pairs, 1 a graph with a segment

    // An answer form or complexity no dialog gives is brought into range.
    void clamp();
};

// The coordinate bound R of a size index and number format: 2, 4, 6, 8, 10, 12, 14, 20, 50, 100,
// 500 for indexes 0..10 (fractions: 14 from index 7 on), 13 for any other index.
int distanceCoordinateRange(int sizeIndex, int numberFormat);

class MDistanceOptions : public MQueryOptions, public MDistanceSettings
{
    Q_OBJECT

public:
    explicit MDistanceOptions(QWidget* parent = nullptr);
    ~MDistanceOptions() override;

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

class MDistanceGenerator
    : public MSettingsGenerator<MDistanceSettings, MDistanceOptions, &MDistanceSettings::p_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MDistanceGenerator)

public:
    static constexpr int IdentityKind = 152;
    static constexpr int ArchiveVersion = 3;

    MDistanceGenerator();
    ~MDistanceGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the attempts ran out before a question was made.
    MExpQuestion* generateQuestion() override;

    int coordinateRange() const;

private:
    // The two points and their record; in the graph variant also m_pGraph unless noGraph. False
    // when the attempts ran out.
    bool makePoints(MOrderedPair* p1, MOrderedPair* p2, int record[6], bool noGraph);
    MExpression finished(const MExpression& value) const;
    // Larger than ten times the range, or not well formed.
    bool tooLarge(const MExpression& value) const;

    MAttemptBudget m_attempts;
    bool m_bAllowAxisAligned = false;
    std::unique_ptr<MGeometryGraph> m_pGraph;
};
