#pragma once

#include "mexpression.h"

#include <QList>

// Least-squares models of paired data, fitted once in the constructor. A regression keeps pointers
// to the caller's data sets (y first, x second); the caller keeps both alive and unchanged while the
// regression is used. Without x values the x of each y value is its position counted from 1.
// A model whose fit fails stays unfitted: evaluate gives 0 with *ok = false, rSquared 0 and every
// equation the constant 0.
class MRegression
{
public:
    MRegression(const QList<double>* yValues, const QList<double>* xValues);
    virtual ~MRegression();

    MRegression(const MRegression&) = delete;
    MRegression& operator=(const MRegression&) = delete;

    // The model's value at x; ok (may be null) tells whether there is one.
    virtual double evaluate(double x, bool* ok) const;
    // The coefficient of determination 1 - SSres/SStot over the data: 1 when both sums are nearly
    // 0, -99 when only SStot is; 0 when not fitted.
    virtual double rSquared() const;
    // The model as an expression in x.
    virtual MExpression equation() const = 0;

    bool fitted() const { return m_fitted; }
    const QList<double>* yValues() const { return m_yValues; }
    const QList<double>* xValues() const { return m_xValues; }
    // The number of y values.
    int pointCount() const;
    // The x of point i.
    double xAt(int i) const;

protected:
    // Whether there are y values, at least minimum of them, and x values (if any) of the same count.
    bool hasUsableData(int minimum) const;

    const QList<double>* m_yValues;
    const QList<double>* m_xValues;
    bool m_fitted = false;
};

// c[degree]·x^degree + ... + c[1]·x + c[0] through the normal equations.
class MPolynomialRegression : public MRegression
{
public:
    MPolynomialRegression(int degree, const QList<double>* yValues, const QList<double>* xValues);
    ~MPolynomialRegression() override;

    // Horner's rule.
    double evaluate(double x, bool* ok) const override;
    // Simplified (tidy).
    MExpression equation() const override;
    // Each coefficient rounded to the nearest 1/n.
    virtual MExpression equationRounded(int n) const;
    // Each coefficient rounded to n significant digits (0 stays 0).
    virtual MExpression equationSignificant(int n) const;

    int degree() const { return m_degree; }
    // degree + 1 values, index = power of x.
    const QList<double>& coefficients() const { return m_coefficients; }

private:
    void fit();
    MExpression equationWith(const QList<double>& coefficients) const;

    int m_degree;
    QList<double> m_coefficients;
};

class MLinearRegression : public MPolynomialRegression
{
public:
    MLinearRegression(const QList<double>* yValues, const QList<double>* xValues);
};

class MQuadraticRegression : public MPolynomialRegression
{
public:
    MQuadraticRegression(const QList<double>* yValues, const QList<double>* xValues);
};

// y = a·b^x, fitted as a line through (x, ln y); its r² is that of the line.
class MExponentialRegression : public MRegression
{
public:
    MExponentialRegression(const QList<double>* yValues, const QList<double>* xValues);

    double evaluate(double x, bool* ok) const override;
    double rSquared() const override;
    // a times b to the power x, not simplified.
    MExpression equation() const override;
    // a and b each rounded to n significant digits.
    virtual MExpression equationRounded(int n) const;

    double a() const { return m_a; }
    double b() const { return m_b; }

private:
    void fit();
    static MExpression equationWith(double a, double b);

    double m_a = 0.0;
    double m_b = 0.0;
    double m_rSquared = 0.0;
};

// y = a + b·ln x, fitted as a line through (ln x, y); its r² is that of the line. Defined for x > 0.
class MLogarithmicRegression : public MRegression
{
public:
    MLogarithmicRegression(const QList<double>* yValues, const QList<double>* xValues);

    double evaluate(double x, bool* ok) const override;
    double rSquared() const override;
    // a + b·ln(x), not simplified.
    MExpression equation() const override;

    double a() const { return m_a; }
    double b() const { return m_b; }

private:
    void fit();

    double m_a = 0.0;
    double m_b = 0.0;
    double m_rSquared = 0.0;
};
