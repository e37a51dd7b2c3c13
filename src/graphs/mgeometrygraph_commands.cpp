// The one-line graph commands that teachers type: figures, systems, shading between curves,
// functions over a domain, piecewise functions and plain mathematics.

#include "mgeometrygraph.h"

#include "coblist.h"
#include "expressionparser.h"
#include "graphdescriptions.h"
#include "mbinaryrelation.h"
#include "melementstyle.h"
#include "mexpression.h"
#include "mmathobject.h"
#include "mpiecewisefunction.h"
#include "msimpleellipse.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "mspiral.h"
#include "musergraphelement.h"
#include "textfunctions.h"

#include <memory>
#include <vector>

namespace {

// Takes its argument by value, so the trimming works on a copy and the caller's command keeps its
// spaces.
CString commandTrimmed(CString text)
{
    text.trim(' ');
    return text;
}

// Every unit kind other than radians is treated as degrees, so an axis without an angular unit
// also gets degree mode.
int commandAngleMode(int unitKind)
{
    return unitKind == GraphUnitsRadians ? AngleRadians : AngleDegrees;
}

// The thickness is a factor applied to the style's width, not a width in itself, so 1 keeps the
// default and 2 doubles it.
MElementStyle commandStyle(int colour, double thickness)
{
    MElementStyle style(colour, 20, 0);
    style.setColor(colour, 255);
    style.scaleWidth(thickness);
    return style;
}

CString commandPoint(double x, double y)
{
    return formatPoint(x, y);
}

// UTF-8 superscript digits: ¹ ² ³ (U+00B9, U+00B2, U+00B3) and U+2070 to U+2079.
bool startsSuperscriptDigit(const char* text)
{
    // The bytes are compared as unsigned because plain char may be signed, and 0xC2 would then
    // never match.
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    if (p[0] == 0xC2)
        return p[1] == 0xB2 || p[1] == 0xB3 || p[1] == 0xB9;
    // These code points share the lead bytes E2 81 and differ only in the third, so a superscript
    // four, E2 81 B4, falls inside the range. The && chain stops at the first mismatch, so a
    // string ending in a zero byte is not read past that byte.
    return p[0] == 0xE2 && p[1] == 0x81 && p[2] >= 0xB0 && p[2] <= 0xB9;
}

// Why a typed line cannot be read as it was meant, or empty. The expression reader knows neither
// bars nor superscripts, and it reads a missing operand as 0, so "y = 2x +" would draw y = 2x.
CString typedLineProblem(const CString& line)
{
    // The state remembers the last meaningful token. Start means that nothing has been read yet in
    // the current bracket or argument. It is accepted before a closing bracket and at the end of
    // the line, so an empty call such as f() is not reported here.
    enum Last { Start, Operand, Sign, Operator, Relation };
    Last last = Start;
    bool quoted = false;
    bool incomplete = false;
    const char* text = line.data();
    for (int i = 0; i < line.length(); ++i) {
        const char c = text[i];
        if (c == '"')
            quoted = !quoted;
        // Quoted text counts as one operand and its characters are not inspected, so bars or
        // operators inside a label are accepted. The second test covers the closing quote, which
        // has already switched the flag off.
        if (quoted || c == '"') {
            last = Operand;
            continue;
        }
        if (c == '|')
            return "Write absolute values as abs(x)";
        if (startsSuperscriptDigit(text + i))
            return "Write powers with ^, as in x^2";
        // Blanks leave the state alone, so a trailing operator is still noticed when spaces follow
        // it.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        if (c == '<' || c == '>' || c == '=' || c == '~') {
            // "<=", "<>" and "~=" are one relation.
            if (last == Start || last == Sign || last == Operator)
                incomplete = true;
            // A relation directly after another relation is not flagged above, which is what lets
            // the second character of "<=" through. A relation with nothing after it is caught at
            // the next comma, closing bracket or end of line.
            last = Relation;
        } else if (c == '*' || c == '/' || c == '^') {
            // These operators need a finished operand on their left, so "*x" and "2+*3" are both
            // incomplete.
            if (last != Operand)
                incomplete = true;
            last = Operator;
        } else if (c == '+' || c == '-') {
            // A sign may follow anything, because it can be unary: "2^-x" passes as operator,
            // sign, operand. It only has to be followed by something, which the later checks
            // enforce.
            last = Sign;
        } else if (c == ',' || c == ')' || c == ']') {
            if (last == Sign || last == Operator || last == Relation)
                incomplete = true;
            // A comma opens a new argument that needs its own operand, while a closed bracket is
            // itself an operand. So "(x+1)*2" passes, but in "f(x+)" the sign is still pending at
            // the bracket and the line is reported.
            last = c == ',' ? Start : Operand;
        } else if (c == '(' || c == '[') {
            last = Start;
        } else {
            last = Operand;
        }
    }
    if (last == Sign || last == Operator || last == Relation)
        incomplete = true;
    if (!incomplete)
        return CString();
    // Inequality signs are looked for first because "<=" also contains "=". "y <= 2x +" is
    // therefore called an inequality, and "y = 2x +" an equation.
    if (line.indexOfChar('<') >= 0 || line.indexOfChar('>') >= 0)
        return "The inequality is incomplete";
    if (line.indexOfChar('=') >= 0)
        return "The equation is incomplete";
    return "The expression is incomplete";
}

} // namespace

