// libFuzzer target: opening an assignment.
//
// Input: one flag byte, then the data. Flag bit 0 clear: the data is a whole assignment file
// (MDocument::loadFromBytes, the legacy layouts first). Set: the data is an uncompressed body
// (MDocument::loadBody), which the file's checksum would otherwise keep mutations away from.
// Run with --write-seeds=DIR to write a few valid inputs to start from.
#include "documentclasses.h"
#include "mdocument.h"
#include "mexpquestion.h"
#include "mpreferences.h"
#include "mreadonlygenerator.h"
#include "prompts.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_document: %s\n", what);
    std::abort();
}

void check(bool condition, const char* what)
{
    if (!condition)
        fail(what);
}

std::unique_ptr<MDocument> newDocument()
{
    auto document = std::make_unique<MDocument>();
    document->reset();
    return document;
}

// A read-only set holding n empty questions.
MReadOnlyGenerator* readOnlySet(int n)
{
    auto* set = new MReadOnlyGenerator;
    for (int i = 0; i < n; ++i) {
        MExpQuestion* question = set->generateQuestion();
        question->setIdentityConstants(1, i, 0, 0, 0, 0, 0);
        if (!set->addQuestionIfAcceptable(question))
            delete question;
    }
    return set;
}

void writeSeed(const QString& folder, const char* name, char flag, const QByteArray& bytes)
{
    QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
    const QByteArray input = QByteArray(1, flag) + bytes;
    if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size())
        fail("cannot write a seed");
}

void writeSeeds(const QString& folder)
{
    if (!QDir().mkpath(folder))
        fail("cannot create the seed folder");
    auto empty = newDocument();
    QByteArray bytes;
    check(empty->storeToBytes(bytes), "storing an empty document failed");
    writeSeed(folder, "empty", 0, bytes);
    writeSeed(folder, "empty-body", 1, empty->storeBody());

    auto full = newDocument();
    full->sets().addTail(readOnlySet(3));
    full->sets().addTail(readOnlySet(1));
    full->setPageSizeCode(7);
    full->setOrientation(1);
    full->heading().title = "Seed";
    check(full->storeToBytes(bytes), "storing a document failed");
    writeSeed(folder, "sets", 0, bytes);
    writeSeed(folder, "sets-body", 1, full->storeBody());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Sets build their options dialogs: widgets need the application object.
    static int qtArgc = 1;
    static char qtName[] = "fuzz_document";
    static char* qtArgv[] = {qtName, nullptr};
    static QApplication app(qtArgc, qtArgv);
    registerDocumentClasses();
    MPreferences::global().setDefaults();
    setMessagePrompt([](QWidget*, QMessageBox::Icon, const QString&, const QString&, QMessageBox::StandardButtons) {
        return QMessageBox::Ok;
    });
    MDocument::setReadOnlyNoticePrompt([](QWidget*) {});
    for (int i = 1; i < *argc; ++i) {
        const char* arg = (*argv)[i];
        if (std::strncmp(arg, "--write-seeds=", 14) == 0) {
            writeSeeds(QString::fromLocal8Bit(arg + 14));
            std::exit(0);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    auto document = newDocument();
    const bool loaded = (data[0] & 1) ? document->loadBody(bytes, true) : document->loadFromBytes(bytes);
    if (!loaded) {
        // A failed load leaves the fresh document as it was.
        check(document->sets().isEmpty(), "a failed load left sets behind");
        return 0;
    }

    // Whatever opened stores again, and what that stored opens to the same document.
    QByteArray stored;
    check(document->storeToBytes(stored), "a loaded document does not store");
    auto again = newDocument();
    check(again->loadFromBytes(stored), "a stored document does not load");
    check(again->serviceBytes() == document->serviceBytes(), "store and load changed the document");
    return 0;
}
