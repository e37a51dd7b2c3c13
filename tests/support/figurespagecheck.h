#pragma once

// Figures sized for the page a set prints on: a set made while the program's document stood on
// one page setup, then printed on another through File > Page Setup, lays its questions out as a
// set made on the second setup from the same seed does. Compared question by question: the size
// of the question math, of each choice, of the work, answer and multiple-choice figures, its
// laid-out size and the area it prints into.

#include "archivehelpers.h"
#include "fillset.h"
#include "mdocument.h"
#include "mexpquestion.h"
#include "mgenerator.h"
#include "mpaintcontext.h"
#include "mgeometrygraph.h"
#include "mpointelement.h"
#include "mpolygon.h"
#include "mpreferences.h"
#include "mverticallist.h"
#include "printedpagecheck.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>

namespace figurespage {

// A filled set made from the seed on the page the program's document stands on now.
using SetMaker = std::function<std::unique_ptr<MGenerator>(unsigned seed)>;

// A set of the class with its settings put in by setUp, count questions from the seed.
template <class Generator, class SetUp>
SetMaker maker(int count, SetUp setUp)
{
    return [count, setUp](unsigned seed) {
        auto set = std::make_unique<Generator>();
        setUp(*set);
        set->settingsToDialog();
        fillSet(*set, count, seed);
        return std::unique_ptr<MGenerator>(std::move(set));
    };
}

inline QString sizeText(const MIntSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width).arg(size.height);
}

inline QString shapeSizeText(MShape* shape)
{
    return shape ? sizeText(shape->size()) : QStringLiteral("-");
}

// The question's identity: the record, the key and the choices it shows. Two sets whose
// questions differ here drew differently and cannot be compared.
inline QString identityText(const MExpQuestion& q)
{
    QStringList parts;
    for (const int v : q.identityConstants())
        parts << QString::number(v);
    // The choices' texts; a figure by the points and polygons on it, in its plane's units, as its page
    // draws it at its own size.
    const auto text = [](const MMathList& list) {
        QString out;
        for (int i = 0; i < list.count(); ++i) {
            const MMathObject* item = list.at(i);
            if (const MVerticalList* lines = item->verticalList()) {
                out += lines->toMarkedText().toQString();
            } else if (const MShape* figure = item->shape()) {
                int lo = 0;
                int hi = 0;
                double unit = 0;
                if (!planeXWindow(*figure, &lo, &hi, &unit))
                    continue;
                const auto at = [unit](const MPoint& p) {
                    return QStringLiteral("(%1, %2)").arg(p.x / unit, 0, 'f', 3).arg(p.y / unit, 0, 'f', 3);
                };
                for (const MGeometryElement* child : figure->children()) {
                    if (const auto* dot = dynamic_cast<const MPointElement*>(child))
                        out += at(dot->point());
                    if (const auto* polygon = dynamic_cast<const MPolygon*>(child)) {
                        for (int v = 1; v <= polygon->count(); ++v)
                            out += at(polygon->vertex(v));
                    }
                }
            } else {
                out += item->plainText().toQString();
            }
        }
        return out;
    };
    QStringList choices;
    for (int i = 0; i < 5; ++i)
        choices << (q.choice(i) ? text(*q.choice(i)) : QString());
    return QStringLiteral("record %1, key %2 of %3/%4: %5")
        .arg(parts.join(QLatin1Char(' ')))
        .arg(q.correctChoice())
        .arg(q.numChoices())
        .arg(q.availableChoices())
        .arg(choices.join(QStringLiteral(" | ")));
}

