/*
 * Shows questions in a column of widgets, each sized to the pixels its question draws. Setting a
 * question or zoom first measures the ink rectangle with renderExtent; sizeHint returns its size
 * and paintEvent shifts the question by it, so measuring must come before updateGeometry. The
 * widgets borrow their questions: replace or clear a question here before deleting it.
 */
#include "mpreviewwidget.h"

#include "mexpquestion.h"
#include "mpaintcontext.h"
#include "numberfunctions.h"

#include <QVBoxLayout>

#include <algorithm>

MPreviewWidget::MPreviewWidget(QWidget* parent)
    : MLightBackgroundFrame(parent, 1)
    , m_layout(new QVBoxLayout(this))
{
    setFrameShape(QFrame::StyledPanel);
    m_layout->setSpacing(8);
    m_layout->setContentsMargins(10, 8, 10, 10);
}

void MPreviewWidget::addWidget(MQuestionWidget* widget)
{
    if (widget == nullptr || m_widgets.contains(widget))
        return;
    m_widgets.append(widget);
    m_layout->addWidget(widget);
}

void MPreviewWidget::setQuestion(int index, MExpQuestion* question)
{
    if (index < 0 || index >= m_widgets.size())
        return;
    m_widgets.at(index)->setQuestion(question);
}

QSize MPreviewWidget::sizeForCount(int n) const
{
    n = std::clamp(n, 0, count());
    const QMargins margins = m_layout->contentsMargins();
    int width = 0;
    // n widgets have n - 1 gaps between them; n = 0 gets none rather than a negative height.
    int height = margins.top() + m_layout->spacing() * std::max(n - 1, 0);
    for (int i = 0; i < n; ++i) {
        const QSize hint = m_widgets.at(i)->sizeHint();
        height += hint.height();
        width = std::max(width, hint.width());
    }
    if (n == count())
        height += margins.bottom();
    return QSize(width + margins.left() + margins.right(), height);
}

MQuestionWidget::MQuestionWidget(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

int MQuestionWidget::gap() const
{
    return multiplyDivideRounded(2, m_zoom, 100);
}

void MQuestionWidget::updateInkRect()
{
    if (m_question == nullptr) {
        m_inkRect = QRect(0, 0, 0, 0);
        return;
    }
    QRect rect;
    m_question->renderExtent(&rect, m_zoom, 0);
    rect.setBottom(rect.bottom() + gap());
    m_inkRect = rect;
}

QSize MQuestionWidget::sizeHint() const
{
    return m_inkRect.size();
}

void MQuestionWidget::setQuestion(MExpQuestion* question)
{
    // The extent is measured again when the pointer or the zoom changes, not when the same
    // question is altered.
    if (question == m_question)
        return;
    m_question = question;
    updateInkRect();
    updateGeometry();
}

void MQuestionWidget::setZoom(int zoom)
{
    // A zoom of 0 or less has no scale to draw at.
    if (zoom == m_zoom || zoom <= 0)
        return;
    m_zoom = zoom;
    updateInkRect();
    updateGeometry();
}

void MQuestionWidget::paintEvent(QPaintEvent*)
{
    if (m_question == nullptr)
        return;
    MPaintContext ctx(this);
    ctx.setupTwipMapping(0, m_zoom / 100.0);
    // The ink's top edge lands gap pixels below the widget's top, its left edge at the left.
    MIntPoint origin(-m_inkRect.left(), gap() - m_inkRect.top());
    // With the ink at left -3, top -10 and a gap of 2, the origin is pixel (3, 12), so the ink
    // starts at (0, 2); paintBody gets it in logical units.
    ctx.deviceToLogicalPoint(origin);
    m_question->paintBody(&ctx, &origin, 0, 1, 0);
}
