#pragma once

#include "musergraphs.h"
#include "ovxformhost.h"

#include <QDialog>

class MPrintableWidget;
class MUserGraphElementListWidget;
class OvxFormRecord;

// "Insert Graph" for a custom question: what the graph is (part of the question, or the work
// shape the answer goes on), its window and size, and its question and answer elements, with a
// live preview of the question and of the answer graph.
class MAddGraphToQuestionDlg : public QDialog, public OvxFormHost
{
    Q_OBJECT

public:
    explicit MAddGraphToQuestionDlg(QWidget* parent = nullptr);
    ~MAddGraphToQuestionDlg() override;

    void setGraph(const MUserQuestionGraph& graph);
    // The working graph with both element lists as the rows hold them.
    MUserQuestionGraph graph();

    void onFormEvent(OvxWidget* node, int event) override;

    OvxWidget* formNode(const QString& name) const;
    const MGraphSettings& settings() const { return m_graph.settings; }
    MUserGraphElementListWidget* questionElements() const { return m_questionElements; }
    MUserGraphElementListWidget* answerElements() const { return m_answerElements; }
    MPrintableWidget* questionPartPreview() const { return m_questionPreview; }
    MPrintableWidget* answerPartPreview() const { return m_answerPreview; }

public slots:
    void redrawQuestionPreview();
    void redrawAnswerPreview();
    void redrawBothPreviews();
    void updateControls();
    void on_workShape_toggled(bool checked);
    void on_partOfQuestion_toggled(bool checked);
    void on_freeResponseOnly_toggled(bool checked);
    void on_always_toggled(bool checked);
    void on_above_toggled(bool checked);
    void on_below_toggled(bool checked);
    void on_buttonBox_helpRequested();

private:
    bool isChecked(const char* name) const;
    void updateEnabling();

    OvxFormRecord* m_record = nullptr;
    MUserQuestionGraph m_graph;
    MUserGraphElementListWidget* m_questionElements = nullptr;
    MUserGraphElementListWidget* m_answerElements = nullptr;
    MPrintableWidget* m_questionPreview = nullptr;
    MPrintableWidget* m_answerPreview = nullptr;
};
