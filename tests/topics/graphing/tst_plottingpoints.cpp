// Plotting points: the points a question lists or draws read back (planes converted from drawing
// units), the quadrant names, plotted points and coordinates of the answers checked against them
// with the test's own arithmetic; letters, spaces, the dialog's rules and presets, the stored
// settings and the identity record.

#include "archivehelpers.h"
#include "graphingchecks.h"
#include "labelcheck.h"
#include "mdocument.h"
#include "mlabel.h"
#include "mplottingpointsgenerator.h"
#include "mpointelement.h"
#include "mpreferences.h"
#include "mverticallist.h"
#include "recordingsink.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

using PlottingSettings = MPlottingPointsSettings;

// Colours are 0x00BBGGRR.
constexpr int plottingBlue = 0xFF0000;
constexpr int plottingRed = 0x0000FF;

PlottingSettings plottingSettings(int complexity, int pointsChoice, int rangeChoice, int firstQuadrant, int graph,
                                  int multipleChoice)
{
    PlottingSettings s;
    s.p_nComplexity = complexity;
    s.p_nPointsChoice = pointsChoice;
    s.p_nRangeChoice = rangeChoice;
    s.p_bFirstQuadrantOnly = firstQuadrant;
    s.p_bProvideGraph = graph;
    s.p_bMultipleChoice = multipleChoice;
    return s;
}

// A point as a question shows it: its letter (or a blank) and its coordinates.
struct PlottingPoint
{
    QChar letter;
    double x = 0;
    double y = 0;
    int colour = -1;

    bool at(double px, double py) const { return std::abs(x - px) < 1e-6 && std::abs(y - py) < 1e-6; }
};

QString plottingPointText(const PlottingPoint& p)
{
    return QStringLiteral("%1(%2, %3)").arg(p.letter.isNull() ? QString() : QString(p.letter)).arg(p.x).arg(p.y);
}

// The lettered pairs a list shows, lines of vertical lists included.
void plottingCollectPairs(const MMathList& list, QList<PlottingPoint>& out)
{
    QChar letter;
    for (int i = 0; i < list.count(); ++i) {
        const MMathObject* item = list.at(i);
        if (const MVerticalList* lines = item->verticalList()) {
            for (int k = 0; k < lines->lineCount(); ++k)
                plottingCollectPairs(*lines->line(k), out);
        } else if (const MOrderedPair* pair = item->orderedPair()) {
            int x = 0;
            int y = 0;
            if (!pair->x().integerValue(&x) || !pair->y().integerValue(&y))
                x = y = INT_MIN;
            out.append({letter, double(x), double(y)});
            letter = QChar();
        } else if (item->expression()) {
            const QString text = item->plainText().toQString();
            letter = text.size() == 1 ? text.at(0) : QChar();
        }
    }
}

QList<PlottingPoint> plottingPairsOf(const MMathList& list)
{
    QList<PlottingPoint> out;
    plottingCollectPairs(list, out);
    return out;
}

// The region names of a quadrant answer by letter (a blank letter for a single point).
QMap<QChar, QString> plottingRegionsOf(const MMathList& list)
{
    QMap<QChar, QString> regions;
    if (list.count() == 1 && list.at(0)->text())
        regions.insert(QChar(), list.at(0)->plainText().toQString());
    for (int i = 0; i < list.count(); ++i) {
        const MVerticalList* lines = list.at(i)->verticalList();
        for (int k = 0; lines && k < lines->lineCount(); ++k) {
            const MMathList* line = lines->line(k);
            if (line->count() == 3)
                regions.insert(line->at(0)->plainText().toQString().at(0), line->at(2)->plainText().toQString());
        }
    }
    return regions;
}

// The test's own region name of a point.
QString plottingRegion(double x, double y)
{
    if (x == 0 && y == 0)
        return QStringLiteral("origin");
    if (x == 0)
        return QStringLiteral("y-axis");
    if (y == 0)
        return QStringLiteral("x-axis");
    if (x > 0)
        return y > 0 ? QStringLiteral("I") : QStringLiteral("IV");
    return y > 0 ? QStringLiteral("II") : QStringLiteral("III");
}

// The dots of a plane in units (twips over twipsPerUnit, or the plane's own mapping), each with
// the letter of the label set 80 twips diagonally away from it. letters counts those labels.
QList<PlottingPoint> plottingDotsOf(const MShape* shape, double twipsPerUnit, int* letters = nullptr)
{
    QList<PlottingPoint> dots;
    QList<MPoint> places;
    if (!shape)
        return dots;
    GraphingUnits units;
    units.graph = dynamic_cast<const MGeometryGraph*>(shape);
    units.twipsPerUnit = twipsPerUnit;
    for (int i = 0; i < shape->childCount(); ++i) {
        if (const auto* dot = dynamic_cast<const MPointElement*>(shape->childAt(i))) {
            const QPointF u = units(dot->point());
            dots.append({QChar(), std::round(u.x() * 1e6) / 1e6, std::round(u.y() * 1e6) / 1e6,
                         dot->style().colorBgr()});
            places.append(dot->point());
        }
    }
    int labelCount = 0;
    for (int i = 0; i < shape->childCount(); ++i) {
        const auto* label = dynamic_cast<const MLabel*>(shape->childAt(i));
        if (!label)
            continue;
        // Away from the origin, or along another diagonal where that is taken.
        for (int d = 0; d < dots.size(); ++d) {
            const double off = 80 / std::sqrt(2.0);
            if (std::abs(std::abs(label->anchor().x - places[d].x) - off) < 0.5
                && std::abs(std::abs(label->anchor().y - places[d].y) - off) < 0.5) {
                dots[d].letter = topickit::listPlainText(label->content()).at(0);
                ++labelCount;
            }
        }
    }
    if (letters)
        *letters = labelCount;
    return dots;
}

