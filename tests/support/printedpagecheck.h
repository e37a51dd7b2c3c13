#pragma once

// The printed-page check: a set laid out in a document in a page setup (Letter, A4 or Legal,
// portrait or landscape, the factory margins or 2 inch ones, 4 or 5 choices in Preferences), as
// printing lays it out, and every page drawn as printing draws it, answers revealed and the answer
// key after the questions. Each question is drawn alone where the page puts it: its ink (with its
// choices and its revealed answer) stays inside the printable area, and each of its choices'
// letters is drawn there; a multiple-choice question shows as many choices as the teacher set, or
// as its class gives where that is fewer. With 2 in margins a question may leave choices out, or
// stand taller than its page, when the warning names it. Each page's ink stays inside the
// printable area too (the heading, directions and the answer key), and the key names, for every
// multiple-choice question, a letter drawn among its choices. The warning before printing must
// name exactly the questions whose ink leaves the printable area, that stand taller than their
// page or that show fewer choices. A revealed answer drawn smaller to fit keeps a size a teacher
// reads. No question's ink lies over another's, and none reaches into the footer band, the page
// number and the footer's lines as printing draws them.
// The sets are also made on one page and printed on another through the program's own page setup
// (printedPageChangeProblem), as a teacher who builds the worksheet first and then changes File >
// Page Setup does: laid out on the first, the page changed, and checked as above on the second.

#include "mdocument.h"
#include "mexpquestion.h"
#include "mgenerator.h"
#include "mpaintcontext.h"
#include "mpreferences.h"
#include "paintedextent.h"
#include "recordingsink.h"
#include "textruns.h"
#include "topictestkit.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace printedpage {

// A text run drawn on a page, its baseline's left end in page twips (y upward from the paper's
// top edge), with the scale it was drawn at and the size that gave it, in points.
struct PlacedText
{
    QPointF at;
    QString text;
    double scale = 1.0;
    double points = 0.0;
    QFont font;
};

// The box of a text run as drawn, in page twips (y upward): its advance across, its font's ascent
// above the baseline and descent below, at the scale it was drawn at.
inline paintcheck::Box textBox(const PlacedText& t)
{
    MPaintContext measure;
    measure.setupTwipMapping(0, 1.0);
    int origin[2] = {0, 0};
    MLayoutBox box;
    drawTextRun(box, &measure, t.font, t.text, origin, true);
    const double x = t.at.x(), y = t.at.y();
    return {int(std::floor(x)), int(std::ceil(x + t.scale * box.width())), int(std::floor(y - t.scale * box.descent())),
            int(std::ceil(y + t.scale * box.ascent()))};
}

// The document's printable area as a box for the ink check.
inline paintcheck::Box printableBox(const MDocument& document)
{
    const MIntRect area = document.pageContentRect();
    return {area.left, area.right, area.bottom, area.top};
}

inline bool insideArea(const MDocument& document, const QPointF& at)
{
    const MIntRect area = document.pageContentRect();
    return at.x() >= area.left && at.x() <= area.right && at.y() <= area.top && at.y() >= area.bottom;
}

// The text runs a sink recorded, placed on the page: the context was moved by (dx, dy) twips.
inline void appendPlacedTexts(const RecordingSink& sink, int dx, int dy, QList<PlacedText>* texts)
{
    for (const RecordingSink::Text& t : sink.texts) {
        const double scale = std::sqrt(std::abs(t.transform.determinant()));
        const double points = t.font.pixelSize() * scale / 20.0;
        texts->append({t.transform.map(t.point) - QPointF(dx, dy), t.text, scale, points, t.font});
    }
}

// Draws with draw(ctx) in page twips onto a transparent image around the printable area: how far
// the ink reaches out of it, the text runs drawn and, where ink is given, where the ink lies (the
// same image for every drawing of the document, so that inks can be laid over each other).
inline paintcheck::Overflow drawnOnPage(const MDocument& document, const std::function<void(MPaintContext*)>& draw,
                                        QList<PlacedText>* texts, paintcheck::Ink* ink = nullptr)
{
    RecordingSink sink;
    return paintcheck::paintedOverflow(
        printableBox(document),
        [&](MPaintContext* ctx, int dx, int dy) {
            ctx->setSink(&sink);
            ctx->translate(dx, dy);
            draw(ctx);
            ctx->setSink(nullptr);
            appendPlacedTexts(sink, dx, dy, texts);
        },
        ink);
}

// The papers of the check, as the program's page-size codes.
enum Paper { Letter = 0, Legal = 1, A4 = 7 };

