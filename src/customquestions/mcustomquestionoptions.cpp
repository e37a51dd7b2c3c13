/*
 * Builds and runs the form in which one custom question is edited. The constructor assembles the
 * form and wires it by control name through formNode, which each later method also uses to reach a
 * control. Values pass between the controls and the inherited settings fields in exchangeData,
 * while graphs are edited in their own dialogs and stored straight into those fields. The text
 * fields stay disconnected from the example refresh until the first showEvent. The event filter
 * remembers the text field left last, because that is where a symbol picked from the menus is
 * inserted.
 */
#include "mcustomquestionoptions.h"

#include "colorscheme.h"
#include "displayhelpers.h"
#include "prompts.h"
#include "maddgraphtochoicedlg.h"
#include "maddgraphtoquestiondlg.h"
#include "mathpalette.h"
#include "mbiggericonproxystyle.h"
#include "mmathtextsyntaxhighlighter.h"
#include "mpreferences.h"
#include "mprograminfo.h"
#include "mresizingplaintextedit.h"
#include "msystemwatcher.h"
#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mcustomquestionoptions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The has-graph buttons and their configure buttons, question first.
const char* const customHasGraphNames[6] = {"addGraph", "answerHasGraph", "choiceAHasGraph",
                                            "choiceBHasGraph", "choiceCHasGraph", "choiceDHasGraph"};
// Entry i belongs to entry i of customHasGraphNames. The constructor pairs the two by index and
// exchangeData reaches the choices at i + 2, so both arrays must keep the same order.
const char* const customConfigGraphNames[6] = {"configGraph", "answerConfigGraph", "choiceAConfigGraph",
                                               "choiceBConfigGraph", "choiceCConfigGraph", "choiceDConfigGraph"};
// The plain-text fields, question first.
const char* const customTextFieldNames[6] = {"questionText", "answerText", "choiceAText",
                                             "choiceBText", "choiceCText", "choiceDText"};


} // namespace

