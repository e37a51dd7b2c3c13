#pragma once

#include "colorscheme.h"
#include "mgraphsettings.h"
#include "musergraphelement.h"
#include "ovxformhost.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QRectF>

class MLayoutBox;
class MMathList;
class MPrintableWidget;
class MUserGraphElementListWidget;
class OvxFormRecord;
class OvxPaintSink;
class QAction;

// The stand-alone graphing and graph-paper window: graph commands in rows, the plane's size,
// window and options, a live preview, and printing one graph or as many as fit on a page.
class MGraphDialog : public QMainWindow, public OvxFormHost
{
    Q_OBJECT

public:
    explicit MGraphDialog(QWidget* parent = nullptr);
    ~MGraphDialog() override;

    void onFormEvent(OvxWidget* node, int event) override;

    // Prints one graph centred on the page, or as many copies as fit. A recorder, when given,
    // also receives everything painted on the printer.
    void printGraphs(bool asManyAsPossible, OvxPaintSink* recorder = nullptr);
    // Size, window, units and options of the examples, and every row emptied and recoloured.
    void resetForExample();

    // The row colour the window gives a row index (0x00BBGGRR).
    static int rowColor(int index);
    // Wider than 8 inches and lower than 8 inches (twips).
    static bool wantsLandscape(int width, int height);
    // The printable rectangle in inches: the one after the dialog, else the one before it, else
    // a generic 8 x 10 inches; a rectangle under 3 inches either way is not used.
    static QRectF choosePaintRect(const QRectF& before, const QRectF& after);
    // Where each copy of a graph of the box is painted on a printable area of Pw x Ph twips
    // (y upward, top at 0), columns outer and rows inner.
    static QList<QPoint> graphOrigins(const MLayoutBox& box, int pageWidth, int pageHeight, bool asManyAsPossible);

    OvxWidget* formNode(const QString& name) const;
    const MGraphSettings& settings() const { return m_settings; }
    MUserGraphElementListWidget* graphElements() const { return m_graphElements; }
    MPrintableWidget* graphPreview() const { return m_graphPreview; }
    QAction* printOneAction() const { return m_printOne; }
    QAction* printManyAction() const { return m_printMany; }
    // The settings and the rows of advanced example 1 to 9 (from the defaults the examples start
    // from); false for another number.
    static bool advancedExampleGraph(int number, MGraphSettings& settings, MUserGraphElementList& elements);
    // The last example numbers shown, for tests (simple or advanced).
    static int lastExample(bool advanced);

public slots:
    void redrawPreview();
    void on_actionPrint_one_graph_triggered();
    void on_actionPrint_as_many_as_possible_triggered();
    void on_actionSimple_example_triggered();
    void on_actionAdvanced_example_triggered();
    void on_actionHelp_triggered();
    void updateForDarkLightMode(MColorScheme scheme);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The plotted graph in a one-item list.
    MMathList graphList();
    void showExample(bool advanced);
    void applySimpleExample(int number);
    void applyAdvancedExample(int number);
    void ensureRows(int count);

    OvxFormRecord* m_record = nullptr;
    MGraphSettings m_settings;
    QIcon m_printIcon;
    QIcon m_printIconDark;
    QIcon m_printManyIcon;
    QIcon m_printManyIconDark;
    MUserGraphElementListWidget* m_graphElements = nullptr;
    MPrintableWidget* m_graphPreview = nullptr;
    QAction* m_printOne = nullptr;
    QAction* m_printMany = nullptr;
};