// A page setup of the check: the paper, its orientation, the margins (the factory ones: 0.675 inch
// at the left, 0.5 at the right, 0.4 at the top, 0.3 at the bottom; or 2 inches on every side) and
// the number of choices the teacher sets in Preferences.
struct Setup
{
    int paper = Letter;
    bool landscape = false;
    bool wideMargins = false;
    int choices = 4;

    // The paper, orientation and margins.
    QString pageName() const
    {
        const char* paperName = paper == A4 ? "A4" : paper == Legal ? "Legal" : "Letter";
        return QStringLiteral("%1 %2%3")
            .arg(QLatin1String(paperName), QLatin1String(landscape ? "landscape" : "portrait"),
                 QLatin1String(wideMargins ? ", 2 in margins" : ""));
    }
    QString name() const { return QStringLiteral("%1, %2 choices").arg(pageName()).arg(choices); }
};

// A page setup changed after the sets were made: made on one page, printed on another (another
// paper, orientation or margins; the teacher's number of choices stays).
struct PageChange
{
    Setup made;
    Setup printed;

    QString name() const
    {
        return QStringLiteral("%1 -> %2, %3 choices").arg(made.pageName(), printed.pageName()).arg(made.choices);
    }
};

constexpr int wideMarginTwips = 2 * 1440;

// Every setup: Letter, A4 and Legal, portrait and landscape, factory and 2 in margins, 4 and 5
// choices.
inline QList<Setup> allSetups()
{
    QList<Setup> setups;
    for (const bool wide : {false, true})
        for (const int paper : {int(Letter), int(A4), int(Legal)})
            for (const bool landscape : {false, true})
                for (const int choices : {4, 5})
                    setups.append({paper, landscape, wide, choices});
    return setups;
}

// The place of the setup in allSetups(), or -1.
inline int setupIndex(const Setup& setup)
{
    const QList<Setup> setups = allSetups();
    for (int i = 0; i < setups.size(); ++i) {
        const Setup& s = setups.at(i);
        if (s.paper == setup.paper && s.landscape == setup.landscape && s.wideMargins == setup.wideMargins
            && s.choices == setup.choices)
            return i;
    }
    return -1;
}

// Every change from one page setup to another (papers, orientations, margins), in every direction;
// the teacher's number of choices is 4 or 5, in turn from one change to the next.
inline QList<PageChange> allPageChanges()
{
    QList<Setup> pages;
    for (const Setup& setup : allSetups())
        if (setup.choices == 4)
            pages.append(setup);
    QList<PageChange> changes;
    for (const Setup& made : std::as_const(pages))
        for (const Setup& printed : std::as_const(pages))
            if (made.paper != printed.paper || made.landscape != printed.landscape
                || made.wideMargins != printed.wideMargins) {
                const int choices = changes.size() % 2 == 0 ? 4 : 5;
                Setup a = made, b = printed;
                a.choices = b.choices = choices;
                changes.append({a, b});
            }
    return changes;
}

// The margins of the setup: the factory ones or 2 in on every side.
inline MIntRect setupMargins(const Setup& setup)
{
    if (setup.wideMargins)
        return MIntRect(wideMarginTwips, wideMarginTwips, wideMarginTwips, wideMarginTwips);
    MPreferences preferences;
    preferences.setDefaults();
    return preferences.margins;
}

// The document on the paper of the setup.
inline void setUpPaper(MDocument& document, const Setup& setup)
{
    MPreferences preferences;
    preferences.setDefaults();
    preferences.defaultPageSize = setup.paper;
    preferences.defaultPageOrientation = setup.landscape ? 1 : 0;
    if (setup.wideMargins)
        preferences.margins.set(wideMarginTwips, wideMarginTwips, wideMarginTwips, wideMarginTwips);
    preferences.numChoices = setup.choices;
    document.reset(preferences);
}

// The document on the paper, portrait, with the factory margins.
inline void setUpPaper(MDocument& document, int paper)
{
    setUpPaper(document, Setup{paper});
}

inline void setUpLetterPortrait(MDocument& document)
{
    setUpPaper(document, Letter);
}

