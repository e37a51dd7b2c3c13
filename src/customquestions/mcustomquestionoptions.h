#pragma once

#include "mcustomquestiongenerator.h"
#include "mqueryoptions.h"
#include "ovxformhost.h"

#include <QPointer>

#include <array>

class MMathTextSyntaxHighlighter;
class OvxFormRecord;
class QAction;
class QMenu;

// The editor of a custom question: type, question, answer and four further choices in marked text
// (math in square brackets, coloured while typed), a graph for each, the page wrap, a palette of
// symbols and math templates, ten worked examples and a preview of the question. Its settings
// fields are the working copy the set makes its question from. In single-question mode it edits
// one existing question of an assignment and hides what does not apply to one question.
class MCustomQuestionOptions : public MQueryOptions, public OvxFormHost, public MCustomQuestionSettings
{
    Q_OBJECT

public:
    explicit MCustomQuestionOptions(QWidget* parent = nullptr);
    ~MCustomQuestionOptions() override;

    void exchangeData(const ExchangeContext& context) override;
    // Questions always 1; focus to the question; single-question mode hides the example button,
    // directions, wrap box and graph buttons and forces "Wrap to whole page"; then the base's refresh.
    void notifyOptionsChanged() override;
    void onFormEvent(OvxWidget* node, int event) override;

    bool singleQuestionMode() const { return m_singleQuestionMode; }
    void setSingleQuestionMode(bool on) { m_singleQuestionMode = on; }

    // Palette
    QIcon iconForText(const QString& text) const;
    // Builds the Symbol and Math menus once and hangs them on their buttons.
    void buildMathMenus();
    void refreshMenuIcons(QMenu* menu);
    QMenu* symbolMenu() const { return m_symbolMenu; }
    QMenu* mathMenu() const { return m_mathMenu; }
    bool darkIcons() const { return m_darkIcons; }
    QWidget* lastTextField() const { return m_lastTextField.data(); }
    bool textEditsReconnected() const { return m_textEditsReconnected; }

    OvxWidget* formNode(const QString& name) const;

    // The edition whose Math menu editors build (the running one unless a test sets another).
    static int paletteEditionId();
    static void setPaletteEditionId(int id);
    // The two worked examples shown last (0: none), shared by every editor.
    static int lastExample();
    static int exampleBeforeLast();
    static void forgetExamples();

public slots:
    void insertMathAction(QAction* action);
    void on_configGraph_clicked();
    void on_answerConfigGraph_clicked();
    void on_choiceAConfigGraph_clicked();
    void on_choiceBConfigGraph_clicked();
    void on_choiceCConfigGraph_clicked();
    void on_choiceDConfigGraph_clicked();
    void on_example_clicked();
    void on_help_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onPaletteChanged();
    void editChoiceGraph(MUserChoiceGraph& graph);
    void addPaletteEntry(QMenu* menu, int number);
    QMenu* addPaletteSubmenu(const char* title, std::initializer_list<int> numbers);
    void fillMathMenu(int editionId);
    bool isTextField(QObject* object) const;

    int m_singleQuestionMode = 0;
    OvxFormRecord* m_record = nullptr;
    bool m_darkIcons = false;
    QMenu* m_symbolMenu = nullptr;
    QMenu* m_mathMenu = nullptr;
    QPointer<QWidget> m_lastTextField;
    std::array<MMathTextSyntaxHighlighter*, 6> m_highlighters = {};
    bool m_textEditsReconnected = false;
};
