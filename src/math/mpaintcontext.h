#pragma once

#include "cstring.h"
#include "mintgeometry.h"
#include "mlayoutbox.h"

#include <QBrush>
#include <QColor>
#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QTransform>
#include <QtGlobal>
#include <memory>
#include <vector>

class OvxPaintSink;
class QPaintDevice;

// What a paint context draws on.
enum MPaintDeviceKind : int {
    PaintDeviceNone = 0,
    PaintDeviceWidget = 1,
    PaintDeviceImage = 2,   // image or pixmap
    PaintDeviceSvg = 3,
    PaintDevicePdf = 4,
    PaintDevicePrinter = 5,
};

// One entry of a context's own save/restore stack (used without a painter, and on measuring
// contexts).
struct MPaintContextState
{
    QPen pen;
    QBrush brush;
    QFont font;
    int backgroundMode = 0;
    QTransform transform;
    QRect window;
    QRect viewport;
};

// What every measure and draw routine receives: a painter wrapper that fixes the drawing model
// (logical unit the twip, y upward, after setupTwipMapping) and fans each primitive out to the
// painter and to an optional sink.
//
// Every operation uses the painter when the context has one; without a painter (a context that
// draws only into its sink) it works on the context's own pen, brush, font, transform, window
// and viewport.
class MPaintContext
{
public:
    // The measuring context: a 5 x 5 scratch image at 96 dpi with the painter begun on it.
    MPaintContext();
    // A context whose painter is begun on the device (widget, image, pixmap, printer, PDF writer,
    // SVG generator). The device is not owned.
    explicit MPaintContext(QPaintDevice* device);
    ~MPaintContext();

    MPaintContext(const MPaintContext&) = delete;
    MPaintContext& operator=(const MPaintContext&) = delete;

    // The active painter (the embedded one after construction), or null. Callers may end it
    // before using the device's pixels; after that nothing may be drawn on the context.
    QPainter* painter() const { return m_painter; }
    // Null makes the context draw only into its sink.
    void setPainter(QPainter* painter) { m_painter = painter; }
    OvxPaintSink* sink() const { return m_sink; }
    void setSink(OvxPaintSink* sink) { m_sink = sink; }

    // State -------------------------------------------------------------------
    QPen pen() const;
    void setPen(const QPen& pen);
    QBrush brush() const;
    void setBrush(const QBrush& brush);
    // A black brush of that style.
    void setBrushStyle(Qt::BrushStyle style);
    QFont font() const;
    void setFont(const QFont& font);
    int backgroundMode() const;
    void setBackgroundMode(int mode);
    QRect window() const;
    void setWindow(const QRect& rect);
    QRect viewport() const;
    void setViewport(const QRect& rect);
    QTransform transform() const;
    void scale(double sx, double sy);
    void translate(double dx, double dy);
    // combine: t is applied before the current transform (t x current).
    void setTransform(const QTransform& t, bool combine);
    void resetTransform();
    void save();
    // Without a painter an empty stack changes nothing.
    void restore();

    // Queries -----------------------------------------------------------------
    // The painter's device's logical DPI; 96 without an active painter or device.
    int logicalDpiX() const;
    int logicalDpiY() const;
    MPaintDeviceKind deviceKind() const;
    // Whether the output goes to a file rather than to paper; logs the key of each test that holds.
    bool isPrintingToFile() const;

    // Drawing -----------------------------------------------------------------
    void drawLine(int x1, int y1, int x2, int y2);
    void drawLine(const QPointF& p1, const QPointF& p2);
    // The ellipse in (cx − rx, cy − ry, 2·rx, 2·ry) on the painter and the sink, with the pen and
    // brush in force.
    void drawEllipseAt(double cx, double cy, double rx, double ry);
    // The part of image at (sx, sy) of sw x sh drawn at (x, y); for the sink a negative sw or sh
    // reaches to the image's right or bottom edge.
    void drawImage(int x, int y, const QImage& image, int sx = 0, int sy = 0, int sw = -1, int sh = -1);
    // Renders the SVG document into target; key names the picture for the sink.
    void renderSvg(const QRectF& target, const QByteArray& svg, const CString& key = CString());
    // Starts a new page on a printer or PDF writer (the device's answer), or on the sink when
    // there is no painter (true); false elsewhere.
    bool newPage();