// While it lives, the program's own document stands on the paper of the setup and tells the
// questions and the heading the room its page gives them (widths, height, columns), as in the
// running program, and the teacher's number of choices is the setup's, as Preferences sets it;
// afterwards what was there before is there again.
class ProgramPage
{
public:
    explicit ProgramPage(const Setup& setup)
        : m_columns(MExpQuestion::documentColumns()), m_questionWidth(MExpQuestion::questionWidth()),
          m_columnWidth(MExpQuestion::columnQuestionWidth()), m_height(MExpQuestion::printableHeight()),
          m_choices(MPreferences::global().numChoices)
    {
        if (MDocument::application())
            return;
        MPreferences::global().numChoices = setup.choices;
        m_document = new MDocument(&m_owner);
        setUpPaper(*m_document, setup);
    }
    explicit ProgramPage(int paper) : ProgramPage(Setup{paper}) {}
    ~ProgramPage()
    {
        delete m_document;
        MExpQuestion::setDocumentColumns(m_columns);
        MExpQuestion::setQuestionWidths(m_questionWidth, m_columnWidth);
        MExpQuestion::setPrintableHeight(m_height);
        MPreferences::global().numChoices = m_choices;
    }
    ProgramPage(const ProgramPage&) = delete;
    ProgramPage& operator=(const ProgramPage&) = delete;

    // False when another program document was open, which keeps its page.
    bool stands() const { return m_document != nullptr; }
    // The program's document (null when it does not stand); it owns the sets given to it.
    MDocument* document() const { return m_document; }

private:
    QObject m_owner;
    MDocument* m_document = nullptr;
    int m_columns, m_questionWidth, m_columnWidth, m_height, m_choices;
};

// The smallest size, in points, a revealed answer drawn smaller to fit its question keeps: a text
// the layout scales down is still as large as this, unless it was smaller than this unscaled.
constexpr double answerTextFloorPoints = 7.0;

// Of the texts a question drew with its answer revealed, each run drawn scaled down to under
// answerTextFloorPoints, with its size; empty when there is none.
inline QString answerTextsUnderFloor(const QList<PlacedText>& texts)
{
    QStringList small;
    for (const PlacedText& t : texts) {
        if (t.scale < 0.999 && t.points < answerTextFloorPoints - 0.05)
            small << QStringLiteral("\"%1\" at %2 pt").arg(t.text.left(12)).arg(t.points, 0, 'f', 1);
    }
    return small.mid(0, 4).join(QStringLiteral(", "));
}

// The footer band of a printed page: the page number "-N-" and the footer's lines as drawPage
// draws them when printing, found among what it draws: the runs of the page drawn with its footer
// that the page drawn without it (withoutFooter) does not draw, and the number's run. The band is
// the strip across the page from the top of the highest of their boxes down; no question's ink
// may reach into it.
struct FooterBand
{
    // Its top edge, in page twips (y upward).
    int top = 0;
    // The page number's box, when the page has one.
    bool numbered = false;
    paintcheck::Box number;
};

// The band of the page, or why it cannot be told from what is drawn.
inline QString findFooterBand(MDocument& document, int page, const QList<PlacedText>& withoutFooter, FooterBand* band)
{
    RecordingSink sink;
    {
        MPaintContext ctx;
        ctx.setupTwipMapping(0, 1.0);
        ctx.setSink(&sink);
        document.drawPage(&ctx, page, false, true, nullptr, false);
        ctx.setSink(nullptr);
    }
    QList<PlacedText> drawn;
    appendPlacedTexts(sink, 0, 0, &drawn);
    // The footer is drawn first; the rest is the page without it (the light letters between those
    // of the heading's maker line are drawn at random, as many each time).
    const qsizetype footerRuns = drawn.size() - withoutFooter.size();
    if (footerRuns <= 0)
        return QStringLiteral("page %1 prints no footer").arg(page);
    QList<PlacedText> runs = drawn.mid(0, footerRuns);
    const QString number = QStringLiteral("-%1-").arg(page);
    for (const PlacedText& t : withoutFooter) {
        if (t.text == number) {
            runs << t;
            band->numbered = true;
            band->number = textBox(t);
        }
    }
    band->top = std::numeric_limits<int>::min();
    for (const PlacedText& t : std::as_const(runs))
        band->top = std::max(band->top, textBox(t).top);
    return QString();
}

struct Report
{
    // Each fault, with where it is.
    QStringList faults;
    // The numbers of the questions whose ink leaves the printable area, that stand taller than
    // their page, or that show fewer choices than the teacher set.
    QList<int> beyond;
    // Those that show fewer choices.
    QList<int> fewer;
    // Those that stand taller than their page (allowed with shortPage), their foot past it.
    QList<int> taller;
    int questions = 0;
    int pages = 0;
};

inline QString numberList(const QList<int>& numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts << QString::number(n);
    return texts.isEmpty() ? QStringLiteral("none") : texts.join(QStringLiteral(", "));
}

