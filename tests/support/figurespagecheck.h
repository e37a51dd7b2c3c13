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
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace figurespage {

// A page setup of the printed-page check, or that paper and orientation with other margins at the
// sides (sideMargins twips; 0: the setup's own margins).
struct Page
{
    printedpage::Setup setup;
    int sideMargins = 0;

    QString name() const
    {
        return sideMargins > 0 ? setup.name() + QStringLiteral(", %1 in at the sides").arg(sideMargins / 1440.0)
                               : setup.name();
    }
    bool operator==(const Page& other) const
    {
        return setup.paper == other.setup.paper && setup.landscape == other.setup.landscape
               && setup.wideMargins == other.setup.wideMargins && sideMargins == other.sideMargins;
    }
};

} // namespace figurespage

Q_DECLARE_METATYPE(figurespage::Page)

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
    // The choices' texts; a plane by the points and polygons on it, in its units, and a chart by
    // its description, as its page draws each at its own size.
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
                if (!planeXWindow(*figure, &lo, &hi, &unit)) {
                    // A chart by what it tells, but for the ends of a dot plot's line, which
                    // follow its width.
                    static const QRegularExpression ends(QStringLiteral("a number line from -?\\d+ to -?\\d+"));
                    out += figure->description().toQString().replace(ends, QStringLiteral("a number line"));
                    continue;
                }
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
    // Without the blanks, where words set out to another width break their lines.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList choices;
    for (int i = 0; i < 5; ++i)
        choices << (q.choice(i) ? text(*q.choice(i)).remove(blanks) : QString());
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

// The width of the question's widest figure: the shapes of its math and choices, and its work,
// answer and multiple-choice figures, in twips.
inline int widestFigure(const MExpQuestion& q)
{
    int widest = 0;
    const auto add = [&widest](const MShape* shape) {
        if (shape)
            widest = std::max(widest, const_cast<MShape*>(shape)->size().width);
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
    return widest;
}

struct LaidOut
{
    QStringList identities;
    QStringList figures;
    QList<int> widest;
    // Each question as stored (but for the room after it), to tell whether it is drawn as the
    // other is.
    QList<QList<QByteArray>> stored;
    // The numbers the warning before printing names.
    QList<int> beyond;
    QString problem;
};

inline MIntRect pageMargins(const Page& page)
{
    MIntRect margins(printedpage::wideMarginTwips, printedpage::wideMarginTwips, printedpage::wideMarginTwips,
                     printedpage::wideMarginTwips);
    if (!page.setup.wideMargins) {
        MPreferences preferences;
        preferences.setDefaults();
        margins = preferences.margins;
    }
    if (page.sideMargins > 0) {
        margins.left = page.sideMargins;
        margins.right = page.sideMargins;
    }
    return margins;
}

// The program's document put on the page through its page setup; empty when it takes it.
inline QString putOnPage(MDocument& document, const Page& page)
{
    if (!document.setPageSetup(page.setup.paper, page.setup.landscape ? 1 : 0, pageMargins(page)))
        return QStringLiteral("the page setup %1 is refused").arg(page.name());
    document.setModified(true);
    return QString();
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
            out->widest << widestFigure(*question);
            MExpQuestion copy(*question);
            copy.setSpaceAfter(0);
            out->stored << storedParts(copy);
        }
    }
}

