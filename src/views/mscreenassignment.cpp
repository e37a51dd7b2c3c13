/*
 * Shows a document as a centred column of page widgets, one for each page it measures, and keeps
 * that column in step with the document. A change notification drops selected questions that have
 * left the document, then adds or removes pages at the end of the column and marks the remaining
 * ones stale. Zoom is held here and reaches its users through a listener list. Positions pass
 * between this view's pixels and a page's logical units through the page widgets, and the
 * scrolling overloads build on that to bring questions into view in an enclosing scroll area.
 */
#include "mscreenassignment.h"

#include "colorscheme.h"
#include "mdocument.h"
#include "mscreenpage.h"
#include "roundingfunctions.h"

#include <QHBoxLayout>
#include <QLayoutItem>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

MScreenAssignment::MScreenAssignment(QWidget* parent)
    : QWidget(parent)
{
    // Has to exist before bindDocument below, which fills it with pages. It gets its owner when it
    // is added to the row.
    m_pageColumn = new QVBoxLayout;
    m_pageColumn->setSpacing(10);
    m_pageColumn->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout(this);
    // The equal stretches on either side keep the column centred when the view is wider than a
    // page.
    row->addStretch();
    row->addLayout(m_pageColumn);
    row->addStretch();
    row->setContentsMargins(10, 10, 10, 10);

    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Assignment view"));

    bindDocument(MDocument::application());
    createActions();
    if (MDocument* application = MDocument::application()) {
        // Kept apart from m_document, which setDocument can change, so the destructor removes the
        // listener from the document it was added to.
        m_listenedDocument = application;
        m_documentListenerId = application->documentChanged().add([this] { docChanged(); });
    }
}

MScreenAssignment::~MScreenAssignment()
{
    // The listener captures this, so it must not outlive the view.
    if (m_listenedDocument)
        m_listenedDocument->documentChanged().remove(m_documentListenerId);
    restoreDragCursor();
    delete m_contextMenu;
    // The pages withdraw from the zoom registry as they go: they must go before it does.
    removePagesAfter(0);
}

// Keeps the first pages and deletes the rest; 0 empties the column. Working from the end leaves
// the kept pages at their indexes, on which their numbers depend.
void MScreenAssignment::removePagesAfter(int keep)
{
    while (m_pageColumn->count() > keep) {
        QLayoutItem* item = m_pageColumn->takeAt(m_pageColumn->count() - 1);
        // A layout item does not own its widget, so each is deleted separately.
        delete item->widget();
        delete item;
    }
}

void MScreenAssignment::setMainWindow(MainWindow* window)
{
    m_mainWindow = window;
}

int MScreenAssignment::pageWidgetCount() const
{
    return m_pageColumn->count();
}

// Pages count from 1 and layout items from 0, so page 1 is item 0. A number outside the column
// gives null.
MScreenPage* MScreenAssignment::pageWidget(int page) const
{
    if (page < 1 || page > m_pageColumn->count())
        return nullptr;
    return qobject_cast<MScreenPage*>(m_pageColumn->itemAt(page - 1)->widget());
}

bool MScreenAssignment::isSelected(const MExpQuestion* question) const
{
    return m_selection.contains(question);
}

// Binding and change notification -----------------------------------------------------------------

void MScreenAssignment::setDocument(MDocument* document)
{
    if (document == m_document)
        return;
    bindDocument(document);
}

void MScreenAssignment::bindDocument(MDocument* document)
{
    // Set first, because updatePageCount measures this document and hands it to the new pages.
    m_document = document;
    // Pages keep their document for life: those of another document make way for new ones.
    if (pageWidgetCount() > 0 && pageWidget(1)->document() != document)
        removePagesAfter(0);
    // The count comes before the redraw so that newly made pages are marked as well.
    updatePageCount();
    redrawAllPages();
    updateGeometry();
}

void MScreenAssignment::dropQuestionsNotInDocument()
{
    // Backwards, so a removal does not shift entries still to be checked. Without a document the
    // whole selection goes.
    for (qsizetype i = m_selection.size() - 1; i >= 0; --i) {
        if (!m_document || m_document->generatorOfQuestion(m_selection.at(i)) == nullptr)
            m_selection.removeAt(i);
    }
}

void MScreenAssignment::docChanged()
{
    dropQuestionsNotInDocument();
    updatePageCount();
    redrawAllPages();
    // Undo and redo restore the page set-up without telling the pages: their size follows here.
    for (int page = 1; page <= pageWidgetCount(); ++page) {
        MScreenPage* widget = pageWidget(page);
        // Only pages whose size no longer matches their hint ask the layout for a new one.
        if (widget->size() != widget->sizeHint())
            widget->updateGeometry();
    }
    update();
}

void MScreenAssignment::updatePageCount()
{
    // Measured in fractions of a page and rounded up: 2.3 gives three widgets. No document or a
    // negative measure gives none.
    const int pages = m_document ? std::max(0, ceilToInt(m_document->measurePages(true, false))) : 0;
    if (m_pageColumn->count() == pages)
        return;

    // Hidden while the column changes; a view not yet shown is left as it is (hiding it would
    // keep it hidden when its parent shows).
    const bool wasVisible = isVisible();
    // Read before hiding, which takes the focus away; it is given back once the view shows again.
    const bool hadFocus = hasFocus();
    if (wasVisible)
        hide();
    // The count before adding gives the new page its number: with two pages present, the next is
    // page 3.
    while (m_pageColumn->count() < pages)
        m_pageColumn->addWidget(new MScreenPage(m_pageColumn->count() + 1, m_document, this));
    removePagesAfter(pages);
    if (wasVisible)
        show();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
}

