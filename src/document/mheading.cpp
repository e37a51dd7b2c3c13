#include "mheading.h"

#include "carchive.h"
#include "mathfonts.h"
#include "mexception.h"
#include "mpaintcontext.h"
#include "mpreferences.h"
#include "mserializehelper.h"
#include "textfunctions.h"
#include "textruns.h"

#include <QCoreApplication>
#include <QDate>
#include <QStringList>

#include <algorithm>
#include <atomic>

VELTO_IMPLEMENT_SERIAL(MHeading, "CObject", 1)

namespace {

constexpr std::int32_t archiveVersion = 1;

const char* const keySubtitle = "Subtitle";
const char* const keyTitle = "Title";
const char* const keyNameLabel = "NameLabel";
const char* const keyDateLabel = "DateLabel";
const char* const keyPeriodLabel = "PeriodLabel";
const char* const keyAdditionalLabel = "AdditionalLabel";
const char* const keyVersion = "Version";
const char* const keyIncludeName = "IncludeName";
const char* const keyIncludeDate = "IncludeDate";
const char* const keyIncludePeriod = "IncludePeriod";
const char* const keyIncludeAdditional = "IncludeAdditional";
const char* const keyIncludeVersion = "IncludeVersion";

// Room below the last line, and the maker line's pixel size.
constexpr int bottomGap = 180;
constexpr int makerPixelSize = 140;
// Room kept between a title line and a blank row beside it.
constexpr int besideGap = 240;

std::atomic<MHeading::ContentRectSource> contentRectSource{nullptr};

// Letter (12240 x 15840 twips) with the default margins 972, 576, 720, 432.
MIntRect fallbackContentRect()
{
    return MIntRect(972, -576, 12240 - 720, 432 - 15840);
}

// A text is drawn only when it has something to show and no copyright notice.
bool isUsable(const CString& text)
{
    return !text.isEmpty() && !containsCopyrightNotice(text);
}


// Places the lines of the heading: measures a line and, unless measuring, draws it with the left
// end of its baseline at (x, baseline). rightEdge is the largest x a line's origin reached.
struct LinePainter
{
    MPaintContext* ctx;
    bool measureOnly;
    int rightEdge;

    MLayoutBox measure(const QFont& font, const QString& text) const
    {
        int origin[2] = {0, 0};
        MLayoutBox box;
        return drawTextRun(box, ctx, font, text, origin, true);
    }

    void place(const QFont& font, const QString& text, int x, int baseline)
    {
        int origin[2] = {x, baseline};
        if (!measureOnly) {
            MLayoutBox box;
            drawTextRun(box, ctx, font, text, origin, false);
        }
        rightEdge = std::max(rightEdge, origin[0]);
    }
};

// The boxes of the title lines on the left (twips, y upward), so that the blank rows keep clear
// of them.
struct TitleBoxes
{
    struct Box
    {
        int top;
        int bottom;
        int right;
    };
    QList<Box> boxes;

    void add(int top, int bottom, int right) { boxes.append({top, bottom, right}); }
    // Where a row between top and bottom may start: past every title line it shares height with,
    // with a gap; left when it shares none.
    int startBeside(int top, int bottom, int left) const
    {
        int start = left;
        for (const Box& box : boxes) {
            if (box.top > bottom && box.bottom < top)
                start = std::max(start, box.right + besideGap);
        }
        return start;
    }
};

// A row of labelled blanks: each label followed by its underscores, these and a tail (the version
// identifier) joined by two spaces.
struct BlankRow
{
    struct Blank
    {
        QString label;
        int length;
    };
    QList<Blank> blanks;
    QString tail;

