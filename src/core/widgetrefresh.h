#pragma once

class QLabel;
class QWidget;

// Sets the label's text anew so that its rich text is laid out with the current palette.
void refreshLabelText(QLabel* label);

// refreshLabelText for every label below the widget whose text holds a link.
void refreshLinkLabels(QWidget* widget);

// Refreshes the widget's link labels whenever the colour scheme changes, for the widget's lifetime;
// under the Windows 11 style also its tool-button palette, now and on every palette change.
void watchColorSchemeChanges(QWidget* widget);