// Order matters here: the form has to be assembled before any formNode or findChild lookup, and
// the base's initCommonControls has to run before its captions are replaced and its text
// connections are cut.
MCustomQuestionOptions::MCustomQuestionOptions(QWidget* parent) : MQueryOptions(parent)
{
    // A static initialised by a lambda runs on the first construction only, so the factory is
    // registered once per process and before assembleHostForm is called.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MCustomQuestionOptions"),
                       uicFormFactory<Ui::MCustomQuestionOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/customquestions/mcustomquestionoptions.ui"));
    setExampleCount(1);

    if (MBiggerIconProxyStyle* style = bigIconProxyStyle())
        style->followColorScheme(qApp);
    // iconForText reads this flag, so it is set before any menu is built. onPaletteChanged
    // compares against it later.
    m_darkIcons = platformIsDarkColorScheme();
    connect(m_watcher, &MSystemWatcher::paletteChanged, this, &MCustomQuestionOptions::onPaletteChanged);

    OvxWidget* questionNode = formNode(QStringLiteral("questionText"));
    QObject* questionWidget = questionNode ? questionNode->boundWidget() : nullptr;
    if (auto* question = qobject_cast<MResizingPlainTextEdit*>(questionWidget)) {
        question->setMaximumLines(8);
        question->setMinimumLines(5);
    }

    QSize iconSize = MPreferences::global().toolbarIconSize();
    // A toolbar size above 31 in either direction falls back to 24 by 24: 31 x 31 is kept, 32 x 20
    // becomes 24 x 24.
    if (iconSize.width() > 31 || iconSize.height() > 31)
        iconSize = QSize(24, 24);
    const QIcon includeIcon(QStringLiteral(":/res/Toolbar/Include Graph.png"));
    const QIcon configureIcon(QStringLiteral(":/res/Toolbar/Configure Graph.png"));
    for (int i = 0; i < 6; ++i) {
        for (const char* name : {customHasGraphNames[i], customConfigGraphNames[i]}) {
            OvxWidget* node = formNode(QLatin1String(name));
            if (!node)
                continue;
            node->setIconSize(iconSize.width(), iconSize.height());
            // This compares pointers, not text. It works because name was taken from this very
            // array slot two lines of loop above.
            if (auto* button = qobject_cast<QAbstractButton*>(node->boundWidget()))
                button->setIcon(name == customHasGraphNames[i] ? includeIcon : configureIcon);
        }
    }

    // The palette table is shared by all editors and filled once. addPaletteEntry looks its
    // numbers up there, so this must come before buildMathMenus.
    static const bool paletteBuilt = [] {
        buildMathPaletteEntries();
        loadMathPaletteIcons();
        return true;
    }();
    Q_UNUSED(paletteBuilt);

    // The filter feeds eventFilter, which notes the field losing focus. A text field without it
    // could never receive a symbol from the menus.
    for (const char* name : customTextFieldNames)
        if (OvxWidget* node = formNode(QLatin1String(name)); node && node->boundWidget())
            node->boundWidget()->installEventFilter(this);
    if (OvxWidget* node = formNode(QStringLiteral("directions")); node && node->boundWidget())
        node->boundWidget()->installEventFilter(this);

    OvxWidget* addGraph = formNode(QStringLiteral("addGraph"));
    // addGraph answers for all twelve graph buttons. Once it is bound, the loops that rely on this
    // flag use the other nodes without a null check, so the form must hold every name in both
    // arrays.
    const bool graphButtonsBound = addGraph && addGraph->boundWidget();
    if (graphButtonsBound) {
        for (int i = 0; i < 6; ++i) {
            auto* hasGraph = qobject_cast<QAbstractButton*>(formNode(QLatin1String(customHasGraphNames[i]))->boundWidget());
            auto* configure = qobject_cast<QWidget*>(formNode(QLatin1String(customConfigGraphNames[i]))->boundWidget());
            // toggled also fires when code changes the check state, so a configure button follows
            // its has-graph button after loaded settings as well as after a click.
            if (hasGraph && configure)
                connect(hasGraph, &QAbstractButton::toggled, configure, &QWidget::setEnabled);
        }
    }

    // The question field answers for the other five text fields in the same way. Slot i of
    // m_highlighters matches customTextFieldNames[i] and stays null if that field is no plain-text
    // edit.
    if (qobject_cast<QPlainTextEdit*>(questionWidget)) {
        for (size_t i = 0; i < 6; ++i) {
            auto* edit = qobject_cast<QPlainTextEdit*>(formNode(QLatin1String(customTextFieldNames[i]))->boundWidget());
            if (edit)
                m_highlighters[i] = new MMathTextSyntaxHighlighter(edit->document());
        }
    }

    initCommonControls();
    // The base names these controls in its own words; the editor keeps those of its form.
    if (auto* box = findChild<QGroupBox*>(QStringLiteral("typeGroup")))
        box->setTitle(QStringLiteral("Question Type"));
    if (auto* button = findChild<QRadioButton*>(QStringLiteral("freeResponse")))
        button->setText(QStringLiteral("&Free response"));
    if (auto* button = findChild<QRadioButton*>(QStringLiteral("multipleChoice")))
        button->setText(QStringLiteral("Multiple &choice"));
    // The text fields remake the example only from the first show on.
    disconnectTextEdits();

    // clicked, unlike toggled, is not sent when code sets the check state, so filling the form
    // does not start a refresh through these connections.
    if (graphButtonsBound) {
        for (const char* name : customHasGraphNames)
            if (auto* button = qobject_cast<QAbstractButton*>(formNode(QLatin1String(name))->boundWidget()))
                connect(button, &QAbstractButton::clicked, this, &MCustomQuestionOptions::optionsChanged);
    }

    resize(800, 700);
    if (questionNode)
        questionNode->setFocus();
}

// The menus have no parent and a button does not own the menu set on it, so they are deleted here;
// both are null if they were never built. Clearing m_record makes any later formNode call return
// null instead of searching a released form.
MCustomQuestionOptions::~MCustomQuestionOptions()
{
    releaseHostForm(m_record);
    m_record = nullptr;
    delete m_symbolMenu;
    delete m_mathMenu;
}

OvxWidget* MCustomQuestionOptions::formNode(const QString& name) const
{
    return m_record ? m_record->form()->findByName(name) : nullptr;
}

void MCustomQuestionOptions::onFormEvent(OvxWidget*, int)
{
}

// The same list serves loading and storing, the context deciding which. A new settings field needs
// its line here, or the form and the field drift apart.
void MCustomQuestionOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return formNode(QLatin1String(name)); };
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    exchangeCurrentIndex(context, node("wrapping"), wrapToWholePage);
    exchangeText(context, node("questionText"), questionText);
    exchangeText(context, node("answerText"), answerText);
    exchangeText(context, node("choiceAText"), choiceText[0]);
    exchangeText(context, node("choiceBText"), choiceText[1]);
    exchangeText(context, node("choiceCText"), choiceText[2]);
    exchangeText(context, node("choiceDText"), choiceText[3]);
    exchangeCheck(context, node("addGraph"), questionHasGraph);
    exchangeCheck(context, node("answerHasGraph"), answerHasGraph);
    // The first two names are the question and the answer, so choice i sits at i + 2: i = 0 gives
    // choiceAHasGraph.
    for (size_t i = 0; i < 4; ++i)
        exchangeCheck(context, node(customHasGraphNames[i + 2]), choiceHasGraph[i]);
}

