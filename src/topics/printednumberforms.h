#pragma once

#include <QString>

class MExpression;
class MMathList;
class MMathObject;
class MSolutionSet;

// How the numbers of a printed choice are written, each form once and sorted: "whole", "N places",
// "fraction", "mixed", joined by ", ". A wrong choice written like the key gives nothing away to a
// student who only compares how the choices look; empty when the text prints no number.
QString printedNumberForms(const QString& text);
QString printedNumberForms(const MMathObject& object);
QString printedNumberForms(const MExpression& expression);
QString printedNumberForms(const MSolutionSet& set);
// The math and words of a list, its figures left out.
QString printedNumberForms(const MMathList& list);
