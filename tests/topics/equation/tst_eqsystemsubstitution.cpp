// Systems by substitution: the two shown equations read back and solved with the test's own
// integer arithmetic, the drawing rules of each setting, the wrong answers, the stored settings
// with their copies, the options dialog and a page of systems to look at.

#include "meqsystemsubstitutiongenerator.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mverticallist.h"
#include "morderedpair.h"
#include "randomfunctions.h"
#include "systemwronganswer.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>

#include <array>
#include <cstdlib>
#include <memory>

namespace {

using EqSubstSettings = MEqSystemSubstitutionSettings;
using EqSubstGenerator = MEqSystemSubstitutionGenerator;

// Maps the Unicode minus sign (U+2212) to "-" and drops blanks, so "2x − 3y" becomes "2x-3y". Both
// sides of a comparison go through it; the term pattern below knows the ASCII sign only.
QString eqSubstNormalized(QString text)
{
    text.replace(QChar(0x2212), QLatin1Char('-'));
    text.remove(QLatin1Char(' '));
    return text;
}

// a·x + b·y = c.
using EqSubstLine = std::array<long long, 3>;

// One side of a shown equation ("-3x+2", "2x-3y", "y", "5") added to line with the given sign.
bool eqSubstReadSide(const QString& side, long long sign, EqSubstLine& line)
{
    // All three groups are optional, so the pattern also matches nothing at all. The checks in the
    // loop turn down the matches that are no term.
    static const QRegularExpression term(QStringLiteral("([+-]?)(\\d*)([xy]?)"));
    // Without this check "=5" would pass as 0 = 5, because the loop would have nothing to read and
    // nothing to refuse.
    if (side.isEmpty())
        return false;
    qsizetype at = 0;
    while (at < side.size()) {
        // The match is anchored at the current offset. A plain search would jump over unknown
        // characters and accept a text that is only partly an equation.
        const QRegularExpressionMatch m = term.match(side, at, QRegularExpression::NormalMatch,
                                                     QRegularExpression::AnchorAtOffsetMatchOption);
        // An empty match means that the character here starts no term. Going on would leave the
        // offset unchanged and the loop would not end.
        if (!m.hasMatch() || m.capturedLength(0) == 0)
            return false;
        // Only the first term may lack a sign, so "2x3y" is refused and not read as 2x + 3y.
        if (at > 0 && m.captured(1).isEmpty())
            return false;
        // A sign alone, as at the end of "2x-", has neither digits nor a letter.
        if (m.captured(2).isEmpty() && m.captured(3).isEmpty())
            return false;
        // A letter without digits counts once: "-y" gives 1 here and -1 after the sign.
        long long value = m.captured(2).isEmpty() ? 1 : m.captured(2).toLongLong();
        if (m.captured(1) == QLatin1String("-"))
            value = -value;
        // Letters are collected on the left and constants on the right, hence the -= for the
        // constant. For "y=-3x+2" the left side adds 1 to b; the right side, read with sign -1,
        // adds 3 to a and 2 to c, which gives 3x + y = 2.
        if (m.captured(3) == QLatin1String("x"))
            line[0] += sign * value;
        else if (m.captured(3) == QLatin1String("y"))
            line[1] += sign * value;
        else
            line[2] -= sign * value;
        at += m.capturedLength(0);
    }
    return true;
}

// The shown equation as a·x + b·y = c; false for a text that is no such equation.
bool eqSubstReadLine(const QString& text, EqSubstLine& line)
{
    // The sides are added onto the line, so it has to start from zero; an earlier reading left in
    // it would be summed in.
    line = {0, 0, 0};
    // Exactly one "=" is needed, since "x=y=2" splits into three parts. When the second side
    // fails, the line already holds the first side's terms, so callers must not use it after
    // false.
    const QStringList sides = eqSubstNormalized(text).split(QLatin1Char('='));
    return sides.size() == 2 && eqSubstReadSide(sides[0], 1, line) && eqSubstReadSide(sides[1], -1, line);
}

// The two lines of the question's system.
bool eqSubstShownLines(const MExpQuestion& q, QStringList& texts, EqSubstLine lines[2])
{
    // The question has to be a single object that holds a vertical list of two lines; any other
    // shape is reported as false before a line is read.
    const MMathList& list = q.questionMath();
    if (list.count() != 1 || !list.at(0)->verticalList())
        return false;
    const MVerticalList* system = list.at(0)->verticalList();
    if (system->lineCount() != 2)
        return false;
    // The caller's list may have been used before. Each text is added before it is parsed, so
    // after a failure the list can be shorter than two.
    texts.clear();
    for (int i = 0; i < 2; ++i) {
        texts << eqSubstNormalized(topickit::listPlainText(*system->line(i)));
        if (!eqSubstReadLine(texts[i], lines[i]))
            return false;
    }
    return true;
}

// The answer the test finds for the shown system: "(x,y)", "x" alone or one of the two texts.
QString eqSubstSolved(const EqSubstLine& p, const EqSubstLine& q, bool xOnly)
{
    // Cramer's rule in exact fractions. For 3x + y = 0 and 2x - y = 5 the determinant is 3·(-1) -
    // 2·1 = -5, x = (0·(-1) - 5·1) / -5 = 1 and y = (3·5 - 2·0) / -5 = -3.
    const long long det = p[0] * q[1] - q[0] * p[1];
    // Parallel lines: they coincide only if the right sides follow the same ratio. Both products
    // are compared because a horizontal pair makes the first one 0 = 0: for y = 2 and 2y = 5 only
    // the second, 5 against 4, shows that there is no solution.
    if (det == 0) {
        const bool sameLine = p[0] * q[2] == q[0] * p[2] && p[1] * q[2] == q[1] * p[2];
        return sameLine ? QStringLiteral("Infinite number of solutions") : QStringLiteral("No solution");
    }
    const ExactFraction x = ExactFraction::of(p[2] * q[1] - q[2] * p[1], det);
    const ExactFraction y = ExactFraction::of(p[0] * q[2] - q[0] * p[2], det);
    if (xOnly)
        return x.text();
    return QStringLiteral("(%1,%2)").arg(x.text(), y.text());
}

// The shown system solves to the answer (the pair, or x alone where the answer is no pair); it is
// the system of the identity record in either order.
QString eqSubstKeyProblem(const MExpQuestion& q)
{
    // Returns an empty string when the question passes and a description of the first problem
    // otherwise. The system is read from the shown text, so the solution does not depend on the
    // generator's recorded numbers; those are compared last.
    QStringList texts;
    EqSubstLine lines[2];
    if (!eqSubstShownLines(q, texts, lines))
        return QStringLiteral("the question is no system of two equations: ") + topickit::describe(q);
    const QString answer = eqSubstNormalized(topickit::listPlainText(*q.choice(q.correctChoice())));
    // The form of the answer decides what is solved for: a pair starts with "(". The two sentences
    // also count as "x only", which does no harm because a zero determinant returns before the
    // flag is looked at. A sentence given for a solvable system is still caught, since the solver
    // then returns a number.
    const bool xOnly = !answer.startsWith(QLatin1Char('('));
    const QString solved = eqSubstNormalized(eqSubstSolved(lines[0], lines[1], xOnly));
    if (answer != solved)
        return QStringLiteral("%1 / %2 solves to %3, the answer is %4").arg(texts[0], texts[1], solved, answer);
    // Constants 1 to 3 and 4 to 6 are the two equations as a, b, c. They must equal the shown
    // lines exactly, not up to a factor: "y=-3x+2" fits 3, 1, 2 but not 6, 2, 4.
    const EqSubstLine first = {q.identityConstant(1), q.identityConstant(2), q.identityConstant(3)};
    const EqSubstLine second = {q.identityConstant(4), q.identityConstant(5), q.identityConstant(6)};
    if (!((lines[0] == first && lines[1] == second) || (lines[0] == second && lines[1] == first)))
        return QStringLiteral("%1 / %2 is not the recorded system").arg(texts[0], texts[1]);
    return QString();
}

// Ties the question count and the seed to this generator's kind and its answer check, so that each
// test in the class applies eqSubstKeyProblem to what it generates.
TopicRun eqSubstRun(int count, unsigned seed)
{
    return kindRun(EqSubstGenerator::IdentityKind, count, seed, eqSubstKeyProblem);
}

// Gets a preset's values by running the dialog's own preset method on a temporary generator. The
// settings part is copied out of the dialog and returned by value, because the generator ends with
// this function.
EqSubstSettings eqSubstPreset(int preset)
{
    EqSubstGenerator generator;
    MEqSystemSubstitutionOptions* dialog = generator.dialog();
    if (preset == 1)
        dialog->setEasyOptions();
    else if (preset == 2)
        dialog->setMediumOptions();
    else if (preset == 3)
        dialog->setHardOptions();
    EqSubstSettings s = *dialog;
    // With both equations solved for y there are no special systems. The copy is brought to the
    // state that presets() expects after Hard: complexity 0 and special cases 0.
    if (s.complexity == 0)
        s.includeSpecialCases = 0;
    // The factory value is 0, as newSetAndQuestionFormat checks, so multiple choice has to be
    // switched on here.
    s.multipleChoice = 1;
    return s;
}

// complexity is 0 for both equations solved for y, 1 for one and 2 for neither. numberSize is a
// slider position and not the limit itself: in the dialog position 0 shows ±4 and position 8 shows
// ±100.
EqSubstSettings eqSubstSettings(int complexity, int numberSize, int xOnly, int special, int horizontal)
{
    EqSubstSettings s;
    s.multipleChoice = 1;
    s.complexity = complexity;
    s.numberSize = numberSize;
    s.xOnly = xOnly;
    s.includeSpecialCases = special;
    s.includeHorizontalLines = horizontal;
    return s;
}

// The fields stand in the order in which the stored block holds them, as the hex blocks in
// storedSettings show. The 8 of numberSize is also the last position of the dialog's slider.
const QList<StoredSetting> eqSubstStoredFields = {
    {"multipleChoice", 1}, {"complexity", 1},          {"numberSize", 8},
    {"xOnly", 1},          {"includeSpecialCases", 1}, {"includeHorizontalLines", 1},
};

} // namespace

