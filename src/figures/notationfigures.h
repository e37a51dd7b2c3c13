#pragma once

#include "cstring.h"

class MLabel;
class MMathList;
class MMathObject;

// Small figures that stand for geometry notations no font has (the angle and triangle signs, a
// segment's measure, the congruence sign), and the labels figures put beside their parts. Each
// notation figure is a shape item whose manual-edit name is the notation's marked text, laid out
// on the text baseline.

// out becomes a list holding the name under a bar, with arrowheads at the ends asked for.
void lineNotation(MMathList& out, const MMathList& name, bool arrowAtEnd, bool arrowAtStart);
// out becomes a list holding the name under an arc; prefix "m" or "l" puts the letter before it.
void arcNotation(MMathList& out, const CString& name, const CString& prefix);
// out becomes a list holding a small circle with its centre and the name.
void circleNotation(MMathList& out, const CString& name);
// The italic name under a bar with arrowheads at both ends (line), the end (ray) or none (segment),
// named by its marked text.
MMathList lineReference(const CString& name);
MMathList rayReference(const CString& name);
MMathList segmentReference(const CString& name);
// out becomes a list holding the angle sign and the name; with measure set, an italic "m" before it.
void angleNotation(MMathList& out, const CString& name, bool measure);
// out becomes a list holding the triangle sign and the name.
void triangleNotation(MMathList& out, const CString& name);
// out becomes the item of a segment's measure: the name alone, without a bar.
void segmentMeasureNotation(MMathObject& out, const CString& name);
// The congruence sign as a figure item.
MMathObject congruenceSignObject();

// A label at (0, 0), centred, holding one rich text (no style bits, colour 0) in the family.
void makeFancyTextLabel(MLabel& out, const CString& text, int pointSize, const CString& family);
// A centred label of italic Times New Roman text in the colour (0x00BBGGRR).
void italicTimesLabel(MLabel& out, const CString& text, int pointSize, int colour);
void italicTimesLabel(MLabel& out, int characterCode, int pointSize, int colour);
// A centred label of a number and its unit ("12.5 cm", "12.5°").
void numberWithUnitLabel(MLabel& out, double value, const CString& unit, int pointSize, int colour);