    // Outlines a layout box around the baseline point origin (x, y): ascent above, descent below.
    // colour is read as 0xAARRGGBB with the alpha byte ignored.
    void drawBoxOutline(const int* origin, const MLayoutBox& box, QRgb colour);
    // Quarter-inch grid and axes over -40000 ... 40000 in both directions.
    void drawDebugGrid();

    // Set-up ------------------------------------------------------------------
    // The standard mapping: window (0, 0, 144000, -144000), viewport of 100 inches at scale on the
    // device, antialiasing, pen colour from rgb (0x00BBGGRR), transparent background.
    void setupTwipMapping(int rgb, double scale);
    // The logical rectangle snapped outward to whole device pixels.
    void snapRectToDevicePixels(QRectF& rect) const;
    // Snapped as above, then grown on every side by half a pen of width logical units.
    void padRectByHalfWidth(QRectF& rect, int width) const;

    // Conversions between device pixels and logical units, in place -------------
    int deviceToLogicalX(int x) const;
    void deviceToLogicalPoint(MIntPoint& point) const;
    void deviceToLogicalRect(MIntRect& rect) const;
    // Width and height stay non-negative.
    void deviceToLogicalSize(MIntSize& size) const;
    void deviceToLogicalRectF(QRectF& rect) const;
    void logicalToDevicePoint(MIntPoint& point) const;
    void logicalToDeviceRect(MIntRect& rect) const;
    void logicalToDeviceSize(MIntSize& size) const;
    void logicalToDeviceRectF(QRectF& rect) const;

private:
    friend class MMeasuringContextReuse;
    friend class MScratchContext;

    MPaintContextState currentState() const;
    void applyState(const MPaintContextState& state);
    // The active painter's device, or null.
    QPaintDevice* activeDevice() const;

    std::unique_ptr<QImage> m_scratch;   // declared before the painter: the painter ends first
    QPainter m_embeddedPainter;
    QPainter* m_painter = nullptr;
    OvxPaintSink* m_sink = nullptr;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
    int m_backgroundMode = 0;
    QTransform m_transform;
    QRect m_window;
    QRect m_viewport;
    QList<MPaintContextState> m_savedStates;
    // Save and restore keep only what the setters above change, on the context's own stack, instead
    // of the painter's whole state: a measuring context draws nothing, and copying the painter's
    // state counts shared pens and brushes up and down, which every measuring thread contends for.
    bool m_measuringStates = false;
};

// While an object of this class lives on a thread (a generation worker, the synchronous generation
// loop), the measuring contexts of that thread's MScratchContexts are kept and lent again instead
// of beginning a painter on a new image for every measurement. An inner one on the same thread
// leaves the outer one in charge.
class MMeasuringContextReuse
{
public:
    MMeasuringContextReuse();
    ~MMeasuringContextReuse();

    MMeasuringContextReuse(const MMeasuringContextReuse&) = delete;
    MMeasuringContextReuse& operator=(const MMeasuringContextReuse&) = delete;

private:
    friend class MScratchContext;

    bool m_installed = false;
    // Idle contexts, each with its fresh state saved as the only entry of its stack.
    std::vector<std::unique_ptr<MPaintContext>> m_idle;
};

// A measuring context as MPaintContext() makes it, for one measurement: borrowed from the thread's
// MMeasuringContextReuse when there is one, else made for the occasion. A borrowed context is not
// lent again until it is given back, so a measurement made while another measures or draws gets a
// context of its own. Giving it back restores the painter's state.
class MScratchContext
{
public:
    MScratchContext();
    ~MScratchContext();

    MScratchContext(const MScratchContext&) = delete;
    MScratchContext& operator=(const MScratchContext&) = delete;

    MPaintContext* get() const { return m_context.get(); }
    MPaintContext* operator->() const { return m_context.get(); }

private:
    std::unique_ptr<MPaintContext> m_context;
    MMeasuringContextReuse* m_reuse = nullptr;
};

// A colour given as 0x00BBGGRR (red in the low byte), with an alpha.
QColor colorFromBgr(int colour, int alpha = 255);
// The colour as 0x00BBGGRR; alpha is dropped.
int bgrFromColor(const QColor& colour);

// Whether device is a printer whose output goes to a file; logs the key of each test that holds.
bool isPrinterToFile(QPaintDevice* device);
