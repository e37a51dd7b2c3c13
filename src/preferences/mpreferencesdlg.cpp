/*
 * Runs eight pages over m_edited, a copy of the global preferences taken when the dialog is built.
 * Each page writes into that copy at once through the pointer it was given. accept asks the pages
 * in order, and only when none refuses does QDialog emit accepted, which leads to wasAccepted.
 * That compares the copy with the old global values, overwrites them, updates the document and the
 * sign-in, and saves. Rejecting leaves the global values as they were.
 */
#include "mpreferencesdlg.h"

#include "mdocument.h"
#include "mheading.h"
#include "mlumointerface.h"
#include "mpreferencepagechoices.h"
#include "mpreferencepagefunctions.h"
#include "mpreferencepagegeneral.h"
#include "mpreferencepageheading.h"
#include "mpreferencepagelayout.h"
#include "mpreferencepagelumo.h"
#include "mpreferencepagemargins.h"
#include "mpreferencepageproblems.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "preferencehooks.h"
#include "ui_mpreferencesdlg.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QStackedWidget>

namespace {

// The document's heading and a default heading, compared as the heading rule does: the version
// identifier is left out.
bool preferencesDlgSameHeading(const MHeading& heading, const MHeading& defaultHeading)
{
    // Works on a copy so that the caller's default heading keeps its own version.
    MHeading other = defaultHeading;
    other.version = heading.version;
    return !heading.differs(other);
}

} // namespace

MPreferencesDlg::MPreferencesDlg(QWidget* parent) : QDialog(parent), m_edited(MPreferences::global())
{
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MPreferencesDlg"), uicFormFactory<Ui::MPreferencesDlg, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/preferences/mpreferencesdlg.ui"));

    OvxWidget* list = m_record->node(QStringLiteral("listWidget"));
    OvxWidget* stack = m_record->node(QStringLiteral("stackedWidget"));
    // Cleared while the two are not yet connected, so neither starts with a selection.
    list->setCurrentIndex(-1);
    stack->setCurrentIndex(-1);
    // Either cast gives null when the node has no widget of that type, and the code below copes
    // with both cases.
    auto* listWidget = qobject_cast<QListWidget*>(list->boundWidget());
    auto* stackWidget = qobject_cast<QStackedWidget*>(stack->boundWidget());
    if (auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
        connect(buttons, &QDialogButtonBox::accepted, this, &MPreferencesDlg::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &MPreferencesDlg::reject);
        if (QAbstractButton* restore = buttons->button(QDialogButtonBox::RestoreDefaults))
            connect(restore, &QAbstractButton::clicked, this, &MPreferencesDlg::onRestoreDefaults_clicked);
    }
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // In list order; the first page added becomes the stack's current one.
    m_pages = {new MPreferencePageGeneral(&m_edited, this),  new MPreferencePageHeading(&m_edited, this),
               new MPreferencePageChoices(&m_edited, this),  new MPreferencePageMargins(&m_edited, this),
               new MPreferencePageLayout(&m_edited, this),   new MPreferencePageFunctions(&m_edited, this),
               new MPreferencePageProblems(&m_edited, this), new MPreferencePageLumo(&m_edited, this)};
    // Pages are added in m_pages order, so a stack index is also an index into m_pages.
    // currentPage and setCurrentPage depend on this, as does the list's row connection.
    for (MPreferencePage* page : std::as_const(m_pages))
        stack->addPage(page);
    if (!stackWidget) {
        // The pages are not laid out in a stack: only the current one shows.
        for (int i = 1; i < m_pages.size(); ++i)
            m_pages.at(i)->hide();
    }

    if (listWidget) {
        // Measured in the list's own font, with the trailing letters as spare room beside the page
        // title.
        listWidget->setMinimumWidth(
            QFontMetrics(listWidget->font()).horizontalAdvance(QStringLiteral("Default Page Settings xxxxxxx")));
        // One way only: nothing moves the list when the stack changes.
        if (stackWidget)
            connect(listWidget, &QListWidget::currentRowChanged, stackWidget, &QStackedWidget::setCurrentIndex);
    }
    connect(this, &QDialog::accepted, this, &MPreferencesDlg::wasAccepted);
    // The global scheme is still the old one here, because m_edited is copied over it only on
    // acceptance.
    connect(this, &QDialog::rejected, this,
            [] { applyPreferenceColorScheme(MPreferences::global().colorScheme); });
    adjustSize();
}

