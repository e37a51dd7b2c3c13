// libFuzzer target: opening an assignment (the rules and the input's form are in documentcheck.h).
// Run with --write-seeds=DIR to write valid inputs of every layout the program reads.
#include "documentcheck.h"

#include "carchive.h"
#include "mexpquestion.h"
#include "mreadonlygenerator.h"
#include "mserializehelper.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <cstring>

using namespace fuzzcheck;

namespace {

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
    check(file.open(QIODevice::WriteOnly) && file.write(input) == input.size(), "cannot write a seed");
}

void writeMagic(CArchive& ar)
{
    for (quint32 magic : {8012006u, 3132007u, 8152008u, 4082010u})
        ar.writeInt32(qint32(magic));
}

// The older keyed layout: magic numbers, serial version 1, then a key/value list.
QByteArray keyedFile(int sets)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    writeMagic(ar);
    ar.writeInt32(1);
    CObList list;
    for (int i = 0; i < sets; ++i)
        list.addTail(readOnlySet(i + 1));
    MSerializeHelper helper;
    helper.addString("Title", "Keyed");
    helper.addString("Subtitle", "Old");
    helper.addInt("StartNum", 3);
    helper.addInt("DocVersion", 2);
    helper.addInt("IncludeNameLine", 1);
    helper.addRect("DesiredMargins", MIntRect(720, 720, 720, 720));
    helper.addSize("PageSize", MIntSize(10800, 14400));
    if (sets > 0)
        helper.addObject("GenericList", &list, false, 0);
    helper.store(ar);
    destroyOwningObList(&helper);
    destroyOwningObList(&list);
    ar.detach();
    return bytes;
}

// The oldest fixed record: a set list, then the page and heading fields.
QByteArray fixedFile(int sets)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    ar.writeCount(quint32(sets));
    for (int i = 0; i < sets; ++i) {
        std::unique_ptr<MReadOnlyGenerator> set(readOnlySet(i + 2));
        ar.writeObject(set.get());
    }
    ar.writeInt32(1);
    ar.writeInt32(7);
    ar.writePair(MIntSize(10800, 14400));
    ar.writePair(MIntSize(12240, 20160));
    ar.writeInt16(5);
    ar.writeInt16(2);
    ar.writeString("Unit 2");
    ar.writeString("Ratios");
    ar.writeInt32(4);
    for (qint32 flag : {1, 0, 1, 1})
        ar.writeInt32(flag);
    ar.writeRect(MIntRect(720, 1080, 900, 360));
    ar.writeRect(MIntRect(360, 360, 360, 360));
    ar.detach();
    return bytes;
}

void writeSeeds(const QString& folder)
{
    check(QDir().mkpath(folder), "cannot create the seed folder");
    auto empty = newCheckDocument();
    QByteArray bytes;
    check(empty->storeToBytes(bytes), "storing an empty document failed");
    writeSeed(folder, "empty", 0, bytes);
    writeSeed(folder, "empty-body", 1, empty->storeBody());

    auto full = newCheckDocument();
    full->sets().addTail(readOnlySet(3));
    full->sets().addTail(readOnlySet(1));
    full->setPageSizeCode(7);
    full->setOrientation(1);
    full->heading().title = "Seed";
    check(full->storeToBytes(bytes), "storing a document failed");
    writeSeed(folder, "sets", 0, bytes);
    writeSeed(folder, "sets-body", 1, full->storeBody());

    writeSeed(folder, "keyed", 0, keyedFile(0));
    writeSeed(folder, "keyed-set", 0, keyedFile(1));
    writeSeed(folder, "keyed-sets", 0, keyedFile(2));
    writeSeed(folder, "fixed", 0, fixedFile(0));
    writeSeed(folder, "fixed-set", 0, fixedFile(1));
    writeSeed(folder, "fixed-sets", 0, fixedFile(2));

    // Page, heading and numbering variants, each as a file and as a body.
    for (int variant = 0; variant < 6; ++variant) {
        auto document = newCheckDocument();
        for (int i = 0; i < variant % 3; ++i)
            document->sets().addTail(readOnlySet(variant + i));
        document->setPageSizeCode(variant);
        document->setOrientation(variant % 2);
        document->setStartNumber(1 + 10 * variant);
        document->setTightLayout(variant % 2);
        document->setVersionNumber(variant);
        document->setAnswersRevealed(variant >= 3);
        document->heading().title = CString(QStringLiteral("Test %1").arg(variant));
        document->heading().subtitle = variant % 2 ? "Unit caf\xc3\xa9" : "";
        document->heading().nameLabel = "Name";
        document->heading().dateLabel = variant > 2 ? "Date" : "";
        check(document->storeToBytes(bytes), "storing a document failed");
        const QByteArray name = "variant-" + QByteArray::number(variant);
        writeSeed(folder, name.constData(), 0, bytes);
        writeSeed(folder, (name + "-body").constData(), 1, document->storeBody());
    }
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
    setUpDocumentChecks();
    for (int i = 1; i < *argc; ++i) {
        const char* arg = (*argv)[i];
        if (std::strncmp(arg, "--write-seeds=", 14) == 0) {
            runOrAbort("fuzz_document", [arg] { writeSeeds(QString::fromLocal8Bit(arg + 14)); });
            std::exit(0);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return runOrAbort("fuzz_document", [data, size] { checkDocumentInput(data, size); });
}
