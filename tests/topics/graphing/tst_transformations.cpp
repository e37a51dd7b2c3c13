// Transformations: the test applies the rule of the identity record itself (translation,
// reflection across x = c or y = c, rotation by 90°, -90° or 180° about the origin) to the
// figure's vertices with integer arithmetic and compares with the image of the answer: the
// coordinate list, the vertices of the answer graph, or the image shown for task 0. Distractors
// must give another image; in task 0 the test reads each distractor rule back and applies it.

#include "graphingchecks.h"
#include "labelcheck.h"
#include "mpolygon.h"
#include "mtransformationsgenerator.h"
#include "topictestkit.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

using TransformSettings = MTransformationsSettings;

TransformSettings transformSettings(int task, int given, std::initializer_list<int> figures,
                                    std::initializer_list<int> kinds, int notation = 0, int reflectAbout = 1,
                                    int direction = 2)
{
    TransformSettings s;
    s.p_bMultipleChoice = 1;
    s.p_nTaskType = task;
    s.p_nGiven = given;
    s.p_nRuleNotation = notation;
    s.p_nReflectAbout = reflectAbout;
    s.p_nRotateDirection = direction;
    const auto* f = figures.begin();
    s.p_bSinglePoint = f[0];
    s.p_bTriangles = f[1];
    s.p_bQuadrilaterals = f[2];
    const auto* k = kinds.begin();
    s.p_bTranslations = k[0];
    s.p_bReflections = k[1];
    s.p_bRotations = k[2];
    return s;
}

using TransformPoint = QPair<int, int>;

// A rule as the test applies it.
struct TransformRule
{
    int kind = 0;      // 1 translation, 2 reflection, 3 rotation
    int a = 0, b = 0;  // translation dx, dy; reflection: a 0 for x = b, 1 for y = b; rotation: a degrees
    bool ok = false;

    TransformPoint apply(TransformPoint p) const
    {
        const int x = p.first, y = p.second;
        switch (kind) {
        case 1:
            return {x + a, y + b};
        case 2:
            return a == 0 ? TransformPoint{2 * b - x, y} : TransformPoint{x, 2 * b - y};
        default:
            if (a == 90)
                return {-y, x};
            if (a == -90)
                return {y, -x};
            return {-x, -y};
        }
    }
};

// The rule of the identity record: kind, then the two transformation parameters.
TransformRule transformRuleOf(const MExpQuestion& q)
{
    TransformRule rule;
    rule.kind = q.identityConstant(1);
    const int p1 = q.identityConstant(5), p2 = q.identityConstant(6);
    rule.ok = true;
    if (rule.kind == 1) {
        rule.a = p1;
        rule.b = p2;
    } else if (rule.kind == 2) {
        // Ends (c, -100) and (c, 100), or (-100, c) and (100, c), keyed x·100 + y.
        if (p2 - p1 == 200) {
            rule.a = 0;
            rule.b = (p1 + p2) / 200;
        } else if (p2 - p1 == 20000) {
            rule.a = 1;
            rule.b = (p1 + p2) / 2;
        } else {
            rule.ok = false;
        }
    } else if (rule.kind == 3) {
        rule.a = p1;
        rule.ok = p1 == 90 || p1 == -90 || p1 == 180;
    } else {
        rule.ok = false;
    }
    return rule;
}

QString transformNormalized(QString text)
{
    text.replace(QChar(0x2212), QLatin1Char('-'));
    text.replace(QChar(0x2019), QLatin1Char('\''));
    return text;
}