// The labels and points other than its own dot that a letter meets, by the ink painted.
QStringList plottingLetterMeets(const MShape& plane, const MLabel& letter, const MPointElement* own,
                                int* laterLetters = nullptr, const MLabel* moving = nullptr)
{
    QStringList met;
    const QList<MGeometryElement*> children = plane.children();
    for (const MLabel* other : MShape::labelList(&plane)) {
        if (other == &letter || other == moving || !letter.extentsOverlap(*other, 0, 1))
            continue;
        met << (other->name().isEmpty() ? topickit::listPlainText(other->content()) : other->name().toQString());
        if (laterLetters && other->name().isEmpty()
            && children.indexOf(const_cast<MLabel*>(other)) > children.indexOf(const_cast<MLabel*>(&letter)))
            ++*laterLetters;
    }
    for (const MGeometryElement* child : children) {
        const auto* dot = dynamic_cast<const MPointElement*>(child);
        if (dot && dot != own && letter.extentsOverlap(*dot, 0, 1))
            met << QStringLiteral("the point at (%1, %2)").arg(dot->point().x).arg(dot->point().y);
    }
    return met;
}

// A point's letter that meets another label (letter, tick label, axis name) or another point
// while one of the four diagonal places beside its point is free. A clash with a letter placed
// later is that letter's to avoid.
QString plottingLabelClash(const MShape* plane)
{
    if (!plane)
        return QString();
    const double off = 80 / std::sqrt(2.0);
    for (const MGeometryElement* child : plane->children()) {
        const auto* letter = dynamic_cast<const MLabel*>(child);
        if (!letter || !letter->name().isEmpty())
            continue;
        const MPointElement* own = nullptr;
        for (const MGeometryElement* sibling : plane->children()) {
            const auto* dot = dynamic_cast<const MPointElement*>(sibling);
            if (dot && std::abs(std::abs(letter->anchor().x - dot->point().x) - off) < 0.5
                && std::abs(std::abs(letter->anchor().y - dot->point().y) - off) < 0.5)
                own = dot;
        }
        int later = 0;
        const QStringList met = plottingLetterMeets(*plane, *letter, own, &later);
        if (met.isEmpty() || !own || later == met.size())
            continue;
        for (double sx : {-1.0, 1.0}) {
            for (double sy : {-1.0, 1.0}) {
                MLabel moved(*letter);
                moved.setAnchor(MPoint(own->point().x + sx * off, own->point().y + sy * off));
                moved.setDirection(MVector(sx, sy).unit());
                if (plottingLetterMeets(*plane, moved, own, nullptr, letter).isEmpty())
                    return QStringLiteral("%1 meets %2 though it has room")
                        .arg(topickit::listPlainText(letter->content()), met.join(QStringLiteral(", ")));
            }
        }
    }
    return QString();
}

// Both hold the same points with the same letters, in any order.
QString plottingSamePointsProblem(const QList<PlottingPoint>& shown, const QList<PlottingPoint>& expected,
                                  const char* what)
{
    QStringList a;
    QStringList b;
    for (const PlottingPoint& p : shown)
        a << plottingPointText(p);
    for (const PlottingPoint& p : expected)
        b << plottingPointText(p);
    a.sort();
    b.sort();
    if (a != b)
        return QStringLiteral("%1 shows %2, the question %3").arg(QLatin1String(what), a.join(' '), b.join(' '));
    return QString();
}

int plottingCount(const PlottingSettings& s)
{
    static const int counts[] = {1, 3, 5, 10};
    return counts[s.p_nPointsChoice];
}

