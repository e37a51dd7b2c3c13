// Control trees from Qt Designer form descriptions (.ui XML), mirroring what uic's setup makes.
#include "ovxuireader.h"

#include "ovxformrecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>

namespace {

// Deepest nesting of widgets and layouts accepted.
constexpr int maxNesting = 100;

// One property value: a simple text, or the child elements of a compound value (size, date, icon).
struct UiValue
{
    QString text;
    QString comment;
    // Stays true unless the value element carries notr="true".
    bool translatable = true;
    // Texts of the child elements by element name; a size of 120 by 20 gives width "120" and
    // height "20".
    QHash<QString, QString> parts;

    // A missing or non-numeric part gives 0.
    int part(const char* name) const { return parts.value(QLatin1String(name)).trimmed().toInt(); }
    double number() const { return text.trimmed().toDouble(); }
    bool isTrue() const { return text.trimmed() == QLatin1String("true"); }
    // Prefers the normaloff child, the file for the normal, unchecked state, and falls back to the
    // element's own text, trimmed because it can include the whitespace around child elements.
    QString iconPath() const
    {
        const QString normal = parts.value(QStringLiteral("normaloff")).trimmed();
        return normal.isEmpty() ? text.trimmed() : normal;
    }
};

// Where a layout item puts its content.
struct ItemPlace
{
    // Set for items with a row attribute; without it the row, column and spans below are not
    // passed on.
    bool inGrid = false;
    int row = -1;
    int column = -1;
    int rowSpan = 1;
    int columnSpan = 1;
    bool aligned = false;

    // Flag 1 marks a node placed in a grid cell and flag 3 one with an explicit alignment. The
    // reader also sets flag 0 on a widget that has a layout and flag 2 on the root.
    void applyTo(OvxWidget* node) const
    {
        if (inGrid) {
            node->setGridCell(row, column, rowSpan, columnSpan);
            node->setLayoutFlag(1, true);
        }
        if (aligned)
            node->setLayoutFlag(3, true);
    }
};

// Gives -1 for a class without a node kind. resolvedClass takes that as the sign to try the base
// class, and readWidget finally falls back to a plain widget.
int kindOfQtClass(const QString& className)
{
    static const QHash<QString, int> kinds = {
        {QStringLiteral("QWidget"), OvxWidget::PlainWidget},
        {QStringLiteral("QGroupBox"), OvxWidget::GroupBox},
        {QStringLiteral("QLabel"), OvxWidget::Label},
        {QStringLiteral("QCheckBox"), OvxWidget::CheckBox},
        {QStringLiteral("QRadioButton"), OvxWidget::RadioButton},
        {QStringLiteral("QPushButton"), OvxWidget::PushButton},
        {QStringLiteral("QCommandLinkButton"), OvxWidget::PushButton},
        {QStringLiteral("QToolButton"), OvxWidget::ToolButton},
        {QStringLiteral("QComboBox"), OvxWidget::ComboBox},
        {QStringLiteral("QFontComboBox"), OvxWidget::ComboBox},
        {QStringLiteral("QSlider"), OvxWidget::Slider},
        {QStringLiteral("QSpinBox"), OvxWidget::SpinBox},
        {QStringLiteral("QDoubleSpinBox"), OvxWidget::DoubleSpinBox},
        {QStringLiteral("QLineEdit"), OvxWidget::LineEdit},
        {QStringLiteral("QPlainTextEdit"), OvxWidget::PlainTextEdit},
        {QStringLiteral("QFrame"), OvxWidget::Frame},
        {QStringLiteral("Line"), OvxWidget::Line},
        {QStringLiteral("QListWidget"), OvxWidget::ListWidget},
        {QStringLiteral("QStackedWidget"), OvxWidget::StackedWidget},
        {QStringLiteral("QDateEdit"), OvxWidget::DateEdit},
        {QStringLiteral("QDateTimeEdit"), OvxWidget::DateEdit},
    };
    return kinds.value(className, -1);
}

// Builds the tree in one forward pass. Two nodes travel down the recursion: parent, which receives
// the new node and may be a layout, and container, the nearest enclosing widget node, which stands
// for the Qt parent. They differ inside layouts, since Qt makes a layout's widgets children of the
// widget that owns the layout. Each read function starts on its element's start tag and leaves the
// reader on the matching end tag, so the caller's loop continues with the next sibling.
class UiReader
{
public:
    explicit UiReader(OvxFormRecord* record) : m_record(record), m_form(record->form()) {}

