#pragma once

// The topic test kit, for the test programs that link the topics: answer checks with the test's own
// exact arithmetic, a generator harness (seeded questions with their structural checks, storage,
// copies, a comma-decimal run, hostile stored settings, the class record), a dialog harness, the
// teacher's path through the options dialog, a sentence matcher for word problems, a worksheet
// writer for a person to look at, and the document round trip of every family's classes at each
// preset (documentroundtrip.h, topicfamilies.h). The whole-catalogue checks take a larger scale
// from the environment (cataloguescale.h).
//
// The checks return an empty text when they pass and the first fault found otherwise; a test
// states them with QVERIFY_KIT. The generator harness makes its questions on a worker thread
// under a time limit: a generator that never returns fails the check instead of hanging the test.

#include "archivehelpers.h"
#include "cataloguescale.h"
#include "choiceform.h"
#include "classtable.h"
#include "documentroundtrip.h"
#include "examplewait.h"
#include "mbinaryrelation.h"
#include "mdocument.h"
#include "mexactvalue.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mfancytext.h"
#include "mgenerator.h"
#include "mgeneratorthread.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "mpreferences.h"
#include "mshape.h"
#include "mverticallist.h"
#include "mqueryoptions.h"
#include "numberarticle.h"
#include "pagecheck.h"
#include "printedvalue.h"
#include "randomfunctions.h"
#include "scopedlog.h"
#include "testhelpers.h"
#include "testregistry.h"
#include "topicclasses.h"
#include "topicfamilies.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPair>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <ctime>
#include <pthread.h>

// Answer checks -----------------------------------------------------------------------------------

// The approximate value of an expression without variables; NaN when it has none.
inline double valueOf(const MExpression& e)
{
    double v = 0.0;
    if (!e.approximate(&v, 'x', 0.0))
        return std::nan("");
    return v;
}

// Choice index of the question when it is one expression, else null.
inline const MExpression* choiceExpression(const MExpQuestion* q, int index)
{
    const MMathList* list = q->choice(index);
    return list && list->count() == 1 ? list->at(0)->expression() : nullptr;
}

// The question's expression (its first item) with the values its equations state put in.
inline MExpression questionWithValues(const MExpQuestion* q)
{
    const MMathList& math = q->questionMath();
    MExpression e(*math.at(0)->expression());
    for (int i = 1; i < math.count(); ++i) {
        if (const MEquation* eq = math.at(i)->equation()) {
            MExpression letter(eq->left());
            e.substitute(letter.toPlainText().charAt(0), eq->right(), 1);
        }
    }
    return e;
}

// The exact value of a numeric expression: the test's own exact arithmetic on the leaves as they
// print; only a tree it cannot read falls back to the program's exact evaluation. (That evaluation
// reads a fraction leaf through its approximation, with denominators up to 1000: a mixed number
// such as 7 353083/1226400 reads as 4759/653.)
inline ExactFraction exactValueOf(const MExpression& e)
{
    const ExactFraction own = exactValueOfTree(e);
    if (own.ok)
        return own;
    MExactValue exact;
    if (evaluateExact(e, false, &exact) == 1 && exact.exact)
        return ExactFraction::of(exact.numerator, exact.denominator);
    return own;
}

// The answer check of a question whose first item is an expression: the correct choice is one
// expression whose exact value is the question's, values put in.
inline QString keyIsQuestionValue(const MExpQuestion& q)
{
    const MMathList& math = q.questionMath();
    if (math.count() < 1 || !math.at(0)->expression())
        return QStringLiteral("the question has no expression");
    const MExpression* key = choiceExpression(&q, q.correctChoice());
    if (!key)
        return QStringLiteral("the correct choice is not one expression");
    const ExactFraction value = exactValueOf(questionWithValues(&q));
    if (!value.ok)
        return QStringLiteral("the question has no exact value");
    const ExactFraction keyValue = exactValueOf(*key);
    if (!(keyValue == value))
        return QStringLiteral("the answer %1 is not the question's value %2").arg(keyValue.text(), value.text());
    return QString();
}

// Generator harness -------------------------------------------------------------------------------

using AnswerCheck = std::function<QString(const MExpQuestion&)>;

// What one harness run makes and checks.
struct TopicRun
{
    int count = 20;
    unsigned seed = 1;
    // The identity kind code every question carries; 0 leaves it unchecked.
    int identityKind = 0;
    // The answer check of each question; empty for none.
    AnswerCheck answerCheck = keyIsQuestionValue;
    // Null questions ("cannot make a question") are allowed, as for hostile settings.
    bool mayFail = false;
    // A guard against a generator that never returns, not a speed limit: the processor time of the
    // generating thread, so a loaded or slow machine does not trip it.
    int timeLimitMs = 120000;
};

// The questions of a run in the order made; null where the generator made none.
using TopicQuestions = std::vector<std::unique_ptr<MExpQuestion>>;

namespace topickit {

// What the worker and the waiting thread share; the last of them to leave deletes it.
struct GenerationState
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool abandoned = false;
    std::atomic<int> made{0};
    MGenerator* set = nullptr;
    std::vector<MExpQuestion*> questions;
    QString error;

    // After an abandoned run: what the worker made, and the set when deleting it off the interface
    // thread is safe (no options dialog).
    void dropLeftovers()
    {
        for (MExpQuestion* q : questions)
            delete q;
        questions.clear();
        if (set && !set->optionsDialog())
            delete set;
        set = nullptr;
    }
};

// The plain text of a list, with the lines of a vertical list spelled out.
inline QString listPlainText(const MMathList& list)
{
    QString text;
    for (int i = 0; i < list.count(); ++i) {
        const MMathObject* item = list.at(i);
        if (const MVerticalList* lines = item->verticalList())
            text += lines->toMarkedText().toQString();
        else if (const MShape* figure = item->shape())
            text += QStringLiteral("(Shape: %1)").arg(figure->accessibleText(1).toQString());
        else
            text += item->plainText().toQString();
    }
    return text;
}

// A text of a question and its choices for messages.
inline QString describe(const MExpQuestion& q)
{
    QString text = listPlainText(q.questionMath());
    for (int i = 0; i < 5; ++i) {
        const MMathList* choice = q.choice(i);
        if (choice && choice->count() > 0)
            text += QStringLiteral(" | %1%2").arg(i == q.correctChoice() ? QStringLiteral("*") : QString(),
                                                 listPlainText(*choice));
    }
    return text;
}

// The value of a text that is one numeral as printed ("0.70310", "12,500", "1 000.25"), digits
// grouped or not; empty for any other text.
inline QString numeralTextValue(QString text)
{
    static const QRegularExpression separator(QStringLiteral("(?<=\\d)[,\\s\\x{2009}\\x{202F}\\x{00A0}](?=\\d)"));
    static const QRegularExpression numeral(QStringLiteral("^-?(?:\\d+\\.?\\d*|\\.\\d+)$"));
    text = text.trimmed().replace(QChar(0x2212), QLatin1Char('-')).remove(separator);
    if (!numeral.match(text).hasMatch())
        return QString();
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    while (text.startsWith(QLatin1Char('0')))
        text.remove(0, 1);
    if (text.isEmpty())
        return QStringLiteral("0");
    const ExactFraction value = exactFromNumberText(text.startsWith(QLatin1Char('.')) ? QLatin1Char('0') + text : text);
    if (value.ok)
        return (negative ? -value : value).text();
    return (negative ? QStringLiteral("-") : QString()) + text;
}

// How a choice compares with the others: its exact value when it is one numeric expression or one
// numeral, else its text.
inline QString choiceIdentity(const MExpQuestion& q, int index)
{
    if (const MExpression* e = choiceExpression(&q, index)) {
        const ExactFraction value = exactValueOf(*e);
        if (value.ok)
            return QStringLiteral("value ") + value.text();
    }
    if (q.choice(index)->count() == 1 && !q.choice(index)->at(0)->expression()) {
        const MFancyText* block = q.choice(index)->at(0)->fancyText();
        const QString value = numeralTextValue(listPlainText(*q.choice(index)));
        if (!value.isEmpty() && !(block && (block->style() & FancyTextOverline)))
            return QStringLiteral("value ") + value;
    }
    // The plain text, with an overlined (repeating) block marked: 0.3 with a bar is not 0.3.
    const MMathList& choice = *q.choice(index);
    QString text;
    for (int i = 0; i < choice.count(); ++i) {
        const MFancyText* block = choice.at(i)->fancyText();
        const bool barred = block && (block->style() & FancyTextOverline);
        MMathList item;
        item.append(*choice.at(i));
        text += (barred ? QStringLiteral("~") : QString()) + listPlainText(item);
    }
    return QStringLiteral("text ") + text;
}

