/*
 * Edits the curves of a user-defined graph as rows of command text, colour and thickness, with a
 * link that adds rows. A row holds its own element: its slots write the user's input there and
 * then emit changedByUser, while updateControls goes the other way and fills the text and
 * thickness controls under signal blockers, so that loading does not look like an edit. The list
 * widget's elements member points at the rows' elements, in the same order as m_rows. Both widgets
 * can also be mirrored by a tree of OvxWidget nodes, built by attachFormNode.
 */
#include "musergraphelementwidget.h"

#include "mcolorpickerwidget.h"
#include "mpaintcontext.h"
#include "msystemwatcher.h"
#include "numberfunctions.h"
#include "ovxwidget.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Indexed like kThicknessNames and the combo's entries, so the three must keep one order.
// on_thicknessCombo_currentIndexChanged repeats these values as literals and has to change with
// them.
constexpr double kRowThicknesses[3] = {0.65, 1.0, 1.5};

// Parts of resource paths, not display text, so they stay untranslated: "Thinner" gives
// ":/res/Images/Thickness Thinner.svg".
const char* const kThicknessNames[3] = {"Thinner", "Normal", "Thicker"};

// The anchor is what makes QLabel emit linkActivated, so a translation must keep it. The href
// value is not read, because addElementWidget takes no argument.
QString linkText()
{
    return MUserGraphElementListWidget::tr("<a href=\"1\">Add another</a>");
}

} // namespace

MUserGraphElementWidget::MUserGraphElementWidget(QWidget* parent)
    : QWidget(parent)
{
    m_watcher = new MSystemWatcher(this, this);
    m_warningIcon = QIcon(QStringLiteral(":/res/Images/Orange Dot.svg"));
    for (int i = 0; i < 3; ++i) {
        const QString name = QLatin1String(kThicknessNames[i]);
        m_thicknessIcons[i] = QIcon(QStringLiteral(":/res/Images/Thickness %1.svg").arg(name));
        m_thicknessDarkIcons[i] = QIcon(QStringLiteral(":/res/Images/Thickness %1 Dark.svg").arg(name));
    }

    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MUserGraphElementWidget"));
    resize(519, 20);
    setWindowTitle(tr("Form"));
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_warningLabel = new QLabel(this);
    m_warningLabel->setObjectName(QStringLiteral("warningLabel"));
    m_warningLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // As wide as the warning dot, so the text field does not shift when the dot appears.
    m_warningLabel->setMinimumWidth(8);
    m_warningLabel->setAlignment(Qt::AlignCenter);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setAccessibleName(tr("Graph element expression"));
    m_color = new MColorPickerWidget(this);
    m_color->setObjectName(QStringLiteral("color"));
    m_color->setToolTip(tr("Select color..."));
    m_color->setAccessibleName(tr("Color picker"));
    const int side = m_text->sizeHint().height();
    m_color->setFixedSize(side, side);
    m_thicknessCombo = new QComboBox(this);
    m_thicknessCombo->setObjectName(QStringLiteral("thicknessCombo"));
    m_thicknessCombo->setIconSize(QSize(50, 10));
    m_thicknessCombo->setToolTip(tr("The thickness of the curve"));
    m_thicknessCombo->setAccessibleName(tr("Line thickness"));
    layout->addWidget(m_warningLabel);
    layout->addWidget(m_text);
    layout->addWidget(m_color);
    layout->addWidget(m_thicknessCombo);
    // Focus given to the row lands in the command field; addElementWidget counts on this when it
    // focuses a new row.
    setFocusProxy(m_text);
    {
        const QSignalBlocker blocker(m_thicknessCombo);
        for (const QIcon& icon : m_thicknessIcons)
            m_thicknessCombo->addItem(icon, QString());
    }

    // The combo was filled with the light icons, so only a dark scheme needs a swap at the start.
    if (platformIsDarkColorScheme())
        updateColors(MColorScheme::Dark);
    if (MColorSchemeWatcher* schemes = MColorSchemeWatcher::application())
        connect(schemes, &MColorSchemeWatcher::colorSchemeChanged, this, &MUserGraphElementWidget::updateColors);

    connect(m_color, &MColorPickerWidget::changedByUser, this, &MUserGraphElementWidget::colorChanged);
    connect(m_text, &QLineEdit::textChanged, this, &MUserGraphElementWidget::on_text_textChanged);
    connect(m_thicknessCombo, &QComboBox::currentIndexChanged, this,
            &MUserGraphElementWidget::on_thicknessCombo_currentIndexChanged);

    updateControls();
    connect(m_watcher, &MSystemWatcher::devicePixelRatioChanged, this, &MUserGraphElementWidget::updatePixmapsDpi);
}

