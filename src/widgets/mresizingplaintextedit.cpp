/*
 * Turns the document's line count into a preferred height. docSizeChanged runs when the document's
 * size changes or a line limit is set, clamps the count and stores the height. sizeHint then hands
 * that height to the layout, and the fixed vertical policy holds the widget to it.
 */
#include "mresizingplaintextedit.h"

#include "roundingfunctions.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <algorithm>

MResizingPlainTextEdit::MResizingPlainTextEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_lineSpacing = fontMetrics().lineSpacing();
    m_frameHeight = height() - viewport()->height();
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &MResizingPlainTextEdit::docSizeChanged);
    docSizeChanged();
}

void MResizingPlainTextEdit::setMaximumLines(int lines)
{
    if (lines == m_maximumLines)
        return;
    m_maximumLines = lines;
    docSizeChanged();
}

void MResizingPlainTextEdit::setMinimumLines(int lines)
{
    if (lines == m_minimumLines)
        return;
    m_minimumLines = lines;
    docSizeChanged();
}

QSize MResizingPlainTextEdit::sizeHint() const
{
    QSize hint = QAbstractScrollArea::sizeHint();
    hint.setHeight(m_hintHeight);
    return hint;
}

void MResizingPlainTextEdit::docSizeChanged()
{
    // A plain text document measures its height in layout lines.
    const int lines = roundToInt(document()->size().height());
    // The minimum is applied last, so it wins over a smaller maximum; 7 lines between 1 and 4 give
    // 4.
    m_currentLines = std::max(m_minimumLines, std::min(lines, m_maximumLines));
    // For 2 lines of spacing 16, margin 4 and frame 2 this is 32 + 8 + 2 + 1 = 43.
    const double height = double(m_lineSpacing) * m_currentLines + 2.0 * document()->documentMargin()
                          + m_frameHeight + 1.0;
    const int hintHeight = int(height);
    if (hintHeight != m_hintHeight) {
        m_hintHeight = hintHeight;
        updateGeometry();
    }
}
