/*
 * Lets the user edit a set's directions while a typeset preview follows the typing. An edit in the
 * editor node leads through onFormEvent or the textChanged slot to updatePreview, which builds a
 * math list and gives it to the preview widget. The stored directions stay as given until the
 * dialog is accepted, so a cancelled dialog leaves them alone. Palette changes take the same path,
 * because the text colour is part of the list.
 */
#include "mchangedirectionsdlg.h"

#include "mdocument.h"
#include "mgenerator.h"
#include "mmathlist.h"
#include "mmathlistwidget.h"
#include "mpaintcontext.h"
#include "msystemwatcher.h"
#include "ovxform.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mchangedirectionsdlg.h"

#include <QApplication>
#include <QPalette>

#include <cmath>

namespace {

const QString formName = QStringLiteral("MChangeDirectionsDlg");
const QString editorName = QStringLiteral("plainTextEdit");

// The editor's node name is the key by which editorText, setDirections and onFormEvent find it, so
// it must stay in step with them.
void buildTree(OvxFormRecord* record)
{
    OvxForm* form = record->form();
    form->setObjectName(formName);
    form->setClassName(formName);
    form->setTitle(MChangeDirectionsDlg::tr("Change Directions"));
    form->setLayoutFlag(2, true);

    OvxWidget* column = record->addNode(form, OvxWidget::VBoxLayout, QStringLiteral("verticalLayout"));
    column->setLayoutSpacing(6);
    record->addNode(column, OvxWidget::Label, QStringLiteral("label"), MChangeDirectionsDlg::tr("Directions:"));
    record->addNode(column, OvxWidget::PlainTextEdit, editorName)->setAccessibleName(MChangeDirectionsDlg::tr("Directions"));
    record->addNode(column, OvxWidget::Label, QStringLiteral("label_2"), MChangeDirectionsDlg::tr("Preview:"));

    record->addNode(column, OvxWidget::PlainWidget, QStringLiteral("buttonBox"));
    record->setButtonBoxName(QStringLiteral("buttonBox"));
}

} // namespace

MChangeDirectionsDlg::MChangeDirectionsDlg(QWidget* parent) : QDialog(parent)
{
    m_watcher = new MSystemWatcher(this, this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_record = attachBuiltForm<Ui::MChangeDirectionsDlg>(this, buildTree);
    // The form may already supply a widget named "preview"; otherwise one is created here, owned
    // by the dialog.
    m_preview = findChild<MMathListWidget*>(QStringLiteral("preview"));
    if (!m_preview) {
        m_preview = new MMathListWidget(this);
        m_preview->setObjectName(QStringLiteral("preview"));
    }

    connect(this, &QDialog::accepted, this, &MChangeDirectionsDlg::dialogAccepted);

    // Needs both the form record and the preview, since it reads the editor and sets the preview's
    // colours; it must stay below their setup.
    updateForDarkLightMode();
    connect(m_watcher, &MSystemWatcher::paletteChanged, this, &MChangeDirectionsDlg::updateForDarkLightMode);
}

MChangeDirectionsDlg::~MChangeDirectionsDlg()
{
    releaseHostForm(m_record);
}

OvxForm* MChangeDirectionsDlg::form() const
{
    return m_record->form();
}

CString MChangeDirectionsDlg::editorText() const
{
    return CString(m_record->node(editorName)->text());
}

void MChangeDirectionsDlg::onFormEvent(OvxWidget* node, int)
{
    if (node && node->objectName() == editorName)
        updatePreview(CString(node->text()));
}

void MChangeDirectionsDlg::setDirections(const CString& text)
{
    if (text == m_directions)
        return;
    // Stored before the editor changes, so a nested call with the same text returns at the test
    // above.
    m_directions = text;
    // A bound editor reports the change through on_plainTextEdit_textChanged as well.
    m_record->node(editorName)->setText(text.toQString());
    updatePreview(text);
}

void MChangeDirectionsDlg::on_plainTextEdit_textChanged()
{
    updatePreview(editorText());
}

void MChangeDirectionsDlg::dialogAccepted()
{
    m_directions = editorText();
}

void MChangeDirectionsDlg::updateForDarkLightMode()
{
    const QPalette palette = QApplication::palette("QDialog");
    m_preview->setBackgroundColor(palette.color(QPalette::Base).rgb());
    // Must precede updatePreview, which reads it. Red 255, green 128, blue 0 is held as
    // 0x000080FF.
    m_textColor = bgrFromColor(palette.color(QPalette::WindowText));
    updatePreview(editorText());
}

// Seven eighths of the printable width: the width the set's directions get on the page.
void MChangeDirectionsDlg::updatePreview(const CString& text)
{
    MMathList list;
    const MDocument* document = MDocument::application();
    const int printableWidth = document ? document->printableSize().width : 0;
    // A printable width of 10800 twips gives 10800 * 35 / 40 = 9450. Without an application
    // document the width passed on is 0.
    const int wrapWidth = int(std::lround(printableWidth * 35.0 / 40.0));
    list.setText(text, wrapWidth, nullptr);
    list.setFontWeight(700);
    list.setColor(m_textColor);
    // Shapes take their colour in RGB order, unlike the text, hence the conversion back.
    setShapesColor(list, colorFromBgr(m_textColor).rgb());
    m_preview->setList(list);
}

bool MChangeDirectionsDlg::changeSetDirections(MDocument& document, MGenerator* set, QWidget* parent, bool dontAsk)
{
    if (!set)
        return false;
    const CString oldDirections = set->effectiveDirections();
    MChangeDirectionsDlg dialog(parent);
    dialog.setDirections(oldDirections);
    // The accepted signal has run dialogAccepted before exec returns, so directions() already
    // holds the edited text. On cancel the && stops before the document is touched.
    return dialog.exec() == QDialog::Accepted
           && document.changeDirections(set, oldDirections, dialog.directions(), dontAsk);
}
