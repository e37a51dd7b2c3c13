/*
 * Edits a graph that is either part of the question or a work shape for the answer, with one
 * preview for each side. The rows of the two element lists stay in their widgets until graph()
 * collects them, while settings and radio choices are kept in m_graph. The previews, however, read
 * the radio buttons themselves, so setGraph must update the controls before it redraws. Signals
 * from the lists, the settings and the buttons lead to redrawing one or both previews.
 */
#include "maddgraphtoquestiondlg.h"

#include "displayhelpers.h"
#include "prompts.h"
#include "marginunits.h"
#include "mgeometrygraph.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mprintablewidget.h"
#include "musergraphelementwidget.h"
#include "mverticallist.h"
#include "ovxform.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_maddgraphtoquestiondlg.h"

#include <QLabel>

namespace {

constexpr int kQuestionGraphElementColour = 0xAA0000;
constexpr int kQuestionGraphAnswerColour = 0x0000FF;

} // namespace

MAddGraphToQuestionDlg::MAddGraphToQuestionDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Runs once per process, ahead of assembleHostForm, so that the factory is known when the form
    // is built.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MAddGraphToQuestionDlg"), uicFormFactory<Ui::MAddGraphToQuestionDlg, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/customquestions/maddgraphtoquestiondlg.ui"));
    m_questionElements = findChild<MUserGraphElementListWidget*>(QStringLiteral("questionElements"));
    m_answerElements = findChild<MUserGraphElementListWidget*>(QStringLiteral("answerElements"));
    m_questionPreview = findChild<MPrintableWidget*>(QStringLiteral("questionPartPreview"));
    m_answerPreview = findChild<MPrintableWidget*>(QStringLiteral("answerPartPreview"));

    if (m_questionElements)
        m_questionElements->attachFormNode(formNode(QStringLiteral("questionElements")));
    if (m_answerElements)
        m_answerElements->attachFormNode(formNode(QStringLiteral("answerElements")));
    for (MPrintableWidget* preview : {m_questionPreview, m_answerPreview}) {
        if (preview) {
            preview->setMargin(5);
            preview->updateGeometry();
        }
    }
    auto* workShape = qobject_cast<QAbstractButton*>(formNode(QStringLiteral("workShape"))->boundWidget());
    auto* partOfQuestion = qobject_cast<QAbstractButton*>(formNode(QStringLiteral("partOfQuestion"))->boundWidget());
    // Ties a control's enabled state to a radio button. If either side is missing, no connection
    // is made, so the calls below need no checks of their own.
    auto enableWith = [](QAbstractButton* source, QObject* target) {
        if (auto* widget = qobject_cast<QWidget*>(target); source && widget)
            connect(source, &QAbstractButton::toggled, widget, &QWidget::setEnabled);
    };
    enableWith(workShape, formNode(QStringLiteral("freeResponseOnly"))->boundWidget());
    enableWith(workShape, formNode(QStringLiteral("always"))->boundWidget());
    enableWith(partOfQuestion, formNode(QStringLiteral("above"))->boundWidget());
    enableWith(partOfQuestion, formNode(QStringLiteral("below"))->boundWidget());

    formNode(QStringLiteral("physicalUnits"))->setCurrentIndex(readMarginUnits());
    m_graph.settings.setStandardSize(2.0, 2.0);
    m_graph.settings.attachControls(MGraphSettingsControls::fromForm(m_record->form()));
    if (m_questionElements) {
        m_questionElements->newRowColor = kQuestionGraphElementColour;
        m_questionElements->setRowColors(kQuestionGraphElementColour);
        // Question elements are drawn in both previews, since the answer's graph is laid over
        // them; a change therefore redraws both.
        connect(m_questionElements, &MUserGraphElementListWidget::changedByUser, this,
                &MAddGraphToQuestionDlg::redrawBothPreviews);
    }
    if (m_answerElements) {
        m_answerElements->newRowColor = kQuestionGraphAnswerColour;
        m_answerElements->setRowColors(kQuestionGraphAnswerColour);
        // Answer elements appear in the answer preview alone, so the question preview can stay as
        // it is.
        connect(m_answerElements, &MUserGraphElementListWidget::changedByUser, this,
                &MAddGraphToQuestionDlg::redrawAnswerPreview);
    }
    connect(&m_graph.settings, &MGraphSettings::changedByUser, this, &MAddGraphToQuestionDlg::redrawBothPreviews);
    enableWith(workShape, m_answerElements);
    enableWith(workShape, formNode(QStringLiteral("answerElementsLabel"))->boundWidget());

    // Comes after the settings are attached and the signals connected, because checking a button
    // here can already set off the slots that redraw.
    updateControls();
    if (m_questionElements)
        m_questionElements->setFocus(Qt::OtherFocusReason);
    redrawBothPreviews();
}

MAddGraphToQuestionDlg::~MAddGraphToQuestionDlg()
{
    // Must precede releaseHostForm, since formNode reaches the unit selector through m_record.
    writeMarginUnits(formNode(QStringLiteral("physicalUnits"))->currentIndex());
    releaseHostForm(m_record);
}

void MAddGraphToQuestionDlg::onFormEvent(OvxWidget*, int)
{
}

OvxWidget* MAddGraphToQuestionDlg::formNode(const QString& name) const
{
    return m_record->form()->findByName(name);
}

// Reads the button's present state, not m_graph; a node that is not found counts as unchecked.
bool MAddGraphToQuestionDlg::isChecked(const char* name) const
{
    OvxWidget* node = formNode(QLatin1String(name));
    return node && node->isChecked();
}

