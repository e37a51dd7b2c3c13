// libFuzzer target: opening an assignment (the rules and the input's form are in documentcheck.h).
// Run with --write-seeds=DIR to write valid inputs of every layout the program reads.
#include "documentcheck.h"

#include "fillset.h"

#include "carchive.h"
#include "customquestionset.h"
#include "mcustomquestionoptions.h"
#include "mexpquestion.h"
#include "mgenerator.h"
#include "mgraph.h"
#include "mlinegraph.h"
#include "mmathobject.h"
#include "mreadonlygenerator.h"
#include "mserializehelper.h"
#include "topicfamilies.h"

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

// A number-line math item, as stored files hold one (no operation makes one).
MMathObject lineGraphItem(MLineGraph line)
{
    QByteArray bytes;
    {
        CArchive ar(&bytes, CArchive::Store);
        ar.writeInt32(3);
        ar.writeInt32(MathObjectLineGraph);
        line.serialize(ar);
        for (qint32 style : {0, 0, 400, 0, 0})
            ar.writeInt32(style);
        ar.detach();
    }
    MMathObject item;
    CArchive ar(&bytes, CArchive::Load);
    item.serialize(ar);
    return item;
}

// A read-only set whose question carries a question graph, a number line and an answer graph,
// with a graph and a number line among its choices. The drawings arrive only with stored
// questions, so the question is read from bytes.
MReadOnlyGenerator* graphSet()
{
    MGraph graph;
    graph.addFunction(MGraphFunction(MExpression("x^2-2"), 0xFF0000, 18, 10, 70));
    graph.addVerticalLine(MVerticalLine(1, 0, 18, 10, 40));
    graph.addPoint(MGraphPoint(MOrderedPair(MExpression(1), MExpression(2)), 0xFF, 18, 10));
    MGraph answer(-2, 2, -2, 2, 1.0, 1.0);
    answer.addFunction(MGraphFunction(MExpression("-x+1"), 0xFF0000, 18, 20, 50));
    MLineGraph line;
    line.addInterval(MInterval(1, -3, 9999999.9, 0));
    line.addInterval(MInterval(0, -8, -5, 1));

    auto* set = new MReadOnlyGenerator;
    std::unique_ptr<MExpQuestion> made(set->generateQuestion());
    made->setIdentityConstants(1, 99, 0, 0, 0, 0, 0);
    made->setFormat(9);
    made->setChoice(0, MMathList(MMathObject(graph)), 1);
    made->setChoice(1, MMathList(lineGraphItem(line)), 0);
    for (int i = 2; i < 5; ++i)
        made->setChoice(i, MMathObject(MExpression(i)), 0);

    MMathList question = made->questionCopy();
    MMathList choices[5];
    MMathList special;
    QByteArray bytes;
    {
        CArchive ar(&bytes, CArchive::Store);
        made->MQuestion::serialize(ar);
        ar.writeInt32(4);
        question.serialize(ar);
        for (int i = 0; i < 5; ++i) {
            made->choiceAt(i, &choices[i]);
            choices[i].serialize(ar);
        }
        ar.writeInt32(made->correctChoice());
        ar.writeInt32(1);
        graph.serialize(ar);
        ar.writeInt32(1);
        line.serialize(ar);
        ar.writeInt32(1);
        answer.serialize(ar);
        for (int flag = 0; flag < 3; ++flag)
            ar.writeInt32(0);
        special.serialize(ar);
        ar.writeInt32(0);
        ar.detach();
    }
    auto* loaded = new MExpQuestion;
    CArchive ar(&bytes, CArchive::Load);
    loaded->serialize(ar);
    if (!set->addQuestionIfAcceptable(loaded))
        delete loaded;
    return set;
}

// A set filled with count questions from the seed, as the program fills one; a set left short
// would make a seed without the questions it is meant to hold.
MGenerator* filledSet(MGenerator* set, int count, unsigned seed)
{
    fillSet(*set, count, seed);
    check(set->questionCount() == count, "a seed's question set was left short");
    return set;
}

