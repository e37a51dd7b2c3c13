// Solids: the printed dimensions read back from the figure's labels (or from the description
// sentence), the volume or surface area worked out by the test's own formulas with the rounded
// lengths the figure shows, rounded to tenths and compared with the answer; the solid drawn named
// by its structure for naming questions; then the options dialog, the thin subclasses and storage.

#include "mlabel.h"
#include "mlinesegment.h"
#include "mpolygon.h"
#include "msimpleellipse.h"
#include "msolidsgenerator.h"
#include "mverticallist.h"
#include "randomfunctions.h"
#include "spokencheck.h"
#include "topicclasses.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using SolidsFields = MSolidsSettings;

// The readings from the figure, from the description and from the spoken text take π from this one
// constant, so two of them can't disagree in a tenth merely because they used different digits.
constexpr double solidsTestPi = 3.14159265358979323846;

// The order of this table is part of its meaning: presets() passes its expected values as a plain
// list in the same order, so {1, 3, 0, 1} reads as multiple choice on, size index 3, a diagram,
// volume. The useFigure array is not in the table, which is why presets() compares the solids
// separately through its "off" column.
const SettingsFields<SolidsFields> solidsSettingsFields = {
    {"multipleChoice", &SolidsFields::multipleChoice},
    {"sizeIndex", &SolidsFields::sizeIndex},
    {"given", &SolidsFields::given},
    {"complexity", &SolidsFields::complexity},
};

// Complexity 0 asks for the name, 1 for the volume and 2 for the surface area; given 0 means a
// diagram and 1 a description. The kinds are indexes into useFigure counted from 1. The
// multipleChoice field keeps what the constructor of the settings gave it, so a case that wants
// choices sets it afterwards.
MSolidsSettings solidsSettings(int complexity, int given, int sizeIndex, std::initializer_list<int> kinds)
{
    MSolidsSettings s;
    s.complexity = complexity;
    s.given = given;
    s.sizeIndex = sizeIndex;
    // Clearing comes before setting: whatever solids the constructor switched on would otherwise
    // stay enabled beside the ones listed. The loop runs up to and including KindCount, because
    // slot 0 stands for no solid.
    for (int kind = 1; kind <= MSolidsSettings::KindCount; ++kind)
        s.useFigure[kind] = 0;
    for (int kind : kinds)
        s.useFigure[kind] = 1;
    return s;
}

// One printed length: its value and unit, and the names of the elements that hold it.
struct SolidLabel
{
    // The names are joined with slashes from the figure's children downwards. The figure's own
    // name is not part of it, since the walk starts with an empty path, so a match on the path
    // speaks of groups inside the figure.
    QString path;
    ExactFraction value;
    QString unit;
    // The trimmed text is kept beside the parsed value because the check of the spoken altitude
    // looks for the label word for word, unit included.
    QString text;
};