// Lays the document out and draws it as printing does, then checks it as above. A document
// without pages or questions, or a multiple-choice question with fewer than two letters drawn,
// fails; so does one that shows fewer choices than teacherChoices (the teacher's number in
// Preferences when 0), or than its class gives where that is fewer, unless shortPage, and then
// the warning before printing must name it. With shortPage (2 in margins) a question whose printed
// area is taller than the page may also leave the page at its foot, with the choices there, when
// the warning names it; at its sides or top it fails.
inline Report printedPageReport(MDocument& document, int teacherChoices = 0, bool shortPage = false)
{
    if (teacherChoices <= 0)
        teacherChoices = MPreferences::global().numChoices;
    Report report;
    document.measurePages(false, false);
    report.pages = int(std::ceil(document.measurePages(true, false)));
    if (report.pages < 1) {
        report.faults << QStringLiteral("the document has no page");
        return report;
    }

    // Whole pages: what they draw, and where ink leaves the printable area. The footer's notice is
    // left out: it stands on the area's bottom edge, and its wrapped lines go on below it.
    QList<QList<PlacedText>> pageTexts(report.pages + 1);
    QList<paintcheck::Overflow> pageInk(report.pages + 1);
    QList<paintcheck::Ink> pageCoverage(report.pages + 1);
    QList<FooterBand> bands(report.pages + 1);
    for (int page = 1; page <= report.pages; ++page) {
        pageInk[page] = drawnOnPage(
            document, [&](MPaintContext* ctx) { document.drawPage(ctx, page, false, true, nullptr, true); },
            &pageTexts[page], &pageCoverage[page]);
        if (const QString problem = findFooterBand(document, page, pageTexts[page], &bands[page]); !problem.isEmpty())
            report.faults << problem;
    }
    QList<int> pagesNamed;
    // Where each question's ink lies, by page, for the questions printed over each other.
    struct PlacedInk
    {
        int number;
        paintcheck::Ink ink;
    };
    QList<QList<PlacedInk>> questionInks(report.pages + 1);
    QList<int> pagesInBand;

    // Every question alone where the last walk placed it.
    for (CPosition pos = document.sets().headPosition(); pos;) {
        auto* set = static_cast<MGenerator*>(document.sets().next(pos));
        for (CPosition at = set->questionList().headPosition(); at;) {
            auto* q = static_cast<MExpQuestion*>(set->questionList().next(at));
            ++report.questions;
            const int number = q->number();
            const MPlacement placement = q->placement();
            const QString where = QStringLiteral("question %1 (page %2)").arg(number).arg(placement.page);
            if (placement.page < 1 || placement.page > report.pages) {
                report.faults << QStringLiteral("%1 is on no page").arg(where);
                report.beyond << number;
                continue;
            }
            QList<PlacedText> texts;
            paintcheck::Ink coverage;
            const paintcheck::Overflow ink = drawnOnPage(
                document,
                [&](MPaintContext* ctx) {
                    MIntPoint origin = placement.position;
                    q->paintBody(ctx, &origin, 0, 1, 0);
                },
                &texts, &coverage);
            const MIntRect area = document.pageContentRect();
            MPaintContext measure;
            measure.setupTwipMapping(0, 1.0);
            const MIntRect printed = q->printedArea(&measure, placement.position);
            // More than the warning's hair taller than the room above the footer band, so that it
            // leaves that room by more than that.
            const int room = area.top - area.bottom - MDocument::footerBandHeight();
            const bool taller = shortPage && printed.top - printed.bottom > room + 15;
            if (taller) {
                report.taller << number;
                report.beyond << number;
                pagesNamed << placement.page;
            }
            questionInks[placement.page] << PlacedInk{number, coverage};
            // Into the footer band, above the bottom margin (a question taller than its page runs
            // off it, where the warning names it).
            const FooterBand& band = bands[placement.page];
            const int bandRow = coverage.rowBelow(band.top);
            if (!taller && !coverage.box.isEmpty() && coverage.coveredIn(bandRow) > 0 && ink.bottom <= 1.0) {
                report.faults << QStringLiteral("%1 prints into the footer band (%2 px down into it, over the %3): %4")
                                     .arg(where)
                                     .arg(coverage.box.bottom() + 1 - bandRow)
                                     .arg(QLatin1String(band.numbered ? "page number and footer" : "footer"),
                                          topickit::describe(*q).left(120));
                pagesInBand << placement.page;
            }
            if (ink.exceeds()) {
                if (!taller || std::max({ink.left, ink.right, ink.top}) > 1.0)
                    report.faults << QStringLiteral("%1 leaves the printable area (%2): %3")
                                         .arg(where, ink.text(), topickit::describe(*q).left(160));
                if (!taller) {
                    report.beyond << number;
                    pagesNamed << placement.page;
                }
            }
            if (const QString small = answerTextsUnderFloor(texts); !small.isEmpty())
                report.faults << QStringLiteral("%1: its answer is drawn under %2 pt: %3")
                                     .arg(where)
                                     .arg(answerTextFloorPoints)
                                     .arg(small);
            if (q->format() != QuestionMultipleChoice || q->suppressChoices())
                continue;
            QString drawnLetters, shownLetters;
            QStringList missing;
            // The teacher's number, or the class's own where it gives fewer (yes or no): what
            // the question had before it left any out to fit the page.
            const int wanted = std::min(teacherChoices, q->availableChoices() + q->choicesLeftOut());
            const int shown = std::clamp(q->numChoices(), 0, 5);
            // A question taller than its page keeps no more choices than the two it may fall to.
            if (taller && shown > 2)
                report.faults << QStringLiteral("%1 stands taller than its page with %2 choices").arg(where).arg(shown);
            for (int i = 0; i < shown; ++i) {
                const QChar letter = QLatin1Char(q->choiceLetter(i));
                shownLetters += letter;
                const QString text = QString(letter) + QStringLiteral(")  ");
                const auto drawn = std::find_if(texts.cbegin(), texts.cend(), [&](const PlacedText& t) {
                    return t.text == text && insideArea(document, t.at);
                });
                if (drawn == texts.cend())
                    missing << QString(letter);
                else
                    drawnLetters += letter;
            }
            // Below the foot of a page shorter than the question, choices are not drawn.
            if (!missing.isEmpty() && !taller)
                report.faults << QStringLiteral("%1: choices %2 are not drawn on the page")
                                     .arg(where, missing.join(QStringLiteral(", ")));
            if (q->numChoices() < wanted) {
                report.fewer << number;
                if (!shortPage)
                    report.faults << QStringLiteral("%1: %2 choices shown of the %3 the teacher set")
                                         .arg(where)
                                         .arg(q->numChoices())
                                         .arg(wanted);
                if (!report.beyond.contains(number))
                    report.beyond << number;
            }
            if (drawnLetters.size() < 2 && !taller)
                report.faults << QStringLiteral("%1: %2 choices drawn of %3").arg(where).arg(drawnLetters.size()).arg(shown);
            // The key's entry: "n)  L" on a page after the questions.
            const QString keyPrefix = QStringLiteral("%1)  ").arg(number);
            QString keyLetters;
            for (int page = 1; page <= report.pages; ++page)
                for (const PlacedText& t : std::as_const(pageTexts[page]))
                    if (t.text.size() == keyPrefix.size() + 1 && t.text.startsWith(keyPrefix))
                        keyLetters += t.text.back();
            if (keyLetters.size() != 1)
                report.faults << QStringLiteral("%1: the key gives %2 letters (%3)")
                                     .arg(where)
                                     .arg(keyLetters.size())
                                     .arg(keyLetters);
            else if (!(taller ? shownLetters : drawnLetters).contains(keyLetters))
                report.faults << QStringLiteral("%1: the key's letter %2 names no drawn choice (drawn: %3)")
                                     .arg(where, keyLetters, drawnLetters);
        }
    }
    if (report.questions == 0)
        report.faults << QStringLiteral("the document holds no question");

    // Ink out of the area that no question accounts for: the heading, directions or answer key.
    for (int page = 1; page <= report.pages; ++page)
        if (pageInk[page].exceeds() && !pagesNamed.contains(page))
            report.faults << QStringLiteral("page %1 leaves the printable area (%2)").arg(page).arg(pageInk[page].text());

    // No question's ink over another's.
    for (int page = 1; page <= report.pages; ++page) {
        const QList<PlacedInk>& inks = questionInks[page];
        for (qsizetype i = 0; i < inks.size(); ++i)
            for (qsizetype j = i + 1; j < inks.size(); ++j)
                if (const int shared = inks[i].ink.sharedWith(inks[j].ink); shared > 0)
                    report.faults << QStringLiteral("questions %1 and %2 (page %3) print over each other (%4 px)")
                                         .arg(inks[i].number)
                                         .arg(inks[j].number)
                                         .arg(page)
                                         .arg(shared);
    }

    // Nothing else in the footer band either (the key, directions), but the page number, on pages
    // where no question accounts for it.
    for (int page = 1; page <= report.pages; ++page) {
        const paintcheck::Ink& ink = pageCoverage[page];
        if (pagesNamed.contains(page) || pagesInBand.contains(page) || ink.box.isEmpty())
            continue;
        const int row = ink.rowBelow(bands[page].top);
        int inBand = ink.coveredIn(row);
        if (bands[page].numbered) {
            const paintcheck::Box& n = bands[page].number;
            inBand -= ink.coveredIn(row, ink.columnRightOf(n.left) - 1, ink.columnRightOf(n.right));
        }
        if (inBand > 0)
            report.faults << QStringLiteral("page %1 prints into the footer band outside its questions (%2 px)")
                                 .arg(page)
                                 .arg(inBand);
    }

    const QList<int> warned = document.questionsBeyondPrintableArea();
    if (warned != report.beyond)
        report.faults << QStringLiteral("the warning before printing names questions %1, the pages show %2 out of the "
                                        "printable area or short of choices")
                             .arg(numberList(warned), numberList(report.beyond));
    return report;
}

} // namespace printedpage