    QString text() const
    {
        QStringList parts;
        for (const Blank& blank : blanks)
            parts << blank.label + QString(blank.length, QLatin1Char('_'));
        if (!tail.isEmpty())
            parts << tail;
        return parts.join(QLatin1String("  "));
    }
    // Shortens the longest blanks one underscore at a time, none below half its length, until the
    // row is no wider than room; false when it cannot be made so narrow.
    bool fit(const LinePainter& lines, const QFont& font, int room)
    {
        QList<int> shortest;
        for (const Blank& blank : blanks)
            shortest << (blank.length + 1) / 2;
        while (lines.measure(font, text()).width() > room) {
            qsizetype longest = -1;
            for (qsizetype i = 0; i < blanks.size(); ++i) {
                if (blanks[i].length > shortest[i] && (longest < 0 || blanks[i].length > blanks[longest].length))
                    longest = i;
            }
            if (longest < 0)
                return false;
            --blanks[longest].length;
        }
        return true;
    }
};

// The maker line's font: its pixel size, or smaller where the line, drawn with the widest filler
// letters, would not fit the room across.
QFont makerLineFont(const LinePainter& lines, const QFont& mathFont, const QString& text, int room)
{
    const auto widest = [&](int pixelSize, QFont* font) {
        *font = scaledFont(mathFont, pixelSize, fontPixelSize(mathFont));
        int filler = 0;
        for (char16_t c = 'A'; c <= 'z'; ++c)
            filler = std::max(filler, lines.measure(*font, QString(QChar(c))).width());
        int width = 0;
        for (const QChar c : text)
            width += lines.measure(*font, QString(c)).width() + filler;
        return width - filler;
    };
    QFont font;
    const int width = widest(makerPixelSize, &font);
    if (width <= room)
        return font;
    int pixelSize = std::max(1, int(qint64(makerPixelSize) * room / width));
    while (widest(pixelSize, &font) > room && pixelSize > 1)
        --pixelSize;
    return font;
}

QString makerLineText()
{
    return QCoreApplication::translate("Assignment heading", "Copyright \u00a9 %1 Velto Software")
        .arg(QDate::currentDate().year());
}

} // namespace

MHeading::MHeading() = default;
MHeading::MHeading(const MHeading& other) = default;
MHeading& MHeading::operator=(const MHeading& other) = default;
MHeading::~MHeading() = default;

bool MHeading::differs(const MHeading& other) const
{
    return subtitle != other.subtitle || title != other.title || nameLabel != other.nameLabel
        || dateLabel != other.dateLabel || periodLabel != other.periodLabel
        || additionalLabel != other.additionalLabel || version != other.version
        || includeName != other.includeName || includeDate != other.includeDate
        || includePeriod != other.includePeriod || includeAdditional != other.includeAdditional
        || includeVersion != other.includeVersion;
}

MHeading MHeading::fromPreferences(const MPreferences& preferences)
{
    MHeading heading;
    heading.subtitle = preferences.subtitle;
    heading.title = preferences.title;
    heading.nameLabel = preferences.nameLineLabel;
    heading.dateLabel = preferences.dateLineLabel;
    heading.periodLabel = preferences.periodLineLabel;
    heading.additionalLabel = preferences.additionalLineLabel;
    heading.version = 1;
    heading.includeName = preferences.nameLine != 0;
    heading.includeDate = preferences.dateLine != 0;
    heading.includePeriod = preferences.periodLine != 0;
    heading.includeAdditional = preferences.additionalLine != 0;
    heading.includeVersion = preferences.versionLine != 0;
    return heading;
}

bool MHeading::equalsPreferenceHeading(const MPreferences& preferences) const
{
    return !differs(fromPreferences(preferences));
}

// Archive ---------------------------------------------------------------------------------------

