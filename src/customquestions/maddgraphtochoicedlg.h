#pragma once

#include "musergraphs.h"
#include "ovxformhost.h"

#include <QDialog>

class MPrintableWidget;
class MUserGraphElementListWidget;
class OvxFormRecord;

// "Insert Graph" for the answer or one choice of a custom question: the graph above or below the
// choice's text, its window and size, and its elements, with a live preview of the choice.
class MAddGraphToChoiceDlg : public QDialog, public OvxFormHost
{
    Q_OBJECT

public:
    explicit MAddGraphToChoiceDlg(QWidget* parent = nullptr);
    ~MAddGraphToChoiceDlg() override;

    void setGraph(const MUserChoiceGraph& graph);
    // The working graph with the elements as the rows hold them.
    MUserChoiceGraph graph();

    void onFormEvent(OvxWidget* node, int event) override;

    OvxWidget* formNode(const QString& name) const;
    const MGraphSettings& settings() const { return m_graph.settings; }
    MUserGraphElementListWidget* graphElements() const { return m_graphElements; }
    MPrintableWidget* preview() const { return m_preview; }

public slots:
    void redrawPreview();
    void updateControls();
    void on_above_clicked(bool checked);
    void on_below_clicked(bool checked);
    void on_buttonBox_helpRequested();

private:
    OvxFormRecord* m_record = nullptr;
    MUserChoiceGraph m_graph;
    MUserGraphElementListWidget* m_graphElements = nullptr;
    MPrintableWidget* m_preview = nullptr;
};
