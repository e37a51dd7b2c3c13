#pragma once

// The printed-page check: a set laid out in a document on Letter (or A4) portrait with the default
// margins, as printing lays it out, and every page drawn as printing draws it, answers revealed
// and the answer key after the questions. Each question is drawn alone where the page puts it:
// its ink (with its choices and its revealed answer) stays inside the printable area, and each of
// its choices' letters is drawn there. Each page's ink stays inside the printable area too (the
// heading, directions and the answer key), and the key names, for every multiple-choice
// question, a letter drawn among its choices. The warning before printing must name exactly the
// questions whose ink leaves the printable area. A revealed answer drawn smaller to fit keeps
// a size a teacher reads.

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
// top edge).
struct PlacedText
{
    QPointF at;
    QString text;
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
        for (const RecordingSink::Text& t : std::as_const(sink.texts))
            texts->append({t.transform.map(t.point) - QPointF(dx, dy), t.text});
    });
}

// The papers of the check, as the program's page-size codes.
enum Paper { Letter = 0, A4 = 7 };

// The document on the paper, portrait, with the factory margins (0.675 inch at the left, 0.5 at
// the right, 0.4 at the top, 0.3 at the bottom).
inline void setUpPaper(MDocument& document, int paper)
{
    MPreferences preferences;
    preferences.setDefaults();
    preferences.defaultPageSize = paper;
    preferences.defaultPageOrientation = 0;
    document.reset(preferences);
}

inline void setUpLetterPortrait(MDocument& document)
{
    setUpPaper(document, Letter);
}

// While it lives, the program's own document stands on the paper at its factory settings and
// tells the questions and the heading the room its page gives them (widths, height, columns), as
// in the running program; afterwards what they were told before is told again.
class ProgramPage
{
public:
    explicit ProgramPage(int paper)
        : m_columns(MExpQuestion::documentColumns()), m_questionWidth(MExpQuestion::questionWidth()),
          m_columnWidth(MExpQuestion::columnQuestionWidth()), m_height(MExpQuestion::printableHeight())
    {
        if (MDocument::application())
            return;
        m_document = new MDocument(&m_owner);
        setUpPaper(*m_document, paper);
    }
    ~ProgramPage()
    {
        delete m_document;
        MExpQuestion::setDocumentColumns(m_columns);
        MExpQuestion::setQuestionWidths(m_questionWidth, m_columnWidth);
        MExpQuestion::setPrintableHeight(m_height);
    }
    ProgramPage(const ProgramPage&) = delete;
    ProgramPage& operator=(const ProgramPage&) = delete;

    // False when another program document was open, which keeps its page.
    bool stands() const { return m_document != nullptr; }

private:
    QObject m_owner;
    MDocument* m_document = nullptr;
    int m_columns, m_questionWidth, m_columnWidth, m_height;
};

// The smallest size, in points, a revealed answer drawn smaller to fit its question keeps: a text
// the layout scales down is still as large as this, unless it was smaller than this unscaled.
constexpr double answerTextFloorPoints = 7.0;

// The question drawn with its answer revealed: each text run drawn scaled down to under
// answerTextFloorPoints, with its size; empty when there is none.
inline QString answerTextsUnderFloor(MExpQuestion& q)
{
    RecordingImageContext drawing;
    MIntPoint origin;
    q.paintBody(drawing.ctx.get(), &origin, 0, 1, 0);
    QStringList small;
    for (const RecordingSink::Text& t : std::as_const(drawing.sink.texts)) {
        const double scale = std::sqrt(std::abs(t.transform.determinant()));
        const double points = t.font.pixelSize() * scale / 20.0;
        if (scale < 0.999 && points < answerTextFloorPoints - 0.05)
            small << QStringLiteral("\"%1\" at %2 pt").arg(t.text.left(12)).arg(points, 0, 'f', 1);
    }
    return small.mid(0, 4).join(QStringLiteral(", "));
}

struct Report
{
    // Each fault, with where it is.
    QStringList faults;
    // The numbers of the questions whose ink leaves the printable area.
    QList<int> beyond;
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
// fails.
inline Report printedPageReport(MDocument& document)
{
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
            if (ink.exceeds()) {
                report.faults << QStringLiteral("%1 leaves the printable area (%2): %3")
                                     .arg(where, ink.text(), topickit::describe(*q).left(160));
                report.beyond << number;
                pagesNamed << placement.page;
            }
            if (const QString small = answerTextsUnderFloor(*q); !small.isEmpty())
                report.faults << QStringLiteral("%1: its answer is drawn under %2 pt: %3")
                                     .arg(where)
                                     .arg(answerTextFloorPoints)
                                     .arg(small);
            if (q->format() != QuestionMultipleChoice || q->suppressChoices())
                continue;
            QString drawnLetters;
            QStringList missing;
            const int shown = std::clamp(q->numChoices(), 0, 5);
            for (int i = 0; i < shown; ++i) {
                const QChar letter = QLatin1Char(q->choiceLetter(i));
                const QString text = QString(letter) + QStringLiteral(")  ");
                const auto drawn = std::find_if(texts.cbegin(), texts.cend(), [&](const PlacedText& t) {
                    return t.text == text && insideArea(document, t.at);
                });
                if (drawn == texts.cend())
                    missing << QString(letter);
                else
                    drawnLetters += letter;
            }
            if (!missing.isEmpty())
                report.faults << QStringLiteral("%1: choices %2 are not drawn on the page")
                                     .arg(where, missing.join(QStringLiteral(", ")));
            if (drawnLetters.size() < 2)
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
            else if (!drawnLetters.contains(keyLetters))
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
                                        "printable area")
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

// What the check finds in the current row (addPrintedPageRows): a set made as optionTopicSettings
// makes it while the program's document stands on the paper, filled from a seed of the row (or as
// catalogueScale says), answers revealed, alone in a portrait document on that paper, numbered
// from printedPageFirstNumber. Empty when it passes.
inline QString printedPageRowProblem(int paper = printedpage::Letter)
{
    QFETCH(QByteArray, className);
    QFETCH(QString, preset);
    QFETCH(int, format);
    QFETCH(int, option);
    const CatalogueScale scale =
        catalogueScale(option < 0 ? printedPageQuestionCount : printedPageOptionQuestionCount,
                       1 + unsigned(qHash(QByteArray(QTest::currentDataTag())) % 10000));
    const printedpage::ProgramPage page(paper);
    if (!page.stands())
        return QStringLiteral("another program document is open");
    QString problem;
    std::unique_ptr<MGenerator> set =
        optionTopicSet(className, preset, format, option, scale.count, scale.seed, &problem);
    if (!set)
        return QStringLiteral("seed %1: %2").arg(scale.seed).arg(problem);
    const int made = set->questionCount();
    set->setAnswersRevealed(1);
    MDocument document;
    printedpage::setUpPaper(document, paper);
    document.setStartNumber(printedPageFirstNumber);
    document.sets().addTail(set.release());
    document.renumberQuestionSets();
    const printedpage::Report report = printedpage::printedPageReport(document);
    QStringList faults = report.faults;
    if (report.questions != made)
        faults << QStringLiteral("%1 questions laid out of %2 made").arg(report.questions).arg(made);
    if (faults.isEmpty())
        return QString();
    return QStringLiteral("seed %1, %2 questions on %3 pages:\n  %4")
        .arg(scale.seed)
        .arg(report.questions)
        .arg(report.pages)
        .arg(faults.mid(0, 8).join(QStringLiteral("\n  ")));
}
