#pragma once

#include <QList>

// Random paired data of a requested correlation and form at a random magnitude. Every form builds
// its points on the canonical range 0 ... 100000 for both coordinates, then scales them to the
// magnitudes and rounds them to the precisions. A candidate is kept only when the regressions
// confirm that it looks like what was asked for.
class MScatterPlotData
{
public:
    MScatterPlotData();
    virtual ~MScatterPlotData();

    // Empties both data sets, redraws the scales and precisions and restores the request defaults.
    void reset();
    // Fills both data sets with pointCount accepted points for correlation and form; true when
    // accepted. A request that can never pass (fewer than 3 points, fewer than 4 without
    // correlation, a form outside 0 ... 2 with a correlation) is refused at once, and the attempts
    // are bounded: both leave the data sets empty and log a warning.
    bool generate();
    // Orders the points ascending by x, equal x by y; false (nothing changed) when the data sets are
    // empty or differ in size.
    bool sortByX();

    // Draws the ends of a linear candidate: the line runs from (0, start) to (100000, end), the
    // lower end at most 30 % of the higher; falling for correlation -1 (or 2 by chance).
    void drawLinearEnds(double& start, double& end) const;

    // The most candidates generate tries before it gives up.
    static constexpr int MaxAttempts = 20000;
    void setAttemptLimit(int limit) { m_attemptLimit = limit; }

    QList<double> xValues;
    QList<double> yValues;
    // The values end up in [0, 10·scale]; multiples of scale (precision 1) or of scale/10 (2).
    double xScale = 1.0;
    double yScale = 1.0;
    int xPrecision = 1;
    int yPrecision = 1;
    // The request, set between reset and generate.
    int pointCount = 10;
    // 1 positive, -1 negative, 2 either sign (decided per generation), 0 none.
    int correlation = 1;
    // 0 linear, 1 quadratic, 2 exponential; ignored without correlation.
    int form = 0;
    // false: the logarithmic model must lose too.
    bool allowLogarithmicFit = true;
    // Set by a form step when its candidate fails its acceptance test.
    bool rejected = false;

    // The candidate steps of generate.
    void generateXValues();
    void generateLinear();
    void generateQuadratic();
    void generateExponential();
    void generateUncorrelated();

    // The number of attempts the last generate took.
    int attemptsUsed() const { return m_attemptsUsed; }

private:
    // A form's curve on the canonical range, valued with the same bits as the expression it stands
    // for would give (a·x + b, a·x² + b·x + c or a·bˣ): no expression is built or simplified for a
    // candidate that is mostly refused.
    struct Curve
    {
        enum Kind { Line, Parabola, Exponential };
        Kind kind = Line;
        double a = 0.0;
        double b = 0.0;
        double c = 0.0;

        double at(double x) const;
        QList<double> mapped(const QList<double>& xs) const;
    };

    // Scales the canonical values to the magnitudes and rounds them to the precisions.
    void finaliseCanonicalRange();
    // Adds x values where a curve departs most from its nearest rival model (the quadratic and
    // exponential forms): the four anchors, then points up to pointCount.
    void addCurveXValues(const Curve& curve, bool exponential);
    // Moves every x by normal noise, staying inside (1000, 99000); false when one cannot.
    bool jitterXValues();
    // The checks of the finished values every form shares (sizes, positive and spread values, no
    // clump of coincident points). They draw nothing, so a form runs them before its model fits.
    bool acceptsCandidate() const;

    int m_attemptLimit = MaxAttempts;
    int m_attemptsUsed = 0;
};