MUserGraphElementWidget::~MUserGraphElementWidget() = default;

// Creates the nodes in the order of the row's layout and pairs them with the existing Qt widgets.
// Until this has run the node pointers are null, which is why updateControls tests m_warningNode
// first.
void MUserGraphElementWidget::attachFormNode(OvxWidget* node)
{
    if (!node)
        return;
    OvxWidget* row = node->addChild(createOvxNode(OvxWidget::HBoxLayout, QStringLiteral("horizontalLayout")));
    m_warningNode = row->addChild(createOvxNode(OvxWidget::Label, QStringLiteral("warningLabel")));
    m_textNode = row->addChild(createOvxNode(OvxWidget::LineEdit, QStringLiteral("text")));
    m_textNode->setAccessibleName(tr("Graph element expression"));
    m_colorNode = row->addChild(createOvxNode(OvxWidget::PlainWidget, QStringLiteral("color")));
    m_colorNode->setToolTip(tr("Select color..."));
    m_colorNode->setAccessibleName(tr("Color picker"));
    m_thicknessNode = row->addChild(createOvxNode(OvxWidget::ComboBox, QStringLiteral("thicknessCombo")));
    m_thicknessNode->setToolTip(tr("The thickness of the curve"));
    m_thicknessNode->setAccessibleName(tr("Line thickness"));
    node->bindTo(this);
    m_warningNode->bindTo(m_warningLabel);
    m_textNode->bindTo(m_text);
    m_colorNode->bindTo(m_color);
    m_thicknessNode->bindTo(m_thicknessCombo);
}

// Copies into the existing m_element, whose address the list widget's elements member holds.
void MUserGraphElementWidget::setElement(const MUserGraphElement& element)
{
    m_element.command = element.command;
    m_element.color = element.color;
    m_element.thickness = element.thickness;
    m_element.name = element.name;
    m_element.errorText = element.errorText;
    m_element.lastShape = element.lastShape;
    updateControls();
}

void MUserGraphElementWidget::setColor(const QColor& color)
{
    m_element.color = bgrFromColor(color);
    m_color->setColor(color);
}

// The size is in logical pixels: at a device pixel ratio of 2.0 the dot is rendered as 16 by 16
// device pixels and still takes up 8 by 8 in the layout.
QPixmap MUserGraphElementWidget::warningPixmap() const
{
    return m_warningIcon.pixmap(QSize(8, 8), devicePixelRatioF());
}

void MUserGraphElementWidget::updateControls()
{
    const QString error = QString::fromUtf8(m_element.errorText.data());
    if (m_warningNode)
        m_warningNode->setToolTip(error);
    m_color->setColor(colorFromBgr(m_element.color));
    // A thickness that matches none of the three shows as Normal, yet the element keeps its value:
    // with 2.0 stored, index stays 1 and the blocker below stops the slot from writing 1.0 back.
    int index = 1;
    if (nearlyEqual(m_element.thickness, kRowThicknesses[0]))
        index = 0;
    else if (nearlyEqual(m_element.thickness, kRowThicknesses[1]))
        index = 1;
    else if (nearlyEqual(m_element.thickness, kRowThicknesses[2]))
        index = 2;
    {
        const QSignalBlocker blocker(m_thicknessCombo);
        m_thicknessCombo->setCurrentIndex(index);
    }
    const QString command = QString::fromUtf8(m_element.command.data());
    // Equal text is left alone because setText would drop the selection and the undo history.
    // While the user types, on_text_textChanged has already stored the text, so a refresh
    // triggered by changedByUser changes nothing here.
    if (m_text->text() != command) {
        const QSignalBlocker blocker(m_text);
        const int cursor = m_text->cursorPosition();
        m_text->setText(command);
        // setText moves the cursor to the end, so the old position is put back; if the new text is
        // too short for it, the cursor stays at the end.
        m_text->setCursorPosition(cursor);
    }
    m_warningLabel->setToolTip(error);
    m_warningLabel->setPixmap(error.isEmpty() ? QPixmap() : warningPixmap());
}

