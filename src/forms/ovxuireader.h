#pragma once

#include <QString>

class OvxFormRecord;
class QIODevice;

// The form builder: reads a Qt Designer form description and builds the record's control tree
// from it, with the object names, kinds, texts, items, states, ranges, layout attributes and
// radio groups of the widgets that the form's generated setup makes. Fills the record's named
// nodes and button-box name. False (with a message) for a description that cannot be read.
bool readUiForm(QIODevice* device, OvxFormRecord* record, QString* error = nullptr);
bool readUiForm(const QString& path, OvxFormRecord* record, QString* error = nullptr);
