// The editor's symbol and math menus, insertion into the last text field, and the worked examples.

#include "mcustomquestionoptions.h"

#include "colorscheme.h"
#include "mathpalette.h"
#include "mbiggericonproxystyle.h"
#include "mprograminfo.h"
#include "mresizingplaintextedit.h"
#include "ovxform.h"
#include "ovxwidget.h"
#include "randomfunctions.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

int customPaletteEditionId = 0;
// A flag of its own marks an edition as set, so that even id 0 can be set and is not taken for
// "none".
bool customPaletteEditionSet = false;
int customLastExample = 0;
int customExampleBeforeLast = 0;

// One ready-made question. answer holds the right reply and choices the others: the first example
// has Sunday as answer and Monday to Thursday as choices. on_example_clicked puts each text into
// the settings field of the same role.
struct WorkedExample
{
    const char* question;
    const char* answer;
    const char* choices[4];
};

// Examples 1 to 10; the tenth's answer is a graph.
const WorkedExample customWorkedExamples[10] = {
    {"If today were Friday, then what day would it be in 100 days?", "Sunday",
     {"Monday", "Tuesday", "Wednesday", "Thursday"}},
    {"A group of friends goes to a baseball game.  They sit in seats 57 through 70.  How many are in the group?",
     "14", {"11", "12", "13", "15"}},
    {"[-2] is an example of a whole number.", "False", {"True", "", "", ""}},
    {"Marisol's old-fashioned clock is broken.  Its hands don't move at all, so how many times a day does it "
     "show the correct time?",
     "2", {"0", "1", "3", "4"}},
    {"When rounding to the nearest whole number, what is the smallest number that rounds to 82?", "81.5",
     {"81", "82.4", "82.49999", "81.9"}},
    {"What are the odd coefficients of [2xxx + 9y + 7 + x]", "9, 1", {"2, 9, 7, 1", "9, 7, 1", "3", "9, 3"}},
    {"Is the following an expression, equation, or inequality: [2x-8 >= 0]", "Inequality",
     {"Expression", "Equation", "", ""}},
    {"[4] is between [-sqrt(9)] and [3^2]", "True", {"False", "", "", ""}},
    {"In what quadrant is [(-2, 10)]?", "Second", {"First", "Third", "Fourth", ""}},
    {"Draw the image of the circle after reflecting it across the line given.", "", {"", "", "", ""}},
};

} // namespace

int MCustomQuestionOptions::paletteEditionId()
{
    return customPaletteEditionSet ? customPaletteEditionId : MProgramInfo::buildEditionId;
}

// Affects only editors whose menus are still to be built, since buildMathMenus does its work once
// per editor.
void MCustomQuestionOptions::setPaletteEditionId(int id)
{
    customPaletteEditionId = id;
    customPaletteEditionSet = true;
}

int MCustomQuestionOptions::lastExample()
{
    return customLastExample;
}

int MCustomQuestionOptions::exampleBeforeLast()
{
    return customExampleBeforeLast;
}

// With both numbers at 0, which is no example's number, the next draw may give any of the ten.
void MCustomQuestionOptions::forgetExamples()
{
    customLastExample = 0;
    customExampleBeforeLast = 0;
}

// An empty text gives a null icon, which refreshMenuIcons takes as "leave this action as it is".
QIcon MCustomQuestionOptions::iconForText(const QString& text) const
{
    if (text.isEmpty())
        return QIcon();
    return mathPaletteIcon(text, m_darkIcons);
}

void MCustomQuestionOptions::addPaletteEntry(QMenu* menu, int number)
{
    const auto& entries = mathPaletteEntries();
    const auto it = entries.constFind(number);
    // A number missing from the palette table is skipped without notice, so a menu can end up
    // shorter than its list.
    if (it == entries.cend())
        return;
    QAction* action = menu->addAction(iconForText(it.value().text), it.value().label);
    action->setIconVisibleInMenu(true);
    // The text stored here is what insertMathAction inserts and what refreshMenuIcons uses to find
    // the icon again, so an action without it is useless to both.
    action->setData(it.value().text);
}

// Needs m_mathMenu to exist. The title arrives untranslated, marked by QT_TRANSLATE_NOOP, and is
// translated here under the same context. The submenu gets the editor as parent because
// QMenu::addMenu does not take ownership of a menu passed to it.
QMenu* MCustomQuestionOptions::addPaletteSubmenu(const char* title, std::initializer_list<int> numbers)
{
    auto* submenu = new QMenu(QCoreApplication::translate("MCustomQuestionOptions", title), this);
    if (MBiggerIconProxyStyle* style = bigIconProxyStyle())
        submenu->setStyle(style);
    for (int number : numbers)
        addPaletteEntry(submenu, number);
    m_mathMenu->addMenu(submenu);
    return submenu;
}