void MUserGraphElementWidget::colorChanged(QColor color)
{
    m_element.color = bgrFromColor(color);
    m_color->setColor(color);
    emit changedByUser();
}

// Index 0 gives 0.65 and 2 gives 1.5; any other value, including the -1 of a combo without a
// selection, gives 1.0.
void MUserGraphElementWidget::on_thicknessCombo_currentIndexChanged(int index)
{
    m_element.thickness = index == 0 ? 0.65 : index == 2 ? 1.5 : 1.0;
    emit changedByUser();
}

// Stores UTF-8, the encoding updateControls decodes. Runs on each change of the text, so
// changedByUser fires while typing and not just at the end of an edit.
void MUserGraphElementWidget::on_text_textChanged(QString text)
{
    m_element.command = CString(text.toUtf8().constData());
    emit changedByUser();
}

// A null pixmap means that no warning is showing, and it has to stay null; otherwise the dot is
// rendered again for the new ratio.
void MUserGraphElementWidget::updatePixmapsDpi()
{
    if (!m_warningLabel->pixmap().isNull())
        m_warningLabel->setPixmap(warningPixmap());
}

void MUserGraphElementWidget::updateColors(MColorScheme scheme)
{
    const QIcon* icons = scheme == MColorScheme::Dark ? m_thicknessDarkIcons : m_thicknessIcons;
    for (int i = 0; i < 3 && i < m_thicknessCombo->count(); ++i)
        m_thicknessCombo->setItemIcon(i, icons[i]);
}