// What no printed text holds: a number in exponent form ("2.38303e+06") or the number 1 before a
// unit in the plural ("1 pounds", "one pieces"); empty when the text is clean.
inline QString printedTextFault(const QString& text)
{
    static const QRegularExpression exponent(QStringLiteral("\\d(?:\\.\\d+)?e[+-]\\d"));
    static const QRegularExpression pluralAfterOne(
        QStringLiteral("(?:(?<![\\d.,/-])1|\\bone) (?:square |cubic )?(?:pieces|pounds|ounces|tons|grams|kilograms|"
                       "feet|inches|yards|miles|meters|centimeters|millimeters|kilometers|liters|milliliters|gallons|"
                       "quarts|pints|cups|hours|minutes|seconds|days|weeks|months|years|degrees|dollars|cents|units|"
                       "knots)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpression* pattern : {&exponent, &pluralAfterOne}) {
        const QRegularExpressionMatch m = pattern->match(text);
        if (m.hasMatch())
            return QStringLiteral("\"%1\" printed").arg(m.captured());
    }
    return QString();
}

// The letters of a term as written, or of a product's factors that are letters or powers of one.
inline void appendProductLetters(const MExpression& e, QString* letters)
{
    const MExpression* leaf = &e;
    if (e.kind() == KindPower && e.operands().count() == 2)
        leaf = e.operands().at(0);
    if (leaf->kind() != KindTerm)
        return;
    const MVariableList& variables = leaf->term().variables();
    for (int i = 0; i < variables.count(); ++i) {
        const char code = variables.factorAt(i).code();
        if ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z'))
            letters->append(QChar(code));
    }
}

// The first product in e whose letters are out of alphabetical order (y⁶x³ where a teacher writes
// x³y⁶), as its letters; empty when every product is in order.
inline QString lettersOutOfOrder(const MExpression& e)
{
    QString letters;
    if (e.kind() == KindTerm) {
        appendProductLetters(e, &letters);
    } else if (e.kind() == KindProduct) {
        for (const MExpression* factor : e.operands())
            appendProductLetters(*factor, &letters);
    }
    for (int i = 1; i < letters.size(); ++i) {
        if (letters.at(i).toLower() < letters.at(i - 1).toLower())
            return letters;
    }
    if (e.kind() != KindTerm) {
        for (const MExpression* operand : e.operands()) {
            const QString inner = lettersOutOfOrder(*operand);
            if (!inner.isEmpty())
                return inner;
        }
    }
    return QString();
}

// A product of letters out of alphabetical order in a choice; empty when there is none.
inline QString choiceLetterOrderFault(const MMathList& choice)
{
    for (int i = 0; i < choice.count(); ++i) {
        const MMathObject* item = choice.at(i);
        QList<const MExpression*> sides;
        if (const MExpression* e = item->expression())
            sides << e;
        else if (const MEquation* eq = item->equation())
            sides << &eq->left() << &eq->right();
        else if (const MInequality* w = item->inequality())
            sides << &w->left() << &w->right();
        for (const MExpression* side : sides) {
            const QString letters = lettersOutOfOrder(*side);
            if (!letters.isEmpty())
                return QStringLiteral("letters %1 out of alphabetical order in \"%2\"").arg(letters, listPlainText(choice));
        }
    }
    return QString();
}

// A choice read as a ray of the number line: its boundary, the way it points and its end, from an
// isolated inequality (x ≥ 5) or from a number line's one shaded ray; or a half-plane of a
// coordinate plane that shows one inequality: its boundary line, the side shaded (in side; left is
// below or to the left) and whether the line is solid. False for anything else.
struct ChoiceRay
{
    QString boundary;
    bool left = false;
    bool closed = false;
    // A half-plane's side shaded as its words say ("above", "to the left of"); empty for a ray.
    QString side;
};

inline bool choiceRay(const MMathList& choice, ChoiceRay* ray)
{
    if (choice.count() != 1)
        return false;
    if (const MInequality* w = choice.at(0)->inequality()) {
        if (!w->left().onlyVariable() || w->left().kind() != KindTerm)
            return false;
        const ExactFraction value = exactValueOf(w->right());
        if (!value.ok)
            return false;
        const int r = w->relation();
        ray->boundary = value.text();
        ray->left = r == RELATION_LESS || r == RELATION_LESS_EQUAL;
        ray->closed = r == RELATION_LESS_EQUAL || r == RELATION_GREATER_EQUAL;
        ray->side.clear();
        return true;
    }
    const MShape* shape = choice.at(0)->shape();
    if (!shape)
        return false;
    if (MGeometryElement* intervals = MShape::findByName(const_cast<MShape*>(shape), CString("Intervals"), 0)) {
        static const QRegularExpression words(QStringLiteral(
            "^(?:On the number line: )?a shaded ray from an? (open|closed) circle at (\\S+) extending (left|right)\\.?$"));
        const QRegularExpressionMatch m = words.match(intervals->description().toQString().trimmed());
        if (!m.hasMatch())
            return false;
        const ExactFraction value = exactFromNumberText(m.captured(2));
        ray->boundary = value.ok ? value.text() : m.captured(2);
        ray->left = m.captured(3) == QLatin1String("left");
        ray->closed = m.captured(1) == QLatin1String("closed");
        ray->side.clear();
        return true;
    }
    // A plane's words end with what it shows: its shaded inequality last.
    static const QRegularExpression halfPlane(
        QStringLiteral("\\bShowing an? (solid|dashed) (.+), with the region (above|below|to the left of|to the right "
                       "of) it shaded\\.?$"));
    const QRegularExpressionMatch plane = halfPlane.match(shape->accessibleText(1).toQString().trimmed());
    if (!plane.hasMatch())
        return false;
    ray->boundary = plane.captured(2);
    ray->side = plane.captured(3);
    ray->left = ray->side == QLatin1String("below") || ray->side == QLatin1String("to the left of");
    ray->closed = plane.captured(1) == QLatin1String("solid");
    return true;
}

// A multiple-choice question whose answer is a ray or a half-plane among three or more of them
// shown: it must share its boundary, its direction (a half-plane's side) and its end (solid or
// dashed line) each with some wrong one of them, or a student picks the odd one out. Shown choices
// of another kind ("No solution") are passed over; the rays are judged among themselves. Empty when
// each feature is shared, or when fewer than three rays are shown or the answer is none.
inline QString loneKeyFeatureFault(const MExpQuestion& q)
{
    const int shown = std::min({5, q.numChoices(), q.availableChoices()});
    const int key = q.correctChoice();
    if (q.format() != QuestionMultipleChoice || shown < 3 || key < 0 || key >= shown)
        return QString();
    QList<ChoiceRay> rays;
    ChoiceRay answer;
    if (!q.choice(key) || !choiceRay(*q.choice(key), &answer))
        return QString();
    for (int i = 0; i < shown; ++i) {
        ChoiceRay ray;
        if (i != key && q.choice(i) && choiceRay(*q.choice(i), &ray))
            rays.append(ray);
    }
    if (rays.size() < 2)
        return QString();
    bool boundary = false;
    bool direction = false;
    bool end = false;
    for (const ChoiceRay& ray : rays) {
        boundary = boundary || ray.boundary == answer.boundary;
        direction = direction || (ray.left == answer.left && ray.side == answer.side);
        end = end || ray.closed == answer.closed;
    }
    const bool plane = !answer.side.isEmpty();
    if (!boundary)
        return QStringLiteral("the answer alone has the boundary %1").arg(answer.boundary);
    if (!direction)
        return plane ? QStringLiteral("the answer alone is shaded %1 its line").arg(answer.side)
                     : QStringLiteral("the answer alone points %1").arg(answer.left ? "left" : "right");
    if (!end) {
        if (plane)
            return QStringLiteral("the answer alone has a %1 line").arg(answer.closed ? "solid" : "dashed");
        return QStringLiteral("the answer alone has a%1 end").arg(answer.closed ? " closed" : "n open");
    }
    return QString();
}

// The structural checks of one question (printed texts, letters in order, choices of one value, no
// feature of the key its alone, no value printed in two forms), then its answer check.
inline QString questionProblem(const MExpQuestion& q, const TopicRun& run)
{
    if (run.identityKind != 0 && q.identityConstant(0) != run.identityKind)
        return QStringLiteral("identity kind %1, not %2").arg(q.identityConstant(0)).arg(run.identityKind);
    QString fault = printedTextFault(listPlainText(q.questionMath()));
    for (int i = 0; i < 5 && fault.isEmpty(); ++i) {
        if (const MMathList* choice = q.choice(i)) {
            fault = printedTextFault(listPlainText(*choice));
            if (fault.isEmpty())
                fault = choiceLetterOrderFault(*choice);
        }
    }
    if (!fault.isEmpty())
        return fault;
    const int correct = q.correctChoice();
    const MMathList* key = correct >= 0 && correct < 5 ? q.choice(correct) : nullptr;
    if (!key || key->count() == 0)
        return QStringLiteral("the correct choice %1 is empty").arg(correct);
    QList<int> filled;
    QStringList identities;
    // Only the choices the question has (a yes-or-no question has two).
    for (int i = 0; i < std::min(5, q.availableChoices()); ++i) {
        const MMathList* choice = q.choice(i);
        if (!choice || choice->count() == 0)
            continue;
        const QString identity = choiceIdentity(q, i);
        const int earlier = int(identities.indexOf(identity));
        if (earlier >= 0) {
            const int other = filled.at(earlier);
            if (i == correct || other == correct)
                return QStringLiteral("distractor %1 equals the answer (%2)").arg(i == correct ? other : i).arg(identity);
            return QStringLiteral("choices %1 and %2 are the same (%3)").arg(other).arg(i).arg(identity);
        }
        filled.append(i);
        identities.append(identity);
    }
    if (const QString lone = loneKeyFeatureFault(q); !lone.isEmpty())
        return lone;
    if (const QString forms = choiceform::valueInTwoFormsFault(q); !forms.isEmpty())
        return forms;
    return run.answerCheck ? run.answerCheck(q) : QString();
}

// The processor time a thread has used, in milliseconds; -1 when it cannot be read.
inline qint64 threadProcessorMs(std::thread& thread)
{
    clockid_t clock{};
    timespec used{};
    if (pthread_getcpuclockid(thread.native_handle(), &clock) != 0 || clock_gettime(clock, &used) != 0)
        return -1;
    return qint64(used.tv_sec) * 1000 + used.tv_nsec / 1000000;
}

// Generates run.count questions from set (taken over) on a worker thread seeded with run.seed,
// then checks them. When the worker has used run.timeLimitMs of processor time first, the worker
// and the set are left to themselves and the run fails.
inline QString runGeneration(MGenerator* set, const TopicRun& run, TopicQuestions* out)
{
    if (run.count < 1) {
        delete set;
        return QStringLiteral("no question was asked for");
    }
    auto state = std::make_shared<GenerationState>();
    state->set = set;
    std::thread worker([state, count = run.count, seed = run.seed] {
        std::vector<MExpQuestion*> made;
        QString error;
        try {
            threadSrand(seed);
            for (int i = 0; i < count; ++i) {
                made.push_back(state->set->generateQuestion());
                state->made.store(i + 1);
            }
        } catch (const std::exception& e) {
            error = QStringLiteral("exception: ") + QString::fromUtf8(e.what());
        }
        std::lock_guard<std::mutex> lock(state->mutex);
        state->questions = std::move(made);
        state->error = error;
        state->done = true;
        if (state->abandoned)
            state->dropLeftovers();
        state->finished.notify_all();
    });
    {
        std::unique_lock<std::mutex> lock(state->mutex);
        // The worker cannot end while the lock is held and done is false, so its clock stays valid.
        const auto overLimit = [&] { return threadProcessorMs(worker) >= run.timeLimitMs; };
        while (!state->done && !overLimit())
            state->finished.wait_for(lock, std::chrono::milliseconds(std::clamp(run.timeLimitMs / 10, 1, 200)));
        if (!state->done) {
            state->abandoned = true;
            lock.unlock();
            worker.detach();
            return QStringLiteral("generation did not end within %1 ms of processor time (%2 of %3 questions made)")
                .arg(run.timeLimitMs)
                .arg(state->made.load())
                .arg(run.count);
        }
    }
    worker.join();
    delete state->set;
    state->set = nullptr;
    TopicQuestions questions;
    for (MExpQuestion* q : state->questions)
        questions.emplace_back(q);
    state->questions.clear();
    if (!state->error.isEmpty())
        return state->error;
    QString problem;
    for (size_t i = 0; i < questions.size() && problem.isEmpty(); ++i) {
        if (!questions[i]) {
            if (!run.mayFail)
                problem = QStringLiteral("question %1: none made").arg(i);
            continue;
        }
        const QString fault = questionProblem(*questions[i], run);
        if (!fault.isEmpty())
            problem = QStringLiteral("question %1: %2 in %3").arg(i).arg(fault, describe(*questions[i]));
    }
    if (out)
        *out = std::move(questions);
    return problem;
}

// The set read back from what it stores (with its options dialog, as a reopened file has it).
inline MGenerator* storedCopy(MGenerator& set, QString* problem)
{
    std::unique_ptr<CObject> object;
    try {
        object.reset(loadedObject(objectBytes(&set)));
    } catch (const std::exception& e) {
        *problem = QStringLiteral("the stored set does not load: ") + QString::fromUtf8(e.what());
        return nullptr;
    }
    auto* copy = dynamic_cast<MGenerator*>(object.get());
    if (!copy) {
        *problem = QStringLiteral("the stored set loads as no question set");
        return nullptr;
    }
    object.release();
    return copy;
}

inline QStringList questionTexts(TopicQuestions& questions)
{
    QStringList texts;
    for (const std::unique_ptr<MExpQuestion>& q : questions)
        texts << (q ? q->plainText().toQString() : QStringLiteral("(none)"));
    return texts;
}

inline void putInt32(QByteArray& bytes, int at, qint32 value)
{
    for (int b = 0; b < 4; ++b)
        bytes[at + b] = char((quint32(value) >> (8 * b)) & 0xff);
}

inline qint32 int32At(const QByteArray& bytes, int at)
{
    quint32 value = 0;
    for (int b = 0; b < 4; ++b)
        value |= quint32(quint8(bytes.at(at + b))) << (8 * b);
    return qint32(value);
}

} // namespace topickit