// The answer of one question against the points it lists or draws; also the points' range, the
// letters and the space after.
QString plottingKeyProblem(const MExpQuestion& q, const PlottingSettings& s)
{
    const int n = plottingCount(s);
    const int r = MPlottingPointsGenerator::rangeOf(s.p_nRangeChoice);
    // A plane's side is r × s twips for the window −r..r (first quadrant: half of it for 0..r), so a
    // unit is s/2 twips either way.
    const double scale = MPlottingPointsGenerator::scaleOf(s.p_nRangeChoice, false) / 2;
    const bool lettered = n > 1 || s.p_nComplexity == 2;
    const MMathList* key = q.choice(q.correctChoice());
    const MShape* planes[] = {graphingShapeOf(&q.questionMath()), q.workShape(), q.answerShape(),
                              q.multipleChoiceShape(), graphingShapeOf(key),
                              graphingShapeOf(&q.specialFreeResponseAnswer())};
    for (const MShape* plane : planes) {
        const QString clash = plottingLabelClash(plane);
        if (!clash.isEmpty())
            return clash;
    }
    QList<PlottingPoint> points;
    if (s.p_nComplexity == 2) {
        int labels = 0;
        points = plottingDotsOf(graphingShapeOf(&q.questionMath()), scale, &labels);
        if (labels != n)
            return QStringLiteral("the plane has %1 labels for %2 points").arg(labels).arg(n);
        for (const PlottingPoint& p : points) {
            if (p.colour != plottingBlue)
                return QStringLiteral("a point drawn in %1").arg(p.colour, 0, 16);
        }
    } else {
        points = plottingPairsOf(q.questionMath());
    }
    if (points.size() != n)
        return QStringLiteral("%1 points, not %2").arg(points.size()).arg(n);
    QString letters;
    for (int i = 0; i < n; ++i) {
        const PlottingPoint& p = points[i];
        const int lo = s.p_bFirstQuadrantOnly ? 0 : -r;
        if (p.x < lo || p.x > r || p.y < lo || p.y > r || p.x != std::round(p.x) || p.y != std::round(p.y))
            return QStringLiteral("point %1 outside %2..%3").arg(plottingPointText(p)).arg(lo).arg(r);
        if (s.p_nComplexity == 0 && p.x == 0 && p.y == 0)
            return QStringLiteral("a quadrant question holds the origin");
        for (int j = 0; j < i; ++j) {
            if (points[j].at(p.x, p.y))
                return QStringLiteral("the point %1 twice").arg(plottingPointText(p));
        }
        if (lettered == p.letter.isNull())
            return QStringLiteral("point %1 lettered wrongly").arg(plottingPointText(p));
        letters += p.letter;
    }
    if (lettered) {
        // Consecutive capitals without O, X and Y, upwards or downwards.
        QString sorted = letters;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < sorted.size(); ++i) {
            if (QStringLiteral("OXY").contains(sorted[i]) || (i > 0 && sorted[i].unicode() != sorted[i - 1].unicode() + 1))
                return QStringLiteral("the letters %1").arg(letters);
        }
    }

    int expectedSpace = 0;
    if (s.p_nComplexity != 1)
        expectedSpace = 1300;
    else if (!s.p_bProvideGraph)
        expectedSpace = int(std::lround(r * MPlottingPointsGenerator::scaleOf(s.p_nRangeChoice, s.p_bFirstQuadrantOnly)));
    if (s.p_bMultipleChoice)
        expectedSpace = 400;
    if (expectedSpace != 0 && q.spaceAfter() != expectedSpace)
        return QStringLiteral("space after %1, not %2").arg(q.spaceAfter()).arg(expectedSpace);

    if (s.p_nComplexity == 0) {
        const QMap<QChar, QString> regions = plottingRegionsOf(*key);
        if (regions.size() != n)
            return QStringLiteral("%1 region names for %2 points").arg(regions.size()).arg(n);
        for (const PlottingPoint& p : points) {
            if (regions.value(p.letter) != plottingRegion(p.x, p.y))
                return QStringLiteral("%1 named %2").arg(plottingPointText(p), regions.value(p.letter));
        }
        if (n == 1) {
            // Five different names of the six.
            const QStringList names = {"I", "II", "III", "IV", "x-axis", "y-axis"};
            for (int i = 0; i < 5; ++i) {
                if (!names.contains(graphingChoiceText(q, i)))
                    return QStringLiteral("choice %1 is %2").arg(i).arg(graphingChoiceText(q, i));
            }
        }
        if (s.p_bProvideGraph) {
            const MVerticalList* lines = q.questionMath().count() == 1 ? q.questionMath().at(0)->verticalList() : nullptr;
            if (!lines || lines->lineCount() != 2 || !graphingShapeOf(lines->line(1)))
                return QStringLiteral("no blank plane under the points");
        }
        return QString();
    }
    if (s.p_nComplexity == 2)
        return plottingSamePointsProblem(plottingPairsOf(*key), points, "the answer");

    // Plot: the answer plane of black points at the reduced scale.
    const double f = s.p_nRangeChoice == 2 ? 0.41 : 0.65;
    const MShape* answerPlane = graphingShapeOf(key);
    if (n == 1) {
        const QString text = graphingCorrectText(q);
        if (!text.startsWith(QLatin1String("Point")) || text.size() != 6)
            return QStringLiteral("the answer is %1").arg(text);
        // The letter names the true point in the figure of five blue points.
        int labels = 0;
        const QList<PlottingPoint> figure = plottingDotsOf(q.multipleChoiceShape(), scale, &labels);
        if (figure.size() != 5 || labels != 5)
            return QStringLiteral("the choice figure has %1 points and %2 labels").arg(figure.size()).arg(labels);
        QStringList choiceLetters;
        for (int i = 0; i < 5; ++i)
            choiceLetters << graphingChoiceText(q, i).mid(5);
        for (const PlottingPoint& p : figure) {
            if (p.colour != plottingBlue || !choiceLetters.contains(QString(p.letter)))
                return QStringLiteral("figure point %1").arg(plottingPointText(p));
            if ((p.letter == text.at(5)) != p.at(points[0].x, points[0].y))
                return QStringLiteral("figure point %1, the question's %2").arg(plottingPointText(p), plottingPointText(points[0]));
        }
        answerPlane = graphingShapeOf(&q.specialFreeResponseAnswer());
    }
    QList<PlottingPoint> drawn = plottingDotsOf(answerPlane, scale * f);
    for (const PlottingPoint& p : drawn) {
        if (p.colour != 0)
            return QStringLiteral("an answer point drawn in %1").arg(p.colour, 0, 16);
    }
    QString problem = plottingSamePointsProblem(drawn, points, "the answer plane");
    if (!problem.isEmpty() || !s.p_bProvideGraph)
        return problem;
    if (!q.workShape() || !q.answerShape())
        return QStringLiteral("no plane to draw on");
    if (!plottingDotsOf(q.workShape(), scale).isEmpty())
        return QStringLiteral("the plane to draw on holds points");
    drawn = plottingDotsOf(q.answerShape(), scale);
    for (const PlottingPoint& p : drawn) {
        if (p.colour != plottingRed)
            return QStringLiteral("an overlay point drawn in %1").arg(p.colour, 0, 16);
    }
    return plottingSamePointsProblem(drawn, points, "the answer overlay");
}

