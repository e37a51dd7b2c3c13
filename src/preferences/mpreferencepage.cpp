/*
 * Gives preference pages their inherited behaviour, with nothing to restore and acceptance
 * allowed, and derives dark picture paths.
 */
#include "mpreferencepage.h"

MPreferencePage::MPreferencePage(MPreferences* edited, QWidget* parent) : QWidget(parent), m_preferences(edited)
{
}

MPreferencePage::~MPreferencePage() = default;

void MPreferencePage::restoreDefaults()
{
}

bool MPreferencePage::okToAccept()
{
    return true;
}

QString darkPicturePath(const QString& lightPath)
{
    // The last dot counts: "a.b.png" becomes "a.b Dark.png", and "icon" becomes "icon Dark".
    const qsizetype dot = lightPath.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return lightPath + QStringLiteral(" Dark");
    return lightPath.left(dot) + QStringLiteral(" Dark") + lightPath.mid(dot);
}
