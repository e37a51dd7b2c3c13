// Draws the pictures of the question-layout and notation preference pages, light and dark, as PNG
// files into the folder named on the command line (run by the build).
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

// The scheme a picture is drawn for. Most drawings take just text(), white on dark and black on
// light, while layoutPage reads the flag itself to choose a whole set of colours.
struct Ink
{
    bool dark = false;
    QColor text() const { return dark ? Qt::white : Qt::black; }
};

// Text drawn left to right from a pen position on a baseline.
class TextRun
{
public:
    TextRun(QPainter& painter, double x, double baseline) : m_painter(painter), m_x(x), m_baseline(baseline) {}

    double x() const { return m_x; }
    void advance(double dx) { m_x += dx; }
    // Draws the text and moves the pen on by its advance width, so the next run follows with
    // normal spacing. The returned rectangle encloses the visible ink only, in image coordinates,
    // which vectorNotation uses to place its arrow.
    QRectF put(const QString& text, const QFont& font, double rise = 0)
    {
        m_painter.setFont(font);
        const QFontMetricsF metrics(font);
        // Image y grows downward, so a positive rise is subtracted and a negative one lowers the
        // text.
        m_painter.drawText(QPointF(m_x, m_baseline - rise), text);
        const QRectF ink = metrics.tightBoundingRect(text).translated(m_x, m_baseline - rise);
        m_x += metrics.horizontalAdvance(text);
        return ink;
    }

private:
    // Held by reference, so the painter must outlive the run.
    QPainter& m_painter;
    double m_x;
    double m_baseline;
};

QFont serif(double pixels, bool italic = false, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Serif"));
    // Sized in pixels, not points, so the screen's resolution has no effect on the pictures.
    font.setPixelSize(qRound(pixels));
    font.setItalic(italic);
    font.setBold(bold);
    return font;
}

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be filled before drawing. Transparent pixels
    // let the background show wherever nothing is painted.
    image.fill(Qt::transparent);
    return image;
}

