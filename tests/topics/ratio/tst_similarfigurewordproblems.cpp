// Similar-figure word problems: the numbers each sentence states give the answer by the test's own
// arithmetic, the rules of shadow, scale-model and map problems, the word tables, titles and texts,
// storage with the size of numbers, copies, hostile stored settings and the options dialog.

#include "msimilarfigurewordproblemsgenerator.h"
#include "ratiowordproblemchecks.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <memory>
#include <numeric>

using namespace ratiowordchecks;

namespace {

using SimilarSettings = MSimilarFigureWordProblemsSettings;

// Shadow asked for, then height asked for.
const QStringList similarShadowSentences = {
    QStringLiteral(
        "A %g %s tall %s standing next to %s casts a %g %s shadow.  If the %s is %g %s tall, then how long is "
        "%s shadow?"),
    QStringLiteral("If a %g %s tall %s casts a %g %s long shadow, then how long is the shadow that a %g %s tall %s "
                   "casts?"),
    QStringLiteral("%s that is %g %s tall casts a shadow that is %g %s long.  Find the length of the shadow that a %g "
                   "%s %s casts."),
};
// The order of the sentences matters: the index of the matched one decides where the checks look
// for each number. Positions count every placeholder, %s as well as %g, from 0. In the first
// sentence here the height is at 0, its shadow at 4 and the second shadow at 7. Reordering or
// rewording a sentence means adjusting the positions in similarShadowProblem.
const QStringList similarHeightSentences = {
    QStringLiteral("A %g %s tall %s standing next to %s casts a %g %s shadow.  If the %s casts a shadow that is %g %s "
                   "long, then how tall is %s?"),
    QStringLiteral("If a %g %s tall %s casts a %g %s long shadow, then how tall is %s that casts a %g %s shadow?"),
    QStringLiteral("%s that is %g %s tall casts a shadow that is %g %s long.  Find the height of %s that casts a %g %s "
                   "shadow."),
};
// Both sentences share their number positions with the two in similarModelSizeSentences: the scale
// starts at 1 or 4 and the stated measure is at 6 or 1. similarScaleModelProblem relies on this
// and uses one set of positions for both lists.
const QStringList similarRealModelSentences = {
    QStringLiteral(
        "A model %s has a scale of %g %s : %g %s.  If the model %s is %g %s %s, then how %s is the real %s?"),
    QStringLiteral("A model %s is %g %s %s.  If it was built with a scale of %g %s : %g %s, then how %s is the real "
                   "%s?"),
};
const QStringList similarModelSizeSentences = {
    QStringLiteral(
        "A model %s has a scale of %g %s : %g %s.  If the real %s is %g %s %s, then how %s is the model %s?"),
    QStringLiteral(
        "A particular %s is %g %s %s.  A model of it was built with a scale of %g %s : %g %s.  How %s is the "
        "model?"),
};
// The second and third sentences have the same layout, with the distance at 2 and the scale from
// 4, so similarMapProblem treats only the first as special. That does not hold for the list below,
// where each of the three sentences has its own layout.
const QStringList similarRealMapSentences = {
    QStringLiteral("A map has a scale of %g %s : %g %s.  If %s and %s are %g %s apart on the map, then how far apart "
                   "are the real cities?"),
    QStringLiteral("%s and %s are %g %s apart on a map that has a scale of %g %s : %g %s.  How far apart are the real "
                   "cities?"),
    QStringLiteral("Find the distance between %s and %s if they are %g %s apart on a map with a scale of %g %s : %g "
                   "%s."),
};
const QStringList similarOnMapSentences = {
    QStringLiteral("A map has a scale of %g %s : %g %s.  If %s and %s are %g %s apart, then they are how far apart on "
                   "the map?"),
    QStringLiteral("%s and %s are %g %s from each other.  How far apart would the cities be on a map that has a scale "
                   "of %g %s : %g %s?"),
    QStringLiteral("Find the distance between %s and %s on a map with a scale of %g %s : %g %s if they are actually %g "
                   "%s apart."),
};

// The test keeps its own copy of the limits, so that limits() compares the generator with an
// independent table. An index outside 0 to 9 gives 13, a value found nowhere in the table, which
// makes the fallback easy to tell apart.
int similarSizeLimit(int sizeIndex)
{
    const int limits[] = {5, 10, 15, 20, 25, 30, 50, 100, 200, 500};
    return sizeIndex >= 0 && sizeIndex <= 9 ? limits[sizeIndex] : 13;
}

// Only the unit that ratioAnswerNumber writes through its pointer is wanted here; the number it
// returns is dropped.
QString similarAnswerUnit(const MExpQuestion& q)
{
    QString unit;
    ratioAnswerNumber(q, &unit);
    return unit;
}

// Works the answer out again from the numbers read in the sentence and compares it with the key.
// Like the other two problem checks, it returns an empty string when all is well and otherwise a
// description of the first rule broken.
QString similarShadowProblem(const MExpQuestion& q, const SimilarSettings& s)
{
    // Identity int 5 tells which quantity is asked for and so which sentence list applies. A
    // question whose text and identity disagree matches nothing in the chosen list and is reported
    // below.
    const bool shadowAsked = q.identityConstant(5) == 1;
    int which = -1;
    const SentencePattern::Reading r
        = ratioReadSentence(ratioSentenceOf(q), shadowAsked ? similarShadowSentences : similarHeightSentences, &which);
    // The index stays negative when no sentence matches, so this return must come before any
    // position in r is used.
    if (which < 0)
        return QStringLiteral("not a shadow sentence");
    // The step is the number of parts per unit to round to: 10 for tenths, 1 for whole numbers.
    const int step = s.m_bUseDecimals ? 10 : 1;
    // The third sentences open with the first object's name.
    const int first = which == 2 ? 1 : 0;
    const ExactFraction h1 = r.numbers.at(first);
    const QString unit = r.fields.at(first + 1);
    // The first sentence names both objects before it gives the shadow, which puts the shadow at
    // 4. In the second it is at 3, and in the third the opening name moves the height to 1 but
    // leaves the shadow at 3.
    const ExactFraction t1 = r.numbers.at(which == 0 ? 4 : 3);
    ExactFraction h2;
    ExactFraction t2;
    ExactFraction answer;
    if (shadowAsked) {
        h2 = r.numbers.at(which == 0 ? 7 : 5);
        // Height and shadow keep the same ratio for both objects. A 6 ft object with a 4 ft shadow
        // next to a 9 ft one gives 4 × 9 / 6 = 6. The arithmetic stays in exact fractions until
        // this one rounding.
        answer = ratioRoundedTo(t1 * h2 / h1, step);
        t2 = answer;
        // Only the first sentence refers back to the second object with a possessive, at position
        // 9, and that word has to agree with the noun at position 6. Any noun other than woman or
        // man takes "its".
        if (which == 0) {
            const QString object2 = r.fields.at(6);
            const QString expected = object2 == QLatin1String("woman") ? QStringLiteral("her")
                                     : object2 == QLatin1String("man") ? QStringLiteral("his")
                                                                       : QStringLiteral("its");
            if (r.fields.at(9) != expected)
                return QStringLiteral("\"%1\" for a %2").arg(r.fields.at(9), object2);
        }
    } else {
        t2 = r.numbers.at(which == 0 ? 7 : 6);
        // The same proportion solved for the height: a 6 ft object with a 4 ft shadow and a second
        // shadow of 6 ft give 6 × 6 / 4 = 9.
        answer = ratioRoundedTo(t2 * h1 / t1, step);
        h2 = answer;
        // Asking for the height calls for a subject pronoun, so the expected words are she, he and
        // it rather than the possessives above.
        if (which == 0) {
            const QString object2 = r.fields.at(6);
            const QString expected = object2 == QLatin1String("woman") ? QStringLiteral("she")
                                     : object2 == QLatin1String("man") ? QStringLiteral("he")
                                                                       : QStringLiteral("it");
            if (r.fields.at(9) != expected)
                return QStringLiteral("\"%1\" for a %2").arg(r.fields.at(9), object2);
        }
    }
    if (unit != QLatin1String("m") && unit != QLatin1String("ft"))
        return QStringLiteral("the unit %1").arg(unit);
    // Units 0 accepts either unit, 1 demands metres and any other value demands feet. The
    // comparison is between two truth values, so it fails when exactly one of "metric preference"
    // and "unit is m" holds.
    if ((currentUnits.load() == 1) != (unit == QLatin1String("m")) && currentUnits.load() != 0)
        return QStringLiteral("the unit %1 under Units %2").arg(unit).arg(currentUnits.load());
    // Equal lengths would make the ratio 1, and the answer would simply repeat the other number in
    // the sentence.
    if (t1 == h1)
        return QStringLiteral("a shadow as long as its object");
    // These bounds apply to whole numbers only. The upper one never drops below 10, so size index
    // 0, whose limit is 5, still admits lengths up to 10. The answer is among the four lengths,
    // which means that it must fit the range too.
    if (!s.m_bUseDecimals) {
        const qint64 most = std::max(similarSizeLimit(s.m_nSizeIndex), 10);
        for (const ExactFraction& length : {h1, h2, t1, t2}) {
            if (!length.isWhole() || length.n > most || length.n < 1)
                return QStringLiteral("the length %1 is not whole from 1 to %2").arg(length.text()).arg(most);
        }
        // Heights such as 6 and 9 pass with the common factor 3, while 5 and 9 fail. The loop
        // above has already shown both heights to be whole and at least 1, as gcd on the
        // numerators needs.
        if (std::gcd(h1.n, h2.n) < 2)
            return QStringLiteral("the heights %1 and %2 share no factor").arg(h1.n).arg(h2.n);
    }
    if (similarAnswerUnit(q) != unit)
        return QStringLiteral("the answer's unit %1").arg(similarAnswerUnit(q));
    return ratioAnswerIs(q, answer, shadowAsked ? QStringLiteral("shadow") : QStringLiteral("height"));
}

// Checks the units and the scale first, then the answer in one of two ways: an exact match when
// the real measure is asked for, and a tolerance of one step when the model's measure is.
QString similarScaleModelProblem(const MExpQuestion& q, const SimilarSettings& s)
{
    const bool realAsked = q.identityConstant(5) == 1;
    int which = -1;
    const SentencePattern::Reading r = ratioReadSentence(
        ratioSentenceOf(q), realAsked ? similarRealModelSentences : similarModelSizeSentences, &which);
    if (which < 0)
        return QStringLiteral("not a scale-model sentence");
    // Whole numbers or tenths, as in the shadow check; the same value also sets the width of the
    // tolerance at the end.
    const int step = s.m_bUseDecimals ? 10 : 1;
    // The scale o small : m large.
    const int scaleAt = which == 0 ? 1 : 4;
    const ExactFraction o = r.numbers.at(scaleAt);
    const QString small = r.fields.at(scaleAt + 1);
    const ExactFraction m = r.numbers.at(scaleAt + 2);
    const QString large = r.fields.at(scaleAt + 3);
    // Large unit first, then small. Only three pairings are allowed, so a mixture such as m with
    // in fails even though each unit is valid by itself.
    const QStringList units = {large, small};
    if (units != QStringList{QStringLiteral("ft"), QStringLiteral("in")}
        && units != QStringList{QStringLiteral("yd"), QStringLiteral("in")}
        && units != QStringList{QStringLiteral("m"), QStringLiteral("cm")})
        return QStringLiteral("the units %1 and %2").arg(large, small);
    // Metric preference admits only the m and cm pair, and the next check keeps that pair out
    // under imperial. With Units 0 both checks are skipped and all three pairs may occur.
    if (currentUnits.load() == 1 && large != QLatin1String("m"))
        return QStringLiteral("a scale model in %1 under metric units").arg(large);
    if (currentUnits.load() == 2 && large == QLatin1String("m"))
        return QStringLiteral("a scale model in m under imperial units");
    // With unit ratios the small side of the scale has to be exactly 1, as in 1 : 5. The large
    // side is not restricted here.
    if (s.m_bUnitRatiosOnly && !(o == ExactFraction::of(1)))
        return QStringLiteral("the scale starts with %1 with unit ratios").arg(o.text());
    if (realAsked) {
        const ExactFraction model = r.numbers.at(which == 0 ? 6 : 1);
        if (similarAnswerUnit(q) != large)
            return QStringLiteral("the answer's unit %1").arg(similarAnswerUnit(q));
        // The model's measure is multiplied by m / o. At a scale of 2 in : 5 ft, a model of 4 in
        // stands for 5 × 4 / 2 = 10 ft.
        return ratioAnswerIs(q, ratioRoundedTo(m * model / o, step), QStringLiteral("real measure"));
    }
    // The stated real measure is itself rounded: the model's measure lies within one step.
    const ExactFraction real = r.numbers.at(which == 0 ? 6 : 1);
    if (similarAnswerUnit(q) != small)
        return QStringLiteral("the answer's unit %1").arg(similarAnswerUnit(q));
    // Working back from a rounded measure can miss the key. At a scale of 5 : 2 with whole
    // numbers, a model measure of 4 gives 1.6, stated as 2, and 2 × 5 / 2 = 5. The gap is then -1,
    // exactly one step, and a key of 4 passes.
    const ExactFraction expected = ratioRoundedTo(real * o / m, step);
    const ExactFraction key = ratioAnswerNumber(q);
    const ExactFraction gap = key + -expected;
    const ExactFraction oneStep = ExactFraction::of(1, step);
    // An unreadable key is tested first and reported as (none). Both comparisons are strict, so a
    // gap of exactly one step in either direction is accepted.
    if (!key.ok || ratioLessThan(oneStep, gap) || ratioLessThan(gap, -oneStep))
        return QStringLiteral("the model's measure %1 is more than a step from %2")
            .arg(key.ok ? key.text() : QStringLiteral("(none)"), expected.text());
    return QString();
}

// Checks units, scale, distractors and answer for a map question. Here identity int 4 holds the
// direction, unlike the other two kinds, which keep it in int 5; int 5 must be 0 for maps.
QString similarMapProblem(const MExpQuestion& q, const SimilarSettings& s)
{
    const bool realAsked = q.identityConstant(4) == 1;
    if (q.identityConstant(5) != 0)
        return QStringLiteral("a fourth builder int");
    int which = -1;
    const SentencePattern::Reading r
        = ratioReadSentence(ratioSentenceOf(q), realAsked ? similarRealMapSentences : similarOnMapSentences, &which);
    if (which < 0)
        return QStringLiteral("not a map sentence");
    const int step = s.m_bUseDecimals ? 10 : 1;
    // Where the scale and the stated distance stand.
    int scaleAt = 0;
    int distanceAt = 0;
    // When the map distance is asked for, the third sentence puts the scale at 2, between the
    // cities and the distance, so three layouts have to be told apart instead of two.
    if (realAsked) {
        scaleAt = which == 0 ? 0 : 4;
        distanceAt = which == 0 ? 6 : 2;
    } else {
        scaleAt = which == 0 ? 0 : which == 1 ? 4 : 2;
        distanceAt = which == 0 ? 6 : which == 1 ? 2 : 6;
    }
    const ExactFraction a = r.numbers.at(scaleAt);
    const QString small = r.fields.at(scaleAt + 1);
    const ExactFraction c = r.numbers.at(scaleAt + 2);
    const QString large = r.fields.at(scaleAt + 3);
    const ExactFraction stated = r.numbers.at(distanceAt);
    // Kilometres go only with centimetres and miles only with inches. The large unit belongs to
    // the real distance and the small one to the map, which decides the answer's unit further
    // down.
    if (!((large == QLatin1String("km") && small == QLatin1String("cm"))
          || (large == QLatin1String("mi") && small == QLatin1String("in"))))
        return QStringLiteral("the units %1 and %2").arg(large, small);
    if (currentUnits.load() == 1 && large != QLatin1String("km"))
        return QStringLiteral("a map in %1 under metric units").arg(large);
    if (s.m_bUnitRatiosOnly && !(a == ExactFraction::of(1)))
        return QStringLiteral("the scale starts with %1 with unit ratios").arg(a.text());
    // At a scale of 2 : 5, a map distance of 4 gives a real distance of 5 × 4 / 2 = 10, and a
    // stated 10 gives back 10 × 2 / 5 = 4.
    const ExactFraction answer
        = realAsked ? ratioRoundedTo(c * stated / a, step) : ratioRoundedTo(stated * a / c, step);
    if (similarAnswerUnit(q) != (realAsked ? large : small))
        return QStringLiteral("the answer's unit %1").arg(similarAnswerUnit(q));
    // At size 0, whole numbers with unit ratios off: map distance 4, scale 2 (or 1) : 3 to 5.
    if (s.m_nSizeIndex == 0 && !s.m_bUseDecimals && !s.m_bUnitRatiosOnly) {
        // The map distance is the stated number or the answer, depending on the direction, and
        // must be 4 either way.
        const ExactFraction p = realAsked ? stated : answer;
        if (!(p == ExactFraction::of(4)) || !(a == ExactFraction::of(2) || a == ExactFraction::of(1)) || !c.isWhole()
            || c.n < 3 || c.n > 5)
            return QStringLiteral("at size 0: map distance %1, scale %2 : %3").arg(p.text(), a.text(), c.text());
    }
    // The scale applied the wrong way, both ways, is offered.
    const ExactFraction p = realAsked ? stated : answer;
    const ExactFraction distance = realAsked ? answer : stated;
    // With scale 2 : 5, map distance 4 and real distance 10, the two wrong values are 4 × 2 / 5 =
    // 1.6, rounded to 2 for whole numbers, and 10 × 5 / 2 = 25. Both are required whichever
    // distance is asked for, so the choices always include the mistake that belongs to the
    // question.
    for (const ExactFraction& wrongWay : {ratioRoundedTo(a * p / c, step), ratioRoundedTo(distance * c / a, step)}) {
        if (!ratioOffersValue(q, wrongWay))
            return QStringLiteral("the wrong-way distance %1 is not offered").arg(wrongWay.text());
    }
    return ratioAnswerIs(q, answer, realAsked ? QStringLiteral("real distance") : QStringLiteral("map distance"));
}

// Returns a check that holds its own copy of the settings. Later changes to the generator or to s
// do not reach it, so it has to be built after the settings are final.
AnswerCheck similarChecks(const SimilarSettings& s)
{
    return [s](const MExpQuestion& q) -> QString {
        const int kind = q.identityConstant(1);
        if (q.identityConstant(6) != 0)
            return QStringLiteral("the last identity int is not 0");
        // The rules on articles and zeros apply to all kinds, so they run before the check
        // branches on the kind.
        if (const QString problem = ratioArticleAndZeroProblem(q); !problem.isEmpty())
            return problem;
        // A kind counts only when its setting is on. A map question from a set with maps switched
        // off falls through all three tests and is reported at the end.
        if (kind == MSimilarFigureWordProblemsGenerator::ShadowKind && s.m_bShadowProblems)
            return similarShadowProblem(q, s);
        if (kind == MSimilarFigureWordProblemsGenerator::ScaleModelKind && s.m_bScaleModelProblems)
            return similarScaleModelProblem(q, s);
        if (kind == MSimilarFigureWordProblemsGenerator::MapKind && s.m_bMapProblems)
            return similarMapProblem(q, s);
        return QStringLiteral("kind %1 is not switched on").arg(kind);
    };
}

// Each field stands with its highest valid value, in the order in which the block stores them;
// storage() shows that order byte for byte. Keep the two in step when a setting is added.
const QList<StoredSetting> similarStoredFields = {
    {"m_bMultipleChoice", 1}, {"m_bUseDecimals", 1},   {"m_bScaleModelProblems", 1}, {"m_bShadowProblems", 1},
    {"m_bMapProblems", 1},    {"m_bUnitRatiosOnly", 1}, {"m_nSizeIndex", 9},
};

} // namespace