// Runs on every show, but the menus are built and the text fields connected only once. The title
// changes only for a question that carries a modification time.
void MCustomQuestionOptions::showEvent(QShowEvent* event)
{
    buildMathMenus();
    if (!modifiedTime.isNull()) {
        MProgramInfo info;
        info.loadEdition(MProgramInfo::buildEditionId);
        setWindowTitle(tr("%1 (Modified)").arg(info.fullNameTranslated));
    }
    if (!m_textEditsReconnected) {
        m_textEditsReconnected = true;
        connectTextEdits();
    }
    MQueryOptions::showEvent(event);
}

// May run before the first show, hence its own call of buildMathMenus, which returns at once if
// the menus exist. The refresh comes last, when the wrap choice is settled.
void MCustomQuestionOptions::notifyOptionsChanged()
{
    m_numQuestions = 1;
    if (OvxWidget* question = formNode(QStringLiteral("questionText")))
        question->setFocus();
    const bool shown = !m_singleQuestionMode;
    for (const char* name : {"example", "directions"})
        if (OvxWidget* node = formNode(QLatin1String(name)))
            node->setVisible(shown);
    for (int i = 0; i < 6; ++i)
        for (const char* name : {customHasGraphNames[i], customConfigGraphNames[i]})
            if (OvxWidget* node = formNode(QLatin1String(name)))
                node->setVisible(shown);
    if (OvxWidget* wrapping = formNode(QStringLiteral("wrapping"))) {
        if (m_singleQuestionMode) {
            // Signals are blocked so that forcing the index does not count as a user's change. The
            // earlier state is put back, not simply false, so that a block set by a caller
            // survives.
            const bool blocked = wrapping->blockSignals(true);
            wrapping->setCurrentIndex(1);
            wrapping->blockSignals(blocked);
        }
        wrapping->setVisible(shown);
    }
    buildMathMenus();
    optionsChanged();
}

bool MCustomQuestionOptions::isTextField(QObject* object) const
{
    // Without this test a null object would match a node that has no bound widget, since both
    // pointers are null.
    if (!object)
        return false;
    for (const char* name : customTextFieldNames)
        if (OvxWidget* node = formNode(QLatin1String(name)); node && node->boundWidget() == object)
            return true;
    OvxWidget* directions = formNode(QStringLiteral("directions"));
    return directions && directions->boundWidget() == object;
}

// Opening a menu from its button can take the focus out of the text field, so the field is
// recorded as it loses focus. Returning false lets the event go on to the widget.
bool MCustomQuestionOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && isTextField(watched))
        m_lastTextField = qobject_cast<QWidget*>(watched);
    return false;
}

// Graphs -------------------------------------------------------------------------------------------

void MCustomQuestionOptions::on_configGraph_clicked()
{
    MAddGraphToQuestionDlg dialog(this);
    dialog.setGraph(questionGraph);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Reached only after the dialog was accepted; any other result leaves the stored graph and the
    // examples alone.
    questionGraph = dialog.graph();
    updateExamples();
}

// Takes the graph by reference, so the answer and all four choices share one routine and the
// result lands in the caller's own field.
void MCustomQuestionOptions::editChoiceGraph(MUserChoiceGraph& graph)
{
    MAddGraphToChoiceDlg dialog(this);
    dialog.setGraph(graph);
    if (dialog.exec() != QDialog::Accepted)
        return;
    graph = dialog.graph();
    updateExamples();
}

void MCustomQuestionOptions::on_answerConfigGraph_clicked()
{
    editChoiceGraph(answerGraph);
}

void MCustomQuestionOptions::on_choiceAConfigGraph_clicked()
{
    editChoiceGraph(choiceGraph[0]);
}

void MCustomQuestionOptions::on_choiceBConfigGraph_clicked()
{
    editChoiceGraph(choiceGraph[1]);
}

void MCustomQuestionOptions::on_choiceCConfigGraph_clicked()
{
    editChoiceGraph(choiceGraph[2]);
}

void MCustomQuestionOptions::on_choiceDConfigGraph_clicked()
{
    editChoiceGraph(choiceGraph[3]);
}

void MCustomQuestionOptions::on_help_clicked()
{
    showHelpPage(this, 1);
}