// run.count questions of the set's class and settings, made as a generation worker makes them (on
// a settings-only copy), with the structural checks: filled choices pairwise different, every
// distractor different from the answer, the correct choice filled, the identity kind, then the
// run's answer check. The questions go to out.
inline QString generateTopicQuestions(MGenerator& set, const TopicRun& run, TopicQuestions* out = nullptr)
{
    MGenerator* copy = nullptr;
    try {
        copy = set.settingsOnlyCopy(set.settingsSnapshot());
    } catch (const std::exception& e) {
        return QStringLiteral("no settings-only copy: ") + QString::fromUtf8(e.what());
    }
    return topickit::runGeneration(copy, run, out);
}

// The same from the set saved and read back: the questions come from its options dialog's copy of
// the settings, as the preview of a reopened set makes them.
inline QString generateFromStoredSet(MGenerator& set, const TopicRun& run, TopicQuestions* out = nullptr)
{
    QString problem;
    MGenerator* copy = topickit::storedCopy(set, &problem);
    return copy ? topickit::runGeneration(copy, run, out) : problem;
}

// The settings block the set writes after its base part (the last bytes of its serialize) against
// golden hex.
inline QString settingsBlockProblem(MGenerator& set, const char* goldenHex)
{
    const QByteArray golden = hexBytes(goldenHex);
    const QByteArray stored = serializedBytes(set);
    if (stored.right(golden.size()) != golden)
        return QStringLiteral("settings block %1, expected %2")
            .arg(QString::fromLatin1(spacedHex(stored.right(golden.size()))), QString::fromLatin1(spacedHex(golden)));
    return QString();
}

// The stored version of the settings block (the int32 before its fieldCount int32 fields) raised by
// one refuses to load with the future-version exception.
inline QString futureVersionProblem(MGenerator& set, int fieldCount)
{
    QByteArray bytes = serializedBytes(set);
    const int at = int(bytes.size()) - 4 * (fieldCount + 1);
    if (at < 0)
        return QStringLiteral("the stored set is shorter than its settings block");
    topickit::putInt32(bytes, at, topickit::int32At(bytes, at) + 1);
    std::unique_ptr<CObject> fresh(set.runtimeClass()->createObject());
    auto* target = dynamic_cast<MGenerator*>(fresh.get());
    if (!target)
        return QStringLiteral("the class record makes no question set");
    try {
        serializeFrom(*target, bytes);
    } catch (const MLoadingFutureVersionException&) {
        return QString();
    } catch (const std::exception& e) {
        return QStringLiteral("a newer version raised another exception: ") + QString::fromUtf8(e.what());
    }
    return QStringLiteral("a newer stored version loaded");
}

// Saved and read back, the set keeps its class name and settings and generates from them: the
// run's questions made from the reloaded set pass.
inline QString savedAndReloadedProblem(MGenerator& set, const TopicRun& run)
{
    QString problem;
    std::unique_ptr<MGenerator> copy(topickit::storedCopy(set, &problem));
    if (!copy)
        return problem;
    if (copy->runtimeClass() != set.runtimeClass())
        return QStringLiteral("reloaded as %1, saved as %2")
            .arg(copy->runtimeClass()->className().toQString(), set.runtimeClass()->className().toQString());
    if (copy->settingsData() != set.settingsData())
        return QStringLiteral("the reloaded settings differ");
    problem = generateFromStoredSet(*copy, run);
    return problem.isEmpty() ? QString() : QStringLiteral("reloaded set: ") + problem;
}

// Clone equivalence: the same seed gives the same questions on a settings-only copy (what the
// workers generate on) and on a copy read back from the archive (what the preview generates on).
inline QString cloneEquivalenceProblem(MGenerator& set, const TopicRun& run)
{
    TopicQuestions workerQuestions;
    TopicQuestions storedQuestions;
    QString problem = generateTopicQuestions(set, run, &workerQuestions);
    if (problem.isEmpty())
        problem = generateFromStoredSet(set, run, &storedQuestions);
    if (!problem.isEmpty())
        return problem;
    const QStringList a = topickit::questionTexts(workerQuestions);
    const QStringList b = topickit::questionTexts(storedQuestions);
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.value(i))
            return QStringLiteral("question %1: %2 on a worker's copy, %3 on a stored copy").arg(i).arg(a.at(i), b.value(i));
    }
    return QString();
}

// Under a comma-decimal locale the same seed gives the same questions, which pass.
inline QString commaDecimalProblem(MGenerator& set, const TopicRun& run)
{
    TopicQuestions plain;
    QString problem = generateTopicQuestions(set, run, &plain);
    if (!problem.isEmpty())
        return problem;
    TopicQuestions german;
    {
        GermanLocale locale;
        problem = generateTopicQuestions(set, run, &german);
    }
    if (!problem.isEmpty())
        return QStringLiteral("comma-decimal locale: ") + problem;
    const QStringList a = topickit::questionTexts(plain);
    const QStringList b = topickit::questionTexts(german);
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.value(i))
            return QStringLiteral("question %1: %2, under a comma-decimal locale %3").arg(i).arg(a.at(i), b.value(i));
    }
    return QString();
}

// One stored int32 of a settings block: its name for messages and the largest value its dialog sets.
struct StoredSetting
{
    const char* name;
    int largestDialogValue;
};

