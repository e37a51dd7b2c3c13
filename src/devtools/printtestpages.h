#pragma once

#include <QFont>
#include <QString>

class MPaintContext;
class MPrintable;

// The print-test pages: fixed pages of samples, each measured and drawn the way assignments draw
// them, with its box outlined and its width, height and descent printed beside it.
//
// The pages draw on a context with the twip mapping set (origin at the top-left corner of the
// printable area, y upward), so everything lies at negative y. A pen point is two ints (x, y) that
// the rows move down.

inline constexpr int printTestCount = 24;

// The title of test number test (1 to 24): "Qt <version> (<platform>) - ... Print Test".
QString printTestTitle(int test);

// Draws test number test (1 to 24) as one page; other numbers draw nothing.
void printTestPage(MPaintContext* ctx, int test);

// One text row: the text in font at x 3500 with its outline, its size text at x 360; the point then
// moves down by 700.
void printTextSample(MPaintContext* ctx, const QFont& font, const QString& text, int* point);
// One printable row: its top on the row's line at x 3500 with its outline, its size text at x 360 on
// its baseline; the point then moves down by the printable's height and a gap of 360.
void printPrintableSample(MPaintContext* ctx, MPrintable* printable, int* point);

// Tests 19 to 24 (graphs, number lines, figures, vertical lists, coordinate planes); point is the
// pen point after the title.
void printGraphTestRows(MPaintContext* ctx, int test, int* point);