    bool read(const QByteArray& data, QString* error);

private:
    void readCustomWidgets(const QByteArray& data);
    void readUi();
    void readWidget(OvxWidget* parent, OvxWidget* container, const ItemPlace& place, bool root);
    void readLayout(OvxWidget* parent, OvxWidget* container, const ItemPlace& place);
    void readLayoutItem(OvxWidget* layout, OvxWidget* container, int& columns);
    void readSpacer(OvxWidget* parent, const ItemPlace& place);
    void readComboItem(OvxWidget* node);
    QString readProperty(UiValue& value);
    UiValue readValue();
    void applyProperty(OvxWidget* node, const QString& name, const UiValue& value, int& delayedIndex);
    bool enterNesting();
    void finish();

    QString resolvedClass(const QString& className) const;
    QString translated(const UiValue& value) const;

    QXmlStreamReader m_xml;
    OvxFormRecord* m_record;
    OvxForm* m_form;
    // Promoted class name to the class it extends, filled before the tree is read.
    QHash<QString, QString> m_extends;
    QString m_className;
    // Translation context, the form's class name in UTF-8. It is a member because the translate
    // call takes a pointer to its bytes.
    QByteArray m_context;
    int m_nesting = 0;
    bool m_rootSeen = false;
    // Widget nodes by the node of their Qt parent widget, in the order the setup creates them.
    QHash<OvxWidget*, QList<OvxWidget*>> m_qtChildren;
    // The keys of m_qtChildren in order of first use, because a QHash has no dependable iteration
    // order.
    QList<OvxWidget*> m_containers;
};

bool UiReader::read(const QByteArray& data, QString* error)
{
    // Needed before the main pass, which resolves a widget's class as soon as it meets the widget.
    readCustomWidgets(data);
    m_xml.clear();
    m_xml.addData(data);
    readUi();
    // Raised as a parser error so that a well-formed file without a widget takes the same
    // reporting path as broken XML.
    if (!m_xml.hasError() && !m_rootSeen)
        m_xml.raiseError(QStringLiteral("the form has no top-level widget"));
    if (m_xml.hasError()) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(m_xml.lineNumber()).arg(m_xml.errorString());
        return false;
    }
    // Runs after a complete read. When reading fails, the nodes made so far stay in the tree but
    // get no radio groups and no names in the record.
    finish();
    return true;
}

// The promoted classes with the classes they extend (listed after the widgets in the file).
void UiReader::readCustomWidgets(const QByteArray& data)
{
    // Most forms promote nothing: no second pass over them.
    if (!data.contains("<customwidget"))
        return;
    QXmlStreamReader xml(data);
    QString className;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("customwidget")) {
            // Forgets the previous entry's class, so an extends element that has no class before
            // it is not credited to that one.
            className.clear();
        } else if (xml.name() == QLatin1String("class")) {
            // The form's own class element matches here too; the next customwidget element clears
            // it again.
            className = xml.readElementText().trimmed();
        } else if (xml.name() == QLatin1String("extends") && !className.isEmpty()) {
            m_extends.insert(className, xml.readElementText().trimmed());
        }
    }
}

void UiReader::readUi()
{
    if (!m_xml.readNextStartElement())
        return;
    if (m_xml.name() != QLatin1String("ui")) {
        m_xml.raiseError(QStringLiteral("not a form description"));
        return;
    }
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == QLatin1String("class")) {
            // Has to stand before the root widget to take effect, since readWidget fixes the
            // translation context when it starts the root.
            m_className = m_xml.readElementText().trimmed();
        } else if (m_xml.name() == QLatin1String("widget") && !m_rootSeen) {
            m_rootSeen = true;
            readWidget(nullptr, nullptr, ItemPlace(), true);
        } else {
            // Moves past the whole element. Without this the loop would descend into its children
            // and take them for children of the ui element.
            m_xml.skipCurrentElement();
        }
    }
}

