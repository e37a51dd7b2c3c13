#pragma once

#include <QColor>
#include <QDate>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>

class OvxForm;
class QValidator;
class QWidget;

// One entry of a tool button's symbol menu (kept while no Qt menu exists).
struct OvxMenuEntry
{
    enum EntryKind : int32_t { Entry = 0, Separator = 1 };

    int32_t kind = Entry;
    QString text;        // title or symbol name
    QString secondText;  // the symbol's key
    QIcon icon;
    QList<OvxMenuEntry> subEntries;
};

// A named control of a form. While unbound the node keeps the control's state itself; once bound to
// the Qt widget of the same object name every read and write goes to that widget instead.
class OvxWidget
{
public:
    enum Kind : int32_t {
        PlainWidget = 0,
        FormRoot = 1,
        GroupBox = 2,
        Label = 3,
        CheckBox = 4,
        RadioButton = 5,
        PushButton = 6,
        ToolButton = 7,
        ComboBox = 8,
        Slider = 9,
        SpinBox = 10,
        DoubleSpinBox = 11,
        LineEdit = 12,
        PlainTextEdit = 13,
        Frame = 15,
        Line = 16,
        ListWidget = 17,
        StackedWidget = 18,
        DateEdit = 19,
        HBoxLayout = 22,
        VBoxLayout = 23,
        GridLayout = 24,
        HSpacer = 25,
        VSpacer = 26,
    };

    // Layouts and spacers: never bound, never found by name.
    static bool isLayoutKind(int kind) { return kind >= HBoxLayout && kind <= VSpacer; }

    OvxWidget(Kind kind, const QString& objectName);
    virtual ~OvxWidget();

    OvxWidget(const OvxWidget&) = delete;
    OvxWidget& operator=(const OvxWidget&) = delete;

    // Tree
    OvxWidget* addChild(OvxWidget* child);
    OvxWidget* insertChild(int index, OvxWidget* child);
    const QList<OvxWidget*>& children() const { return m_children; }
    OvxWidget* parentNode() const { return m_parent; }
    OvxForm* form() const { return m_form; }

    // Lookup in this node's subtree (this node included), parents before children.
    // "name#n" finds the n-th node (from 0) named "name" when no node bears the whole name.
    OvxWidget* findByName(const QString& name) const;
    QList<OvxWidget*> findAllOfKind(Kind kind) const;

    Kind kind() const { return m_kind; }
    const QString& objectName() const { return m_objectName; }
    void setObjectName(const QString& name) { m_objectName = name; }

    QObject* boundWidget() const { return m_widget.data(); }
    void bindTo(QObject* widget) { m_widget = widget; }
    bool isBound() const { return !m_widget.isNull(); }

    // Layout attributes: carried for a complete form description, never read by the toolkit.
    // Flag 0 marks a node that holds a layout, 1 a grid cell, 2 the form root, 3 an aligned item.
    bool layoutFlag(int which) const;
    void setLayoutFlag(int which, bool on);
    int gridRow() const { return m_row; }
    int gridColumn() const { return m_column; }
    int rowSpan() const { return m_rowSpan; }
    int columnSpan() const { return m_columnSpan; }
    void setGridCell(int row, int column, int rowSpan = 1, int columnSpan = 1);
    int gridColumnCount() const { return m_gridColumns; }
    void setGridColumnCount(int count) { m_gridColumns = count; }
    int layoutSpacing() const { return m_spacing; }
    void setLayoutSpacing(int spacing) { m_spacing = spacing; }
    QSize spacerSize() const { return QSize(m_spacerWidth, m_spacerHeight); }
    void setSpacerSize(int width, int height);
    bool isCommandButton() const { return m_commandButton; }
    void setCommandButton(bool on) { m_commandButton = on; }

    // Integer validator range (set by setValidator with a QIntValidator while unbound).
    int validatorBottom() const { return m_validatorBottom; }
    int validatorTop() const { return m_validatorTop; }
    bool hasValidatorRange() const { return m_hasValidatorRange; }
    void setValidatorRange(int bottom, int top);

    const QList<OvxMenuEntry>& menuEntries() const { return m_menuEntries; }
    void addMenuEntry(const OvxMenuEntry& entry) { m_menuEntries.append(entry); }

    QString toolTip() const { return m_toolTip; }
    void setToolTip(const QString& text) { m_toolTip = text; }

    // Radio group membership (the builder sets it; the form's table holds the members).
    const QString& radioGroupName() const { return m_radioGroupName; }
    bool isInRadioGroup() const { return m_inRadioGroup; }
    void setRadioGroup(const QString& name);

