#pragma once

#include "mbinaryrelation.h"
#include "mexpression.h"
#include "mgraph.h"
#include "mintgeometry.h"
#include "mlightbackgroundframe.h"
#include "mlinegraph.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mnumber.h"
#include "mterm.h"

#include <QSize>
#include <QString>

#include <memory>

class MGeometryElement;
class MPaintContext;
class MPrintable;

// Shows one printable centred in a framed, always light panel at a zoom. Its owner can let the
// user drag the drawing, zoom it with the wheel and toggle a bounding box; it can also show a
// layout grid, copy the drawing to the clipboard and save it as an SVG file.
class MPrintableWidget : public MLightBackgroundFrame
{
    Q_OBJECT

public:
    explicit MPrintableWidget(QWidget* parent = nullptr);
    ~MPrintableWidget() override;

    // What is shown; never null (at first the empty list holder).
    MPrintable* printable() const { return m_printable; }
    int zoom() const { return m_zoom; }
    // The drag offset in twips.
    MIntPoint offset() const { return m_offset; }
    bool drawsBoundingBox() const { return m_drawBoundingBox; }
    bool drawsGrid() const { return m_drawGrid; }
    // Size of the printable in pixels at the zoom, as last laid out.
    QSize printableSize() const { return m_printableSize; }
    // Pixels added on each side in the size hint (50 at first).
    int margin() const { return m_margin; }
    void setMargin(int margin);

    // Objects held in place: an owner may fill one and show it with setObject.
    MNumber& numberHolder() { return m_number; }
    MTerm& termHolder() { return m_term; }
    MExpression& expressionHolder() { return m_expression; }
    MEquation& equationHolder() { return m_equation; }
    MGraph& graphHolder() { return m_graph; }
    MLineGraph& lineGraphHolder() { return m_lineGraph; }
    MMathObject& mathObjectHolder() { return m_mathObject; }
    MMathList& mathListHolder() { return m_list; }

    // Draws the printable centred in ctx's device (or in this widget when the context has no
    // device) at the zoom; size receives its size in device pixels and sizeText, when given, the
    // text of its layout box.
    void drawPrintable(QSize* size, MPaintContext* ctx, bool applyOffset, QString* sizeText = nullptr);
    // Measures the printable again; emits sizeChanged when its pixel size changed.
    void updateLayout();

    QSize sizeHint() const override;

signals:
    void sizeChanged(QString str);
    void zoomChanged(int zoom);
    void drawBoundingBoxChanged(bool draw);
    void drawGridChanged(bool draw);

public slots:
    void setNumber(const MNumber& num);
    void setTerm(const MTerm& term);
    void setZoom(int zoom = 100);
    void setDrawBoundingBox(bool bDraw = true);
    void setDrawGrid(bool bDraw = true);
    void setMathList(const MMathList& list);
    // Takes ownership of the element (deleting the one owned before); null is refused.
    void setGeometryElement(MGeometryElement* pElement);
    // Shows the printable without owning or copying it; null is refused.
    void setObject(MPrintable* pPrintable);
    bool isUserDragEnabled() const { return m_userDrag; }
    bool isUserDragZoom() const { return m_userZoom; }
    bool isUserBoundingBox() const { return m_userBoundingBox; }
    void enableUserDrag(bool b = true) { m_userDrag = b; }
    void enableUserZoom(bool b = true) { m_userZoom = b; }
    void enableUserBoundingBox(bool b = true) { m_userBoundingBox = b; }
    void copyToClipboard();
    void saveSVG();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void showPrintable(MPrintable* printable);
    // The offset for the pointer at pos during a drag.
    void dragTo(const QPointF& pos);

    MPrintable* m_printable = nullptr;
    int m_dpi = 96;
    MNumber m_number;
    MTerm m_term;
    MExpression m_expression;
    MEquation m_equation;
    MGraph m_graph;
    MLineGraph m_lineGraph;
    MMathObject m_mathObject;
    MMathList m_list;
    std::unique_ptr<MGeometryElement> m_ownedElement;
    bool m_userDrag = false;
    bool m_userZoom = false;
    bool m_userBoundingBox = false;
    QSize m_printableSize{50, 50};
    int m_margin = 50;
    MIntPoint m_offset;
    int m_zoom = 100;
    bool m_drawBoundingBox = false;
    bool m_drawGrid = false;
    MIntPoint m_pressPosition;
    MIntPoint m_offsetAtPress;
    bool m_dragging = false;
};
