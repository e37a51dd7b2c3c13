// Page routine: page numbers, the answer-key title, the page count from the measuring page,
// printing on paged devices only, and a PDF read back as text.

#include "documentclasses.h"
#include "mdocument.h"
#include "mexpquestion.h"
#include "mgenerator.h"
#include "mpaintcontext.h"
#include "mpreferences.h"
#include "pagecheck.h"
#include "papersize.h"
#include "recordingsink.h"
#include "testgenerator.h"
#include "testhelpers.h"
#include "testregistry.h"
#include "textruns.h"

#include <QDate>
#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Page size 0 is Letter upright, with margins of 720 twips, half an inch, on every side. The title
// is fixed because the answer-key test looks for it word for word. The global preferences stay
// untouched.
MPreferences letterPreferences()
{
    MPreferences preferences;
    preferences.setDefaults();
    preferences.defaultPageSize = 0;
    preferences.defaultPageOrientation = 0;
    preferences.margins.set(720, 720, 720, 720);
    preferences.title = "Homework 3";
    preferences.versionLine = 0;
    return preferences;
}

// A document of n questions in one set.
std::unique_ptr<MDocument> documentWith(int questions)
{
    // Zero questions leaves the document without a set. Numbering comes after the set is added, so
    // that it covers the new questions. The layout is not measured here: each test calls
    // measurePages itself, once its heading and preferences are in place.
    auto document = std::make_unique<MDocument>();
    document->reset(letterPreferences());
    if (questions > 0)
        document->sets().addTail(newFilledSet(questions));
    document->renumberQuestionSets();
    return document;
}

// Counts the device pages started on a sink-only context.
class PageCountingSink : public RecordingSink
{
public:
    void newPage(MPaintContext* ctx) override
    {
        // Counts first and then hands the call on, so that the base sink still does its own work
        // for a new page.
        ++pagesStarted;
        RecordingSink::newPage(ctx);
    }
    int pagesStarted = 0;
};

// Draws one page on a sink-only context and returns what was drawn.
struct DrawnPage
{
    // The drawing context writes into this sink by address, which is why drawPage keeps the whole
    // struct on the heap and returns the pointer to it.
    RecordingSink sink;
    QStringList texts() const
    {
        QStringList result;
        for (const RecordingSink::Text& text : sink.texts)
            result << text.text;
        return result;
    }
    // Matches a whole recorded run, not a part of one: "-1-" is not found inside a longer text.
    // The pointer leads into the sink's list, so it holds only while this DrawnPage lives and
    // records nothing more. Null means the text was not drawn.
    const RecordingSink::Text* find(const QString& wanted) const
    {
        for (const RecordingSink::Text& text : sink.texts) {
            if (text.text == wanted)
                return &text;
        }
        return nullptr;
    }
};

// Draws through a context whose output is recorded by the sink, so tests compare texts and points
// in twips rather than pixels. The context ends with this function and only the recording
// survives. The document must be measured before, since the page a question belongs to comes from
// the layout. The footer is left out unless asked for, which lets a test expect an empty page.
std::unique_ptr<DrawnPage> drawPage(MDocument& document, int page, bool answerKey, bool noFooter = true)
{
    auto drawn = std::make_unique<DrawnPage>();
    QImage image = imageAt96Dpi(400, 400, Qt::white);
    MPaintContext ctx(&image);
    ctx.setupTwipMapping(0, 1.0);
    ctx.setSink(&drawn->sink);
    document.drawPage(&ctx, page, false, answerKey, nullptr, noFooter);
    return drawn;
}

// Sets the global page number preference for one test and puts the old value back in the
// destructor. A failing QVERIFY or QCOMPARE returns from the test function at once, so a plain
// assignment at the end would be passed over and the setting would leak into later tests.
class PageNumGuard
{
public:
    explicit PageNumGuard(int on) : m_saved(MPreferences::global().pageNum) { MPreferences::global().pageNum = on; }
    ~PageNumGuard() { MPreferences::global().pageNum = m_saved; }

private:
    int m_saved;
};

} // namespace