// A set of the topic class at its factory settings.
MGenerator* topicSet(const char* className, int count, unsigned seed)
{
    CRuntimeClass* record = findRuntimeClass(CString(className));
    check(record != nullptr, "a topic class is not registered");
    auto* set = dynamic_cast<MGenerator*>(record->createObject());
    check(set != nullptr, "a topic class makes no question set");
    return filledSet(set, count, seed);
}

// A worksheet of one family: a question of each of its topics.
std::unique_ptr<MDocument> familyDocument(const QByteArray& family)
{
    auto document = newCheckDocument();
    unsigned seed = 1;
    for (const QByteArray& name : topicFamilyClasses(family))
        document->sets().addTail(topicSet(name.constData(), 1, seed++));
    document->renumberQuestionSets();
    document->heading().title = CString(family.constData());
    return document;
}

// Custom questions of every kind, free response and multiple choice.
std::unique_ptr<MDocument> customDocument()
{
    auto document = newCheckDocument();
    unsigned seed = 1;
    for (const char* kind : {"factory", "graph", "work"}) {
        for (int multipleChoice : {0, 1}) {
            auto* set = new MCustomQuestionGenerator;
            customsets::writeQuestion(*set, QLatin1String(kind), multipleChoice);
            document->sets().addTail(filledSet(set, 1, seed++));
        }
    }
    document->renumberQuestionSets();
    document->heading().title = "Custom";
    return document;
}

// A topic of every family; the graphing ones draw figures that hold point lists.
const char* const mixedTopicClasses[] = {
    "MOrderOfOpGenerator",         "MAddFractionsGenerator",          "MProportionsGenerator",
    "MDistributivePropGenerator",  "MTwoStepInequalitiesGenerator",   "MGraphLineGenerator",
    "MPlottingPointsGenerator",    "MGraphLinearInequalityGenerator", "MTriangleClassificationsGenerator",
    "MReadingBarGraphGeneratorZPV",
};

// One question of each mixed topic, in that order or the reverse.
std::unique_ptr<MDocument> mixedDocument(bool reverse)
{
    auto document = newCheckDocument();
    unsigned seed = 1;
    for (const char* name : mixedTopicClasses) {
        MGenerator* set = topicSet(name, 1, seed++);
        if (reverse)
            document->sets().addHead(set);
        else
            document->sets().addTail(set);
    }
    document->renumberQuestionSets();
    document->heading().title = "Mixed";
    return document;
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

    auto graphs = newCheckDocument();
    graphs->sets().addTail(graphSet());
    graphs->heading().title = "Graphs";
    check(graphs->storeToBytes(bytes), "storing a document with graphs failed");
    writeSeed(folder, "graphs", 0, bytes);
    writeSeed(folder, "graphs-body", 1, graphs->storeBody());

    // Sets of several topics, read back as live sets: a later set may refer to what an earlier one
    // stored.
    for (const bool reverse : {false, true}) {
        auto mixed = mixedDocument(reverse);
        check(mixed->storeToBytes(bytes), "storing a mixed document failed");
        writeSeed(folder, reverse ? "mixed-reverse" : "mixed", 0, bytes);
        if (!reverse)
            writeSeed(folder, "mixed-body", 1, mixed->storeBody());
    }

    // A worksheet of every topic family, and one of custom questions.
    for (const QByteArray& family : topicFamilies()) {
        auto document = familyDocument(family);
        check(document->storeToBytes(bytes), "storing a family's worksheet failed");
        writeSeed(folder, ("family-" + family).constData(), 0, bytes);
    }
    auto custom = customDocument();
    check(custom->storeToBytes(bytes), "storing custom questions failed");
    writeSeed(folder, "custom", 0, bytes);
    writeSeed(folder, "custom-body", 1, custom->storeBody());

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