TopicRun plottingRun(const PlottingSettings& s, int count, unsigned seed)
{
    return kindRun(MPlottingPointsGenerator::IdentityKind, count, seed,
                   [s](const MExpQuestion& q) { return plottingKeyProblem(q, s); });
}

const QList<StoredSetting> plottingStoredFields = {{"p_bMultipleChoice", 1}, {"p_nRangeChoice", 2},
                                                   {"p_nPointsChoice", 3},   {"p_bProvideGraph", 1},
                                                   {"p_bFirstQuadrantOnly", 1}, {"p_nComplexity", 2}};

QList<int> plottingFieldsOf(const PlottingSettings& s)
{
    return {s.p_bMultipleChoice, s.p_nRangeChoice, s.p_nPointsChoice, s.p_bProvideGraph, s.p_bFirstQuadrantOnly,
            s.p_nComplexity};
}

// One set of two questions at every option the dialog gives (the quadrant's and the coordinates'
// own rules kept) at the range and format (choices shown, 0: free response), laid out on the paper
// at the default margins as printing lays it out: each question whose box leaves the printable
// area, showing fewer choices than asked for, or with its key naming a choice not shown, and each
// choice letter not drawn inside its question's box on its page. Only the ten points to read off a
// 20-unit plane may drop the fifth choice: the plane with five lists of ten pairs is taller than
// the page.
QString plottingPageProblem(int rangeChoice, int choices, int paper)
{
    MPreferences preferences;
    preferences.setDefaults();
    preferences.defaultPageSize = paper;
    preferences.defaultPageOrientation = 0;
    MDocument document;
    document.reset(preferences);
    struct Set
    {
        MGenerator* set;
        QString name;
        int leastShown;
    };
    QList<Set> sets;
    unsigned seed = 9400;
    // In multiple choice a set is also made in free response and switched, as "Change all to
    // multiple choice" does.
    auto addSet = [&](const PlottingSettings& s, bool switched) {
        auto set = generatorWithSettings<MPlottingPointsGenerator>(s);
        fillSet(*set, 2, ++seed);
        if (switched)
            set->setQuestionFormat(QuestionMultipleChoice);
        if (choices > 0)
            set->setNumChoicesAll(choices);
        const QString name = QStringLiteral("complexity %1, %2 points%3%4%5")
                                 .arg(s.p_nComplexity)
                                 .arg(plottingCount(s))
                                 .arg(s.p_bFirstQuadrantOnly ? QStringLiteral(", first quadrant") : QString())
                                 .arg(s.p_bProvideGraph ? QStringLiteral(", plane") : QString())
                                 .arg(switched ? QStringLiteral(", switched") : QString());
        const bool tallest = choices == 5 && rangeChoice == 2 && s.p_nComplexity == 2 && plottingCount(s) == 10;
        sets.append({set.get(), name, tallest ? 4 : choices});
        document.sets().addTail(set.release());
    };
    for (int complexity = 0; complexity <= 2; ++complexity) {
        for (int points = 0; points <= 3; ++points) {
            for (int firstQuadrant = 0; firstQuadrant <= (complexity == 0 ? 0 : 1); ++firstQuadrant) {
                for (int graph = complexity == 2 ? 1 : 0; graph <= 1; ++graph) {
                    addSet(plottingSettings(complexity, points, rangeChoice, firstQuadrant, graph, choices > 0), false);
                    if (choices > 0)
                        addSet(plottingSettings(complexity, points, rangeChoice, firstQuadrant, graph, 0), true);
                }
            }
        }
    }
    document.renumberQuestionSets();
    const int pages = int(std::ceil(document.measurePages(true, false)));
    QList<QList<RecordingSink::Text>> texts;
    for (int page = 1; page <= pages; ++page) {
        RecordingImageContext drawn;
        document.drawPage(drawn.ctx.get(), page, false, true, nullptr, false);
        texts.append(drawn.sink.texts);
    }
    const MIntRect content = document.pageContentRect();
    QStringList problems;
    for (const auto& [set, setName, leastShown] : sets) {
        if (set->questionCount() != 2)
            problems << QStringLiteral("%1: %2 questions").arg(setName).arg(set->questionCount());
        for (int k = 0; k < set->questionCount(); ++k) {
            const MPlacement& placed = set->questionAt(k)->placement();
            const MIntRect box = placed.rect();
            const QString name = QStringLiteral("%1, question %2").arg(setName).arg(k + 1);
            if (placed.page < 1 || placed.page > pages) {
                problems << QStringLiteral("%1 on page %2 of %3").arg(name).arg(placed.page).arg(pages);
                continue;
            }
            if (box.left < content.left || box.right > content.right || box.top > content.top
                || box.bottom < content.bottom)
                problems << QStringLiteral("%1 spans x %2..%3, y %4..%5, the printable area x %6..%7, y %8..%9")
                                .arg(name).arg(box.left).arg(box.right).arg(box.top).arg(box.bottom)
                                .arg(content.left).arg(content.right).arg(content.top).arg(content.bottom);
            // The question shows every choice asked for, the key among them.
            const MExpQuestion* q = set->questionAt(k);
            const int shown = choices > 0 ? q->numChoices() : 0;
            if (choices > 0 && q->format() != QuestionMultipleChoice)
                problems << QStringLiteral("%1 is in format %2").arg(name).arg(q->format());
            else if (choices > 0 && (shown < leastShown || shown > choices || q->correctChoice() < 0 || q->correctChoice() >= shown))
                problems << QStringLiteral("%1 shows %2 of %3 choices, the key is %4")
                                .arg(name).arg(shown).arg(choices).arg(QChar('A' + q->correctChoice()));
            for (int i = 0; i < shown; ++i) {
                const QString letter = QStringLiteral("%1)  ").arg(QChar('A' + i));
                bool inside = false;
                for (const RecordingSink::Text& text : texts[placed.page - 1]) {
                    const int x = int(text.point.x());
                    const int y = int(-text.point.y());
                    inside = inside || (text.text == letter && x >= box.left && x < box.right && y <= box.top
                                        && y > box.bottom);
                }
                if (!inside)
                    problems << QStringLiteral("%1: choice %2 not drawn in it").arg(name, letter.trimmed());
            }
        }
    }
    if (sets.isEmpty())
        problems << QStringLiteral("no set");
    return problems.join(QLatin1Char('\n'));
}

} // namespace