// Editions 1 to 4 each have their full layout in the switch and return from it. Editions 5 to 7
// share the layout below the switch, with a few differences tested there. The numbers are palette
// keys, listed in the order shown and not sorted.
void MCustomQuestionOptions::fillMathMenu(int editionId)
{
    QMenu* menu = m_mathMenu;
    auto entries = [this, menu](std::initializer_list<int> numbers) {
        for (int number : numbers)
            addPaletteEntry(menu, number);
    };
    const char* relations = QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Relations");
    const char* functions = QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Functions");
    const char* matrices = QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Matrices");
    // The doubled ampersand shows as a single one; one alone would mark a keyboard shortcut.
    const char* probability = QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Probability && Statistics");
    switch (editionId) {
    case 1:
    case 2:
        addPaletteSubmenu(relations, {17, 18, 19, 51, 52});
        menu->addSeparator();
        entries({20, 30});
        menu->addSeparator();
        entries({43});
        menu->addSeparator();
        entries({46, 47});
        return;
    case 3:
        addPaletteSubmenu(relations, {17, 18, 19, 51, 52});
        addPaletteSubmenu(functions, {20, 30, 23});
        addPaletteSubmenu(matrices, {36, 37});
        menu->addSeparator();
        entries({43});
        menu->addSeparator();
        entries({46, 47, 48});
        return;
    case 4:
        addPaletteSubmenu(relations, {17, 6, 18, 19, 51, 52, 53, 54});
        addPaletteSubmenu(functions, {20, 30, 23});
        addPaletteSubmenu(matrices, {36, 37});
        addPaletteSubmenu(QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Geometry"), {7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
        addPaletteSubmenu(probability, {72, 73, 74});
        menu->addSeparator();
        entries({43});
        menu->addSeparator();
        entries({46, 47, 48});
        return;
    case 5:
    case 6:
    case 7:
        break;
    // Any other id leaves the math menu empty, while the symbol menu is still filled.
    default:
        return;
    }
    addPaletteSubmenu(relations, {17, 18, 19, 51, 52});
    addPaletteSubmenu(QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Standard"), {20, 21, 22});
    addPaletteSubmenu(QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Points"), {43, 44});
    addPaletteSubmenu(QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Roots"), {30, 31, 32});
    if (editionId == 6)
        addPaletteSubmenu(QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Vectors"), {80, 81, 82, 83, 84, 85});
    addPaletteSubmenu(matrices, {36, 38, 37, 39});
    addPaletteSubmenu(QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Logarithms"), {33, 34, 35});
    // The two lists differ only in entry 24, which edition 7 has in addition.
    if (editionId == 7)
        addPaletteSubmenu(functions, {23, 24, 55, 56, 58, 57, 25, 59, 50});
    else
        addPaletteSubmenu(functions, {23, 55, 56, 58, 57, 25, 59, 50});
    addPaletteSubmenu(QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Trigonometry"),
                      {60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71});
    if (editionId == 6 || editionId == 7)
        addPaletteSubmenu(QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Limits"), {40, 41, 42});
    // Edition 7 gets derivatives and integrals where 5 and 6 get the probability submenu.
    if (editionId == 7) {
        addPaletteSubmenu(QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Derivatives"), {26, 27});
        addPaletteSubmenu(QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Integrals"), {28, 29});
    } else {
        addPaletteSubmenu(probability, {72, 73, 74});
    }
    addPaletteSubmenu(QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Special symbols"), {45, 46, 47, 48, 49});
}

// m_mathMenu is the guard for both menus, so they must be created together. showEvent and
// notifyOptionsChanged both call this, and whichever comes first does the work.
void MCustomQuestionOptions::buildMathMenus()
{
    if (m_mathMenu)
        return;
    m_symbolMenu = new QMenu;
    m_mathMenu = new QMenu;
    if (MBiggerIconProxyStyle* style = bigIconProxyStyle()) {
        m_symbolMenu->setStyle(style);
        m_mathMenu->setStyle(style);
    }
    for (int number : {0, 1, 2, 3, 4, 75, 76, 77, 78, 79})
        addPaletteEntry(m_symbolMenu, number);
    // fillMathMenu and addPaletteSubmenu write to m_mathMenu, so it has to be created and styled
    // by now.
    fillMathMenu(paletteEditionId());

    if (auto* button = findChild<QPushButton*>(QStringLiteral("insertSymbol")))
        button->setMenu(m_symbolMenu);
    if (auto* button = findChild<QPushButton*>(QStringLiteral("insertMath")))
        button->setMenu(m_mathMenu);
    // A QMenu also reports actions triggered in its submenus, so one connection per top menu
    // covers all entries.
    connect(m_mathMenu, &QMenu::triggered, this, &MCustomQuestionOptions::insertMathAction);
    connect(m_symbolMenu, &QMenu::triggered, this, &MCustomQuestionOptions::insertMathAction);
}

// Goes down into submenus by calling itself. A null menu is accepted, because the colour scheme
// can change before the menus are built.
void MCustomQuestionOptions::refreshMenuIcons(QMenu* menu)
{
    if (!menu)
        return;
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        if (QMenu* submenu = action->menu()) {
            refreshMenuIcons(submenu);
            continue;
        }
        const QIcon icon = iconForText(action->data().toString());
        // Separators carry no text and so yield a null icon; they are left alone.
        if (!icon.isNull())
            action->setIcon(icon);
    }
}

// A palette can change without a switch between light and dark, and then there is nothing to redo.
// The flag must be updated before the refresh, since iconForText reads it.
void MCustomQuestionOptions::onPaletteChanged()
{
    const bool dark = platformIsDarkColorScheme();
    if (dark == m_darkIcons)
        return;
    m_darkIcons = dark;
    refreshMenuIcons(m_symbolMenu);
    refreshMenuIcons(m_mathMenu);
}

void MCustomQuestionOptions::insertMathAction(QAction* action)
{
    // The field left last is used, not the one with focus, as the menu may have taken the focus.
    // Null means that no text field has lost focus yet or that the widget is gone, and nothing is
    // inserted.
    QWidget* field = m_lastTextField.data();
    if (!field || !action)
        return;
    const QString text = action->data().toString();
    OvxWidget* directions = formNode(QStringLiteral("directions"));
    // directions is a one-line edit while the other fields are plain-text edits, and the two
    // classes insert text through different calls.
    if (directions && directions->boundWidget() == field) {
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->insert(text);
    } else if (auto* edit = qobject_cast<MResizingPlainTextEdit*>(field)) {
        edit->insertPlainText(text);
    }
    // Hands the focus back so that typing can go on right after the inserted text.
    field->setFocus(Qt::OtherFocusReason);
}

// Worked examples ----------------------------------------------------------------------------------

void MCustomQuestionOptions::on_example_clicked()
{
    questionHasGraph = 0;
    answerHasGraph = 0;
    choiceHasGraph = {};
    // exchangeData has no line for the directions, so the control itself is cleared.
    if (OvxWidget* directions = formNode(QStringLiteral("directions")))
        directions->setText(QString());
    answerText = CString("");
    for (CString& text : choiceText)
        text = CString("");

    // Never the last example nor the one before it.
    int n = 0;
    // n == 0 forces at least one draw. Two numbers of ten are barred at most, so a draw almost
    // always succeeds early; the limit keeps a poor run of numbers from looping forever.
    for (int attempt = 0; attempt < 1000 && (n == 0 || n == customLastExample || n == customExampleBeforeLast);
         ++attempt)
        n = randomInt(1, 10);
    // Does nothing if a draw succeeded. Otherwise it takes the lowest allowed number: with 1 and 2
    // shown last, n becomes 3.
    for (int candidate = 1; n == 0 || n == customLastExample || n == customExampleBeforeLast; ++candidate)
        n = candidate;
    // The older number must be saved before it is overwritten: with 4 shown last and 7 before it,
    // drawing 2 leaves 2 and 4.
    customExampleBeforeLast = customLastExample;
    customLastExample = n;

    const WorkedExample& example = customWorkedExamples[n - 1];
    questionText = CString(example.question);
    answerText = CString(example.answer);
    for (size_t i = 0; i < 4; ++i)
        choiceText[i] = CString(example.choices[i]);

    // Only this example has graphs. All of them are reset first, so nothing of an earlier graph
    // remains, and the elements written below must exist after that reset.
    if (n == 10) {
        questionGraph.resetForExample();
        answerGraph.resetForExample();
        for (MUserChoiceGraph& graph : choiceGraph)
            graph.resetForExample();
        questionHasGraph = 1;
        questionGraph.settings.labelAxes = 0;
        questionGraph.partOfQuestion = 0;
        questionGraph.alwaysShow = 1;
        // The three commands belong together. The line y = x/4 runs along (4, 1), and the centre
        // (-1, 4) is at right angles to it because -4 + 4 = 0, so its mirror image is (1, -4) with
        // the radius still 3. Change one and the answer no longer fits.
        questionGraph.questionElements.elementAt(0)->command = CString("circle(-1, 4, 3)");
        questionGraph.questionElements.elementAt(1)->command = CString("x/4");
        questionGraph.answerElements.elementAt(0)->command = CString("circle(1, -4, 3)");
    }

    // Sends the new field values out to the controls, so that form and fields agree before the
    // refresh.
    transferData(false);
    optionsChanged();
}