// Counts before testing, so callers decrement after a refusal as well. Level 100 is accepted and
// level 101 raises an error, after which readNextStartElement returns false and the enclosing
// loops unwind.
bool UiReader::enterNesting()
{
    if (++m_nesting > maxNesting) {
        m_xml.raiseError(QStringLiteral("widgets nested too deeply"));
        return false;
    }
    return true;
}

// Follows the extends entries until a class with a node kind turns up. A promoted class that
// extends QLineEdit yields QLineEdit; a chain that ends in an unknown class yields that class. The
// limit of 16 steps ends a cycle such as A extends B, B extends A.
QString UiReader::resolvedClass(const QString& className) const
{
    QString cls = className;
    for (int step = 0; step < 16 && kindOfQtClass(cls) < 0 && m_extends.contains(cls); ++step)
        cls = m_extends.value(cls);
    return cls;
}

// Looks the text up as uic's generated code does, by context, source text and optional comment.
// Text marked as not translatable and empty text come back unchanged.
QString UiReader::translated(const UiValue& value) const
{
    if (!value.translatable || value.text.isEmpty())
        return value.text;
    const QByteArray source = value.text.toUtf8();
    const QByteArray comment = value.comment.toUtf8();
    return QCoreApplication::translate(m_context.constData(), source.constData(),
                                       comment.isEmpty() ? nullptr : comment.constData());
}

// Reads one widget element with all it contains. For the root, parent and container are null and
// the record's existing form node is filled; otherwise a new node is added under parent and listed
// under container.
void UiReader::readWidget(OvxWidget* parent, OvxWidget* container, const ItemPlace& place, bool root)
{
    if (!enterNesting()) {
        m_xml.skipCurrentElement();
        --m_nesting;
        return;
    }
    const QString declaredClass = m_xml.attributes().value(QLatin1String("class")).toString();
    const QString name = m_xml.attributes().value(QLatin1String("name")).toString();

    OvxWidget* node = nullptr;
    if (root) {
        // A description without a class element uses the root widget's object name as the class
        // name. The root node is named after the class in both cases.
        if (m_className.isEmpty())
            m_className = name;
        m_context = m_className.toUtf8();
        node = m_form;
        m_form->setObjectName(m_className);
        m_form->setClassName(m_className);
        m_form->setLayoutFlag(2, true);
    } else {
        const QString cls = resolvedClass(declaredClass);
        const int kind = kindOfQtClass(cls);
        // A class without a kind still gets a node, so its children are read and it can be bound
        // by name.
        node = createOvxNode(OvxWidget::Kind(kind < 0 ? OvxWidget::PlainWidget : kind), name);
        parent->addChild(node);
        if (!m_qtChildren.contains(container))
            m_containers.append(container);
        // The append order is the order of creation, on which the radio runs in finish() depend.
        m_qtChildren[container].append(node);
        place.applyTo(node);
        // Qt's own defaults where they differ from a fresh node's.
        if (node->kind() == OvxWidget::DoubleSpinBox)
            node->setRange(0, 99.99);
        else if (node->kind() == OvxWidget::DateEdit)
            node->setDate(QDate(2000, 1, 1));
        else if (node->kind() == OvxWidget::PushButton)
            node->setCommandButton(true);
        // Tests the resolved class, so a promoted button box counts as well. The first box with a
        // name wins. The box has no kind of its own and is a plain widget in the tree.
        if (cls == QLatin1String("QDialogButtonBox") && m_record->buttonBoxName().isEmpty())
            m_record->setButtonBoxName(name);
    }

    // The marker cannot be -1, which is a real index meaning that nothing is current.
    int delayedIndex = -2; // -2: no current index in the description
    while (m_xml.readNextStartElement()) {
        // A view into the reader's buffer, so it is compared before a branch moves the reader on
        // and not used afterwards.
        const QStringView element = m_xml.name();
        if (element == QLatin1String("property")) {
            UiValue value;
            const QString property = readProperty(value);
            if (root) {
                if (property == QLatin1String("windowTitle"))
                    m_form->setTitle(value.text);
            } else {
                applyProperty(node, property, value, delayedIndex);
            }
        } else if (element == QLatin1String("attribute")) {
            UiValue value;
            // readProperty stands first in the condition because it also consumes the element.
            // With the root test in front, short-circuiting would leave a root attribute unread.
            if (readProperty(value) == QLatin1String("buttonGroup") && !root)
                node->setRadioGroup(value.text.trimmed());
        } else if (element == QLatin1String("item") && !root
                   && (node->kind() == OvxWidget::ComboBox || node->kind() == OvxWidget::ListWidget)) {
            readComboItem(node);
        } else if (element == QLatin1String("layout")) {
            node->setLayoutFlag(0, true);
            // The node is both parent and container here: the layout goes under it in the tree,
            // and the widgets in that layout are its Qt children.
            readLayout(node, node, ItemPlace());
        } else if (element == QLatin1String("widget")) {
            readWidget(node, node, ItemPlace(), false);
        } else {
            m_xml.skipCurrentElement();
        }
    }
    // uic sets the current index after the items and pages exist.
    if (delayedIndex != -2)
        node->setCurrentIndex(delayedIndex);
    --m_nesting;
}