// Every stored int32 of the settings block (the set's last fields.size() int32 in this order) at
// -1, at its largest dialog value + 1, at INT_MIN and at INT_MAX: the set loads, then makes the
// run's questions or returns null, each null with exactly one warning in the log.
inline QString hostileSettingsProblem(MGenerator& set, const QList<StoredSetting>& fields, TopicRun run)
{
    run.mayFail = true;
    const QByteArray stored = objectBytes(&set);
    for (int i = 0; i < fields.size(); ++i) {
        const StoredSetting& field = fields.at(i);
        for (const qint64 value : {qint64(-1), qint64(field.largestDialogValue) + 1, qint64(INT_MIN), qint64(INT_MAX)}) {
            const QString label = QStringLiteral("%1 = %2").arg(QString::fromLatin1(field.name)).arg(value);
            QByteArray bytes = stored;
            topickit::putInt32(bytes, int(bytes.size()) - 4 * int(fields.size() - i), qint32(value));
            std::unique_ptr<CObject> object;
            try {
                object.reset(loadedObject(bytes));
            } catch (const std::exception& e) {
                return label + QStringLiteral(": does not load: ") + QString::fromUtf8(e.what());
            }
            auto* loaded = dynamic_cast<MGenerator*>(object.get());
            if (!loaded)
                return label + QStringLiteral(": loads as no question set");
            object.release();
            ScopedLog log;
            TopicQuestions questions;
            const QString problem = topickit::runGeneration(loaded, run, &questions);
            if (!problem.isEmpty())
                return label + QStringLiteral(": ") + problem;
            int nulls = 0;
            for (const std::unique_ptr<MExpQuestion>& q : questions)
                nulls += q ? 0 : 1;
            const int warnings =
                int(log.messages("(W) ").filter(QStringLiteral("cannot make a question")).size());
            if (warnings != nulls)
                return label + QStringLiteral(": %1 questions not made, %2 warnings").arg(nulls).arg(warnings);
        }
    }
    return QString();
}

// After registerTopicClasses the class is found by its name, makes a question set of its own class
// and names the base class that the class table gives it.
inline QString classRecordProblem(const char* className)
{
    registerTopicClasses();
    CRuntimeClass* record = findRuntimeClass(className);
    if (!record)
        return QStringLiteral("%1 is not registered").arg(QString::fromLatin1(className));
    const char* base = tableBaseClassName(className);
    if (!base)
        return QStringLiteral("%1 is not in the class table").arg(QString::fromLatin1(className));
    if (record->baseClassName() != CString(base))
        return QStringLiteral("%1 names the base %2, the table %3")
            .arg(QString::fromLatin1(className), record->baseClassName().toQString(), QString::fromLatin1(base));
    std::unique_ptr<CObject> made(record->createObject());
    if (!made || made->runtimeClass() != record || !dynamic_cast<MGenerator*>(made.get()))
        return QStringLiteral("%1 does not make a question set of its own class").arg(QString::fromLatin1(className));
    return QString();
}

// Dialog harness ----------------------------------------------------------------------------------

// The control of that object name; the test program stops when there is none.
template <class T>
T* child(QWidget* dialog, const char* name)
{
    T* widget = dialog->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

// The dialog runs on its form (not the unbound fallback) and has every named control.
inline QString dialogBindingProblem(MQueryOptions* dialog, const QStringList& controls)
{
    if (!dialog)
        return QStringLiteral("no options dialog");
    if (dialog->isUnbound())
        return QStringLiteral("the dialog is not bound to its form");
    QStringList missing;
    for (const QString& name : controls) {
        if (!dialog->findChild<QWidget*>(name))
            missing << name;
    }
    return missing.isEmpty() ? QString() : QStringLiteral("no control ") + missing.join(QStringLiteral(", "));
}

inline QString rangeLabelText(QWidget* dialog)
{
    return child<QLabel>(dialog, "rangeLabel")->text();
}

// The settings fields of a dialog, named for messages.
template <class Settings>
using SettingsFields = QList<QPair<const char*, int Settings::*>>;

// The dialog's settings start as before (shown in its controls), the preset button is clicked, and
// every listed field must then hold its value in expected.
template <class Settings>
QString presetProblem(MQueryOptions* dialog, Settings& dialogSettings, const SettingsFields<Settings>& fields,
                      const char* button, const Settings& before, const Settings& expected)
{
    dialogSettings = before;
    dialog->transferData(false);
    child<QPushButton>(dialog, button)->click();
    QStringList wrong;
    for (const auto& field : fields) {
        if (dialogSettings.*(field.second) != expected.*(field.second))
            wrong << QStringLiteral("%1 %2 (expected %3)")
                         .arg(QString::fromLatin1(field.first))
                         .arg(dialogSettings.*(field.second))
                         .arg(expected.*(field.second));
    }
    return wrong.isEmpty() ? QString()
                           : QString::fromLatin1(button) + QStringLiteral(": ") + wrong.join(QStringLiteral(", "));
}

// Tells refreshes of a dialog's example preview: a refresh makes new example questions, which the
// watch tells from those it has seen by a number no refresh gives. Each look first waits for the
// examples being made to come in.
class PreviewWatch
{
public:
    explicit PreviewWatch(MQueryOptions* dialog) : m_dialog(dialog)
    {
        waitForExamples(m_dialog);
        mark();
    }

    // True when the examples were made anew since the last look (several refreshes in between
    // count once).
    bool refreshed()
    {
        waitForExamples(m_dialog);
        MExpQuestion* first = m_dialog->example(0);
        const bool fresh = first && first->number() != SeenNumber;
        if (fresh)
            ++m_refreshes;
        mark();
        return fresh;
    }
    int refreshes() const { return m_refreshes; }

private:
    static constexpr int SeenNumber = 9999;
    void mark()
    {
        if (MExpQuestion* first = m_dialog->example(0))
            first->setNumber(SeenNumber);
    }
    MQueryOptions* m_dialog;
    int m_refreshes = 0;
};

// The controls every topic dialog's form has, and its standard panes.
inline QStringList standardDialogControls()
{
    return {"numQuestionsLabel", "quantity", "ok", "addContinue", "cancel", "presetsGroup", "easy", "medium", "hard",
            "typeGroup", "freeResponse", "multipleChoice", "moreExamples", "directions", "preview"};
}
inline QStringList standardDialogPanes()
{
    return {"horizontalLayout_MainPanes", "verticalLayout_LeftPane", "verticalLayout_RightPane",
            "horizontalLayout_NumQ_OK_Add_Cancel", "horizontalLayout_EasyMediumHard",
            "horizontalLayout_FreeMultChoice", "horizontalLayout_MoreSamples"};
}

// A topic dialog's form: its controls bound, its title, its object name (the class name with
// "Options" for "Generator"), its layouts, its radio buttons' groups (button, group name in pairs;
// an empty name: no Qt group, exclusive within its box) and the texts of buttons, boxes and labels
// (control, text in pairs).
inline QString dialogFormProblem(MQueryOptions* dialog, QByteArray className, const QString& title,
                                 const QStringList& controls, const QStringList& layouts, const QStringList& groups,
                                 const QStringList& texts)
{
    const QString binding = dialogBindingProblem(dialog, controls);
    if (!binding.isEmpty())
        return binding;
    if (dialog->windowTitle() != title)
        return QStringLiteral("title %1").arg(dialog->windowTitle());
    if (dialog->objectName().toLatin1() != className.replace("Generator", "Options"))
        return QStringLiteral("object name %1").arg(dialog->objectName());
    for (const QString& layout : layouts) {
        if (!dialog->findChild<QLayout*>(layout))
            return QStringLiteral("no layout %1").arg(layout);
    }
    for (int i = 0; i + 1 < groups.size(); i += 2) {
        auto* button = dialog->findChild<QAbstractButton*>(groups[i]);
        if (!button)
            return QStringLiteral("no button %1").arg(groups[i]);
        if (groups[i + 1].isEmpty()) {
            if (button->group() || !button->autoExclusive())
                return QStringLiteral("%1 is not exclusive in its box alone").arg(groups[i]);
            continue;
        }
        auto* group = dialog->findChild<QButtonGroup*>(groups[i + 1]);
        if (!group || button->group() != group)
            return QStringLiteral("%1 is not in %2").arg(groups[i], groups[i + 1]);
    }
    for (int i = 0; i + 1 < texts.size(); i += 2) {
        QWidget* widget = dialog->findChild<QWidget*>(texts[i]);
        QString text;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            text = box->title();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        if (text != texts[i + 1])
            return QStringLiteral("%1 reads \"%2\", expected \"%3\"").arg(texts[i], text, texts[i + 1]);
    }
    return QString();
}

// Every enabled check box and unchecked radio button of the set's dialog clicked, twice round: each
// click must make new example questions, and at least minimumClicks clicks are made.
inline QString previewFollowsEveryControlProblem(MGenerator& set, int minimumClicks)
{
    MQueryOptions* dialog = set.optionsDialog();
    dialog->show();
    set.settingsToDialog();
    dialog->transferData(false);
    dialog->updateExamples();
    if (!waitForExamples(dialog))
        return QStringLiteral("the first examples did not come");
    PreviewWatch watch(dialog);
    int clicked = 0;
    QString problem;
    for (int round = 0; round < 2 && problem.isEmpty(); ++round) {
        for (QAbstractButton* control : dialog->findChildren<QAbstractButton*>()) {
            const bool option = qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control);
            if (!option || !control->isEnabled() || (qobject_cast<QRadioButton*>(control) && control->isChecked()))
                continue;
            control->click();
            ++clicked;
            if (!waitForExamples(dialog)) {
                problem = QStringLiteral("the examples after %1 did not come").arg(control->objectName());
                break;
            }
            if (!watch.refreshed()) {
                problem = QStringLiteral("no new examples after %1").arg(control->objectName());
                break;
            }
        }
    }
    dialog->hide();
    if (problem.isEmpty() && clicked < minimumClicks)
        problem = QStringLiteral("only %1 controls clicked").arg(clicked);
    return problem;
}

