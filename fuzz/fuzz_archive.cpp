// libFuzzer target: loading from an archive, driven by the input bytes.
//
// Input: one flag byte (bit 0: read through a QBuffer device instead of a byte array), then an archive
// stream in which every step starts with an operation byte followed by that operation's data.
// Run with --write-seeds=DIR to write a few valid streams to start from.
#include "carchive.h"
#include "coblist.h"
#include "cobject.h"
#include "coreclasses.h"
#include "cstring.h"
#include "mexception.h"
#include "mintgeometry.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QSet>
#include <QTransform>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_archive: %s\n", what);
    std::abort();
}

void check(bool condition, const char* what)
{
    if (!condition)
        fail(what);
}

// Base of the fuzz classes: every live instance is kept in a set, so that objects dropped by an
// exception in the middle of a read are still found and deleted.
class FuzzObject : public CObject
{
public:
    FuzzObject() { live().insert(this); }
    ~FuzzObject() override { live().remove(this); }

    static QSet<FuzzObject*>& live()
    {
        static QSet<FuzzObject*> objects;
        return objects;
    }
};

// Strings, a transform, geometry and byte buffers.
class FuzzText : public FuzzObject
{
    VELTO_DECLARE_SERIAL(FuzzText)

public:
    ~FuzzText() override { delete buffer; }

    void serialize(CArchive& ar) override
    {
        if (ar.isStoring()) {
            ar.writeInt8(qint8(2));
            ar.writeString(title);
            ar.writeString(note);
            tag.serialize(ar);
            ar.writeTransform(transform);
            ar.writeRect(rect);
            ar.writePair(point);
            ar.writePair(size);
            ar.writeInt8(flag);
            ar.writeByteArray(bytes);
            // A null buffer writes nothing, but loading always reads one.
            const QByteArray empty;
            ar.writeBuffer(buffer ? buffer : &empty);
        } else {
            const qint8 version = ar.readInt8();
            if (version > 2)
                throwFutureVersionError();
            ar.readString(title);
            note = ar.readString();
            tag.serialize(ar);
            transform = ar.readTransform();
            rect = ar.readRect();
            ar.readPair(point);
            ar.readPair(size);
            flag = ar.readBool();
            if (version >= 2) {
                bytes = ar.readByteArray();
                ar.readBuffer(buffer);
            }
        }
    }

    CString title;
    CString note;
    CString tag;
    QTransform transform;
    MIntRect rect;
    MIntPoint point;
    MIntSize size;
    bool flag = false;
    QByteArray bytes;
    QByteArray* buffer = nullptr;
};

// References to children of any class and one that must be a FuzzText; owns none of them.
class FuzzRefs : public FuzzObject
{
    VELTO_DECLARE_SERIAL(FuzzRefs)

public:
    void serialize(CArchive& ar) override
    {
        if (ar.isStoring()) {
            ar.writeInt8(qint8(1));
            ar.writeCount(quint32(children.size()));
            for (CObject* child : children)
                ar.writeObject(child);
            ar.writeObject(text);
        } else {
            if (ar.readInt8() > 1)
                throwFutureVersionError();
            const quint32 n = ar.readBoundedCount(2);
            for (quint32 i = 0; i < n; ++i)
                children.append(ar.readObject());
            text = static_cast<FuzzText*>(ar.readObject(FuzzText::classRecord()));
        }
    }

    QList<CObject*> children;
    FuzzText* text = nullptr;
};

// A list kept in place and a reference to a list that may be shared; versionable schema.
class FuzzListHolder : public FuzzObject
{
    VELTO_DECLARE_SERIAL(FuzzListHolder)

public:
    void serialize(CArchive& ar) override
    {
        if (ar.isStoring()) {
            ar.writeInt8(qint8(1));
            items.serialize(ar);
            ar.writeObject(shared);
        } else {
            if (ar.readInt8() > 1)
                throwFutureVersionError();
            items.serialize(ar);
            shared = ar.readObjectAs<CObList>();
        }
    }

    CObList items;
    CObList* shared = nullptr;
};

