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
// reads.

#include "mdocument.h"
#include "mexpquestion.h"
#include "mgenerator.h"
#include "mpaintcontext.h"
#include "mpreferences.h"
#include "paintedextent.h"
#include "recordingsink.h"
#include "topictestkit.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace printedpage {

// A text run drawn on a page, its baseline's left end in page twips (y upward from the paper's
// top edge), with the scale it was drawn at and the size that gave it, in points.
struct PlacedText
{
    QPointF at;
    QString text;
    double scale = 1.0;
    double points = 0.0;
};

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

// Draws with draw(ctx) in page twips onto a transparent image around the printable area: how far
// the ink reaches out of it, and the text runs drawn.
inline paintcheck::Overflow drawnOnPage(const MDocument& document, const std::function<void(MPaintContext*)>& draw,
                                        QList<PlacedText>* texts)
{
    RecordingSink sink;
    return paintcheck::paintedOverflow(printableBox(document), [&](MPaintContext* ctx, int dx, int dy) {
        ctx->setSink(&sink);
        ctx->translate(dx, dy);
        draw(ctx);
        ctx->setSink(nullptr);
        for (const RecordingSink::Text& t : std::as_const(sink.texts)) {
            const double scale = std::sqrt(std::abs(t.transform.determinant()));
            const double points = t.font.pixelSize() * scale / 20.0;
            texts->append({t.transform.map(t.point) - QPointF(dx, dy), t.text, scale, points});
        }
    });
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

    QString name() const
    {
        const char* paperName = paper == A4 ? "A4" : paper == Legal ? "Legal" : "Letter";
        return QStringLiteral("%1 %2%3, %4 choices")
            .arg(QLatin1String(paperName), QLatin1String(landscape ? "landscape" : "portrait"),
                 QLatin1String(wideMargins ? ", 2 in margins" : ""))
            .arg(choices);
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
    for (int page = 1; page <= report.pages; ++page) {
        pageInk[page] = drawnOnPage(
            document, [&](MPaintContext* ctx) { document.drawPage(ctx, page, false, true, nullptr, true); },
            &pageTexts[page]);
    }
    QList<int> pagesNamed;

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
            const paintcheck::Overflow ink = drawnOnPage(
                document,
                [&](MPaintContext* ctx) {
                    MIntPoint origin = placement.position;
                    q->paintBody(ctx, &origin, 0, 1, 0);
                },
                &texts);
            const MIntRect area = document.pageContentRect();
            MPaintContext measure;
            measure.setupTwipMapping(0, 1.0);
            const MIntRect printed = q->printedArea(&measure, placement.position);
            // More than the warning's hair taller, so that it leaves the page by more than that.
            const bool taller = shortPage && printed.top - printed.bottom > area.top - area.bottom + 15;
            if (taller) {
                report.taller << number;
                report.beyond << number;
                pagesNamed << placement.page;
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

// What the check finds in a set made while the program's document stood on the setup's paper
// (printedpage::ProgramPage): answers revealed, alone in a document on that paper, numbered from
// printedPageFirstNumber. With 2 in margins a question may leave choices out, or stand taller than
// the page, when the warning before printing names it (those taller are logged). Empty when it
// passes.
inline QString printedPageSetProblem(std::unique_ptr<MGenerator> set, const printedpage::Setup& setup, unsigned seed)
{
    const int made = set->questionCount();
    set->setAnswersRevealed(1);
    MDocument document;
    printedpage::setUpPaper(document, setup);
    document.setStartNumber(printedPageFirstNumber);
    document.sets().addTail(set.release());
    document.renumberQuestionSets();
    const printedpage::Report report = printedpage::printedPageReport(document, setup.choices, setup.wideMargins);
    if (!report.taller.isEmpty())
        qInfo("%s: questions %s stand taller than the page", qPrintable(setup.name()),
              qPrintable(printedpage::numberList(report.taller)));
    QStringList faults = report.faults;
    if (report.questions != made)
        faults << QStringLiteral("%1 questions laid out of %2 made").arg(report.questions).arg(made);
    if (faults.isEmpty())
        return QString();
    return QStringLiteral("%1, seed %2, %3 questions on %4 pages:\n  %5")
        .arg(setup.name())
        .arg(seed)
        .arg(report.questions)
        .arg(report.pages)
        .arg(faults.mid(0, 8).join(QStringLiteral("\n  ")));
}

// What the check finds in the current row (addPrintedPageRows): a set made as optionTopicSettings
// makes it while the program's document stands on the setup's paper with the teacher's number of
// choices, filled from a seed of the row (or as catalogueScale says), as printedPageSetProblem
// checks it.
inline QString printedPageRowProblem(const printedpage::Setup& setup)
{
    QFETCH(QByteArray, className);
    QFETCH(QString, preset);
    QFETCH(int, format);
    QFETCH(int, option);
    const CatalogueScale scale =
        catalogueScale(option < 0 ? printedPageQuestionCount : printedPageOptionQuestionCount,
                       1 + unsigned(qHash(QByteArray(QTest::currentDataTag())) % 10000));
    const printedpage::ProgramPage page(setup);
    if (!page.stands())
        return QStringLiteral("another program document is open");
    QString problem;
    std::unique_ptr<MGenerator> set =
        optionTopicSet(className, preset, format, option, scale.count, scale.seed, &problem);
    if (!set)
        return QStringLiteral("seed %1: %2").arg(scale.seed).arg(problem);
    return printedPageSetProblem(std::move(set), setup, scale.seed);
}

// The same for a set the teacher makes through the class's options dialog on the setup's page:
// the format, the preset, then each of the dialog's own controls of these texts clicked, count
// questions from the seed; with toMultipleChoice, then the whole set changed to multiple choice.
inline QString printedPageCaseProblem(const QByteArray& className, const QString& preset, const QStringList& options,
                                      int format, bool toMultipleChoice, const printedpage::Setup& setup, int count,
                                      unsigned seed)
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
    return printedPageSetProblem(std::move(set), setup, seed);
}

inline QString printedPageRowProblem(int paper = printedpage::Letter)
{
    return printedPageRowProblem(printedpage::Setup{paper});
}

// Setups each row of pagesWholeInSetups runs in, of printedpage::allSetups(): every one with
// VELTO_CHECK_SETUPS=all (as scripts/soak runs), else printedPageSetupsPerRow of those with the
// factory margins, taken in turn from row to row, so that a family's rows together cover them.
constexpr int printedPageSetupsPerRow = 2;

inline QList<int> printedPageRowSetups(int row)
{
    const QList<printedpage::Setup> setups = printedpage::allSetups();
    const bool all = qgetenv("VELTO_CHECK_SETUPS") == "all";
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

// The rows of addPrintedPageRows, each in the setups printedPageRowSetups gives it: the column
// setup indexes printedpage::allSetups(), and the tag names it.
inline void addPrintedPageSetupRows(const QByteArray& family)
{
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("setup");
    const QList<printedpage::Setup> setups = printedpage::allSetups();
    int row = 0;
    const auto add = [&](const QByteArray& tag, const QByteArray& name, const QString& preset, int format, int option) {
        for (const int s : printedPageRowSetups(row))
            QTest::addRow("%s @ %s", tag.constData(), qPrintable(setups.at(s).name()))
                << name << preset << format << option << s;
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

// What the check finds in the current row of addPrintedPageSetupRows, in its setup.
inline QString printedPageSetupRowProblem()
{
    QFETCH(int, setup);
    return printedPageRowProblem(printedpage::allSetups().at(setup));
}
