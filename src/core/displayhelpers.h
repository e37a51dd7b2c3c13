#pragma once

#include <functional>

class QString;
class QUrl;
class QWidget;

// Wait cursor around long document operations: setWaitCursor pushes it as the override cursor,
// restoreCursor pops it again.
void setWaitCursor();
void restoreCursor();

// Base address of the online help; a topic's page is this followed by the topic's fragment.
inline constexpr char helpBaseAddress[] = "https://help.velto.invalid/";

// Opens the help page of a topic in the desktop's browser: 0 home, 1 custom questions,
// 2 question graphs, 3 choice graphs, 4 graphs. Any other topic opens nothing. False when
// nothing was opened.
bool openHelpPage(int topic);
// The address openHelpPage opens for a topic; empty for any other topic.
QString helpPageAddress(int topic);
// Opens any web page in the desktop's browser; false when nothing was opened.
bool openWebPage(const QUrl& url);

// What openHelpPage and openWebPage use to open an address; QDesktopServices::openUrl unless
// replaced. It returns false when the page could not be opened. An empty function brings the
// default back.
using MHelpPageOpener = std::function<bool(const QUrl&)>;
void setHelpPageOpener(MHelpPageOpener opener);

// Gives every tool button below the widget the push-button palette with an accent colour
// derived from its button colour: lighter in a dark colour scheme, darker in a light one.
void refreshToolButtonPalette(QWidget* widget);
