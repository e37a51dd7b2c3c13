#pragma once

#include "colorscheme.h"
#include "musergraphelement.h"

#include <QIcon>
#include <QList>
#include <QWidget>

class MColorPickerWidget;
class MSystemWatcher;
class OvxWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// One row of a user graph: warning dot, command line, colour swatch and line thickness, editing
// the element the row holds.
class MUserGraphElementWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MUserGraphElementWidget(QWidget* parent = nullptr);
    ~MUserGraphElementWidget() override;

    // Builds the row's control nodes under node and binds them to the row's widgets.
    void attachFormNode(OvxWidget* node);
    // Copies the element's fields (its error text included), then shows them. No signal.
    void setElement(const MUserGraphElement& element);
    // Sets the element's colour and shows it. No signal.
    void setColor(const QColor& color);

    MUserGraphElement& element() { return m_element; }
    const MUserGraphElement& element() const { return m_element; }

    QLabel* warningLabel() const { return m_warningLabel; }
    QLineEdit* textEdit() const { return m_text; }
    MColorPickerWidget* colorPicker() const { return m_color; }
    QComboBox* thicknessCombo() const { return m_thicknessCombo; }

signals:
    void changedByUser();

public slots:
    // Element to controls, with the warning dot when the last plot failed.
    void updateControls();
    void colorChanged(QColor color);
    void on_thicknessCombo_currentIndexChanged(int index);
    void on_text_textChanged(QString text);
    void updatePixmapsDpi();
    void updateColors(MColorScheme scheme);

private:
    QPixmap warningPixmap() const;

    MSystemWatcher* m_watcher = nullptr;
    MUserGraphElement m_element;
    QIcon m_warningIcon;
    QIcon m_thicknessIcons[3];
    QIcon m_thicknessDarkIcons[3];
    QLabel* m_warningLabel = nullptr;
    QLineEdit* m_text = nullptr;
    MColorPickerWidget* m_color = nullptr;
    QComboBox* m_thicknessCombo = nullptr;
    OvxWidget* m_warningNode = nullptr;
    OvxWidget* m_textNode = nullptr;
    OvxWidget* m_colorNode = nullptr;
    OvxWidget* m_thicknessNode = nullptr;
};

// A column of graph rows with an "Add another" link under them. elements refers to the rows'
// elements in row order (it does not own them).
class MUserGraphElementListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MUserGraphElementListWidget(QWidget* parent = nullptr);
    ~MUserGraphElementListWidget() override;

    // Builds the list's nodes under node (the host's node of the list's object name).
    void attachFormNode(OvxWidget* node);
    // Recolours every row. No signal.
    void setRowColors(int colour);
    // Loads a stored list, adding rows as needed; rows beyond its count keep their contents.
    void setElements(const MUserGraphElementList& list);

    const QList<MUserGraphElementWidget*>& rows() const { return m_rows; }
    QLabel* addLink() const { return m_link; }

    MUserGraphElementList elements;
    int newRowColor = 0xAA0000;

signals:
    void changedByUser();

public slots:
    void updateControls();
    void addElementWidget();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addRowNode(MUserGraphElementWidget* row, const QString& name, bool insert);

    QVBoxLayout* m_layout = nullptr;
    QLabel* m_link = nullptr;
    QList<MUserGraphElementWidget*> m_rows;
    OvxWidget* m_formNode = nullptr;
    OvxWidget* m_linkNode = nullptr;
};
