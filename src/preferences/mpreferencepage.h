#pragma once

#include <QWidget>

class MPreferences;

// A page of the preferences dialog. Every control writes into the dialog's edited copy of the
// preferences at once; the page never owns that copy.
class MPreferencePage : public QWidget
{
    Q_OBJECT

public:
    MPreferencePage(MPreferences* edited, QWidget* parent);
    ~MPreferencePage() override;

    MPreferences* preferences() const { return m_preferences; }

public slots:
    // Puts the page's own preferences in the copy back to their defaults and shows them.
    virtual void restoreDefaults();
    // False vetoes the acceptance of the whole dialog; a page that refuses says why itself.
    virtual bool okToAccept();

private:
    MPreferences* m_preferences;
};

// Light or dark pictures: the dark one of a light picture's path has " Dark" before the extension.
QString darkPicturePath(const QString& lightPath);