// Rows ---------------------------------------------------------------------------------------------

// Questions of each class/preset/format row of the printed-page check, and of each option row.
constexpr int printedPageQuestionCount = 3;
constexpr int printedPageOptionQuestionCount = 2;
// The number of a row's first question: as on most of a worksheet, the numbers have two digits.
constexpr int printedPageFirstNumber = 10;

// The rows of a family's classes: those of addClassPresetRows (factory settings and each preset,
// free response and multiple choice), then every option a teacher can reach beyond the presets
// (forEachOptionRow) in each format, where ranges, counts of points and data-set sizes change the
// figures' sizes.
inline void addPrintedPageRows(const QByteArray& family)
{
    const QList<QByteArray> classes = topicFamilyClasses(family);
    addClassPresetRows(classes);
    for (const QByteArray& name : classes) {
        for (const int format : {int(QuestionFreeResponse), int(QuestionMultipleChoice)}) {
            const char* formatName = format == QuestionMultipleChoice ? "mc" : "free";
            forEachOptionRow(name, format, [&](const QString& preset, int place, const QString& text) {
                QTest::addRow("%s/%s+%d.%s/%s", name.constData(), qPrintable(preset), place, qPrintable(text),
                              formatName)
                    << name << preset << format << place;
            });
        }
    }
}