// Offers the line to each command reader in turn until one claims it. A reader that does not
// recognise the line returns null or false with an empty error, and one that recognises it but
// cannot use it fills the error, which ends the search. A null result alone does not mean failure,
// since function and piecewise commands draw without returning a shape.
MShape* MGeometryGraph::runGraphCommand(CString command, int colour, double thickness, CString name,
                                        CString& error)
{
    if (!m_hasContent)
        markHasContent();
    error = typedLineProblem(command);
    if (!error.isEmpty())
        return nullptr;

    if (MShape* shape = runFigureCommand(command, colour, thickness, name, error))
        return shape;
    if (!error.isEmpty())
        return nullptr;
    if (MShape* shape = runSystemCommand(command, colour, thickness, name, error))
        return shape;
    if (!error.isEmpty())
        return nullptr;
    // These two readers report success as true and have no single shape to hand back, so both
    // success and a reported error end here with null. The caller tells the two apart by the error
    // text.
    if (runFunctionCommand(command, colour, thickness, name, error) || !error.isEmpty())
        return nullptr;
    if (runPiecewiseCommand(command, colour, thickness, name, error) || !error.isEmpty())
        return nullptr;
    if (MShape* shape = runShadeBetweenCommand(command, colour, thickness, name, error))
        return shape;
    if (!error.isEmpty())
        return nullptr;

    // Whatever no command claimed is read as plain mathematics, such as "y = x^2".
    MMathObject math;
    math.parseText(command);
    MShape* shape = plotMath(&math, colour, thickness);
    if (shape)
        shape->setName(name);
    error = CString();
    return shape;
}

// Figures --------------------------------------------------------------------------------------

MShape* MGeometryGraph::runFigureCommand(CString command, int colour, double thickness, CString name,
                                         CString& error)
{
    Q_UNUSED(name);
    const CString line = commandTrimmed(command);
    int count = 0;
    // The numbers are parsed before the command name is known, so for a line that is not a figure
    // this may fail harmlessly. The array is owned here, and the figure methods only borrow it
    // during their call.
    std::unique_ptr<double[]> numbers(
        parseFunctionCallNumbers(line, count, error, commandAngleMode(m_xUnitKind)));
    const double* values = numbers.get();

    if (line.startsWith("line", false))
        return commandLine(values, count, colour, thickness, error);
    if (line.startsWith("rect", false))
        return commandRect(values, count, colour, thickness, error);
    if (line.startsWith("triangle", false))
        return commandTriangle(values, count, colour, thickness, error);
    if (line.startsWith("circle", false))
        return commandCircle(values, count, colour, thickness, error);
    if (line.startsWith("ellipse", false))
        return commandEllipse(values, count, colour, thickness, error);
    if (line.startsWith("arc", false))
        return commandArc(values, count, colour, thickness, error);
    // The line is no figure, so any complaint from the number parser is dropped. Left in place, it
    // would make runGraphCommand stop before trying the other readers.
    error = CString();
    return nullptr;
}

// The common last step for line, rectangle, triangle, circle and ellipse. It styles and wraps the
// element, records the sentence describing it and adds it to the graph. It has no way to report an
// error, so callers validate everything before they allocate the element.
MShape* MGeometryGraph::addCommandFigure(MGeometryElement* element, int colour, double thickness,
                                         const CString& sentence)
{
    element->setStyle(commandStyle(colour, thickness));
    auto* shape = new MShape(element, this->name());
    addShowing(sentence, 0);
    return addFigure(shape);
}

