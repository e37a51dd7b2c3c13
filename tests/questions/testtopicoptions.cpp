/*
 * Provides an options dialog built from a test form, and a question generator that works either
 * with that dialog or as a settings-only copy without one. Values pass between the form's nodes
 * and the dialog's fields in exchangeData(), and between those fields and the generator's
 * firstValue and multipleChoice. A generator with a dialog takes level and question type from it
 * for each question; a copy uses its own fields plus the counter and plan in the script that
 * copies() returns. Threads share that script, so its mutex is held wherever its members are read
 * or written.
 */
#include "testtopicoptions.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ui_testtopicoptions.h"

#include <QCoreApplication>
#include <QThread>

TestTopicOptions::TestTopicOptions(QWidget* parent) : MStandardQueryOptions(parent)
{
    // Runs once per process, before the first assembleHostForm() call, so the factory is already
    // set when a form is assembled.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("TestTopicOptions"), uicFormFactory<Ui::TestTopicOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/testforms/testtopicoptions.ui"));
    // The presets 1, 5 and 10 below stay within this range.
    findFormNode(QStringLiteral("level"))->setRange(1, 10);
    initCommonControls();
}

TestTopicOptions::~TestTopicOptions()
{
    releaseHostForm(m_record);
}

OvxForm* TestTopicOptions::form() const
{
    return m_record->form();
}

void TestTopicOptions::exchangeData(const ExchangeContext& context)
{
    MStandardQueryOptions::exchangeData(context);
    exchangeCheck(context, findFormNode(QStringLiteral("showWork")), showWork);
    exchangeCurrentIndex(context, findFormNode(QStringLiteral("numberKind")), numberKind);
    exchangeValue(context, findFormNode(QStringLiteral("level")), level);
    exchangeText(context, findFormNode(QStringLiteral("note")), note);
}

void TestTopicOptions::setEasyOptions()
{
    level = 1;
    numberKind = 0;
}

void TestTopicOptions::setMediumOptions()
{
    level = 5;
    numberKind = 1;
}

void TestTopicOptions::setHardOptions()
{
    level = 10;
    numberKind = 2;
}

void TestTopicOptions::optionsChanged()
{
    transferData(true);
    findFormNode(QStringLiteral("rangeLabel"))->setText(QStringLiteral("(\u00B1%1)").arg(level));
    updateExamples();
}

TopicTestGenerator::TopicTestGenerator(QWidget* dialogParent)
{
    // m_dialog stays null here, and that null is how the other methods recognise a copy.
    if (constructingSettingsOnly()) {
        m_copy = true;
        QMutexLocker lock(&copies().mutex);
        ++copies().alive;
        return;
    }
    {
        // alive is not reset: copies from an earlier set may still exist, and their destructors
        // will subtract from it.
        CopyScript& script = copies();
        QMutexLocker lock(&script.mutex);
        script.counter = 0;
        script.plan.clear();
        script.onGenerate = nullptr;
        script.generated = 0;
        script.deletedElsewhere = 0;
    }
    m_dialog = new TestTopicOptions(dialogParent);
    m_dialog->setGenerator(this);
    m_optionsDialog = m_dialog;
    settingsToDialog();
}

TopicTestGenerator::CopyScript& TopicTestGenerator::copies()
{
    static CopyScript script;
    return script;
}

int TopicTestGenerator::copiesGenerated()
{
    QMutexLocker lock(&copies().mutex);
    return copies().generated;
}

int TopicTestGenerator::copiesAlive()
{
    QMutexLocker lock(&copies().mutex);
    return copies().alive;
}

int TopicTestGenerator::copiesCounter()
{
    QMutexLocker lock(&copies().mutex);
    return copies().counter;
}

TopicTestGenerator::~TopicTestGenerator()
{
    if (m_copy) {
        QMutexLocker lock(&copies().mutex);
        --copies().alive;
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            ++copies().deletedElsewhere;
    }
    // If the dialog's parent deleted it first, the QPointer is null and this delete does nothing.
    delete m_dialog;
}

CRuntimeClass* TopicTestGenerator::classRecord()
{
    static CRuntimeClass record("TopicTestGenerator", "MGenerator",
                                []() -> CObject* { return new TopicTestGenerator; }, 1);
    return &record;
}

MExpQuestion* TopicTestGenerator::generateQuestion()
{
    if (!m_dialog) {
        CopyScript& script = copies();
        std::function<void()> hook;
        {
            // The hook is copied out and run unlocked, so it can call copiesGenerated() and the
            // like without blocking on the mutex.
            QMutexLocker lock(&script.mutex);
            hook = script.onGenerate;
        }
        if (hook)
            hook();
        // Held until counter and plan are written back, so two copies cannot start from the same
        // counter.
        QMutexLocker lock(&script.mutex);
        counter = script.counter;
        plan = script.plan;
        options.firstValue = firstValue;
        options.multipleChoice = multipleChoice;
        m_directions = CString(QStringLiteral("Find each sum (from %1).").arg(firstValue));
        MExpQuestion* question = TestGenerator::generateQuestion();
        script.counter = counter;
        script.plan = plan;
        ++script.generated;
        return question;
    }
    if (onGenerate)
        onGenerate();
    options.firstValue = m_dialog->level;
    options.multipleChoice = m_dialog->questionType();
    // Like a topic that names its number range in the directions.
    m_directions = CString(QStringLiteral("Find each sum (from %1).").arg(m_dialog->level));
    return TestGenerator::generateQuestion();
}

void TopicTestGenerator::settingsToDialog()
{
    if (!m_dialog)
        return;
    m_dialog->level = firstValue;
    m_dialog->setQuestionType(multipleChoice);
}

void TopicTestGenerator::settingsFromDialog()
{
    if (!m_dialog)
        return;
    firstValue = m_dialog->level;
    multipleChoice = m_dialog->questionType();
}

QByteArray TopicTestGenerator::dialogSettingsSnapshot()
{
    // The fields borrow the dialog's values for the snapshot. With firstValue 3 and level 5,
    // settingsSnapshot() runs with 5, and firstValue is 3 again on return.
    const int ownFirst = firstValue;
    const int ownType = multipleChoice;
    settingsFromDialog();
    const QByteArray bytes = settingsSnapshot();
    firstValue = ownFirst;
    multipleChoice = ownType;
    return bytes;
}
