#pragma once

// A small topic options dialog on its own test form, and a test set that owns one: the questions
// it makes follow the dialog's level (first value) and question type.

#include "cstring.h"
#include "mstandardqueryoptions.h"
#include "testgenerator.h"

#include <QMutex>
#include <QPointer>

#include <functional>

class OvxForm;
class OvxFormRecord;

class TestTopicOptions : public MStandardQueryOptions
{
    Q_OBJECT

public:
    // Its control tree is read from its Designer form; without a Qt form when
    // formWidgetsSuppressed() is set.
    explicit TestTopicOptions(QWidget* parent = nullptr);
    ~TestTopicOptions() override;

    void exchangeData(const ExchangeContext& context) override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

    OvxForm* form() const;

    int showWork = 0;
    int numberKind = 0;
    int level = 3;
    CString note;

public slots:
    void optionsChanged() override;

private:
    OvxFormRecord* m_record = nullptr;
};

// Questions ask for the dialog's level + k plus 1, in the dialog's question type. A settings-only
// copy (what the dialog makes its examples on, on a worker) has no dialog and uses its own fields;
// the copies share one script, started afresh with every set made with a dialog.
class TopicTestGenerator : public TestGenerator
{
public:
    explicit TopicTestGenerator(QWidget* dialogParent = nullptr);
    ~TopicTestGenerator() override;

    static CRuntimeClass* classRecord();
    CRuntimeClass* runtimeClass() const override { return classRecord(); }

    MExpQuestion* generateQuestion() override;
    void settingsToDialog() override;
    void settingsFromDialog() override;
    QByteArray dialogSettingsSnapshot() override;
    bool hidesExamples() const override { return hideExamples; }

    TestTopicOptions* dialog() const { return m_dialog; }

    // The stored level is TestGenerator's firstValue; the question type its multipleChoice.
    bool hideExamples = false;
    // Runs at the start of every generateQuestion.
    std::function<void()> onGenerate;

    // What the copies share: k of the next question (counting on from copy to copy), the steps of
    // the next questions, a hook run at the start of each question on the copy's thread (outside the
    // lock), and how many questions the copies made.
    struct CopyScript
    {
        QMutex mutex;
        int counter = 0;
        QList<Step> plan;
        std::function<void()> onGenerate;
        int generated = 0;
        // Copies not yet deleted, and those deleted off the interface thread.
        int alive = 0;
        int deletedElsewhere = 0;
    };
    static CopyScript& copies();
    // Read under the script's lock.
    static int copiesGenerated();
    static int copiesCounter();
    static int copiesAlive();

private:
    QPointer<TestTopicOptions> m_dialog;
    bool m_copy = false;
};