// The brackets around x: 0 floor, 1 square, 2 double-struck square.
QImage greatestInteger(int style, const Ink& ink)
{
    // Indexed by style, which must therefore be 0, 1 or 2.
    const int widths[3] = {87, 73, 82};
    QImage image = canvas(widths[style], 128);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Mitred joins keep the corners sharp, and square caps lengthen each open end by half the pen
    // width, 3 pixels.
    QPen pen(ink.text(), 6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(pen);
    const double top = 14;
    const double bottom = 114;
    const double w = widths[style];
    const double foot = 13;
    const double inner = 8;
    // Draws one bracket with its upright at x and its feet pointing in the given direction, 1 for
    // right and -1 for left. For style 0 the left upright stands at 6 with its foot reaching 19,
    // and the right one stands at 81 with its foot reaching 68.
    auto bracket = [&](double x, double direction) {
        QPainterPath path;
        if (style == 0) {
            // The floor sign has a foot at the bottom only, so its path starts at the top of the
            // upright.
            path.moveTo(x, top);
            path.lineTo(x, bottom);
            path.lineTo(x + direction * foot, bottom);
        } else {
            path.moveTo(x + direction * foot, top);
            path.lineTo(x, top);
            path.lineTo(x, bottom);
            path.lineTo(x + direction * foot, bottom);
        }
        p.drawPath(path);
        if (style == 2) {
            // The second stroke lies 8 pixels inside the first and is thinner. The wide pen is put
            // back afterwards, because the next bracket uses the same painter.
            QPen thin = pen;
            thin.setWidthF(4);
            p.setPen(thin);
            p.drawLine(QPointF(x + direction * inner, top), QPointF(x + direction * inner, bottom));
            p.setPen(pen);
        }
    };
    bracket(6, 1);
    bracket(w - 6, -1);
    p.setFont(serif(78, true));
    // Centred on the whole canvas, which is also midway between the brackets, since both stand 6
    // pixels from their edge.
    p.drawText(QRectF(0, 0, w, 128), Qt::AlignCenter, QStringLiteral("x"));
    return image;
}

// Combinations written C with n and r as indices (0) or as the function C(n, r) (1).
QImage combinatorics(int style, const Ink& ink)
{
    QImage image = canvas(128, style == 0 ? 117 : 65);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(ink.text());
    if (style == 0) {
        // The indices are half the size of the C and sit 18 pixels lower, on baseline 104 instead
        // of 86, inside the canvas height of 117.
        TextRun run(p, 10, 86);
        run.put(QStringLiteral("n"), serif(44, true), -18);
        run.put(QStringLiteral("C"), serif(88, true));
        run.put(QStringLiteral("r"), serif(44, true), -18);
    } else {
        TextRun run(p, 4, 48);
        run.put(QStringLiteral("C(n, r)"), serif(42, true));
    }
    return image;
}

void angleBracket(QPainter& p, double x, double top, double bottom, double direction)
{
    const double middle = (top + bottom) / 2;
    // The tip is at x and both arms end 7 pixels away in the given direction, so 1 draws an
    // opening bracket and -1 a closing one.
    p.drawPolyline(QPolygonF({QPointF(x + direction * 7, top), QPointF(x, middle), QPointF(x + direction * 7, bottom)}));
}

// The vector u = <1, 9> with u bold (0) or with an arrow above (1).
QImage vectorNotation(int style, const Ink& ink)
{
    QImage image = canvas(128, 41);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink.text(), 2.5));
    const double baseline = 34;
    TextRun run(p, 4, baseline);
    // The bold form is upright and the arrow form italic. The ink rectangle is kept for placing
    // the arrow.
    const QRectF u = style == 0 ? run.put(QStringLiteral("u"), serif(30, false, true))
                                : run.put(QStringLiteral("u"), serif(30, true));
    if (style == 1) {
        // The shaft runs 6 pixels above the letter's ink and 2 pixels past its right edge. The
        // head starts 5 pixels back from the tip and opens 4 pixels up and down.
        const double y = u.top() - 6;
        p.drawLine(QPointF(u.left(), y), QPointF(u.right() + 2, y));
        p.drawPolyline(QPolygonF({QPointF(u.right() - 3, y - 4), QPointF(u.right() + 2, y), QPointF(u.right() - 3, y + 4)}));
    }
    run.advance(5);
    run.put(QStringLiteral("="), serif(30));
    run.advance(6);
    const double x0 = run.x();
    angleBracket(p, x0, 9, 39, 1);
    // The bracket's arms take up 7 of these 10 pixels, which leaves 3 before the digits.
    run.advance(10);
    run.put(QStringLiteral("1, 9"), serif(30));
    run.advance(3);
    angleBracket(p, run.x(), 9, 39, -1);
    return image;
}