// What the page makes of the question, as laid out on the page the document publishes now.
inline QString figuresText(MExpQuestion& q)
{
    QStringList parts;
    const auto listSize = [](const MMathList* list) {
        return list ? sizeText(MMathList(*list).measure().size()) : QStringLiteral("-");
    };
    parts << QStringLiteral("question %1").arg(listSize(&q.questionMath()));
    for (int i = 0; i < 5; ++i)
        parts << QStringLiteral("choice %1 %2").arg(i).arg(listSize(q.choice(i)));
    parts << QStringLiteral("work %1").arg(shapeSizeText(q.workShape()));
    parts << QStringLiteral("answer %1").arg(shapeSizeText(q.answerShape()));
    parts << QStringLiteral("shape %1").arg(shapeSizeText(q.multipleChoiceShape()));
    // Without the room after it, which a multiple-choice question fitted to its page again may
    // lower, where one made there keeps its set's.
    MScratchContext ctx;
    ctx->setupTwipMapping(0, 1.0);
    MIntPoint origin(0, 0);
    const MIntSize size = q.paintBody(ctx.get(), &origin, 1, 1, 0);
    parts << QStringLiteral("laid out %1").arg(sizeText(MIntSize(size.width, size.height - q.spaceAfter())));
    const MIntRect printed = q.printedArea(ctx.get(), MIntPoint(0, 0));
    parts << QStringLiteral("prints %1 %2 %3 %4").arg(printed.left).arg(printed.top).arg(printed.right).arg(printed.bottom);
    return parts.join(QStringLiteral(", "));
}

// The question as stored, then its parts one by one: the math, the choices, the work, answer and
// multiple-choice figures and the special answer.
inline QList<QByteArray> storedParts(MExpQuestion& q)
{
    QList<QByteArray> parts{objectBytes(&q)};
    MMathList math = q.questionMath();
    parts << objectBytes(&math);
    for (int i = 0; i < 5; ++i) {
        MMathList choice;
        q.choiceAt(i, &choice);
        parts << objectBytes(&choice);
    }
    for (MShape* shape : {q.workShape(), q.answerShape(), q.multipleChoiceShape()})
        parts << (shape ? objectBytes(shape) : QByteArray());
    MMathList special = q.specialFreeResponseAnswer();
    parts << objectBytes(&special);
    return parts;
}

inline QString partName(int part)
{
    static const char* const names[] = {"the rest", "the question", "choice 0", "choice 1", "choice 2", "choice 3",
                                        "choice 4", "the work figure", "the answer figure", "the multiple-choice figure",
                                        "the special answer"};
    return QLatin1String(names[std::clamp(part, 0, 10)]);
}

// The area the question's figures take: the shapes of its math and choices, and its work,
// answer and multiple-choice figures, in square twips.
inline double figureArea(const MExpQuestion& q)
{
    double area = 0;
    const auto add = [&area](const MShape* shape) {
        if (shape) {
            const MIntSize size = const_cast<MShape*>(shape)->size();
            area += double(size.width) * size.height;
        }
    };
    const auto addList = [&add](const MMathList& list, const auto& self) -> void {
        for (int i = 0; i < list.count(); ++i) {
            const MMathObject* item = list.at(i);
            add(item->shape());
            if (const MVerticalList* lines = item->verticalList()) {
                for (int k = 0; k < lines->lineCount(); ++k)
                    self(*lines->line(k), self);
            }
        }
    };
    addList(q.questionMath(), addList);
    for (int i = 0; i < 5; ++i)
        addList(*q.choice(i), addList);
    add(q.workShape());
    add(q.answerShape());
    add(q.multipleChoiceShape());
    return area;
}

struct LaidOut
{
    QStringList identities;
    QStringList figures;
    QList<double> areas;
    // Each question as stored (but for the room after it), to tell whether it is drawn as the
    // other is.
    QList<QList<QByteArray>> stored;
    // The numbers the warning before printing names.
    QList<int> beyond;
    QString problem;
};

inline MIntRect setupMargins(const printedpage::Setup& setup)
{
    if (setup.wideMargins)
        return MIntRect(printedpage::wideMarginTwips, printedpage::wideMarginTwips, printedpage::wideMarginTwips,
                        printedpage::wideMarginTwips);
    MPreferences preferences;
    preferences.setDefaults();
    return preferences.margins;
}

