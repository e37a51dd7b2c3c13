#include "mpresentationviewwidget.h"

#include "mexpquestion.h"
#include "mlayoutbox.h"
#include "mmathlist.h"
#include "mpaintcontext.h"
#include "roundingfunctions.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

// Black, in the 0x00BBGGRR form of the twip mapping.
constexpr int presentationInk = 0x000000;
// Below the directions, to the question.
constexpr int directionsGap = 500;
// From the left edge to the question.
constexpr int questionIndent = 25;
// Below the question's box (space after included) before the first work line.
constexpr int linesBelowBox = 360;
constexpr int linesBelowQuestion = 50;
// The beside lines stop this far below the directions; their test steps by a little more than
// the lines do.
constexpr int besideStopAbove = 650;
constexpr int besideTestStep = 660;
constexpr int workLinePenWidth = 4;

} // namespace

MPresentationViewWidget::MPresentationViewWidget(QWidget* parent) : QWidget(parent) {}

void MPresentationViewWidget::setQuestion(MQuestion* question)
{
    m_question = question;
    // The same pointer may hold a changed question.
    m_fitKey.reset();
    update();
}

void MPresentationViewWidget::setPrintNumber(int flag)
{
    if (flag == m_printNumber)
        return;
    m_printNumber = flag;
    update();
}

void MPresentationViewWidget::setDirections(CString text)
{
    if (text == m_directions)
        return;
    m_directions = text;
    update();
}

void MPresentationViewWidget::setZoom(int zoom)
{
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    update();
}

void MPresentationViewWidget::showLines(int flag)
{
    if ((flag != 0) == (m_showLines != 0))
        return;
    m_showLines = flag;
    update();
}

void MPresentationViewWidget::showAnswers(int flag)
{
    if ((flag != 0) == (m_showAnswers != 0))
        return;
    m_showAnswers = flag;
    update();
}

void MPresentationViewWidget::paintEvent(QPaintEvent*)
{
    MPaintContext ctx(this);
    paintQuestion(&ctx, width(), height());
}

void MPresentationViewWidget::printSlot(MPaintContext* ctx, double scale, const QPointF& offset)
{
    QPainter* painter = ctx->painter();
    if (!painter)
        return;
    ctx->save();
    ctx->resetTransform();
    ctx->scale(scale, scale);
    ctx->translate(offset.x(), offset.y());
    painter->fillRect(rect(), palette().brush(backgroundRole()));
    painter->setClipRect(rect());

    // paintQuestion maps twips onto the widget's pixels (view); the slot's scale and offset act on
    // those pixels, which in twips ahead of that view is the same scale and the offset in twips.
    const int zoom = shownZoom(width(), height());
    const double pixelsPerTwipX = roundToInt(logicalDpiX() * double(zoom)) / 144000.0;
    const double pixelsPerTwipY = roundToInt(logicalDpiY() * double(zoom)) / 144000.0;
    ctx->resetTransform();
    ctx->scale(scale, scale);
    ctx->translate(offset.x() / pixelsPerTwipX, -offset.y() / pixelsPerTwipY);
    paintQuestion(ctx, width(), height());
    ctx->restore();
}

void MPresentationViewWidget::setUpMapping(MPaintContext* ctx, int zoom) const
{
    ctx->setupTwipMapping(presentationInk, zoom / 100.0);
    // Twips to this widget's pixels whatever the device: a printout scales those pixels.
    ctx->setViewport(QRect(0, 0, roundToInt(logicalDpiX() * double(zoom)), roundToInt(logicalDpiY() * double(zoom))));
}