MShape* MGeometryGraph::commandLine(const double* numbers, int count, int colour, double thickness, CString& error)
{
    // The count is tested before the pointer, so a wrong number of values gets the usage text.
    // When the count is right but there is no array, the method returns without touching the error
    // the number parser left.
    if (count != 4) {
        error = "line(x1, y1, x2, y2)\nExactly four values required.";
        return nullptr;
    }
    if (!numbers)
        return nullptr;
    const double x1 = numbers[0], y1 = numbers[1], x2 = numbers[2], y2 = numbers[3];
    if (!contains(x1, y1)) {
        error = "First point is not on graph";
        return nullptr;
    }
    if (!contains(x2, y2)) {
        error = "Second point is not on graph";
        return nullptr;
    }
    return addCommandFigure(new MSimpleLineSegment(x1, y1, x2, y2), colour, thickness,
                            "a line segment from " + commandPoint(x1, y1) + " to " + commandPoint(x2, y2));
}

// The two points may be any pair of opposite corners, in either order. The other two corners reuse
// their coordinates, so only the given points are tested against the graph.
MShape* MGeometryGraph::commandRect(const double* numbers, int count, int colour, double thickness, CString& error)
{
    if (count != 4) {
        error = "rect(xCorner1, yCorner1, xCorner2, yCorner2)\nExactly four values required.";
        return nullptr;
    }
    if (!numbers)
        return nullptr;
    const double x1 = numbers[0], y1 = numbers[1], x2 = numbers[2], y2 = numbers[3];
    if (!contains(x1, y1)) {
        error = "First point is not on graph";
        return nullptr;
    }
    if (!contains(x2, y2)) {
        error = "Second point is not on graph";
        return nullptr;
    }
    // The corners must be added in order around the outline. rect(0, 0, 4, 3) gives (0,0), (4,0),
    // (4,3), (0,3); swapping the last two would make the sides cross.
    auto* polygon = new MSimplePolygon(0);
    polygon->addPoint(MPoint(x1, y1));
    polygon->addPoint(MPoint(x2, y1));
    polygon->addPoint(MPoint(x2, y2));
    polygon->addPoint(MPoint(x1, y2));
    return addCommandFigure(polygon, colour, thickness,
                            "a rectangle with opposite corners at " + commandPoint(x1, y1) + " and "
                                + commandPoint(x2, y2));
}

MShape* MGeometryGraph::commandTriangle(const double* numbers, int count, int colour, double thickness,
                                        CString& error)
{
    if (count != 6) {
        error = "triangle(x1, y1, x2, y2, x3, y3)\nExactly six values required.";
        return nullptr;
    }
    if (!numbers)
        return nullptr;
    static const char* const messages[] = {"First point is not on graph", "Second point is not on graph",
                                           "Third point is not on graph"};
    // The values are x, y pairs, so the vertex with index i sits at 2i and 2i + 1: the second
    // vertex reads numbers[2] and numbers[3]. The first vertex off the graph decides the message.
    for (int i = 0; i < 3; ++i) {
        if (!contains(numbers[2 * i], numbers[2 * i + 1])) {
            error = messages[i];
            return nullptr;
        }
    }
    auto* polygon = new MSimplePolygon(0);
    for (int i = 0; i < 3; ++i)
        polygon->addPoint(MPoint(numbers[2 * i], numbers[2 * i + 1]));
    return addCommandFigure(polygon, colour, thickness,
                            "a triangle with vertices at " + commandPoint(numbers[0], numbers[1]) + ", "
                                + commandPoint(numbers[2], numbers[3]) + ", and "
                                + commandPoint(numbers[4], numbers[5]));
}

MShape* MGeometryGraph::commandCircle(const double* numbers, int count, int colour, double thickness, CString& error)
{
    if (count != 3) {
        error = "circle(xCenter, yCenter, radius)\nExactly three values required.";
        return nullptr;
    }
    if (!numbers)
        return nullptr;
    const double cx = numbers[0], cy = numbers[1], r = numbers[2];
    if (!contains(cx, cy)) {
        error = "Center is not on graph";
        return nullptr;
    }
    // Written as a negated comparison so that a NaN radius is refused too; "r <= 0" would let it
    // through.
    if (!(r > 0)) {
        error = "Radius must be positive";
        return nullptr;
    }
    // A circle reaches furthest at the four points level with and directly above and below its
    // center. For circle(0, 0, 5) these are (5,0), (-5,0), (0,5) and (0,-5), and if all are on the
    // graph the rest is as well.
    if (!contains(cx + r, cy) || !contains(cx - r, cy) || !contains(cx, cy + r) || !contains(cx, cy - r)) {
        error = "Circle goes off graph";
        return nullptr;
    }
    // The ellipse element takes full diameters, hence the doubled radius.
    return addCommandFigure(new MSimpleEllipse(MPoint(cx, cy), 2 * r, 2 * r), colour, thickness,
                            "a circle centered at " + commandPoint(cx, cy) + " with radius " + formatNumber(r));
}