// The size slider ("numRange") moved to its first or its last position: the range label then shows
// shown, the dialog's size index follows the slider, and the examples are made anew.
template <class Dialog>
QString sliderEndProblem(Dialog* dialog, bool last, const QString& shown)
{
    dialog->show();
    PreviewWatch preview(dialog);
    auto* slider = child<QSlider>(dialog, "numRange");
    slider->triggerAction(last ? QAbstractSlider::SliderToMaximum : QAbstractSlider::SliderToMinimum);
    QCoreApplication::processEvents();
    if (!waitForExamples(dialog))
        return QStringLiteral("the examples did not come");
    if (rangeLabelText(dialog) != shown)
        return QStringLiteral("range label %1, expected %2").arg(rangeLabelText(dialog), shown);
    if (dialog->sizeIndex != slider->value())
        return QStringLiteral("size index %1 at slider position %2").arg(dialog->sizeIndex).arg(slider->value());
    return preview.refreshed() ? QString() : QStringLiteral("the examples were not made anew");
}

// Sentence matcher --------------------------------------------------------------------------------

// A number as a sentence states it: "12", "-3.5", "$1,250.75", "45%", "1e+06", "3/4", "2 1/2";
// failed for any other text.
inline ExactFraction statedNumber(QString text)
{
    text = text.trimmed();
    bool negative = false;
    if (text.startsWith(QLatin1Char('-'))) {
        negative = true;
        text = text.mid(1);
    }
    if (text.startsWith(QLatin1Char('$')))
        text = text.mid(1);
    if (text.endsWith(QLatin1Char('%')))
        text.chop(1);
    static const QRegularExpression grouped(QStringLiteral("(?<=\\d),(?=\\d{3}(?!\\d))"));
    text.remove(grouped);
    static const QRegularExpression scientific(QStringLiteral("^([0-9.]+)[eE]([-+]?\\d+)$"));
    ExactFraction value;
    const QRegularExpressionMatch m = scientific.match(text);
    if (m.hasMatch()) {
        value = exactFromNumberText(m.captured(1));
        const int exponent = m.captured(2).toInt();
        if (std::abs(exponent) > 18)
            return ExactFraction::failed();
        for (int i = 0; i < std::abs(exponent); ++i)
            value = exponent > 0 ? value * ExactFraction::of(10) : value / ExactFraction::of(10);
    } else {
        value = exactFromNumberText(text);
    }
    return negative ? -value : value;
}

// A sentence pattern of printf conversions ("What is %g%% of %s?") as a regular expression over
// whole sentences: %d, %i and %li read integers, %g, %f, %e and %.Nf decimals, %c one character,
// %s any text (as little as the rest allows), %% a percent sign.
class SentencePattern
{
public:
    struct Reading
    {
        bool matched = false;
        // The text of each conversion, in order.
        QStringList fields;
        // The number each field states (statedNumber; failed for text that states none).
        QList<ExactFraction> numbers;
    };

    // Built once for each pattern text: checks read thousands of sentences with a few patterns.
    explicit SentencePattern(const QString& pattern)
    {
        static std::mutex mutex;
        static QHash<QString, std::pair<QRegularExpression, QString>> built;
        const std::lock_guard<std::mutex> lock(mutex);
        auto it = built.constFind(pattern);
        if (it == built.cend()) {
            SentencePattern fresh;
            fresh.build(pattern);
            it = built.insert(pattern, {fresh.m_expression, fresh.m_error});
        }
        m_expression = it->first;
        m_error = it->second;
    }

    const QRegularExpression& expression() const { return m_expression; }
    // Empty for a pattern the matcher understands.
    const QString& error() const { return m_error; }

    Reading read(const QString& sentence) const
    {
        Reading reading;
        if (!m_error.isEmpty())
            return reading;
        const QRegularExpressionMatch m = m_expression.match(sentence);
        if (!m.hasMatch())
            return reading;
        reading.matched = true;
        for (int i = 1; i <= m.lastCapturedIndex(); ++i) {
            reading.fields << m.captured(i);
            reading.numbers << statedNumber(m.captured(i));
        }
        return reading;
    }

private:
    SentencePattern() = default;

    void build(const QString& pattern)
    {
        static const QRegularExpression conversion(
            QStringLiteral("%([-+ #0]*)(\\d+|\\*)?(?:\\.(\\d+|\\*))?(hh|h|ll|l|L|z|j|t)?([a-zA-Z%])"));
        QString regex = QStringLiteral("^");
        qsizetype from = 0;
        for (auto it = conversion.globalMatch(pattern); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            regex += QRegularExpression::escape(pattern.mid(from, m.capturedStart() - from));
            from = m.capturedEnd();
            const QChar type = m.captured(5).at(0);
            const QString precision = m.captured(3);
            const QString sign = QStringLiteral("[-+]?");
            switch (type.toLatin1()) {
            case '%':
                regex += QStringLiteral("%");
                break;
            case 'd':
            case 'i':
            case 'u':
                regex += QStringLiteral("(") + sign + QStringLiteral("\\d+)");
                break;
            case 'f':
            case 'F':
                if (precision == QLatin1String("0"))
                    regex += QStringLiteral("(") + sign + QStringLiteral("\\d+)");
                else if (!precision.isEmpty() && precision != QLatin1String("*"))
                    regex += QStringLiteral("(") + sign + QStringLiteral("\\d+\\.\\d{") + precision + QStringLiteral("})");
                else
                    regex += QStringLiteral("(") + sign + QStringLiteral("\\d+(?:\\.\\d+)?)");
                break;
            case 'g':
            case 'G':
            case 'e':
            case 'E':
                regex += QStringLiteral("(") + sign + QStringLiteral("(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)");
                break;
            case 'c':
                regex += QStringLiteral("(.)");
                break;
            case 's':
                regex += QStringLiteral("(.*?)");
                break;
            default:
                m_error = QStringLiteral("unsupported conversion ") + m.captured(0);
                break;
            }
        }
        regex += QRegularExpression::escape(pattern.mid(from)) + QStringLiteral("$");
        m_expression.setPattern(regex);
        m_expression.setPatternOptions(QRegularExpression::DotMatchesEverythingOption);
        if (m_error.isEmpty() && !m_expression.isValid())
            m_error = m_expression.errorString();
    }

    QRegularExpression m_expression;
    QString m_error;
};

// Worksheet writer --------------------------------------------------------------------------------

struct WorksheetFiles
{
    int pages = 0;
    QStringList pictures;
    QString pdf;
};

// A Letter document titled so of the given sets (taken over) with its answer key, written into the
// test output folder as name-page-N.png for every page (96 dpi) and as name.pdf; a problem when
// there is no set, a set holds no question or the PDF prints a glyph over another word's glyph.
inline QString writeWorksheet(const QString& name, const QList<MGenerator*>& sets, const QString& title,
                              WorksheetFiles* out = nullptr)
{
    if (sets.isEmpty())
        return QStringLiteral("the worksheet holds no set");
    for (int i = 0; i < sets.size(); ++i) {
        if (sets.at(i)->questionCount() == 0) {
            const QString problem = QStringLiteral("set %1 (%2) of the worksheet holds no question")
                                        .arg(i)
                                        .arg(sets.at(i)->runtimeClass()->className().toQString());
            qDeleteAll(sets);
            return problem;
        }
    }
    MPreferences preferences;
    preferences.setDefaults();
    preferences.defaultPageSize = 0;
    preferences.defaultPageOrientation = 0;
    preferences.margins.set(720, 720, 720, 720);
    preferences.title = CString(title);
    preferences.versionLine = 0;
    MDocument document;
    document.reset(preferences);
    for (MGenerator* set : sets)
        document.sets().addTail(set);
    document.renumberQuestionSets();
    document.measurePages(false, false);
    WorksheetFiles files;
    files.pages = int(std::ceil(document.measurePages(true, false)));
    if (files.pages < 1)
        return QStringLiteral("the worksheet has no page");
    const QString base = veltoTestOutputDir() + QLatin1Char('/') + name;
    for (int page = 1; page <= files.pages; ++page) {
        QImage image = imageAt96Dpi(816, 1056, Qt::white);
        {
            MPaintContext ctx(&image);
            ctx.setupTwipMapping(0, 1.0);
            document.drawPage(&ctx, page, false, true, nullptr, false);
        }
        const QString path = base + QStringLiteral("-page-%1.png").arg(page);
        if (!image.save(path))
            return QStringLiteral("cannot write ") + path;
        files.pictures << path;
    }
    files.pdf = base + QStringLiteral(".pdf");
    {
        QPdfWriter writer(files.pdf);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(title);
        MPaintContext ctx(&writer);
        ctx.setupTwipMapping(0, 1.0);
        document.printPages(&ctx, 1, files.pages, false, true);
    }
    if (QFileInfo(files.pdf).size() == 0)
        return QStringLiteral("cannot write ") + files.pdf;
    // Stacked rows of math may touch by their font boxes, not by their glyphs.
    const QString collisions = pdfPageCheck(files.pdf, PdfWordBoxes::Glyphs);
    if (!collisions.isEmpty())
        return QStringLiteral("words over words:\n") + collisions;
    if (out)
        *out = files;
    return QString();
}