// What a report of made questions in the setup of this name says, its first faults one a line and
// how many more there are (those taller than their page are logged); empty when it passes.
inline QString reportProblem(const printedpage::Report& report, int made, const QString& name, unsigned seed)
{
    if (!report.taller.isEmpty())
        qInfo("%s: questions %s stand taller than the page", qPrintable(name),
              qPrintable(printedpage::numberList(report.taller)));
    QStringList faults = report.faults;
    if (report.questions != made)
        faults << QStringLiteral("%1 questions laid out of %2 made").arg(report.questions).arg(made);
    if (faults.isEmpty())
        return QString();
    constexpr int shown = 10;
    QString text = faults.mid(0, shown).join(QStringLiteral("\n  "));
    if (faults.size() > shown)
        text += QStringLiteral("\n  and %1 more").arg(faults.size() - shown);
    return QStringLiteral("%1, seed %2, %3 questions on %4 pages:\n  %5")
        .arg(name)
        .arg(seed)
        .arg(report.questions)
        .arg(report.pages)
        .arg(text);
}

// What the check finds in a set made while the program's document stood on the setup's paper
// (printedpage::ProgramPage): answers revealed, alone in a document on that paper, numbered from
// printedPageFirstNumber. With 2 in margins a question may leave choices out, or stand taller than
// the page, when the warning before printing names it (those taller are logged), unless
// everyChoice. Empty when it passes.
inline QString printedPageSetProblem(std::unique_ptr<MGenerator> set, const printedpage::Setup& setup, unsigned seed,
                                     bool everyChoice = false)
{
    const int made = set->questionCount();
    set->setAnswersRevealed(1);
    MDocument document;
    printedpage::setUpPaper(document, setup);
    document.setStartNumber(printedPageFirstNumber);
    document.sets().addTail(set.release());
    document.renumberQuestionSets();
    const printedpage::Report report =
        printedpage::printedPageReport(document, setup.choices, setup.wideMargins && !everyChoice);
    return reportProblem(report, made, setup.name(), seed);
}