// Returns false for a text that is not one number, one space and a known unit, so "5", "5cm" and
// "5 cm high" are refused. The two outputs are left untouched when the pattern fails, but are
// already written when the number itself can't be converted, so a caller must look at the result
// first.
bool readSolidLength(const QString& text, ExactFraction* value, QString* unit)
{
    // The order of the units doesn't matter here because the pattern is anchored at the end: for
    // "5 mi" the alternative m matches first, fails at the anchor, and the search goes on to mi.
    static const QRegularExpression pattern(QStringLiteral("^(\\d+(?:\\.\\d+)?) (cm|m|km|in|ft|yd|mi)$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    *value = exactFromNumberText(m.captured(1));
    *unit = m.captured(2);
    return value->ok;
}

// Walks the figure depth first in child order and appends what it finds, so the list follows the
// order in which the parts were added. solidFromFigure depends on that order when it takes arrows
// by position. The bad flag is raised here but not lowered, so the caller has to start it as
// false.
void collectSolidLabels(const MShape* shape, const QString& path, QList<SolidLabel>* out, bool* bad)
{
    for (MGeometryElement* child : shape->children()) {
        const QString here = path + QLatin1Char('/') + child->name().toQString();
        if (auto* label = dynamic_cast<MLabel*>(child)) {
            SolidLabel l;
            l.path = here;
            l.text = label->content().toPlainText().toQString().trimmed();
            if (!readSolidLength(label->content().toPlainText().toQString(), &l.value, &l.unit))
                *bad = true;
            // A label that can't be read as a length is appended too, with bad set. The naming
            // check looks just at whether the list is empty, and this way a stray label with other
            // text makes it fail as well.
            out->append(l);
        } else if (auto* sub = dynamic_cast<MShape*>(child)) {
            collectSolidLabels(sub, here, out, bad);
        }
    }
}

// Compares the end of the name, at whatever depth the element lies, and does not test the name of
// the shape passed in. A caller that writes a leading space, as in " Radius Group", demands that
// another word stands before it.
bool solidHasElement(const MShape* shape, const char* nameEnd)
{
    for (MGeometryElement* child : shape->children()) {
        if (child->name().toQString().endsWith(QLatin1String(nameEnd)))
            return true;
        // The cast gives null for an element that is no shape, and the condition then stops before
        // the recursive call, so leaves end the descent.
        if (auto* sub = dynamic_cast<MShape*>(child); sub && solidHasElement(sub, nameEnd))
            return true;
    }
    return false;
}

// Matches the whole name instead of its end. The pyramid check needs this, because "Slant Height
// Group" also ends in "Height Group" and a suffix test could not tell the two heights apart.
bool solidHasNamed(const MShape* shape, const char* name)
{
    for (MGeometryElement* child : shape->children()) {
        if (child->name().toQString() == QLatin1String(name))
            return true;
        if (auto* sub = dynamic_cast<MShape*>(child); sub && solidHasNamed(sub, name))
            return true;
    }
    return false;
}

// x to the nearest tenth, halves away from zero (x is not negative).
ExactFraction solidTenths(const ExactFraction& x)
{
    // Adding half of the divisor before an integer division rounds to the nearest tenth without
    // going through a double. For 4.66 = 233/50 this is (4660 + 50) / 100 = 47, so 4.7. The casts
    // stand before the multiplications so that the products are formed in 128 bits.
    const __int128 tenths = (__int128(x.n) * 20 + x.d) / (__int128(x.d) * 2);
    return ExactFraction::of(tenths, 10);
}

ExactFraction solidTenthsOfDouble(double x)
{
    // The same rounding for values that contain π or a root: 5.196 gives floor(51.96 + 0.5) = 52,
    // so 5.2. The result is a fraction again, so it can be compared with a printed number by plain
    // equality and needs no tolerance.
    return ExactFraction::of(__int128(std::floor(x * 10 + 0.5)), 10);
}

// The answer "12.5 cm³": value, unit and power.
bool readSolidAnswer(const QString& text, ExactFraction* value, QString* unit, QString* power)
{
    // At most one decimal is accepted, and the power sign must follow the unit without a space. A
    // number in exponent form or with grouped digits does not match. Unlike readSolidLength, this
    // reader doesn't trim, so blanks around the answer count as an error too.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d+(?:\\.\\d)?) (cm|m|km|in|ft|yd|mi)([\u00b2\u00b3])$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    *value = exactFromNumberText(m.captured(1));
    *unit = m.captured(2);
    *power = m.captured(3);
    return value->ok;
}

// A missing list becomes an empty string, so comparing the text of an absent choice simply fails
// to match instead of following a null pointer.
QString solidListText(const MMathList* list)
{
    return list ? list->toPlainText().toQString() : QString();
}

// The labels whose path holds part, in order.
QList<ExactFraction> solidValuesAt(const QList<SolidLabel>& labels, const QString& part,
                                   const QString& excluding = QString())
{
    QList<ExactFraction> values;
    // The part may match anywhere in the path, so a label is found through the name of a group
    // above it as well as through its own. The exclusion separates overlapping groups: the
    // pyramids ask for labels under "Base" that do not also lie under an "Arrow".
    for (const SolidLabel& l : labels) {
        if (l.path.contains(part) && (excluding.isEmpty() || !l.path.contains(excluding)))
            values << l.value;
    }
    return values;
}

// The text of the first label whose path holds part.
QString solidLabelTextAt(const QList<SolidLabel>& labels, const QString& part)
{
    // When no path matches, the result is an empty string, the same as for a label with no text.
    for (const SolidLabel& l : labels)
        if (l.path.contains(part))
            return l.text;
    return QString();
}

// What a naming question must answer for the figure drawn: the family by structure and the base's
// vertex count; several names for a four-sided base.
QStringList solidNamesOf(const MShape* figure)
{
    // The first child decides the family. A polygon there means a prism or a pyramid, and anything
    // else goes on to the round solids below.
    const auto* base = dynamic_cast<const MPolygon*>(figure->childAt(0));
    // Indexed by the number of base vertices. The slot for 4 is empty because a four-sided base
    // has several possible names and is dealt with before this table is used.
    static const char* const counts[] = {"", "", "", "triangular", "", "pentagonal", "hexagonal"};
    if (base) {
        // Having a second base is what tells a prism from a pyramid over the same polygon, and
        // that base is recognised by an element whose name ends in "Top".
        const bool prism = solidHasElement(figure, "Top");
        const QString family = prism ? QStringLiteral(" prism") : QStringLiteral(" pyramid");
        const int n = base->count();
        if (n == 4)
            return prism ? QStringList{"square prism", "rectangular prism", "trapezoidal prism"}
                         : QStringList{"square pyramid", "rectangular pyramid"};
        if (n >= 3 && n <= 6 && n != 4)
            return {QString::fromLatin1(counts[n]) + family};
        // An empty list contains no name, so a base with an unexpected number of vertices makes
        // the naming check fail instead of passing by accident.
        return {};
    }
    // The outline settles a sphere before any ellipse is counted, so whatever ellipses a sphere is
    // drawn with can't turn it into a cone or a cylinder.
    if (solidHasElement(figure, " Outline"))
        return {"sphere"};
    // Direct children alone are counted, not those in nested groups: two ellipses are the two
    // faces of a cylinder, one is the base of a cone.
    int ellipses = 0;
    for (MGeometryElement* child : figure->children())
        ellipses += dynamic_cast<MSimpleEllipse*>(child) ? 1 : 0;
    if (ellipses == 2)
        return {"cylinder"};
    if (ellipses == 1)
        return {"cone"};
    return {};
}

// Volume and surface area of the solid of the kind from the dimensions given, the test's own way.
struct SolidMeasure
{
    ExactFraction exact;        // polyhedra
    // A negative value means that no formula with π was used, and tenths() then rounds the exact
    // fraction. The formulas for round solids give zero or more, so the sign is enough to tell the
    // two cases apart.
    double approximate = -1;    // round solids (with π)
    ExactFraction tenths() const { return approximate >= 0 ? solidTenthsOfDouble(approximate) : solidTenths(exact); }
};

// Returns an empty string when the measure could be worked out, otherwise a sentence saying what
// is wrong with the figure. For each kind the number of labels in each role is checked before one
// is taken by index, so a missing label is reported and not read past the end of a list. A
// complexity other than 1 is taken as surface area.
QString solidFromFigure(const MShape* figure, int kind, int complexity, SolidMeasure* out, QString* unit)
{
    QList<SolidLabel> labels;
    bool bad = false;
    collectSolidLabels(figure, QString(), &labels, &bad);
    if (bad)
        return QStringLiteral("a label that is no length");
    if (labels.isEmpty())
        return QStringLiteral("no labels");
    *unit = labels.first().unit;
    // The formulas work on bare numbers, so mixed units would give a wrong measure without any
    // sign of it. One shared unit is also what solidsProblem compares with the unit of the answer.
    for (const SolidLabel& l : labels) {
        if (l.unit != *unit)
            return QStringLiteral("labels in two units");
    }
    const bool volume = complexity == 1;
    const ExactFraction half = ExactFraction::of(1, 2);
    switch (kind) {
    case MSolidsSettings::TriangularPrism: {
        // The presence of an altitude label decides between the two kinds of base further down:
        // with one the triangle is measured by side and height, without one it must be a right
        // triangle. The spaces around "Edge" are part of the match that finds the height of the
        // prism.
        const QList<ExactFraction> altitude = solidValuesAt(labels, QStringLiteral("Altitude"));
        const QList<ExactFraction> heights = solidValuesAt(labels, QStringLiteral(" Edge "));
        QList<ExactFraction> sides;
        QString longest;
        for (const SolidLabel& l : labels) {
            if (!l.path.contains(QLatin1String("Altitude")) && !l.path.contains(QLatin1String(" Edge "))) {
                // Keeps the text of the longest side seen so far. On the empty list the test is
                // true, so the first side is taken at once: for 6, 7, 9 the text moves from 6 to 7
                // to 9. Equal sides leave the earlier text in place, which reads the same.
                if (std::all_of(sides.begin(), sides.end(), [&l](auto s) { return s.toDouble() < l.value.toDouble(); }))
                    longest = l.text;
                sides << l.value;
            }
        }
        if (heights.size() != 1 || sides.size() != 3 || altitude.size() > 1)
            return QStringLiteral("%1 heights, %2 sides, %3 altitudes").arg(heights.size()).arg(sides.size())
                .arg(altitude.size());
        // Doubles serve here for the order alone; the fractions themselves stay exact. After
        // sorting, index 2 is the longest side, which both branches below rely on, as hypotenuse
        // or as the side that carries the altitude.
        std::sort(sides.begin(), sides.end(), [](auto a, auto b) { return a.toDouble() < b.toDouble(); });
        for (const ExactFraction& s : sides) {
            if (!s.isWhole())
                return QStringLiteral("a base edge that is not whole");
        }
        ExactFraction baseArea;
        if (altitude.isEmpty()) {
            // A right triangle: the legs and the hypotenuse a Pythagorean triple.
            if (!(sides[0] * sides[0] + sides[1] * sides[1] == sides[2] * sides[2]))
                return QStringLiteral("a right prism without a Pythagorean base");
            // Without an altitude label the student has only the mark to learn that two sides are
            // perpendicular, so a Pythagorean triple on its own is not enough for the figure to
            // pass.
            if (!solidHasElement(figure, "Right Angle Bracket"))
                return QStringLiteral("a right prism without its right-angle mark");
            baseArea = half * sides[0] * sides[1];
        } else {
            // The altitude falls on the longest side, and the text read for the figure says so.
            baseArea = half * sides[2] * altitude[0];
            static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
            // The markup is stripped first because a tag between two words would break the phrase
            // searched for below. With an altitude of 4.7 cm on a side of 9 cm that phrase is
            // "height 4.7 cm on the 9 cm side".
            const QString spoken = figure->accessibleText(1).toQString().remove(markup);
            const QString height = solidLabelTextAt(labels, QStringLiteral("Altitude"));
            if (!spoken.contains(QStringLiteral("height %1 on the %2 side").arg(height, longest)))
                return QStringLiteral("the spoken figure does not put the height %1 on the %2 side: %3")
                    .arg(height, longest, spoken);
        }
        // The surface is both bases plus the side faces, which unroll into one rectangle as long
        // as the perimeter. Sides 3, 4, 5 and height 10 have a base area of 6 and a perimeter of
        // 12: volume 60, surface 12 + 120 = 132.
        const ExactFraction perimeter = sides[0] + sides[1] + sides[2];
        out->exact = volume ? baseArea * heights[0] : ExactFraction::of(2) * baseArea + perimeter * heights[0];
        return QString();
    }
    case MSolidsSettings::SquarePrism:
    case MSolidsSettings::RectangularPrism: {
        const QList<ExactFraction> heights = solidValuesAt(labels, QStringLiteral(" Edge "));
        QList<ExactFraction> sides;
        for (const SolidLabel& l : labels) {
            if (!l.path.contains(QLatin1String(" Edge ")))
                sides << l.value;
        }
        if (heights.size() != 1 || sides.size() != 4)
            return QStringLiteral("%1 heights and %2 sides").arg(heights.size()).arg(sides.size());
        // Sorting puts equal edges next to each other whatever side the labels started from: 3, 5,
        // 3, 5 becomes 3, 3, 5, 5. A rectangle then shows as two equal pairs, with the short edge
        // at index 0 and the long one at index 2.
        std::sort(sides.begin(), sides.end(), [](auto a, auto b) { return a.toDouble() < b.toDouble(); });
        if (!(sides[0] == sides[1]) || !(sides[2] == sides[3]))
            return QStringLiteral("opposite base edges differ");
        const ExactFraction a = sides[0];
        const ExactFraction b = sides[2];
        // The comparison works in both directions: a square prism with unequal edges fails, and so
        // does a rectangular prism whose edges happen to be equal, because its figure would then
        // deserve the other name.
        if ((kind == MSolidsSettings::SquarePrism) != (a == b))
            return QStringLiteral("square prism %1 with edges %2 and %3").arg(kind == 2).arg(a.text(), b.text());
        if (heights[0].toDouble() < 2)
            return QStringLiteral("a prism lower than 2");
        if (solidHasElement(figure, "Right Angle Bracket"))
            return QStringLiteral("right-angle marks on a measured prism");
        const ExactFraction h = heights[0];
        const ExactFraction two = ExactFraction::of(2);
        // For edges 3 and 5 with height 4 the volume is 60 and the surface 30 + 24 + 40 = 94. A
        // square prism needs no formula of its own, since a and b are then equal.
        out->exact = volume ? a * b * h : two * a * b + two * a * h + two * b * h;
        return QString();
    }
    case MSolidsSettings::TriangularPyramid: {
        // The arrows are taken by position. For a volume they are the two legs of the base and
        // then the height; for a surface area they are the base edge, the altitude of the base and
        // the slant height. The labels under "Base" that are not on an arrow are the remaining
        // sides.
        const QList<ExactFraction> arrows = solidValuesAt(labels, QStringLiteral("Arrow"));
        const QList<ExactFraction> sides = solidValuesAt(labels, QStringLiteral("Base"), QStringLiteral("Arrow"));
        if (volume) {
            if (arrows.size() != 3 || sides.size() != 1)
                return QStringLiteral("%1 arrows and %2 side labels").arg(arrows.size()).arg(sides.size());
            const ExactFraction a = arrows[0];
            const ExactFraction b = arrows[1];
            // The one remaining side must be the hypotenuse over the two legs, compared exactly.
            // That makes half their product the area of the base.
            if (!(a * a + b * b == sides[0] * sides[0]))
                return QStringLiteral("the base is no right triangle");
            // Half the product of the legs times a third of the height gives the divisor 6: legs 3
            // and 4 with height 5 make 60 / 6 = 10.
            out->exact = a * b * arrows[2] / ExactFraction::of(6);
            return QString();
        }
        // An equilateral base shows the same length three times, once on the first arrow and twice
        // as side labels. All three have to agree before the one edge l can stand for the whole
        // base.
        if (arrows.size() != 3 || sides.size() != 2 || !(sides[0] == sides[1]) || !(arrows[0] == sides[0]))
            return QStringLiteral("%1 arrows and %2 side labels of an equilateral base").arg(arrows.size())
                .arg(sides.size());
        const ExactFraction l = sides[0];
        const ExactFraction d = arrows[1];
        const ExactFraction slant = arrows[2];
        // The altitude of an equilateral triangle is l·√3/2, and the figure shows it to tenths:
        // for an edge of 4 that is 3.464, so 3.5. The label must equal that rounded value, because
        // the sum below uses the label and not the root.
        if (!(d == solidTenthsOfDouble(l.toDouble() * std::sqrt(3.0) / 2)))
            return QStringLiteral("base altitude %1 for an edge %2").arg(d.text(), l.text());
        // Three side faces of half edge times slant height, plus the base. With l = 4, base
        // altitude 3.5 and slant height 5 this is 30 + 7 = 37.
        out->exact = ExactFraction::of(3) * l * slant * half + d * l * half;
        return QString();
    }
    case MSolidsSettings::SquarePyramid:
    case MSolidsSettings::RectangularPyramid: {
        const QList<ExactFraction> arrows = solidValuesAt(labels, QStringLiteral("Arrow"));
        const QList<ExactFraction> sides = solidValuesAt(labels, QStringLiteral("Base"), QStringLiteral("Arrow"));
        if (arrows.size() != 1 || sides.size() != 2)
            return QStringLiteral("%1 arrows and %2 side labels").arg(arrows.size()).arg(sides.size());
        // Mirroring renumbers the base's sides: the shorter edge first.
        const bool ordered = sides[0].toDouble() <= sides[1].toDouble();
        // After this a is the shorter edge whichever label came first, so the limits on the
        // proportions below need to be written for one direction alone.
        const ExactFraction a = ordered ? sides[0] : sides[1];
        const ExactFraction b = ordered ? sides[1] : sides[0];
        if ((kind == MSolidsSettings::SquarePyramid) != (a == b))
            return QStringLiteral("base edges %1 and %2").arg(a.text(), b.text());
        // A rectangular base must be longer than it is wide, but less than three times as long: 3
        // by 8 passes, 3 by 9 does not.
        if (kind == MSolidsSettings::RectangularPyramid
            && (a.toDouble() >= b.toDouble() || b.toDouble() >= 3 * a.toDouble()))
            return QStringLiteral("rectangular base edges %1 and %2").arg(a.text(), b.text());
        // The question and the height drawn have to match. A volume needs the group named "Height
        // Group" and no slant height, a surface area the reverse; showing both or neither is an
        // error in either case.
        const bool slantShown = solidHasNamed(figure, "Slant Height Group");
        if (slantShown == volume || solidHasNamed(figure, "Height Group") != volume)
            return QStringLiteral("the wrong height is shown");
        // The surface formula counts four equal faces of a·s/2 and the base, so it rests on a
        // square base: a = 4 with slant height 6 gives 48 + 16 = 64. The table in
        // enabledSolids_data leaves the rectangular pyramid out for surface area.
        out->exact = volume ? a * b * arrows[0] / ExactFraction::of(3) : ExactFraction::of(2) * a * arrows[0] + a * b;
        return QString();
    }
    case MSolidsSettings::Cylinder:
    case MSolidsSettings::Cone:
    case MSolidsSettings::Sphere: {
        const bool byRadius = solidHasElement(figure, " Radius Group");
        const bool byDiameter = solidHasElement(figure, " Diameter Group");
        // Two equal answers mean that both groups are present or neither is. In both cases the
        // figure would leave open whether the number has to be halved.
        if (byRadius == byDiameter)
            return QStringLiteral("neither a radius nor a diameter, or both");
        // The size label may sit inside the radius or diameter group or on an arrow outside it.
        // The search by group comes first; where it finds nothing and a single arrow is left, the
        // branches below take that arrow's label as the size.
        QList<ExactFraction> size = solidValuesAt(labels, byRadius ? QStringLiteral(" Radius") : QStringLiteral(" Diameter"));
        QList<ExactFraction> arrows = solidValuesAt(labels, QStringLiteral("Arrow"));
        QList<ExactFraction> other;
        if (kind == MSolidsSettings::Cylinder) {
            other = solidValuesAt(labels, QStringLiteral("Height Label"));
            if (size.isEmpty() && arrows.size() == 1)
                size = arrows;
        } else if (kind == MSolidsSettings::Cone) {
            if (volume) {
                // A cone asked for its volume has to show the altitude with its bracket and no
                // slant height. Two heights on one figure would leave the student to guess which
                // belongs in the formula.
                if (solidHasElement(figure, "Slant Height Label") || !solidHasElement(figure, "Bracket"))
                    return QStringLiteral("a cone asked for volume without its altitude");
                // The altitude's arrow comes first.
                if (!arrows.isEmpty())
                    other << arrows.takeFirst();
            } else {
                // The reverse of the volume case: the label on the right side is the slant height
                // that the surface formula needs, and an altitude beside it counts as an error.
                if (solidHasElement(figure, "Altitude"))
                    return QStringLiteral("a cone asked for surface area shows its altitude");
                other = solidValuesAt(labels, QStringLiteral("Right Side"));
            }
            // This has to come after the altitude's arrow was taken off the list. Two arrows,
            // altitude and radius, have then become one, and that one is the radius or diameter;
            // tested earlier, the count of two would fail.
            if (size.isEmpty() && arrows.size() == 1)
                size = arrows;
        } else if (size.isEmpty() && arrows.size() == 1) {
            size = arrows;
        }
        // A sphere must have no second length, a cylinder or cone exactly one. A stray label that
        // was picked up in either role is therefore caught here.
        if (size.size() != 1 || other.size() != (kind == MSolidsSettings::Sphere ? 0 : 1))
            return QStringLiteral("%1 radius labels and %2 other labels").arg(size.size()).arg(other.size());
        // The halving is done on the length as printed, before any formula, so a diameter of 5
        // gives a radius of 2.5 without rounding.
        const double r = byRadius ? size[0].toDouble() : size[0].toDouble() / 2;
        const double pi = solidsTestPi;
        if (kind == MSolidsSettings::Cylinder) {
            const double h = other[0].toDouble();
            // Radius 2 and height 5 give a volume of 20π = 62.8 and a surface of 20π + 8π = 88.0
            // after rounding. Rounding waits until tenths() is called, so the parts are summed
            // unrounded.
            out->approximate = volume ? pi * r * r * h : 2 * pi * r * h + 2 * pi * r * r;
        } else if (kind == MSolidsSettings::Cone) {
            const double x = other[0].toDouble();
            // A volume cone has to be at least as high as it is wide: with radius 3 a height of 6
            // passes and 5 fails. The limit is not applied to the slant height.
            if (volume && x < 2 * r)
                return QStringLiteral("a cone lower than its diameter");
            out->approximate = volume ? pi * r * r * x / 3 : pi * r * x + pi * r * r;
        } else {
            out->approximate = volume ? 4 * pi * r * r * r / 3 : 4 * pi * r * r;
        }
        return QString();
    }
    default:
        // The trapezoidal, pentagonal and hexagonal solids come here. They are drawn for naming
        // but have no measure, so a question that asks for one is reported.
        return QStringLiteral("a measure of kind %1").arg(kind);
    }
}

// The counterpart of solidFromFigure for a question in words. The numbers are used in the order in
// which the sentence gives them, with the height or slant height last. The unit must be empty on
// entry, because an empty unit is how the first length is recognised.
QString solidFromDescription(const QString& sentence, int kind, int complexity, SolidMeasure* out, QString* unit)
{
    // The word boundary at the end does the work that the end anchor does for labels: in "5 mi"
    // the alternative m is followed by another letter, fails the boundary, and mi is tried next.
    // Without it miles would be read as metres.
    static const QRegularExpression number(QStringLiteral("(\\d+(?:\\.\\d+)?) (cm|m|km|in|ft|yd|mi)\\b"));
    QList<ExactFraction> values;
    for (const QRegularExpressionMatch& m : number.globalMatch(sentence)) {
        values << exactFromNumberText(m.captured(1));
        // The first length sets the unit and the later ones are held to it.
        if (!unit->isEmpty() && *unit != m.captured(2))
            return QStringLiteral("two units");
        *unit = m.captured(2);
    }
    const bool volume = complexity == 1;
    const bool diameter = sentence.contains(QLatin1String("diameter"));
    const ExactFraction two = ExactFraction::of(2);
    const double pi = solidsTestPi;
    switch (kind) {
    case MSolidsSettings::SquarePrism:
        if (values.size() != 2 || !sentence.startsWith(QLatin1String("A square prism")))
            return QStringLiteral("not a square prism sentence");
        // The first number is the base edge and the second the height. Edge 3 and height 5 give a
        // volume of 45 and a surface of 18 + 60 = 78.
        out->exact = volume ? values[0] * values[0] * values[1]
                            : two * values[0] * values[0] + ExactFraction::of(4) * values[0] * values[1];
        return QString();
    case MSolidsSettings::RectangularPrism:
        if (values.size() != 3 || !sentence.startsWith(QLatin1String("A rectangular prism")))
            return QStringLiteral("not a rectangular prism sentence");
        // Edges 2, 3 and 4 give a volume of 24 and a surface of 2·(6 + 8 + 12) = 52. The order of
        // the three numbers doesn't matter in either formula.
        out->exact = volume ? values[0] * values[1] * values[2]
                            : two * (values[0] * values[1] + values[0] * values[2] + values[1] * values[2]);
        return QString();
    case MSolidsSettings::SquarePyramid:
        // The word "slant" must appear exactly when the surface area is asked for. The comparison
        // is true, and so an error, for a volume with a slant height and for a surface area
        // without one.
        if (values.size() != 2 || sentence.contains(QLatin1String("slant")) == volume)
            return QStringLiteral("not a square pyramid sentence");
        out->exact = volume ? values[0] * values[0] * values[1] / ExactFraction::of(3)
                            : two * values[0] * values[1] + values[0] * values[0];
        return QString();
    case MSolidsSettings::Cylinder:
    case MSolidsSettings::Cone: {
        if (values.size() != 2)
            return QStringLiteral("not two numbers");
        // The word "diameter" anywhere in the sentence halves the first number. The second is the
        // height, or for the surface of a cone the slant height, and is used as it stands.
        const double r = values[0].toDouble() / (diameter ? 2 : 1);
        const double x = values[1].toDouble();
        if (kind == MSolidsSettings::Cylinder)
            out->approximate = volume ? pi * r * r * x : 2 * pi * r * x + 2 * pi * r * r;
        else if (sentence.contains(QLatin1String("slant")) == volume)
            return QStringLiteral("the wrong height in a cone sentence");
        else
            out->approximate = volume ? pi * r * r * x / 3 : pi * r * x + pi * r * r;
        return QString();
    }
    case MSolidsSettings::Sphere: {
        if (values.size() != 1)
            return QStringLiteral("not one number");
        const double r = values[0].toDouble() / (diameter ? 2 : 1);
        out->approximate = volume ? 4 * pi * r * r * r / 3 : 4 * pi * r * r;
        return QString();
    }
    default:
        // Besides the solids without a measure, the triangular prism, the triangular pyramid and
        // the rectangular pyramid end here: they are measured from a diagram but have no
        // description.
        return QStringLiteral("a description of kind %1").arg(kind);
    }
}

// The full check of one question, with an empty string for success. The settings must be those the
// question was generated with, since they decide which rules apply. First the identity is checked,
// then either the name or the measure; a measure is recomputed from what the student sees and
// compared with the answer marked as correct.
QString solidsProblem(const MExpQuestion& q, const MSolidsSettings& s)
{
    // The identity packs three numbers as kind · 10000 + complexity · 100 + given: 120201 is a
    // cylinder, surface area, by description. Division gives the kind here, and the remainder is
    // compared with the settings below.
    const int kind = q.identityConstant(1) / 10000;
    // The range is checked before the kind is used as an index into useFigure.
    if (kind < 1 || kind > MSolidsSettings::KindCount)
        return QStringLiteral("kind %1").arg(kind);
    if (!s.useFigure[kind])
        return QStringLiteral("kind %1 is not enabled").arg(kind);
    if (q.identityConstant(1) % 10000 != s.complexity * 100 + s.given)
        return QStringLiteral("identity %1").arg(q.identityConstant(1));
    const QString answer = solidListText(q.choice(q.correctChoice()));
    const MMathList& question = q.questionMath();
    // From here on item 0 is read without another test, so the count has to be settled first.
    if (question.count() != 1)
        return QStringLiteral("a question of %1 items").arg(question.count());
    const MShape* figure = question.at(0)->shape();

    if (s.complexity == 0) {
        if (!figure)
            return QStringLiteral("naming without a diagram");
        QList<SolidLabel> labels;
        bool bad = false;
        collectSolidLabels(figure, QString(), &labels, &bad);
        if (!labels.isEmpty())
            return QStringLiteral("numbers on a figure to name");
        // Two separate checks on the same answer: the name must fit the kind in the identity, and
        // then the structure of the figure actually drawn. The second one catches a question that
        // says one solid and draws another.
        if (answer != MSolidsGenerator::solidName(kind).toQString())
            return QStringLiteral("answer %1 for kind %2").arg(answer).arg(kind);
        if (!solidNamesOf(figure).contains(answer))
            return QStringLiteral("%1 drawn as %2").arg(answer, solidNamesOf(figure).join(QLatin1Char('|')));
        for (int i = 0; i < 5; ++i) {
            const MMathList* choice = q.choice(i);
            // Choices that are missing or empty are passed over, so the same loop serves free
            // response and multiple choice.
            if (choice && choice->count() > 0) {
                bool known = false;
                for (int k = 1; k <= MSolidsSettings::KindCount; ++k)
                    known = known || solidListText(choice) == MSolidsGenerator::solidName(k).toQString();
                if (!known)
                    return QStringLiteral("choice %1 is no solid").arg(solidListText(choice));
            }
        }
        return QString();
    }

    SolidMeasure measure;
    QString unit;
    QString problem;
    if (s.given == 0) {
        if (!figure)
            return QStringLiteral("no diagram");
        problem = solidFromFigure(figure, kind, s.complexity, &measure, &unit);
    } else {
        const MVerticalList* lines = question.at(0)->verticalList();
        if (!lines)
            return QStringLiteral("no description");
        QString sentence;
        // The lines are joined with a single space, so that a phrase such as "A square prism" is
        // still found when the description is broken across two lines.
        for (int i = 0; i < lines->lineCount(); ++i)
            sentence += (i ? QStringLiteral(" ") : QString()) + lines->line(i)->toPlainText().toQString().trimmed();
        problem = solidFromDescription(sentence, kind, s.complexity, &measure, &unit);
        // The sentence is added to the message here because solidFromDescription reports just the
        // rule that failed.
        if (!problem.isEmpty())
            problem += QStringLiteral(": ") + sentence;
    }
    if (!problem.isEmpty())
        return problem;
    ExactFraction value;
    QString answerUnit;
    QString power;
    if (!readSolidAnswer(answer, &value, &answerUnit, &power))
        return QStringLiteral("answer text %1").arg(answer);
    // Cubic units belong to a volume and square units to a surface area. The unit itself has to be
    // the one the lengths were given in, since no conversion is made.
    if (answerUnit != unit || power != (s.complexity == 1 ? QStringLiteral("\u00b3") : QStringLiteral("\u00b2")))
        return QStringLiteral("answer %1 for lengths in %2").arg(answer, unit);
    // Both sides are fractions in tenths, so the comparison is exact, and "12" and "12.0" count as
    // the same answer.
    if (!(value == measure.tenths()))
        return QStringLiteral("answer %1, expected %2").arg(answer, measure.tenths().text());
    // Multiple choice: every choice shows its tenth, a whole key too.
    if (q.format() == QuestionMultipleChoice) {
        // Requires one digit after the point and a space before the unit. "12.0 cm³" passes and
        // "12 cm³" fails; a whole number among decimals would stand out from the other choices.
        static const QRegularExpression tenth(QStringLiteral("^\\d+\\.\\d "));
        for (int i = 0; i < q.availableChoices(); ++i) {
            if (!tenth.match(solidListText(q.choice(i))).hasMatch())
                return QStringLiteral("choice %1 is written %2").arg(i).arg(solidListText(q.choice(i)));
        }
    }
    return QString();
}

// The lambda captures the settings by value. The run therefore keeps checking against the values
// it was created with, even when the generator whose settings were passed in is changed or gone by
// the time it is used.
TopicRun solidsRun(int count, unsigned seed, const MSolidsSettings& s)
{
    return kindRun(MSolidsGenerator::IdentityKind, count, seed, [s](const MExpQuestion& q) { return solidsProblem(q, s); });
}

// The figure of a question with a diagram.
const MShape* solidFigure(const MExpQuestion& q)
{
    // Gives null when the question holds more or fewer than one item, so callers test the pointer
    // before they follow it.
    const MMathList& math = q.questionMath();
    return math.count() == 1 ? math.at(0)->shape() : nullptr;
}

// A cylinder lies on its side when its two faces sit beside each other rather than one above the
// other.
bool cylinderLies(const MShape& figure)
{
    // The centres are collected from direct children. Anything but two ellipses counts as not
    // lying, so a figure of another build lowers the share and doesn't stop the count.
    QList<MPoint> centres;
    for (MGeometryElement* child : figure.children()) {
        if (auto* e = dynamic_cast<MSimpleEllipse*>(child))
            centres << e->centre();
    }
    if (centres.size() != 2)
        return false;
    return std::fabs(centres[1].x - centres[0].x) > std::fabs(centres[1].y - centres[0].y);
}

// A cone is turned when its apex (the end of its first side) is not above its base.
bool coneTurned(const MShape& figure)
{
    const auto* base = dynamic_cast<const MSimpleEllipse*>(figure.childAt(0));
    const auto* side = dynamic_cast<const MLineSegment*>(figure.childAt(1));
    if (!base || !side)
        return false;
    // The vector runs from the middle of the base to the apex, with y growing upwards. Upright
    // means steeper than 45 degrees: (1, 6) is upright, while (6, 1) and (0, -6) are turned. A
    // figure without the expected first two children counts as not turned.
    const MPoint d = side->endPoint() - base->centre();
    return !(d.y > std::fabs(d.x));
}

// A pyramid's first lateral edge rises from base vertex 1; mirroring renumbers the base (its vertex
// 1 is then the image of vertex 2), so the edge no longer meets vertex 1.
bool pyramidMirrored(const MShape& figure)
{
    const auto* base = dynamic_cast<const MPolygon*>(figure.childAt(0));
    const auto* edge = dynamic_cast<const MLineSegment*>(figure.childAt(1));
    if (!base || !edge)
        return false;
    // Closeness within one unit replaces equality, since coordinates computed along two ways may
    // differ slightly. Both ends of the edge are tried because the direction in which it was drawn
    // is not relied on.
    const MPoint v = base->vertex(1);
    const auto near = [&v](const MPoint& p) { return std::hypot(p.x - v.x, p.y - v.y) < 1; };
    return !near(edge->startPoint()) && !near(edge->endPoint());
}

// A solid's spoken text read back as a student hears it: what it names each length ("height 7 km",
// "base edge 3 cm"), the sides of its base ("base: a triangle with sides: 3 cm, 4 cm, 5 cm"), the
// base's height on one of its sides, and whether the base shows a right angle. Every length
// written on the figure must be read so, and no number is left over.
struct SpokenSolid
{
    QString noun;
    // A multimap, because one role can be read more than once: a right triangular base names its
    // two legs as "base edge" each, and a plain map would keep one of them.
    QMultiMap<QString, ExactFraction> lengths;
    QList<ExactFraction> baseSides;
    bool triangleBase = false;
    bool baseRightAngle = false;
    // spokenSolidKey takes the ok flag of this fraction as the sign that a height was read on a
    // side of the base.
    ExactFraction baseHeight;
    ExactFraction baseHeightSide;
    QStringList read;   // every length read, as "7 km"

    // A role that was not read gives a failed fraction, not zero. Calculating with it would lead
    // nowhere, so the callers ask has() first and report the missing length by name.
    ExactFraction one(const char* role) const { return lengths.value(QLatin1String(role), ExactFraction::failed()); }
    bool has(const char* role) const { return lengths.contains(QLatin1String(role)); }
};

// The pattern has two groups, number and unit, so each use inside a larger pattern shifts the
// later group numbers by two. The boundary at the end keeps "5 mi" from being read as metres.
const QString spokenLengthPattern = QStringLiteral("(\\d+(?:\\.\\d+)?) (cm|km|mi|in|ft|yd|m)\\b");

// Cuts the text into three parts: the noun before " with ", the measured lengths, and the
// description of the base. Each part is taken apart by its own pattern, and what none of them
// explains is returned as a problem. The result is empty when the whole text was understood.
QString readSpokenSolid(const QString& spoken, SpokenSolid* out)
{
    const int with = spoken.indexOf(QLatin1String(" with "));
    out->noun = with < 0 ? spoken : spoken.left(with);
    // A text without " with " is a bare noun, as for a figure without lengths. That is no error
    // here; if the figure does have labels, the comparison in spokenSolidProblem finds them
    // unread.
    if (with < 0)
        return QString();
    QString parts = spoken.mid(with + 6);
    QString base;
    // The base may follow " with " directly or come after the lengths, separated by a semicolon.
    // The offsets 6 and 8 are the lengths of "base: " and "; base: ".
    if (parts.startsWith(QLatin1String("base: "))) {
        base = parts.mid(6);
        parts.clear();
    } else if (const int at = parts.indexOf(QLatin1String("; base: ")); at >= 0) {
        base = parts.mid(at + 8);
        parts = parts.left(at);
    }
    // The measures: "radius 5 cm, height 7 cm and slant height 9.1 cm", nothing else.
    static const QRegularExpression measure(
        QStringLiteral("(slant height|base altitude|base edge|diameter|radius|height) ") + spokenLengthPattern);
    // The matches are removed from this copy while the search runs over the unchanged text. Two
    // identical phrases, such as a base edge of 3 cm named twice, vanish from the copy at the
    // first one and are still both read.
    QString rest = parts;
    for (const QRegularExpressionMatch& m : measure.globalMatch(parts)) {
        out->lengths.insert(m.captured(1), exactFromNumberText(m.captured(2)));
        out->read << m.captured(2) + QLatin1Char(' ') + m.captured(3);
        rest.replace(m.captured(0), QString());
    }
    // Once the separators are gone, nothing should be left. A remaining word or number means that
    // a length was spoken without one of the known roles.
    rest.remove(QLatin1String(", ")).remove(QLatin1String(" and "));
    if (!rest.trimmed().isEmpty())
        return QStringLiteral("\"%1\" is no measured length").arg(rest.trimmed());
    if (base.isEmpty())
        return QString();
    // The base: its sides, the height on one of them, its right angle.
    out->triangleBase = base.startsWith(QLatin1String("a triangle"));
    static const QRegularExpression height(QStringLiteral(" and height ") + spokenLengthPattern + QStringLiteral(" on the ")
                                           + spokenLengthPattern + QStringLiteral(" side"));
    // This phrase has to be taken out of the base before its sides are read, or its two numbers
    // could be counted as sides. Only the height goes into the list of lengths read: the side it
    // stands on is named again among the sides, and listing it here would count one label twice.
    if (const QRegularExpressionMatch m = height.match(base); m.hasMatch()) {
        out->baseHeight = exactFromNumberText(m.captured(1));
        out->baseHeightSide = exactFromNumberText(m.captured(3));
        out->read << m.captured(1) + QLatin1Char(' ') + m.captured(2);
        base.remove(m.captured(0));
    }
    out->baseRightAngle = base.contains(QLatin1String("right-angle mark"));
    const int sides = base.indexOf(QLatin1String("sides: "));
    // The side list ends at the first semicolon, so what follows, such as the remark about a right
    // angle, is not searched for lengths.
    const QString sideList = sides < 0 ? QString() : base.mid(sides + 7).section(QLatin1Char(';'), 0, 0);
    static const QRegularExpression length(spokenLengthPattern);
    for (const QRegularExpressionMatch& m : length.globalMatch(sideList)) {
        out->baseSides << exactFromNumberText(m.captured(1));
        out->read << m.captured(0);
    }
    static const QRegularExpression number(QStringLiteral("\\d+(?:\\.\\d+)?"));
    // Numbers in the base are explained by the list of sides or, for the height, were removed
    // above. Digits in a base without such a list would otherwise pass unnoticed.
    if (number.globalMatch(base).hasNext() && sideList.isEmpty())
        return QStringLiteral("numbers in the base outside its sides: %1").arg(base);
    return QString();
}

// The two shorter of three lengths, the legs of a right triangle with them; fails unless they are.
bool spokenLegs(QList<ExactFraction> sides, ExactFraction* a, ExactFraction* b)
{
    // The list comes in by value, so it can be sorted without disturbing the caller's. For 5, 3, 4
    // the legs are 3 and 4. They are written before the last test, so their values mean something
    // only when the result is true.
    if (sides.size() != 3)
        return false;
    std::sort(sides.begin(), sides.end(), [](auto x, auto y) { return x.toDouble() < y.toDouble(); });
    *a = sides[0];
    *b = sides[1];
    return sides[0] * sides[0] + sides[1] * sides[1] == sides[2] * sides[2];
}

// The key worked out from the spoken text alone, the test's own formulas: exact for the polyhedra,
// with π for the round solids, to tenths.
QString spokenSolidKey(const SpokenSolid& solid, bool volume, ExactFraction* key)
{
    // Works from the parsed words alone and has no access to the figure, so a length that the text
    // leaves out shows as a missing role. Each branch first makes sure that the lengths its
    // formula needs were read, then writes the key rounded to tenths; on a problem the key is left
    // as it was.
    const ExactFraction half = ExactFraction::of(1, 2);
    const ExactFraction two = ExactFraction::of(2);
    const ExactFraction three = ExactFraction::of(3);
    const double pi = solidsTestPi;
    if (solid.noun == QLatin1String("a cylinder") || solid.noun == QLatin1String("a cone")
        || solid.noun == QLatin1String("a sphere")) {
        // Equality covers both faults at once, a text with neither word and a text with both.
        if (solid.has("radius") == solid.has("diameter"))
            return QStringLiteral("neither a radius nor a diameter read, or both");
        const double r = solid.has("radius") ? solid.one("radius").toDouble() : solid.one("diameter").toDouble() / 2;
        double x = 0;
        if (solid.noun == QLatin1String("a cylinder")) {
            if (!solid.has("height"))
                return QStringLiteral("no height read");
            const double h = solid.one("height").toDouble();
            x = volume ? pi * r * r * h : 2 * pi * r * h + 2 * pi * r * r;
        } else if (solid.noun == QLatin1String("a cone")) {
            // The role asked for depends on the question: a volume needs the height, a surface
            // area the slant height. A text that offers the other one is reported, since a student
            // could not work out the key from it.
            if (!solid.has(volume ? "height" : "slant height"))
                return QStringLiteral("no %1 read").arg(volume ? "height" : "slant height");
            x = volume ? pi * r * r * solid.one("height").toDouble() / 3
                       : pi * r * solid.one("slant height").toDouble() + pi * r * r;
        } else {
            x = volume ? 4 * pi * r * r * r / 3 : 4 * pi * r * r;
        }
        *key = solidTenthsOfDouble(x);
        return QString();
    }
    if (solid.noun == QLatin1String("a prism") || solid.noun == QLatin1String("a rectangular prism")) {
        if (!solid.has("height"))
            return QStringLiteral("no height read");
        const ExactFraction h = solid.one("height");
        ExactFraction area;
        ExactFraction perimeter = ExactFraction::of(0);
        // Summed for a triangular and a rectangular base alike, because the side faces of a prism
        // together have the area perimeter times height.
        for (const ExactFraction& side : solid.baseSides)
            perimeter = perimeter + side;
        if (solid.triangleBase) {
            ExactFraction a, b;
            // A spoken height is accepted only if the side it stands on is among the sides read.
            // Otherwise the base must have a right angle and sides that fit it, and half the
            // product of the legs is the area.
            if (solid.baseHeight.ok && solid.baseSides.contains(solid.baseHeightSide))
                area = half * solid.baseHeightSide * solid.baseHeight;
            else if (solid.baseRightAngle && spokenLegs(solid.baseSides, &a, &b))
                area = half * a * b;
            else
                return QStringLiteral("a triangular base with neither a height nor a right angle");
        } else {
            QList<ExactFraction> sides = solid.baseSides;
            // Sorting brings the opposite sides together as two pairs, so the first and the third
            // are the width and the length.
            std::sort(sides.begin(), sides.end(), [](auto x, auto y) { return x.toDouble() < y.toDouble(); });
            if (sides.size() != 4 || !(sides[0] == sides[1]) || !(sides[2] == sides[3]))
                return QStringLiteral("a rectangular base of %1 sides").arg(sides.size());
            area = sides[0] * sides[2];
        }
        *key = solidTenths(volume ? area * h : two * area + perimeter * h);
        return QString();
    }
    if (solid.noun == QLatin1String("a pyramid")) {
        if (!solid.triangleBase) {
            // The text of a four-sided pyramid base gives two lengths, not four as for a prism,
            // and they are the edges of the rectangle.
            if (solid.baseSides.size() != 2)
                return QStringLiteral("a rectangular base of %1 sides").arg(solid.baseSides.size());
            const ExactFraction a = solid.baseSides[0];
            const ExactFraction b = solid.baseSides[1];
            if (volume) {
                if (!solid.has("height"))
                    return QStringLiteral("no height read");
                *key = solidTenths(a * b * solid.one("height") / three);
                return QString();
            }
            // The formula below adds four equal faces to the base, which is right for a square
            // alone: a = 4 and slant height 6 give 16 + 48 = 64.
            if (!(a == b) || !solid.has("slant height"))
                return QStringLiteral("a surface area without a square base and a slant height");
            *key = solidTenths(a * a + two * a * solid.one("slant height"));
            return QString();
        }
        const QList<ExactFraction> edges = solid.lengths.values(QStringLiteral("base edge"));
        if (volume) {
            ExactFraction a, b;
            // The legs may be spoken as base edges and the hypotenuse as a side of the base, so
            // the two lists are joined first. spokenLegs then sorts out which is which and also
            // insists on exactly three lengths.
            if (!solid.has("height") || !solid.baseRightAngle || !spokenLegs(edges + solid.baseSides, &a, &b))
                return QStringLiteral("a triangular base without its legs and right angle, or no height");
            *key = solidTenths(half * a * b * solid.one("height") / three);
            return QString();
        }
        // An equilateral base: its edge, its altitude and the faces' slant height.
        if (edges.size() != 1 || !solid.has("base altitude") || !solid.has("slant height"))
            return QStringLiteral("no base edge, base altitude and slant height read");
        const ExactFraction l = edges[0];
        // Sides named as part of the base must repeat the base edge, since one edge stands for all
        // three in the formula. An empty list passes, because the edge has already been read by
        // its role.
        for (const ExactFraction& side : solid.baseSides) {
            if (!(side == l))
                return QStringLiteral("a base side %1 beside the base edge %2").arg(side.text(), l.text());
        }
        *key = solidTenths(half * l * solid.one("base altitude") + three * half * l * solid.one("slant height"));
        return QString();
    }
    return QStringLiteral("no solid read");
}

// From the spoken text of the question's figure alone: each length the figure writes is read with
// what it measures, and the key follows from them.
QString spokenSolidProblem(const MExpQuestion& q)
{
    // A question without a figure has nothing spoken to compare and counts as passed, so a
    // generator set to descriptions gets no complaint from here.
    const MShape* figure = solidFigure(q);
    if (!figure)
        return QString();
    const QString spoken = spokencheck::plain(figure->accessibleText(1).toQString());
    SpokenSolid solid;
    QString problem = readSpokenSolid(spoken, &solid);
    QStringList shown;
    for (const MLabel* label : MShape::labelList(figure))
        shown << spokencheck::labelText(label);
    // Both lists are sorted so that the order in which the text names the lengths plays no part.
    // Comparing them whole still finds a length that is missing, added, or read once when it is
    // written twice.
    shown.sort();
    solid.read.sort();
    if (problem.isEmpty() && shown != solid.read)
        problem = QStringLiteral("shown %1, read %2").arg(shown.join(QLatin1String(", ")), solid.read.join(QLatin1String(", ")));
    const QString prompt = q.labelText().toQString();
    // The prompt tells naming from measuring: "Find the volume: " goes on to the key, while "Name:
    // " stops after the comparison of the lengths.
    if (problem.isEmpty() && prompt.startsWith(QLatin1String("Find"))) {
        ExactFraction key;
        problem = spokenSolidKey(solid, prompt.contains(QLatin1String("volume")), &key);
        ExactFraction answer;
        QString unit, power;
        if (problem.isEmpty() && !readSolidAnswer(solidListText(q.choice(q.correctChoice())), &answer, &unit, &power))
            problem = QStringLiteral("the key is no measure");
        if (problem.isEmpty() && !(answer == key))
            problem = QStringLiteral("the text gives %1, the key is %2").arg(key.text(), answer.text());
    }
    return problem.isEmpty() ? QString() : problem + QStringLiteral(" in: ") + spoken;
}

} // namespace

// Qt Test runs the private slots. A slot whose name ends in _data fills a table of rows, and the
// slot of the same name without the ending then runs once per row, fetching its columns by name
// and type. The helpers above return a problem as text, with an empty text for success, and
// QVERIFY_KIT takes that text.
class TstSolids : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MSolidsGenerator", "MSurfaceAreaConesGenerator", "MSurfaceAreaCylindersGenerator", "MSurfaceAreaPrismsGenerator", "MSurfaceAreaPyramidsGenerator", "MSurfaceAreaSolidsGenerator", "MSurfaceAreaSphereGenerator", "MVolumeConesGenerator", "MVolumeCylindersGenerator", "MVolumePrismsGenerator", "MVolumePyramidsGenerator", "MVolumeSolidsGenerator", "MVolumeSphereGenerator"}); }
    void keysAtEveryPreset()
    {
        // The settings are read from the generator handed in, after it was prepared for the row,
        // so the check follows the preset. The cast to a reference throws if a listed class does
        // not derive from MSolidsGenerator.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return solidsRun(0, 0, dynamic_cast<MSolidsGenerator&>(set)); }));
    }

    // Every class at its factory settings and each preset: the spoken text of each figure names
    // every length written on it with what it measures, and a student who hears only the text
    // works out the key.
    void spokenLengthsGiveTheKey_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QString>("preset");
        // The classes come from the geometry family and are filtered by name, so a new class whose
        // name follows the same pattern gets its four rows without a change here.
        for (const QByteArray& name : topicFamilyClasses("geometry")) {
            if (!name.contains("Solids") && !name.startsWith("MVolume") && !name.startsWith("MSurfaceArea"))
                continue;
            for (const char* preset : {"factory", "easy", "medium", "hard"})
                QTest::addRow("%s/%s", name.constData(), preset) << name << QString::fromLatin1(preset);
        }
    }
    void spokenLengthsGiveTheKey()
    {
        QFETCH(QByteArray, className);
        QFETCH(QString, preset);
        QString problem;
        std::unique_ptr<MGenerator> set = presetTopicSettings(className, preset, QuestionFreeResponse, &problem);
        QVERIFY_KIT(problem);
        const CatalogueScale scale = catalogueScale(200, 1);
        QStringList found;
        for (int i = 0; i < scale.count; ++i) {
            // The seed is set anew for each question, not once for the run. A failure can then be
            // repeated from the number in its message without generating the questions before it.
            threadSrand(scale.seed + unsigned(i));
            std::unique_ptr<MExpQuestion> q(set->generateQuestion());
            QVERIFY(q);
            if (const QString fault = spokenSolidProblem(*q); !fault.isEmpty())
                found << QStringLiteral("seed %1: %2").arg(scale.seed + unsigned(i)).arg(fault);
        }
        // The message counts the failures in full but quotes no more than six of them, which keeps
        // a general fault readable.
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 of %2:\n").arg(found.size()).arg(scale.count)
                                             + found.mid(0, 6).join(QLatin1Char('\n'))));
    }

    void answers_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("kind");
        for (int kind = 1; kind <= MSolidsSettings::KindCount; ++kind) {
            for (int complexity = 0; complexity <= 2; ++complexity) {
                // Naming has a diagram only, so given stops at 0 there. The other combinations are
                // filtered by kindAllowed, the same rule that the settings class offers, and each
                // remaining one runs at the smallest and the largest size.
                for (int given = 0; given <= (complexity ? 1 : 0); ++given) {
                    if (!MSolidsSettings::kindAllowed(kind, complexity, given))
                        continue;
                    for (int sizeIndex : {0, 9})
                        QTest::addRow("kind %d, complexity %d, given %d, size %d", kind, complexity, given, sizeIndex)
                            << complexity << given << sizeIndex << kind;
                }
            }
        }
    }
    void answers()
    {
        QFETCH(int, complexity);
        QFETCH(int, given);
        QFETCH(int, sizeIndex);
        QFETCH(int, kind);
        const MSolidsSettings s = solidsSettings(complexity, given, sizeIndex, {kind});
        auto set = generatorWithSettings<MSolidsGenerator>(s);
        // The seed is built from the row: kind 12, complexity 2, given 1 makes 1221. Different
        // solids and questions therefore draw different numbers, and the same row repeats exactly.
        QVERIFY_KIT(generateTopicQuestions(*set, solidsRun(60, unsigned(kind * 100 + complexity * 10 + given), s)));
    }

    // Each thin subclass generates from its own presets, and each dialog preset of the base.
    void subclassesAndPresets_data()
    {
        // An empty preset stands for the settings the class is constructed with. The base class
        // has its own rows with the three named presets.
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("preset");
        for (const char* name :
             {"MSurfaceAreaConesGenerator", "MSurfaceAreaCylindersGenerator", "MSurfaceAreaPrismsGenerator",
              "MSurfaceAreaPyramidsGenerator", "MSurfaceAreaSolidsGenerator", "MSurfaceAreaSphereGenerator",
              "MVolumeConesGenerator", "MVolumeCylindersGenerator", "MVolumePrismsGenerator",
              "MVolumePyramidsGenerator", "MVolumeSolidsGenerator", "MVolumeSphereGenerator"})
            QTest::newRow(name) << QString::fromLatin1(name) << QString();
        for (const char* preset : {"easy", "medium", "hard"})
            QTest::addRow("MSolidsGenerator %s", preset) << QStringLiteral("MSolidsGenerator")
                                                         << QString::fromLatin1(preset);
    }
    void subclassesAndPresets()
    {
        QFETCH(QString, className);
        QFETCH(QString, preset);
        // Registration has to come first, since the class is looked up by name and created through
        // its runtime record, not through a constructor named in this code.
        registerTopicClasses();
        CRuntimeClass* record = findRuntimeClass(className.toLatin1().constData());
        QVERIFY(record);
        std::unique_ptr<CObject> object(record->createObject());
        auto* set = dynamic_cast<MSolidsGenerator*>(object.get());
        QVERIFY(set);
        if (!preset.isEmpty())
            applyNamedPreset(*set, preset);
        // Copied after the preset is applied. These settings feed the check and also the plain
        // base generator further down.
        const MSolidsSettings s = *set;
        QVERIFY(s.anyKind());
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, solidsRun(200, 11, s), &questions));
        QVERIFY_KIT(classRecordProblem(className.toLatin1().constData()));
        // The base class with the same settings makes the same questions.
        auto base = generatorWithSettings<MSolidsGenerator>(s);
        TopicQuestions baseQuestions;
        QVERIFY_KIT(generateTopicQuestions(*base, solidsRun(20, 11, s), &baseQuestions));
        // Both runs start from seed 11, so the first 20 questions of the subclass must be the 20
        // of the base, text for text. A subclass that changed more than its starting settings
        // would draw differently and fail here.
        QCOMPARE(topickit::questionTexts(baseQuestions), topickit::questionTexts(questions).mid(0, 20));
    }

    void thinSubclassPresets()
    {
        MVolumePyramidsGenerator pyramids;
        QCOMPARE(pyramids.complexity, 1);
        QCOMPARE(pyramids.sizeIndex, 4);
        QCOMPARE(pyramids.given, 0);
        QCOMPARE(pyramids.multipleChoice, 0);
        for (int kind = 1; kind <= MSolidsSettings::KindCount; ++kind)
            QCOMPARE(pyramids.useFigure[kind], int(kind == 7 || kind == 8 || kind == 9));
        // The dialog keeps its own copy of the settings, so the solids chosen by the subclass have
        // to have reached it as well.
        QCOMPARE(pyramids.dialog()->useFigure[9], 1);
        MSurfaceAreaSolidsGenerator solids;
        QCOMPARE(solids.complexity, 2);
        // The solids that can be measured by surface area: the first three prisms, the triangular
        // and square pyramids, and the three round solids. The rectangular pyramid, kind 9, is
        // missing here although the volume subclass above has it.
        for (int kind = 1; kind <= MSolidsSettings::KindCount; ++kind)
            QCOMPARE(solids.useFigure[kind], int(kind <= 3 || kind == 7 || kind == 8 || kind >= 12));
        QVERIFY_KIT(settingsBlockProblem(pyramids, "01000000 00000000 04000000 00000000 00000000 00000000 00000000 "
                                                   "00000000 00000000 00000000 01000000 01000000 01000000 00000000 "
                                                   "00000000 00000000 00000000 00000000 01000000"));
    }

    void textsByComplexity_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("given");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("description");
        QTest::newRow("name") << 0 << 0 << "Name: " << "Name each figure." << "Naming Solids";
        QTest::newRow("volume, diagram") << 1 << 0 << "Find the volume: "
                                         << "Find the volume of each figure.  Round to the nearest tenth."
                                         << "Finding the Volume of Solids Given a Diagram";
        QTest::newRow("surface area, description")
            << 2 << 1 << "Find the surface area: " << "Find the surface area of each figure.  Round to the nearest tenth."
            << "Finding the Surface Area of Solids Given a Description";
    }
    void textsByComplexity()
    {
        QFETCH(int, complexity);
        QFETCH(int, given);
        QFETCH(QString, prompt);
        QFETCH(QString, directions);
        QFETCH(QString, description);
        auto set = generatorWithSettings<MSolidsGenerator>(solidsSettings(complexity, given, 4, {2, 12}));
        // This has to be read before the first question is generated: the directions are a
        // placeholder until then, and generating fills them in, as the comparison further down
        // shows.
        QCOMPARE(set->directions().toQString(), QStringLiteral("DIRECTIONS NOT SET"));
        threadSrand(9);
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        QVERIFY(q);
        QCOMPARE(q->labelText().toQString(), prompt);
        QCOMPARE(set->directions().toQString(), directions);
        QCOMPARE(set->description().toQString(), description);
        QCOMPARE(q->identityConstant(0), 178);
    }

    // Naming: five different names, the drawn one among them; wrong names come from all fourteen.
    void namingChoices()
    {
        auto set = generatorWithSettings<MSolidsGenerator>(solidsSettings(0, 0, 4, {12}));
        set->multipleChoice = 1;
        // The field was changed directly on the generator, so it is passed on to the dialog's copy
        // to keep the two in step.
        set->settingsToDialog();
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, solidsRun(80, 5, *set), &questions));
        QSet<QString> seen;
        for (const auto& q : questions) {
            for (int i = 0; i < 5; ++i)
                seen << solidListText(q->choice(i));
        }
        // Only the cylinder is enabled, yet all fourteen names must turn up. That shows the wrong
        // names are not limited to the solids switched on. Eighty questions with four wrong
        // choices each make 320 draws for the thirteen other names.
        QCOMPARE(seen.size(), 14);
    }

    // Each wrong choice comes from the one before it: a 10 to 20 % change, double or half, to tenths.
    void measureDistractorsChain()
    {
        auto set = generatorWithSettings<MSolidsGenerator>(solidsSettings(1, 0, 9, {12}));
        set->multipleChoice = 1;
        set->settingsToDialog();
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, solidsRun(40, 8, *set), &questions));
        for (const auto& q : questions) {
            QList<double> values;
            for (int i = 0; i < 5; ++i) {
                ExactFraction v;
                QString unit, power;
                QVERIFY(readSolidAnswer(solidListText(q->choice(i)), &v, &unit, &power));
                values << v.toDouble();
            }
            // Each wrong value is a step from another value shown: 10 to 20 % up or down, double or
            // half, then to tenths (the first step starts from the exact measure, within 0.1 of the
            // answer shown).
            for (int i = 0; i < 5; ++i) {
                if (i == q->correctChoice())
                    continue;
                // The order of the choices is not known, so a step is looked for from each of the
                // other values shown. One that fits is enough.
                bool linked = false;
                for (int j = 0; j < 5 && !linked; ++j) {
                    if (j == i)
                        continue;
                    QList<double> factors{2, 0.5};
                    // Together with double and half this makes 24 factors, 1.10 to 1.20 and 0.90
                    // to 0.80 in steps of one percent.
                    for (int p = 10; p <= 20; ++p)
                        factors << (100 + p) / 100.0 << (100 - p) / 100.0;
                    // The value is rounded as the choices are and may then be off by one tenth.
                    // The small excess over 0.1 absorbs the error of subtracting two doubles,
                    // which could push a true difference of one tenth just past the limit.
                    for (double f : factors)
                        linked = linked || std::fabs(std::round(values[j] * f * 10) / 10 - values[i]) < 0.1001;
                }
                QVERIFY2(linked, qPrintable(topickit::describe(*q)));
            }
        }
    }

    // Answers printed in full to the tenth, never in exponent form.
    void largeAnswersPrintInFull()
    {
        auto set = generatorWithSettings<MSolidsGenerator>(solidsSettings(1, 0, 9, {14}));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, solidsRun(60, 12, *set), &questions));
        bool large = false;
        for (const auto& q : questions) {
            const QString answer = solidListText(q->choice(q->correctChoice()));
            QVERIFY2(!answer.contains(QLatin1Char('e')), qPrintable(answer));
            // More than seven characters with one decimal means at least six digits before the
            // point, as in 113097.3 for a sphere of radius 30.
            large = large || answer.section(QLatin1Char(' '), 0, 0).length() > 7;
        }
        // At least one such answer has to occur; otherwise the test for an exponent would have had
        // no large number to look at.
        QVERIFY(large);
    }

    // Shares over a few hundred seeded questions, with bounds far outside what the seed gives:
    // about 40 % of the cylinders lie on their side, about half of the cones are turned, about half
    // of the triangular pyramids asked for a measure are mirrored and none of those to be named.
    void turnedAndMirroredShares_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("lowPercent");
        QTest::addColumn<int>("highPercent");
        QTest::newRow("cylinders on their side") << 12 << 0 << 25 << 55;
        QTest::newRow("cones turned") << 13 << 0 << 35 << 65;
        QTest::newRow("pyramids measured, mirrored") << 7 << 1 << 30 << 70;
        // Equal bounds of 0 and 0 demand that not one of the 300 figures is mirrored, while the
        // other rows allow a range.
        QTest::newRow("pyramids named, never mirrored") << 7 << 0 << 0 << 0;
    }
    void turnedAndMirroredShares()
    {
        QFETCH(int, kind);
        QFETCH(int, complexity);
        QFETCH(int, lowPercent);
        QFETCH(int, highPercent);
        auto set = generatorWithSettings<MSolidsGenerator>(solidsSettings(complexity, 0, 4, {kind}));
        TopicQuestions questions;
        const int count = 300;
        QVERIFY_KIT(generateTopicQuestions(*set, solidsRun(count, 40 + unsigned(kind), *set), &questions));
        int marked = 0;
        for (const auto& q : questions) {
            const MShape* figure = solidFigure(*q);
            QVERIFY(figure);
            if (kind == 12)
                marked += cylinderLies(*figure) ? 1 : 0;
            else if (kind == 13)
                marked += coneTurned(*figure) ? 1 : 0;
            else
                marked += pyramidMirrored(*figure) ? 1 : 0;
        }
        // Multiplying both sides by 100 or by the count keeps the comparison in whole numbers: for
        // the cylinders, 25 to 55 % of 300 means 75 to 165 marked figures.
        QVERIFY2(marked * 100 >= lowPercent * count && marked * 100 <= highPercent * count,
                 qPrintable(QStringLiteral("%1 of %2").arg(marked).arg(count)));
    }

    // The worked examples: the answers use the rounded lengths the figure shows. An oblique prism on
    // sides 6, 7, 9 with height 10 shows the altitude 4.66… as 4.7: 10 · ½ · 9 · 4.7 = 211.5, not
    // the exact 209.8. An equilateral pyramid with l = 6 and height 8 shows the base altitude 5.2
    // and the slant height 8.2: 73.8 + 15.6 = 89.4. The seeds draw those solids.
    void workedExamples_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("complexity");
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<QList<double>>("edges");
        QTest::addColumn<double>("height");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("answer");
        // The seeds hold only as long as the generator draws its random numbers in the same order.
        // After such a change another solid appears, and the comparison of edges and height below
        // reports that before the answer is looked at.
        QTest::newRow("oblique prism") << 1 << 1 << 5388u << QList<double>{6, 7, 9} << 10.0 << "4.7" << "211.5 cm\u00b3";
        QTest::newRow("equilateral pyramid") << 7 << 2 << 37u << QList<double>{6, 6, 6} << 8.0 << "8.2"
                                             << "89.4 yd\u00b2";
    }
    void workedExamples()
    {
        QFETCH(int, kind);
        QFETCH(int, complexity);
        QFETCH(unsigned, seed);
        QFETCH(QList<double>, edges);
        QFETCH(double, height);
        QFETCH(QString, shown);
        QFETCH(QString, answer);
        const MSolidsSettings s = solidsSettings(complexity, 0, 3, {kind});
        auto set = generatorWithSettings<MSolidsGenerator>(s);
        threadSrand(seed);
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        QVERIFY(q);
        QList<double> drawn{set->edgeA(), set->edgeB(), set->edgeC()};
        // The generator may hold the edges in another order, so they are sorted to match the
        // ascending lists in the table.
        std::sort(drawn.begin(), drawn.end());
        QCOMPARE(drawn, edges);
        QCOMPARE(set->height(), height);
        QList<SolidLabel> labels;
        bool bad = false;
        collectSolidLabels(solidFigure(*q), QString(), &labels, &bad);
        QVERIFY(!bad);
        bool found = false;
        // Makes sure that the rounded length really stands on the figure. The answer that follows
        // is only fair to a student who can read that number.
        for (const SolidLabel& l : labels)
            found = found || l.value == exactFromNumberText(shown);
        QVERIFY2(found, qPrintable(shown));
        QCOMPARE(solidListText(q->choice(q->correctChoice())), answer);
        QVERIFY_KIT(solidsProblem(*q, s));
    }

    void solidNames()
    {
        QCOMPARE(MSolidsGenerator::solidName(1).toQString(), QStringLiteral("triangular prism"));
        QCOMPARE(MSolidsGenerator::solidName(9).toQString(), QStringLiteral("rectangular pyramid"));
        QCOMPARE(MSolidsGenerator::solidName(14).toQString(), QStringLiteral("sphere"));
        // The numbers just outside the valid range, 0 and 15, give a fixed error text, so the
        // function can be called with an unknown kind.
        QCOMPARE(MSolidsGenerator::solidName(0).toQString(), QStringLiteral("Error Q52"));
        QCOMPARE(MSolidsGenerator::solidName(15).toQString(), QStringLiteral("Error Q52"));
    }

    void sizeLimits_data()
    {
        // The list is indexed by the position of the slider, 0 to 9, so index 2 means lengths up
        // to 8 and index 9 lengths up to 100.
        addSizeLimitRows("sizeIndex", {5, 6, 8, 10, 12, 14, 20, 30, 50, 100});
    }
    void sizeLimits()
    {
        QFETCH(int, sizeIndex);
        QFETCH(int, limit);
        QCOMPARE(MSolidsSettings::sizeLimitOf(sizeIndex), limit);
        // Prisms by description are used because their edges and height are the lengths drawn up
        // to the limit, and the generator exposes them after each question.
        auto set = generatorWithSettings<MSolidsGenerator>(solidsSettings(1, 1, sizeIndex, {2, 3}));
        QCOMPARE(set->sizeLimit(), limit);
        threadSrand(unsigned(sizeIndex + 20));
        bool reached = false;
        for (int i = 0; i < 200; ++i) {
            std::unique_ptr<MExpQuestion> q(set->generateQuestion());
            QVERIFY(q);
            const double largest = std::max({set->edgeA(), set->edgeB(), set->height()});
            QVERIFY(largest <= limit);
            // Staying below the limit is not enough. It must also be met exactly once in 200
            // questions, or a generator that stopped one short would pass.
            reached = reached || largest == limit;
        }
        QVERIFY(reached);
    }

    // Stored settings that break the dialog's rules are brought back to them on loading.
    void loadingKeepsTheRules_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("given");
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<int>("loadedGiven");
        QTest::addColumn<QList<int>>("loadedKinds");
        QTest::newRow("volume of unmeasured kinds") << 1 << 0 << QList<int>{4, 5, 6, 10, 11, 12} << 0 << QList<int>{12};
        // Neither solid has a surface area question, so both are dropped, and the square prism is
        // switched on in their place. The settings thus keep at least one solid.
        QTest::newRow("nothing left") << 2 << 0 << QList<int>{4, 9} << 0 << QList<int>{2};
        QTest::newRow("description of kinds without one") << 1 << 1 << QList<int>{1, 7, 8} << 1 << QList<int>{8};
        // Here the way of giving the solid yields and not the choice of solids: naming needs a
        // diagram, so given goes back to 0 and both kinds stay.
        QTest::newRow("naming by description") << 0 << 1 << QList<int>{1, 14} << 0 << QList<int>{1, 14};
    }
    void loadingKeepsTheRules()
    {
        QFETCH(int, complexity);
        QFETCH(int, given);
        QFETCH(QList<int>, kinds);
        QFETCH(int, loadedGiven);
        QFETCH(QList<int>, loadedKinds);
        MSolidsSettings stored = solidsSettings(complexity, given, 4, {});
        for (int kind : kinds)
            stored.useFigure[kind] = 1;
        MSolidsGenerator original;
        // Assigning the settings part directly goes round the dialog's rules, so the bytes written
        // really contain the combination that loading has to put right.
        static_cast<MSolidsSettings&>(original) = stored;
        MSolidsGenerator copy;
        serializeFrom(copy, serializedBytes(original));
        QCOMPARE(copy.given, loadedGiven);
        for (int kind = 1; kind <= MSolidsSettings::KindCount; ++kind)
            QCOMPARE(copy.useFigure[kind], int(loadedKinds.contains(kind)));
        QCOMPARE(copy.dialog()->given, loadedGiven);
        // The corrected settings must also be usable: the loaded copy generates questions, and
        // they are checked against its own settings.
        QVERIFY_KIT(generateTopicQuestions(copy, solidsRun(20, 3, copy)));
    }

    void storage()
    {
        const MSolidsSettings s = solidsSettings(2, 1, 9, {2, 3, 8, 12, 13, 14});
        auto set = generatorWithSettings<MSolidsGenerator>(s);
        QVERIFY_KIT(settingsBlockProblem(*set, "01000000 00000000 09000000 01000000 00000000 01000000 01000000 "
                                               "00000000 00000000 00000000 00000000 01000000 00000000 00000000 "
                                               "00000000 01000000 01000000 01000000 02000000"));
        QVERIFY_KIT(futureVersionProblem(*set, 18));
        QVERIFY_KIT(cloneEquivalenceProblem(*set, solidsRun(15, 3, s)));
        QVERIFY_KIT(commaDecimalProblem(*set, solidsRun(15, 4, s)));
        QVERIFY_KIT(savedAndReloadedProblem(*set, solidsRun(5, 6, s)));
        // A second set of settings runs the clone and decimal comma checks with diagrams, since
        // the first one works with descriptions and draws no figure.
        const MSolidsSettings diagram = solidsSettings(1, 0, 3, {1, 7, 9, 13});
        auto diagramSet = generatorWithSettings<MSolidsGenerator>(diagram);
        QVERIFY_KIT(cloneEquivalenceProblem(*diagramSet, solidsRun(15, 5, diagram)));
        QVERIFY_KIT(commaDecimalProblem(*diagramSet, solidsRun(15, 7, diagram)));
        QVERIFY_KIT(classRecordProblem("MSolidsGenerator"));
    }

    void hostileStoredSettings()
    {
        MSolidsGenerator set;
        QList<StoredSetting> fields = {{"multipleChoice", 1}, {"sizeIndex", 9}, {"given", 1}};
        static const char* const names[] = {"useFigure1",  "useFigure2",  "useFigure3",  "useFigure4",  "useFigure5",
                                            "useFigure6",  "useFigure7",  "useFigure8",  "useFigure9",  "useFigure10",
                                            "useFigure11", "useFigure12", "useFigure13", "useFigure14"};
        for (const char* name : names)
            fields.append({name, 1});
        fields.append({"complexity", 2});
        // The questions are generated under the altered values without solidsProblem, so no
        // formula from above is applied to them.
        QVERIFY_KIT(hostileSettingsProblem(set, fields, kindRun(MSolidsGenerator::IdentityKind, 2, 52, AnswerCheck())));
    }

    void dialogIsBoundToItsForm()
    {
        MSolidsGenerator set;
        MSolidsOptions* dialog = set.dialog();
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard", "freeResponse",
                     "multipleChoice", "directions", "preview", "moreExamples", "groupBox_Options", "label_5",
                     "rangeLabel", "numRange", "groupBox_Given_", "IDC_DIAGRAM", "IDC_DESCRIPTION",
                     "groupBox_Figures_to_use_", "groupBox_Complexity", "IDC_IDENTIFY", "IDC_VOLUME", "IDC_AREA"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Solids"));
        // The highest position is 9 because the slider is an index into the ten size limits and
        // not a length.
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 9);
        QCOMPARE(child<QRadioButton>(dialog, "IDC_IDENTIFY")->text(), QStringLiteral("Identify each figure"));
        QCOMPARE(child<QWidget>(dialog, "preview")->minimumWidth(), 427);
        // The grid of solids, as the check boxes are placed.
        auto* grid = child<QGridLayout>(dialog, "gridLayout");
        const QList<std::tuple<const char*, const char*, int, int>> cells = {
            {"IDC_TRIANGULARPRISM", "Triangular prism", 0, 0}, {"IDC_TRIANGULARPYRAMID", "Triangular pyramid", 0, 1},
            {"IDC_CYLINDER", "Cylinder", 0, 2},                {"IDC_SQUAREPRISM", "Square prism", 1, 0},
            {"IDC_SQUAREPYRAMID", "Square pyramid", 1, 1},     {"IDC_CONE", "Cone", 1, 2},
            {"IDC_RECTANGULARPRISM", "Rectangular prism", 2, 0},
            {"IDC_RECTANGULARPYRAMID", "Rectangular pyramid", 2, 1},
            {"IDC_SPHERE", "Sphere", 2, 2},                    {"IDC_TRAPEZOIDALPRISM", "Trapezoidal prism", 3, 0},
            {"IDC_PENTAGONALPYRAMID", "Pentagonal pyramid", 3, 1}, {"IDC_PENTAGONALPRISM", "Pentagonal prism", 4, 0},
            {"IDC_HEXAGONALPYRAMID", "Hexagonal pyramid", 4, 1},   {"IDC_HEXAGONALPRISM", "Hexagonal prism", 5, 0}};
        for (const auto& [name, text, row, column] : cells) {
            auto* box = child<QCheckBox>(dialog, name);
            QCOMPARE(box->text(), QString::fromUtf8(text));
            // Row and column start at -1, and Qt leaves them unchanged for a widget that is not in
            // the layout. A misplaced or missing box therefore fails the comparison instead of
            // matching cell 0, 0.
            int r = -1, c = -1, rs = 0, cs = 0;
            grid->getItemPosition(grid->indexOf(box), &r, &c, &rs, &cs);
            QCOMPARE(r, row);
            QCOMPARE(c, column);
        }
        // Called with false it fills the controls from the dialog's fields; the two buttons
        // checked below reflect the settings the generator was constructed with.
        dialog->transferData(false);
        QVERIFY(child<QRadioButton>(dialog, "IDC_DIAGRAM")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "IDC_IDENTIFY")->isChecked());
    }

    // Identifying forces a diagram and greys out both Given buttons; the volume then keeps it.
    void identifyForcesADiagram()
    {
        auto set = generatorWithSettings<MSolidsGenerator>(solidsSettings(1, 1, 4, {2, 12}));
        MSolidsOptions* dialog = set->dialog();
        dialog->transferData(false);
        // The rules are applied by hand here because the controls were filled by code and not by a
        // click.
        dialog->applyOptionRules();
        QVERIFY(child<QRadioButton>(dialog, "IDC_DESCRIPTION")->isChecked());
        child<QRadioButton>(dialog, "IDC_IDENTIFY")->click();
        QVERIFY(child<QRadioButton>(dialog, "IDC_DIAGRAM")->isChecked());
        QVERIFY(!child<QRadioButton>(dialog, "IDC_DIAGRAM")->isEnabled());
        QVERIFY(!child<QRadioButton>(dialog, "IDC_DESCRIPTION")->isEnabled());
        QCOMPARE(dialog->given, 0);
        child<QRadioButton>(dialog, "IDC_VOLUME")->click();
        QVERIFY(child<QRadioButton>(dialog, "IDC_DIAGRAM")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "IDC_DESCRIPTION")->isEnabled());
        // The description chosen at the start is not brought back. Leaving the naming mode frees
        // the buttons, but the diagram stays until someone clicks.
        QCOMPARE(dialog->given, 0);
    }

    // Which solids may be checked for each measure and way of giving it.
    void enabledSolids_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QList<int>>("enabled");
        QTest::newRow("surface area, diagram") << QStringList{"IDC_AREA"}
                                               << QList<int>{1, 2, 3, 7, 8, 12, 13, 14};
        // The surface area is clicked first to switch the rectangular pyramid off, so that the way
        // back to the volume can be observed.
        QTest::newRow("volume, diagram") << QStringList{"IDC_AREA", "IDC_VOLUME"}
                                         << QList<int>{1, 2, 3, 7, 8, 9, 12, 13, 14};
        QTest::newRow("volume, description") << QStringList{"IDC_VOLUME", "IDC_DESCRIPTION"}
                                             << QList<int>{2, 3, 8, 12, 13, 14};
        QTest::newRow("identify") << QStringList{"IDC_AREA", "IDC_IDENTIFY"}
                                  << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    }
    void enabledSolids()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QList<int>, enabled);
        // Indexed by kind, hence the null in slot 0. The order is that of the kinds and differs
        // from the rows and columns of the form.
        static const char* const boxes[] = {nullptr,
                                            "IDC_TRIANGULARPRISM",   "IDC_SQUAREPRISM",      "IDC_RECTANGULARPRISM",
                                            "IDC_TRAPEZOIDALPRISM",  "IDC_PENTAGONALPRISM",  "IDC_HEXAGONALPRISM",
                                            "IDC_TRIANGULARPYRAMID", "IDC_SQUAREPYRAMID",    "IDC_RECTANGULARPYRAMID",
                                            "IDC_PENTAGONALPYRAMID", "IDC_HEXAGONALPYRAMID", "IDC_CYLINDER",
                                            "IDC_CONE",              "IDC_SPHERE"};
        MSolidsGenerator set;
        MSolidsOptions* dialog = set.dialog();
        dialog->transferData(false);
        // The clicks run in order and through the buttons themselves, so the dialog's own handlers
        // do the work and no rule is called from here.
        for (const QString& click : clicks)
            child<QRadioButton>(dialog, click.toLatin1().constData())->click();
        for (int kind = 1; kind <= MSolidsSettings::KindCount; ++kind) {
            auto* box = child<QCheckBox>(dialog, boxes[kind]);
            QVERIFY2(box->isEnabled() == enabled.contains(kind), boxes[kind]);
            // A greyed box must be cleared as well, in the control and in the field behind it, or
            // a solid that can't be asked for would remain among the settings.
            if (!box->isEnabled()) {
                QVERIFY2(!box->isChecked(), boxes[kind]);
                QCOMPARE(dialog->useFigure[kind], 0);
            }
        }
        // Back to the volume the rectangular pyramid is enabled again, but stays off.
        if (clicks == QStringList{"IDC_AREA", "IDC_VOLUME"}) {
            QVERIFY(!child<QCheckBox>(dialog, "IDC_RECTANGULARPYRAMID")->isChecked());
            QCOMPARE(dialog->useFigure[9], 0);
        }
    }

    // Unchecking the last solid checks the square prism at once.
    void lastSolidStaysChecked()
    {
        auto set = generatorWithSettings<MSolidsGenerator>(solidsSettings(0, 0, 4, {13}));
        MSolidsOptions* dialog = set->dialog();
        dialog->transferData(false);
        // The cone is the one solid enabled, so this click would leave none. The field of the
        // square prism is tested along with its box, since the field is what the generator
        // receives.
        child<QCheckBox>(dialog, "IDC_CONE")->click();
        QVERIFY(child<QCheckBox>(dialog, "IDC_SQUAREPRISM")->isChecked());
        QCOMPARE(dialog->useFigure[2], 1);
        QCOMPARE(dialog->useFigure[13], 0);
    }

    void sliderShowsTheLimit()
    {
        MSolidsGenerator set;
        MSolidsOptions* dialog = set.dialog();
        dialog->transferData(false);
        // The watch starts after the controls were filled, so that a refresh it reports comes from
        // moving the slider.
        PreviewWatch preview(dialog);
        child<QSlider>(dialog, "numRange")->triggerAction(QAbstractSlider::SliderToMinimum);
        // The comparison is retried while events are processed, because the label may be updated
        // only after control returns to the event loop.
        QTRY_COMPARE(rangeLabelText(dialog), QStringLiteral("5"));
        QVERIFY(preview.refreshed());
        child<QSlider>(dialog, "numRange")->triggerAction(QAbstractSlider::SliderToMaximum);
        QTRY_COMPARE(rangeLabelText(dialog), QStringLiteral("100"));
        QCOMPARE(dialog->sizeIndex, 9);
    }

    void previewFollowsControls_data()
    {
        QTest::addColumn<QString>("control");
        for (const char* name : {"IDC_VOLUME", "IDC_AREA", "IDC_TRIANGULARPRISM", "IDC_SPHERE", "IDC_HEXAGONALPRISM",
                                 "multipleChoice", "freeResponse"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void previewFollowsControls()
    {
        QFETCH(QString, control);
        MSolidsGenerator set;
        MSolidsOptions* dialog = set.dialog();
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        // The cast to the common base class lets one line click radio buttons and check boxes
        // alike.
        child<QAbstractButton>(dialog, control.toLatin1().constData())->click();
        QVERIFY(preview.refreshed());
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");   // multipleChoice, sizeIndex, given, complexity
        QTest::addColumn<QList<int>>("off");
        QTest::addColumn<QString>("range");
        // The last column is the limit behind the size index: index 2 shows 8, and the two rows
        // below, with 3 and 6, show 10 and 20.
        QTest::newRow("easy") << "easy" << QList<int>{1, 2, 0, 0} << QList<int>{} << "8";
        QTest::newRow("medium") << "medium" << QList<int>{1, 3, 0, 1} << QList<int>{4, 5, 6, 10, 11} << "10";
        QTest::newRow("hard") << "hard" << QList<int>{1, 6, 0, 2} << QList<int>{4, 5, 6, 9, 10, 11} << "20";
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        QFETCH(QList<int>, off);
        QFETCH(QString, range);
        MSolidsGenerator set;
        MSolidsOptions* dialog = set.dialog();
        // The starting point has another size index, another way of giving the solid and another
        // choice of solids than the three presets, so a preset that left one of these untouched
        // would be noticed.
        MSolidsSettings before = solidsSettings(2, 1, 9, {3});
        before.multipleChoice = 1;
        const MSolidsSettings after = settingsWith(before, solidsSettingsFields, 0, expected);
        QVERIFY_KIT(presetProblem<SolidsFields>(dialog, *dialog, solidsSettingsFields, button.toLatin1().constData(),
                                                before, after));
        QVERIFY(child<QRadioButton>(dialog, "multipleChoice")->isChecked());
        QCOMPARE(rangeLabelText(dialog), range);
        // The solids are not in the table of fields, so they are compared here. A kind outside the
        // "off" list has to be on, which also shows that the preset widened the single solid it
        // started with.
        for (int kind = 1; kind <= MSolidsSettings::KindCount; ++kind)
            QCOMPARE(dialog->useFigure[kind], int(!off.contains(kind)));
    }

    // One solid of every kind to name, and every measured kind with its labels, for a person to
    // look at.
    void worksheetPicture()
    {
        QList<MGenerator*> sets;
        for (int kind = 1; kind <= MSolidsSettings::KindCount; ++kind)
            sets << worksheetSet<MSolidsGenerator>(1, unsigned(kind), [kind](MSolidsGenerator& g) {
                static_cast<MSolidsSettings&>(g) = solidsSettings(0, 0, 3, {kind});
            });
        for (int complexity = 1; complexity <= 2; ++complexity) {
            for (int kind = 1; kind <= MSolidsSettings::KindCount; ++kind) {
                // Solids that can't be measured from a diagram are left out, so the measured part
                // of the sheet has fewer entries than the naming part.
                if (!MSolidsSettings::kindAllowed(kind, complexity, 0))
                    continue;
                // The seed differs for each pair of kind and complexity: three steps per kind
                // leave room for the added 1 or 2.
                sets << worksheetSet<MSolidsGenerator>(2, unsigned(kind * 3 + complexity),
                                                       [kind, complexity](MSolidsGenerator& g) {
                                                           static_cast<MSolidsSettings&>(g) =
                                                               solidsSettings(complexity, 0, 3, {kind});
                                                       });
            }
        }
        QVERIFY_KIT(worksheetWrittenProblem(QStringLiteral("solids"), sets, QStringLiteral("Solids"), 1));
    }
};

VELTO_TEST_CLASS(TstSolids)

#include "tst_solids.moc"
