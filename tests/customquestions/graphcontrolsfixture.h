/*
 * Builds graph-settings controls as children of one host widget and pairs them with nodes, so code
 * that takes an MGraphSettingsControls can run without the dialog. The lambdas in the constructor
 * create a widget with its range or items; bind then names it, makes a node of the same name, ties
 * the two together and stores the node. The controls struct ends up with plain pointers to nodes
 * the fixture owns, and widget leads from a node back to its Qt control. A QApplication must exist
 * first, as for any QWidget.
 */
#pragma once

#include "mgraphsettings.h"
#include "ovxwidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include <memory>
#include <vector>

// The eighteen graph controls on a plain widget, each bound to its own node, with the ranges of
// the question-graph dialog.
struct GraphControlsFixture
{
    GraphControlsFixture()
    {
        auto sizeBox = [this](OvxWidget*& node, const char* name) {
            auto* spin = new QDoubleSpinBox(&host);
            // A new box stands at 0, so the lower limit also moves its initial value up to 0.2.
            spin->setRange(0.2, 12);
            spin->setSingleStep(0.1);
            spin->setDecimals(2);
            node = bind(spin, OvxWidget::DoubleSpinBox, name);
        };
        auto windowBox = [this](OvxWidget*& node, const char* name, int low, int high) {
            auto* spin = new QSpinBox(&host);
            // QSpinBox defaults to 0 to 99; without this the minimum boxes would clamp negative
            // values to 0 and the maximum boxes would stop at 99.
            spin->setRange(low, high);
            node = bind(spin, OvxWidget::SpinBox, name);
        };
        auto unitBox = [this](OvxWidget*& node, const char* name, QStringList items) {
            auto* combo = new QComboBox(&host);
            combo->addItems(items);
            node = bind(combo, OvxWidget::ComboBox, name);
        };
        auto button = [this](OvxWidget*& node, const char* name, OvxWidget::Kind kind) {
            QAbstractButton* b = nullptr;
            if (kind == OvxWidget::CheckBox)
                b = new QCheckBox(&host);
            else if (kind == OvxWidget::PushButton)
                b = new QPushButton(&host);
            else
                b = new QToolButton(&host);
            node = bind(b, kind, name);
        };
        sizeBox(controls.physicalWidth, "physicalWidth");
        sizeBox(controls.physicalHeight, "physicalHeight");
        unitBox(controls.physicalUnits, "physicalUnits", {QStringLiteral("inches"), QStringLiteral("cm")});
        button(controls.bigger, "bigger", OvxWidget::ToolButton);
        button(controls.smaller, "smaller", OvxWidget::ToolButton);
        button(controls.resetPhysicalSize, "resetPhysicalSize", OvxWidget::ToolButton);
        const QStringList units = {QStringLiteral("Decimal"), QStringLiteral("Degrees"), QStringLiteral("Radians")};
        windowBox(controls.xMin, "xMin", -1000000, 0);
        windowBox(controls.xMax, "xMax", 0, 1000000);
        unitBox(controls.xUnits, "xUnits", units);
        windowBox(controls.yMin, "yMin", -1000000, 0);
        windowBox(controls.yMax, "yMax", 0, 1000000);
        unitBox(controls.yUnits, "yUnits", units);
        button(controls.logicalSizePresets, "logicalSizePresets", OvxWidget::PushButton);
        button(controls.labelAxes, "labelAxes", OvxWidget::CheckBox);
        button(controls.labelScale, "labelScale", OvxWidget::CheckBox);
        button(controls.drawGrid, "drawGrid", OvxWidget::CheckBox);
        button(controls.fractionalGridlines, "fractionalGridlines", OvxWidget::CheckBox);
        button(controls.squareAspectRatio, "squareAspectRatio", OvxWidget::CheckBox);
    }

    template <typename T>
    T* widget(OvxWidget* node) const
    {
        // Null when the bound widget is not a T; the node itself must not be null.
        return qobject_cast<T*>(node->boundWidget());
    }

    // Declared before nodes and so destroyed after them: the nodes go while their widgets still
    // exist.
    QWidget host;
    MGraphSettingsControls controls;

private:
    OvxWidget* bind(QObject* widget, OvxWidget::Kind kind, const char* name)
    {
        widget->setObjectName(QLatin1String(name));
        nodes.emplace_back(createOvxNode(kind, QLatin1String(name)));
        nodes.back()->bindTo(widget);
        // Stays valid as the vector grows, since growth moves the owning pointers and leaves the
        // nodes in place.
        return nodes.back().get();
    }

    std::vector<std::unique_ptr<OvxWidget>> nodes;
};
