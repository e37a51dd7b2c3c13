/*
 * Builds the form that asks for a question count as a tree of named nodes, then ties its input
 * field to an integer validator whose verdict switches OK. Text changes reach
 * on_numQuestions_textChanged through onFormEvent or directly from setRange, and that slot judges
 * the text and fills the message line. Until setRange is called, the range is 1 to 100.
 * numQuestions only parses the field and does not check the range again.
 */
#include "mquerynumquestionsdlg.h"

#include "ovxform.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mquerynumquestionsdlg.h"

#include <QIntValidator>
#include <QLocale>

namespace {

const QString numQuestionsFormName = QStringLiteral("MQueryNumQuestionsDlg");

// The node names act as keys: the constructor, setRange, onFormEvent and updateColors look nodes
// up by these strings, so a renamed node must be renamed in those places too.
void buildNumQuestionsTree(OvxFormRecord* record)
{
    OvxForm* form = record->form();
    form->setObjectName(numQuestionsFormName);
    form->setClassName(numQuestionsFormName);
    form->setTitle(MQueryNumQuestionsDlg::tr("Change Assignment Length"));
    form->setLayoutFlag(2, true);

    OvxWidget* column = record->addNode(form, OvxWidget::VBoxLayout, QStringLiteral("verticalLayout"));
    record->addNode(column, OvxWidget::Label, QStringLiteral("label"),
                    MQueryNumQuestionsDlg::tr("Enter the total number of questions you would like the\n"
                                              "assignment to have:"));
    OvxWidget* row = record->addNode(column, OvxWidget::HBoxLayout, QStringLiteral("horizontalLayout"));
    record->addNode(row, OvxWidget::HSpacer, QStringLiteral("horizontalSpacer"));
    record->addNode(row, OvxWidget::LineEdit, QStringLiteral("numQuestions"));
    record->addNode(row, OvxWidget::HSpacer, QStringLiteral("horizontalSpacer_2"));
    // The constructor clears this text again, so it only holds the place of the message.
    record->addNode(column, OvxWidget::Label, QStringLiteral("errorMsg"), MQueryNumQuestionsDlg::tr("TextLabel"));

    record->addNode(column, OvxWidget::PlainWidget, QStringLiteral("buttonBox"));
    record->setButtonBoxName(QStringLiteral("buttonBox"));
}

} // namespace

MQueryNumQuestionsDlg::MQueryNumQuestionsDlg(QWidget* parent) : MFixedSizeDialog(parent)
{
    // m_record stays null until this call returns, while the text slot may already run inside it.
    // The slot's early return on a null m_validator therefore also keeps it away from m_record, so
    // the validator must be created after this line.
    m_record = attachBuiltForm<Ui::MQueryNumQuestionsDlg>(this, buildNumQuestionsTree);
    node("numQuestions")->setAccessibleName(tr("Number of questions:"));

    m_validator = new QIntValidator(1, 100, this);
    // Plain digits only, as numQuestions reads them: a locale's group separators or digits would
    // pass the validator and then read as 0.
    QLocale digitsOnly = QLocale::c();
    digitsOnly.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    m_validator->setLocale(digitsOnly);
    node("numQuestions")->setValidator(m_validator);
    node("errorMsg")->setText(QString());

    // The watcher reports only later changes, so the present scheme is applied by hand first.
    // Without a watcher the colour stays as set here.
    updateColors(platformColorScheme());
    if (MColorSchemeWatcher* watcher = MColorSchemeWatcher::application())
        connect(watcher, &MColorSchemeWatcher::colorSchemeChanged, this, &MQueryNumQuestionsDlg::updateColors);
}

MQueryNumQuestionsDlg::~MQueryNumQuestionsDlg()
{
    releaseHostForm(m_record);
}

OvxForm* MQueryNumQuestionsDlg::form() const
{
    return m_record->form();
}

OvxWidget* MQueryNumQuestionsDlg::node(const char* name) const
{
    return m_record->node(QLatin1String(name));
}

void MQueryNumQuestionsDlg::setRange(int minimum, int current, int maximum)
{
    // The range goes in before the text, because setting the text may trigger the slot. Going from
    // 10..50 to 1..20 with current 5, a text set first would be judged against 10 and would switch
    // the minimum message on for good.
    m_validator->setRange(minimum, maximum);
    OvxWidget* field = node("numQuestions");
    field->setValidatorRange(minimum, maximum);
    field->setText(QString::number(current));
    field->selectAll();
    // The line edit reports only a text that differs from the one it had, and a bare node reports
    // nothing; the reaction repeats harmlessly.
    on_numQuestions_textChanged(field->text());
}

int MQueryNumQuestionsDlg::numQuestions() const
{
    return node("numQuestions")->text().toInt(nullptr, 10);
}

void MQueryNumQuestionsDlg::onFormEvent(OvxWidget* changed, int)
{
    if (changed && changed->objectName() == QLatin1String("numQuestions"))
        on_numQuestions_textChanged(changed->text());
}

void MQueryNumQuestionsDlg::on_numQuestions_textChanged(const QString& text)
{
    // Connected while the form is set up, before the validator exists.
    if (!m_validator)
        return;
    // validate takes its arguments by non-const reference and may rewrite them, so it gets a copy.
    QString judged = text;
    int position = 0;
    // An Intermediate verdict does not count as acceptable: with the range 5..50, "3" could still
    // become "30", but OK stays disabled until it does.
    const bool acceptable = m_validator->validate(judged, position) == QValidator::Acceptable;
    if (OvxWidget* ok = m_record->buttonBoxNode(OvxFormRecord::ButtonBoxOk))
        ok->setEnabled(acceptable);

    bool isNumber = false;
    const int number = text.toInt(&isNumber, 10);
    // Only a real number below the minimum sets the flag; empty text or a number above the maximum
    // disables OK without a message. With a minimum of 5, typing "30" passes through "3", so the
    // message appears and stays although "30" enables OK.
    if (!acceptable && isNumber && number < m_validator->bottom())
        m_showMinimum = true;
    if (m_showMinimum)
        node("errorMsg")->setText(tr("Minimum is %1").arg(m_validator->bottom()));
}

void MQueryNumQuestionsDlg::updateColors(MColorScheme scheme)
{
    node("errorMsg")->setStyleSheet(scheme == MColorScheme::Dark ? QStringLiteral("QLabel { color:lightblue; }")
                                                                 : QStringLiteral("QLabel { color:blue; }"));
}
