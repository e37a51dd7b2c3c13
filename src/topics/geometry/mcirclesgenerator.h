#pragma once

// Circles: one measure of a circle given (a diagram to measure in centimetres, a diagram with its
// radius or diameter labelled, or a value) and another asked for, exactly in terms of π or rounded
// to a whole number or to tenths.

#include "cstring.h"
#include "mattemptbudget.h"
#include "mqueryoptions.h"
#include "msettingsgenerator.h"

class MExpQuestion;
class MExpression;
class MMathList;
class MShape;
class OvxFormRecord;

// The five settings; the archive stores them as multipleChoice, given, roundTo, find, sizeIndex.
struct MCirclesSettings
{
    int multipleChoice = 0;
    int given = 1;      // 0 diagram to measure, 1 radius labelled, 2 diameter labelled, 3 radius,
                        // 4 diameter, 5 circumference, 6 area
    int roundTo = 2;    // 0 exact (in terms of π), 1 nearest whole, 2 nearest tenth
    int sizeIndex = 4;  // slider 0..9, see sizeLimitOf
    int find = 0;       // 0 area, 1 circumference, 2 radius, 3 diameter

    // given, roundTo and find into their dialog ranges; a diagram to measure is never exact.
    void clamp();
    // 3, 5, 8, 10, 12, 14, 20, 50, 100, 1000 by index; 13 for any other index.
    static int sizeLimitOf(int sizeIndex);
};

class MCirclesOptions : public MQueryOptions, public MCirclesSettings
{
    Q_OBJECT

public:
    // The setting, not QWidget::find.
    using MCirclesSettings::find;

    explicit MCirclesOptions(QWidget* parent = nullptr);
    ~MCirclesOptions() override;

    void exchangeData(const ExchangeContext& context) override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
    // The range label, the buttons that would ask for what is given, and exact answers off for a
    // diagram to measure.
    void updateControlStates();

public slots:
    void optionsChanged() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MCirclesGenerator : public MSettingsGenerator<MCirclesSettings, MCirclesOptions>
{
    VELTO_DECLARE_SERIAL(MCirclesGenerator)

public:
    MCirclesGenerator();
    ~MCirclesGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the distractors do not succeed within the attempt budget.
    MExpQuestion* generateQuestion() override;

    int sizeLimit() const;

    // The value builders on radius r. Exact: a multiple of π (area, circumference) or a number,
    // whole when wholeValue is set. Rounded: the value to the rounding step, and the running radius
    // becomes the one the rounded value implies.
    MExpression areaValue(double r, bool wholeValue);
    MExpression circumferenceValue(double r, bool wholeValue);
    MExpression diameterValue(double r, bool wholeValue);
    MExpression radiusValue(double r, bool wholeValue);

    // The running radius and the unit of the last question.
    double radius() const { return m_radius; }
    const CString& unit() const { return m_unit; }

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 174;
    // Twips per centimetre: a diagram to measure is drawn at its true size.
    static constexpr double TwipsPerCentimetre = 566.9291338582677;

private:
    void buildGivenAndAnswer(MMathList& question, MMathList& answer);
    MShape* buildCircleFigure();
    // One drawing; clear is set false when the label kept a place the circle runs through.
    MShape* drawCircleFigure(bool* clear);
    // A candidate of the asked measure for a changed running radius.
    void makeDistractor(MMathList& list);
    // The asked measure of the radius with its unit.
    void appendAsked(MMathList& list, double r, bool wholeValue);
    double freshRadius();
    double rounded(double value) const;

    double m_radius = 0;
    CString m_unit;
    int m_limit = 13;
    MAttemptBudget m_attempts;
};
