// Control operations of a node: forwarded to the bound Qt widget, else kept in the node.
#include "mcolorpickerwidget.h"
#include "ovxform.h"
#include "ovxwidget.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextEdit>

#include <climits>
#include <cmath>

namespace {

// Toward zero, limited to the int range; NaN gives 0.
int truncatedToInt(double value)
{
    // NaN fails both comparisons below and would reach the cast, whose result is then undefined.
    if (std::isnan(value))
        return 0;
    // The limits are tested before the cast because converting a double outside the int range is
    // undefined. 3e9 gives INT_MAX, while 2.9 gives 2 and -2.9 gives -2.
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(value);
}

// The most decimals a double spin box accepts.
constexpr int maxDecimals = 323;

} // namespace

// Null when nothing is bound, when the bound object has been destroyed (the QPointer clears
// itself) or when it is of another class. Callers then fall back to the stored state. Subclasses
// of T match as well.
template <typename T>
T* OvxWidget::bound() const
{
    return qobject_cast<T*>(m_widget.data());
}

QWidget* OvxWidget::boundQWidget() const
{
    return bound<QWidget>();
}

// Rounds through decimal text, so the result is the double nearest to what would be displayed:
// with 2 decimals 3.14159 becomes "3.14" and then 3.14. The limit keeps a negative or huge stored
// count from reaching the formatter.
double OvxWidget::roundedToDecimals(double value) const
{
    const int decimals = qBound(0, int(m_decimals), maxDecimals);
    return QString::number(value, 'f', decimals).toDouble();
}

// The text goes to whatever the class shows as its caption or content; QAbstractButton covers
// push, tool, check and radio buttons. text() tests the same classes, so a value is read back from
// the place it was written to.
void OvxWidget::setText(const QString& text)
{
    if (auto* w = bound<QLabel>())
        w->setText(text);
    else if (auto* w = bound<QLineEdit>())
        w->setText(text);
    else if (auto* w = bound<QAbstractButton>())
        w->setText(text);
    else if (auto* w = bound<QGroupBox>())
        w->setTitle(text);
    else if (auto* w = bound<QPlainTextEdit>())
        w->setPlainText(text);
    else if (auto* w = bound<QTextEdit>())
        w->setPlainText(text);
    else
        m_text = text;
}

QString OvxWidget::text() const
{
    if (auto* w = bound<QLabel>())
        return w->text();
    if (auto* w = bound<QLineEdit>())
        return w->text();
    if (auto* w = bound<QAbstractButton>())
        return w->text();
    if (auto* w = bound<QGroupBox>())
        return w->title();
    if (auto* w = bound<QPlainTextEdit>())
        return w->toPlainText();
    if (auto* w = bound<QTextEdit>())
        return w->toPlainText();
    return m_text;
}

void OvxWidget::addItem(const QString& text)
{
    if (auto* w = bound<QComboBox>()) {
        w->addItem(text);
    } else if (auto* w = bound<QListWidget>()) {
        w->addItem(text);
    } else {
        m_items.append(text);
        // As in a Qt combo box, the first item added to an empty one becomes current. A list gets
        // no current row by adding items.
        if (m_kind != ListWidget && m_currentIndex < 0)
            m_currentIndex = 0;
    }
}

void OvxWidget::clear()
{
    if (auto* w = bound<QComboBox>()) {
        w->clear();
    } else if (auto* w = bound<QLineEdit>()) {
        w->clear();
    } else if (auto* w = bound<QPlainTextEdit>()) {
        w->clear();
    } else {
        // The kind is not checked, so items, selection and text all go together. Value, range and
        // checked state stay.
        m_items.clear();
        m_currentIndex = -1;
        m_text.clear();
    }
}

void OvxWidget::setCurrentIndex(int index)
{
    if (auto* w = bound<QComboBox>()) {
        w->setCurrentIndex(index);
    } else if (auto* w = bound<QListWidget>()) {
        w->setCurrentRow(index);
    } else if (auto* w = bound<QStackedWidget>()) {
        w->setCurrentIndex(index);
    } else {
        // Only combo boxes and lists are checked against the items: with three items, index 3
        // becomes -1. Other kinds keep the index as given, because a stacked widget's pages are
        // not in m_items.
        const bool outOfRange = index < 0 || index >= m_items.size();
        m_currentIndex = ((m_kind == ComboBox || m_kind == ListWidget) && outOfRange) ? -1 : index;
    }
}

int OvxWidget::currentIndex() const
{
    if (auto* w = bound<QComboBox>())
        return w->currentIndex();
    if (auto* w = bound<QListWidget>())
        return w->currentRow();
    if (auto* w = bound<QStackedWidget>())
        return w->currentIndex();
    return m_currentIndex;
}