// The new layout node becomes the parent of its items while container is passed through unchanged,
// so widgets in nested layouts are all listed under the widget that owns the outermost layout.
void UiReader::readLayout(OvxWidget* parent, OvxWidget* container, const ItemPlace& place)
{
    if (!enterNesting()) {
        m_xml.skipCurrentElement();
        --m_nesting;
        return;
    }
    const QString cls = m_xml.attributes().value(QLatin1String("class")).toString();
    const QString name = m_xml.attributes().value(QLatin1String("name")).toString();
    // Also the result for a layout class that is not named below.
    OvxWidget::Kind kind = OvxWidget::VBoxLayout;
    if (cls == QLatin1String("QHBoxLayout"))
        kind = OvxWidget::HBoxLayout;
    else if (cls == QLatin1String("QGridLayout") || cls == QLatin1String("QFormLayout"))
        kind = OvxWidget::GridLayout;
    OvxWidget* node = parent->addChild(createOvxNode(kind, name));
    place.applyTo(node);

    int columns = 0;
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == QLatin1String("property")) {
            UiValue value;
            if (readProperty(value) == QLatin1String("spacing"))
                node->setLayoutSpacing(int(value.number()));
        } else if (m_xml.name() == QLatin1String("item")) {
            readLayoutItem(node, container, columns);
        } else {
            m_xml.skipCurrentElement();
        }
    }
    // The count is known once all items are read; a grid without items gets 0.
    if (kind == OvxWidget::GridLayout)
        node->setGridColumnCount(columns);
    --m_nesting;
}

void UiReader::readLayoutItem(OvxWidget* layout, OvxWidget* container, int& columns)
{
    const QXmlStreamAttributes attributes = m_xml.attributes();
    ItemPlace place;
    // Items of grid and form layouts carry a row; those of box layouts do not and keep the
    // defaults of ItemPlace.
    if (attributes.hasAttribute(QLatin1String("row"))) {
        place.inGrid = true;
        place.row = attributes.value(QLatin1String("row")).toInt();
        place.column = attributes.value(QLatin1String("column")).toInt();
        if (attributes.hasAttribute(QLatin1String("rowspan")))
            place.rowSpan = attributes.value(QLatin1String("rowspan")).toInt();
        if (attributes.hasAttribute(QLatin1String("colspan")))
            place.columnSpan = attributes.value(QLatin1String("colspan")).toInt();
        // Keeps the furthest column reached. An item in column 1 with a span of 2 needs 1 + 2 = 3
        // columns; a span of 0 or less counts as 1.
        columns = std::max(columns, place.column + std::max(1, place.columnSpan));
    }
    // The presence of the attribute is all that is kept, not which alignment it names.
    place.aligned = attributes.hasAttribute(QLatin1String("alignment"));

    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == QLatin1String("widget"))
            readWidget(layout, container, place, false);
        else if (m_xml.name() == QLatin1String("layout"))
            readLayout(layout, container, place);
        else if (m_xml.name() == QLatin1String("spacer"))
            readSpacer(layout, place);
        else
            m_xml.skipCurrentElement();
    }
}