bool MPresentationViewWidget::fitsAt(int zoom, int width, int height)
{
    MPaintContext ctx;
    setUpMapping(&ctx, zoom);
    const int w = ctx.deviceToLogicalX(width);
    const int h = ctx.deviceToLogicalX(height);
    int d = 0;
    if (!m_directions.isEmpty()) {
        MMathList list;
        list.setText(m_directions, w, &ctx);
        int origin[2] = {0, 0};
        d = list.paint(&ctx, origin, 1).height() + directionsGap;
    }
    // Measured with the answer showing, as it is placed: revealing it never changes the zoom.
    const int revealed = m_question->answersRevealed();
    m_question->setAnswersRevealed(1);
    m_question->invalidateLayout();
    auto* exp = dynamic_cast<MExpQuestion*>(m_question);
    const int twoPerRow = !exp || exp->choicesFitWidth(twoPerRowWidth) ? 1 : 0;
    QRect ink(0, 0, 0, 0);
    if (exp)
        exp->renderExtent(&ink, zoom, twoPerRow);
    // What shows: the ink of a question that has it, else its box without the blank space after it.
    MIntSize shown(ink.width(), ink.height());
    if (exp) {
        ctx.deviceToLogicalSize(shown);
        shown = MIntSize(std::abs(shown.width), std::abs(shown.height));
    } else {
        MIntPoint origin(questionIndent, 0);
        const MIntSize box = m_question->paintBody(&ctx, &origin, 1, m_printNumber, twoPerRow);
        shown = MIntSize(box.width, box.height - m_question->spaceAfter());
    }
    m_question->setAnswersRevealed(revealed);
    m_question->invalidateLayout();
    return d + shown.height <= h && shown.width + questionIndent <= w;
}

int MPresentationViewWidget::shownZoom(int width, int height)
{
    if (!m_question || width <= 0 || height <= 0)
        return m_zoom;
    const FitKey key{m_question, m_zoom, width, height, m_printNumber, m_directions};
    if (m_fitKey && *m_fitKey == key)
        return m_fittedZoom;
    // A tenth smaller at each step until all of the question shows.
    int zoom = m_zoom;
    for (int tries = 0; tries < 16 && zoom > minimumShownZoom && !fitsAt(zoom, width, height); ++tries)
        zoom = std::max(minimumShownZoom, zoom * 9 / 10);
    m_fitKey = key;
    m_fittedZoom = zoom;
    return zoom;
}

void MPresentationViewWidget::paintQuestion(MPaintContext* ctx, int width, int height)
{
    if (!m_question)
        return;

    const int zoom = shownZoom(width, height);
    setUpMapping(ctx, zoom);
    const int w = ctx->deviceToLogicalX(width);
    const int h = ctx->deviceToLogicalX(height);

    // The directions hang from the top edge.
    int d = 0;
    if (!m_directions.isEmpty()) {
        MMathList list;
        list.setText(m_directions, w, ctx);
        int measureOrigin[2] = {0, 0};
        const MLayoutBox box = list.paint(ctx, measureOrigin, 1);
        d = box.height() + directionsGap;
        int origin[2] = {0, -box.ascent()};
        list.paint(ctx, origin, 0);
    }

    m_question->setAnswersRevealed(m_showAnswers);
    m_question->invalidateLayout();

    auto* exp = dynamic_cast<MExpQuestion*>(m_question);
    const int twoPerRow = !exp || exp->choicesFitWidth(twoPerRowWidth) ? 1 : 0;

    // Placed by its ink with the answer showing, so revealing the answer never moves it.
    QRect ink(0, 0, 0, 0);
    if (exp) {
        exp->setAnswersRevealed(1);
        exp->renderExtent(&ink, zoom, twoPerRow);
        exp->setAnswersRevealed(m_showAnswers);
    }
    MIntPoint rise(-ink.left(), -ink.top());
    ctx->deviceToLogicalPoint(rise);
    MIntPoint origin(questionIndent, std::min(rise.y, 0) - d);
    const MIntSize box = m_question->paintBody(ctx, &origin, 0, m_printNumber, twoPerRow);

    if (!m_showLines)
        return;
    const QPen previous = ctx->pen();
    QPen pen{QColor(Qt::blue)};
    pen.setWidth(workLinePenWidth);
    ctx->setPen(pen);
    const int q = box.height + linesBelowBox;
    const int y0 = m_question->spaceAfter() - q - d - linesBelowQuestion;
    for (int y = y0; y >= -h; y -= lineSpacing)
        ctx->drawLine(0, y, w, y);
    // Beside a tall question, upward from the first line, when there is room to its right.
    if (q > besideThreshold && w - box.width > besideThreshold) {
        for (int k = 0; y0 + besideTestStep * (k + 1) < -besideStopAbove - d; ++k) {
            const int y = y0 + lineSpacing * (k + 1);
            ctx->drawLine(box.width, y, w, y);
        }
    }
    ctx->setPen(previous);
}