QString OvxWidget::currentText() const
{
    if (auto* w = bound<QComboBox>())
        return w->currentText();
    // The range check is needed because the stored index may be -1 or, for kinds other than combo
    // boxes and lists, lie past the items.
    return (m_currentIndex >= 0 && m_currentIndex < m_items.size()) ? m_items.at(m_currentIndex) : QString();
}

void OvxWidget::setCurrentText(const QString& text)
{
    if (auto* w = bound<QComboBox>()) {
        w->setCurrentText(text);
        return;
    }
    // With duplicate texts the first one is chosen. An unknown text leaves the current index
    // alone.
    const qsizetype index = m_items.indexOf(text);
    if (index >= 0)
        m_currentIndex = int(index);
}

void OvxWidget::setChecked(bool checked)
{
    if (auto* w = bound<QAbstractButton>()) {
        w->setChecked(checked);
    } else if (auto* w = bound<QGroupBox>()) {
        w->setChecked(checked);
    } else {
        m_checked = checked;
        // Only checking a radio button affects the others; unchecking one can leave its group with
        // none checked. A bound button never gets here, as its exclusivity is Qt's matter.
        if (checked && m_kind == RadioButton && !isBound())
            uncheckRadioGroupSiblings();
    }
}

void OvxWidget::uncheckRadioGroupSiblings()
{
    if (!m_form || m_radioGroupName.isEmpty())
        return;
    // Writes the field directly, since going through setChecked is not needed to clear a stored
    // state. Bound members are skipped because their state lives in the widget.
    for (OvxWidget* member : m_form->radioGroup(m_radioGroupName)) {
        if (member != this && !member->isBound())
            member->m_checked = false;
    }
}

bool OvxWidget::isChecked() const
{
    if (auto* w = bound<QAbstractButton>())
        return w->isChecked();
    if (auto* w = bound<QGroupBox>())
        return w->isChecked();
    return m_checked;
}

// Bound widgets apply their own range. Sliders and integer spin boxes take the value cut toward
// zero, so 7.8 arrives as 7.
void OvxWidget::setValue(double value)
{
    if (auto* w = bound<QSlider>()) {
        w->setValue(truncatedToInt(value));
    } else if (auto* w = bound<QSpinBox>()) {
        w->setValue(truncatedToInt(value));
    } else if (auto* w = bound<QDoubleSpinBox>()) {
        w->setValue(value);
    } else {
        // Rounding comes before the limits, since it can push a value over them: with 2 decimals
        // and a maximum of 99.99, 99.999 rounds to 100 and is then brought back to 99.99.
        if (m_kind == DoubleSpinBox)
            value = roundedToDecimals(value);
        if (value > m_maximum)
            value = m_maximum;
        if (value < m_minimum)
            value = m_minimum;
        m_value = value;
    }
}

double OvxWidget::value() const
{
    if (auto* w = bound<QSlider>())
        return w->value();
    if (auto* w = bound<QSpinBox>())
        return w->value();
    if (auto* w = bound<QDoubleSpinBox>())
        return w->value();
    return m_value;
}

int OvxWidget::intValue() const
{
    // Reads through value(), so it serves bound and unbound nodes alike. A fraction kept in the
    // stored value is cut off here.
    return truncatedToInt(value());
}

void OvxWidget::setRange(double minimum, double maximum)
{
    if (auto* w = bound<QSlider>()) {
        w->setRange(truncatedToInt(minimum), truncatedToInt(maximum));
    } else if (auto* w = bound<QSpinBox>()) {
        w->setRange(truncatedToInt(minimum), truncatedToInt(maximum));
    } else if (auto* w = bound<QDoubleSpinBox>()) {
        w->setRange(minimum, maximum);
    } else {
        // The limits get the same rounding as the values of a double spin box, so a value equal to
        // a limit can be stored unchanged.
        if (m_kind == DoubleSpinBox) {
            minimum = roundedToDecimals(minimum);
            maximum = roundedToDecimals(maximum);
        }
        m_minimum = minimum;
        m_maximum = maximum;
        // A value stored earlier is pulled into the new range: 50 becomes 10 when the range is set
        // to 0 to 10.
        if (m_value < m_minimum)
            m_value = m_minimum;
        if (m_value > m_maximum)
            m_value = m_maximum;
    }
}

void OvxWidget::setMaximum(int maximum)
{
    // Keeps the current minimum, taken from the widget or the node, and lets setRange adjust the
    // value.
    setRange(minimum(), maximum);
}

