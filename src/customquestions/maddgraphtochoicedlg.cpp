/*
 * Edits one graph attached to a choice and previews it with the choice text. The working state is
 * split: m_graph holds the settings and the above or below choice, while the element rows live in
 * the list widget until graph() copies them back. User changes arrive through Qt signals and end
 * in redrawPreview, which builds the whole preview anew. setGraph goes the other way, from the
 * data to the controls.
 */
#include "maddgraphtochoicedlg.h"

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
#include "ui_maddgraphtochoicedlg.h"

namespace {

constexpr int kChoiceGraphElementColour = 0xAA0000;

} // namespace

MAddGraphToChoiceDlg::MAddGraphToChoiceDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The static initialiser registers the form factory once per process, and it must do so before
    // assembleHostForm builds the first form.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MAddGraphToChoiceDlg"), uicFormFactory<Ui::MAddGraphToChoiceDlg, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/customquestions/maddgraphtochoicedlg.ui"));
    m_graphElements = findChild<MUserGraphElementListWidget*>(QStringLiteral("graphElements"));
    m_preview = findChild<MPrintableWidget*>(QStringLiteral("preview"));
    if (m_graphElements)
        m_graphElements->attachFormNode(formNode(QStringLiteral("graphElements")));
    if (m_preview) {
        m_preview->setMargin(5);
        m_preview->updateGeometry();
    }
    // The chosen unit outlives the dialog: it is read here and written back by the destructor,
    // however the dialog was closed.
    formNode(QStringLiteral("physicalUnits"))->setCurrentIndex(readMarginUnits());
    m_graph.settings.setStandardSize(1.3, 1.3);
    m_graph.settings.attachControls(MGraphSettingsControls::fromForm(m_record->form()));
    if (m_graphElements) {
        m_graphElements->newRowColor = kChoiceGraphElementColour;
        m_graphElements->setRowColors(kChoiceGraphElementColour);
        connect(m_graphElements, &MUserGraphElementListWidget::changedByUser, this, &MAddGraphToChoiceDlg::redrawPreview);
    }
    connect(&m_graph.settings, &MGraphSettings::changedByUser, this, &MAddGraphToChoiceDlg::redrawPreview);
    updateControls();
    if (m_graphElements)
        m_graphElements->setFocus(Qt::OtherFocusReason);
    redrawPreview();
}

MAddGraphToChoiceDlg::~MAddGraphToChoiceDlg()
{
    // The unit must be read before the form is released, because formNode looks it up through
    // m_record.
    writeMarginUnits(formNode(QStringLiteral("physicalUnits"))->currentIndex());
    releaseHostForm(m_record);
}

void MAddGraphToChoiceDlg::onFormEvent(OvxWidget*, int)
{
}

OvxWidget* MAddGraphToChoiceDlg::formNode(const QString& name) const
{
    return m_record->form()->findByName(name);
}

void MAddGraphToChoiceDlg::setGraph(const MUserChoiceGraph& graph)
{
    m_graph = graph;
    if (m_graphElements)
        m_graphElements->setElements(m_graph.elements);
    updateControls();
    redrawPreview();
}

// Not const because it first pulls the current rows into m_graph; without that, edits made since
// setGraph would be missing.
MUserChoiceGraph MAddGraphToChoiceDlg::graph()
{
    if (m_graphElements)
        m_graph.elements = m_graphElements->elements;
    return m_graph;
}

void MAddGraphToChoiceDlg::updateControls()
{
    m_graph.settings.updateControls();
    formNode(QLatin1String(m_graph.below == 0 ? "above" : "below"))->setChecked(true);
}

void MAddGraphToChoiceDlg::redrawPreview()
{
    MGeometryGraph* plane = m_graph.settings.makeGraph();
    if (m_graphElements)
        m_graphElements->elements.plotAll(*plane);
    // Row 1 is a blank spacer between text and graph. With below equal to 1 the text takes row 0
    // and the graph row 2; otherwise they change places.
    const bool below = m_graph.below == 1;
    auto* lines = new MVerticalList;
    lines->lineAt(below ? 0 : 2, 1)->append(MMathObject(CString(tr("<Choice Text>").toUtf8().constData())));
    lines->lineAt(1, 1)->append(MMathObject(" "));
    lines->lineAt(below ? 2 : 0, 1)->appendShape(plane);
    MMathList shown;
    shown.appendOwned(new MMathObject(lines));
    if (m_preview)
        m_preview->setMathList(shown);
    if (m_graphElements)
        m_graphElements->updateControls();
}

// QAbstractButton emits clicked for a user's press but not for setChecked, so updateControls can
// set the button without coming back through here.
void MAddGraphToChoiceDlg::on_above_clicked(bool checked)
{
    if (!checked)
        return;
    m_graph.below = 0;
    redrawPreview();
}

void MAddGraphToChoiceDlg::on_below_clicked(bool checked)
{
    if (!checked)
        return;
    m_graph.below = 1;
    redrawPreview();
}

void MAddGraphToChoiceDlg::on_buttonBox_helpRequested()
{
    showHelpPage(this, 3);
}