VELTO_IMPLEMENT_SERIAL(FuzzText, "CObject", 1)
VELTO_IMPLEMENT_SERIAL(FuzzRefs, "CObject", 1)
VELTO_IMPLEMENT_SERIAL(FuzzListHolder, "CObject", int(0x80000001u))

enum Op : quint8 {
    ReadObject,
    ReadObList,
    ReadRefs,
    ReadString,
    SerializeString,
    ReadCount,
    ReadBoundedCount,
    ReadByteArray,
    ReadBuffer,
    ReadTransform,
    ReadRect,
    ReadPairs,
    ReadScalars,
    PeekBytes,
    ReadBytes,
    ReadClass,
    ReadRuntimeClass,
    Seek,
    OpCount
};

constexpr int MaxSteps = 256;
constexpr int MaxClones = 16;

// Keeps a value alive so that reading it cannot be optimised away.
template <class T>
void consume(const T& value)
{
    asm volatile("" : : "r"(&value) : "memory");
}

void runOp(CArchive& ar, int op, QList<CObject*>& roots)
{
    switch (op) {
    case ReadObject:
        roots.append(ar.readObject());
        break;
    case ReadObList:
        roots.append(ar.readObject(CObList::classRecord()));
        break;
    case ReadRefs:
        roots.append(ar.readObjectAs<FuzzRefs>());
        break;
    case ReadString: {
        const qint64 before = ar.bytesRemaining();
        CString text;
        ar.readString(text);
        // Repairing the encoding turns each byte into at most three.
        check(text.length() <= 3 * before, "string longer than its data");
        check(int(std::strlen(text.data())) == text.length(), "string length and terminator disagree");
        consume(text.toQString());
        break;
    }
    case SerializeString: {
        CString text("previous");
        text.serialize(ar);
        consume(text);
        break;
    }
    case ReadCount:
        consume(ar.readCount());
        break;
    case ReadBoundedCount: {
        const int width = ar.readInt8();
        const quint32 count = ar.readBoundedCount(width);
        check(qint64(count) * std::max(1, width) <= ar.bytesRemaining(), "bounded count exceeds the data");
        break;
    }
    case ReadByteArray: {
        const qint64 before = ar.bytesRemaining();
        const QByteArray array = ar.readByteArray();
        check(array.size() <= before, "byte array longer than its data");
        break;
    }
    case ReadBuffer: {
        // Alternately into a fresh buffer and into one that already holds bytes.
        const bool reuse = ar.readBool();
        QByteArray* array = reuse ? new QByteArray(17, 'x') : nullptr;
        const qint64 before = ar.bytesRemaining();
        ar.readBuffer(array);
        check(array && array->size() <= before, "buffer longer than its data");
        delete array;
        break;
    }
    case ReadTransform:
        consume(ar.readTransform());
        break;
    case ReadRect:
        consume(ar.readRect());
        break;
    case ReadPairs: {
        MIntSize size;
        MIntPoint point;
        ar.readPair(size);
        ar.readPair(point);
        consume(size);
        consume(point);
        break;
    }
    case ReadScalars:
        consume(ar.readBool());
        consume(ar.readInt16());
        consume(ar.readInt32());
        consume(ar.readInt64());
        consume(ar.readDouble());
        break;
    case PeekBytes:
    case ReadBytes: {
        char buffer[256];
        const int count = quint8(ar.readInt8());
        const qint64 before = ar.bytesRemaining();
        const qint64 got = op == PeekBytes ? ar.peekBytes(buffer, count) : ar.readBytes(buffer, count);
        check(got >= 0 && got <= count && got <= before, "more bytes than asked for or available");
        if (op == PeekBytes)
            check(ar.bytesRemaining() == before, "peek moved the read position");
        break;
    }
    case ReadClass: {
        quint32 tag = 0;
        consume(ar.readClass(nullptr, &tag));
        break;
    }
    case ReadRuntimeClass: {
        quint16 schema = 0;
        consume(readRuntimeClass(ar, &schema));
        break;
    }
    case Seek:
        ar.seek(quint16(ar.readInt16()));
        break;
    }
}

void appendElements(const CObList& list, QList<CObject*>& pending)
{
    for (CPosition pos = list.headPosition(); pos;)
        pending.append(list.next(pos));
}