void MHeading::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(archiveVersion);
        MSerializeHelper list;
        list.addString(keySubtitle, subtitle);
        list.addString(keyTitle, title);
        list.addString(keyNameLabel, nameLabel);
        list.addString(keyDateLabel, dateLabel);
        list.addString(keyPeriodLabel, periodLabel);
        list.addString(keyAdditionalLabel, additionalLabel);
        list.addInt(keyVersion, version);
        list.addBool(keyIncludeName, includeName ? 1 : 0);
        list.addBool(keyIncludeDate, includeDate ? 1 : 0);
        list.addBool(keyIncludePeriod, includePeriod ? 1 : 0);
        list.addBool(keyIncludeAdditional, includeAdditional ? 1 : 0);
        list.addBool(keyIncludeVersion, includeVersion ? 1 : 0);
        list.store(ar);
        destroyOwningObList(&list);
        return;
    }

    if (ar.readInt32() > archiveVersion)
        throwFutureVersionError();
    MSerializeHelper list;
    list.load(ar);
    list.getString(keySubtitle, subtitle);
    list.getString(keyTitle, title);
    list.getString(keyNameLabel, nameLabel);
    list.getString(keyDateLabel, dateLabel);
    list.getString(keyPeriodLabel, periodLabel);
    list.getString(keyAdditionalLabel, additionalLabel);
    int number = 0;
    if (list.getInt(keyVersion, number))
        version = number;
    const auto readFlag = [&list](const char* key, bool& flag) {
        quint8 value = 0;
        if (list.getBool(key, value))
            flag = value != 0;
    };
    readFlag(keyIncludeName, includeName);
    readFlag(keyIncludeDate, includeDate);
    readFlag(keyIncludePeriod, includePeriod);
    readFlag(keyIncludeAdditional, includeAdditional);
    readFlag(keyIncludeVersion, includeVersion);
    destroyOwningObList(&list);
}

// Drawing ---------------------------------------------------------------------------------------

void MHeading::setContentRectSource(ContentRectSource source)
{
    contentRectSource.store(source);
}

MIntRect MHeading::contentRect()
{
    const ContentRectSource source = contentRectSource.load();
    return source ? source() : fallbackContentRect();
}

