#pragma once

#include "cstring.h"
#include "mshape.h"

#include <QDialog>

#include <memory>

class MPrintableWidgetGroup;
class MRhombus;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QSlider;
class QVBoxLayout;

// A developer dialog that shows one random rhombus twice, turned and scaled by two sliders: the
// first copy labelled before the transform, the second after it.
class MRotateScaleLabelDemo : public QDialog
{
    Q_OBJECT

public:
    explicit MRotateScaleLabelDemo(QWidget* parent = nullptr);
    ~MRotateScaleLabelDemo() override;

    MPrintableWidgetGroup* widgetGroup() const;
    // The figure shown: the two copies side by side.
    const MShape& figure() const { return m_figure; }
    const CString& letters() const { return m_letters; }
    // Null only when no rhombus could be drawn.
    const MRhombus* modelRhombus() const { return m_model.get(); }

public slots:
    void on_scaleSlider_sliderMoved(int position);
    void on_rotationSlider_sliderMoved(int position);

private:
    struct Form;

    // Rotates the copy about its centroid by the rotation slider, then scales it by the scale
    // slider / 100.
    void applySliders(MRhombus* rhombus) const;
    void labelRhombus(MRhombus* rhombus) const;
    void rebuildFigure();
    void slidersMoved();

    Form* m_form;
    MShape m_figure;
    CString m_letters;
    std::unique_ptr<MRhombus> m_model;
};