// Every object reachable from root, each once (graphs may share children and hold cycles).
void collectGraph(CObject* root, QSet<CObject*>& seen)
{
    QList<CObject*> pending{root};
    while (!pending.isEmpty()) {
        CObject* object = pending.takeLast();
        if (!object || seen.contains(object))
            continue;
        seen.insert(object);
        if (auto* list = dynamic_cast<CObList*>(object)) {
            appendElements(*list, pending);
        } else if (auto* refs = dynamic_cast<FuzzRefs*>(object)) {
            pending += refs->children;
            pending.append(refs->text);
        } else if (auto* holder = dynamic_cast<FuzzListHolder*>(object)) {
            appendElements(holder->items, pending);
            pending.append(holder->shared);
        }
    }
}

QByteArray storeObject(CObject* object)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    ar.writeObject(object);
    ar.detach();
    return bytes;
}

// Whatever loaded must copy through an archive and store again to the same bytes. Data may
// nest too deeply only once objects loaded separately are linked by reference.
void checkRoundTrip(CObject* root, QList<CObject*>& clones)
{
    CObject* copy = nullptr;
    try {
        copy = cloneByArchive(root);
    } catch (const MArchiveTooDeep&) {
        return;
    } catch (const MArchiveException& error) {
        fail(error.what());
    }
    clones.append(copy);
    check(copy && copy != root && copy->runtimeClass() == root->runtimeClass(), "copy of another class");
    check(storeObject(root) == storeObject(copy), "copy stores differently");
}

void writeSeed(const QString& folder, const char* name, const QByteArray& bytes)
{
    QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        fail("cannot write a seed");
}

// One seed: the flag byte, then what the steps write through a store archive.
template <class Steps>
QByteArray makeSeed(quint8 flags, Steps steps)
{
    QByteArray bytes(1, char(flags));
    CArchive ar(&bytes, CArchive::Store);
    steps(ar);
    ar.detach();
    return bytes;
}

void step(CArchive& ar, Op op)
{
    ar.writeInt8(qint8(op));
}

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

void writeGraph(CArchive& ar)
{
    QList<CObject*> owned;
    FuzzText* a = newText("alpha", 2.0);
    FuzzText* b = newText("beta", 0.5);
    auto* inner = new CObList;
    inner->addTail(a);
    auto* list = new CObList;
    for (int i = 0; i < 6; ++i) {
        auto* refs = new FuzzRefs;
        refs->children = {i % 2 ? a : b, inner, nullptr};
        refs->text = i % 3 ? a : nullptr;
        list->addTail(refs);
        owned.append(refs);
    }
    list->addTail(b);
    step(ar, ReadObList);
    ar.writeObject(list);
    step(ar, ReadObject);
    ar.writeObject(list);
    step(ar, ReadObject);
    ar.writeObject(a);
    qDeleteAll(owned);
    delete a;
    delete b;
    delete inner;
    delete list;
}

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
    shared->addTail(text);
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
    delete holder;
    delete refs;
    delete shared;
    delete text;
}

// Each link holds the next; the last one closes a cycle.
void writeChain(CArchive& ar, int length)
{
    QList<FuzzRefs*> chain;
    for (int i = 0; i < length; ++i) {
        auto* refs = new FuzzRefs;
        if (!chain.isEmpty())
            chain.last()->children.append(refs);
        chain.append(refs);
    }
    chain.last()->children.append(chain.first());
    step(ar, ReadObject);
    ar.writeObject(chain.first());
    qDeleteAll(chain);
}

