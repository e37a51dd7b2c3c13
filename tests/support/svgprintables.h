#pragma once

// Program printables whose SVG the tests compare and the SVG benchmark times: a math list of text
// with symbols, an expression, a labelled triangle and a larger expression.

#include "cstring.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mtriangle.h"

#include <memory>

enum SvgFixture { SvgFixtureSymbolText, SvgFixtureExpression, SvgFixtureTriangle, SvgFixtureLargerExpression };

inline const char* const svgFixtureNames[] = {"math list with symbols", "expression", "labelled triangle",
                                              "larger expression"};

inline std::unique_ptr<MMathList> svgFixturePrintable(int fixture)
{
    auto list = std::make_unique<MMathList>();
    switch (fixture) {
    case SvgFixtureSymbolText:
        list->setText(CString("Solve [2x + 1 <= 7] so that x \xe2\x89\xa4 3, then [pi r^2] \xe2\x89\x88 "
                              "28.3 cm\xc2\xb2 and \xce\xb8 = 45\xc2\xb0 \xc2\xb1 1\xc2\xb0."),
                      7200, nullptr);
        break;
    case SvgFixtureExpression:
        list->append(MMathObject(MExpression("(x^2+3x+5)/(x+1)+sqrt(12)")));
        break;
    case SvgFixtureTriangle: {
        // A 3-4-5 right triangle, sides in twips, with its vertices, sides and angles labelled.
        auto* triangle = new MTriangle(1800, 2400, 3000, 1, CString("T"));
        triangle->labelVertices(CString("ABC"), CString(), 12, 90);
        triangle->labelSideLengths(1, 600);
        triangle->labelAllAngles(1, 1);
        list->appendShape(triangle);
        break;
    }
    default:
        list->append(MMathObject(MExpression("(x^3-2x^2+5x-7)/(2x^2+1)+sqrt(x^2+1)/(3x)-root(3,x^4+2)*(x+1)^5"
                                             "+log(2,8)+abs(2x-1)+sin(x)^2+1/(1+sqrt(3))+comb(5,2)")));
        break;
    }
    return list;
}

#include "mpaintcontext.h"

#include <QBuffer>
#include <QSvgGenerator>

// What Qt's SVG generator writes for the printable, before any optimising: drawn at 96 dpi with
// the twip mapping at scale 1 and its origin at (0, 0), as printableToSvg draws it.
inline QByteArray generatedPrintableSvg(MPrintable* printable)
{
    if (auto* list = dynamic_cast<MMathList*>(printable))
        list->clearCachedSizes(1);
    QByteArray generated;
    QBuffer buffer(&generated);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setResolution(96);
    {
        MPaintContext context(&generator);
        context.setupTwipMapping(0, 1.0);
        int origin[2] = {0, 0};
        printable->paint(&context, origin, 0);
    }
    return generated;
}