// The questions of the program's document laid out as printing lays them out.
inline void layOut(MDocument& document, LaidOut* out)
{
    document.measurePages(false, false);
    out->beyond = document.questionsBeyondPrintableArea();
    for (CPosition pos = document.sets().headPosition(); pos;) {
        auto* set = static_cast<MGenerator*>(document.sets().next(pos));
        for (CPosition q = set->questionList().headPosition(); q;) {
            auto* question = static_cast<MExpQuestion*>(set->questionList().next(q));
            out->identities << identityText(*question);
            out->figures << figuresText(*question);
            out->areas << figureArea(*question);
            MExpQuestion copy(*question);
            copy.setSpaceAfter(0);
            out->stored << storedParts(copy);
        }
    }
}

inline bool sameSetup(const printedpage::Setup& a, const printedpage::Setup& b)
{
    return a.paper == b.paper && a.landscape == b.landscape && a.wideMargins == b.wideMargins;
}

// The set made from the seed while the program's document stands on made, answers revealed, then
// the document put on each setup of printedIn in turn through its page setup and laid out there;
// what the last lays out. With reloaded, the set is saved and read back before it is laid out (its
// questions know no page then).
inline LaidOut printedOn(const SetMaker& make, unsigned seed, const printedpage::Setup& made,
                         const QList<printedpage::Setup>& printedIn, bool reloaded = false)
{
    LaidOut out;
    const printedpage::ProgramPage page(made);
    MDocument* document = MDocument::application();
    if (!page.stands() || !document) {
        out.problem = QStringLiteral("another program document is open");
        return out;
    }
    std::unique_ptr<MGenerator> set = make(seed);
    if (!set || set->questionCount() == 0) {
        out.problem = QStringLiteral("no set made on %1 from seed %2").arg(made.name()).arg(seed);
        return out;
    }
    set->setAnswersRevealed(1);
    if (reloaded) {
        std::unique_ptr<CObject> copy(loadedObject(objectBytes(set.get())));
        auto* stored = dynamic_cast<MGenerator*>(copy.get());
        if (!stored) {
            out.problem = QStringLiteral("the set does not read back");
            return out;
        }
        copy.release();
        set.reset(stored);
    }
    document->sets().addTail(set.release());
    document->renumberQuestionSets();
    printedpage::Setup standing = made;
    for (const printedpage::Setup& printed : printedIn) {
        if (!sameSetup(printed, standing)) {
            if (!document->setPageSetup(printed.paper, printed.landscape ? 1 : 0, setupMargins(printed))) {
                out.problem = QStringLiteral("the page setup %1 is refused").arg(printed.name());
                return out;
            }
            document->setModified(true);
            standing = printed;
        }
        out = LaidOut();
        layOut(*document, &out);
    }
    return out;
}

// How many questions refitProblem compares at least, and the seeds it tries for them.
constexpr int comparedQuestions = 4;
constexpr int comparedSeeds = 12;