void writePrimitives(CArchive& ar)
{
    step(ar, ReadString);
    ar.writeString("short");
    step(ar, ReadString);
    ar.writeString(CString(QString(300, QLatin1Char('l'))));
    step(ar, ReadString);
    ar.writeBytes("\xff\xfe\xff", 3); // null string
    step(ar, ReadString);
    ar.writeBytes("\xff\xff\xff\x04\x00\x00\x00" "long", 11); // 32-bit length form
    step(ar, SerializeString);
    ar.writeString("caf\xe9"); // not UTF-8
    step(ar, ReadCount);
    ar.writeCount(12);
    step(ar, ReadCount);
    ar.writeCount(70000);
    step(ar, ReadBoundedCount);
    ar.writeInt8(qint8(4));
    ar.writeCount(1000);
    step(ar, ReadByteArray);
    ar.writeByteArray(QByteArray("bytes"));
    step(ar, ReadBuffer);
    ar.writeInt8(true);
    const QByteArray buffer("buffer");
    ar.writeBuffer(&buffer);
    step(ar, ReadTransform);
    ar.writeTransform(QTransform(1, 2, 3, 4, 5, 6));
    step(ar, ReadRect);
    ar.writeRect(MIntRect(1, 2, 3, 4));
    step(ar, ReadPairs);
    ar.writePair(MIntSize(5, 6));
    ar.writePair(MIntPoint(7, 8));
    step(ar, ReadScalars);
    ar.writeInt8(true);
    ar.writeInt16(-2);
    ar.writeInt32(-3);
    ar.writeInt64(-4);
    ar.writeDouble(0.5);
    step(ar, PeekBytes);
    ar.writeInt8(qint8(4));
    step(ar, ReadBytes);
    ar.writeInt8(qint8(4));
    ar.writeBytes("four", 4);
    step(ar, ReadClass);
    ar.writeClass(FuzzText::classRecord());
    step(ar, ReadRuntimeClass);
    writeRuntimeClass(ar, FuzzRefs::classRecord());
    step(ar, ReadObject);
    FuzzText* text = newText("delta", 3.0);
    ar.writeObject(text); // its class goes by the index the class step mapped
    step(ar, ReadObject);
    ar.writeObject(text);
    delete text;
    step(ar, Seek);
    ar.writeInt16(0);
}

void writeSeeds(const QString& folder)
{
    if (!QDir().mkpath(folder))
        fail("cannot create the seed folder");
    writeSeed(folder, "graph", makeSeed(0, writeGraph));
    writeSeed(folder, "graph-device", makeSeed(1, writeGraph));
    writeSeed(folder, "holder", makeSeed(0, writeHolder));
    writeSeed(folder, "chain", makeSeed(0, [](CArchive& ar) { writeChain(ar, 40); }));
    // Deeper than loading allows.
    writeSeed(folder, "deep", makeSeed(0, [](CArchive& ar) { writeChain(ar, CArchive::MaxNestingDepth + 20); }));
    writeSeed(folder, "primitives", makeSeed(0, writePrimitives));
    writeSeed(folder, "primitives-device", makeSeed(1, writePrimitives));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    registerCoreClasses();
    FuzzText::classRecord();
    FuzzRefs::classRecord();
    FuzzListHolder::classRecord();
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
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QBuffer device(&bytes);
    std::unique_ptr<CArchive> ar;
    if (data[0] & 1) {
        device.open(QIODevice::ReadOnly);
        ar = std::make_unique<CArchive>(&device, CArchive::Load);
    } else {
        ar = std::make_unique<CArchive>(&bytes, CArchive::Load);
    }

    // Objects handed out; after an error the loop goes on with what follows.
    QList<CObject*> roots;
    for (int i = 0; i < MaxSteps && ar->bytesRemaining() > 0; ++i) {
        const int op = quint8(ar->readInt8()) % OpCount;
        try {
            runOp(*ar, op, roots);
        } catch (const MArchiveException&) {
        }
    }
    ar.reset();

    QSet<CObject*> distinct;
    QList<CObject*> clones;
    for (CObject* root : std::as_const(roots)) {
        if (root && !distinct.contains(root) && clones.size() < MaxClones)
            checkRoundTrip(root, clones);
        distinct.insert(root);
    }

    // Lists dropped by an exception and held by no fuzz object stay behind.
    QSet<CObject*> owned;
    for (CObject* root : std::as_const(roots))
        collectGraph(root, owned);
    for (CObject* clone : std::as_const(clones))
        collectGraph(clone, owned);
    const QSet<FuzzObject*> live = std::exchange(FuzzObject::live(), {});
    for (FuzzObject* object : live)
        collectGraph(object, owned);
    qDeleteAll(owned);
    return 0;
}