MUserGraphElementListWidget::MUserGraphElementListWidget(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MUserGraphElementListWidget"));
    resize(376, 92);
    setWindowTitle(tr("Form"));
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setSpacing(2);
    m_layout->setContentsMargins(4, 4, 4, 4);
    // attachFormNode reads rows 0 and 1 without a size check, so these two must exist from the
    // start.
    for (const char* name : {"questionElement_1", "questionElement_2"}) {
        auto* row = new MUserGraphElementWidget(this);
        row->setObjectName(QLatin1String(name));
        m_layout->addWidget(row);
        m_rows.append(row);
        elements.append(&row->element());
        connect(row, &MUserGraphElementWidget::changedByUser, this, &MUserGraphElementListWidget::changedByUser);
    }
    auto* linkRow = new QHBoxLayout;
    linkRow->setObjectName(QStringLiteral("horizontalLayout"));
    linkRow->addItem(new QSpacerItem(15, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_link = new QLabel(this);
    m_link->setObjectName(QStringLiteral("addQuestionElement"));
    m_link->setText(linkText());
    m_link->setAccessibleName(tr("Add another"));
    m_link->setFocusPolicy(Qt::WheelFocus);
    linkRow->addWidget(m_link);
    m_layout->addLayout(linkRow);
    // The link row and this stretch must stay the last two layout items, since addElementWidget
    // inserts new rows just before them.
    m_layout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    setFocusProxy(m_rows.first());

    connect(m_link, &QLabel::linkActivated, this, &MUserGraphElementListWidget::addElementWidget);
    if (MColorSchemeWatcher* schemes = MColorSchemeWatcher::application())
        connect(schemes, &MColorSchemeWatcher::colorSchemeChanged, m_link, [this] { m_link->setText(linkText()); });
    m_link->installEventFilter(this);
}

// The rows are child widgets, which the QWidget base destructor deletes only after this body has
// run and the members are gone. The list is therefore destroyed while its pointers still lead into
// living rows, and has to let go of them first.
MUserGraphElementListWidget::~MUserGraphElementListWidget()
{
    // The elements belong to the rows.
    elements.detachAll();
}

void MUserGraphElementListWidget::attachFormNode(OvxWidget* node)
{
    if (!node)
        return;
    node->bindTo(this);
    m_formNode = node->addChild(createOvxNode(OvxWidget::VBoxLayout, QStringLiteral("verticalLayout")));
    // addRowNode appends to m_rows, so the list is emptied and refilled in the same order; without
    // the clear the rows would be listed twice.
    const QList<MUserGraphElementWidget*> rows = m_rows;
    m_rows.clear();
    addRowNode(rows.at(0), QStringLiteral("questionElement_1"), false);
    addRowNode(rows.at(1), QStringLiteral("questionElement_2"), false);
    // Takes in rows added before the nodes existed. The link and spacer nodes come later, so
    // insert is false: with two nodes present, inserting would compute 2 - 2 = 0 and put the third
    // row on top.
    for (int i = 2; i < rows.size(); ++i)
        addRowNode(rows.at(i), QStringLiteral("MUserGraphElementWidget"), false);
    OvxWidget* linkRow = m_formNode->addChild(createOvxNode(OvxWidget::HBoxLayout, QStringLiteral("horizontalLayout")));
    linkRow->addChild(createOvxNode(OvxWidget::HSpacer, QStringLiteral("horizontalSpacer")))->setSpacerSize(15, 10);
    m_linkNode = linkRow->addChild(createOvxNode(OvxWidget::Label, QStringLiteral("addQuestionElement")));
    m_linkNode->setText(linkText());
    m_linkNode->setAccessibleName(tr("Add another"));
    m_linkNode->bindTo(m_link);
    m_formNode->addChild(createOvxNode(OvxWidget::VSpacer, QStringLiteral("verticalSpacer")))->setSpacerSize(20, 0);
}

void MUserGraphElementListWidget::addRowNode(MUserGraphElementWidget* row, const QString& name, bool insert)
{
    OvxWidget* node = createOvxNode(OvxWidget::PlainWidget, name);
    // Keeps the node order equal to the layout order: two rows, the link row and the spacer make
    // four children, so the new node goes in at index 2, just above the link.
    if (insert)
        m_formNode->insertChild(qMax(0, int(m_formNode->children().size()) - 2), node);
    else
        m_formNode->addChild(node);
    row->attachFormNode(node);
    m_rows.append(row);
}

void MUserGraphElementListWidget::setRowColors(int colour)
{
    for (MUserGraphElementWidget* row : std::as_const(m_rows))
        row->setColor(colorFromBgr(colour));
}

void MUserGraphElementListWidget::setElements(const MUserGraphElementList& list)
{
    // For a list of four and two rows this adds two. addElementWidget also moves the focus to the
    // new row; the colour it sets is replaced by setElement below.
    while (m_rows.size() < list.count())
        addElementWidget();
    for (int i = 0; i < list.count(); ++i)
        m_rows.at(i)->setElement(*list.elementAt(i));
}

void MUserGraphElementListWidget::updateControls()
{
    for (MUserGraphElementWidget* row : std::as_const(m_rows))
        row->updateControls();
}

void MUserGraphElementListWidget::addElementWidget()
{
    auto* row = new MUserGraphElementWidget(this);
    // With two rows count() is 4, so the new row goes in at index 2, above the link row and the
    // stretch.
    m_layout->insertWidget(m_layout->count() - 2, row);
    elements.append(&row->element());
    if (m_formNode)
        addRowNode(row, QStringLiteral("MUserGraphElementWidget"), true);
    else
        m_rows.append(row);
    row->setColor(colorFromBgr(newRowColor));
    connect(row, &MUserGraphElementWidget::changedByUser, this, &MUserGraphElementListWidget::changedByUser);
    row->setFocus(Qt::OtherFocusReason);
}

bool MUserGraphElementListWidget::eventFilter(QObject* watched, QEvent* event)
{
    // QLabel links react only to the mouse by default, so the keyboard is handled here. Return and
    // the keypad's Enter are separate key codes, and returning true keeps the key from the label.
    if (watched == m_link && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            addElementWidget();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