// What the check finds in sets made while the program's document stood on change.made (page, the
// ProgramPage of that setup): the sets put into that document, answers revealed, numbered from
// printedPageFirstNumber and laid out there, then the page changed to change.printed through the
// program's own page setup (paper, orientation and margins in one call, then the document marked
// changed, as File > Page Setup does), and the document checked there as printedPageSetProblem
// checks a set: printed, nothing over another question nor in the footer band, every choice the
// teacher set, the warning naming exactly the questions out of the area. Empty when it passes.
inline QString printedPageChangeProblem(const printedpage::ProgramPage& page,
                                        std::vector<std::unique_ptr<MGenerator>> sets,
                                        const printedpage::PageChange& change, unsigned seed)
{
    MDocument* document = page.document();
    if (!document)
        return QStringLiteral("another program document is open");
    int made = 0;
    for (std::unique_ptr<MGenerator>& set : sets) {
        made += set->questionCount();
        set->setAnswersRevealed(1);
        document->sets().addTail(set.release());
    }
    document->setStartNumber(printedPageFirstNumber);
    document->renumberQuestionSets();
    document->setModified(true);
    // As the screen shows it on the page it was made on.
    document->measurePages(true, false);

    const printedpage::Setup& printed = change.printed;
    if (!document->setPageSetup(printed.paper, printed.landscape ? 1 : 0, printedpage::setupMargins(printed)))
        return QStringLiteral("%1: the page setup was refused").arg(change.name());
    document->setModified(true);
    const printedpage::Report report = printedpage::printedPageReport(*document, printed.choices, printed.wideMargins);
    return reportProblem(report, made, change.name(), seed);
}

// The set of the current row (addPrintedPageRows), made as optionTopicSettings makes it, filled
// from a seed of the row (or as catalogueScale says), which seed receives; null, with why, when it
// cannot be made.
inline std::unique_ptr<MGenerator> printedPageRowSet(unsigned* seed, QString* problem)
{
    QFETCH(QByteArray, className);
    QFETCH(QString, preset);
    QFETCH(int, format);
    QFETCH(int, option);
    const CatalogueScale scale =
        catalogueScale(option < 0 ? printedPageQuestionCount : printedPageOptionQuestionCount,
                       1 + unsigned(qHash(QByteArray(QTest::currentDataTag())) % 10000));
    *seed = scale.seed;
    QString cause;
    std::unique_ptr<MGenerator> set =
        optionTopicSet(className, preset, format, option, scale.count, scale.seed, &cause);
    if (!set)
        *problem = QStringLiteral("seed %1: %2").arg(scale.seed).arg(cause);
    return set;
}

// What the check finds in the current row (addPrintedPageRows): a set made as optionTopicSettings
// makes it while the program's document stands on the setup's paper with the teacher's number of
// choices, filled from a seed of the row (or as catalogueScale says), as printedPageSetProblem
// checks it.
inline QString printedPageRowProblem(const printedpage::Setup& setup)
{
    const printedpage::ProgramPage page(setup);
    if (!page.stands())
        return QStringLiteral("another program document is open");
    unsigned seed = 0;
    QString problem;
    std::unique_ptr<MGenerator> set = printedPageRowSet(&seed, &problem);
    if (!set)
        return problem;
    return printedPageSetProblem(std::move(set), setup, seed);
}

// The same for a set made on change.made and printed on change.printed, as printedPageChangeProblem
// checks it.
inline QString printedPageRowChangeProblem(const printedpage::PageChange& change)
{
    const printedpage::ProgramPage page(change.made);
    if (!page.stands())
        return QStringLiteral("another program document is open");
    unsigned seed = 0;
    QString problem;
    std::vector<std::unique_ptr<MGenerator>> sets;
    sets.push_back(printedPageRowSet(&seed, &problem));
    if (!sets.front())
        return problem;
    return printedPageChangeProblem(page, std::move(sets), change, seed);
}

// The same for a set the teacher makes through the class's options dialog on the setup's page:
// the format, the preset, then each of the dialog's own controls of these texts clicked, count
// questions from the seed; with toMultipleChoice, then the whole set changed to multiple choice.
// With everyChoice, every question shows the choices the teacher set on 2 in margins too.
inline QString printedPageCaseProblem(const QByteArray& className, const QString& preset, const QStringList& options,
                                      int format, bool toMultipleChoice, const printedpage::Setup& setup, int count,
                                      unsigned seed, bool everyChoice = false)
{
    const printedpage::ProgramPage page(setup);
    if (!page.stands())
        return QStringLiteral("another program document is open");
    QString problem;
    std::unique_ptr<MGenerator> set = newTopicSet(className, &problem);
    MQueryOptions* dialog = set ? set->optionsDialog() : nullptr;
    if (!dialog)
        return QStringLiteral("%1 has no options dialog %2").arg(QLatin1String(className), problem);
    set->setQuestionFormat(format);
    clickDialogFormat(dialog, format);
    clickDialogPreset(dialog, preset);
    for (const QString& text : options) {
        const QList<QAbstractButton*> controls = ownOptionControls(dialog);
        const auto control = std::find_if(controls.cbegin(), controls.cend(),
                                          [&text](const QAbstractButton* c) { return c->text() == text; });
        if (control == controls.cend())
            return QStringLiteral("the dialog has no option %1").arg(text);
        (*control)->click();
    }
    set->settingsFromDialog();
    MQueryOptions::waitForExamplesDone();
    const QString shortfall = fillSet(*set, count, seed).problem();
    if (!shortfall.isEmpty())
        return QStringLiteral("seed %1: %2").arg(seed).arg(shortfall);
    if (toMultipleChoice)
        set->setQuestionFormat(QuestionMultipleChoice);
    return printedPageSetProblem(std::move(set), setup, seed, everyChoice);
}

