/*
 * Compares two orders of work on one random rhombus: labels added before it is turned and scaled,
 * and labels added after. The constructor builds the widgets, then the model and its letters, then
 * the figure, and passes the figure's address to the printable widget. A slider drag makes two
 * fresh copies of the unchanged model, so turns and scales do not pile up from one drag to the
 * next, and then asks the widget to repaint.
 */
#include "mrotatescalelabeldemo.h"

#include "mprintablewidget.h"
#include "mprintablewidgetgroup.h"
#include "mquadrilaterals.h"
#include "wordbank.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

struct MRotateScaleLabelDemo::Form
{
    QVBoxLayout* verticalLayout = nullptr;
    MPrintableWidgetGroup* widgetGroup = nullptr;
    QFormLayout* formLayout = nullptr;
    QLabel* label = nullptr;
    QSlider* scaleSlider = nullptr;
    QLabel* label_2 = nullptr;
    QSlider* rotationSlider = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void build(MRotateScaleLabelDemo* dialog);
};

void MRotateScaleLabelDemo::Form::build(MRotateScaleLabelDemo* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("MRotateScaleLabelDemo"));
    dialog->resize(668, 462);

    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    widgetGroup = new MPrintableWidgetGroup(dialog);
    widgetGroup->setObjectName(QStringLiteral("widgetGroup"));
    widgetGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    verticalLayout->addWidget(widgetGroup);

    formLayout = new QFormLayout();
    formLayout->setObjectName(QStringLiteral("formLayout"));
    label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("label"));
    label->setText(MRotateScaleLabelDemo::tr("Scale"));
    formLayout->setWidget(0, QFormLayout::LabelRole, label);
    scaleSlider = new QSlider(Qt::Horizontal, dialog);
    scaleSlider->setObjectName(QStringLiteral("scaleSlider"));
    // The position is a percentage: 1 to 1000 gives factors from 0.01 to 10. The lower end of 1
    // keeps the factor from reaching zero.
    scaleSlider->setRange(1, 1000);
    scaleSlider->setValue(100);
    formLayout->setWidget(0, QFormLayout::FieldRole, scaleSlider);
    label_2 = new QLabel(dialog);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setText(MRotateScaleLabelDemo::tr("Rotation"));
    formLayout->setWidget(1, QFormLayout::LabelRole, label_2);
    rotationSlider = new QSlider(Qt::Horizontal, dialog);
    rotationSlider->setObjectName(QStringLiteral("rotationSlider"));
    rotationSlider->setRange(-360, 360);
    rotationSlider->setValue(0);
    formLayout->setWidget(1, QFormLayout::FieldRole, rotationSlider);
    verticalLayout->addLayout(formLayout);

    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    verticalLayout->addWidget(buttonBox);

    dialog->setWindowTitle(MRotateScaleLabelDemo::tr("Dialog"));
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Binds the on_<object name>_<signal> slots, so it must run after the sliders exist and have
    // their object names. Renaming a slider object without its slot would break the link at run
    // time, not at compile time.
    QMetaObject::connectSlotsByName(dialog);
}

MRotateScaleLabelDemo::MRotateScaleLabelDemo(QWidget* parent) : QDialog(parent), m_form(new Form)
{
    // Must come before rebuildFigure(), which reads the slider positions.
    m_form->build(this);
    m_model.reset(makeRandomRhombus(30, 120, 800, 2000, 0, 0));
    m_letters = randomLetterRun(4, CString());
    rebuildFigure();

    MPrintableWidget* widget = m_form->widgetGroup->printableWidget();
    widget->enableUserDrag();
    widget->enableUserZoom();
    widget->enableUserBoundingBox();
    widget->setObject(&m_figure);
}

MRotateScaleLabelDemo::~MRotateScaleLabelDemo()
{
    // Frees just the struct of pointers. The widgets and layouts belong to the dialog through Qt's
    // parent links and go with it.
    delete m_form;
}

MPrintableWidgetGroup* MRotateScaleLabelDemo::widgetGroup() const
{
    return m_form->widgetGroup;
}

void MRotateScaleLabelDemo::applySliders(MRhombus* rhombus) const
{
    // Reads sliderPosition() because value() has not caught up yet when sliderMoved is emitted.
    // Position 250 on the scale slider gives a factor of 2.5.
    rhombus->rotate(rhombus->centroid(), m_form->rotationSlider->sliderPosition());
    rhombus->scale(m_form->scaleSlider->sliderPosition() / 100.0);
}

// Both copies get the same letters and the same settings, which leaves the order of the steps as
// their one difference.
void MRotateScaleLabelDemo::labelRhombus(MRhombus* rhombus) const
{
    rhombus->labelAllAngles(1.0, 1);
    rhombus->labelVertices(m_letters, CString(), 9, 30);
}

void MRotateScaleLabelDemo::rebuildFigure()
{
    m_figure.deleteAllChildren();
    // Without a model the figure stays empty, since the old copies are already gone.
    if (!m_model)
        return;
    auto* labelledFirst = new MRhombus(*m_model);
    labelRhombus(labelledFirst);
    applySliders(labelledFirst);

    auto* labelledAfter = new MRhombus(*m_model);
    applySliders(labelledAfter);
    labelRhombus(labelledAfter);

    m_figure.addChild(labelledFirst);
    m_figure.addChild(labelledAfter);
    // Placed after the transforms, because scaling changes the room that the copies take up.
    labelledFirst->placeToRight(labelledAfter, 180);
    m_figure.alignCorner(4);
}

void MRotateScaleLabelDemo::slidersMoved()
{
    rebuildFigure();
    m_form->widgetGroup->printableWidget()->update();
}

void MRotateScaleLabelDemo::on_scaleSlider_sliderMoved(int)
{
    slidersMoved();
}

void MRotateScaleLabelDemo::on_rotationSlider_sliderMoved(int)
{
    slidersMoved();
}