// Topic scaffolding -------------------------------------------------------------------------------

// A run of count questions of the identity kind from the seed, with that answer check.
inline TopicRun kindRun(int identityKind, int count, unsigned seed, AnswerCheck check = keyIsQuestionValue)
{
    TopicRun run;
    run.count = count;
    run.seed = seed;
    run.identityKind = identityKind;
    run.answerCheck = std::move(check);
    return run;
}

// A set of the generator class holding these settings, its options dialog given them too.
template <class Generator, class Settings>
std::unique_ptr<Generator> generatorWithSettings(const Settings& settings)
{
    auto generator = std::make_unique<Generator>();
    static_cast<Settings&>(*generator) = settings;
    generator->settingsToDialog();
    return generator;
}

// The preset of that name (easy, medium, hard) applied to the dialog's copy of the settings.
inline void applyDialogPreset(MQueryOptions* dialog, const QString& preset)
{
    if (preset == QLatin1String("easy"))
        dialog->setEasyOptions();
    else if (preset == QLatin1String("medium"))
        dialog->setMediumOptions();
    else
        dialog->setHardOptions();
}

// The preset of that name applied to the dialog's copy of the settings, then taken by the set.
template <class Generator>
void applyNamedPreset(Generator& generator, const QString& preset)
{
    applyDialogPreset(generator.dialog(), preset);
    generator.settingsFromDialog();
}

// A filled set of the generator class (answers hidden) with the settings put in by setUp.
template <class Generator, class SetUp>
MGenerator* worksheetSet(int count, unsigned seed, SetUp setUp)
{
    auto* set = new Generator;
    setUp(*set);
    set->settingsToDialog();
    set->setAnswersRevealed(0);
    fillSet(*set, count, seed);
    return set;
}

// Every set holds at least leastQuestions questions (and one in any case), then the worksheet is
// written with at least one page and a picture per page.
inline QString worksheetWrittenProblem(const QString& name, const QList<MGenerator*>& sets, const QString& title,
                                       int leastQuestions = 0)
{
    for (MGenerator* set : sets) {
        if (set->questionCount() < leastQuestions)
            return QStringLiteral("a set holds %1 questions, fewer than %2")
                .arg(set->questionCount())
                .arg(leastQuestions);
    }
    WorksheetFiles files;
    const QString problem = writeWorksheet(name, sets, title, &files);
    if (!problem.isEmpty())
        return problem;
    if (files.pages < 1)
        return QStringLiteral("the worksheet has no page");
    if (files.pictures.size() != files.pages)
        return QStringLiteral("%1 pictures of %2 pages").arg(files.pictures.size()).arg(files.pages);
    return QString();
}

// The rows easy, medium and hard of a data column "preset".
inline void addPresetRows()
{
    QTest::addColumn<QString>("preset");
    for (const char* preset : {"easy", "medium", "hard"})
        QTest::addRow("%s", preset) << QString::fromLatin1(preset);
}

// The rows of a size table: index i gives limits[i], one past the end and -1 give 13.
inline void addSizeLimitRows(const char* indexColumn, std::initializer_list<int> limits)
{
    QTest::addColumn<int>(indexColumn);
    QTest::addColumn<int>("limit");
    int i = 0;
    for (const int limit : limits) {
        QTest::addRow("index %d", i) << i << limit;
        ++i;
    }
    QTest::addRow("index %d", i) << i << 13;
    QTest::newRow("index -1") << -1 << 13;
}

// The set in multiple choice, its other settings as put in, given to its dialog; then the preset
// of that name as above.
template <class Generator>
void applyMultipleChoicePreset(Generator& generator, const QString& preset)
{
    if constexpr (requires { generator.m_bMultipleChoice; })
        generator.m_bMultipleChoice = 1;
    else
        generator.multipleChoice = 1;
    generator.settingsToDialog();
    applyNamedPreset(generator, preset);
}

// The settings with the listed fields from firstField on set to values, in order.
template <class Settings>
Settings settingsWith(Settings settings, const SettingsFields<Settings>& fields, int firstField,
                      const QList<int>& values)
{
    for (int i = 0; i < values.size(); ++i)
        settings.*(fields.at(firstField + i).second) = values.at(i);
    return settings;
}

// Document round trip -----------------------------------------------------------------------------

// Questions in each set of a round trip: enough for a question to share stored objects with one
// before it.
constexpr int roundTripQuestionCount = 3;

// What the program's event loop does between two sets: the example workers' copies are freed
// and their results taken on the interface thread. Without it they pile up over a run of many
// sets, and everything after pays for scanning the queue.
inline void settlePostedEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A new set of the registered topic class, its factory settings and options dialog; null, with
// the reason in problem, when the name makes no question set. What earlier
// sets' dialogs left posted is settled first.
inline std::unique_ptr<MGenerator> newTopicSet(const QByteArray& className, QString* problem)
{
    settlePostedEvents();
    if (className.isEmpty()) {
        *problem = QStringLiteral("the row names no topic class: its list of classes is empty");
        return nullptr;
    }
    registerTopicClasses();
    CRuntimeClass* record = findRuntimeClass(CString(className.constData()));
    CObject* made = record ? record->createObject() : nullptr;
    std::unique_ptr<MGenerator> set(dynamic_cast<MGenerator*>(made));
    if (!set) {
        delete made;
        *problem = QStringLiteral("%1 makes no question set").arg(QLatin1String(className));
    }
    return set;
}

// The row a table of topic classes gets when its list is empty: it names no class, so the row's
// check fails (newTopicSet) instead of the table passing on no row at all.
constexpr const char* noTopicClassesRow = "no topic classes";

// A row className for every registered topic class, named after it.
inline void addTopicClassRows()
{
    registerTopicClasses();
    QTest::addColumn<QByteArray>("className");
    const QList<CRuntimeClass*> records = topicClassRecords();
    for (CRuntimeClass* record : records) {
        const QByteArray name = record->name().toQString().toLatin1();
        QTest::newRow(name.constData()) << name;
    }
    if (records.isEmpty())
        QTest::newRow(noTopicClassesRow) << QByteArray();
}

// The set's options dialog, as the checks that only set it up use it: it makes no example
// questions, which are no part of the set (the teacher's path, which shows the dialog, checks
// them) and would keep workers busy beside the questions checked.
inline MQueryOptions* settingsOnlyDialog(MGenerator& set)
{
    MQueryOptions* dialog = set.optionsDialog();
    if (dialog)
        dialog->setExampleCount(0);
    return dialog;
}

// A set of the topic class as its options dialog makes one: the format (QuestionMultipleChoice or
// QuestionFreeResponse) given to the set, then the preset ("factory" keeps the class's own
// settings; "easy", "medium" and "hard" as applyNamedPreset applies them); presetTopicSet then
// fills it with count questions from the seed. Null, with the reason in problem, when the class
// makes no such set.
inline std::unique_ptr<MGenerator> presetTopicSettings(const QByteArray& className, const QString& preset,
                                                       int format, QString* problem)
{
    std::unique_ptr<MGenerator> set = newTopicSet(className, problem);
    if (!set)
        return nullptr;
    set->setQuestionFormat(format);
    if (preset != QLatin1String("factory")) {
        MQueryOptions* dialog = settingsOnlyDialog(*set);
        if (!dialog) {
            *problem = QStringLiteral("%1 has no options dialog").arg(QLatin1String(className));
            return nullptr;
        }
        applyDialogPreset(dialog, preset);
        set->settingsFromDialog();
    }
    return set;
}

// The preset's button clicked as a teacher clicks it, the dialog's controls brought up to date as
// well; without a button, the preset applied to the dialog's copy of the settings.
inline void clickDialogPreset(MQueryOptions* dialog, const QString& preset)
{
    auto* button = dialog->findChild<QAbstractButton*>(preset);
    if (button && button->isEnabled())
        button->click();
    else
        applyDialogPreset(dialog, preset);
}

// The format's button clicked, where the dialog offers a choice of format: the dialog reads its
// controls back after each click.
inline void clickDialogFormat(MQueryOptions* dialog, int format)
{
    auto* button = dialog->findChild<QAbstractButton*>(
        QLatin1String(format == QuestionMultipleChoice ? "multipleChoice" : "freeResponse"));
    if (button && button->isEnabled())
        button->click();
}

// Clicks the dialog's own control at index (its place in ownOptionControls); false when there is
// none there.
inline bool clickOwnOption(MQueryOptions* dialog, int index)
{
    const QList<QAbstractButton*> controls = ownOptionControls(dialog);
    if (index < 0 || index >= controls.size())
        return false;
    controls[index]->click();
    return true;
}

// A set of the topic class in the format as its options dialog makes one when the teacher clicks
// the preset's button, then one of the dialog's own controls (option: its place in
// ownOptionControls; -1: none), then OK. Null, with the reason in problem, when the class makes
// no such set.
inline std::unique_ptr<MGenerator> optionTopicSettings(const QByteArray& className, const QString& preset, int format,
                                                       int option, QString* problem)
{
    if (option < 0)
        return presetTopicSettings(className, preset, format, problem);
    std::unique_ptr<MGenerator> set = newTopicSet(className, problem);
    if (!set)
        return nullptr;
    set->setQuestionFormat(format);
    MQueryOptions* dialog = settingsOnlyDialog(*set);
    if (!dialog) {
        *problem = QStringLiteral("%1 has no options dialog").arg(QLatin1String(className));
        return nullptr;
    }
    clickDialogFormat(dialog, format);
    clickDialogPreset(dialog, preset);
    if (!clickOwnOption(dialog, option)) {
        *problem = QStringLiteral("the dialog has no option %1 after the preset %2").arg(option).arg(preset);
        return nullptr;
    }
    set->settingsFromDialog();
    MQueryOptions::waitForExamplesDone();
    return set;
}