// The node is made after the properties are read, because the orientation decides its kind.
// Without one the spacer is horizontal, and without a size hint it is 0 by 0. Spacers are not
// entered in m_qtChildren, so one between two radio buttons does not split their run.
void UiReader::readSpacer(OvxWidget* parent, const ItemPlace& place)
{
    const QString name = m_xml.attributes().value(QLatin1String("name")).toString();
    bool vertical = false;
    int width = 0;
    int height = 0;
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() != QLatin1String("property")) {
            m_xml.skipCurrentElement();
            continue;
        }
        UiValue value;
        const QString property = readProperty(value);
        if (property == QLatin1String("orientation")) {
            // A substring test, so both Qt::Vertical and Qt::Orientation::Vertical match.
            vertical = value.text.contains(QLatin1String("Vertical"));
        } else if (property == QLatin1String("sizeHint")) {
            width = value.part("width");
            height = value.part("height");
        }
    }
    OvxWidget* node = parent->addChild(createOvxNode(vertical ? OvxWidget::VSpacer : OvxWidget::HSpacer, name));
    node->setSpacerSize(width, height);
    place.applyTo(node);
}

// Serves combo boxes and list widgets. Properties other than the text are read and dropped.
void UiReader::readComboItem(OvxWidget* node)
{
    QString text;
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() != QLatin1String("property")) {
            m_xml.skipCurrentElement();
            continue;
        }
        UiValue value;
        if (readProperty(value) == QLatin1String("text"))
            text = translated(value);
    }
    // Done even when the item has no text, so that positions stay equal to those in the file and
    // the current index set later points at the right item.
    node->addItem(text);
}

// At a <property> (or <attribute>): its name; the value goes into value.
QString UiReader::readProperty(UiValue& value)
{
    // Copied before the reader advances, since the attributes belong to the current start tag.
    const QString name = m_xml.attributes().value(QLatin1String("name")).toString();
    // Fails for a property without a value element. The reader then already stands on the
    // property's end tag, and value keeps what the caller put in it.
    if (m_xml.readNextStartElement()) {
        value = readValue();
        // readValue stops at the end of the value element; this goes on to the end of the property
        // itself.
        m_xml.skipCurrentElement();
    }
    return name;
}

// At the start of a value element: its text, and its child elements' texts by name.
UiValue UiReader::readValue()
{
    UiValue value;
    const QXmlStreamAttributes attributes = m_xml.attributes();
    value.translatable = attributes.value(QLatin1String("notr")) != QLatin1String("true");
    value.comment = attributes.value(QLatin1String("comment")).toString();
    while (!m_xml.atEnd()) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::Characters) {
            // Appended because the text can arrive in several pieces. For a compound value it also
            // collects the whitespace between child elements.
            value.text += m_xml.text();
        } else if (token == QXmlStreamReader::StartElement) {
            // Copied before readElementText moves the reader and makes the name view invalid.
            const QString part = m_xml.name().toString();
            // Reads through the child's end tag, so the next end tag the loop meets is that of the
            // value element. Elements nested in the child add their text instead of raising an
            // error.
            value.parts.insert(part, m_xml.readElementText(QXmlStreamReader::IncludeChildElements));
        } else if (token == QXmlStreamReader::EndElement) {
            break;
        }
    }
    return value;
}