void MAddGraphToQuestionDlg::setGraph(const MUserQuestionGraph& graph)
{
    m_graph = graph;
    if (m_questionElements)
        m_questionElements->setElements(m_graph.questionElements);
    if (m_answerElements)
        m_answerElements->setElements(m_graph.answerElements);
    updateControls();
    redrawBothPreviews();
}

// Copies the rows of both lists into m_graph first, so the result includes edits made since
// setGraph.
MUserQuestionGraph MAddGraphToQuestionDlg::graph()
{
    if (m_questionElements)
        m_graph.questionElements = m_questionElements->elements;
    if (m_answerElements)
        m_graph.answerElements = m_answerElements->elements;
    return m_graph;
}

// Checking a button can trigger its toggled slot, which stores in m_graph the same choice that was
// just read from it, so the data keeps its meaning.
void MAddGraphToQuestionDlg::updateControls()
{
    m_graph.settings.updateControls();
    formNode(QLatin1String(m_graph.partOfQuestion ? "partOfQuestion" : "workShape"))->setChecked(true);
    formNode(QLatin1String(m_graph.below ? "below" : "above"))->setChecked(true);
    formNode(QLatin1String(m_graph.alwaysShow ? "always" : "freeResponseOnly"))->setChecked(true);
    // Needed in addition to the toggled connections: a button that was already checked emits
    // nothing, and its dependants would keep their old state.
    updateEnabling();
}

// The two modes exclude each other: a work shape opens the answer elements and the choice of when
// to show it, a graph in the question opens the choice of above or below.
void MAddGraphToQuestionDlg::updateEnabling()
{
    const bool workShape = isChecked("workShape");
    const bool partOfQuestion = isChecked("partOfQuestion");
    for (const char* name : {"freeResponseOnly", "always", "answerElementsLabel", "answerElements"})
        formNode(QLatin1String(name))->setEnabled(workShape);
    if (m_answerElements)
        m_answerElements->setEnabled(workShape);
    for (const char* name : {"above", "below"})
        formNode(QLatin1String(name))->setEnabled(partOfQuestion);
}

void MAddGraphToQuestionDlg::redrawQuestionPreview()
{
    MGeometryGraph* plane = m_graph.settings.makeGraph();
    if (m_questionElements)
        m_questionElements->elements.plotAll(*plane);
    // A work shape goes under the text whatever above or below says. Only a question graph set to
    // "above" gives false, which puts the graph in row 0 and the text in row 2, with the blank row
    // 1 between them.
    const bool textFirst = isChecked("workShape") || isChecked("below");
    auto* lines = new MVerticalList;
    const MMathObject text(CString(tr("<Question Text>").toUtf8().constData()));
    lines->lineAt(textFirst ? 0 : 2, 1)->append(text);
    lines->lineAt(1, 1)->append(MMathObject(" "));
    lines->lineAt(textFirst ? 2 : 0, 1)->appendShape(plane);
    MMathList shown;
    shown.appendOwned(new MMathObject(lines));
    if (m_questionPreview)
        m_questionPreview->setMathList(shown);
    if (m_questionElements)
        m_questionElements->updateControls();
}

// Makes a plane of its own, as the question preview has put its plane into its own list. Question
// elements are plotted first and answer elements after them, on the same axes.
void MAddGraphToQuestionDlg::redrawAnswerPreview()
{
    MMathList shown;
    if (isChecked("workShape")) {
        MGeometryGraph* plane = m_graph.settings.makeGraph();
        if (m_questionElements)
            m_questionElements->elements.plotAll(*plane);
        if (m_answerElements)
            m_answerElements->elements.plotAll(*plane);
        shown.appendShape(plane);
        if (m_answerPreview)
            m_answerPreview->setMathList(shown);
        if (m_answerElements)
            m_answerElements->updateControls();
        return;
    }
    // A graph that is part of the question adds nothing to the answer; the blank replaces whatever
    // the preview showed before.
    shown.append(MMathObject(" "));
    if (m_answerPreview)
        m_answerPreview->setMathList(shown);
}

void MAddGraphToQuestionDlg::redrawBothPreviews()
{
    redrawQuestionPreview();
    redrawAnswerPreview();
}

// Changing from one radio button to the other emits toggled twice, once with false and once with
// true. Only the button being switched on writes its value and redraws, so each change is handled
// once; the five slots below follow the same pattern.
void MAddGraphToQuestionDlg::on_workShape_toggled(bool checked)
{
    if (!checked)
        return;
    m_graph.partOfQuestion = 0;
    redrawBothPreviews();
}

void MAddGraphToQuestionDlg::on_partOfQuestion_toggled(bool checked)
{
    if (!checked)
        return;
    m_graph.partOfQuestion = 1;
    redrawBothPreviews();
}

void MAddGraphToQuestionDlg::on_freeResponseOnly_toggled(bool checked)
{
    if (!checked)
        return;
    m_graph.alwaysShow = 0;
    redrawBothPreviews();
}

void MAddGraphToQuestionDlg::on_always_toggled(bool checked)
{
    if (!checked)
        return;
    m_graph.alwaysShow = 1;
    redrawBothPreviews();
}

void MAddGraphToQuestionDlg::on_above_toggled(bool checked)
{
    if (!checked)
        return;
    m_graph.below = 0;
    redrawBothPreviews();
}

// Stored even while a work shape is chosen, but it affects the question preview only when the
// graph is part of the question.
void MAddGraphToQuestionDlg::on_below_toggled(bool checked)
{
    if (!checked)
        return;
    m_graph.below = 1;
    redrawBothPreviews();
}

void MAddGraphToQuestionDlg::on_buttonBox_helpRequested()
{
    showHelpPage(this, 2);
}
