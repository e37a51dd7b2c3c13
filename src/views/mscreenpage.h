#pragma once

#include "mdocument.h"
#include "mintgeometry.h"

#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <memory>

class MPaintContext;
class MScreenAssignment;
class MSystemWatcher;

// One page of the on-screen assignment. The page is drawn into a cached image (paper, shadow,
// selection highlights, punch holes, hover outline, drop bracket, then the page itself) and
// painting copies that image. A change only marks the image stale: it is drawn again when the
// page is next painted or its image is read, so pages out of sight cost nothing. Page
// coordinates are twips from the paper's top-left corner with y upward. GUI thread only.
class MScreenPage : public QWidget
{
    Q_OBJECT

public:
    // Pixels of margin between the widget's edges and the paper, in device-independent pixels.
    static constexpr int margin = 12;
    // Largest cached image, in pixels: beyond it the page is drawn at a lower resolution and
    // scaled up on screen.
    static constexpr std::int64_t maxImagePixels = 40'000'000;

    // The parent is the view whose zoom, selection and zoom listeners the page follows.
    MScreenPage(int pageNumber, MDocument* document, QWidget* parent);
    ~MScreenPage() override;

    int pageNumber() const { return m_pageNumber; }
    MDocument* document() const { return m_document; }
    // The paper at the view's zoom plus the margin on every side; (0, 0) without a document.
    QSize sizeHint() const override;

    QRect outlineRect() const { return m_outlineRect; }
    QRect dropRect() const { return m_dropRect; }
    // The cached drawing and the image pixels per device-independent pixel it was drawn at (the
    // device pixel ratio unless the image had to be capped); a stale image is drawn first.
    const QPixmap& pagePixmap();
    double renderScale();
    // Whether the image waits to be drawn again.
    bool isStale() const { return m_stale; }

    // Conversions between this widget's pixels and the page's twips at the view's zoom.
    MIntPoint widgetToLogical(int x, int y) const;
    MIntPoint logicalToWidget(const MIntPoint& point) const;

public slots:
    // Redraws the cached image now; the caller schedules the repaint.
    void renderPage();
    // The image is drawn again when next needed; schedules the repaint.
    void markStale();
    // The same after a change of the document: what drawing records (where the directions
    // stand) is out of date until then.
    void markLayoutStale();
    // Draws a stale image, except while a generation fills the document's sets: the page would
    // show its heading only, so a page drawn before keeps its last drawing until the change
    // after the generation.
    void renderIfStale();
    // The same, only when the document changed since the page was drawn: for the hit tests.
    void renderIfLayoutStale();
    void setOutlineRect(const QRect& rect);
    void clearOutlineRect(bool refresh = true);
    // The rectangle of the question under a drag, with the numbers of that question and of the
    // dragged one; a rectangle equal to the current one changes nothing.
    void setDragDropIndicator(const QRect& rect, int targetNumber, int draggedNumber);
    void clearDragDropIndicatorRect(bool refresh = true);
    // Zoom or page set-up changed: new size, new drawing, no hover outline.
    void pixelSizeChanged();
    void onDevicePixelRatioChanged(double ratio);
    void onPaletteChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int zoom() const;
    // The conversion context with the standard mapping at the zoom (device-independent pixels).
    MPaintContext* conversionContext(double scale) const;
    void drawPageBackground(MPaintContext* ctx, int inset, double scale, bool dark);
    void drawHighlights(MPaintContext* ctx);
    void drawOutline(MPaintContext* ctx);
    void drawDragDropIndicator(MPaintContext* ctx);
    void drawPunchHoles(MPaintContext* ctx, int rings, bool dark);

    int m_pageNumber = 0;
    QPointer<MDocument> m_document;
    QPointer<MScreenAssignment> m_view;
    QRect m_outlineRect;
    QRect m_dropRect;
    double m_devicePixelRatio = 1.0;
    int m_draggedNumber = 0;
    int m_targetNumber = 0;
    QPixmap m_pagePixmap;
    double m_renderScale = 1.0;
    bool m_stale = true;
    bool m_layoutStale = true;
    bool m_drawn = false;
    QPixmap m_scratchPixmap;
    std::unique_ptr<MPaintContext> m_conversion;
    MSystemWatcher* m_watcher = nullptr;
    std::int64_t m_pageSetupListenerId = 0;
    std::int64_t m_zoomListenerId = 0;
};