// Labelled points "A(1, -2)" / "A'(…)" of a text, in order.
QList<QPair<QString, TransformPoint>> transformLabelledPoints(const QString& text)
{
    static const QRegularExpression point(QStringLiteral("([A-Z]'?)\\W*\\(\\s*(-?\\d+)\\s*,\\s*(-?\\d+)\\s*\\)"));
    QList<QPair<QString, TransformPoint>> points;
    for (auto it = point.globalMatch(transformNormalized(text)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        points.append({m.captured(1), {m.captured(2).toInt(), m.captured(3).toInt()}});
    }
    return points;
}

// The vertices of the polygons below a shape (in graph units by scale), those of the colour only
// when colour >= 0.
QList<QList<TransformPoint>> transformPolygons(const MShape* shape, double scale, int colour = -1)
{
    QList<QList<TransformPoint>> polygons;
    if (!shape)
        return polygons;
    for (int i = 0; i < shape->childCount(); ++i) {
        const MGeometryElement* child = shape->childAt(i);
        if (const auto* polygon = dynamic_cast<const MPolygon*>(child)) {
            if (colour >= 0 && polygon->style().colorBgr() != colour)
                continue;
            QList<TransformPoint> vertices;
            for (int v = 1; v <= polygon->count(); ++v) {
                const MPoint p = polygon->vertex(v);
                vertices.append({int(std::lround(p.x / scale)), int(std::lround(p.y / scale))});
            }
            polygons.append(vertices);
        } else if (const auto* inner = dynamic_cast<const MShape*>(child)) {
            polygons += transformPolygons(inner, scale, colour);
        }
    }
    return polygons;
}

QSet<TransformPoint> transformSetOf(const QList<TransformPoint>& points)
{
    return QSet<TransformPoint>(points.begin(), points.end());
}

QString transformPointsText(const QSet<TransformPoint>& points)
{
    QStringList parts;
    for (const TransformPoint& p : points)
        parts << QStringLiteral("(%1, %2)").arg(p.first).arg(p.second);
    parts.sort();
    return parts.join(QLatin1Char(' '));
}

// The rule a task-0 choice states in words, read back.
TransformRule transformRuleFromWords(const QString& raw)
{
    const QString text = transformNormalized(raw).simplified();
    TransformRule rule;
    rule.ok = true;
    if (text.contains(QLatin1String("translation"))) {
        rule.kind = 1;
        static const QRegularExpression step(QStringLiteral("(\\d+) units? (right|left|up|down)"));
        for (auto it = step.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const int n = m.captured(1).toInt();
            const QString way = m.captured(2);
            if (way == QLatin1String("right"))
                rule.a = n;
            else if (way == QLatin1String("left"))
                rule.a = -n;
            else if (way == QLatin1String("up"))
                rule.b = n;
            else
                rule.b = -n;
        }
    } else if (text.contains(QLatin1String("reflection"))) {
        rule.kind = 2;
        static const QRegularExpression line(QStringLiteral("([xy])\\s*=\\s*(-?\\d+)"));
        const QRegularExpressionMatch m = line.match(text);
        if (text.contains(QLatin1String("the y-axis"))) {
            rule.a = 0;
        } else if (text.contains(QLatin1String("the x-axis"))) {
            rule.a = 1;
        } else if (m.hasMatch()) {
            rule.a = m.captured(1) == QLatin1String("x") ? 0 : 1;
            rule.b = m.captured(2).toInt();
        } else {
            rule.ok = false;
        }
    } else if (text.contains(QLatin1String("rotation"))) {
        rule.kind = 3;
        rule.a = text.contains(QLatin1String("180")) ? 180 : text.contains(QLatin1String("counterclockwise")) ? 90 : -90;
    } else {
        rule.ok = false;
    }
    return rule;
}

// The expected words of a rule.
QString transformRuleWords(const TransformRule& rule)
{
    if (rule.kind == 1) {
        QString text = QStringLiteral("translation: ");
        const auto units = [](int n) { return std::abs(n) == 1 ? QStringLiteral("unit") : QStringLiteral("units"); };
        if (rule.a != 0)
            text += QStringLiteral("%1 %2 %3 ").arg(std::abs(rule.a)).arg(units(rule.a), rule.a > 0 ? "right" : "left")
                    + (rule.b != 0 ? QStringLiteral("and ") : QString());
        if (rule.b != 0)
            text += QStringLiteral("%1 %2 %3").arg(std::abs(rule.b)).arg(units(rule.b), rule.b > 0 ? "up" : "down");
        return text.trimmed();
    }
    if (rule.kind == 3)
        return rule.a == 180 ? QStringLiteral("rotation 180\u00B0 about the origin")
                             : QStringLiteral("rotation 90\u00B0 %1 about the origin")
                                   .arg(rule.a == 90 ? QStringLiteral("counterclockwise") : QStringLiteral("clockwise"));
    return QString();
}

constexpr double transformQuestionScale = 2880.0 / 10;
constexpr double transformAnswerScale = 1872.0 / 10;

// The figure of the question: its labelled vertices (given as points) or its vertex set (on a
// graph).
struct TransformFigure
{
    QList<QPair<QString, TransformPoint>> labelled;
    QList<TransformPoint> vertices;
};

QString transformCheck(const MExpQuestion& q, const TransformSettings& s)
{
    const TransformRule rule = transformRuleOf(q);
    if (!rule.ok)
        return QStringLiteral("the identity holds no rule");
    const QString questionText = topickit::listPlainText(q.questionMath());
    TransformFigure figure;
    QList<QPair<QString, TransformPoint>> shownImage;
    if (s.p_nGiven == 1) {
        const auto all = transformLabelledPoints(questionText);
        for (const auto& p : all) {
            if (p.first.endsWith(QLatin1Char('\'')))
                shownImage.append(p);
            else
                figure.labelled.append(p);
        }
        for (const auto& p : figure.labelled)
            figure.vertices.append(p.second);
    } else {
        const MShape* graph = nullptr;
        for (int i = 0; i < q.questionMath().count() && !graph; ++i) {
            if (const MVerticalList* lines = q.questionMath().at(i)->verticalList()) {
                for (int l = 0; l < lines->lineCount() && !graph; ++l)
                    graph = graphingShapeOf(lines->line(l));
            } else {
                graph = q.questionMath().at(i)->shape();
            }
        }
        if (!graph && q.workShape())
            graph = q.workShape();
        const auto polygons = transformPolygons(graph, transformQuestionScale);
        if (polygons.isEmpty())
            return QStringLiteral("no figure on the question graph");
        figure.vertices = polygons.first();
        if (s.p_nTaskType == 0) {
            const auto blue = transformPolygons(graph, transformQuestionScale, 0xFF0000);
            if (blue.size() != 1)
                return QStringLiteral("no image shown in blue");
            for (const TransformPoint& p : blue.first())
                shownImage.append({QString(), p});
        }
    }
    if (figure.vertices.isEmpty() || figure.vertices.size() > 4)
        return QStringLiteral("%1 figure vertices").arg(figure.vertices.size());
    // The identity's vertex keys are those of the first three vertices.
    for (int i = 0; i < std::min(3, int(figure.vertices.size())); ++i) {
        if (s.p_nGiven == 1
            && q.identityConstant(2 + i) != figure.vertices[i].first * 100 + figure.vertices[i].second)
            return QStringLiteral("vertex key %1 is not the figure's").arg(i);
    }
    QSet<TransformPoint> expected;
    QHash<QString, TransformPoint> expectedByLetter;
    for (const TransformPoint& p : figure.vertices) {
        if (std::abs(p.first) > 5 || std::abs(p.second) > 5)
            return QStringLiteral("the figure leaves the grid");
        const TransformPoint t = rule.apply(p);
        if (std::abs(t.first) > 5 || std::abs(t.second) > 5)
            return QStringLiteral("the image leaves the grid");
        expected.insert(t);
    }
    for (const auto& p : figure.labelled)
        expectedByLetter.insert(p.first + QLatin1Char('\''), rule.apply(p.second));
    if (rule.kind == 1 && rule.a == 0 && rule.b == 0)
        return QStringLiteral("a translation by (0, 0)");

    // The image as the answer (tasks 1 and 2) or the question (task 0) shows it.
    const auto imageOfChoice = [&](int i) -> QSet<TransformPoint> {
        if (s.p_nTaskType == 2) {
            QList<TransformPoint> points;
            for (const auto& p : transformLabelledPoints(topickit::listPlainText(*q.choice(i))))
                points.append(p.second);
            return transformSetOf(points);
        }
        const auto polygons = transformPolygons(graphingShapeOf(q.choice(i)), transformAnswerScale);
        return polygons.size() == 1 ? transformSetOf(polygons.first()) : QSet<TransformPoint>();
    };
    if (s.p_nTaskType == 0) {
        QList<TransformPoint> shown;
        for (const auto& p : shownImage)
            shown.append(p.second);
        if (transformSetOf(shown) != expected)
            return QStringLiteral("the image shown %1 is not %2").arg(transformPointsText(transformSetOf(shown)),
                                                                       transformPointsText(expected));
        for (const auto& p : shownImage) {
            if (!p.first.isEmpty() && expectedByLetter.value(p.first) != p.second)
                return QStringLiteral("image vertex %1 carries another letter").arg(p.first);
        }
        const QString answer = topickit::listPlainText(*q.choice(q.correctChoice()));
        if (s.p_nRuleNotation == 0 && rule.kind != 2 && transformNormalized(answer).simplified() != transformRuleWords(rule))
            return QStringLiteral("the rule reads %1, expected %2").arg(answer, transformRuleWords(rule));
        if (s.p_nRuleNotation == 0) {
            for (int i = 0; i < 5; ++i) {
                const TransformRule read = transformRuleFromWords(topickit::listPlainText(*q.choice(i)));
                if (!read.ok)
                    return QStringLiteral("choice %1 states no rule").arg(i);
                QSet<TransformPoint> image;
                for (const TransformPoint& p : figure.vertices)
                    image.insert(read.apply(p));
                if ((image == expected) != (i == q.correctChoice()))
                    return i == q.correctChoice() ? QStringLiteral("the answer's rule gives another image")
                                                  : QStringLiteral("distractor %1 gives the answer's image").arg(i);
            }
        }
        return QString();
    }
    for (int i = 0; i < 5; ++i) {
        const QSet<TransformPoint> image = imageOfChoice(i);
        if ((image == expected) != (i == q.correctChoice()))
            return i == q.correctChoice()
                       ? QStringLiteral("the answer's image %1 is not %2").arg(transformPointsText(image), transformPointsText(expected))
                       : QStringLiteral("distractor %1 shows the answer's image").arg(i);
    }
    if (s.p_nTaskType == 2) {
        const auto answer = transformLabelledPoints(topickit::listPlainText(*q.choice(q.correctChoice())));
        for (const auto& p : answer) {
            if (!expectedByLetter.isEmpty() && expectedByLetter.value(p.first) != p.second)
                return QStringLiteral("image vertex %1 carries another letter").arg(p.first);
        }
        // A reflected polygon lists its image from the second letter on.
        if (rule.kind == 2 && figure.labelled.size() > 1 && !answer.isEmpty()
            && answer.first().first != figure.labelled[1].first + QLatin1Char('\''))
            return QStringLiteral("the reflected image starts at %1").arg(answer.first().first);
    }
    if (s.p_nTaskType == 1) {
        // The red image on the answer overlay, in the work graph's units.
        const auto red = transformPolygons(q.answerShape(), transformQuestionScale, 255);
        if (red.size() != 1 || transformSetOf(red.first()) != expected)
            return QStringLiteral("the answer overlay does not show the image");
    }
    return QString();
}

TopicRun transformRun(const TransformSettings& s, int count, unsigned seed)
{
    return kindRun(MTransformationsGenerator::IdentityKind, count, seed,
                   [s](const MExpQuestion& q) { return transformCheck(q, s); });
}

const QList<StoredSetting> transformStoredFields = {
    {"p_bMultipleChoice", 1}, {"p_nGiven", 1},      {"p_nRuleNotation", 2}, {"p_nReflectAbout", 1},
    {"p_nRotateDirection", 2}, {"p_nTaskType", 2},   {"p_bSinglePoint", 1},  {"p_bTriangles", 1},
    {"p_bQuadrilaterals", 1}, {"p_bTranslations", 1}, {"p_bReflections", 1}, {"p_bRotations", 1}};

} // namespace

