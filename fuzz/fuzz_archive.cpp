// libFuzzer target: loading from an archive, driven by the input bytes (the rules and the input's
// form are in archivecheck.h). Run with --write-seeds=DIR to write a few valid streams to start from.
#include "archivecheck.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <cstring>

using namespace fuzzcheck;

namespace {

// Opening with WriteOnly truncates an existing file, so writing the seeds again replaces those of
// the same name. A short write counts as a failure, just as a failed open does.
void writeSeed(const QString& folder, const char* name, const QByteArray& bytes)
{
    QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        check(false, "cannot write a seed");
}

// One seed: the flag byte, then what the steps write through a store archive.
template <class Steps>
QByteArray makeSeed(quint8 flags, Steps steps)
{
    // The flag byte goes in before the archive is opened, so the first step lands behind it.
    QByteArray bytes(1, char(flags));
    CArchive ar(&bytes, CArchive::Store);
    steps(ar);
    // The archive works on a pointer to the local array, so it lets go of it before the array is
    // returned.
    ar.detach();
    return bytes;
}

// Each step begins with its op as a single byte, so this must come before the values that belong
// to that op.
void step(CArchive& ar, Op op)
{
    ar.writeInt8(qint8(op));
}

// The caller owns the result. Only the title and scale vary: scale fills both diagonal terms and
// 3, 4 is the shift, so a scale of 2.0 maps the point (1, 1) to (5, 6).
FuzzText* newText(const char* title, double scale)
{
    auto* text = new FuzzText;
    text->title = title;
    text->note = "caf\xc3\xa9";
    text->tag = "t";
    text->transform = QTransform(scale, 0, 0, scale, 3, 4);
    text->rect = MIntRect(1, 2, 3, 4);
    text->point = MIntPoint(-5, 6);
    text->size = MIntSize(7, 8);
    text->flag = true;
    text->bytes = QByteArray("abc");
    text->buffer = new QByteArray("buffer");
    return text;
}

// Writes a graph with heavy sharing: the same list goes out under two different ops, and then a
// text that the list already reaches goes out as a root of its own. Everything stays alive until
// the last write, because the later steps name objects from the earlier ones.
void writeGraph(CArchive& ar)
{
    QList<CObject*> owned;
    FuzzText* a = newText("alpha", 2.0);
    FuzzText* b = newText("beta", 0.5);
    auto* inner = new CObList;
    inner->addTail(a);
    auto* list = new CObList;
    FuzzRefs* refsFirst = nullptr;
    for (int i = 0; i < 6; ++i) {
        auto* refs = new FuzzRefs;
        // Even i takes b and odd i takes a, while text is null for i = 0 and 3. So the first refs
        // holds b, inner and a null child and has no text, and the second holds a both as a child
        // and as its text.
        refs->children = {i % 2 ? a : b, inner, nullptr};
        refs->text = i % 3 ? a : nullptr;
        list->addTail(refs);
        owned.append(refs);
        if (!refsFirst)
            refsFirst = refs;
    }
    // A list owns its elements: a fresh one, and the first one again.
    FuzzText* c = newText("gamma", 4.0);
    list->addTail(c);
    list->addTail(refsFirst);
    step(ar, ReadObList);
    ar.writeObject(list);
    step(ar, ReadObject);
    ar.writeObject(list);
    step(ar, ReadObject);
    ar.writeObject(a);
    // Cleanup goes through owned and the named pointers, not through list: refsFirst sits in list
    // twice, and a and b are shared by several refs, so following the links would delete them more
    // than once.
    qDeleteAll(owned);
    delete a;
    delete b;
    delete c;
    delete inner;
    delete list;
}

// Writes a cycle, since holder lists refs and refs has holder as a child. The shared list is
// reached both as an item and through the holder's own field. The two later steps write refs,
// already stored inside holder, and a new object whose children are both already stored.
void writeHolder(CArchive& ar)
{
    FuzzText* text = newText("gamma", 1.0);
    auto* refs = new FuzzRefs;
    auto* holder = new FuzzListHolder;
    auto* shared = new CObList;
    refs->children = {text, holder};
    refs->text = text;
    holder->items.addTail(text);
    holder->items.addTail(refs);
    holder->items.addTail(shared);
    FuzzText* other = newText("epsilon", 1.5);
    shared->addTail(other);
    holder->shared = shared;
    step(ar, ReadObject);
    ar.writeObject(holder);
    step(ar, ReadRefs);
    ar.writeObject(refs);
    auto* more = new FuzzRefs;
    more->children = {shared, text};
    step(ar, ReadRefs);
    ar.writeObject(more);
    delete more;
    // A holder deletes its items as if its read had made them; these belong to this function.
    holder->items.removeAll();
    delete holder;
    delete refs;
    delete shared;
    delete other;
    delete text;
}

// Each link holds the next; the last one closes a cycle.
void writeChain(CArchive& ar, int length)
{
    QList<FuzzRefs*> chain;
    for (int i = 0; i < length; ++i) {
        auto* refs = new FuzzRefs;
        // The link is made before refs joins the chain, so last() is still the previous element.
        if (!chain.isEmpty())
            chain.last()->children.append(refs);
        chain.append(refs);
    }
    // This needs a length of at least 1, as last() and first() require a non-empty list. With
    // length 3 the links run 0 to 1 to 2 and back to 0; with length 1 the object holds itself.
    chain.last()->children.append(chain.first());
    step(ar, ReadObject);
    ar.writeObject(chain.first());
    qDeleteAll(chain);
}

// One step each, written alone as a seed of its own and all together as another.
struct PrimitiveSeed
{
    // Also the seed's file name, so it must be unique in the table and differ from the names
    // writeSeeds uses directly.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*write)(CArchive& ar);
};

const PrimitiveSeed kPrimitiveSeeds[] = {
    {"string-short", [](CArchive& ar) { step(ar, ReadString); ar.writeString("short"); }},
    {"string-long", [](CArchive& ar) { step(ar, ReadString); ar.writeString(CString(QString(300, QLatin1Char('l')))); }},
    {"string-null", [](CArchive& ar) { step(ar, ReadString); ar.writeBytes("\xff\xfe\xff", 3); }},
    {"string-wide-length", [](CArchive& ar) {
         step(ar, ReadString);
         // The size is passed explicitly because the text contains zero bytes: 7 bytes up to the
         // last zero plus 4 for "long" makes 11. The four bytes from \x04 are 4 in little-endian
         // order, the length of "long".
         ar.writeBytes("\xff\xff\xff\x04\x00\x00\x00" "long", 11);
     }},
    {"string-latin1", [](CArchive& ar) { step(ar, SerializeString); ar.writeString("caf\xe9"); }},
    {"count-short", [](CArchive& ar) { step(ar, ReadCount); ar.writeCount(12); }},
    {"count-wide", [](CArchive& ar) { step(ar, ReadCount); ar.writeCount(70000); }},
    {"count-bounded", [](CArchive& ar) {
         step(ar, ReadBoundedCount);
         ar.writeInt8(qint8(4));
         ar.writeCount(1000);
     }},
    {"byte-array", [](CArchive& ar) { step(ar, ReadByteArray); ar.writeByteArray(QByteArray("bytes")); }},
    {"buffer", [](CArchive& ar) {
         step(ar, ReadBuffer);
         ar.writeInt8(true);
         const QByteArray buffer("buffer");
         ar.writeBuffer(&buffer);
     }},
    {"transform", [](CArchive& ar) { step(ar, ReadTransform); ar.writeTransform(QTransform(1, 2, 3, 4, 5, 6)); }},
    {"rect", [](CArchive& ar) { step(ar, ReadRect); ar.writeRect(MIntRect(1, 2, 3, 4)); }},
    {"pairs", [](CArchive& ar) {
         step(ar, ReadPairs);
         ar.writePair(MIntSize(5, 6));
         ar.writePair(MIntPoint(7, 8));
     }},
    {"scalars", [](CArchive& ar) {
         // One op covers all five values, with widths of 1, 2, 4, 8 and 8 bytes. The negative
         // integers have their high bits set, so a wrong width or a lost sign changes the value.
         step(ar, ReadScalars);
         ar.writeInt8(true);
         ar.writeInt16(-2);
         ar.writeInt32(-3);
         ar.writeInt64(-4);
         ar.writeDouble(0.5);
     }},
    {"peek", [](CArchive& ar) { step(ar, PeekBytes); ar.writeInt8(qint8(4)); }},
    {"bytes", [](CArchive& ar) {
         step(ar, ReadBytes);
         // This byte gives the number of raw bytes that follow, so it has to change together with
         // the text.
         ar.writeInt8(qint8(4));
         ar.writeBytes("four", 4);
     }},
    {"class", [](CArchive& ar) { step(ar, ReadClass); ar.writeClass(FuzzText::classRecord()); }},
    {"runtime-class", [](CArchive& ar) { step(ar, ReadRuntimeClass); writeRuntimeClass(ar, FuzzRefs::classRecord()); }},
    {"text-twice", [](CArchive& ar) {
         // Both steps write the same pointer, so the text must outlive the second write.
         FuzzText* text = newText("delta", 3.0);
         step(ar, ReadObject);
         ar.writeObject(text);
         step(ar, ReadObject);
         ar.writeObject(text);
         delete text;
     }},
    {"seek", [](CArchive& ar) { step(ar, Seek); ar.writeInt16(0); }},
};

// Runs the whole table through one archive, in table order, so what the archive remembers from one
// entry carries into the next. For example, the class entry writes the FuzzText record before
// text-twice writes objects of that class.
void writePrimitives(CArchive& ar)
{
    for (const PrimitiveSeed& seed : kPrimitiveSeeds)
        seed.write(ar);
}

// Seeds with the same steps but a different flag differ only in their first byte.
void writeSeeds(const QString& folder)
{
    if (!QDir().mkpath(folder))
        check(false, "cannot create the seed folder");
    writeSeed(folder, "graph", makeSeed(0, writeGraph));
    writeSeed(folder, "graph-device", makeSeed(1, writeGraph));
    writeSeed(folder, "holder", makeSeed(0, writeHolder));
    writeSeed(folder, "chain", makeSeed(0, [](CArchive& ar) { writeChain(ar, 40); }));
    // Deeper than loading allows.
    writeSeed(folder, "deep", makeSeed(0, [](CArchive& ar) { writeChain(ar, CArchive::MaxNestingDepth + 20); }));
    writeSeed(folder, "primitives", makeSeed(0, writePrimitives));
    writeSeed(folder, "primitives-device", makeSeed(1, writePrimitives));
    for (const PrimitiveSeed& seed : kPrimitiveSeeds)
        writeSeed(folder, seed.name, makeSeed(0, seed.write));
    writeSeed(folder, "chain-short", makeSeed(1, [](CArchive& ar) { writeChain(ar, 3); }));
    writeSeed(folder, "holder-device", makeSeed(1, writeHolder));
}

} // namespace

// libFuzzer calls this once, before the first input. Registration comes first because both writing
// seeds and checking inputs work with the registered classes.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    registerArchiveCheckClasses();
    for (int i = 1; i < *argc; ++i) {
        const char* arg = (*argv)[i];
        // The prefix is 14 characters long, so arg + 14 is the folder name. Exiting after the
        // seeds are written keeps the fuzzing loop from starting.
        if (std::strncmp(arg, "--write-seeds=", 14) == 0) {
            runOrAbort("fuzz_archive", [arg] { writeSeeds(QString::fromLocal8Bit(arg + 14)); });
            std::exit(0);
        }
    }
    return 0;
}

// Called for input after input in the same process, so any global state one input changes is still
// there for the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return runOrAbort("fuzz_archive", [data, size] { checkArchiveInput(data, size); });
}
