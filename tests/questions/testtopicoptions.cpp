#include "testtopicoptions.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ui_testtopicoptions.h"

TestTopicOptions::TestTopicOptions(QWidget* parent) : MStandardQueryOptions(parent)
{
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("TestTopicOptions"), uicFormFactory<Ui::TestTopicOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/testforms/testtopicoptions.ui"));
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
    m_dialog = new TestTopicOptions(dialogParent);
    m_dialog->setGenerator(this);
    m_optionsDialog = m_dialog;
    settingsToDialog();
}

TopicTestGenerator::~TopicTestGenerator()
{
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
    m_dialog->level = firstValue;
    m_dialog->setQuestionType(multipleChoice);
}

void TopicTestGenerator::settingsFromDialog()
{
    firstValue = m_dialog->level;
    multipleChoice = m_dialog->questionType();
}
