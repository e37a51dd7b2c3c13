#pragma once

class MDocument;
class QListWidgetItem;
class QWidget;

// Activation of a topic catalogue row: a row without a generator class shows the heading notice
// (while the "WarnOnHeadingClick" preference asks for it); otherwise a new set of the row's class
// runs its options dialog and, when accepted with questions, is appended to the document, renumbered
// and marked modified. "Add && Continue" repeats with a copy of the set just added (same settings,
// the same number of questions proposed). parent is the parent of the notice and the warning.
void activateTopicItem(QListWidgetItem* item, MDocument& document, QWidget* parent);