// The pages point into m_edited. Left to the QWidget destructor, they would be deleted after
// m_edited and the form record were gone. Deleting a child takes it off its parent's list, so none
// is deleted twice.
MPreferencesDlg::~MPreferencesDlg()
{
    // The pages go first: some store a setting of their own as they close.
    qDeleteAll(m_pages);
    m_pages.clear();
    releaseHostForm(m_record);
}

MPreferencePage* MPreferencesDlg::currentPage() const
{
    const int index = m_record->node(QStringLiteral("stackedWidget"))->currentIndex();
    // An index of -1, meaning no current page, gives null.
    return index >= 0 && index < m_pages.size() ? m_pages.at(index) : nullptr;
}

void MPreferencesDlg::setCurrentPage(int index)
{
    m_record->node(QStringLiteral("stackedWidget"))->setCurrentIndex(index);
}

void MPreferencesDlg::accept()
{
    for (int i = 0; i < m_pages.size(); ++i) {
        // Stops at the first page that refuses, so later pages are not asked. Only the stack moves
        // to that page, not the list's selected row.
        if (!m_pages.at(i)->okToAccept()) {
            setCurrentPage(i);
            return;
        }
    }
    QDialog::accept();
}

void MPreferencesDlg::wasAccepted()
{
    MPreferences& global = MPreferences::global();
    MDocument* document = MDocument::application();

    // Both headings are built before global is overwritten below, because the old defaults are
    // needed for the comparison.
    const MHeading oldHeading = MHeading::fromPreferences(global);
    const MHeading newHeading = MHeading::fromPreferences(m_edited);
    // The document follows the new default heading only if it still carried the old one. A heading
    // changed for this document alone is kept.
    if (document && preferencesDlgSameHeading(document->heading(), oldHeading)
        && !preferencesDlgSameHeading(newHeading, oldHeading))
        document->setHeading(newHeading);

    // These flags compare old with new, so they have to be taken before the assignment to global.
    const bool numChoicesChanged = m_edited.numChoices != global.numChoices;
    const bool lettersChanged = m_edited.letters.toByteArray() != global.letters.toByteArray();
    const bool tightLayoutChanged = m_edited.tightLayout != global.tightLayout;
    // Compared as on or off, so a change from 1 to 2 does not count.
    const bool signInChanged = (m_edited.lumoRememberEmail != 0) != (global.lumoRememberEmail != 0)
                            || (m_edited.lumoAutoSignOut != 0) != (global.lumoAutoSignOut != 0);

    // From here on global holds the new values, which the steps below pass on.
    global = m_edited;

    if (document) {
        document->setTightLayout(global.tightLayout);
        if (tightLayoutChanged)
            document->notifyDocumentChanged();
        // When both the count and the letters change, the sets are renumbered after the new count
        // is in place. Either change marks the document as modified; a new layout alone does not
        // do so here.
        if (numChoicesChanged) {
            document->setNumChoicesAll(global.numChoices);
            if (lettersChanged)
                document->renumberQuestionSets();
            document->setModified(true);
        } else if (lettersChanged) {
            document->renumberQuestionSets();
            document->setModified(true);
        }
    }

    if (signInChanged) {
        // With no instance there is no session to update, and the new values are still saved
        // below.
        if (MLumoInterface* lumo = MLumoInterface::instance())
            lumo->applyPreferences();
    }

    global.save();
}

void MPreferencesDlg::onRestoreDefaults_clicked()
{
    // Resets the visible page only, and only in the edited copy, so Cancel still undoes it.
    if (MPreferencePage* page = currentPage())
        page->restoreDefaults();
}
