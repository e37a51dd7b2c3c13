// Assignment heading: comparison, the stored key/value form byte for byte, and where its lines go
// (copyright notices suppressed, the maker line beside them).

#include "archivehelpers.h"
#include "carchive.h"
#include "documentclasses.h"
#include "mathfonts.h"
#include "mexception.h"
#include "mheading.h"
#include "mpreferences.h"
#include "mserializehelper.h"
#include "papersize.h"
#include "recordingsink.h"
#include "testhelpers.h"
#include "testregistry.h"
#include "textruns.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

// The content rectangle the tests lay the heading into.
constexpr int L = 1000;
// Twips with y upward: the top is at -500 and going down makes y smaller, so the tests subtract
// heights from T.
constexpr int T = -500;
constexpr int R = 11000;
MIntRect testContentRect()
{
    return MIntRect(L, T, R, -15000);
}

// Heights and ascents of drawTextRun at pixel sizes 240 and 320.
constexpr int smallHeight = 274;
// Height less ascent is the descent: 274 - 216 = 58 for the small size and 365 - 288 = 77 for the
// big one.
constexpr int smallAscent = 216;
constexpr int bigHeight = 365;
constexpr int bigAscent = 288;
// The helpers of Painted tell the maker line from the heading's lines by this font size alone.
constexpr int makerPixelSize = 140;

// The result of one paint call: the box the heading claims and the runs it sent to the sink. The
// pointer from line() refers into the sink, so it is valid only as long as this object.
struct Painted
{
    MLayoutBox box;
    RecordingSink sink;

    // Runs drawn in the heading's own fonts (not the maker line).
    QList<RecordingSink::Text> lines() const
    {
        QList<RecordingSink::Text> result;
        for (const RecordingSink::Text& text : sink.texts) {
            if (text.font.pixelSize() != makerPixelSize)
                result << text;
        }
        return result;
    }
    QList<RecordingSink::Text> makerLine() const
    {
        QList<RecordingSink::Text> result;
        for (const RecordingSink::Text& text : sink.texts) {
            if (text.font.pixelSize() == makerPixelSize)
                result << text;
        }
        return result;
    }
    // Matches the whole text of a run, blanks included, and gives null when there is none, so
    // callers check the pointer before they use it.
    const RecordingSink::Text* line(const QString& text) const
    {
        for (const RecordingSink::Text& run : sink.texts) {
            if (run.text == text && run.font.pixelSize() != makerPixelSize)
                return &run;
        }
        return nullptr;
    }
};

// The context writes to the sink inside the heap object, which stays at its address when the
// pointer is returned. The origin passed is zero; the lines take their places from the content
// rectangle source.
std::unique_ptr<Painted> paintHeading(MHeading& heading, bool measureOnly)
{
    auto painted = std::make_unique<Painted>();
    QImage image = imageAt96Dpi(400, 200, Qt::white);
    MPaintContext ctx(&image);
    ctx.setupTwipMapping(0, 1.0);
    ctx.setSink(&painted->sink);
    int origin[2] = {0, 0};
    painted->box = heading.paint(&ctx, origin, measureOnly ? 1 : 0);
    return painted;
}

// Measures with drawTextRun itself, so expected right-aligned positions follow the fonts in use
// and need no fixed numbers.
int textWidth(const QFont& font, const QString& text)
{
    MPaintContext ctx;
    ctx.setupTwipMapping(0, 1.0);
    int origin[2] = {0, 0};
    MLayoutBox box;
    return drawTextRun(box, &ctx, font, text, origin, true).width();
}

// The baseline of a recorded run in twips (the sink receives y downward).
int baselineOf(const RecordingSink::Text& text)
{
    return int(-text.point.y());
}

// The content rectangle of a paper and margins, for the margin table.
MIntRect paperContent;
// The content rectangle source takes no arguments, so a test stores the rectangle in paperContent
// before the heading is painted.
MIntRect paperContentRect()
{
    return paperContent;
}