// Applies properties in file order, except for the current index, which goes back through
// delayedIndex until the items and pages exist. Names not listed here are ignored.
void UiReader::applyProperty(OvxWidget* node, const QString& name, const UiValue& value, int& delayedIndex)
{
    if (name == QLatin1String("text") || name == QLatin1String("plainText")) {
        node->setText(translated(value));
    } else if (name == QLatin1String("title")) {
        // Other kinds ignore a title.
        if (node->kind() == OvxWidget::GroupBox)
            node->setText(translated(value));
    } else if (name == QLatin1String("checked")) {
        node->setChecked(value.isTrue());
    } else if (name == QLatin1String("enabled")) {
        node->setEnabled(value.isTrue());
    } else if (name == QLatin1String("visible")) {
        node->setVisible(value.isTrue());
    } else if (name == QLatin1String("toolTip")) {
        node->setToolTip(translated(value));
    } else if (name == QLatin1String("accessibleName")) {
        node->setAccessibleName(translated(value));
    } else if (name == QLatin1String("placeholderText")) {
        node->setPlaceholderText(translated(value));
    } else if (name == QLatin1String("currentIndex") || name == QLatin1String("currentRow")) {
        delayedIndex = int(value.number());
    } else if (name == QLatin1String("minimum")) {
        // As Qt's setMinimum: the maximum is raised to the new minimum when below it.
        const double minimum = value.number();
        // A double spin box starts at 0 to 99.99: a minimum of 150 makes the range 150 to 150, and
        // a maximum of 500 after it makes it 150 to 500.
        node->setRange(minimum, std::max(minimum, node->maximum()));
    } else if (name == QLatin1String("maximum")) {
        const double maximum = value.number();
        // The mirror case: a maximum below the current minimum pulls the minimum down, so 0 to
        // 99.99 with a maximum of -10 becomes -10 to -10.
        node->setRange(std::min(node->minimum(), maximum), maximum);
    } else if (name == QLatin1String("value") || name == QLatin1String("sliderPosition")) {
        node->setValue(value.number());
    } else if (name == QLatin1String("singleStep")) {
        node->setSingleStep(value.number());
    } else if (name == QLatin1String("decimals")) {
        node->setDecimals(int(value.number()));
    } else if (name == QLatin1String("date") || name == QLatin1String("dateTime")) {
        // The time of a dateTime is dropped. A missing part counts as 0, which makes the QDate
        // invalid.
        node->setDate(QDate(value.part("year"), value.part("month"), value.part("day")));
    } else if (name == QLatin1String("icon")) {
        const QString path = value.iconPath();
        // An icon element without a path leaves the node's icon as it was.
        if (!path.isEmpty())
            node->setIcon(path);
    } else if (name == QLatin1String("iconSize")) {
        node->setIconSize(value.part("width"), value.part("height"));
    }
}

void UiReader::finish()
{
    // A radio button outside any button group is grouped, as in Qt, with its run of consecutive
    // sibling radio buttons (the widgets that share its parent widget, in creation order).
    for (OvxWidget* container : std::as_const(m_containers)) {
        const QList<OvxWidget*>& siblings = m_qtChildren[container];
        // Starts empty for each container, so a run does not reach across parent widgets.
        QString runName;
        for (OvxWidget* sibling : siblings) {
            if (sibling->kind() != OvxWidget::RadioButton) {
                // Another kind of widget ends the run. Radio A, radio B, a label and radio C give
                // "run:A" for the first two and "run:C" for the last.
                runName.clear();
                continue;
            }
            // A button with its own group keeps it but does not end the run, so ungrouped buttons
            // on either side of it share one.
            if (!sibling->radioGroupName().isEmpty())
                continue;
            // Named after the run's first button. The prefix keeps it apart from a button group
            // that has the same name as that button.
            if (runName.isEmpty())
                runName = QStringLiteral("run:") + sibling->objectName();
            sibling->setRadioGroup(runName);
        }
    }
    // Comes after the runs are named, because addToRadioGroup ignores a node without a group name.
    for (OvxWidget* radio : m_form->findAllOfKind(OvxWidget::RadioButton))
        m_form->addToRadioGroup(radio);

    // A std::function, since the lambda has to call itself. It visits a node before its children,
    // and setNode keeps the first entry, so of two nodes with the same name the one met first is
    // stored.
    std::function<void(OvxWidget*)> name = [&](OvxWidget* node) {
        if (!OvxWidget::isLayoutKind(node->kind()) && !node->objectName().isEmpty())
            m_record->setNode(node->objectName(), node);
        for (OvxWidget* child : node->children())
            name(child);
    };
    name(m_form);
}

} // namespace

// Reads all the device has left; opening it beforehand is up to the caller. Nodes are added to the
// record's existing tree, which is not cleared first, so a second read into the same record
// appends to it.
bool readUiForm(QIODevice* device, OvxFormRecord* record, QString* error)
{
    if (!device || !record) {
        if (error)
            *error = QStringLiteral("no form description");
        return false;
    }
    UiReader reader(record);
    return reader.read(device->readAll(), error);
}

bool readUiForm(const QString& path, OvxFormRecord* record, QString* error)
{
    QFile file(path);
    // Fails before the record is touched, so its tree stays as it was.
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot open %1").arg(path);
        return false;
    }
    return readUiForm(&file, record, error);
}