// Empty when sets made on made and printed on each of printedIn in turn (read back from a file
// first, with reloaded) lay out as sets made on the last from the same seeds, question for
// question; else the first differences. A page may turn draws down that another takes (a plane too crowded for its
// letters, say): the questions are compared up to the first that differs in what it asks, from
// seed after seed until comparedQuestions are.
inline QString refitProblem(const SetMaker& make, unsigned seed, const printedpage::Setup& made,
                            const QList<printedpage::Setup>& printedIn, bool reloaded = false)
{
    const printedpage::Setup printed = printedIn.last();
    int compared = 0;
    QStringList faults;
    for (int s = 0; s < comparedSeeds && compared < comparedQuestions && faults.isEmpty(); ++s) {
        const unsigned from = seed + unsigned(s);
        const LaidOut wanted = printedOn(make, from, printed, {printed});
        if (!wanted.problem.isEmpty())
            return wanted.problem;
        const LaidOut got = printedOn(make, from, made, printedIn, reloaded);
        if (!got.problem.isEmpty())
            return got.problem;
        int alike = 0;
        while (alike < got.identities.size() && alike < wanted.identities.size()
               && got.identities[alike] == wanted.identities[alike])
            ++alike;
        compared += alike;
        for (int i = 0; i < alike; ++i) {
            if (got.figures[i] != wanted.figures[i])
                faults << QStringLiteral("seed %1, question %2 made on %3:\n    %4\n  made on %5:\n    %6")
                              .arg(from)
                              .arg(i + 1)
                              .arg(made.name(), got.figures[i], printed.name(), wanted.figures[i]);
        }
        // The same sizes, and drawn the same: the figures are those the page gives, not others of
        // the same size.
        for (int i = 0; i < alike && faults.isEmpty(); ++i) {
            if (got.stored[i] == wanted.stored[i])
                continue;
            int part = 1;
            while (part < got.stored[i].size() && got.stored[i][part] == wanted.stored[i][part])
                ++part;
            faults << QStringLiteral("seed %1, question %2 made on %3 draws %4 otherwise than one made on %5")
                          .arg(from)
                          .arg(i + 1)
                          .arg(made.name(), partName(part % int(got.stored[i].size())), printed.name());
        }
        if (faults.isEmpty() && alike == got.identities.size() && got.beyond != wanted.beyond)
            faults << QStringLiteral("seed %1: the warning names %2 (made there: %3)")
                          .arg(from)
                          .arg(printedpage::numberList(got.beyond), printedpage::numberList(wanted.beyond));
    }
    if (!faults.isEmpty())
        return QStringLiteral("printed on %1%2, %3 questions differ:\n  %4")
            .arg(printed.name(), reloaded ? QStringLiteral(" after reading back") : QString())
            .arg(faults.size())
            .arg(faults.mid(0, 3).join(QStringLiteral("\n  ")));
    if (compared < comparedQuestions)
        return QStringLiteral("only %1 questions made on %2 ask what those made on %3 do").arg(compared).arg(
            made.name(), printed.name());
    return QString();
}

// The pairs of page setups a set is made on and printed on: A4 portrait to Letter portrait, A4
// landscape to Letter with 2 in margins, back again, and Legal to Letter with 2 in margins.
inline QList<std::pair<printedpage::Setup, printedpage::Setup>> pagePairs()
{
    using namespace printedpage;
    const Setup a4{A4};
    const Setup a4Landscape{A4, true};
    const Setup letter{Letter};
    const Setup letterWide{Letter, false, true};
    const Setup legal{Legal};
    return {{a4, letter}, {a4Landscape, letterWide}, {letterWide, a4Landscape}, {legal, letterWide}};
}

// Pairs to and from pages shorter than a figure sized for a full page: Letter portrait to Letter
// landscape with 2 in margins, and A4 landscape with 2 in margins to Legal portrait.
inline QList<std::pair<printedpage::Setup, printedpage::Setup>> shortPagePairs()
{
    using namespace printedpage;
    return {{Setup{Letter}, Setup{Letter, true, true}}, {Setup{A4, true, true}, Setup{Legal}}};
}

} // namespace figurespage

namespace figurespage {

// Empty when the set made on made and printed on printed has, question for question, figures that
// take less room (smaller, with smaller) or more room (smaller false) than where it was made.
inline QString followsPageProblem(const SetMaker& make, unsigned seed, const printedpage::Setup& made,
                                  const printedpage::Setup& printed, bool smaller)
{
    const LaidOut there = printedOn(make, seed, made, {made});
    const LaidOut moved = printedOn(make, seed, made, {printed});
    if (!there.problem.isEmpty() || !moved.problem.isEmpty())
        return there.problem + moved.problem;
    QStringList faults;
    for (int i = 0; i < there.areas.size() && i < moved.areas.size(); ++i) {
        if (smaller ? !(moved.areas[i] < there.areas[i]) : !(moved.areas[i] > there.areas[i]))
            faults << QStringLiteral("question %1: %2 on %3, %4 on %5")
                          .arg(i + 1)
                          .arg(there.areas[i], 0, 'g', 8)
                          .arg(made.name())
                          .arg(moved.areas[i], 0, 'g', 8)
                          .arg(printed.name());
    }
    if (faults.isEmpty())
        return QString();
    return QStringLiteral("the figures printed on %1 take %2 room than on %3:\n  %4")
        .arg(printed.name(), smaller ? QStringLiteral("no less") : QStringLiteral("no more"), made.name(),
             faults.mid(0, 3).join(QStringLiteral("\n  ")));
}

} // namespace figurespage