Q_DECLARE_METATYPE(MPlottingPointsSettings)

class TstPlottingPoints : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MPlottingPointsGenerator"}); }
    void keysAtEveryPreset()
    {
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return plottingRun(dynamic_cast<MPlottingPointsGenerator&>(set), 0, 0); }));
    }

    void answers_data()
    {
        QTest::addColumn<PlottingSettings>("settings");
        // complexity, points, range, first quadrant, graph, multiple choice
        QTest::newRow("quadrant, one point, choices") << plottingSettings(0, 0, 0, 0, 0, 1);
        QTest::newRow("quadrant, five points, plane") << plottingSettings(0, 2, 1, 0, 1, 0);
        QTest::newRow("quadrant, ten points, 20 units") << plottingSettings(0, 3, 2, 0, 1, 1);
        QTest::newRow("plot, one point, plane") << plottingSettings(1, 0, 0, 0, 1, 0);
        QTest::newRow("plot, one point, first quadrant") << plottingSettings(1, 0, 1, 1, 0, 1);
        QTest::newRow("plot, five points, first quadrant") << plottingSettings(1, 2, 1, 1, 1, 0);
        QTest::newRow("plot, ten points, no plane") << plottingSettings(1, 3, 0, 0, 0, 1);
        QTest::newRow("plot, three points, 20 units") << plottingSettings(1, 1, 2, 1, 1, 1);
        QTest::newRow("coordinates, one point") << plottingSettings(2, 0, 1, 0, 1, 1);
        QTest::newRow("coordinates, ten points, 20 units") << plottingSettings(2, 3, 2, 0, 1, 0);
        QTest::newRow("coordinates, five points, first quadrant") << plottingSettings(2, 2, 0, 1, 1, 1);
    }
    // The answer of every question is what its points give; every distractor differs from it.
    void answers()
    {
        QFETCH(PlottingSettings, settings);
        auto generator = generatorWithSettings<MPlottingPointsGenerator>(settings);
        QVERIFY_KIT(generateTopicQuestions(*generator, plottingRun(settings, 200, 9100 + settings.p_nComplexity)));
    }

    // Texts, the one-point choices of a quadrant question, and the trailing space of the set.
    void textsAndSpace_data()
    {
        QTest::addColumn<PlottingSettings>("settings");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("trailing");
        QTest::newRow("quadrant") << plottingSettings(0, 1, 0, 0, 0, 0) << "State the quadrant or axis that each point lies in: "
                                  << "State the quadrant or axis that each point lies in." << "Quadrants of Points" << 1300;
        QTest::newRow("plot, plane") << plottingSettings(1, 1, 1, 0, 1, 0) << "Plot each point: " << "Plot each point."
                                     << "Plotting Points" << 480;
        QTest::newRow("plot, no plane") << plottingSettings(1, 1, 1, 1, 0, 0) << "Plot each point: " << "Plot each point."
                                        << "Plotting Points" << 2160;
        QTest::newRow("plot, no plane, 5 units") << plottingSettings(1, 1, 0, 0, 0, 0) << "Plot each point: "
                                                 << "Plot each point." << "Plotting Points" << 3168;
        QTest::newRow("coordinates, choices") << plottingSettings(2, 0, 1, 0, 1, 1) << "State the coordinates of each point: "
                                              << "State the coordinates of each point."
                                              << "Writing the Coordinates of Points" << 400;
    }
    void textsAndSpace()
    {
        QFETCH(PlottingSettings, settings);
        QFETCH(QString, prompt);
        QFETCH(QString, directions);
        QFETCH(QString, description);
        QFETCH(int, trailing);
        auto generator = generatorWithSettings<MPlottingPointsGenerator>(settings);
        QVERIFY(generator->directions().isEmpty());
        threadSrand(31);
        std::unique_ptr<MExpQuestion> q(generator->generateQuestion());
        QVERIFY(q);
        QCOMPARE(q->labelText().toQString(), prompt);
        QCOMPARE(generator->directions().toQString(), directions);
        QCOMPARE(generator->description().toQString(), description);
        QCOMPARE(generator->spaceTrailing(), trailing);
    }

    // A set switched between the formats gets the space after that a set made in that format gets:
    // a plot question on 20 units kept the room to draw its plane in (20 units of 216 twips) under
    // its choices and ran off the page.
    void spaceAfterSwitching_data()
    {
        QTest::addColumn<PlottingSettings>("settings");
        QTest::addColumn<int>("freeResponse");
        QTest::newRow("plot, no plane, 20 units") << plottingSettings(1, 2, 2, 0, 0, 0) << 8640;
        QTest::newRow("coordinates") << plottingSettings(2, 1, 0, 0, 1, 0) << 1300;
    }
    void spaceAfterSwitching()
    {
        QFETCH(PlottingSettings, settings);
        QFETCH(int, freeResponse);
        auto generator = generatorWithSettings<MPlottingPointsGenerator>(settings);
        fillSet(*generator, 2, 9500);
        for (const auto& [format, space] :
             {std::pair(QuestionMultipleChoice, 400), std::pair(QuestionFreeResponse, freeResponse)}) {
            generator->setQuestionFormat(format);
            QCOMPARE(generator->spaceTrailing(), space);
            for (int k = 0; k < generator->questionCount(); ++k) {
                QCOMPARE(generator->questionAt(k)->format(), format);
                QCOMPARE(generator->questionAt(k)->spaceAfter(), space);
            }
        }
    }

    // A question with all its choices fits the printable area of Letter and A4 at the default
    // margins at every option; on 20 units the choice planes took a page each, so C and D were
    // laid out past the paper's end.
    void fitsThePage_data()
    {
        QTest::addColumn<int>("rangeChoice");
        QTest::addColumn<int>("choices");
        QTest::addColumn<int>("paper");
        const std::pair<const char*, int> papers[] = {{"Letter", 0}, {"A4", 7}};
        const std::pair<const char*, int> formats[] = {{"free response", 0}, {"4 choices", 4}, {"5 choices", 5}};
        for (int range = 0; range <= 2; ++range) {
            for (const auto& [format, choices] : formats) {
                for (const auto& [paper, code] : papers) {
                    QTest::addRow("%d units, %s, %s", MPlottingPointsGenerator::rangeOf(range), format, paper)
                        << range << choices << code;
                }
            }
        }
    }
    void fitsThePage()
    {
        QFETCH(int, rangeChoice);
        QFETCH(int, choices);
        QFETCH(int, paper);
        QVERIFY_KIT(plottingPageProblem(rangeChoice, choices, paper));
    }

    // A ten-point set switched to multiple choice keeps ten points; its choices are whole point
    // sets with some points moved.
    // No gridline runs through a letter on the small choice planes or the question's plane (the
    // answer drawn over the blank work plane aside: nothing of the work plane may change). Letters
    // used to sit on gridlines in nearly every choice.
    void noGridlineThroughLetters_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::newRow("factory") << QStringLiteral("factory");
        QTest::newRow("medium") << QStringLiteral("medium");
        QTest::newRow("hard") << QStringLiteral("hard");
    }
    void noGridlineThroughLetters()
    {
        QFETCH(QString, preset);
        QString problem;
        std::unique_ptr<MGenerator> set =
            presetTopicSettings("MPlottingPointsGenerator", preset, QuestionMultipleChoice, &problem);
        QVERIFY2(set, qPrintable(problem));
        QStringList found;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            threadSrand(seed);
            std::unique_ptr<MExpQuestion> q(set->generateQuestion());
            QVERIFY(q);
            for (const QString& c : labelcheck::questionCollisions(*q, seed)) {
                const bool gridline = c.contains(QLatin1String("MSimpleLineSegment \"x = "))
                                      || c.contains(QLatin1String("MSimpleLineSegment \"y = "));
                if (gridline && !c.contains(QLatin1String("work figure with its answer")))
                    found << c;
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // Letters are kept apart by the ink they paint: "V" and "W" of one choice plane touched where
    // their layout boxes did not.
    void lettersClearAtSeeds_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<unsigned>("seed");
        QTest::newRow("factory/100477") << QStringLiteral("factory") << 100477u;
        QTest::newRow("medium/100477") << QStringLiteral("medium") << 100477u;
    }
    void lettersClearAtSeeds()
    {
        QFETCH(QString, preset);
        QFETCH(unsigned, seed);
        QVERIFY_KIT(labelcheck::seedCollisionsProblem("MPlottingPointsGenerator", preset, seed));
    }

    // A letter of the answer drawn over the work plane once found a point or a number in each of
    // its four places (a point on the x-axis between two at height 1) and kept the place over the
    // point: such points are drawn again, as on the question's other planes. Questions beyond the
    // suite's seeds, one each as a worksheet of that seed starts.
    void answerLettersClearAtSeeds_data()
    {
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed : {1009550u, 1010936u, 1317392u})
            QTest::addRow("factory/%u", seed) << seed;
    }
    void answerLettersClearAtSeeds()
    {
        QFETCH(unsigned, seed);
        QString problem;
        std::unique_ptr<MGenerator> set =
            presetTopicSettings("MPlottingPointsGenerator", QStringLiteral("factory"), QuestionMultipleChoice, &problem);
        QVERIFY2(set, qPrintable(problem));
        threadSrand(seed);
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        QVERIFY(q);
        QVERIFY_KIT(plottingKeyProblem(*q, dynamic_cast<MPlottingPointsGenerator&>(*set)));
    }

    void tenPointsInMultipleChoice()
    {
        auto generator = generatorWithSettings<MPlottingPointsGenerator>(plottingSettings(2, 3, 1, 0, 1, 0));
        generator->setQuestionFormat(QuestionMultipleChoice);
        QCOMPARE(generator->dialog()->p_bMultipleChoice, 1);
        QCOMPARE(generator->dialog()->p_nPointsChoice, 3);
        TopicQuestions questions;
        const PlottingSettings s = plottingSettings(2, 3, 1, 0, 1, 1);
        QVERIFY_KIT(generateTopicQuestions(*generator, plottingRun(s, 20, 9150), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const QList<PlottingPoint> answer = plottingPairsOf(*q->choice(q->correctChoice()));
            for (int i = 0; i < 5; ++i) {
                const QList<PlottingPoint> choice = plottingPairsOf(*q->choice(i));
                QCOMPARE(choice.size(), 10);
                int moved = 0;
                for (int k = 0; k < 10; ++k)
                    moved += choice[k].at(answer[k].x, answer[k].y) ? 0 : 1;
                QVERIFY((i == q->correctChoice()) == (moved == 0));
            }
        }
    }

    // h(second) + 10 × h(first) wraps in 32 bits: far coordinates give no overflow and the
    // record keeps the bits.
    void identityWraps()
    {
        const MOrderedPair a(MExpression(17), MExpression(-20));
        const MOrderedPair b(MExpression(-19), MExpression(13));
        const std::uint32_t expected = b.hash() + 10u * a.hash();
        QCOMPARE(MPlottingPointsGenerator::pairIdentity(a, b), expected);
        auto generator = generatorWithSettings<MPlottingPointsGenerator>(plottingSettings(1, 3, 2, 0, 0, 0));
        threadSrand(41);
        std::unique_ptr<MExpQuestion> q(generator->generateQuestion());
        QVERIFY(q);
        QCOMPARE(q->identityConstant(1), 110);
        const QList<PlottingPoint> listed = plottingPairsOf(q->questionMath());
        QCOMPARE(listed.size(), 10);
        // The pairs are dealt into three columns: point i is line i / 3 of column i mod 3.
        QList<PlottingPoint> points(10);
        int j = 0;
        for (int column = 0; column < 3; ++column) {
            for (int i = column; i < 10; i += 3)
                points[i] = listed[j++];
        }
        for (int k = 0; k < 5; ++k) {
            const MOrderedPair first(MExpression(int(points[2 * k].x)), MExpression(int(points[2 * k].y)));
            const MOrderedPair second(MExpression(int(points[2 * k + 1].x)), MExpression(int(points[2 * k + 1].y)));
            QCOMPARE(std::uint32_t(q->identityConstant(k + 2)), second.hash() + 10u * first.hash());
        }
    }

    // The dialog's rules, one click after another.
    void dialogClicks()
    {
        MPlottingPointsGenerator generator;
        MPlottingPointsOptions* dialog = generator.dialog();
        // A fresh form: free response, both boxes unchecked until the exchange loads the fields.
        QVERIFY(child<QRadioButton>(dialog, "freeResponse")->isChecked());
        QVERIFY(!child<QCheckBox>(dialog, "IDC_GIVEGRAPH")->isChecked());
        QVERIFY(!child<QCheckBox>(dialog, "IDC_FIRSTQUADRANTONLY")->isChecked());
        QCOMPARE(child<QRadioButton>(dialog, "IDC_20UNITS")->text(), QStringLiteral("20 units"));
        threadSrand(51);
        generator.settingsToDialog();
        dialog->transferData(false);
        QVERIFY(child<QCheckBox>(dialog, "IDC_GIVEGRAPH")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "IDC_FIVE")->isChecked());

        const QStringList pointButtons = {"IDC_NUMBERSTATIC", "IDC_ONE", "IDC_THREE", "IDC_FIVE", "IDC_TEN"};
        const auto pointsEnabled = [&](bool on) {
            for (const QString& name : pointButtons) {
                if (dialog->findChild<QWidget*>(name)->isEnabled() != on)
                    return false;
            }
            return true;
        };
        child<QRadioButton>(dialog, "multipleChoice")->click();
        QVERIFY(child<QRadioButton>(dialog, "IDC_ONE")->isChecked());
        QCOMPARE(dialog->p_nPointsChoice, 0);
        QVERIFY(pointsEnabled(false));
        child<QRadioButton>(dialog, "freeResponse")->click();
        QVERIFY(pointsEnabled(true));
        QVERIFY(child<QRadioButton>(dialog, "IDC_ONE")->isChecked());

        auto* firstQuadrant = child<QCheckBox>(dialog, "IDC_FIRSTQUADRANTONLY");
        auto* graph = child<QCheckBox>(dialog, "IDC_GIVEGRAPH");
        QVERIFY(firstQuadrant->isChecked());
        child<QRadioButton>(dialog, "IDC_STATEQUADRANT")->click();
        QVERIFY(!firstQuadrant->isChecked() && !firstQuadrant->isEnabled());
        QCOMPARE(dialog->p_bFirstQuadrantOnly, 0);
        child<QRadioButton>(dialog, "IDC_PLOT")->click();
        QVERIFY(!firstQuadrant->isChecked() && firstQuadrant->isEnabled());

        graph->click();
        QVERIFY(!graph->isChecked());
        child<QRadioButton>(dialog, "IDC_STATECOORDINATES")->click();
        QVERIFY(graph->isChecked() && !graph->isEnabled());
        QCOMPARE(dialog->p_bProvideGraph, 1);
        child<QRadioButton>(dialog, "IDC_PLOT")->click();
        QVERIFY(graph->isChecked() && graph->isEnabled());
    }

    void presets_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<PlottingSettings>("before");
        QTest::addColumn<PlottingSettings>("after");
        QTest::newRow("easy") << QByteArray("easy") << plottingSettings(2, 3, 2, 1, 1, 0)
                              << plottingSettings(0, 0, 0, 0, 0, 0);
        QTest::newRow("easy, multiple choice") << QByteArray("easy") << plottingSettings(1, 0, 1, 1, 1, 1)
                                               << plottingSettings(0, 0, 0, 0, 0, 1);
        QTest::newRow("medium") << QByteArray("medium") << plottingSettings(0, 0, 0, 0, 0, 0)
                                << plottingSettings(1, 2, 1, 1, 1, 0);
        QTest::newRow("medium, multiple choice") << QByteArray("medium") << plottingSettings(0, 0, 0, 0, 0, 1)
                                                 << plottingSettings(1, 0, 1, 1, 1, 1);
        QTest::newRow("hard") << QByteArray("hard") << plottingSettings(0, 0, 0, 0, 0, 0)
                              << plottingSettings(2, 3, 2, 0, 1, 0);
        QTest::newRow("hard, multiple choice") << QByteArray("hard") << plottingSettings(1, 2, 0, 1, 0, 1)
                                               << plottingSettings(2, 0, 2, 0, 1, 1);
    }
    // Each preset sets its fields; the question type stays, and multiple choice ends with one point.
    void presets()
    {
        QFETCH(QByteArray, button);
        QFETCH(PlottingSettings, before);
        QFETCH(PlottingSettings, after);
        MPlottingPointsGenerator generator;
        MPlottingPointsOptions* dialog = generator.dialog();
        threadSrand(52);
        static_cast<PlottingSettings&>(*dialog) = before;
        dialog->transferData(false);
        child<QPushButton>(dialog, button.constData())->click();
        QCOMPARE(plottingFieldsOf(*dialog), plottingFieldsOf(after));
        QCOMPARE(child<QRadioButton>(dialog, "multipleChoice")->isChecked(), after.p_bMultipleChoice == 1);
        QCOMPARE(child<QCheckBox>(dialog, "IDC_GIVEGRAPH")->isEnabled(), after.p_nComplexity != 2);
    }

    // Choices no dialog gives are brought into range on load: the range choice has no answer plane
    // beyond 2.
    void clampedOnLoad()
    {
        MPlottingPointsGenerator source;
        QByteArray bytes = objectBytes(&source);
        bytes.chop(4 * 6);
        for (int v : {1, 7, -3, 1, 0, 9}) {
            for (int b = 0; b < 4; ++b)
                bytes.append(char((quint32(v) >> (8 * b)) & 0xff));
        }
        std::unique_ptr<CObject> object(loadedObject(bytes));
        auto* loaded = dynamic_cast<MPlottingPointsGenerator*>(object.get());
        QVERIFY(loaded);
        QCOMPARE(plottingFieldsOf(*loaded), (QList<int>{1, 2, 0, 1, 0, 2}));
        QCOMPARE(plottingFieldsOf(*loaded->dialog()), (QList<int>{1, 2, 0, 1, 0, 2}));
    }

    void storedSettings()
    {
        MPlottingPointsGenerator generator;
        QVERIFY_KIT(settingsBlockProblem(generator, "01000000 00000000 01000000 02000000 01000000 01000000 01000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 6));
        QVERIFY_KIT(classRecordProblem("MPlottingPointsGenerator"));
        const PlottingSettings s = plottingSettings(2, 3, 2, 0, 1, 1);
        auto other = generatorWithSettings<MPlottingPointsGenerator>(s);
        QVERIFY_KIT(settingsBlockProblem(*other, "01000000 01000000 02000000 03000000 01000000 00000000 02000000"));
        QVERIFY_KIT(savedAndReloadedProblem(*other, plottingRun(s, 6, 9201)));
        QVERIFY_KIT(cloneEquivalenceProblem(generator, plottingRun(PlottingSettings(), 10, 9202)));
        QVERIFY_KIT(commaDecimalProblem(*other, plottingRun(s, 10, 9203)));
        QVERIFY_KIT(hostileSettingsProblem(generator, plottingStoredFields,
                                           kindRun(MPlottingPointsGenerator::IdentityKind, 2, 9204, nullptr)));
    }
};

VELTO_TEST_CLASS(TstPlottingPoints)
#include "tst_plottingpoints.moc"