// A drawn run's box in twips, y upward.
struct TextBox
{
    QString text;
    int left, right, top, bottom;
};
// Measures the run again in its recorded font and lays the result around the recorded baseline.
// With ascent 216 and descent 58, a baseline of -716 gives a top of -500 and a bottom of -774.
TextBox boxOf(const RecordingSink::Text& run)
{
    MPaintContext ctx;
    ctx.setupTwipMapping(0, 1.0);
    int origin[2] = {0, 0};
    MLayoutBox box;
    drawTextRun(box, &ctx, run.font, run.text, origin, true);
    const int x = int(run.point.x());
    const int baseline = baselineOf(run);
    return {run.text, x, x + box.width(), baseline + box.ascent(), baseline - box.descent()};
}

} // namespace

// The tests paint a heading into a recording sink and compare the runs with positions worked out
// from L, T and R. They share the static content rectangle source of MHeading, so a test that
// swaps it has to put testContentRect back for the ones after it.
class TstHeading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDocumentClasses();
        MHeading::setContentRectSource(&testContentRect);
    }
    // The source is static and would outlast this class, leaving other headings in the same
    // program with the test rectangle.
    void cleanupTestCase() { MHeading::setContentRectSource(nullptr); }

    // A stored document names its classes, so the name has to lead to a record that can create the
    // object. The caller owns what createObject returns.
    void registeredByName()
    {
        CRuntimeClass* record = findRuntimeClass("MHeading");
        QVERIFY(record);
        std::unique_ptr<CObject> object(record->createObject());
        QVERIFY(dynamic_cast<MHeading*>(object.get()));
        QCOMPARE(object->runtimeClass(), MHeading::classRecord());
    }

    // Nothing usable still takes 180 twips, measured or drawn; only the maker line is drawn.
    void emptyHeadingTakesOneEighty()
    {
        MHeading heading;
        // The blanks are switched on but have no label text, and a flag without a label must draw
        // nothing.
        heading.includeName = heading.includeDate = heading.includePeriod = heading.includeAdditional = true;
        for (bool measureOnly : {true, false}) {
            auto painted = paintHeading(heading, measureOnly);
            QCOMPARE(painted->box.height(), 180);
            QCOMPARE(painted->box.descent(), 0);
            QVERIFY(painted->lines().isEmpty());
            // Measuring sends no runs at all, so the maker line is missing exactly when
            // measureOnly is true.
            QCOMPARE(painted->makerLine().isEmpty(), measureOnly);
        }
    }

    // The rows vary how a notice can be written: lower case, the sign itself, letters spaced
    // apart, and brackets that do not match.
    void copyrightTextsAreNotDrawn_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("lower-case (c)") << "Unit 3 (c) 2019";
        QTest::newRow("sign") << "\u00a9 Maple School";
        QTest::newRow("word spaced") << "C o p y r i g h t Test";
        QTest::newRow("bracket pair") << "Quiz [c} 4";
    }
    // A title with a copyright notice is neither drawn nor given room; the label of a blank with
    // one drops its whole piece.
    void copyrightTextsAreNotDrawn()
    {
        QFETCH(QString, title);
        MHeading heading;
        heading.title = CString(title);
        heading.subtitle = CString(title);
        heading.dateLabel = CString(title);
        heading.periodLabel = CString("Period");
        heading.includeDate = heading.includePeriod = true;
        // The same text stands in the title, the subtitle and the date label, so one paint call
        // covers a line that is dropped and a blank that is dropped.
        auto painted = paintHeading(heading, false);
        QCOMPARE(painted->sink.allText().contains(title), false);
        const QList<RecordingSink::Text> lines = painted->lines();
        // Only the period piece is left. It starts the row without the two spaces that would
        // separate it from a date, and its row counts as one small line: 274 + 180 = 454.
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().text, QString("Period____"));
        QCOMPARE(painted->box.height(), smallHeight + 180);

        heading.title = CString("Unit 3 Quiz");
        // The counterpart with a plain title, which does get room. The subtitle is still refused,
        // so the title stands at the top, and its 365 twips outweigh the 274 of the row on the
        // right: 365 + 180 = 545.
        QCOMPARE(paintHeading(heading, true)->box.height(), bigHeight + 180);
    }

    // Where the lines go, and how far the heading reaches down.
    void linePositions()
    {
        MHeading heading;
        heading.title = CString("Ratios");
        auto painted = paintHeading(heading, false);
        const RecordingSink::Text* title = painted->line("Ratios");
        QVERIFY(title);
        QCOMPARE(title->font.pixelSize(), 320);
        QCOMPARE(int(title->point.x()), L);
        // The box's top touches the content's top, so the baseline is one ascent lower: -500 - 288
        // = -788.
        QCOMPARE(baselineOf(*title), T - bigAscent);
        QCOMPARE(painted->box.height(), bigHeight + 180);

        // Under a subtitle the title's box ends three subtitle heights below the top.
        heading.subtitle = CString("Chapter 4");
        painted = paintHeading(heading, false);
        const RecordingSink::Text* subtitle = painted->line("Chapter 4");
        QVERIFY(subtitle);
        QCOMPARE(subtitle->font.pixelSize(), 240);
        QCOMPARE(baselineOf(*subtitle), T - smallAscent);
        // Looked up again because the second paint replaced the object that the earlier pointer
        // referred into.
        title = painted->line("Ratios");
        QVERIFY(title);
        // The baseline less the descent of 77 is the bottom of the title's box: -500 - 3 * 274 =
        // -1322, which puts the baseline at -1245. The height is then 822 + 180 = 1002.
        QCOMPARE(baselineOf(*title) - (bigHeight - bigAscent), T - 3 * smallHeight);
        QCOMPARE(painted->box.height(), 3 * smallHeight + 180);
        // Layout uses the measured height before anything is drawn, so both passes have to agree.
        QCOMPARE(paintHeading(heading, true)->box.height(), 3 * smallHeight + 180);
    }

    void blankRows_data()
    {
        QTest::addColumn<QString>("nameLabel");
        QTest::addColumn<bool>("includeName");
        QTest::addColumn<bool>("includeVersion");
        QTest::addColumn<bool>("includeDate");
        QTest::addColumn<QString>("firstRow");    // empty: no first row
        QTest::addColumn<QString>("secondRow");   // empty: no second row
        QTest::addColumn<int>("height");

        // The expected rows spell out the blanks at full length: 35 underscores for the name, 16
        // for the date and 4 for the period, with two spaces between pieces. This content is wide
        // enough that none is shortened.
        const QString name = "Name" + QString(35, '_');
        const QString date = "Date" + QString(16, '_') + "  Per" + QString(4, '_');
        QTest::newRow("identifier only") << "Name" << false << true << false << "ID: 3" << "" << smallHeight + 180;
        QTest::newRow("name and identifier")
            << "Name" << true << true << false << name + "  ID: 3" << "" << smallHeight + 180;
        // The name is included but has no label, so its piece is dropped, the first row is empty
        // and the date row takes the top place.
        QTest::newRow("empty name label, second row moves up")
            << "" << true << false << true << "" << date << smallHeight + 180;
        // The second row starts two heights down and is one high itself, hence three small heights
        // plus 180.
        QTest::newRow("both rows") << "Name" << true << false << true << name << date << 3 * smallHeight + 180;
    }
    // The rows are right-aligned at the content's right edge; the second drops two of its
    // heights below the first only when there is a first.
    void blankRows()
    {
        QFETCH(QString, nameLabel);
        QFETCH(bool, includeName);
        QFETCH(bool, includeVersion);
        QFETCH(bool, includeDate);
        QFETCH(QString, firstRow);
        QFETCH(QString, secondRow);
        QFETCH(int, height);

        MHeading heading;
        heading.nameLabel = CString(nameLabel);
        heading.dateLabel = CString("Date");
        heading.periodLabel = CString("Per");
        heading.additionalLabel = CString("Score");   // never included here
        heading.version = 3;
        heading.includeName = includeName;
        heading.includeVersion = includeVersion;
        // One column switches both date and period, because the expected second row has the two
        // together.
        heading.includeDate = heading.includePeriod = includeDate;
        auto painted = paintHeading(heading, false);
        const QFont font = *defaultMathFont();

        QStringList expected;
        if (!firstRow.isEmpty())
            expected << firstRow;
        if (!secondRow.isEmpty())
            expected << secondRow;
        QStringList drawn;
        for (const RecordingSink::Text& text : painted->lines())
            drawn << text.text;
        // Comparing the full list also catches a run that should not be there, such as the
        // additional label that is set but not included.
        QCOMPARE(drawn, expected);

        if (!firstRow.isEmpty()) {
            const RecordingSink::Text* row = painted->line(firstRow);
            // Right-aligned means that the start plus the measured width gives R.
            QCOMPARE(int(row->point.x()), R - textWidth(font, firstRow));
            QCOMPARE(baselineOf(*row), T - smallAscent);
        }
        if (!secondRow.isEmpty()) {
            const RecordingSink::Text* row = painted->line(secondRow);
            QCOMPARE(int(row->point.x()), R - textWidth(font, secondRow));
            // The first row's baseline is -500 - 216 = -716. The second is 548 lower, at -1264, or
            // at -716 itself when there is no first row.
            QCOMPARE(baselineOf(*row), T - smallAscent - (firstRow.isEmpty() ? 0 : 2 * smallHeight));
        }
        QCOMPARE(painted->box.height(), height);
        QCOMPARE(paintHeading(heading, true)->box.height(), height);
    }

    // Twelve margin settings, each with the factory heading and with every line switched on, 24
    // rows in all. They go down to minimumRoomAcross, the narrowest content the test expects the
    // margin check to accept.
    void fitsTheContentWidth_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("left");   // margins in twips; -1: the factory margin
        QTest::addColumn<int>("right");
        QTest::addColumn<bool>("everyLine");

        for (bool everyLine : {false, true}) {
            const char* lines = everyLine ? "every line" : "factory heading";
            for (int orientation : {0, 1}) {
                const char* turned = orientation ? "landscape" : "portrait";
                for (int paper : {0, 7}) {
                    const int width = paperSizeInTwips(paper, orientation).width;
                    const char* name = paper == 0 ? "Letter" : "A4";
                    const int side = (width - minimumRoomAcross) / 2;
                    QTest::addRow("%s, factory margins, %s %s", lines, name, turned)
                        << paper << orientation << -1 << -1 << everyLine;
                    // The right margin takes what is left after the left one, so the content is
                    // exactly minimumRoomAcross wide even when halving dropped an odd twip.
                    QTest::addRow("%s, least room, %s %s", lines, name, turned)
                        << paper << orientation << side << width - minimumRoomAcross - side << everyLine;
                }
            }
            const int width = paperSizeInTwips(0, 0).width;
            // Widths in twips at 1440 to the inch: 3.5 and 4 inches, for rooms given as fixed
            // numbers instead of by the limit.
            for (int room : {5040, 5760}) {
                const int side = (width - room) / 2;
                QTest::addRow("%s, %g in across, Letter", lines, room / 1440.0)
                    << 0 << 0 << side << width - room - side << everyLine;
            }
            // The least room pushed against one edge of the paper, with a margin of 0 there, shows
            // that positions follow the content rectangle and not the middle of the page.
            QTest::addRow("%s, least room at the left edge, Letter", lines)
                << 0 << 0 << 0 << width - minimumRoomAcross << everyLine;
            QTest::addRow("%s, least room at the right edge, Letter", lines)
                << 0 << 0 << width - minimumRoomAcross << 0 << everyLine;
        }
    }
    // At every margin the program accepts, every line of the heading (the maker line too) lies
    // inside the content width and below its top, within the room the heading measures; no two
    // of its lines overlap; every label is drawn.
    void fitsTheContentWidth()
    {
        QFETCH(int, paper);
        QFETCH(int, orientation);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(bool, everyLine);

        MPreferences preferences;
        preferences.setDefaults();
        MHeading heading = MHeading::fromPreferences(preferences);
        // Subtitle and title are read from the heading, so a change of their factory texts does
        // not break the test. The other labels are written out and have to match the factory
        // preferences.
        QStringList labels{heading.subtitle.toQString(), heading.title.toQString(), "Name", "ID: 1", "Date", "Period"};
        if (everyLine) {
            heading.title = CString("Unit 5 Review");
            heading.additionalLabel = CString("Score");
            heading.includeAdditional = true;
            labels[1] = "Unit 5 Review";
            labels << "Score";
        }
        const MIntSize size = paperSizeInTwips(paper, orientation);
        // A negative left margin stands for both factory margins, which are known only once the
        // preferences are filled.
        if (left < 0) {
            left = preferences.margins.left;
            right = preferences.margins.right;
        }
        // Checks the row itself: margins that the program would refuse prove nothing about the
        // heading.
        QVERIFY(marginsFitPaper(MIntRect(left, preferences.margins.top, right, preferences.margins.bottom), size));
        // Turns margins into a rectangle with y upward from the paper's top edge. On paper 15840
        // twips high with 1440 at top and bottom, the top is -1440 and the bottom 1440 - 15840 =
        // -14400.
        paperContent = MIntRect(left, -preferences.margins.top, size.width - right,
                                preferences.margins.bottom - size.height);
        MHeading::setContentRectSource(&paperContentRect);
        auto painted = paintHeading(heading, false);
        const int measuredHeight = paintHeading(heading, true)->box.height();
        // Put back before the first check on the painted result, since a failing check returns
        // from the test at once and would leave the paper's rectangle to the tests that follow.
        MHeading::setContentRectSource(&testContentRect);
        QCOMPARE(painted->box.height(), measuredHeight);

        const MIntRect& c = paperContent;
        for (const RecordingSink::Text& run : painted->sink.texts) {
            const TextBox box = boxOf(run);
            // Touching an edge is allowed. The lower limit is the measured height below the top,
            // so a run that leaves the room reserved for the heading fails even if it is still on
            // the page.
            QVERIFY2(box.left >= c.left && box.right <= c.right && box.top <= c.top
                         && box.bottom >= c.top - measuredHeight,
                     qPrintable(QStringLiteral("\"%1\" spans %2 to %3 across, %4 to %5 down; the content %6 to %7, "
                                               "%8 to %9")
                                    .arg(box.text)
                                    .arg(box.left)
                                    .arg(box.right)
                                    .arg(box.top)
                                    .arg(box.bottom)
                                    .arg(c.left)
                                    .arg(c.right)
                                    .arg(c.top)
                                    .arg(c.top - measuredHeight)));
        }
        // The heading's own lines, without the maker line's light letters.
        QList<RecordingSink::Text> lines;
        for (const RecordingSink::Text& run : painted->sink.texts) {
            // Selected by colour here: the heading's lines are black, the maker line's letters
            // white or nearly so. The maker line may share space with them, so it stays out of the
            // overlap check.
            if (run.colour == QColor(Qt::black))
                lines << run;
        }
        // Each pair is looked at once. The comparisons are strict, so boxes that only share an
        // edge do not overlap: a bottom of -774 against a top of -774 passes.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            for (qsizetype j = i + 1; j < lines.size(); ++j) {
                const TextBox a = boxOf(lines[i]);
                const TextBox b = boxOf(lines[j]);
                const bool overlap = a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
                QVERIFY2(!overlap, qPrintable(QStringLiteral("\"%1\" overlaps \"%2\"").arg(a.text, b.text)));
            }
        }
        // The separator keeps a label from being found across the end of one run and the start of
        // the next. A label is searched for inside the text because its blank or a neighbouring
        // piece may share the run.
        QString drawn;
        for (const RecordingSink::Text& run : lines)
            drawn += run.text + QLatin1Char('|');
        for (const QString& label : labels)
            QVERIFY2(drawn.contains(label), qPrintable(label + QStringLiteral(" missing from ") + drawn));
    }

    // The long label goes once into the first row and once into the second, as each row has its
    // own place to start from when it does not fit.
    void rowWiderThanTheContent_data()
    {
        QTest::addColumn<bool>("nameRow");
        QTest::newRow("the name row") << true;
        QTest::newRow("the date row, under the name row") << false;
    }
    // A row of blanks wider than the content even with its blanks shortened (a label the teacher
    // made long) starts at the content's left edge, below the title, and runs on past the right
    // one, where only the end of its blank is.
    void rowWiderThanTheContent()
    {
        // The blank that is not under test keeps a short label, so both rows are present in either
        // case.
        QFETCH(bool, nameRow);
        const QString label =
            QStringLiteral("Name of the student as it stands on the class list of this school year, the surname "
                           "first and then every given name");
        MHeading heading;
        heading.title = CString("Review");
        heading.nameLabel = CString(nameRow ? label : QStringLiteral("Name"));
        heading.dateLabel = CString(nameRow ? QStringLiteral("Date") : label);
        heading.includeName = heading.includeDate = true;
        auto painted = paintHeading(heading, false);
        const RecordingSink::Text* row = nullptr;
        // Searched by its beginning, since the length of the blank behind the label is not fixed
        // here.
        for (const RecordingSink::Text& run : painted->sink.texts)
            if (run.text.startsWith(label))
                row = &run;
        QVERIFY2(row, qPrintable(painted->sink.textList().join(QLatin1Char('|'))));
        // Makes sure that the case is really reached: the content is 11000 - 1000 = 10000 twips
        // wide, and a row that fitted would be right-aligned instead.
        QVERIFY2(textWidth(row->font, row->text) > R - L, qPrintable(row->text));
        QCOMPARE(int(row->point.x()), L);
        const RecordingSink::Text* title = painted->line(QStringLiteral("Review"));
        QVERIFY(title);
        // With y upward, the smaller baseline is the lower one.
        QVERIFY(baselineOf(*row) < baselineOf(*title));
    }

    // The maker line sits in the room beside the first line drawn and never adds height.
    void makerLine()
    {
        MHeading heading;
        heading.subtitle = CString("Chapter 4");
        heading.title = CString("Ratios");
        auto painted = paintHeading(heading, false);
        QList<RecordingSink::Text> maker = painted->makerLine();
        // The maker line arrives as several runs, because its letters differ in colour from the
        // fillers among them.
        QVERIFY(maker.size() > 1);
        QCOMPARE(int(maker.first().point.x()), L);
        // Measured from the top of the content: -500 - 190 - 216 = -906.
        QCOMPARE(baselineOf(maker.first()), T - 190 - smallAscent);
        // One step off white, which tells the real letters from the pure white fillers.
        QCOMPARE(maker.first().colour, QColor(254, 254, 254));
        QCOMPARE(maker.at(1).colour, QColor(Qt::white));   // a filler letter
        // The same 1002 twips that the subtitle and title take in linePositions.
        QCOMPARE(painted->box.height(), 3 * smallHeight + 180);

        // Beside an identifier row alone it ends at the right edge.
        heading = MHeading();
        // An identifier alone leaves the left side empty, so the line drawn first is on the right
        // and the maker line has to line up with that side.
        heading.includeVersion = true;
        heading.version = 7;
        painted = paintHeading(heading, false);
        maker = painted->makerLine();
        QVERIFY(!maker.isEmpty());
        const RecordingSink::Text& last = maker.first();   // drawn from the end
        // Drawing goes from right to left here, so the first recorded run holds the last letter,
        // and its right edge is the one that meets R.
        QCOMPARE(int(last.point.x()) + textWidth(last.font, last.text), R);
        // Ten twips lower than beside a subtitle: -500 - 190 - 216 - 10 = -916.
        QCOMPARE(baselineOf(last), T - 190 - smallAscent - 10);

        // With nothing else it stands at the top-left corner.
        heading = MHeading();
        maker = paintHeading(heading, false)->makerLine();
        QVERIFY(!maker.isEmpty());
        QCOMPARE(int(maker.first().point.x()), L);
        // With no line beside it no ascent is taken off, so the baseline is -500 - 190 = -690.
        QCOMPARE(baselineOf(maker.first()), T - 190);
    }

    // Each row after the first moves one field away from the base heading. The subtitle row adds
    // only a trailing space and the title row changes only a capital, so the comparison has to be
    // exact. A new field of MHeading needs a row here.
    void differs_data()
    {
        QTest::addColumn<std::function<void(MHeading&)>>("change");
        QTest::addColumn<bool>("differs");
        using Change = std::function<void(MHeading&)>;
        QTest::newRow("nothing") << Change([](MHeading&) {}) << false;
        QTest::newRow("subtitle") << Change([](MHeading& h) { h.subtitle = CString("Sub "); }) << true;
        QTest::newRow("title") << Change([](MHeading& h) { h.title = CString("title"); }) << true;
        QTest::newRow("name label") << Change([](MHeading& h) { h.nameLabel = CString(""); }) << true;
        QTest::newRow("date label") << Change([](MHeading& h) { h.dateLabel = CString("Day"); }) << true;
        QTest::newRow("period label") << Change([](MHeading& h) { h.periodLabel = CString("Hour"); }) << true;
        QTest::newRow("additional label") << Change([](MHeading& h) { h.additionalLabel = CString("x"); }) << true;
        QTest::newRow("version") << Change([](MHeading& h) { h.version = 2; }) << true;
        QTest::newRow("include name") << Change([](MHeading& h) { h.includeName = false; }) << true;
        QTest::newRow("include date") << Change([](MHeading& h) { h.includeDate = true; }) << true;
        QTest::newRow("include period") << Change([](MHeading& h) { h.includePeriod = false; }) << true;
        QTest::newRow("include additional") << Change([](MHeading& h) { h.includeAdditional = true; }) << true;
        QTest::newRow("include version") << Change([](MHeading& h) { h.includeVersion = false; }) << true;
    }
    // Each field on its own makes two headings differ, in both directions; the preference
    // heading compares the same way (version 1).
    void differs()
    {
        QFETCH(std::function<void(MHeading&)>, change);
        QFETCH(bool, differs);

        // The date and additional flags are left unset here and in the base heading, so those two
        // have to agree from construction.
        MPreferences preferences;
        preferences.subtitle = CString("Sub");
        preferences.title = CString("Title");
        preferences.nameLineLabel = CString("Name");
        preferences.dateLineLabel = CString("Date");
        preferences.periodLineLabel = CString("Period");
        preferences.additionalLineLabel = CString("");
        preferences.nameLine = 1;
        preferences.periodLine = 5;   // any non-zero value counts as set
        preferences.versionLine = 1;

        MHeading base;
        base.subtitle = preferences.subtitle;
        base.title = preferences.title;
        base.nameLabel = preferences.nameLineLabel;
        base.dateLabel = preferences.dateLineLabel;
        base.periodLabel = preferences.periodLineLabel;
        base.version = 1;
        base.includeName = base.includePeriod = base.includeVersion = true;
        QVERIFY(base.equalsPreferenceHeading(preferences));

        // The copy is compared with its source after one change, and the assignment below is
        // compared without one, so a field that either of them loses shows up as a difference.
        MHeading changed(base);
        change(changed);
        QCOMPARE(changed.differs(base), differs);
        QCOMPARE(base.differs(changed), differs);
        // The base equals the preferences, so a changed heading must equal them exactly when it
        // does not differ from the base.
        QCOMPARE(changed.equalsPreferenceHeading(preferences), !differs);

        MHeading assigned;
        assigned = changed;
        QVERIFY(!assigned.differs(changed));
    }

    // Version 1, then the key/value list in its fixed order.
    void storedBytes()
    {
        // Date label, period label and two flags keep their initial values, to show that such
        // fields are stored too and not left out.
        MHeading heading;
        heading.subtitle = CString("S");
        heading.title = CString("T");
        heading.nameLabel = CString("N");
        heading.additionalLabel = CString("A");
        heading.version = 3;
        heading.includeName = heading.includePeriod = heading.includeVersion = true;

        const QByteArray golden = hexBytes(
            "01000000"                                                          // heading version
            "01000000 0c000000"                                                 // list version, count
            "01000000 e22e0000 08 5375627469746c65 01 53"                       // Subtitle "S"
            "01000000 e22e0000 05 5469746c65 01 54"                             // Title "T"
            "01000000 e22e0000 09 4e616d654c6162656c 01 4e"                     // NameLabel "N"
            "01000000 e22e0000 09 446174654c6162656c 00"                        // DateLabel ""
            "01000000 e22e0000 0b 506572696f644c6162656c 00"                    // PeriodLabel ""
            "01000000 e22e0000 0f 4164646974696f6e616c4c6162656c 01 41"         // AdditionalLabel "A"
            "01000000 e12e0000 07 56657273696f6e 03000000"                      // Version 3
            "01000000 ec2e0000 0b 496e636c7564654e616d65 01"                    // IncludeName
            "01000000 ec2e0000 0b 496e636c75646544617465 00"                    // IncludeDate
            "01000000 ec2e0000 0d 496e636c756465506572696f64 01"                // IncludePeriod
            "01000000 ec2e0000 11 496e636c7564654164646974696f6e616c 00"        // IncludeAdditional
            "01000000 ec2e0000 0e 496e636c75646556657273696f6e 01");            // IncludeVersion
        // Compared as spaced hex text, so that a mismatch shows readable bytes in the test output.
        QCOMPARE(spacedHex(serializedBytes(heading)), spacedHex(golden));

        MHeading loaded;
        // A key that is present with an empty text has to replace what the field held, unlike a
        // key that is absent.
        loaded.periodLabel = CString("overwritten by the stored empty text");
        serializeFrom(loaded, golden);
        QVERIFY(!loaded.differs(heading));

        // Through an object reference, as the document body holds it.
        heading.title = CString("Unit 5 \u2013 Ratios");
        std::unique_ptr<CObject> copy(loadedObject(objectBytes(&heading)));
        auto* copied = dynamic_cast<MHeading*>(copy.get());
        QVERIFY(copied);
        QVERIFY(!copied->differs(heading));
    }

    // Absent keys leave their fields; a flag stored as any non-zero byte reads as set.
    void loadsPartialLists()
    {
        // The list is written by hand because MHeading itself stores the complete set of keys. The
        // inner block closes the archive before the bytes are read.
        QByteArray bytes;
        {
            CArchive ar(&bytes, CArchive::Store);
            // The heading's own version comes before the list, in the order that loading expects.
            ar.writeInt32(1);
            MSerializeHelper list;
            list.addString("Title", CString("Only the title"));
            list.addBool("IncludeDate", 2);
            list.addInt("Subtitle", 4);   // wrong type: ignored
            list.store(ar);
            // The list owns the entries added to it, so they are freed here once they have been
            // stored.
            destroyOwningObList(&list);
            ar.detach();
        }
        MHeading heading;
        // Values that differ from a new heading's, so that a field reset by loading could be told
        // from one left alone.
        heading.subtitle = CString("kept");
        heading.version = 9;
        heading.includeName = true;
        serializeFrom(heading, bytes);
        QCOMPARE(heading.title, CString("Only the title"));
        QCOMPARE(heading.subtitle, CString("kept"));
        QCOMPARE(heading.version, 9);
        QVERIFY(heading.includeName);
        QVERIFY(heading.includeDate);
    }

    void refusesNewerVersion()
    {
        MHeading stored;
        QByteArray bytes = serializedBytes(stored);
        // The version is stored with its low byte first, so this turns 1 into 2 and leaves the
        // rest of the data valid.
        bytes[0] = 2;
        MHeading heading;
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(heading, bytes));
    }
};

// The moc output is included below because a Q_OBJECT class defined in a source file needs it
// after its full definition.
VELTO_TEST_CLASS(TstHeading)
#include "tst_heading.moc"
