#include "prompts.h"

#include <QFileDialog>

namespace {

MSaveFileNamePrompt& saveFileNamePrompt()
{
    static MSaveFileNamePrompt prompt;
    return prompt;
}

MMessagePrompt& messagePrompt()
{
    static MMessagePrompt prompt;
    return prompt;
}

} // namespace

QString promptSaveFileName(QWidget* parent, const QString& caption, const QString& proposedName, const QString& filter)
{
    if (const MSaveFileNamePrompt& prompt = saveFileNamePrompt())
        return prompt(parent, caption, proposedName, filter);
    return QFileDialog::getSaveFileName(parent, caption, proposedName, filter);
}

QMessageBox::StandardButton promptMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                          const QString& text, QMessageBox::StandardButtons buttons)
{
    if (const MMessagePrompt& prompt = messagePrompt())
        return prompt(parent, icon, title, text, buttons);
    QMessageBox box(icon, title, text, buttons, parent);
    return QMessageBox::StandardButton(box.exec());
}

void setSaveFileNamePrompt(MSaveFileNamePrompt prompt)
{
    saveFileNamePrompt() = std::move(prompt);
}

void setMessagePrompt(MMessagePrompt prompt)
{
    messagePrompt() = std::move(prompt);
}