// Zoom and drawing ----------------------------------------------------------------------------------

void MScreenAssignment::setZoom(int percent)
{
    // Values outside 1 to 1000 percent are ignored, not clamped.
    if (percent == m_zoom || percent < 1 || percent > 1000)
        return;
    // Stored before the listeners run, so one that asks for the zoom gets the new value.
    m_zoom = percent;
    const bool wasVisible = isVisible();
    if (wasVisible)
        hide();
    m_zoomListeners.notify();
    if (wasVisible)
        show();
}

void MScreenAssignment::redrawAllPages()
{
    for (int page = 1; page <= pageWidgetCount(); ++page)
        pageWidget(page)->markLayoutStale();
}

void MScreenAssignment::redrawPage(int page)
{
    // A page number that the column no longer has is skipped.
    if (MScreenPage* widget = pageWidget(page))
        widget->markStale();
}

void MScreenAssignment::redrawPages(const QSet<int>& pages)
{
    for (int page : pages)
        redrawPage(page);
}

void MScreenAssignment::clearAllOutlineRects()
{
    for (int page = 1; page <= pageWidgetCount(); ++page)
        pageWidget(page)->clearOutlineRect(true);
}

void MScreenAssignment::clearAllDragDropIndicatorRects()
{
    for (int page = 1; page <= pageWidgetCount(); ++page)
        pageWidget(page)->clearDragDropIndicatorRect(true);
}

void MScreenAssignment::paintEvent(QPaintEvent*)
{
    const bool dark = platformIsDarkColorScheme();
    const QRect area = rect();
    // Runs left to right, inset by a tenth at each side: at a width of 1000 it goes from x = 100
    // to 899, with flat colour beyond both ends.
    QLinearGradient gradient(area.left() + area.width() / 10, area.top(), area.right() - area.width() / 10,
                             area.top());
    gradient.setColorAt(0, dark ? QColor(50, 50, 50) : QColor(200, 200, 200));
    gradient.setColorAt(1, dark ? QColor(30, 30, 30) : QColor(160, 160, 160));
    QPainter painter(this);
    painter.fillRect(area, gradient);
}

// Coordinates and scrolling -------------------------------------------------------------------------

MPagePosition MScreenAssignment::pageAt(int x, int y) const
{
    // The cast also fails when the point is in a gap between pages or on no child. The result is
    // then page -1 with the point still in this view's pixels.
    if (auto* page = qobject_cast<MScreenPage*>(childAt(x, y))) {
        const QPoint local = page->mapFrom(this, QPoint(x, y));
        return MPagePosition(page->pageNumber(), page->widgetToLogical(local.x(), local.y()));
    }
    MPagePosition outside(-1, MIntPoint(x, y));
    return outside;
}

MIntPoint MScreenAssignment::logicalToWidget(int page, const MIntPoint& point) const
{
    MScreenPage* widget = pageWidget(page);
    if (!widget)
        return point;
    // The page answers in its own pixels; adding its place in this view makes them view pixels. A
    // page at (10, 820) turns (30, 40) into (40, 860).
    MIntPoint result = widget->logicalToWidget(point);
    result.x += widget->x();
    result.y += widget->y();
    return result;
}

QList<MExpQuestion*> MScreenAssignment::questionsOf(MGenerator* set)
{
    QList<MExpQuestion*> questions;
    if (!set)
        return questions;
    for (int i = 0; i < set->questionCount(); ++i)
        questions.append(set->questionAt(i));
    return questions;
}

void MScreenAssignment::ensureQuestionsVisible(const QList<MExpQuestion*>& questions)
{
    // Reversed extremes, so the first corner sets all four sides. If no question contributes, left
    // stays greater than right and nothing scrolls.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (MExpQuestion* question : questions) {
        if (!question)
            continue;
        const MPlacement& placement = question->placement();
        for (const MIntPoint& corner : {placement.position, placement.bottomRight()}) {
            // Each corner goes through its own question's page, so the box can span several pages.
            const MIntPoint point = logicalToWidget(placement.page, corner);
            left = std::min(left, point.x);
            top = std::min(top, point.y);
            right = std::max(right, point.x);
            bottom = std::max(bottom, point.y);
        }
    }
    if (left > right)
        return;
    ensureVisible(QRect(left, top, right - left, bottom - top));
}

void MScreenAssignment::ensureVisible(MGenerator* set)
{
    if (!set || set->questionCount() == 0)
        return;
    ensureQuestionsVisible(questionsOf(set));
}

void MScreenAssignment::ensureVisible(MExpQuestion* question)
{
    if (!question)
        return;
    ensureQuestionsVisible({question});
}

void MScreenAssignment::ensureVisible(const QRect& rect)
{
    // A scroll area's content is a child of its viewport, so the area is the grandparent. Placed
    // anywhere else, the view does not scroll.
    QWidget* viewport = parentWidget();
    auto* area = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
    if (!area)
        return;
    QRect target = rect;
    // Cutting the height keeps the top edge, so a tall target shows its beginning: top 100 and
    // height 2000 in a 600 pixel viewport centre on 399, not 1099.
    if (target.height() > viewport->height())
        target.setHeight(viewport->height());
    const QPoint centre = target.center();
    // A vertical margin of half the viewport centres the target as far as the scroll range allows;
    // sideways it only has to be visible with 20 pixels to spare.
    area->ensureVisible(centre.x(), centre.y(), target.width() / 2 + 20, viewport->height() / 2);
}
