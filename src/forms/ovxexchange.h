#pragma once

#include "cstring.h"

class OvxWidget;
class QComboBox;
class QLineEdit;
class QRadioButton;

// Direction of one field <-> control exchange: saving reads controls into fields, loading
// (saving false) puts fields into controls.
struct ExchangeContext
{
    explicit ExchangeContext(bool saving = false) : saving(saving) {}
    bool saving;
};

// Exchange on control nodes; a null node is skipped.
void exchangeCurrentIndex(const ExchangeContext& context, OvxWidget* node, int& field);
void exchangeCheck(const ExchangeContext& context, OvxWidget* node, int& field);
void exchangeCheckFlag(const ExchangeContext& context, OvxWidget* node, bool& flag);
void exchangeRadioIndex(const ExchangeContext& context, OvxWidget* node, int& field);
void exchangeValue(const ExchangeContext& context, OvxWidget* node, int& field);
void exchangeTextAsInt(const ExchangeContext& context, OvxWidget* node, int& field);
void exchangeText(const ExchangeContext& context, OvxWidget* node, CString& field);

void setCurrentIndexQuietly(OvxWidget* node, int index);

// Exchange on plain Qt widgets (dialogs without control nodes); a null widget is skipped.
void exchangeRadioButtonIndex(const ExchangeContext& context, QRadioButton* button, int& field);
void exchangeLineEditInt(const ExchangeContext& context, QLineEdit* edit, int& field);
void setComboIndexQuietly(QComboBox* combo, int index);
void setLineEditTextQuietly(QLineEdit* edit, const CString& text);

// The radio button's group is its QButtonGroup or, without one, its run of consecutive sibling
// radio buttons. Index of the checked member: in a button group -3 when none is checked and -4
// when the checked button is not in the list; in a run -1 when several are checked, -2 when none is.
int radioGroupCheckedIndex(QRadioButton* button);
// Checks the member at the index; false (and nothing changes) when the index is out of range.
bool checkRadioGroupIndex(QRadioButton* button, int index);