double OvxWidget::minimum() const
{
    if (auto* w = bound<QSlider>())
        return w->minimum();
    if (auto* w = bound<QSpinBox>())
        return w->minimum();
    if (auto* w = bound<QDoubleSpinBox>())
        return w->minimum();
    return m_minimum;
}

double OvxWidget::maximum() const
{
    if (auto* w = bound<QSlider>())
        return w->maximum();
    if (auto* w = bound<QSpinBox>())
        return w->maximum();
    if (auto* w = bound<QDoubleSpinBox>())
        return w->maximum();
    return m_maximum;
}

void OvxWidget::setSingleStep(double step)
{
    if (auto* w = bound<QDoubleSpinBox>())
        w->setSingleStep(step);
    else
        m_singleStep = step;
}

double OvxWidget::singleStep() const
{
    if (auto* w = bound<QDoubleSpinBox>())
        return w->singleStep();
    return m_singleStep;
}

// On an unbound node this changes only later rounding. A value of 0.1234 stored with 2 decimals is
// 0.12 and stays so after a change to 4, so set the decimals before range and value.
void OvxWidget::setDecimals(int decimals)
{
    if (auto* w = bound<QDoubleSpinBox>())
        w->setDecimals(decimals);
    else
        m_decimals = decimals;
}

int OvxWidget::decimals() const
{
    if (auto* w = bound<QDoubleSpinBox>())
        return w->decimals();
    return m_decimals;
}

void OvxWidget::setValidator(QValidator* validator)
{
    // The line edit does not take ownership, so the validator must be kept alive elsewhere. Null
    // removes the current one.
    if (auto* w = bound<QLineEdit>()) {
        w->setValidator(validator);
    } else if (auto* intValidator = qobject_cast<QIntValidator*>(validator)) {
        setValidatorRange(intValidator->bottom(), intValidator->top());
    }
}

void OvxWidget::setEnabled(bool enabled)
{
    if (QWidget* w = boundQWidget())
        w->setEnabled(enabled);
    else
        m_enabled = enabled;
}

// For a bound widget this is also false while one of its parents is disabled; the stored flag
// knows only the node's own setting.
bool OvxWidget::isEnabled() const
{
    if (QWidget* w = boundQWidget())
        return w->isEnabled();
    return m_enabled;
}

void OvxWidget::setVisible(bool visible)
{
    if (QWidget* w = boundQWidget())
        w->setVisible(visible);
    else
        m_visible = visible;
}

bool OvxWidget::isVisible() const
{
    // A bound widget counts as visible unless it was hidden itself (its window may not be shown).
    if (QWidget* w = boundQWidget())
        return !w->isHidden();
    return m_visible;
}

void OvxWidget::setAccessibleName(const QString& name)
{
    if (QWidget* w = boundQWidget())
        w->setAccessibleName(name);
    else
        m_accessibleName = name;
}

QString OvxWidget::accessibleName() const
{
    if (QWidget* w = boundQWidget())
        return w->accessibleName();
    return m_accessibleName;
}

void OvxWidget::setPlaceholderText(const QString& text)
{
    if (auto* w = bound<QLineEdit>())
        w->setPlaceholderText(text);
    else if (auto* w = bound<QPlainTextEdit>())
        w->setPlaceholderText(text);
    else
        m_placeholderText = text;
}

QString OvxWidget::placeholderText() const
{
    if (auto* w = bound<QLineEdit>())
        return w->placeholderText();
    if (auto* w = bound<QPlainTextEdit>())
        return w->placeholderText();
    return m_placeholderText;
}

void OvxWidget::setIcon(const QString& path)
{
    if (auto* w = bound<QAbstractButton>()) {
        w->setIcon(QIcon(path));
    } else {
        // Path, mark and icon change together, and an empty path removes the icon. They describe
        // only what was set on the node itself, not the icon of a bound button.
        m_iconPath = path;
        m_hasIcon = !path.isEmpty();
        m_icon = m_hasIcon ? QIcon(path) : QIcon();
    }
}

QIcon OvxWidget::icon() const
{
    if (auto* w = bound<QAbstractButton>())
        return w->icon();
    return m_icon;
}

void OvxWidget::setIconSize(int width, int height)
{
    if (auto* w = bound<QAbstractButton>())
        w->setIconSize(QSize(width, height));
    else
        m_iconSize = QSize(width, height);
}

QSize OvxWidget::iconSize() const
{
    if (auto* w = bound<QAbstractButton>())
        return w->iconSize();
    return m_iconSize;
}