Q_DECLARE_METATYPE(MTransformationsSettings)

class TstTransformations : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MTransformationsGenerator", "MTransformationTranslationGenerator", "MTransformationReflectionGenerator", "MTransformationRotationGenerator"}); }
    void keysAtEveryPreset()
    {
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return transformRun(dynamic_cast<MTransformationsGenerator&>(set), 0, 0); }));
    }

    void answers_data()
    {
        QTest::addColumn<TransformSettings>("settings");
        QTest::addColumn<unsigned>("seed");
        for (int task = 0; task <= 2; ++task) {
            for (int given = 0; given <= 1; ++given) {
                QTest::addRow("task %d, given %d, all", task, given)
                    << transformSettings(task, given, {1, 1, 1}, {1, 1, 1}, 0, given) << 7700u + task * 10 + given;
            }
        }
        QTest::newRow("task 0, points, reflections on the axes")
            << transformSettings(0, 1, {1, 1, 1}, {0, 1, 0}, 0, 0) << 7701u;
        QTest::newRow("task 2, points, arrow notation") << transformSettings(2, 1, {1, 1, 1}, {1, 0, 0}, 1) << 7721u;
        QTest::newRow("task 0, points, displacement") << transformSettings(0, 1, {0, 1, 1}, {1, 0, 1}, 2) << 7701u;
        QTest::newRow("task 0, points, presets of the easy kind")
            << transformSettings(0, 1, {1, 0, 0}, {1, 1, 1}, 0, 0, 0) << 7701u;
        // The first quadrilateral's vertices lie symmetric about y = x: a quarter turn and a
        // reflection across the y-axis put them in the same places, joined in another order.
        for (const int task : {0, 2}) {
            QTest::addRow("task %d, points, a quadrilateral whose vertices two rules share", task)
                << transformSettings(task, 1, {0, 0, 1}, {0, 1, 1}) << 4117u;
        }
    }
    // A few hundred questions per task against the test's own transformation of the figure.
    void answers()
    {
        QFETCH(TransformSettings, settings);
        QFETCH(unsigned, seed);
        auto generator = generatorWithSettings<MTransformationsGenerator>(settings);
        QVERIFY_KIT(generateTopicQuestions(*generator, transformRun(settings, 200, seed)));
    }

    // Rotations counterclockwise only: 90 and 180; distractors rotations for their first 20
    // attempts; a point at the origin is never rotated nor reflected on the axes only; a point on
    // the x-axis is reflected across the y-axis.
    void kindsAndPoints()
    {
        auto rotations = generatorWithSettings<MTransformationRotationGenerator>(
            transformSettings(2, 1, {1, 1, 1}, {0, 0, 1}, 0, 1, 0));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*rotations, transformRun(*rotations, 150, 7800), &questions));
        bool rotatedPoint = false;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            QCOMPARE(q->identityConstant(1), 3);
            QVERIFY(q->identityConstant(5) == 90 || q->identityConstant(5) == 180);
            const auto points = transformLabelledPoints(topickit::listPlainText(q->questionMath()));
            if (points.size() == 1) {
                rotatedPoint = true;
                QVERIFY(!(points[0].second.first == 0 && points[0].second.second == 0));
            }
        }
        QVERIFY(rotatedPoint);

        auto axes = generatorWithSettings<MTransformationsGenerator>(transformSettings(2, 1, {1, 0, 0}, {0, 1, 1}, 0, 0));
        QVERIFY_KIT(generateTopicQuestions(*axes, transformRun(*axes, 300, 7801), &questions));
        int onXAxis = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const auto points = transformLabelledPoints(topickit::listPlainText(q->questionMath()));
            QVERIFY(!points.isEmpty());
            const TransformPoint p = points.first().second;
            QVERIFY2(!(p.first == 0 && p.second == 0), qPrintable(topickit::describe(*q)));
            if (q->identityConstant(1) == 2 && p.second == 0) {
                ++onXAxis;
                // The y-axis: ends (0, -100) and (0, 100).
                QCOMPARE(q->identityConstant(5), -100);
                QCOMPARE(q->identityConstant(6), 100);
            }
        }
        QVERIFY(onXAxis > 0);
    }

    // A point question first, then polygons: the polygons' distractors are not held to the point
    // rule; words: "unit" for 1, no "and " or trailing blank for a horizontal move.
    void pointFlagAndWords()
    {
        auto generator = generatorWithSettings<MTransformationsGenerator>(transformSettings(0, 1, {1, 0, 0}, {1, 0, 0}));
        threadSrand(7810);
        std::unique_ptr<MExpQuestion> point(generator->generateQuestion());
        QVERIFY(point);
        QVERIFY(generator->pointFigure());
        generator->dialog()->p_bSinglePoint = 0;
        generator->dialog()->p_bTriangles = 1;
        std::unique_ptr<MExpQuestion> triangle(generator->generateQuestion());
        QVERIFY(triangle);
        QVERIFY(!generator->pointFigure());

        TopicQuestions questions;
        auto words = generatorWithSettings<MTransformationsGenerator>(transformSettings(0, 1, {1, 1, 1}, {1, 0, 0}));
        QVERIFY_KIT(generateTopicQuestions(*words, transformRun(*words, 300, 7811), &questions));
        bool horizontal = false;
        bool single = false;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const QString rule = transformNormalized(topickit::listPlainText(*q->choice(q->correctChoice())));
            if (q->identityConstant(6) == 0) {
                horizontal = true;
                QVERIFY2(!rule.contains(QLatin1String("and")) && !rule.endsWith(QLatin1Char(' ')), qPrintable(rule));
            }
            if (std::abs(q->identityConstant(5)) == 1) {
                single = true;
                QVERIFY2(rule.contains(QLatin1String(" unit ")) || rule.contains(QLatin1String(" unit left"))
                             || rule.contains(QLatin1String(" unit right")),
                         qPrintable(rule));
            }
        }
        QVERIFY(horizontal && single);
    }

    // The reflected image of triangle ABC starts at B' and each image vertex carries the letter of
    // the vertex it came from (the check applies the reflection itself).
    void reflectedLetters()
    {
        const TransformSettings settings = transformSettings(2, 1, {0, 1, 0}, {0, 1, 0}, 0, 1);
        auto generator = generatorWithSettings<MTransformationReflectionGenerator>(settings);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, transformRun(settings, 100, 7820), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const auto figure = transformLabelledPoints(topickit::listPlainText(q->questionMath()));
            const auto image = transformLabelledPoints(topickit::listPlainText(*q->choice(q->correctChoice())));
            QCOMPARE(figure.size(), 3);
            QCOMPARE(image.size(), 3);
            QCOMPARE(image[0].first, figure[1].first + QLatin1Char('\''));
            QSet<QString> letters;
            for (const auto& p : image)
                letters.insert(p.first);
            QCOMPARE(letters.size(), 3);
        }
    }

    // Seeds whose planes once left a letter on a line, in multiple choice: a plane of the question
    // or of a choice where a letter has no free place is drawn again, and a gridline that a letter's
    // place meets is cut under it.
    void lettersClearAtSeeds_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<unsigned>("seed");
        // A choice's plane: its letter on the y-axis, on a side of the image, on a gridline.
        const auto add = [](const char* name, const char* preset, unsigned seed) {
            QTest::addRow("%s/%s/%u", name, preset, seed) << QByteArray(name) << QString::fromLatin1(preset) << seed;
        };
        add("MTransformationTranslationGenerator", "factory", 1006);
        add("MTransformationReflectionGenerator", "factory", 5764);
        // Places the estimate found free, where a gridline runs just inside the letter's ink.
        add("MTransformationsGenerator", "factory", 3538);
        add("MTransformationRotationGenerator", "factory", 3559);
        // The question's plane: an image letter over a side of the figure.
        for (const char* name : {"MTransformationsGenerator", "MTransformationTranslationGenerator",
                                 "MTransformationReflectionGenerator", "MTransformationRotationGenerator"}) {
            for (const unsigned seed : {2136u, 3115u})
                add(name, "hard", seed);
        }
    }
    void lettersClearAtSeeds()
    {
        QFETCH(QByteArray, className);
        QFETCH(QString, preset);
        QFETCH(unsigned, seed);
        QVERIFY_KIT(labelcheck::seedCollisionsProblem(className, preset, seed));
    }

    void subclassesAndStorage_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QList<int>>("kinds");
        QTest::newRow("all") << QByteArray("MTransformationsGenerator") << QList<int>{1, 1, 1, 2};
        QTest::newRow("translations") << QByteArray("MTransformationTranslationGenerator") << QList<int>{1, 0, 0, 0};
        QTest::newRow("reflections") << QByteArray("MTransformationReflectionGenerator") << QList<int>{0, 1, 0, 0};
        QTest::newRow("rotations") << QByteArray("MTransformationRotationGenerator") << QList<int>{0, 0, 1, 0};
    }
    // Each class starts with its presets and stores the base block under its own name.
    void subclassesAndStorage()
    {
        QFETCH(QByteArray, className);
        QFETCH(QList<int>, kinds);
        QVERIFY_KIT(classRecordProblem(className.constData()));
        std::unique_ptr<CObject> made(findRuntimeClass(className.constData())->createObject());
        auto* set = dynamic_cast<MTransformationsGenerator*>(made.get());
        QVERIFY(set);
        QCOMPARE((QList<int>{set->p_bTranslations, set->p_bReflections, set->p_bRotations, set->p_nRotateDirection}), kinds);
        if (kinds[3] == 0)
            QCOMPARE(set->dialog()->p_bSinglePoint, 0);
        QCOMPARE(set->dialog()->p_bRotations, kinds[2]);
        QCOMPARE(set->directions().toQString(), QStringLiteral("DIRECTIONS NOT SET"));
        QCOMPARE(set->description().toQString(), QStringLiteral("Transformations in the Coordinate Plane"));
        const QByteArray golden = QByteArray("01000000 00000000 00000000 00000000 01000000 ")
                                  + QByteArray::number(kinds[3]).rightJustified(2, '0')
                                  + "000000 01000000 00000000 01000000 01000000 0" + QByteArray::number(kinds[0])
                                  + "000000 0" + QByteArray::number(kinds[1]) + "000000 0" + QByteArray::number(kinds[2])
                                  + "000000";
        QVERIFY_KIT(settingsBlockProblem(*set, golden.constData()));
        QVERIFY_KIT(futureVersionProblem(*set, 12));
        const TransformSettings plain = *set;
        QVERIFY_KIT(savedAndReloadedProblem(*set, transformRun(plain, 4, 7830)));
        QVERIFY_KIT(cloneEquivalenceProblem(*set, transformRun(plain, 6, 7831)));
        QVERIFY_KIT(commaDecimalProblem(*set, transformRun(plain, 6, 7832)));
    }

    // Hostile stored values load and generate or fail cleanly; flags all off come back as the
    // dialog's rule (Translations, Triangles), choices out of range are clamped.
    void hostileAndClampedSettings()
    {
        MTransformationsGenerator generator;
        TransformSettings loose = generator;
        QVERIFY_KIT(hostileSettingsProblem(generator, transformStoredFields,
                                           kindRun(MTransformationsGenerator::IdentityKind, 2, 7840, AnswerCheck())));
        auto none = generatorWithSettings<MTransformationsGenerator>(transformSettings(9, -3, {0, 0, 0}, {0, 0, 0}, 7, 5));
        QString problem;
        std::unique_ptr<MGenerator> copy(topickit::storedCopy(*none, &problem));
        QVERIFY2(copy, qPrintable(problem));
        auto* loaded = dynamic_cast<MTransformationsGenerator*>(copy.get());
        QCOMPARE((QList<int>{loaded->p_nTaskType, loaded->p_nGiven, loaded->p_nRuleNotation, loaded->p_nReflectAbout,
                             loaded->p_bTranslations, loaded->p_bTriangles, loaded->dialog()->p_bTranslations}),
                 (QList<int>{2, 0, 2, 1, 1, 1, 1}));
        Q_UNUSED(loose);
        QVERIFY_KIT(generateFromStoredSet(*none, kindRun(MTransformationsGenerator::IdentityKind, 5, 7841, AnswerCheck())));
        // Working settings without any figure (the dialog never leaves them so): the draws give
        // up, the question is null and one warning is logged.
        auto stuck = generatorWithSettings<MTransformationsGenerator>(transformSettings(1, 0, {0, 0, 0}, {1, 0, 0}));
        ScopedLog log;
        threadSrand(7842);
        std::unique_ptr<MExpQuestion> q(stuck->generateQuestion());
        QVERIFY(!q);
        QCOMPARE(log.messages("(W) ").filter(QStringLiteral("cannot make a question")).size(), 1);
    }
};

VELTO_TEST_CLASS(TstTransformations)
#include "tst_transformations.moc"