MLayoutBox MHeading::paint(MPaintContext* ctx, int*, int measureOnly)
{
    const MIntRect content = contentRect();
    const int left = content.left;
    const int top = content.top;
    const int right = content.right;
    const QFont mathFont = *defaultMathFont();
    const QFont bigFont = largeMathFont();

    ctx->save();
    LinePainter lines{ctx, measureOnly != 0, left};
    TitleBoxes titles;
    int lowest = top;

    bool subtitlePlaced = false;
    MLayoutBox subtitleBox;
    if (isUsable(subtitle)) {
        const QString text = subtitle.toQString();
        subtitleBox = lines.measure(mathFont, text);
        const int baseline = top - subtitleBox.ascent();
        lines.place(mathFont, text, left, baseline);
        lowest = std::min(lowest, baseline - subtitleBox.descent());
        titles.add(baseline + subtitleBox.ascent(), baseline - subtitleBox.descent(), left + subtitleBox.width());
        subtitlePlaced = true;
    }

    bool titlePlaced = false;
    int titleBaseline = 0;
    if (isUsable(title)) {
        const QString text = title.toQString();
        const MLayoutBox box = lines.measure(bigFont, text);
        titleBaseline = lowest - box.ascent();
        // Under a subtitle the title's box ends three subtitle heights below the top.
        if (subtitlePlaced)
            titleBaseline += box.height() - 2 * subtitleBox.height();
        lines.place(bigFont, text, left, titleBaseline);
        lowest = std::min(lowest, titleBaseline - box.descent());
        titles.add(titleBaseline + box.ascent(), titleBaseline - box.descent(), left + box.width());
        titlePlaced = true;
    }

    // The blank rows stand right-aligned beside the title lines. Where a row does not fit beside
    // them its blanks are shortened, down to half their length; a row that still does not fit
    // goes below the title lines, shortened to the content's width where it must.
    BlankRow first;
    if (includeName && isUsable(nameLabel))
        first.blanks.append({nameLabel.toQString(), 35});
    if (includeVersion)
        first.tail = QCoreApplication::translate("Assignment heading", "ID: %1", "Version identifier").arg(version);
    BlankRow second;
    if (includeDate && isUsable(dateLabel))
        second.blanks.append({dateLabel.toQString(), 16});
    if (includePeriod && isUsable(periodLabel))
        second.blanks.append({periodLabel.toQString(), 4});
    if (includeAdditional && isUsable(additionalLabel))
        second.blanks.append({additionalLabel.toQString(), 6});

    const int titlesBottom = lowest;
    const QString firstRow = first.text();
    const QString secondRow = second.text();
    MLayoutBox firstRowBox;
    int firstRowBottom = top;
    int firstBaseline = top;
    bool rowsBelow = false;
    if (!firstRow.isEmpty()) {
        firstRowBox = lines.measure(mathFont, firstRow);
        int baseline = top - firstRowBox.ascent();
        const BlankRow whole = first;
        const int start = titles.startBeside(baseline + firstRowBox.ascent(), baseline - firstRowBox.descent(), left);
        if (!first.fit(lines, mathFont, right - start) && start > left) {
            rowsBelow = true;
            baseline = titlesBottom - firstRowBox.height() - firstRowBox.ascent();
            first = whole;
            first.fit(lines, mathFont, right - left);
        }
        const QString text = first.text();
        const int width = lines.measure(mathFont, text).width();
        lines.place(mathFont, text, std::max(left, right - width), baseline);
        firstBaseline = baseline;
        firstRowBottom = baseline - firstRowBox.descent();
        lowest = std::min(lowest, firstRowBottom);
    }

    MLayoutBox secondRowBox;
    if (!secondRow.isEmpty()) {
        secondRowBox = lines.measure(mathFont, secondRow);
        int baseline = firstRow.isEmpty() ? top - secondRowBox.ascent()
                                          : firstBaseline - 2 * secondRowBox.height();
        const BlankRow whole = second;
        const int start = rowsBelow
            ? left
            : titles.startBeside(baseline + secondRowBox.ascent(), baseline - secondRowBox.descent(), left);
        if (!second.fit(lines, mathFont, right - start) && start > left) {
            baseline = std::min(titlesBottom, firstRowBottom) - secondRowBox.height() - secondRowBox.ascent();
            second = whole;
            second.fit(lines, mathFont, right - left);
        }
        const QString text = second.text();
        const int width = lines.measure(mathFont, text).width();
        lines.place(mathFont, text, std::max(left, right - width), baseline);
        lowest = std::min(lowest, baseline - secondRowBox.descent());
    }

    lowest -= bottomGap;

    // The maker line: nearly white on paper, readable in files, its text interleaved with
    // invisible letters. It takes no room.
    if (!measureOnly) {
        const QString maker = makerLineText();
        const QFont makerFont = makerLineFont(lines, mathFont, maker, right - left);
        const QColor textColour = ctx->isPrintingToFile() ? QColor(Qt::black) : QColor(254, 254, 254);
        const QColor fillerColour(Qt::white);
        const int step = makerPixelSize + 50;
        int origin[2] = {left, top - step};
        bool leftward = false;
        if (subtitlePlaced) {
            origin[1] = top - step - subtitleBox.ascent();
        } else if (titlePlaced) {
            origin[1] = titleBaseline - step;
        } else if (!firstRow.isEmpty() || !secondRow.isEmpty()) {
            const MLayoutBox& row = firstRow.isEmpty() ? secondRowBox : firstRowBox;
            origin[0] = right;
            origin[1] = top - step - row.ascent() - 10;
            leftward = true;
        }
        if (leftward)
            drawInterleavedTextLeftward(ctx, makerFont, maker, origin, textColour, fillerColour);
        else
            drawInterleavedText(ctx, makerFont, maker, origin, textColour, fillerColour);
    }

    ctx->restore();
    return MLayoutBox(lines.rightEdge - left, top - lowest, 0);
}
