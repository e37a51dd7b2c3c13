#pragma once

#include "cstring.h"

#include <QObject>

class CArchive;
class MGeometryGraph;
class OvxWidget;
class QAction;

// The eighteen controls a graph dialog hands to its settings, in this order; all null at first.
struct MGraphSettingsControls
{
    OvxWidget* physicalWidth = nullptr;
    OvxWidget* physicalHeight = nullptr;
    OvxWidget* physicalUnits = nullptr;
    OvxWidget* bigger = nullptr;
    OvxWidget* smaller = nullptr;
    OvxWidget* resetPhysicalSize = nullptr;
    OvxWidget* xMin = nullptr;
    OvxWidget* xMax = nullptr;
    OvxWidget* xUnits = nullptr;
    OvxWidget* yMin = nullptr;
    OvxWidget* yMax = nullptr;
    OvxWidget* yUnits = nullptr;
    OvxWidget* logicalSizePresets = nullptr;
    OvxWidget* labelAxes = nullptr;
    OvxWidget* labelScale = nullptr;
    OvxWidget* drawGrid = nullptr;
    OvxWidget* fractionalGridlines = nullptr;
    OvxWidget* squareAspectRatio = nullptr;

    // The controls of those object names in a form's tree (null where the form has none).
    static MGraphSettingsControls fromForm(const OvxWidget* root);
};

// The stored value of a user graph's plane: size in twips, window, unit kinds (1 decimal,
// 2 degrees, 3 radians), axis names and the axis, scale-label and grid options. Plain and copyable.
struct MGraphSettingsValue
{
    double physicalWidth = 2880.0;
    double physicalHeight = 2880.0;
    int xMin = -8;
    int xMax = 8;
    int yMin = -8;
    int yMax = 8;
    int xUnits = 1;
    int yUnits = 1;
    CString xAxisName = CString("x");
    CString yAxisName = CString("y");
    CString graphName;
    int labelAxes = 1;
    int drawGrid = 1;
    int squareAspectRatio = 0;
    int labelScale = 1;
    int noFractionalGridlines = 0;
};

// A user graph's plane settings, which also drive the graph controls of a dialog once attached.
// Copies carry the value only: never the controls or the standard size.
class MGraphSettings : public QObject, public MGraphSettingsValue
{
    Q_OBJECT

public:
    MGraphSettings();
    MGraphSettings(const MGraphSettings& other);
    MGraphSettings& operator=(const MGraphSettings& other);
    ~MGraphSettings() override;

    // Version 1, then the value fields in declaration order.
    virtual void serialize(CArchive& ar);

    // Twips.
    void setPhysicalSize(double width, double height);
    // Inches; the size resetPhysicalSize restores.
    void setStandardSize(double width, double height);
    void setRange(int xMinimum, int xMaximum, int yMinimum, int yMaximum);
    void setAxisUnits(int x, int y);
    void setOptions(int labelAxesOn, int drawGridOn, int squareAspectRatioOn, int labelScaleOn, int noFractionalGridlinesOn);

    // Binds the controls and connects their signals; gives the presets button its menu.
    void attachControls(const MGraphSettingsControls& controls);
    const MGraphSettingsControls& controls() const { return m_controls; }
    // Fields to controls, signals blocked.
    void updateControls();
    // A new plane of this window, size and options; the caller owns it.
    MGeometryGraph* makeGraph() const;
    // The "Preset ranges" windows 0 to 5; any other number is 1.
    void applyPreset(int number);
    void readRangeControls();
    void readSizeControls();

    double standardWidth() const { return m_standardWidth; }
    double standardHeight() const { return m_standardHeight; }

signals:
    void changedByUser();

public slots:
    void physicalWidth_valueChanged(double value);
    void physicalHeight_valueChanged(double value);
    void physicalUnits_currentIndexChanged(int index);
    void bigger_clicked();
    void smaller_clicked();
    void resetPhysicalSize_clicked();
    void xMin_valueChanged(int value);
    void xMax_valueChanged(int value);
    void yMin_valueChanged(int value);
    void yMax_valueChanged(int value);
    void xUnits_currentIndexChanged(int index);
    void yUnits_currentIndexChanged(int index);
    void LogicalPresetSize_clicked(QAction* action);
    void labelAxes_clicked(bool checked);
    void labelScale_clicked(bool checked);
    void drawGrid_clicked(bool checked);
    void fractionalGridlines_clicked(bool checked);
    void squareAspectRatio_clicked(bool checked);

private:
    void connectControls();
    // Twips per unit of the size boxes: by the unit box, 1 without one.
    double twipsPerSizeUnit() const;
    // Multiplies both size boxes, signals blocked.
    void scaleSizeControls(double factor);

    MGraphSettingsControls m_controls;
    double m_standardWidth = 2.0;
    double m_standardHeight = 2.0;
};