MShape* MGeometryGraph::commandEllipse(const double* numbers, int count, int colour, double thickness,
                                       CString& error)
{
    if (count != 4) {
        error = "ellipse(xCenter, yCenter, xRadius, yRadius)\nExactly four values required.";
        return nullptr;
    }
    if (!numbers)
        return nullptr;
    const double cx = numbers[0], cy = numbers[1], rx = numbers[2], ry = numbers[3];
    if (!contains(cx, cy)) {
        error = "Center is not on graph";
        return nullptr;
    }
    if (!(rx > 0) || !(ry > 0)) {
        error = "Radii must be positive";
        return nullptr;
    }
    if (!contains(cx + rx, cy) || !contains(cx - rx, cy) || !contains(cx, cy + ry) || !contains(cx, cy - ry)) {
        error = "Ellipse goes off graph";
        return nullptr;
    }
    // The vertical diameter goes before the horizontal one. ellipse(0, 0, 3, 2) passes 4 and then
    // 6, and exchanging them would turn the figure on its side without any error.
    return addCommandFigure(new MSimpleEllipse(MPoint(cx, cy), 2 * ry, 2 * rx), colour, thickness,
                            "an ellipse centered at " + commandPoint(cx, cy) + " with horizontal radius "
                                + formatNumber(rx) + " and vertical radius " + formatNumber(ry));
}

// Draws the arc as a spiral whose start and end radius are equal. Unlike the circle and ellipse
// commands it does not test the center.
MShape* MGeometryGraph::commandArc(const double* numbers, int count, int colour, double thickness, CString& error)
{
    if (count != 5) {
        error = "arc(xCenter, yCenter, radius, startAngle, endAngle)\nExactly five values required.";
        return nullptr;
    }
    if (!numbers)
        return nullptr;
    const double cx = numbers[0], cy = numbers[1], r = numbers[2], start = numbers[3], end = numbers[4];
    if (!(r > 0)) {
        error = "Radius must be positive";
        return nullptr;
    }
    // The element has to exist before its extents can be asked for, so it is held by a smart
    // pointer that frees it on the failing returns below. Ownership is given up only when it is
    // passed to addFigure.
    auto spiral = std::make_unique<MSpiral>(start, end, r, r, this->name());
    // The arc is moved to its center before it is measured, so that the extents belong to the arc
    // in its final place.
    spiral->translate(cx, cy);
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (!spiral->extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 0)) {
        error = "Internal error";
        return nullptr;
    }
    if (!contains(minX, minY) || !contains(maxX, maxY)) {
        error = "Arc goes off graph";
        return nullptr;
    }
    spiral->setStyle(commandStyle(colour, thickness));
    spiral->propagateStyle();
    CString sentence = "an arc of a circle centered at " + commandPoint(cx, cy) + " with radius " + formatNumber(r)
        + ", from " + formatNumber(start) + " to " + formatNumber(end) + " degrees";
    addShowing(sentence, 0);
    return addFigure(spiral.release());
}

// Systems and shading ----------------------------------------------------------------------------