// QDateTimeEdit is the base of QDateEdit, so both are served. The stored date starts out null and
// is kept without a validity check.
void OvxWidget::setDate(const QDate& date)
{
    if (auto* w = bound<QDateTimeEdit>())
        w->setDate(date);
    else
        m_date = date;
}

QDate OvxWidget::date() const
{
    if (auto* w = bound<QDateTimeEdit>())
        return w->date();
    return m_date;
}

void OvxWidget::setColor(const QColor& color)
{
    if (auto* w = bound<MColorPickerWidget>())
        w->setColor(color);
    else
        m_color = color;
}

// Until a colour is set, the stored one is an invalid QColor, which callers can test with
// isValid().
QColor OvxWidget::color() const
{
    if (auto* w = bound<MColorPickerWidget>())
        return w->color();
    return m_color;
}

void OvxWidget::addPage(QWidget* page)
{
    // The page is noted in the node even when a stacked widget is bound. The node never deletes
    // pages, whereas addWidget below makes the Qt widget their parent.
    if (auto* stacked = dynamic_cast<OvxStackedWidget*>(this))
        stacked->m_pages.append(page);
    if (auto* w = bound<QStackedWidget>()) {
        w->addWidget(page);
        return;
    }
    // Only the first page may change the selection. Asking currentIndex() rather than the field
    // lets a bound combo box or list answer for itself.
    if (currentIndex() >= 0)
        return;
    // A combo box or list without stored items has nothing to select and stays at -1; other kinds
    // move to page 0.
    const bool itemKind = m_kind == ComboBox || m_kind == ListWidget;
    m_currentIndex = (itemKind && m_items.isEmpty()) ? -1 : 0;
    if (auto* w = bound<QComboBox>())
        w->setCurrentIndex(0);
    else if (auto* w = bound<QListWidget>())
        w->setCurrentRow(0);
}

// A bound stacked widget is counted by its own pages, so the node's list matters only while none
// is bound.
int OvxWidget::pageCount() const
{
    if (auto* w = bound<QStackedWidget>())
        return w->count();
    auto* stacked = dynamic_cast<const OvxStackedWidget*>(this);
    return stacked ? int(stacked->m_pages.size()) : 0;
}

QWidget* OvxWidget::page(int index) const
{
    if (auto* w = bound<QStackedWidget>())
        return w->widget(index);
    auto* stacked = dynamic_cast<const OvxStackedWidget*>(this);
    // Gives null for a bad index, as QStackedWidget::widget does, so callers need one check for
    // both cases.
    if (!stacked || index < 0 || index >= stacked->m_pages.size())
        return nullptr;
    return stacked->m_pages.at(index);
}

// Returns the previous blocking state, so callers can save it and restore it afterwards. Unbound
// nodes emit nothing and report false, which makes the same pattern work for them. The bound
// object need not be a QWidget here.
bool OvxWidget::blockSignals(bool block)
{
    if (QObject* w = m_widget.data())
        return w->blockSignals(block);
    return false;
}

// Nothing is remembered for an unbound node or another class of widget; the call then has no
// effect.
void OvxWidget::selectAll()
{
    if (auto* w = bound<QLineEdit>())
        w->selectAll();
}

void OvxWidget::setFocus()
{
    if (QWidget* w = boundQWidget())
        w->setFocus(Qt::OtherFocusReason);
}

// Style sheet and size limits have no stored counterpart. Set while unbound they are lost, and
// must be set again once a widget is bound.
void OvxWidget::setStyleSheet(const QString& styleSheet)
{
    if (QWidget* w = boundQWidget())
        w->setStyleSheet(styleSheet);
}

void OvxWidget::setMinimumSize(int width, int height)
{
    if (QWidget* w = boundQWidget())
        w->setMinimumSize(width, height);
}

void OvxWidget::setMaximumSize(int width, int height)
{
    if (QWidget* w = boundQWidget())
        w->setMaximumSize(width, height);
}

void OvxWidget::setMinimumWidth(int width)
{
    // Leaves the minimum height as it is, unlike setMinimumSize.
    if (QWidget* w = boundQWidget())
        w->setMinimumWidth(width);
}

QSize OvxWidget::sizeHint() const
{
    if (QWidget* w = boundQWidget())
        return w->sizeHint();
    // Zero is a valid size, while a bound widget without a layout may report the invalid size of
    // -1 by -1.
    return QSize(0, 0);
}

QFont OvxWidget::font() const
{
    if (QWidget* w = boundQWidget())
        return w->font();
    // A default QFont is the application's font, so text can still be measured before a widget is
    // bound.
    return QFont();
}