class TstSimilarFigureWordProblems : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MSimilarFigureWordProblemsGenerator"}); }
    void keysAtEveryPreset()
    {
        // The rows may set up the generator differently, so the check is built inside the
        // callback, from the very set that is about to be tested. The cast to a reference throws
        // if a row supplies another class.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return kindRun(182, 0, 0, similarChecks(dynamic_cast<MSimilarFigureWordProblemsGenerator&>(set))); }));
    }

    void answersAtPresets_data()
    {
        addPresetRows();
    }
    void answersAtPresets()
    {
        QFETCH(QString, preset);
        MSimilarFigureWordProblemsGenerator generator;
        applyMultipleChoicePreset(generator, preset);
        TopicQuestions questions;
        // The seed comes from the length of the preset's name, which makes runs repeatable: "easy"
        // and "hard" both use 504, "medium" uses 506.
        QVERIFY_KIT(generateTopicQuestions(generator,
            kindRun(182, 300, 500 + unsigned(preset.size()), similarChecks(generator)), &questions));
        // The easy preset leaves only shadow problems on, as its row in presets_data() states, so
        // each of the questions made must be of that kind.
        if (preset == QLatin1String("easy")) {
            for (const std::unique_ptr<MExpQuestion>& q : questions)
                QCOMPARE(q->identityConstant(1), int(MSimilarFigureWordProblemsGenerator::ShadowKind));
        }
    }

    // Every combination the dialog can set, each kind alone and together, under each Units
    // preference.
    void answersOverTheTable_data()
    {
        QTest::addColumn<int>("kinds");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("unitRatios");
        QTest::addColumn<int>("units");
        // The kinds are a bit mask: 1 for scale models, 2 for shadows and 4 for maps. It starts at
        // 1 because 0 would leave no kind to draw from. In all there are 7 × 10 × 2 × 2 × 3 = 840
        // rows.
        for (int kinds = 1; kinds <= 7; ++kinds) {
            for (int size = 0; size <= 9; ++size) {
                for (int decimals = 0; decimals <= 1; ++decimals) {
                    for (int unitRatios = 0; unitRatios <= 1; ++unitRatios) {
                        for (int units = 0; units <= 2; ++units)
                            QTest::addRow("kinds %d, size %d, decimals %d, unit ratios %d, units %d", kinds, size,
                                          decimals, unitRatios, units)
                                << kinds << size << decimals << unitRatios << units;
                    }
                }
            }
        }
    }
    void answersOverTheTable()
    {
        QFETCH(int, kinds);
        QFETCH(int, sizeIndex);
        QFETCH(int, decimals);
        QFETCH(int, unitRatios);
        QFETCH(int, units);
        // This has to be a named object that lives to the end of the test: the unit rules read
        // currentUnits while each question is being checked, not when the check is built.
        RatioScopedUnits preference(units);
        SimilarSettings s;
        s.m_bMultipleChoice = 1;
        // Each flag takes one bit of the mask, so kinds 5 switches on scale models and maps and
        // leaves shadows off.
        s.m_bScaleModelProblems = kinds & 1;
        s.m_bShadowProblems = (kinds >> 1) & 1;
        s.m_bMapProblems = (kinds >> 2) & 1;
        s.m_nSizeIndex = sizeIndex;
        s.m_bUseDecimals = decimals;
        s.m_bUnitRatiosOnly = unitRatios;
        auto generator = generatorWithSettings<MSimilarFigureWordProblemsGenerator>(s);
        // A single kind gets 25 questions; a mixture gets 8, since its kinds also have rows of
        // their own. This keeps 840 rows affordable.
        const int count = kinds == 1 || kinds == 2 || kinds == 4 ? 25 : 8;
        // The weights give every row its own seed: the last three terms reach at most 15, below
        // the 100 of one size step, and all sizes together stay below the 1000 of one kind. The
        // last row gets 2000 + 7000 + 900 + 10 + 3 + 2 = 9915.
        const unsigned seed = 2000 + unsigned(kinds * 1000 + sizeIndex * 100 + decimals * 10 + unitRatios * 3 + units);
        QVERIFY_KIT(generateTopicQuestions(*generator, kindRun(182, count, seed, similarChecks(s))));
    }

    // At size 0 the map rule's only map distance is 4 and both scale numbers occur.
    void smallestMaps()
    {
        // Maps are the only kind not switched off here, so the loop below can read the identity
        // ints as those of a map question.
        SimilarSettings s;
        s.m_nSizeIndex = 0;
        s.m_bUnitRatiosOnly = 0;
        s.m_bScaleModelProblems = 0;
        s.m_bShadowProblems = 0;
        auto generator = generatorWithSettings<MSimilarFigureWordProblemsGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(
            generateTopicQuestions(*generator, kindRun(182, 200, 31, similarChecks(s)), &questions));
        QSet<int> scales;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            // Identity int 2 holds the map distance times 100, so a distance of 4 appears as 400.
            QCOMPARE(q->identityConstant(2), 400);
            // a × 1000 / c with c from 3 to 5.
            scales << q->identityConstant(3);
        }
        // The first line needs a scale that starts with 1: 1 : 3, 1 : 4 and 1 : 5 give 333, 250
        // and 200. The second needs one that starts with 2: 2 : 3, 2 : 4 and 2 : 5 give 667, 500
        // and 400. Other values would not fail here, since similarChecks already bounds the scale.
        QVERIFY(scales.contains(333) || scales.contains(250) || scales.contains(200));
        QVERIFY(scales.contains(667) || scales.contains(500) || scales.contains(400));
    }

    // The word tables: every row comes up, with heights and measures in the row's bounds.
    void wordTables()
    {
        // The fixed seed gives the same draws on every run, so the exact set sizes checked at the
        // end cannot pass or fail by chance.
        threadSrand(17);
        QSet<QString> metric;
        QSet<QString> imperial;
        QSet<QString> models;
        QSet<QString> towns;
        int longTrains = 0;
        for (int i = 0; i < 20000; ++i) {
            CString noun;
            CString article;
            double height = 0.0;
            MSimilarFigureWordProblemsGenerator::randomShadowObject(true, noun, article, height);
            // The article text carries the noun as well, separated by a space, so it can go into a
            // sentence as it is.
            QVERIFY(article.toQString().endsWith(QLatin1Char(' ') + noun.toQString()));
            QVERIFY(height >= 5 && height <= 140 && height == std::floor(height));
            if (noun == "office building")
                QVERIFY(int(height) % 4 == 0);
            // The noun has to be recorded before the next call, because the imperial draw and the
            // scale-model draw below reuse the same variable.
            metric << noun.toQString();
            MSimilarFigureWordProblemsGenerator::randomShadowObject(false, noun, article, height);
            QVERIFY(height >= 1 && height <= 456 && height == std::floor(height));
            // Imperial office buildings come in multiples of 12 from 24 to 300, whereas the metric
            // ones above come in multiples of 4.
            if (noun == "office building")
                QVERIFY(int(height) % 12 == 0 && height >= 24 && height <= 300);
            imperial << noun.toQString();
            CString dimension;
            double measure = 0.0;
            MSimilarFigureWordProblemsGenerator::randomScaleModelObject(noun, dimension, measure);
            QVERIFY(measure >= 3 && measure <= 160000);
            // The key joins noun and dimension, so one object measured in two ways counts as two
            // entries.
            models << noun.toQString() + QLatin1Char(' ') + dimension.toQString();
            longTrains += noun == "train" && dimension == "long" ? 1 : 0;
            towns << MSimilarFigureWordProblemsGenerator::randomCityName().toQString();
        }
        // Exact sizes catch a row that is never drawn as well as one added to the tables without a
        // change here.
        QCOMPARE(metric.size(), 7);
        QCOMPARE(imperial.size(), 22);
        // 20 rows, of which the long train stands twice.
        QCOMPARE(models.size(), 19);
        // One row in 20 comes up about 1000 times in 20000 draws, and two rows about 2000 times.
        // The threshold of 1500 lies halfway, so the test fails if the long train loses its second
        // row.
        QVERIFY(longTrains > 20000 / 20 * 3 / 2);
        QCOMPARE(towns.size(), 28);
        QVERIFY(towns.contains(QStringLiteral("Abbots Rise")) && towns.contains(QStringLiteral("Sun Valley")));
    }

    // The numbers in the kinds column are the same bit mask as in answersOverTheTable_data(). A
    // single kind has a title of its own; the mixture of 1 and 4 falls back to the general one.
    void texts_data()
    {
        QTest::addColumn<int>("kinds");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("lead");
        const QString whole = QStringLiteral("Answer each question and round your answer to the nearest whole number.");
        const QString tenth = QStringLiteral("Answer each question and round your answer to the nearest tenth.");
        QTest::newRow("shadow, integers") << 2 << 0 << "Shadow Problems with Integers" << whole
                                          << "Round to the nearest whole: ";
        QTest::newRow("scale model, decimals") << 1 << 1 << "Scale Model Problems with Decimals" << tenth
                                               << "Round to the nearest tenth: ";
        QTest::newRow("map, integers") << 4 << 0 << "Map Scale Problems with Integers" << whole
                                       << "Round to the nearest whole: ";
        QTest::newRow("scale model and map, decimals")
            << 5 << 1 << "Similar Figure Word Problems with Decimals" << tenth << "Round to the nearest tenth: ";
    }
    void texts()
    {
        QFETCH(int, kinds);
        QFETCH(int, decimals);
        QFETCH(QString, description);
        QFETCH(QString, directions);
        QFETCH(QString, lead);
        MSimilarFigureWordProblemsGenerator generator;
        // These two checks must stay ahead of the dialog changes: a new generator has the general
        // title and no directions, and both texts are compared again once questions have been
        // made.
        QCOMPARE(generator.description().toQString(), QStringLiteral("Similar Figure Word Problems"));
        QVERIFY(generator.directions().isEmpty());
        MSimilarFigureWordProblemsOptions* dialog = generator.dialog();
        // The settings go straight into the dialog's fields, without settingsToDialog(), because
        // the dialog's values are the ones that generateQuestion() works from.
        dialog->m_bScaleModelProblems = kinds & 1;
        dialog->m_bShadowProblems = (kinds >> 1) & 1;
        dialog->m_bMapProblems = (kinds >> 2) & 1;
        dialog->m_bUseDecimals = decimals;
        threadSrand(9);
        for (int i = 0; i < 5; ++i) {
            std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
            QVERIFY(q);
            QCOMPARE(q->labelText().toQString(), lead);
        }
        QCOMPARE(generator.description().toQString(), description);
        QCOMPARE(generator.directions().toQString(), directions);
    }

    void limits_data()
    {
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("limit");
        // The range runs one past each end of the table, so -1 and 10 check the fallback of 13.
        for (int i = -1; i <= 10; ++i)
            QTest::addRow("index %d", i) << i << similarSizeLimit(i);
    }
    void limits()
    {
        QFETCH(int, sizeIndex);
        QFETCH(int, limit);
        MSimilarFigureWordProblemsGenerator generator;
        // The limit follows the dialog's size index, not the generator's own field, so the dialog
        // is the one to set.
        generator.dialog()->m_nSizeIndex = sizeIndex;
        QCOMPARE(generator.maxWordProblemValue(), limit);
    }

    // Version 2 stores the size of numbers after the six settings; a version-1 block (version 1
    // and six ints) reads as size 3, a version-0 block the same.
    void storage()
    {
        MSimilarFigureWordProblemsGenerator generator;
        generator.m_bMultipleChoice = 1;
        generator.m_bUseDecimals = 1;
        generator.m_bScaleModelProblems = 0;
        generator.m_bUnitRatiosOnly = 0;
        generator.m_nSizeIndex = 8;
        // The block is eight 32-bit numbers, lowest byte first: the version, the six older
        // settings and the size index. Shadow and map problems are not set above, so their two
        // ones are the defaults.
        QVERIFY_KIT(settingsBlockProblem(
            generator, "02000000 01000000 01000000 00000000 01000000 01000000 00000000 08000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 7));
        QVERIFY_KIT(savedAndReloadedProblem(generator, kindRun(182, 5, 3, similarChecks(generator))));

        for (int version : {1, 0}) {
            // Dropping the last four bytes removes the size index and leaves seven numbers, the
            // version and six settings. The version therefore starts 28 bytes before the new end,
            // which is why the chop has to come first.
            QByteArray bytes = serializedBytes(generator);
            bytes.chop(4);
            topickit::putInt32(bytes, int(bytes.size()) - 28, version);
            MSimilarFigureWordProblemsGenerator older;
            // A value other than 3 is put in beforehand, so the 3 expected below can only come
            // from loading the old block.
            older.m_nSizeIndex = 6;
            serializeFrom(older, bytes);
            QCOMPARE(older.m_nSizeIndex, 3);
            QCOMPARE(older.dialog()->m_nSizeIndex, 3);
            QCOMPARE(older.m_bUseDecimals, 1);
            QCOMPARE(older.m_bScaleModelProblems, 0);
            QCOMPARE(older.m_bUnitRatiosOnly, 0);
        }
    }

    // The dialog's size of numbers reaches the set: copied back on acceptance and into the copies
    // that make the set's questions.
    void sizeOfNumbersReachesTheSet()
    {
        MSimilarFigureWordProblemsGenerator generator;
        // Different values are used in the two directions, 9 towards the set and 2 towards the
        // dialog, so a copy that did nothing would show.
        generator.dialog()->m_nSizeIndex = 9;
        generator.settingsFromDialog();
        QCOMPARE(generator.m_nSizeIndex, 9);
        generator.m_nSizeIndex = 2;
        generator.settingsToDialog();
        QCOMPARE(generator.dialog()->m_nSizeIndex, 2);

        SimilarSettings s;
        s.m_bMultipleChoice = 1;
        s.m_nSizeIndex = 9;
        s.m_bShadowProblems = 0;
        s.m_bUnitRatiosOnly = 0;
        auto large = generatorWithSettings<MSimilarFigureWordProblemsGenerator>(s);
        QVERIFY_KIT(cloneEquivalenceProblem(*large, kindRun(182, 12, 93, similarChecks(s))));
        // Map distances beyond what size 3 allows show that the copies work at size 9.
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*large, kindRun(182, 40, 94, similarChecks(s)), &questions));
        int beyond = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            // Identity int 2 is the map distance times 100, so this counts distances above 10. The
            // kind is tested first because the other kinds may use that int differently.
            if (q->identityConstant(1) == MSimilarFigureWordProblemsGenerator::MapKind && q->identityConstant(2) > 1000)
                ++beyond;
        }
        QVERIFY(beyond > 0);
    }

    // Sentences wrap to the question width of a two-column page as the document publishes it.
    void sentencesWrapToTheColumnWidth()
    {
        // The widths belong to the class, not to one question, so they would carry over into later
        // tests. They are put back before the final comparison, which leaves the function when it
        // fails.
        const int widthBefore = MExpQuestion::questionWidth();
        const int columnBefore = MExpQuestion::columnQuestionWidth();
        MSimilarFigureWordProblemsGenerator generator;
        QList<int> lines;
        for (int column : {3168, 9000}) {
            MExpQuestion::setQuestionWidths(widthBefore, column);
            // Seeding inside the loop makes both passes draw the same question, so a difference in
            // line count comes from the column width alone.
            threadSrand(12);
            std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
            QVERIFY(q);
            lines << MMathList(q->questionMath()).lineCount();
        }
        MExpQuestion::setQuestionWidths(widthBefore, columnBefore);
        QVERIFY2(
            lines.at(0) > lines.at(1), qPrintable(QStringLiteral("%1 and %2 lines").arg(lines.at(0)).arg(lines.at(1))));
    }

    void noKindStoredMakesScaleModelProblems()
    {
        MSimilarFigureWordProblemsGenerator generator;
        QByteArray bytes = serializedBytes(generator);
        // Counted from the end of the block, the seven settings take 28 bytes. Fields 2 to 4,
        // which are scale models, shadows and maps, therefore start 20, 16 and 12 bytes before the
        // end.
        for (int field = 2; field <= 4; ++field)
            topickit::putInt32(bytes, int(bytes.size()) - 4 * (7 - field), 0);
        MSimilarFigureWordProblemsGenerator loaded;
        serializeFrom(loaded, bytes);
        // With all three kinds stored as 0, loading switches scale models back on and leaves the
        // other two off, so a loaded set always has a kind to draw from.
        QCOMPARE(loaded.m_bScaleModelProblems, 1);
        QCOMPARE(loaded.m_bShadowProblems, 0);
        QCOMPARE(loaded.m_bMapProblems, 0);
        QVERIFY_KIT(generateTopicQuestions(loaded, kindRun(182, 20, 4, similarChecks(loaded))));
    }

    void exhaustedKindDrawGivesNull()
    {
        MSimilarFigureWordProblemsGenerator generator;
        MSimilarFigureWordProblemsOptions* dialog = generator.dialog();
        // Writing the fields directly reaches a state that loading and clicking both correct: no
        // kind at all. The generator must then give up with a null question and a single warning
        // instead of drawing forever.
        dialog->m_bScaleModelProblems = 0;
        dialog->m_bShadowProblems = 0;
        dialog->m_bMapProblems = 0;
        QVERIFY_KIT(noQuestionWithOneWarningProblem(generator, 3));
    }

    void hostileStoredSettings()
    {
        MSimilarFigureWordProblemsGenerator generator;
        // An empty check is passed, since the rules in similarChecks need to know the settings in
        // force and these runs use altered ones.
        QVERIFY_KIT(
            hostileSettingsProblem(generator, similarStoredFields, kindRun(182, 3, 51, AnswerCheck())));
    }

    void copiesMakeTheSameQuestions_data()
    {
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("decimals");
        // The two rows pair the ends of the size range with the two number formats. Unit ratios
        // are off in both, so scales starting with numbers other than 1 are covered too.
        QTest::newRow("size 0, integers") << 0 << 0;
        QTest::newRow("size 9, decimals") << 9 << 1;
    }
    void copiesMakeTheSameQuestions()
    {
        QFETCH(int, sizeIndex);
        QFETCH(int, decimals);
        SimilarSettings s;
        s.m_bMultipleChoice = 1;
        s.m_nSizeIndex = sizeIndex;
        s.m_bUseDecimals = decimals;
        s.m_bUnitRatiosOnly = 0;
        auto generator = generatorWithSettings<MSimilarFigureWordProblemsGenerator>(s);
        QVERIFY_KIT(cloneEquivalenceProblem(*generator, kindRun(182, 12, 95, similarChecks(s))));
        QVERIFY_KIT(commaDecimalProblem(*generator, kindRun(182, 12, 96, similarChecks(s))));
    }

    void formatAndClassRecord()
    {
        QVERIFY_KIT(classRecordProblem("MSimilarFigureWordProblemsGenerator"));
        MSimilarFigureWordProblemsGenerator generator;
        QVERIFY_KIT(multipleChoiceFormatProblem(generator));
    }

    void dialogIsBoundToItsForm()
    {
        MSimilarFigureWordProblemsGenerator generator;
        MSimilarFigureWordProblemsOptions* dialog = generator.dialog();
        // The list names the widgets the form must provide. The other dialog tests look up several
        // of them by the same names, so renaming one in the form means changing it here and there.
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard", "freeResponse",
                     "multipleChoice", "rangeLabel", "directions", "preview", "moreExamples", "numRange", "label_9",
                     "IDC_INTEGERS", "IDC_DECIMALS", "IDC_UNITRATIOS", "IDC_TYPE1", "IDC_TYPE2", "IDC_TYPE3"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Similar Figure Word Problems"));
        // The slider's top position has to equal the last index of the limits table, or some sizes
        // could not be chosen.
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 9);
        QCOMPARE(child<QCheckBox>(dialog, "IDC_UNITRATIOS")->text(),
                 QStringLiteral("Only use unit ratios, like 1:5, for problems with scale"));
    }

    void dialogRules()
    {
        MSimilarFigureWordProblemsGenerator generator;
        MSimilarFigureWordProblemsOptions* dialog = generator.dialog();
        // Only maps stay on. transferData(false) then carries the fields to the widgets; without
        // it the check boxes would still show the defaults and the click below would act on the
        // wrong state.
        dialog->m_bScaleModelProblems = 0;
        dialog->m_bShadowProblems = 0;
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        // This click unticks the last kind that was on. The dialog may not be left without a kind,
        // so it switches scale models on, and both the field and the IDC_TYPE1 box must show it.
        child<QCheckBox>(dialog, "IDC_TYPE3")->click();
        QCOMPARE(dialog->m_bMapProblems, 0);
        QCOMPARE(dialog->m_bScaleModelProblems, 1);
        QVERIFY(child<QCheckBox>(dialog, "IDC_TYPE1")->isChecked());
        QVERIFY(preview.refreshed());
        for (const char* box : {"IDC_TYPE2", "IDC_UNITRATIOS"}) {
            child<QCheckBox>(dialog, box)->click();
            QVERIFY2(preview.refreshed(), box);
        }
        child<QRadioButton>(dialog, "IDC_DECIMALS")->click();
        QCOMPARE(dialog->m_bUseDecimals, 1);
        QVERIFY(preview.refreshed());
        child<QRadioButton>(dialog, "multipleChoice")->click();
        QCOMPARE(dialog->m_bMultipleChoice, 1);
        QVERIFY(preview.refreshed());
        auto* slider = child<QSlider>(dialog, "numRange");
        // The events are processed before the label is read, so that work queued by the slider is
        // done by then. The two ends must show the limits for index 9 and index 0, which are 500
        // and 5.
        slider->triggerAction(QAbstractSlider::SliderToMaximum);
        QCoreApplication::processEvents();
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("1 to 500"));
        QVERIFY(preview.refreshed());
        slider->triggerAction(QAbstractSlider::SliderToMinimum);
        QCoreApplication::processEvents();
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("1 to 5"));
        QVERIFY(preview.refreshed());
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected"); // decimals, size, scale model, shadow, map, unit ratios
        // The size is an index, not a limit: easy's 1 means numbers to 10, medium's 5 to 30 and
        // hard's 6 to 50.
        QTest::newRow("easy") << "easy" << QList<int>{0, 1, 0, 1, 0, 1};
        QTest::newRow("medium") << "medium" << QList<int>{0, 5, 1, 1, 1, 0};
        QTest::newRow("hard") << "hard" << QList<int>{1, 6, 1, 1, 1, 0};
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        // After the first entry the order must match the expected lists, because settingsWith()
        // pairs the two by position, starting at entry 1. The answer format is entry 0 and so is
        // left as it was.
        const SettingsFields<SimilarSettings> fields = {
            {"m_bMultipleChoice", &SimilarSettings::m_bMultipleChoice},
            {"m_bUseDecimals", &SimilarSettings::m_bUseDecimals},
            {"m_nSizeIndex", &SimilarSettings::m_nSizeIndex},
            {"m_bScaleModelProblems", &SimilarSettings::m_bScaleModelProblems},
            {"m_bShadowProblems", &SimilarSettings::m_bShadowProblems},
            {"m_bMapProblems", &SimilarSettings::m_bMapProblems},
            {"m_bUnitRatiosOnly", &SimilarSettings::m_bUnitRatiosOnly},
        };
        // Running each preset from both answer formats shows that a preset does not change the
        // format.
        for (int multipleChoice = 0; multipleChoice <= 1; ++multipleChoice) {
            // The starting size of 9 and the shadow setting of 0 differ from all three presets, so
            // a button that did nothing could not pass.
            SimilarSettings before;
            before.m_bMultipleChoice = multipleChoice;
            before.m_bUseDecimals = 1;
            before.m_nSizeIndex = 9;
            before.m_bShadowProblems = 0;
            SimilarSettings after = settingsWith(before, fields, 1, expected);
            MSimilarFigureWordProblemsGenerator generator;
            const QByteArray name = button.toLatin1();
            PreviewWatch preview(generator.dialog());
            // The dialog is passed twice because it serves both as the window with the buttons and
            // as the holder of the settings being compared.
            QVERIFY_KIT(presetProblem<SimilarSettings>(generator.dialog(), *generator.dialog(), fields,
                                                       name.constData(), before, after));
            QVERIFY(preview.refreshed());
            QCOMPARE(rangeLabelText(generator.dialog()),
                     QStringLiteral("1 to %1").arg(generator.maxWordProblemValue()));
            // Easy's examples are shadow problems.
            if (button == QLatin1String("easy")) {
                for (int i = 0; i < 4; ++i) {
                    // An example slot may be empty, so a null pointer is skipped and not counted
                    // as a failure.
                    if (MExpQuestion* example = generator.dialog()->example(i))
                        QCOMPARE(example->identityConstant(1), int(MSimilarFigureWordProblemsGenerator::ShadowKind));
                }
            }
        }
    }
};

// The class is declared in this source file, so the moc output included on the next line has to
// come after it; the slots would otherwise have no meta-object code.
VELTO_TEST_CLASS(TstSimilarFigureWordProblems)
#include "tst_similarfigurewordproblems.moc"
