/*
 * Lets the user choose between a spacious and a tight layout with two picture buttons, stored as 0
 * or 1 in tightLayout. The constructor assembles the form before it touches the icons or the
 * checked state, since both are reached through m_record. Later colour scheme changes swap the
 * icons only and leave the choice alone.
 */
#include "mpreferencepagelayout.h"

#include "colorscheme.h"
#include "mpreferences.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mpreferencepagelayout.h"

MPreferencePageLayout::MPreferencePageLayout(MPreferences* edited, QWidget* parent)
    : MPreferencePage(edited, parent)
    , m_spaciousPicture(QStringLiteral(":/res/Images/Layout Spacious.png"))
    , m_tightPicture(QStringLiteral(":/res/Images/Layout Tight.png"))
    , m_spaciousDarkPicture(QStringLiteral(":/res/Images/Layout Spacious Dark.png"))
    , m_tightDarkPicture(QStringLiteral(":/res/Images/Layout Tight Dark.png"))
{
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MPreferencePageLayout"), uicFormFactory<Ui::MPreferencePageLayout, QWidget>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/preferences/mpreferencepagelayout.ui"));
    // Only a dark start replaces the icons; otherwise those set by the form stay until the scheme
    // changes.
    if (platformIsDarkColorScheme())
        updateIcons(int(MColorScheme::Dark));
    if (MColorSchemeWatcher* watcher = MColorSchemeWatcher::application())
        connect(watcher, &MColorSchemeWatcher::colorSchemeChanged, this,
                [this](MColorScheme scheme) { updateIcons(int(scheme)); });
    checkLayout();
}

MPreferencePageLayout::~MPreferencePageLayout()
{
    releaseHostForm(m_record);
}

OvxWidget* MPreferencePageLayout::node(const char* name) const
{
    return m_record->node(QLatin1String(name));
}

// Any value other than 0 counts as tight, so a stored 2 checks that button and stays 2 until a
// click.
void MPreferencePageLayout::checkLayout()
{
    node(preferences()->tightLayout != 0 ? "tight" : "spacious")->setChecked(true);
}

// Sets both icons in either direction, so returning to a light scheme undoes the dark pictures.
void MPreferencePageLayout::updateIcons(int scheme)
{
    const bool dark = scheme == int(MColorScheme::Dark);
    node("spacious")->setIcon(dark ? m_spaciousDarkPicture : m_spaciousPicture);
    node("tight")->setIcon(dark ? m_tightDarkPicture : m_tightPicture);
}

// Takes just tightLayout from a temporary set of defaults; the other preferences keep their edits.
void MPreferencePageLayout::restoreDefaults()
{
    MPreferences defaults;
    defaults.setDefaults();
    preferences()->tightLayout = defaults.tightLayout;
    checkLayout();
}

void MPreferencePageLayout::on_spacious_clicked()
{
    preferences()->tightLayout = 0;
}

void MPreferencePageLayout::on_tight_clicked()
{
    preferences()->tightLayout = 1;
}

void MPreferencePageLayout::onFormEvent(OvxWidget* changed, int)
{
    if (!changed)
        return;
    // Selects the slot by object name; a widget with another name changes nothing.
    if (changed->objectName() == QLatin1String("spacious"))
        on_spacious_clicked();
    else if (changed->objectName() == QLatin1String("tight"))
        on_tight_clicked();
}