MShape* MGeometryGraph::runSystemCommand(CString command, int colour, double thickness, CString name,
                                         CString& error)
{
    const CString line = commandTrimmed(command);
    CString message;
    const CString call = functionCallName(line, message);
    // Without a readable call name the line is either something else, which leaves the error empty
    // for the next reader, or a mistyped system command, which gets the usage text. The parser's
    // own message is discarded in both cases.
    if (call.isEmpty()) {
        error = CString();
        if (line.startsWith("system", false))
            error = "system(inequality1, inequality2, ...)";
        return nullptr;
    }
    if (call.compareIgnoringCase("system") != 0)
        return nullptr;

    CStringArray arguments;
    line.splitArguments(arguments, message);
    if (arguments.size() < 2) {
        error = "system(inequality1, inequality2, ...)\nTwo or more inequalities required.";
        return nullptr;
    }
    std::vector<MInequality> inequalities;
    inequalities.reserve(size_t(arguments.size()));
    for (int i = 0; i < arguments.size(); ++i) {
        // One invalid inequality rejects the whole system before anything is drawn, and the
        // message quotes the argument at fault.
        MInequality inequality(arguments.at(i).data());
        if (!inequality.isValid()) {
            error.format("'%s' contains an error", arguments.at(i).data());
            return nullptr;
        }
        inequalities.push_back(inequality);
    }
    MShape* shape = plotInequalitySystem(inequalities.data(), int(inequalities.size()), colour, colour, colour, 50,
                                         1, 1, 1, 0.01, 1);
    if (!shape) {
        error = "Unable to draw that system.\nBoundaries must be functions of x or vertical lines like x < 4.";
        return nullptr;
    }
    // The plotting call is not given the thickness, so it is applied to the finished shape.
    shape->scaleLineWidths(thickness);
    shape->setName(name);
    return shape;
}

MShape* MGeometryGraph::runShadeBetweenCommand(CString command, int colour, double thickness, CString name,
                                               CString& error)
{
    const CString line = commandTrimmed(command);
    CString message;
    const CString call = functionCallName(line, message);
    if (call.isEmpty()) {
        error = CString();
        if (line.startsWith("shadebetween", false))
            error = "ShadeBetween(func1, func2, [start, stop])";
        return nullptr;
    }
    if (call.compareIgnoringCase("shadebetween") != 0)
        return nullptr;

    CStringArray arguments;
    line.splitArguments(arguments, message);
    // Start and stop come as a pair, so three arguments are refused just as one or five are.
    if (arguments.size() != 2 && arguments.size() != 4) {
        error = "ShadeBetween(func1, func2, [start, stop])\nExactly two expressions/equations required.  Start and "
                "stop are optional.";
        return nullptr;
    }

    // Each argument fills one slot of both arrays: the function itself, and whether it depends on
    // x (true) or y (false). The steps below rely on both slots being filled.
    MExpression functions[2];
    bool ofX[2] = {true, true};
    static const char* const kindMessages[] = {"First parameter must be an expression or equation",
                                               "Second parameter must be an expression or equation"};
    static const char* const variableMessages[] = {"Too many variables in first parameter",
                                                   "Too many variables in second parameter"};
    for (int i = 0; i < 2; ++i) {
        MMathObject math;
        math.parseText(arguments.at(i));
        if (math.kind() != MathObjectExpression && math.kind() != MathObjectEquation) {
            error = kindMessages[i];
            return nullptr;
        }
        // The conversion writes its own explanation into the error, so nothing is added here.
        if (!math.graphableFunction(functions[i], ofX[i], &error))
            return nullptr;
        if (functions[i].variableCount(true, true) > 1) {
            error = variableMessages[i];
            return nullptr;
        }
    }
    // The region is swept along one axis between two common limits, which makes sense only when
    // both curves depend on the same variable.
    if (ofX[0] != ofX[1]) {
        error = "Both parts must be a function of x, or both a function of y";
        return nullptr;
    }
    // The angle mode comes from the axis of the independent variable: the x axis for functions of
    // x, the y axis for functions of y.
    const int angle = commandAngleMode(ofX[0] ? m_xUnitKind : m_yUnitKind);
    functions[0].setDisplayOption(angle);
    functions[1].setDisplayOption(angle);

    // With two arguments the shading covers the full range of that axis. On a plane with x from
    // -10 to 10, two functions of x are shaded from -10 to 10.
    double start = ofX[0] ? m_xmin : m_ymin;
    double end = ofX[0] ? m_xmax : m_ymax;
    if (arguments.size() == 4) {
        if (!approximateAsNumber(arguments.at(2), start, error, AngleDegrees)
            || !approximateAsNumber(arguments.at(3), end, error, AngleDegrees))
            return nullptr;
    }
    MShape* shape = shadeBetweenCurves(functions[0], functions[1], start, end, ofX[0] ? 1 : 0, colour, 64);
    if (!shape) {
        error = "Unable to shade that system";
        return nullptr;
    }
    shape->scaleLineWidths(thickness);
    shape->setName(name);
    return shape;
}

// Functions and piecewise functions ------------------------------------------------------------

