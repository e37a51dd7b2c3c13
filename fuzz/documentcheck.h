// The document target's rules for one input (see fuzzcheck.h).
//
// Input: one flag byte, then the data. Flag bit 0 clear: the data is a whole assignment file
// (MDocument::loadFromBytes, the legacy layouts first). Set: the data is an uncompressed body
// (MDocument::loadBody), which the file's checksum would otherwise keep mutations away from.
// Needs the application object, the document, topic and custom question classes registered (stored
// sets become live sets again) and silent prompts (setUpDocumentChecks).
#pragma once

#include "customquestionclasses.h"
#include "documentclasses.h"
#include "fuzzcheck.h"
#include "mdocument.h"
#include "mpreferences.h"
#include "prompts.h"
#include "topicclasses.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>

#include <cstdint>
#include <memory>

namespace fuzzcheck {

inline std::unique_ptr<MDocument> newCheckDocument()
{
    auto document = std::make_unique<MDocument>();
    document->reset();
    return document;
}

inline void setUpDocumentChecks()
{
    // The classes the program registers at start-up, so every stored set becomes a live set.
    registerDocumentClasses();
    registerTopicClasses();
    registerCustomQuestionClasses();
    MPreferences::global().setDefaults();
    setMessagePrompt([](QWidget*, QMessageBox::Icon, const QString&, const QString&, QMessageBox::StandardButtons) {
        return QMessageBox::Ok;
    });
    MDocument::setReadOnlyNoticePrompt([](QWidget*) {});
}

inline void checkDocumentInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    // Topic sets hand their options dialogs to deleteLater; there is no event loop to delete them.
    struct DeferredDeletes
    {
        ~DeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    } deferredDeletes;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    auto document = newCheckDocument();
    const bool loaded = (data[0] & 1) ? document->loadBody(bytes, true) : document->loadFromBytes(bytes);
    if (!loaded) {
        // A failed load leaves the fresh document as it was.
        check(document->sets().isEmpty(), "a failed load left sets behind");
        return;
    }

    // Whatever opened stores again, and what that stored opens to the same document.
    QByteArray stored;
    check(document->storeToBytes(stored), "a loaded document does not store");
    auto again = newCheckDocument();
    check(again->loadFromBytes(stored), "a stored document does not load");
    check(again->serviceBytes() == document->serviceBytes(), "store and load changed the document");
}

} // namespace fuzzcheck
