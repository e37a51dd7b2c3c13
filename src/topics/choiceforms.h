#pragma once

// The form a number of a multiple-choice question is printed in (a whole number, a decimal of so
// many places, a fraction, a mixed number), and values written in the form of another number: a
// student who cannot work the question out should not find the key as the one choice printed
// unlike the others.

#include <QString>
#include <QtGlobal>

class MExpression;
class MMathList;
class MMathObject;
class MSolutionSet;
struct MExactValue;

namespace choiceforms {

struct NumberForm
{
    enum Kind : int {
        None = 0,   // not one number (an expression, a decimal in exponent form)
        Whole,
        Decimal,
        Fraction,   // proper or improper, without a whole part
        Mixed,      // a whole part and a proper fraction
    };
    int kind = None;
    // The digits after the point of a decimal.
    int places = 0;

    friend bool operator==(const NumberForm&, const NumberForm&) = default;
};

// The places needed to write value exactly as a decimal; -1 when its decimal does not end.
int decimalPlaces(const MExactValue& value);

// The form of e as printed, its sign and parentheses aside: "7", "-2.36", "5 / 9", "-3 1/4".
NumberForm printedForm(const MExpression& e);

// The form of a choice that prints one number, a percent sign after it aside ("3/10", "68.8%");
// None for anything else.
NumberForm printedForm(const MMathList& choice);

// The exact value of e as printed when it is one number ("-7.0596" is -70596/10000 whatever
// binary noise its double holds); false for anything else.
bool printedValue(const MExpression& e, MExactValue* out);

// value written as one number in form: an integer, a decimal of exactly form.places places, a
// fraction in lowest terms or a mixed number (the fraction's own built-up form). False, and out
// untouched, when the form cannot show the value exactly: a value that is not whole as a whole
// number, other places than the value needs, a whole value as a fraction, |value| < 1 as a mixed
// number.
bool writeInForm(const MExactValue& value, const NumberForm& form, MExpression* out);

// e rewritten in form, its exact value kept (decimals read exactly); false, and e untouched, when
// it has no exact value or the form cannot show it.
bool rewriteInForm(MExpression& e, const NumberForm& form);

// The n-th (n >= 1) of the values near value that form shows exactly, on value's side of 0 and of
// 1 in size, none equal to value: whole steps and steps of the fraction's denominator (or of a
// whole and the decimal's last place) first, then steps of the last place alone or of a fraction
// with a denominator of 2 to 12. For choices when no mistake fits the key's form. False when n
// goes past what there is.
bool nearbyValueInForm(const MExactValue& value, const NumberForm& form, int n, MExactValue* out);

// How the numbers of a printed choice are written, each form once and sorted: "whole", "N places",
// "fraction", "mixed", joined by ", ". A wrong choice written like the key gives nothing away to a
// student who only compares how the choices look; empty when the text prints no number.
QString printedNumberForms(const QString& text);
QString printedNumberForms(const MMathObject& object);
QString printedNumberForms(const MExpression& expression);
QString printedNumberForms(const MSolutionSet& set);
// The math and words of a list, its figures left out.
QString printedNumberForms(const MMathList& list);

} // namespace choiceforms
