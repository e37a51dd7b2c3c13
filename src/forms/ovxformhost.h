#pragma once

class OvxForm;
class OvxWidget;
class QObject;

// Mixin of the dialogs and pages that take form events; placed after the dialog's Qt base.
class OvxFormHost
{
public:
    virtual ~OvxFormHost();
    // A change of the node; hosts dispatch on its object name.
    virtual void onFormEvent(OvxWidget* node, int event) = 0;
    // Hosts with something to intercept return true once handled.
    virtual bool formHook(OvxWidget* node, int event);
};

// The process-wide table of hosted forms (GUI thread only).
void registerHostForm(const QObject* host, OvxForm* form);
void unregisterHostForm(const QObject* host);
OvxForm* hostForm(const QObject* host);

// True when dialogs run on their control trees alone, without Qt forms (tests set it).
bool formWidgetsSuppressed();
void setFormWidgetsSuppressed(bool suppressed);