// Makes the settings usable as a QTest column. The macro belongs at global scope, outside the
// unnamed namespace, and ahead of the addColumn and QFETCH that use the type.
Q_DECLARE_METATYPE(MEqSystemSubstitutionSettings)

class TstEqSystemSubstitution : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MEqSystemSubstitutionGenerator"}); }
    // The generator handed to the lambda is ignored, because the rows name a single class and one
    // key check fits all of its questions.
    void keysAtEveryPreset()
    {
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator&) { return eqSubstRun(0, 0); }));
    }

    // Besides the presets, the rows ask for combinations at the edge: special cases together with
    // complexity 0, where the test demands that none appear, a complexity of 2, and size 11, which
    // lies past the slider's last position 8.
    void answersOverSettings_data()
    {
        QTest::addColumn<EqSubstSettings>("settings");
        QTest::newRow("easy") << eqSubstPreset(1);
        QTest::newRow("medium") << eqSubstPreset(2);
        QTest::newRow("hard") << eqSubstPreset(3);
        QTest::newRow("size 0, one solved, special") << eqSubstSettings(1, 0, 0, 1, 1);
        QTest::newRow("size 0, both solved, special asked") << eqSubstSettings(0, 0, 0, 1, 1);
        QTest::newRow("x only, special") << eqSubstSettings(1, 3, 1, 1, 1);
        QTest::newRow("no horizontal lines") << eqSubstSettings(1, 8, 0, 1, 0);
        QTest::newRow("neither solved (stored 2)") << eqSubstSettings(2, 4, 0, 1, 1);
        QTest::newRow("unknown size") << eqSubstSettings(1, 11, 1, 0, 1);
    }
    // Every shown system solves to the answer; the drawing rules of the settings hold: the size
    // bounds, the left side solved for y, the special systems' factor and right side.
    void answersOverSettings()
    {
        QFETCH(EqSubstSettings, settings);
        auto generator = generatorWithSettings<EqSubstGenerator>(settings);
        TopicQuestions questions;
        // The seed depends on the settings, so the rows draw different but repeatable questions:
        // size 3, complexity 1 and x only give 6200 + 3 + 20 + 40 = 6263.
        const unsigned seed = 6200 + settings.numberSize + 20 * settings.complexity + 40 * settings.xOnly;
        QVERIFY_KIT(generateTopicQuestions(*generator, eqSubstRun(300, seed), &questions));
        const int n = eqSystemNumberLimit(settings.numberSize);
        int special = 0;
        int horizontal = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const QString text = topickit::describe(*q);
            const int a1 = q->identityConstant(1), b1 = q->identityConstant(2), c1 = q->identityConstant(3);
            const int a2 = q->identityConstant(4), b2 = q->identityConstant(5), c2 = q->identityConstant(6);
            const QString answer = topickit::listPlainText(*q->choice(q->correctChoice()));
            const bool isSpecial = answer == QLatin1String("No solution")
                                   || answer == QLatin1String("Infinite number of solutions");
            QVERIFY2(std::abs(c1) <= 3 * n, qPrintable(text));
            // a1 may be 0, a horizontal line, but not 1. For ordinary systems a2 may be neither,
            // so at most the first recorded equation is horizontal. Special systems are exempt
            // because a2 is a multiple of a1: a1 = 0 gives 0, a1 = -1 with factor -1 gives 1, and
            // factor 3 can go beyond n.
            QVERIFY2(a1 != 1 && std::abs(a1) <= n, qPrintable(text));
            if (!isSpecial)
                QVERIFY2(a2 != 0 && a2 != 1 && std::abs(a2) <= n, qPrintable(text));
            if (a1 == 0) {
                ++horizontal;
                QVERIFY2(settings.includeHorizontalLines, qPrintable(text));
            }
            if (isSpecial) {
                ++special;
                QVERIFY2(settings.includeSpecialCases && settings.complexity != 0, qPrintable(text));
                // The second left side is k times the first.
                int k = 0;
                // Looks for the one factor that fits both coefficients; k stays 0 if there is
                // none. For 2x + y and -4x - 2y it finds -2. Factor 1 is left out, so an equation
                // repeated unchanged fails the test.
                for (int f : {-3, -2, -1, 2, 3})
                    k = a2 == f * a1 && b2 == f * b1 ? f : k;
                QVERIFY2(k != 0, qPrintable(text));
                // Both directions are checked: an equal multiple on the right must be called
                // infinite, and any other right side must be called no solution.
                QCOMPARE(c2 == k * c1, answer == QLatin1String("Infinite number of solutions"));
            } else {
                QVERIFY2(std::abs(c2) <= 3 * n, qPrintable(text));
            }
            // Complexity 2 skips this block, since neither equation is then solved for y.
            if (settings.complexity <= 1) {
                // The first equation is y = -a1·x (through the origin) or y = c1.
                QCOMPARE(b1, 1);
                if (a1 != 0)
                    QCOMPARE(c1, 0);
                QStringList texts;
                EqSubstLine lines[2];
                QVERIFY(eqSubstShownLines(*q, texts, lines));
                // The count is taken from the shown text, as the constants cannot tell "y=-3x"
                // from "3x+y=0". With complexity 1 the other equation must not begin with "y="
                // either.
                const int solvedForY = texts.filter(QRegularExpression(QStringLiteral("^y="))).size();
                QVERIFY2(solvedForY == (settings.complexity == 0 ? 2 : 1), qPrintable(text));
            }
            if (settings.complexity == 0)
                QVERIFY2(b2 == 1, qPrintable(text));
            if (settings.numberSize == 0) {
                // The 2 passes the range check below and is put in where a coefficient is not to
                // be judged: a horizontal line's a1, the multiples of a special system, and b2
                // unless exactly one equation is solved. With both solved b2 is 1, which the loop
                // would refuse.
                const int drawn[] = {a1 == 0 ? 2 : a1, isSpecial ? 2 : a2, settings.complexity == 1 && !isSpecial ? b2 : 2};
                for (int v : drawn)
                    QVERIFY2(v >= -4 && v <= 4 && v != 0 && v != 1, qPrintable(text));
                // Three times the 4 of size 0, written as a number so that this check does not
                // lean on eqSystemNumberLimit.
                QVERIFY2(std::abs(c1) <= 12, qPrintable(text));
                if (!isSpecial)
                    QVERIFY2(std::abs(c2) <= 12, qPrintable(text));
            }
            if (!isSpecial)
                QVERIFY2(answer.contains(QLatin1Char('(')) == !settings.xOnly, qPrintable(text));
        }
        // Makes sure that the branches above really ran: without enough special and horizontal
        // systems among the 300 questions their checks would pass by never being reached.
        if (settings.includeSpecialCases && settings.complexity != 0)
            QVERIFY2(special > 5, qPrintable(QString::number(special)));
        if (settings.includeHorizontalLines)
            QVERIFY(horizontal > 20);
    }

    // x0 stays within the size at size 0: the pair answer's x lies in [-4, 4].
    void solutionWithinTheSize()
    {
        // With x only on and special cases off, each correct choice is a plain number that
        // statedNumber can read; a pair or a sentence would not do.
        auto generator = generatorWithSettings<EqSubstGenerator>(eqSubstSettings(1, 0, 1, 0, 1));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, eqSubstRun(300, 6301), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const ExactFraction x = statedNumber(eqSubstNormalized(topickit::listPlainText(*q->choice(q->correctChoice()))));
            QVERIFY(x.ok && x.d == 1 && x.n >= -4 && x.n <= 4);
        }
    }

    // The same coefficients shown in the other order are the same question.
    void identityIgnoresTheOrderShown()
    {
        // Size 0 draws from few numbers, so among 400 questions the same system can turn up again,
        // which this test needs at least once in the other order.
        auto generator = generatorWithSettings<EqSubstGenerator>(eqSubstSettings(1, 0, 0, 0, 1));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, eqSubstRun(400, 6401), &questions));
        QHash<QString, QString> firstShown;
        bool otherOrder = false;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            QString key;
            // The commas keep the numbers apart; without them 1 and 12 would give the same key as
            // 11 and 2.
            for (int i = 1; i <= 6; ++i)
                key += QString::number(q->identityConstant(i)) + QLatin1Char(',');
            const QString shown = topickit::listPlainText(q->questionMath());
            if (firstShown.contains(key) && firstShown.value(key) != shown)
                otherOrder = true;
            // insert replaces the stored text, so a system is compared with its latest showing.
            // One difference anywhere in the run is enough.
            firstShown.insert(key, shown);
        }
        QVERIFY(otherOrder);
    }

    void wrongAnswerDraws_data()
    {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<bool>("xOnly");
        for (unsigned seed : {1u, 2u, 3u, 77u, 1234u, 9999u})
            QTest::addRow("seed %u", seed) << seed << false;
        for (unsigned seed : {5u, 6u, 4242u})
            QTest::addRow("x only, seed %u", seed) << seed << true;
    }
    // The chances are drawn in their order, the changes stay in the pair from call to call, and
    // the candidate is the pair, x alone or one of the two texts.
    void wrongAnswerDraws()
    {
        // The random numbers are seeded twice with the same value: once for makeSystemWrongAnswer
        // and once for a replay of its draws written out here. The replay must make the same draws
        // in the same order, since one draw more or less shifts all that follow. ex and ey live
        // outside the loop because the pair keeps its changes too.
        QFETCH(unsigned, seed);
        QFETCH(bool, xOnly);
        const int range = 9;
        MOrderedPair pair(MExpression(3), MExpression(-5));
        long long ex = 3, ey = -5;
        for (int call = 0; call < 6; ++call) {
            threadSrand(seed + call);
            MMathObject out;
            makeSystemWrongAnswer(pair, out, range, xOnly);

            threadSrand(seed + call);
            QString expected;
            if (chance(20))
                ex = -ex;
            if (chance(20))
                ey = -ey;
            // The inner draw is made only when its chance comes up, so the number of draws differs
            // from call to call.
            if (chance(10))
                ex = randomInt(-range, range, true);
            if (chance(10))
                ey = randomInt(-range, range, true);
            if (chance(15))
                std::swap(ex, ey);
            // A sentence replaces the candidate only. ex and ey keep their values, and the pair
            // compared below must still equal them.
            if (chance(5))
                expected = chance(50) ? QStringLiteral("No solution") : QStringLiteral("Infinite number of solutions");
            else if (xOnly)
                expected = QString::number(ex);
            else
                expected = QStringLiteral("(%1,%2)").arg(ex).arg(ey);
            QCOMPARE(eqSubstNormalized(topickit::listPlainText(MMathList(out))), eqSubstNormalized(expected));
            // Checks the pair itself as well, because a change of y does not show in the candidate
            // when only x is asked for.
            QCOMPARE(eqSubstNormalized(pair.toPlainText().toQString()), QStringLiteral("(%1,%2)").arg(ex).arg(ey));
        }
    }

    void newSetAndQuestionFormat()
    {
        EqSubstGenerator generator;
        QCOMPARE(generator.multipleChoice, 0);
        QCOMPARE(generator.complexity, 1);
        QCOMPARE(generator.numberSize, 2);
        QCOMPARE(generator.includeSpecialCases + generator.includeHorizontalLines, 2);
        QCOMPARE(generator.description().toQString(), QStringLiteral("Solving Systems of Equations by Substitution"));
        // The directions keep this text until a question has been generated; the checks after
        // generateQuestion expect the real sentence.
        QCOMPARE(generator.directions().toQString(), QStringLiteral("DIRECTIONS NOT SET"));
        generator.setQuestionFormat(8);
        // The format is set on the generator and must reach the dialog's own copy of the settings.
        QCOMPARE(generator.dialog()->multipleChoice, 1);
        threadSrand(3);
        std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
        QVERIFY(q);
        QCOMPARE(q->format(), int(QuestionMultipleChoice));
        QCOMPARE(q->labelText().toQString(), QStringLiteral("Solve by substitution: "));
        QCOMPARE(generator.directions().toQString(), QStringLiteral("Solve each system by substitution."));
        // The field is changed in the dialog and not in the generator. The next question has to
        // take it from there, and its label and the directions change together.
        generator.dialog()->xOnly = 1;
        q.reset(generator.generateQuestion());
        QCOMPARE(q->labelText().toQString(), QStringLiteral("Find x by substitution: "));
        QCOMPARE(generator.directions().toQString(),
                 QStringLiteral("Use substitution to find the x-coordinate of the solution to each system."));
    }

    void storedSettings()
    {
        EqSubstGenerator generator;
        // Each group is a 32-bit word with the low byte first, so "02000000" is 2. After the
        // leading word come the fields in the order of eqSubstStoredFields: 0, 1, 2, 0, 1, 1.
        QVERIFY_KIT(settingsBlockProblem(generator, "01000000 00000000 01000000 02000000 00000000 01000000 01000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 6));
        QVERIFY_KIT(classRecordProblem("MEqSystemSubstitutionGenerator"));
        // All six fields differ from the factory values, so one that is not written or not read
        // back would show.
        auto hard = generatorWithSettings<EqSubstGenerator>(eqSubstSettings(0, 8, 1, 0, 0));
        QVERIFY_KIT(settingsBlockProblem(*hard, "01000000 01000000 00000000 08000000 01000000 00000000 00000000"));
        QVERIFY_KIT(savedAndReloadedProblem(*hard, eqSubstRun(8, 6501)));
        QVERIFY_KIT(cloneEquivalenceProblem(*generatorWithSettings<EqSubstGenerator>(eqSubstSettings(1, 3, 0, 1, 1)),
                                            eqSubstRun(15, 6502)));
        QVERIFY_KIT(hostileSettingsProblem(generator, eqSubstStoredFields, eqSubstRun(2, 6503)));
    }

    void dialogIsBoundToItsForm()
    {
        EqSubstGenerator generator;
        MEqSystemSubstitutionOptions* dialog = generator.dialog();
        QStringList controls;
        for (const char* name : {"numQuestionsLabel", "quantity", "ok", "addContinue", "cancel", "presetsGroup", "easy",
                                 "medium", "hard", "typeGroup", "freeResponse", "multipleChoice", "groupBox_Options",
                                 "label_1", "rangeLabel", "numRange", "IDC_XONLY", "IDC_INCLUDESPECIAL",
                                 "IDC_HORIZONTAL", "groupBox_Complexity", "IDC_BOTH", "IDC_SOLVED", "moreExamples",
                                 "directions", "preview"})
            controls << QString::fromLatin1(name);
        QVERIFY_KIT(dialogBindingProblem(dialog, controls));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Solving Systems of Equations by Substitution"));
        // This is the label before any slider change. Once optionsChanged has run, dialogBehaviour
        // expects the text without parentheses.
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("(\u00B15)"));
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 8);
    }

    // The range label follows the slider; the complexity decides the special-cases box.
    void dialogBehaviour()
    {
        EqSubstGenerator generator;
        MEqSystemSubstitutionOptions* dialog = generator.dialog();
        threadSrand(8);
        dialog->show();
        // The generator's settings go to the dialog first and from its fields to the controls
        // after that. The special-cases box must start checked, or the clearing tested below would
        // prove nothing.
        generator.settingsToDialog();
        dialog->transferData(false);
        const int limits[] = {4, 6, 8, 10, 12, 14, 20, 50, 100};
        QSlider* slider = child<QSlider>(dialog, "numRange");
        for (int position = 0; position <= 8; ++position) {
            slider->setValue(position);
            dialog->optionsChanged();
            QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B1%1").arg(limits[position]));
        }
        QCheckBox* special = child<QCheckBox>(dialog, "IDC_INCLUDESPECIAL");
        QVERIFY(special->isChecked());
        child<QRadioButton>(dialog, "IDC_BOTH")->click();
        QVERIFY(!special->isChecked() && !special->isEnabled());
        QCOMPARE(dialog->includeSpecialCases, 0);
        // Going back to one solved equation frees the box but does not bring the check mark back;
        // the user has to set it again.
        child<QRadioButton>(dialog, "IDC_SOLVED")->click();
        QVERIFY(!special->isChecked() && special->isEnabled());
        QCOMPARE(dialog->complexity, 1);
        child<QCheckBox>(dialog, "IDC_XONLY")->click();
        QCOMPARE(dialog->xOnly, 1);
        // The directions are read only after the examples are there, because generating questions
        // is what sets them.
        QVERIFY(waitForExamples(dialog));
        QCOMPARE(generator.directions().toQString(),
                 QStringLiteral("Use substitution to find the x-coordinate of the solution to each system."));
        dialog->hide();
    }

    void presets_data()
    {
        QTest::addColumn<QByteArray>("button");
        // The first four numbers are fields; the fifth is whether the special-cases box is enabled
        // and is used only at the end of the test.
        QTest::addColumn<QList<int>>("expected"); // complexity, size, special, horizontal; box enabled
        QTest::newRow("easy") << QByteArray("easy") << QList<int>{1, 1, 0, 1, 1};
        QTest::newRow("medium") << QByteArray("medium") << QList<int>{1, 2, 1, 1, 1};
        QTest::newRow("hard") << QByteArray("hard") << QList<int>{0, 2, 0, 1, 0};
    }
    // The presets set their fields; Hard ends with special cases off and greyed; neither the
    // question type nor x only changes.
    void presets()
    {
        QFETCH(QByteArray, button);
        QFETCH(QList<int>, expected);
        EqSubstGenerator generator;
        MEqSystemSubstitutionOptions* dialog = generator.dialog();
        // The first four entries stand in the order of the expected list, because the loop below
        // pairs them by index. The last two are listed so that an unwanted change to them is
        // noticed.
        const SettingsFields<EqSubstSettings> fields = {
            {"complexity", &EqSubstSettings::complexity},
            {"numberSize", &EqSubstSettings::numberSize},
            {"includeSpecialCases", &EqSubstSettings::includeSpecialCases},
            {"includeHorizontalLines", &EqSubstSettings::includeHorizontalLines},
            {"multipleChoice", &EqSubstSettings::multipleChoice},
            {"xOnly", &EqSubstSettings::xOnly},
        };
        // The start differs from each preset in size, special cases and horizontal lines, so a
        // preset that forgets one of them fails. Medium has to go from 1, 7, 0, 0 to 1, 2, 1, 1.
        EqSubstSettings before = eqSubstSettings(1, 7, 1, 1, 0);
        before.includeSpecialCases = expected[2] ? 0 : 1;
        EqSubstSettings after = before;
        for (int i = 0; i < 4; ++i)
            after.*(fields.at(i).second) = expected.at(i);
        threadSrand(4);
        QVERIFY_KIT(presetProblem<EqSubstSettings>(dialog, *dialog, fields, button.constData(), before, after));
        QCOMPARE(child<QCheckBox>(dialog, "IDC_INCLUDESPECIAL")->isChecked(), expected[2] != 0);
        QCOMPARE(child<QCheckBox>(dialog, "IDC_INCLUDESPECIAL")->isEnabled(), expected[4] != 0);
        QVERIFY(child<QRadioButton>(dialog, "multipleChoice")->isChecked());
        QVERIFY(child<QCheckBox>(dialog, "IDC_XONLY")->isChecked());
    }

    // A page of systems for a person to look at: the two equations one above the other.
    void pageOfSystems()
    {
        auto* set = new EqSubstGenerator;
        // The fields are written to the generator only, so settingsToDialog must follow: questions
        // are generated from the dialog's settings.
        static_cast<EqSubstSettings&>(*set) = eqSubstSettings(1, 2, 0, 1, 1);
        set->settingsToDialog();
        fillSet(*set, 12, 6601);
        QVERIFY_KIT(writeWorksheet(QStringLiteral("eqsystem-substitution"), {set}, QStringLiteral("Systems")));
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
VELTO_TEST_CLASS(TstEqSystemSubstitution)
#include "tst_eqsystemsubstitution.moc"