inline QString printedPageRowProblem(int paper = printedpage::Letter)
{
    return printedPageRowProblem(printedpage::Setup{paper});
}

// Setups each row of pagesWholeInSetups runs in, of printedpage::allSetups(): every one with
// VELTO_CHECK_SETUPS=all (as scripts/soak runs), else printedPageSetupsPerRow of those with the
// factory margins, taken in turn from row to row, so that a family's rows together cover them.
constexpr int printedPageSetupsPerRow = 1;

inline bool printedPageAllSetups()
{
    return qgetenv("VELTO_CHECK_SETUPS") == "all";
}

inline QList<int> printedPageRowSetups(int row)
{
    const QList<printedpage::Setup> setups = printedpage::allSetups();
    const bool all = printedPageAllSetups();
    QList<int> sampled;
    for (int i = 0; i < setups.size(); ++i)
        if (all || !setups.at(i).wideMargins)
            sampled << i;
    if (all)
        return sampled;
    QList<int> picked;
    for (int k = 0; k < printedPageSetupsPerRow; ++k)
        picked << sampled.at((row * printedPageSetupsPerRow + k) % sampled.size());
    return picked;
}

// Changes of the page setup each row of pagesWholeInSetups is also printed after, of
// printedpage::allPageChanges(): every one with VELTO_CHECK_SETUPS=all, else one, taken in turn
// from row to row with a stride that varies the paper, orientation and margins it was made on.
constexpr int printedPageChangeStride = 37;

inline QList<int> printedPageRowChanges(int row)
{
    const int count = int(printedpage::allPageChanges().size());
    QList<int> picked;
    if (printedPageAllSetups()) {
        for (int i = 0; i < count; ++i)
            picked << i;
    } else {
        picked << int((qint64(row) * printedPageChangeStride) % count);
    }
    return picked;
}

// The rows of addPrintedPageRows, each in the setups printedPageRowSetups gives it and after the
// changes printedPageRowChanges gives it: the column setup indexes printedpage::allSetups() (-1
// in a change's row), change printedpage::allPageChanges() (-1 in a setup's row), and the tag
// names it.
inline void addPrintedPageSetupRows(const QByteArray& family)
{
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("setup");
    QTest::addColumn<int>("change");
    const QList<printedpage::Setup> setups = printedpage::allSetups();
    const QList<printedpage::PageChange> changes = printedpage::allPageChanges();
    int row = 0;
    const auto add = [&](const QByteArray& tag, const QByteArray& name, const QString& preset, int format, int option) {
        for (const int s : printedPageRowSetups(row))
            QTest::addRow("%s @ %s", tag.constData(), qPrintable(setups.at(s).name()))
                << name << preset << format << option << s << -1;
        for (const int c : printedPageRowChanges(row))
            QTest::addRow("%s @ %s", tag.constData(), qPrintable(changes.at(c).name()))
                << name << preset << format << option << -1 << c;
        ++row;
    };
    for (const QByteArray& name : topicFamilyClasses(family)) {
        for (const int format : {int(QuestionFreeResponse), int(QuestionMultipleChoice)}) {
            const char* formatName = format == QuestionMultipleChoice ? "mc" : "free";
            for (const char* preset : {"factory", "easy", "medium", "hard"})
                add(QByteArray(name + '/' + preset + '/' + formatName), name, QString::fromLatin1(preset), format, -1);
            forEachOptionRow(name, format, [&](const QString& preset, int place, const QString& text) {
                add(QStringLiteral("%1/%2+%3.%4/%5")
                        .arg(QLatin1String(name), preset)
                        .arg(place)
                        .arg(text, QLatin1String(formatName))
                        .toUtf8(),
                    name, preset, format, place);
            });
        }
    }
}

// What the check finds in the current row of addPrintedPageSetupRows, in its setup or after its
// change of the page setup.
inline QString printedPageSetupRowProblem()
{
    QFETCH(int, setup);
    QFETCH(int, change);
    if (change >= 0)
        return printedPageRowChangeProblem(printedpage::allPageChanges().at(change));
    return printedPageRowProblem(printedpage::allSetups().at(setup));
}