bool MGeometryGraph::runFunctionCommand(CString command, int colour, double thickness, CString name,
                                        CString& error)
{
    Q_UNUSED(name);
    const CString line = commandTrimmed(command);
    if (!line.startsWith("function"))
        return false;
    // Set in advance so that each later return of false reports the usage. It has to be cleared
    // once parsing has succeeded, because runGraphCommand treats a non-empty error as failure.
    error = "function(expression, domain)";

    // Skips the eight letters of "function", so the remainder normally begins with the opening
    // bracket.
    const CString rest = line.middle(8);
    int comma = rest.indexOfChar(',');
    CString expressionPart = comma < 0 ? rest : rest.leftPart(comma);
    CString domainPart;
    if (comma >= 0) {
        const int next = rest.indexOfChar(',', comma + 1);
        domainPart = next < 0 ? rest.middle(comma + 1) : rest.middle(comma + 1, next - comma - 1);
    }
    // Splitting at the comma separated the call's brackets: the opening one is in the expression
    // and the closing one in the domain. Each half gets a square pair of its own, so "(x^2"
    // becomes "[x^2]" and " 0<x<3)" becomes "[ 0<x<3]".
    if (expressionPart.startsWith("("))
        expressionPart = "[" + expressionPart.middle(1) + "]";
    if (domainPart.endsWith(")"))
        domainPart = "[" + domainPart.leftPart(domainPart.length() - 1) + "]";

    // These two objects serve only to check the halves; the plotted function is parsed again from
    // the text below.
    MMathObject expression;
    expression.parseText(expressionPart);
    MMathObject domain;
    domain.parseText(domainPart);
    if (expression.isMalformed() || domain.isMalformed())
        return false;
    // The domain has to be a relation. A bare value, as in "function(x^2, 3)", is an expression
    // and is refused with the usage text.
    if (domain.kind() != MathObjectEquation && domain.kind() != MathObjectInequality
        && domain.kind() != MathObjectCompoundInequality)
        return false;

    MPiecewiseFunction function;
    if (function.parse("piecewise" + expressionPart + "if" + domainPart) == 0)
        return false;
    function.setDisplayOption(commandAngleMode(m_xUnitKind));
    error = CString();
    plotPiecewiseThroughCopy(function, colour, thickness);
    return true;
}

// Follows the same convention as runFunctionCommand: false with an empty error for a foreign line,
// false with the usage text for one that does not parse.
bool MGeometryGraph::runPiecewiseCommand(CString command, int colour, double thickness, CString name,
                                         CString& error)
{
    Q_UNUSED(name);
    CString line(command);
    // All spaces go, not just the outer ones, so "piecewise [x] if [x > 0]" is parsed as
    // "piecewise[x]if[x>0]", the same compact form that runFunctionCommand builds.
    line.removeChar(' ');
    if (!line.startsWith("piecewisefunction") && !line.startsWith("piecewise")
        && !line.startsWith("[piecewisefunction") && !line.startsWith("[piecewise"))
        return false;
    error = "piecewise [func1] if [cond1], [func2] if [cond2], ...";
    MPiecewiseFunction function;
    if (function.parse(line) == 0)
        return false;
    function.setDisplayOption(commandAngleMode(m_xUnitKind));
    error = CString();
    plotPiecewiseThroughCopy(function, colour, thickness);
    return true;
}

void MGeometryGraph::plotPiecewiseThroughCopy(const MPiecewiseFunction& function, int colour, double thickness)
{
    // The pieces draw on a copy; only what the plane does not already hold comes over, and the
    // copy's sentences are dropped with it.
    MGeometryGraph copy(*this);
    function.plot(copy, colour, 0);
    // Scaling the copy leaves the line widths of what is already on the plane unchanged.
    copy.scaleLineWidths(thickness);
    copy.removeMatchingElements(this);
    // Groups of the plane's own parts (axes, gridlines, labels) are left empty by the removal;
    // they would pile up on the plane with every command.
    for (MGeometryElement* child : copy.children()) {
        auto* group = dynamic_cast<MShape*>(child);
        if (group && group->leafCount() == 0)
            copy.deleteChild(group);
    }
    // Has to come last: before the two clean-up steps the copy still holds duplicates of the
    // plane's own contents, which would be added a second time.
    takeChildren(&copy);
}

// User graph elements ----------------------------------------------------------------------------

MShape* MGeometryGraph::plotUserElement(MUserGraphElement& element, CString& error)
{
    if (!m_hasContent)
        markHasContent();
    MShape* shape = runGraphCommand(element.command, element.color, element.thickness, element.name, error);
    element.errorText = error;
    element.lastShape = shape;
    return shape;
}