    // Control operations: forwarded to the bound widget when it is of a class that takes the
    // operation, otherwise applied to (or answered from) the stored state.
    void setText(const QString& text);
    QString text() const;
    void addItem(const QString& text);
    const QStringList& items() const { return m_items; }
    void clear();
    void setCurrentIndex(int index);
    int currentIndex() const;
    QString currentText() const;
    void setCurrentText(const QString& text);
    void setChecked(bool checked);
    bool isChecked() const;
    void setValue(double value);
    double value() const;
    int intValue() const;
    void setRange(double minimum, double maximum);
    void setMaximum(int maximum);
    double minimum() const;
    double maximum() const;
    void setSingleStep(double step);
    double singleStep() const;
    void setDecimals(int decimals);
    int decimals() const;
    void setValidator(QValidator* validator);
    void setEnabled(bool enabled);
    bool isEnabled() const;
    void setVisible(bool visible);
    bool isVisible() const;
    void setAccessibleName(const QString& name);
    QString accessibleName() const;
    void setPlaceholderText(const QString& text);
    QString placeholderText() const;
    void setIcon(const QString& path);
    QIcon icon() const;
    const QString& iconPath() const { return m_iconPath; }
    bool hasIcon() const { return m_hasIcon; }
    void setIconSize(int width, int height);
    QSize iconSize() const;
    void setDate(const QDate& date);
    QDate date() const;
    void setColor(const QColor& color);
    QColor color() const;
    void addPage(QWidget* page);
    int pageCount() const;
    QWidget* page(int index) const;
    bool blockSignals(bool block);
    void selectAll();
    void setFocus();
    void setStyleSheet(const QString& styleSheet);
    void setMinimumSize(int width, int height);
    void setMaximumSize(int width, int height);
    void setMinimumWidth(int width);
    QSize sizeHint() const;
    QFont font() const;

private:
    template <typename T>
    T* bound() const;
    QWidget* boundQWidget() const;
    void setFormOfSubtree(OvxForm* form);
    bool isAncestorOrSelf(const OvxWidget* node) const;
    void detachFromParent();
    void uncheckRadioGroupSiblings();
    double roundedToDecimals(double value) const;
    void findAllOfKindInto(Kind kind, QList<OvxWidget*>& out) const;

    uint8_t m_layoutFlag = 0;
    int32_t m_row = -1;
    int32_t m_column = -1;
    int32_t m_rowSpan = 1;
    int32_t m_columnSpan = 1;
    int32_t m_gridColumns = 0;
    int32_t m_spacing = -1;
    int32_t m_spacerWidth = 0;
    int32_t m_spacerHeight = 0;
    uint8_t m_furtherLayoutFlags[3] = {0, 0, 0};
    int32_t m_validatorBottom = 0;
    int32_t m_validatorTop = 0;
    uint8_t m_hasValidatorRange = 0;
    uint8_t m_commandButton = 0;
    QList<OvxMenuEntry> m_menuEntries;
    Kind m_kind;
    QString m_objectName;
    QPointer<QObject> m_widget;
    OvxWidget* m_parent = nullptr;
    OvxForm* m_form = nullptr;
    QList<OvxWidget*> m_children;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_checked = false;
    QString m_text;
    QStringList m_items;
    int32_t m_currentIndex = -1;
    double m_value = 0;
    double m_minimum = 0;
    double m_maximum = 99;
    double m_singleStep = 1;
    int32_t m_decimals = 2;
    QDate m_date;
    QColor m_color;
    QIcon m_icon;
    QString m_iconPath;
    QSize m_iconSize = QSize(16, 16);
    bool m_hasIcon = false;
    QString m_placeholderText;
    QString m_toolTip;
    QString m_accessibleName;
    QString m_radioGroupName;
    bool m_inRadioGroup = false;

    friend class OvxForm;
};

// The node classes of the control kinds: they differ from OvxWidget only in class identity,
// except the stacked widget, which also keeps its page widgets.
#define OVX_NODE_CLASS(Name, KindCode)                                                             \
    class Name : public OvxWidget                                                                 \
    {                                                                                             \
    public:                                                                                       \
        explicit Name(const QString& objectName) : OvxWidget(KindCode, objectName) {}             \
    };

OVX_NODE_CLASS(OvxGroupBox, GroupBox)
OVX_NODE_CLASS(OvxLabel, Label)
OVX_NODE_CLASS(OvxCheckBox, CheckBox)
OVX_NODE_CLASS(OvxRadioButton, RadioButton)
OVX_NODE_CLASS(OvxPushButton, PushButton)
OVX_NODE_CLASS(OvxToolButton, ToolButton)
OVX_NODE_CLASS(OvxComboBox, ComboBox)
OVX_NODE_CLASS(OvxSlider, Slider)
OVX_NODE_CLASS(OvxSpinBox, SpinBox)
OVX_NODE_CLASS(OvxDoubleSpinBox, DoubleSpinBox)
OVX_NODE_CLASS(OvxLineEdit, LineEdit)
OVX_NODE_CLASS(OvxPlainTextEdit, PlainTextEdit)
OVX_NODE_CLASS(OvxListWidget, ListWidget)
OVX_NODE_CLASS(OvxDateEdit, DateEdit)

#undef OVX_NODE_CLASS

class OvxStackedWidget : public OvxWidget
{
public:
    explicit OvxStackedWidget(const QString& objectName) : OvxWidget(StackedWidget, objectName) {}

private:
    QList<QWidget*> m_pages; // not owned
    friend class OvxWidget;
};

// A new node of the class that belongs to the kind (plain OvxWidget for containers, frames,
// lines, layouts and spacers). The form root is made by OvxForm, not here.
OvxWidget* createOvxNode(OvxWidget::Kind kind, const QString& objectName);
