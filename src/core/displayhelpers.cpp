/*
 * Wraps Qt's desktop services for cursors, web pages and tool-button colours. A help topic becomes
 * a fragment, then a full address, then a QUrl that takes the same opening step as other web
 * pages. That step consults one process-wide function, so setHelpPageOpener affects help topics
 * and plain URLs alike.
 */
#include "displayhelpers.h"

#include "colorscheme.h"

#include <QApplication>
#include <QBrush>
#include <QCursor>
#include <QDesktopServices>
#include <QPalette>
#include <QString>
#include <QToolButton>
#include <QUrl>
#include <QWidget>

namespace {

MHelpPageOpener& helpPageOpener()
{
    static MHelpPageOpener opener;
    return opener;
}

const char* helpPageFragment(int topic)
{
    switch (topic) {
    case 0:
        return "#/home";
    case 1:
        return "#/features/custom-question";
    case 2:
        return "#/features/configure-question-graph";
    case 3:
        return "#/features/configure-choice-graph";
    case 4:
        return "#/features/graph";
    default:
        return nullptr;
    }
}

} // namespace

void setWaitCursor()
{
    // Override cursors stack, so two nested calls need two restoreCursor calls before the normal
    // cursor returns.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void restoreCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

QString helpPageAddress(int topic)
{
    // A null fragment gives a null QString, which openHelpPage takes as nothing to open: topic 7
    // stops there, topic 4 goes on.
    const char* fragment = helpPageFragment(topic);
    return fragment ? QString::fromLatin1(helpBaseAddress) + QLatin1String(fragment) : QString();
}

bool openHelpPage(int topic)
{
    const QString address = helpPageAddress(topic);
    if (address.isEmpty())
        return false;
    return openWebPage(QUrl(address));
}

bool openWebPage(const QUrl& url)
{
    if (!url.isValid())
        return false;
    if (const MHelpPageOpener& opener = helpPageOpener())
        return opener(url);
    return QDesktopServices::openUrl(url);
}

void setHelpPageOpener(MHelpPageOpener opener)
{
    helpPageOpener() = std::move(opener);
}

void refreshToolButtonPalette(QWidget* widget)
{
    if (widget == nullptr)
        return;
    const QList<QToolButton*> buttons = widget->findChildren<QToolButton*>();
    if (buttons.isEmpty())
        return;

    QPalette palette = QApplication::palette("QPushButton");
    const QColor button = palette.color(QPalette::Button);
    // lighter(150) multiplies the HSV value by 1.5 and darker(114) divides it by 1.14, so a light
    // grey of 240 becomes about 210.
    const QColor accent = platformIsDarkColorScheme() ? button.lighter(150) : button.darker(114);
    palette.setBrush(accentColorRole, QBrush(accent, Qt::SolidPattern));
    for (QToolButton* toolButton : buttons)
        toolButton->setPalette(palette);
}