// The class, preset and option of a row, for messages.
inline QString topicRowName(const QByteArray& className, const QString& preset, int option)
{
    const QString name = QStringLiteral("%1 at %2").arg(QLatin1String(className), preset);
    return option < 0 ? name : name + QStringLiteral(", option %1").arg(option);
}

// A set as optionTopicSettings makes it, filled with count questions from the seed; null, with the
// reason in problem, when it holds none, or fewer without the word that the options allow no more
// (FillReport).
inline std::unique_ptr<MGenerator> optionTopicSet(const QByteArray& className, const QString& preset, int format,
                                                  int option, int count, unsigned seed, QString* problem)
{
    std::unique_ptr<MGenerator> set = optionTopicSettings(className, preset, format, option, problem);
    if (!set)
        return nullptr;
    const QString shortfall = fillSet(*set, count, seed).problem();
    if (!shortfall.isEmpty()) {
        *problem = QStringLiteral("%1, seed %2: %3").arg(topicRowName(className, preset, option)).arg(seed).arg(shortfall);
        return nullptr;
    }
    return set;
}

inline std::unique_ptr<MGenerator> presetTopicSet(const QByteArray& className, const QString& preset, int format,
                                                  int count, unsigned seed, QString* problem)
{
    return optionTopicSet(className, preset, format, -1, count, seed, problem);
}

// generateTopicQuestions on a new set of the class at the preset and format.
inline QString presetTopicQuestions(const QByteArray& className, const QString& preset, int format, const TopicRun& run)
{
    QString problem;
    std::unique_ptr<MGenerator> set = presetTopicSettings(className, preset, format, &problem);
    return set ? generateTopicQuestions(*set, run) : problem;
}

// Each option a teacher can reach beyond the presets of the class: with the format's button
// clicked, after each preset's button, each of the dialog's own controls that a click changes;
// row(preset, place in ownOptionControls, text) for each.
template <class Row>
void forEachOptionRow(const QByteArray& className, int format, Row row)
{
    QString problem;
    std::unique_ptr<MGenerator> set = newTopicSet(className, &problem);
    MQueryOptions* dialog = set ? settingsOnlyDialog(*set) : nullptr;
    if (!dialog)
        return;
    clickDialogFormat(dialog, format);
    for (const char* name : {"easy", "medium", "hard"}) {
        const QString preset = QString::fromLatin1(name);
        clickDialogPreset(dialog, preset);
        const QList<QAbstractButton*> controls = ownOptionControls(dialog);
        for (int i = 0; i < controls.size(); ++i) {
            if (clickChangesOptions(dialog, controls[i]))
                row(preset, i, controls[i]->text());
        }
    }
    MQueryOptions::waitForExamplesDone();
}

// The same with the dialog's own control of that text clicked after the preset (one of the rows
// forEachOptionRow lists), as optionTopicSettings clicks it; runFor(set) gives the run for the set
// so made.
template <class RunFor>
QString optionTopicQuestions(const QByteArray& className, const QString& preset, int format, const QString& option,
                             RunFor runFor)
{
    int place = -1;
    forEachOptionRow(className, format, [&](const QString& rowPreset, int rowPlace, const QString& text) {
        if (rowPreset == preset && text == option)
            place = rowPlace;
    });
    if (place < 0)
        return QStringLiteral("the dialog offers no option \"%1\" after the preset %2").arg(option, preset);
    QString problem;
    std::unique_ptr<MGenerator> set = optionTopicSettings(className, preset, format, place, &problem);
    return set ? generateTopicQuestions(*set, runFor(*set)) : problem;
}

inline QString optionTopicQuestions(const QByteArray& className, const QString& preset, int format,
                                    const QString& option, const TopicRun& run)
{
    return optionTopicQuestions(className, preset, format, option, [&run](MGenerator&) { return run; });
}

// The teacher's path -----------------------------------------------------------------------------

// A set of the topic class made as a teacher makes one: the set fills its options dialog (as
// runOptionsDialog does), the dialog is shown offscreen, the format's radio button and the
// preset's button ("factory": none) are clicked and then OK, at once, while the examples of the
// clicks are still being made; the set takes the accepted dialog and the regenerate controller
// makes count questions from the seed, as runOptionsDialog does behind its progress dialog
// (synchronously, as without threads). Null, with the reason in problem, when the class makes no
// such set. report, when given, tells how the generation ended: made, ran out or timed out.
// beforeOk, when given, makes further clicks on the dialog between the preset and OK.
inline std::unique_ptr<MGenerator> dialogPathSet(const QByteArray& className, const QString& preset, int format,
                                                 int count, unsigned seed, QString* problem, FillReport* report = nullptr,
                                                 bool threaded = false,
                                                 const std::function<void(MQueryOptions*)>& beforeOk = {})
{
    std::unique_ptr<MGenerator> set = newTopicSet(className, problem);
    if (!set)
        return nullptr;
    MQueryOptions* dialog = set->optionsDialog();
    if (!dialog || !set->fillOptionsDialog(1, count, CString("Add && Continue"))) {
        *problem = QStringLiteral("%1 has no options dialog").arg(QLatin1String(className));
        return nullptr;
    }
    dialog->show();
    QStringList clicks;
    clicks << QLatin1String(format == QuestionMultipleChoice ? "multipleChoice" : "freeResponse");
    if (preset != QLatin1String("factory"))
        clicks << preset;
    clicks << QStringLiteral("ok");
    for (const QString& name : std::as_const(clicks)) {
        if (name == QLatin1String("ok") && beforeOk)
            beforeOk(dialog);
        auto* button = dialog->findChild<QAbstractButton*>(name);
        if (name == QLatin1String("ok") && !button) {
            *problem = QStringLiteral("the dialog has no OK button");
            return nullptr;
        }
        // A class with one format offers no choice of it.
        if (button && button->isEnabled() && button->isVisibleTo(dialog))
            button->click();
    }
    if (dialog->isVisible() || dialog->result() != QDialog::Accepted || dialog->numQuestions() != count) {
        *problem = QStringLiteral("OK did not accept the dialog for %1 questions").arg(count);
        return nullptr;
    }
    set->takeAcceptedDialog();
    threadSrand(seed);
    MRegenerateThreadController controller(true);
    controller.addWork(set.get(), dialog->numQuestions());
    if (threaded) {
        QEventLoop loop;
        bool finished = false;
        QObject::connect(
            &controller, &MGeneratorThreadController::finished, &loop,
            [&] {
                finished = true;
                loop.quit();
            },
            Qt::QueuedConnection);
        controller.start();
        if (!finished)
            loop.exec();
    } else {
        controller.startSync();
    }
    controller.finish();
    if (report)
        *report = fillReport(controller, *set, dialog->numQuestions());
    return set;
}

// The directions a set of these settings prints: those a settings-only copy writes while it makes
// a question from the seed (what the options dialog's examples bring).
inline QString directionsOfSettings(MGenerator& set, unsigned seed)
{
    std::unique_ptr<MGenerator> copy(set.settingsOnlyCopy(set.settingsSnapshot()));
    threadSrand(seed);
    delete copy->generateCheckedQuestion();
    return copy->directions().toQString();
}

// The current row (addPresetKeyRows: its option clicked before OK) through the teacher's path,
// with workers as the program's preference has it and synchronously: each set holds count
// questions, or some and the controller's word that the options allow no more (never none, never
// a set whose draws kept failing: FillReport), none null, each in the row's format, and prints the
// directions of its settings, never a placeholder; where the accepted dialog left the settings as
// optionTopicSettings makes them, the synchronous set holds the questions of the direct path from
// the same seed.
inline QString dialogPathRowProblem(int count = 10)
{
    QFETCH(QByteArray, className);
    QFETCH(QString, preset);
    QFETCH(int, format);
    QFETCH(int, option);
    const CatalogueScale scale = catalogueScale(count, 1 + unsigned(qHash(QByteArray(QTest::currentDataTag())) % 10000));
    std::unique_ptr<MGenerator> sets[2];
    const auto clickOption = [option](MQueryOptions* dialog) {
        if (option >= 0)
            clickOwnOption(dialog, option);
    };
    for (const bool threaded : {true, false}) {
        const QString path = topicRowName(className, preset, option)
                             + QLatin1String(threaded ? ", with workers" : ", synchronously");
        QString problem;
        FillReport report;
        std::unique_ptr<MGenerator> set = dialogPathSet(className, preset, format, scale.count, scale.seed, &problem,
                                                        &report, threaded, clickOption);
        if (!set)
            return problem;
        const QString shortfall = report.problem();
        if (!shortfall.isEmpty())
            return QStringLiteral("%1, seed %2: %3").arg(path).arg(scale.seed).arg(shortfall);
        const int made = set->questionCount();
        for (int i = 0; i < made; ++i) {
            const MExpQuestion* q = set->questionAt(i);
            if (!q)
                return QStringLiteral("%1, seed %2: question %3 is null").arg(path).arg(scale.seed).arg(i);
            if (q->format() != format)
                return QStringLiteral("%1, seed %2: a question in format %3: %4")
                    .arg(path)
                    .arg(scale.seed)
                    .arg(q->format())
                    .arg(topickit::describe(*q));
        }
        const QString directions = set->directions().toQString();
        const QString own = directionsOfSettings(*set, scale.seed);
        if (directions.contains(QLatin1String("NOT SET")) || directions != own)
            return QStringLiteral("%1, seed %2: the set prints the directions \"%3\", its settings give \"%4\"")
                .arg(path)
                .arg(scale.seed)
                .arg(directions, own);
        sets[threaded ? 0 : 1] = std::move(set);
    }
    MGenerator& set = *sets[1];
    QString problem;
    std::unique_ptr<MGenerator> direct = optionTopicSettings(className, preset, format, option, &problem);
    if (!direct)
        return problem;
    if (direct->settingsData() != set.settingsData())
        return QString();
    fillSet(*direct, scale.count, scale.seed);
    QStringList got, expected;
    for (int i = 0; i < set.questionCount(); ++i)
        got << set.questionAt(i)->plainText().toQString();
    for (int i = 0; i < direct->questionCount(); ++i)
        expected << direct->questionAt(i)->plainText().toQString();
    if (got != expected)
        return QStringLiteral("%1, seed %2: the dialog's path made other questions than the same settings directly:\n  %3\n  against\n  %4")
            .arg(topicRowName(className, preset, option))
            .arg(scale.seed)
            .arg(got.mid(0, 3).join(QStringLiteral(" / ")), expected.mid(0, 3).join(QStringLiteral(" / ")));
    return QString();
}