// A miniature worksheet page: a heading and four question sets of six numbered boxes, the sets
// beginning on new rows (spacious) or beside the last question of the set before (tight).
QImage layoutPage(bool tight, const Ink& ink)
{
    QImage image = canvas(98, 128);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Unlike the notation pictures, this one paints its own paper, so each scheme needs a full set
    // of colours.
    const QColor paper = ink.dark ? QColor(45, 45, 48) : QColor(Qt::white);
    const QColor edge = ink.dark ? QColor(120, 120, 125) : QColor(150, 150, 150);
    const QColor line = ink.dark ? QColor(170, 170, 175) : QColor(90, 90, 90);
    const QColor number = ink.dark ? QColor(20, 20, 20) : QColor(Qt::white);
    const QColor boxes[4] = {ink.dark ? QColor(70, 130, 200) : QColor(66, 133, 244),
                             ink.dark ? QColor(200, 120, 60) : QColor(234, 134, 54),
                             ink.dark ? QColor(80, 170, 100) : QColor(52, 168, 83),
                             ink.dark ? QColor(190, 80, 90) : QColor(219, 68, 85)};
    p.setPen(edge);
    p.setBrush(paper);
    // The half-pixel offset centres the one-pixel outline on whole pixels, so the frame stays
    // crisp and lies fully inside the 98 by 128 image.
    p.drawRect(QRectF(0.5, 0.5, 97, 127));

    // Heading: a title and the name line.
    p.setPen(QPen(line, 2));
    p.drawLine(QPointF(30, 8), QPointF(68, 8));
    p.setPen(QPen(line, 1));
    p.drawLine(QPointF(8, 15), QPointF(40, 15));
    p.drawLine(QPointF(58, 15), QPointF(90, 15));

    // Gives the set of each question: the four sets hold 2, 1, 2 and 1 questions, so new sets
    // begin at questions 1, 3, 4 and 6.
    const int setOfQuestion[6] = {0, 0, 1, 2, 2, 3};
    const double left = 8;
    const double cellWidth = 41;
    const double gap = 0;
    const double directions = 6;
    const double boxHeight = 17;
    double y = 21;
    int column = 0;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    // Spacious gives the rows 1 2, 3, 4 5 and 6; tight gives 1 2, 3 4 and 5 6. Rows are 6 + 17 + 4
    // = 27 pixels apart, so the fourth spacious row starts at y = 102 and its box ends at 125,
    // just inside the page.
    for (int q = 0; q < 6; ++q) {
        const int set = setOfQuestion[q];
        const bool startsSet = q == 0 || setOfQuestion[q - 1] != set;
        // Resetting the column here also keeps the full-row test below from adding a second row
        // for the same question.
        if (startsSet && !tight && column != 0) {
            column = 0;
            y += directions + boxHeight + 4;
        }
        if (column == 2) {
            column = 0;
            y += directions + boxHeight + 4;
        }
        const double x = left + column * (cellWidth + gap + 1);
        if (startsSet) {
            p.setPen(QPen(line, 1.5));
            // A spacious set has the row to itself, so its directions line may span both columns
            // (72 pixels). A tight one stays within its own column (33 pixels), because another
            // set may begin beside it.
            const double width = tight ? cellWidth - 8 : 2 * cellWidth - 10;
            p.drawLine(QPointF(x + 1, y + 2), QPointF(x + 1 + width, y + 2));
        }
        const QRectF box(x, y + directions, cellWidth - 2, boxHeight);
        p.setPen(Qt::NoPen);
        // All boxes of a set share one colour, which makes the grouping visible at this size.
        p.setBrush(boxes[set]);
        p.drawRoundedRect(box, 2, 2);
        p.setPen(number);
        p.drawText(box.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::number(q + 1));
        ++column;
    }
    return image;
}

// Reports a failed write on stderr and returns false instead of ending the program, so the
// remaining pictures are still tried.
bool save(const QImage& image, const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt needs a QGuiApplication before fonts can be measured or drawn, even though no window
    // opens.
    QGuiApplication app(argc, argv);
    // Exit code 2 means the folder argument is missing, 1 that at least one picture could not be
    // written, and 0 that all were.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Creates missing parent folders as well and succeeds if the folder already exists.
    QDir().mkpath(folder);
    const struct
    {
        const char* name;
        std::function<QImage(const Ink&)> draw;
    } pictures[] = {
        {"Layout Spacious", [](const Ink& ink) { return layoutPage(false, ink); }},
        {"Layout Tight", [](const Ink& ink) { return layoutPage(true, ink); }},
        {"Int Floor", [](const Ink& ink) { return greatestInteger(0, ink); }},
        {"Int Bracket", [](const Ink& ink) { return greatestInteger(1, ink); }},
        {"Int Hollow", [](const Ink& ink) { return greatestInteger(2, ink); }},
        {"Combinatorics Subscript", [](const Ink& ink) { return combinatorics(0, ink); }},
        {"Combinatorics Function", [](const Ink& ink) { return combinatorics(1, ink); }},
        {"Vector Bold", [](const Ink& ink) { return vectorNotation(0, ink); }},
        {"Vector Arrow", [](const Ink& ink) { return vectorNotation(1, ink); }},
    };
    bool ok = true;
    for (const auto& picture : pictures) {
        const QString name = QString::fromLatin1(picture.name);
        // save stands to the left of && so that it runs even after an earlier failure; the other
        // way round, the first failure would skip all later files. Each entry gives two files,
        // such as "Layout Tight.png" and "Layout Tight Dark.png".
        ok = save(picture.draw(Ink{false}), folder, name) && ok;
        ok = save(picture.draw(Ink{true}), folder, name + QStringLiteral(" Dark")) && ok;
    }
    return ok ? 0 : 1;
}