// The set made from the seed while the program's document stands on made, answers revealed, then
// the document put on each setup of printedIn in turn through its page setup and laid out there;
// what the last lays out. With reloaded, the set is saved and read back before it is laid out (its
// questions know no page then).
inline LaidOut printedOn(const SetMaker& make, unsigned seed, const Page& made, const QList<Page>& printedIn,
                         bool reloaded = false)
{
    LaidOut out;
    const printedpage::ProgramPage page(made.setup);
    MDocument* document = MDocument::application();
    if (!page.stands() || !document) {
        out.problem = QStringLiteral("another program document is open");
        return out;
    }
    if (made.sideMargins > 0 && !(out.problem = putOnPage(*document, made)).isEmpty())
        return out;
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
    Page standing = made;
    for (const Page& printed : printedIn) {
        if (!(printed == standing)) {
            if (!(out.problem = putOnPage(*document, printed)).isEmpty())
                return out;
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
inline QString refitProblem(const SetMaker& make, unsigned seed, const Page& made, const QList<Page>& printedIn,
                            bool reloaded = false)
{
    const Page printed = printedIn.last();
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
        // A question read back does not know that it left choices out to fit its page, and the
        // warning does not name it for that.
        if (faults.isEmpty() && !reloaded && alike == got.identities.size() && got.beyond != wanted.beyond)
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
inline QList<std::pair<Page, Page>> pagePairs()
{
    using namespace printedpage;
    const Page a4{{A4}};
    const Page a4Landscape{{A4, true}};
    const Page letter{{Letter}};
    const Page letterWide{{Letter, false, true}};
    const Page legal{{Legal}};
    return {{a4, letter}, {a4Landscape, letterWide}, {letterWide, a4Landscape}, {legal, letterWide}};
}

// Pairs to and from pages shorter than a figure sized for a full page: Letter portrait to Letter
// landscape with 2 in margins, and A4 landscape with 2 in margins to Legal portrait.
inline QList<std::pair<Page, Page>> shortPagePairs()
{
    using namespace printedpage;
    return {{Page{{Letter}}, Page{{Letter, true, true}}}, {Page{{A4, true, true}}, Page{{Legal}}}};
}

// Letter portrait with 2.75 in at the sides (the 3 in across a page keeps at least), narrower than
// a chart that fits other pages, and back.
inline QList<std::pair<Page, Page>> narrowPagePairs()
{
    using namespace printedpage;
    const Page narrow{{Letter}, 3960};
    return {{Page{{Letter}}, narrow}, {narrow, Page{{A4, true}}}};
}

// Empty when the set made on made and printed on printed has, question for question, a widest
// figure narrower (smaller) or wider (smaller false) than where it was made; with some, one that
// is not as wide and none that is the other way suffice.
inline QString followsPageProblem(const SetMaker& make, unsigned seed, const Page& made, const Page& printed,
                                  bool smaller, bool some = false)
{
    const LaidOut there = printedOn(make, seed, made, {made});
    const LaidOut moved = printedOn(make, seed, made, {printed});
    if (!there.problem.isEmpty() || !moved.problem.isEmpty())
        return there.problem + moved.problem;
    QStringList faults;
    int followed = 0;
    for (int i = 0; i < there.widest.size() && i < moved.widest.size(); ++i) {
        const bool same = moved.widest[i] == there.widest[i];
        const bool follows = smaller ? moved.widest[i] < there.widest[i] : moved.widest[i] > there.widest[i];
        followed += follows ? 1 : 0;
        if (!follows && !(some && same))
            faults << QStringLiteral("question %1: %2 twips on %3, %4 on %5")
                          .arg(i + 1)
                          .arg(there.widest[i])
                          .arg(made.name())
                          .arg(moved.widest[i])
                          .arg(printed.name());
    }
    if (faults.isEmpty() && followed > 0)
        return QString();
    return QStringLiteral("the widest figures printed on %1 are no %2 than on %3:\n  %4")
        .arg(printed.name(), smaller ? QStringLiteral("narrower") : QStringLiteral("wider"), made.name(),
             faults.mid(0, 3).join(QStringLiteral("\n  ")));
}

} // namespace figurespage

namespace figurespage {

// A class and settings whose figures depend on the page.
struct Case
{
    const char* name;
    SetMaker make;
    // A set made on another page from the same seed asks the same questions (a page may turn down
    // draws another takes: the letters of ten points with no room on a smaller plane, say).
    bool sameDraws = true;
    // Its figures change with the page's height alone (a page too short for them), not with its
    // width.
    bool shortPages = false;
    // Its figures are made smaller on a page with 2 in margins (on its side, with shortPages): those
    // of every question, or with someQuestions those of some (the others draw none the page sizes).
    bool shrink = true;
    bool someQuestions = false;
    // Its figures change only on a page narrower than 2 in margins leave (Letter with 2.75 in at
    // the sides).
    bool narrowPages = false;
    // Its draws are the same only on pages about as tall (a question nearly a page tall leaves
    // choices out on a shorter one, and the draws after go another way).
    bool onTallPagesOnly = false;
};

// Rows of the cases (with sameDrawsOnly, of those whose draws are the same on each page), each with
// each pair of page setups it is printed on (with toSmaller, only those to a smaller page).
inline void addCaseRows(const QList<Case>& cases, bool sameDrawsOnly, bool toSmaller = false)
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Page>("made");
    QTest::addColumn<Page>("printed");
    for (int k = 0; k < cases.size(); ++k) {
        if (sameDrawsOnly && !cases[k].sameDraws)
            continue;
        auto pairs = pagePairs();
        if (cases[k].shortPages)
            pairs += shortPagePairs();
        if (cases[k].narrowPages)
            pairs += narrowPagePairs();
        const auto tall = [](const Page& page) { return !page.setup.landscape && !page.setup.wideMargins; };
        for (const auto& [made, printed] : pairs) {
            if (toSmaller && (made.setup.wideMargins || made.sideMargins > 0))
                continue;
            if (sameDrawsOnly && cases[k].onTallPagesOnly && !(tall(made) && tall(printed)))
                continue;
            QTest::addRow("%s: %s to %s", cases[k].name, qPrintable(made.name()), qPrintable(printed.name()))
                << k << made << printed;
        }
    }
}

// Made on one page setup, printed on another: every question as the set made there from the same
// seed lays it out and draws it.
inline QString printedOnAnotherPageRowProblem(const QList<Case>& cases, unsigned seed)
{
    QFETCH(int, kind);
    QFETCH(Page, made);
    QFETCH(Page, printed);
    return refitProblem(cases.at(kind).make, seed + unsigned(kind), made, {printed});
}

// Printed on another page and then on the first again, or saved and read back (its questions know
// no page then) and printed on the page it was made on: as it was made.
inline QString printedAsMadeAgainRowProblem(const QList<Case>& cases, unsigned seed)
{
    QFETCH(int, kind);
    QFETCH(Page, made);
    QFETCH(Page, printed);
    const SetMaker make = cases.at(kind).make;
    const QString problem = refitProblem(make, seed + unsigned(kind), made, {printed, made});
    return problem.isEmpty() ? refitProblem(make, seed + 100 + unsigned(kind), made, {made}, true) : problem;
}

// Saved on one page and read back, printed there, then on another. (A question that left a choice
// out to fit its page does not know it once read back, and keeps it out on a larger page: rows to
// a smaller page suit it.)
inline QString readBackOnAnotherPageRowProblem(const QList<Case>& cases, unsigned seed)
{
    QFETCH(int, kind);
    QFETCH(Page, made);
    QFETCH(Page, printed);
    return refitProblem(cases.at(kind).make, seed + unsigned(kind), made, {made, printed}, true);
}

// The figures follow the page they print on: those of a set made on Letter are narrower on a page
// with 2 in margins (on its side, for the figures sized by the page's height), and those of one
// made there wider on Letter.
inline void addFollowRows(const QList<Case>& cases)
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("toSmaller");
    for (int k = 0; k < cases.size(); ++k) {
        if (!cases[k].shrink)
            continue;
        QTest::addRow("%s to a smaller page", cases[k].name) << k << true;
        QTest::addRow("%s to a larger page", cases[k].name) << k << false;
    }
}

inline QString followRowProblem(const QList<Case>& cases, unsigned seed)
{
    QFETCH(int, kind);
    QFETCH(bool, toSmaller);
    const Case c = cases.at(kind);
    const Page large{{printedpage::Letter}};
    const Page small = c.narrowPages ? narrowPagePairs().first().second : Page{{printedpage::Letter, c.shortPages, true}};
    return toSmaller ? followsPageProblem(c.make, seed + unsigned(kind), large, small, true, c.someQuestions)
                     : followsPageProblem(c.make, seed + 100 + unsigned(kind), small, large, false, c.someQuestions);
}

} // namespace figurespage