// Each layout test follows the same order: build a document, measure it, draw a page into a sink,
// compare. The content rectangle has y growing upward, its top above its bottom, while recorded
// points carry y with the opposite sign. That is why the checks negate point.y() before comparing
// it.
class TstPages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the classes are registered before any
    // document is built.
    void initTestCase() { registerDocumentClasses(); }

    void measuringPageGivesThePageCount()
    {
        auto document = documentWith(60);
        // The result is a fraction of pages: an extent of 2.3 means two full pages and a third one
        // begun, so three pages are printed. Asking for more than 1.0 makes sure that the document
        // really breaks across pages.
        const double extent = document->measurePages(false, false);
        QVERIFY(extent > 1.0);
        const int pages = int(std::ceil(extent));
        QCOMPARE(document->pageCount(), pages);

        // Drawing the measuring page lays everything out and draws nothing.
        auto drawn = drawPage(*document, 9999, true);
        QVERIFY2(drawn->sink.texts.isEmpty(), qPrintable(drawn->texts().join(" | ")));
        QVERIFY(drawn->sink.lines.isEmpty());

        // The last question page holds questions; the page after it none.
        QList<MExpQuestion*> onPage;
        // The same list goes into both calls. It still holds the last page's questions at the
        // second one, so the empty result also shows that the call clears the list first.
        document->questionsOnPage(pages, onPage);
        QVERIFY(!onPage.isEmpty());
        document->questionsOnPage(pages + 1, onPage);
        QVERIFY(onPage.isEmpty());

        // The answer key starts on the page after the last question page.
        const double withKey = document->measurePages(true, false);
        QVERIFY(withKey > pages);
        // The page count stays that of the question pages even when the answer key was measured
        // with them. The key therefore begins at pageCount() + 1.
        QCOMPARE(document->pageCount(), pages);
        auto keyPage = drawPage(*document, pages + 1, true);
        QVERIFY2(keyPage->find("Answers to Homework 3"), qPrintable(keyPage->texts().join(" | ")));
        auto lastQuestions = drawPage(*document, pages, true);
        QVERIFY(!lastQuestions->find("Answers to Homework 3"));
    }

    void pageNumbers_data()
    {
        // A number needs both the preference and a second page. Each of the last two rows takes
        // away one of these conditions.
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("pageNum");
        QTest::addColumn<bool>("numbered");
        QTest::newRow("several pages") << 60 << 1 << true;
        QTest::newRow("preference off") << 60 << 0 << false;
        QTest::newRow("one page") << 2 << 1 << false;
    }
    void pageNumbers()
    {
        QFETCH(int, questions);
        QFETCH(int, pageNum);
        QFETCH(bool, numbered);
        // Set before measuring, so that the layout and the drawing see the same preference.
        PageNumGuard guard(pageNum);
        auto document = documentWith(questions);
        document->measurePages(false, false);

        auto drawn = drawPage(*document, 1, false);
        const RecordingSink::Text* number = drawn->find("-1-");
        QCOMPARE(number != nullptr, numbered);
        // Without a number there is nothing to measure, and the pointer is null from here on.
        if (!numbered)
            return;
        // 200 twips are 10 points.
        QCOMPARE(number->font.pixelSize(), 200);
        // Centred between the margins, standing on the bottom edge of the content area.
        const MIntRect content = document->pageContentRect();
        const QFont font = number->font;
        QImage scratch = imageAt96Dpi(400, 400, Qt::white);
        // A second context without a sink measures the run in the same twip mapping, so that its
        // width and descent can be compared with the recorded point.
        MPaintContext measuring(&scratch);
        measuring.setupTwipMapping(0, 1.0);
        int origin[2] = {0, 0};
        MLayoutBox box;
        drawTextRun(box, &measuring, font, "-1-", origin, true);
        // The midpoint of the margins less half the width: with edges at 720 and 11520 and a run
        // 240 wide, x is (12240 - 240) / 2 = 6000. The division drops a half twip, and the
        // expected value must round the same way as the drawing.
        QCOMPARE(int(number->point.x()), (content.left + content.right - box.width()) / 2);
        // The baseline lies one descent above the bottom edge, so the lowest part of the run's box
        // touches the edge itself.
        QCOMPARE(int(-number->point.y()), content.bottom + box.descent());

        auto second = drawPage(*document, 2, false);
        QVERIFY(second->find("-2-"));
        QVERIFY(!second->find("-1-"));
    }

    void pageBeyondTheAssignmentDrawsOnlyTheFooter()
    {
        auto document = documentWith(2);
        document->measurePages(false, false);
        QCOMPARE(document->pageCount(), 1);
        // Page 2 of a one-page document, this time with the footer switched on.
        auto footerOnly = drawPage(*document, 2, false, false);
        const QList<RecordingSink::Text>& footer = footerOnly->sink.texts;
        // Guards the access to the first three entries below.
        QVERIFY(footer.size() > 2);
        // All text on the page is 120 twips, 6 points, high. A question or a page number, which is
        // drawn at 200, would fail here.
        for (const RecordingSink::Text& text : footer)
            QCOMPARE(text.font.pixelSize(), 120);
        // On paper: one step off white, interleaved with white filler letters, standing on the
        // bottom margin at the left margin.
        QCOMPARE(footer.at(0).colour, QColor(254, 254, 254));
        QCOMPARE(footer.at(1).colour, QColor(Qt::white));
        QCOMPARE(footer.at(2).colour, QColor(254, 254, 254));
        QCOMPARE(footer.at(0).text, QString("C"));
        QCOMPARE(int(footer.at(0).point.x()), document->pageContentRect().left);
        // The integer arithmetic runs from left to right: 120 * 29 is 3480, and 3480 / 120 gives a
        // baseline 29 twips above the bottom of the content area.
        QCOMPARE(int(-footer.at(0).point.y()), document->pageContentRect().bottom + 120 * 29 / 120);
        // The same page without the footer is empty, so everything recorded above belonged to the
        // footer.
        auto nothing = drawPage(*document, 2, false, true);
        QVERIFY(nothing->sink.texts.isEmpty());
    }

    void footerKeepsClearOfThePageNumber_data()
    {
        // The rows change the width left between the margins, which decides where the footer must
        // break its lines and how near it comes to the centred number. The last row takes an inch,
        // 1440 twips, from each side of A4.
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("margin");
        QTest::newRow("letter") << 0 << 0 << 720;
        QTest::newRow("letter landscape") << 0 << 1 << 720;
        QTest::newRow("A4, wide margins") << 7 << 0 << 1440;
    }
    void footerKeepsClearOfThePageNumber()
    {
        QFETCH(int, pageSize);
        QFETCH(int, orientation);
        QFETCH(int, margin);
        PageNumGuard guard(1);
        MPreferences preferences = letterPreferences();
        preferences.defaultPageSize = pageSize;
        preferences.defaultPageOrientation = orientation;
        preferences.margins.set(margin, margin, margin, margin);
        MDocument document;
        document.reset(preferences);
        // Enough questions for more than one page in every row; a single page would carry no
        // number to keep clear of.
        document.sets().addTail(newFilledSet(90));
        document.renumberQuestionSets();
        document.measurePages(false, false);
        QVERIFY(document.pageCount() > 1);
        auto drawn = drawPage(document, 1, false, false);

        // Glyph boxes in twips, y upward: advance by ascent and descent around the baseline.
        QImage scratch = imageAt96Dpi(400, 400, Qt::white);
        MPaintContext measuring(&scratch);
        measuring.setupTwipMapping(0, 1.0);
        // The rectangle's first corner is the lower one because y grows upward here, which keeps
        // its height positive for intersects(). A baseline at 749 with an ascent of 100 and a
        // descent of 30 gives a box from 719 to 849.
        const auto boxOf = [&measuring](const RecordingSink::Text& text) {
            int origin[2] = {0, 0};
            MLayoutBox box;
            drawTextRun(box, &measuring, text.font, text.text, origin, true);
            const double baseline = -text.point.y();
            return QRectF(QPointF(text.point.x(), baseline - box.descent()),
                          QPointF(text.point.x() + box.width(), baseline + box.ascent()));
        };
        const RecordingSink::Text* number = drawn->find("-1-");
        QVERIFY(number);
        const QRectF numberBox = boxOf(*number);
        const MIntRect content = document.pageContentRect();
        QString footerText;
        for (const RecordingSink::Text& text : drawn->sink.texts) {
            // The size tells the footer from the rest of the page: only runs 120 twips high are
            // compared with the number.
            if (text.font.pixelSize() != 120)
                continue;
            const QRectF box = boxOf(text);
            QVERIFY2(!box.intersects(numberBox), qPrintable(text.text));
            QVERIFY(box.left() >= content.left && box.right() <= content.right);
            // The white filler letters must keep clear of the number as well, but they are no part
            // of the notice and would break up its words.
            if (text.colour != QColor(Qt::white))
                footerText += text.text;
        }
        // Nothing of the notice is lost on the way (a line break takes a space).
        footerText.remove(QLatin1Char(' '));
        // Line breaks swallow spaces, so the text is compared without any. Checking the beginning
        // and the end shows that neither the first nor the last line was dropped.
        QVERIFY2(footerText.startsWith(QStringLiteral("Copyright\u00a9%1").arg(QDate::currentDate().year())),
                 qPrintable(footerText));
        QVERIFY2(footerText.endsWith(QStringLiteral("MadewithVelto.")), qPrintable(footerText));
    }

    // However the questions fall on the page, their ink ends above the page number and the footer
    // as printing draws them, and the warning before printing names none.
    void questionsEndAboveTheFooter()
    {
        PageNumGuard guard(1);
        MDocument document;
        document.reset(letterPreferences());
        document.sets().addTail(newFilledSet(60));
        document.renumberQuestionSets();
        QImage scratch = imageAt96Dpi(400, 400, Qt::white);
        MPaintContext measuring(&scratch);
        measuring.setupTwipMapping(0, 1.0);
        // 21 spacings from 0 to 480 twips in steps of 24. Each moves the page breaks a little, so
        // that different questions come to stand last on a page, some of them close to the limit.
        for (int space = 0; space <= 480; space += 24) {
            document.setSpaceAfterAll(space);
            // Changing the space moves the questions, so the pages must be measured again before
            // their placements are read or drawn.
            document.measurePages(false, false);
            QVERIFY(document.pageCount() > 1);
            for (int page = 1; page <= document.pageCount(); ++page) {
                auto drawn = drawPage(document, page, false, false);
                // Starts far below any page, as the highest top edge is wanted and y grows upward.
                double footerTop = -1e9;
                for (const RecordingSink::Text& text : drawn->sink.texts) {
                    int origin[2] = {0, 0};
                    MLayoutBox box;
                    drawTextRun(box, &measuring, text.font, text.text, origin, true);
                    // The footer is known by its size and the page number by its text. The higher
                    // of the two tops is the limit for the questions.
                    if (text.font.pixelSize() == 120 || text.text == QStringLiteral("-%1-").arg(page))
                        footerTop = std::max(footerTop, -text.point.y() + box.ascent());
                }
                // Fails if neither a footer nor a number was found, since the starting value would
                // still stand. It also shows that the footer reaches above the bottom of the
                // content area, so that edge alone would be too low a limit.
                QVERIFY(footerTop > document.pageContentRect().bottom);
                // next() returns the set at the position and moves the position on; it is null
                // after the last set.
                for (CPosition pos = document.sets().headPosition(); pos;) {
                    auto* set = static_cast<MGenerator*>(document.sets().next(pos));
                    for (int i = 0; i < set->questionCount(); ++i) {
                        MExpQuestion* question = set->questionAt(i);
                        // The walk covers the whole document, but only questions placed on the
                        // drawn page share it with this footer.
                        if (question->placement().page != page)
                            continue;
                        // The area covered by the question's ink at its placed position, not
                        // merely the position itself. With y upward its bottom is the smallest y,
                        // which may touch the footer's top but not pass below it.
                        const MIntRect ink = question->printedArea(&measuring, question->placement().position);
                        QVERIFY2(ink.bottom >= footerTop,
                                 qPrintable(QStringLiteral("space %1, question %2 on page %3 ends at %4, the footer "
                                                           "starts at %5")
                                                .arg(space).arg(question->number()).arg(page).arg(ink.bottom)
                                                .arg(footerTop)));
                    }
                }
            }
            // The warning has to agree with the measurement above: no question number is reported
            // at any spacing.
            QCOMPARE(document.questionsBeyondPrintableArea(), QList<int>());
        }
    }

    void pageOneKeepsInsideTheLeastRoom_data()
    {
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("orientation");
        QTest::newRow("Letter") << 0 << 0;
        QTest::newRow("A4") << 7 << 0;
        QTest::newRow("A4 landscape") << 7 << 1;
    }
    // With margins that leave the least room across the program accepts, everything page 1 draws
    // with the factory heading, its questions and footer, stays between the margins.
    void pageOneKeepsInsideTheLeastRoom()
    {
        QFETCH(int, pageSize);
        QFETCH(int, orientation);
        MPreferences preferences;
        preferences.setDefaults();
        preferences.defaultPageSize = pageSize;
        preferences.defaultPageOrientation = orientation;
        const int width = paperSizeInTwips(pageSize, orientation).width;
        // Halves what is left beside the least room. The right margin below takes the remainder,
        // so an odd difference loses no twip: 4001 becomes 2000 on the left and 2001 on the right.
        const int side = (width - minimumRoomAcross) / 2;
        preferences.margins.set(side, 576, width - minimumRoomAcross - side, 432);
        // The program's own document, which tells the heading and the questions their room.
        QVERIFY(!MDocument::application());
        // The columns, widths and height are static in MExpQuestion and are shared by all
        // documents. They are saved before the application's document below changes them.
        const int columns = MExpQuestion::documentColumns();
        const int questionWidth = MExpQuestion::questionWidth();
        const int columnWidth = MExpQuestion::columnQuestionWidth();
        const int height = MExpQuestion::printableHeight();
        // Captures the saved values by copy and runs on every way out, including a failed check.
        // Being declared before the document, it runs after the document is destroyed, so nothing
        // the document does at its end can overwrite the restored values.
        const auto restore = qScopeGuard([=] {
            MExpQuestion::setDocumentColumns(columns);
            MExpQuestion::setQuestionWidths(questionWidth, columnWidth);
            MExpQuestion::setPrintableHeight(height);
        });
        // Declared before the document so that it outlives it. The document built with an owner
        // becomes the application's document, which the next check confirms; those built without
        // one in the other tests do not take this role.
        QObject owner;
        MDocument document(&owner);
        QCOMPARE(MDocument::application(), &document);
        document.reset(preferences);
        document.sets().addTail(newFilledSet(4));
        document.renumberQuestionSets();
        document.measurePages(false, false);
        auto drawn = drawPage(document, 1, false, false);

        QImage scratch = imageAt96Dpi(400, 400, Qt::white);
        MPaintContext measuring(&scratch);
        measuring.setupTwipMapping(0, 1.0);
        const MIntRect content = document.pageContentRect();
        // Confirms that the margins were taken over unchanged. Had they been adjusted, the page
        // would no longer be the narrowest case.
        QCOMPARE(content.right - content.left, minimumRoomAcross);
        // The factory heading must be on the page; otherwise the loop below could pass without
        // having tested it.
        QVERIFY(drawn->find(QStringLiteral("Assignment")));
        for (const RecordingSink::Text& text : drawn->sink.texts) {
            int origin[2] = {0, 0};
            MLayoutBox box;
            drawTextRun(box, &measuring, text.font, text.text, origin, true);
            const int left = int(text.point.x());
            QVERIFY2(left >= content.left && left + box.width() <= content.right,
                     qPrintable(QStringLiteral("\"%1\" spans %2 to %3, the margins stand at %4 and %5")
                                    .arg(text.text)
                                    .arg(left)
                                    .arg(left + box.width())
                                    .arg(content.left)
                                    .arg(content.right)));
        }
    }

    void answerKeyTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("includeVersion");
        QTest::addColumn<QString>("expected");
        // The title is trimmed at both ends, but an empty one leaves the text around it as it is:
        // "Answers to " keeps its last space, and with a version two spaces meet before the
        // bracket.
        QTest::newRow("plain") << "Quiz 4" << false << "Answers to Quiz 4";
        QTest::newRow("trimmed") << " \tQuiz 4\t " << false << "Answers to Quiz 4";
        QTest::newRow("version") << "Quiz 4" << true << "Answers to Quiz 4 (ID: 7)";
        QTest::newRow("empty") << "" << false << "Answers to ";
        QTest::newRow("empty with version") << "" << true << "Answers to  (ID: 7)";
        QTest::newRow("utf-8") << QString::fromUtf8("\u00c9preuve") << false << QString::fromUtf8("Answers to \u00c9preuve");
    }
    void answerKeyTitle()
    {
        QFETCH(QString, title);
        QFETCH(bool, includeVersion);
        QFETCH(QString, expected);
        auto document = documentWith(3);
        // The heading is changed on a copy and handed back whole, before measuring. The version is
        // 7 in every row, so the rows without an ID show that includeVersion decides, not the
        // number.
        MHeading heading = document->heading();
        heading.title = CString(title);
        heading.includeVersion = includeVersion;
        heading.version = 7;
        document->setHeading(heading);
        document->measurePages(false, false);

        // Three questions fit on page 1, so the key starts on page 2.
        auto drawn = drawPage(*document, 2, true);
        const RecordingSink::Text* found = drawn->find(expected);
        QVERIFY2(found, qPrintable(drawn->texts().join(" | ")));
        // 320 twips are 16 points.
        QCOMPARE(found->font.pixelSize(), 320);
        // Centred in the content width, at the top of the page's content.
        const MIntRect content = document->pageContentRect();
        QImage scratch = imageAt96Dpi(400, 400, Qt::white);
        MPaintContext measuring(&scratch);
        measuring.setupTwipMapping(0, 1.0);
        int origin[2] = {0, 0};
        MLayoutBox box;
        drawTextRun(box, &measuring, found->font, expected, origin, true);
        QCOMPARE(int(found->point.x()), content.left + (content.right - content.left - box.width()) / 2);
        // One ascent below the top edge, so that the top of the run's box meets the edge.
        QCOMPARE(int(-found->point.y()), content.top - box.ascent());
        // The key holds the answers below the title.
        QVERIFY(drawn->sink.texts.size() > 1);
    }

    void emptySetKeepsTheRememberedDirections()
    {
        auto document = std::make_unique<MDocument>();
        document->reset(letterPreferences());
        auto* first = newFilledSet(2);
        auto* empty = newFilledSet(0);
        // The empty set gets directions that differ from its neighbours'. If it replaced the
        // remembered ones, the second set would no longer match them and would write its own
        // again, giving a count of 2.
        empty->setGeneratedDirections("Something else.");
        auto* second = newFilledSet(2, 10);
        document->sets().addTail(first);
        document->sets().addTail(empty);
        document->sets().addTail(second);
        document->renumberQuestionSets();
        document->measurePages(false, false);
        auto drawn = drawPage(*document, 1, false);
        // The second set shares the first set's directions: they are written once.
        int directions = 0;
        for (const QString& text : drawn->texts())
            directions += text.count("Find");
        QCOMPARE(directions, 1);
    }

    void printPagesOnPagedDevicesOnly()
    {
        auto document = documentWith(60);
        document->measurePages(false, false);

        // A widget-like (image) device: nothing drawn, no page started.
        QImage image(50, 50, QImage::Format_ARGB32);
        {
            PageCountingSink sink;
            MPaintContext ctx(&image);
            ctx.setupTwipMapping(0, 1.0);
            ctx.setSink(&sink);
            // An image has no pages to turn, so printing must leave the sink without any text.
            document->printPages(&ctx, 1, 2, false, false);
            QVERIFY(sink.texts.isEmpty());
        }

        // Without a painter pages start on the sink; the first one may be started already.
        PageCountingSink sink;
        MPaintContext ctx;
        ctx.setPainter(nullptr);
        ctx.setupTwipMapping(0, 1.0);
        ctx.setSink(&sink);
        // The last argument says that the first page is already open. Of pages 3, 4 and 5 only the
        // last two are then started, so the count is 2; the call further down passes false and
        // starts both of its pages.
        document->printPages(&ctx, 3, 5, false, true);
        QCOMPARE(sink.pagesStarted, 2);

        PageCountingSink all;
        MPaintContext allCtx;
        allCtx.setPainter(nullptr);
        allCtx.setupTwipMapping(0, 1.0);
        allCtx.setSink(&all);
        document->printPages(&allCtx, 1, 2, false, false);
        QCOMPARE(all.pagesStarted, 2);
        QStringList texts;
        for (const RecordingSink::Text& text : all.texts)
            texts << text.text;
        QVERIFY(texts.contains("-1-"));
        QVERIFY(texts.contains("-2-"));
    }

    // Page 1 and the answer-key page as pictures for a person to look at.
    void pictures()
    {
        PageNumGuard guard(1);
        auto document = documentWith(30);
        MHeading heading = document->heading();
        heading.title = "Weekly Review";
        document->setHeading(heading);
        // Measured with the answer key, so the last page belongs to the key.
        const int pages = int(std::ceil(document->measurePages(true, false)));
        for (const int page : {1, pages}) {
            // Letter at 96 dots per inch: 8.5 * 96 = 816 and 11 * 96 = 1056.
            QImage image = imageAt96Dpi(816, 1056, Qt::white);
            {
                // The inner block ends the context, and with it the painting, before the pixels
                // are read and the image is saved.
                MPaintContext ctx(&image);
                ctx.setupTwipMapping(0, 1.0);
                document->drawPage(&ctx, page, false, true, nullptr, false);
            }
            int inked = 0;
            // Looks at every second pixel in both directions, about 215,000 samples. More than 200
            // dark ones tell a written page from an empty one without depending on the exact
            // shapes of the letters.
            for (int y = 0; y < image.height(); y += 2) {
                for (int x = 0; x < image.width(); x += 2)
                    inked += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
            }
            QVERIFY2(inked > 200, qPrintable(QString::number(page)));
            const QString path = veltoTestOutputDir() + QStringLiteral("/document-page-%1.png").arg(page);
            QVERIFY(image.save(path));
            qInfo("picture written to %s", qPrintable(path));
        }
    }

    void pdfReadsBack()
    {
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed");
        PageNumGuard guard(1);
        // Two sets, long enough to fill two pages before the answer key.
        auto document = documentWith(40);
        document->sets().addTail(newFilledSet(20, 100));
        document->renumberQuestionSets();
        MHeading heading = document->heading();
        heading.title = "Weekly Review";
        heading.includeVersion = true;
        heading.version = 1;
        document->setHeading(heading);
        document->measurePages(false, false);
        // Measured again with the key, so this count covers question and key pages and serves as
        // the last page to print.
        const int pages = int(std::ceil(document->measurePages(true, false)));
        QVERIFY(pages >= 3);

        QTemporaryDir dir;
        const QString path = dir.filePath("assignment.pdf");
        {
            // The context is declared after the writer and is therefore destroyed first. When the
            // block ends, the painting is finished and the file complete, before another program
            // opens it.
            QPdfWriter writer(path);
            writer.setResolution(300);
            writer.setPageSize(QPageSize(QPageSize::Letter));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            MPaintContext ctx(&writer);
            ctx.setupTwipMapping(0, 1.0);
            // A QPdfWriter already has its first page when painting begins, hence the true at the
            // end. Starting another would put an empty page in front, and the page count below
            // would be one too high.
            document->printPages(&ctx, 1, pages, false, true);
        }
        QProcess process;
        process.start(pdftotext, {"-layout", path, "-"});
        // Also false if the program could not be started or takes longer than 30 seconds.
        QVERIFY(process.waitForFinished(30000));
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(text.contains("Weekly Review"), qPrintable(text.left(400)));
        QVERIFY(text.contains("1)"));
        QVERIFY(text.contains("-1-"));
        QVERIFY(text.contains("-2-"));
        QVERIFY(text.contains("Answers to Weekly Review (ID: 1)"));
        // No word printed over another, the footer and the page numbers included.
        const QString collisions = pdfPageCheck(path);
        QVERIFY2(collisions.isEmpty(), qPrintable(collisions));

        // The file has as many pages as the document says it prints.
        const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
        // The remaining checks need pdfinfo; without it the test ends here with what it has shown
        // so far.
        if (pdfinfo.isEmpty())
            return;
        QProcess info;
        info.start(pdfinfo, {path});
        QVERIFY(info.waitForFinished(30000));
        // MultilineOption lets ^ match at the start of each line, as the count stands in the
        // middle of the output. From "Pages:   4" the group takes 4.
        const QRegularExpression pagesLine(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = pagesLine.match(QString::fromUtf8(info.readAllStandardOutput()));
        QVERIFY(match.hasMatch());
        QCOMPARE(match.captured(1).toInt(), pages);
        // The document's own count must agree with both the measured extent and the file.
        QCOMPARE(document->printedPageCount(0, true), pages);
    }
};

// Registers the class with the shared test program, in place of a main function of its own.
VELTO_TEST_CLASS(TstPages)
#include "tst_pages.moc"