// The columns of a row of a class at a preset, in a format, with an option clicked (-1: none).
inline void addTopicRowColumns()
{
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("option");
}

// The rows class/preset/format of the listed classes: factory settings and each preset, free
// response ("free", unless left out) and multiple choice ("mc"); option -1 (none clicked).
inline void addClassPresetRows(const QList<QByteArray>& classes, bool freeResponse = true)
{
    addTopicRowColumns();
    for (const QByteArray& name : classes) {
        for (const char* preset : {"factory", "easy", "medium", "hard"}) {
            if (freeResponse)
                QTest::addRow("%s/%s/free", name.constData(), preset)
                    << name << QString::fromLatin1(preset) << int(QuestionFreeResponse) << -1;
            QTest::addRow("%s/%s/mc", name.constData(), preset)
                << name << QString::fromLatin1(preset) << int(QuestionMultipleChoice) << -1;
        }
    }
    if (classes.isEmpty())
        QTest::newRow(noTopicClassesRow) << QByteArray() << QStringLiteral("factory")
                                         << int(freeResponse ? QuestionFreeResponse : QuestionMultipleChoice) << -1;
}

// The answer-key rows: those of addClassPresetRows, then a row for every option a teacher can reach
// beyond the presets: after each preset's button, each of the dialog's own controls that a click
// changes (class/preset+place.text/format), in multiple choice, where the choices are made too.
// Without freeResponse, the multiple-choice rows alone.
inline void addPresetKeyRows(const QList<QByteArray>& classes, bool freeResponse = true)
{
    addClassPresetRows(classes, freeResponse);
    for (const QByteArray& name : classes) {
        forEachOptionRow(name, QuestionMultipleChoice, [&name](const QString& preset, int place, const QString& text) {
            QTest::addRow("%s/%s+%d.%s/mc", name.constData(), qPrintable(preset), place, qPrintable(text))
                << name << preset << int(QuestionMultipleChoice) << place;
        });
    }
}

// The round-trip rows of a family: the answer-key rows of every class of the family.
inline void addTopicRoundTripRows(const QByteArray& family)
{
    addPresetKeyRows(topicFamilyClasses(family));
}

// A document holding one set of the current row's class at its preset, option and format: saved and
// reopened, through the undo snapshot and copied through the archive, it keeps everything
// (documentRoundTripProblem). A second set made from the same seed is the same, stored bytes and
// all: a set regenerated from its seed must give the teacher the same worksheet.
inline QString topicRoundTripRowProblem()
{
    QFETCH(QByteArray, className);
    QFETCH(QString, preset);
    QFETCH(int, format);
    QFETCH(int, option);
    QString problem;
    const CatalogueScale scale = catalogueScale(roundTripQuestionCount, 1);
    std::unique_ptr<MGenerator> set = optionTopicSet(className, preset, format, option, scale.count, scale.seed, &problem);
    if (!set)
        return problem;
    const roundtrip::SetRecord first = roundtrip::setRecord(*set);
    std::unique_ptr<MGenerator> again =
        optionTopicSet(className, preset, format, option, scale.count, scale.seed, &problem);
    if (!again)
        return QStringLiteral("the same seed again: ") + problem;
    const QString differs = roundtrip::setDifference(first, roundtrip::setRecord(*again));
    if (!differs.isEmpty())
        return QStringLiteral("the same seed made another set: ") + differs;
    return setsRoundTripProblem({set.get()});
}

// Answer keys at every preset --------------------------------------------------------------------

// The run's count and seed for the current row: ownCount questions from a seed of the row's tag,
// or the environment's (catalogueScale).
inline void setRowScale(TopicRun* run, int ownCount)
{
    const CatalogueScale scale =
        catalogueScale(ownCount, 1 + unsigned(qHash(QByteArray(QTest::currentDataTag())) % 10000));
    run->count = scale.count;
    run->seed = scale.seed;
}

// Questions of each class/preset/format row of the answer-key tables.
constexpr int presetKeyQuestionCount = 10;

// The current row's set made as optionTopicSettings makes it (the row's option clicked after its
// preset, if any), then ownCount questions from a seed of the row with the structural checks and
// the answer check of the run that runFor gives for the set (its count and seed are the row's);
// then check(questions, format) on them. A problem names the row and its seed.
template <class RunFor, class Check>
QString rowQuestionsProblem(int ownCount, RunFor runFor, Check check)
{
    QFETCH(QByteArray, className);
    QFETCH(QString, preset);
    QFETCH(int, format);
    QFETCH(int, option);
    QString problem;
    std::unique_ptr<MGenerator> set = optionTopicSettings(className, preset, format, option, &problem);
    if (!set)
        return problem;
    TopicRun run = runFor(*set);
    setRowScale(&run, ownCount);
    TopicQuestions questions;
    problem = generateTopicQuestions(*set, run, &questions);
    if (problem.isEmpty())
        problem = check(questions, format);
    if (!problem.isEmpty())
        return QStringLiteral("%1, seed %2: %3").arg(topicRowName(className, preset, option)).arg(run.seed).arg(problem);
    return QString();
}

// presetKeyQuestionCount questions of the current row (rowQuestionsProblem), every one in the
// row's format.
template <class RunFor>
QString presetKeyRowProblem(RunFor runFor)
{
    return rowQuestionsProblem(presetKeyQuestionCount, runFor, [](const TopicQuestions& questions, int format) {
        for (const auto& q : questions) {
            if (q && q->format() != format)
                return QStringLiteral("a question in format %1: %2").arg(q->format()).arg(topickit::describe(*q));
        }
        return QString();
    });
}

// Choices that give the key away -----------------------------------------------------------------

// Questions of each multiple-choice row of the printed-form check: enough for a form that gives
// the key away to stand out from chance.
constexpr int keyFormQuestionCount = 120;

// The multiple-choice rows of addPresetKeyRows for the family's classes; of a family whose rows take
// long, every parts-th row from part on (a test function each keeps each function well inside Qt
// Test's time limit).
inline void addKeyFormRows(const QByteArray& family, int part = 0, int parts = 1)
{
    const QList<QByteArray> classes = topicFamilyClasses(family);
    QList<QByteArray> taken;
    for (int i = part; i < classes.size(); i += parts)
        taken << classes.at(i);
    addPresetKeyRows(taken, false);
}

// The tally of the key's printed form over the questions; a problem when it gives the key away.
inline QString keyFormTallyProblem(const TopicQuestions& questions, choiceform::KeyFormTally* tally)
{
    for (const auto& q : questions) {
        if (q)
            tally->add(*q, topickit::describe(*q));
    }
    if (tally->givesKeyAway())
        return tally->summary() + QStringLiteral(", as in ") + tally->example;
    return QString();
}

// The same over questions of a set made with the structural checks.
inline QString keyFormProblem(MGenerator& set, const TopicRun& run, choiceform::KeyFormTally* tally)
{
    TopicQuestions questions;
    const QString problem = generateTopicQuestions(set, run, &questions);
    return problem.isEmpty() ? keyFormTallyProblem(questions, tally) : problem;
}

// count questions of the current row (addKeyFormRows, rowQuestionsProblem): the choice standing
// out in its printed form must not be the key far more often than chance. With
// VELTO_KEY_FORM_REPORT set, each row's tally is logged.
inline QString keyFormRowProblem(int count = keyFormQuestionCount)
{
    const auto noAnswerCheck = [](MGenerator&) {
        TopicRun run;
        run.answerCheck = {};
        return run;
    };
    return rowQuestionsProblem(count, noAnswerCheck, [](const TopicQuestions& questions, int) {
        choiceform::KeyFormTally tally;
        const QString problem = keyFormTallyProblem(questions, &tally);
        if (qEnvironmentVariableIsSet("VELTO_KEY_FORM_REPORT"))
            qInfo("key form %s: %d %d %.1f %d", QTest::currentDataTag(), tally.keyStandingOut, tally.standingOut,
                  tally.expected, tally.questions);
        return problem;
    });
}
