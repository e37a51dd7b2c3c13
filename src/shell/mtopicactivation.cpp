/*
 * Opens the topic behind a catalogue row: the row yields a runtime class, the class yields a
 * generator, and the generator's options dialog decides whether the document receives it. Rows
 * without a usable class end in a message or notice instead. A generator is owned here until it is
 * appended to the document's sets; a cancelled one is deleted here.
 */
#include "mtopicactivation.h"

#include "cobject.h"
#include "mdocument.h"
#include "mgenerator.h"
#include "mglobalobject.h"
#include "mjustaheadingdlg.h"
#include "mpreferences.h"
#include "mqueryoptions.h"
#include "mtopiccatalogue.h"
#include "prompts.h"

#include <QCoreApplication>
#include <QListWidgetItem>

namespace {

QString productName()
{
    return MGlobalObject::application().programInfo().fullNameTranslated;
}

void showHeadingNotice(QWidget* parent)
{
    if (MPreferences::global().warnOnHeadingClick == 0)
        return;
    MJustAHeadingDlg notice(parent);
    notice.exec();
}

} // namespace

void activateTopicItem(QListWidgetItem* item, MDocument& document, QWidget* parent)
{
    if (!item)
        return;
    CRuntimeClass* record = MTopicCatalogue::topicClass(item);
    // Tested before the heading case, because an unavailable row has a null class too and would
    // otherwise get the heading notice.
    if (!record && MTopicCatalogue::isUnavailableTopic(item)) {
        promptMessage(parent, QMessageBox::Information, productName(),
                      QCoreApplication::translate("MainWindow", "\"%1\" is not available yet.")
                          .arg(item->text().trimmed()),
                      QMessageBox::Ok);
        return;
    }
    if (!record) {
        showHeadingNotice(parent);
        return;
    }

    // An object of some other family is as useless as none.
    CObject* object = record->createObject();
    auto* generator = dynamic_cast<MGenerator*>(object);
    if (!generator) {
        // Deleting null is harmless, so this serves both a failed creation and an object of the
        // wrong family.
        delete object;
        promptMessage(parent, QMessageBox::Warning, productName(),
                      QCoreApplication::translate("MainWindow",
                                                  "Could not create question generator. The topic may be unavailable."),
                      QMessageBox::Ok);
        return;
    }

    int count = 0;
    while (generator) {
        generator->setAnswersRevealed(document.answersRevealed() ? 1 : 0);
        const int result = generator->runOptionsDialog(0, 1, count, CString("Add && Continue"));
        if (result != QDialog::Accepted && result != MQueryOptions::ResultAddAndContinue) {
            delete generator;
            break;
        }
        document.sets().addTail(generator);
        document.renumberQuestionSets();
        document.setModified(true);
        if (result == QDialog::Accepted)
            break;

        // The generator just appended stays with the document; the loop goes on with the copy and
        // ends if there is none.
        generator = MDocument::copyForNextSet(generator, &count);
    }
    QCoreApplication::processEvents();
}
