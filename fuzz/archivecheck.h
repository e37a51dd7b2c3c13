// The archive target's rules for one input (see fuzzcheck.h), with three classes of its own.
//
// Input: one flag byte (bit 0: read through a QBuffer device instead of a byte array), then an
// archive stream in which every step starts with an operation byte followed by that operation's
// data. The archive reads as stored files are read: a list owns its elements.
//
// Ownership follows the program's rule: an object belongs to the object whose read made it (the
// caller for a top-level read); further references to it own nothing. A list owns its elements.
// So everything a load makes is deleted exactly once, and a leak checker sees every leak.
// Include this header in one source file per program.
#pragma once

#include "carchive.h"
#include "coblist.h"
#include "cobject.h"
#include "coreclasses.h"
#include "cstring.h"
#include "fuzzcheck.h"
#include "mexception.h"
#include "mintgeometry.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QSet>
#include <QTransform>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace fuzzcheck {

// Deletes an object a load made, with what it owns; a list takes its elements along.
inline void destroyLoaded(CObject* object)
{
    destroyWithOwnedElements(object);
}

// Base of the fuzz classes: every live instance is counted, so that a run can check that nothing
// a load made outlives it.
class FuzzObject : public CObject
{
public:
    FuzzObject() { ++liveCount(); }
    ~FuzzObject() override { --liveCount(); }

    static int& liveCount()
    {
        static int count = 0;
        return count;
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

// References to children of any class and one that must be a FuzzText; owns those its read made.
class FuzzRefs : public FuzzObject
{
    VELTO_DECLARE_SERIAL(FuzzRefs)

public:
    ~FuzzRefs() override
    {
        for (qsizetype i = 0; i < children.size(); ++i) {
            if (ownsChild.value(i))
                destroyLoaded(children.at(i));
        }
        if (ownsText)
            destroyLoaded(text);
    }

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
            for (quint32 i = 0; i < n; ++i) {
                bool created = false;
                CObject* child = ar.readObject(nullptr, &created);
                children.append(child);
                ownsChild.append(created);
            }
            text = static_cast<FuzzText*>(ar.readObject(FuzzText::classRecord(), &ownsText));
        }
    }

    QList<CObject*> children;
    QList<bool> ownsChild;
    FuzzText* text = nullptr;
    bool ownsText = false;
};

// A list kept in place and a reference to a list that may be shared; versionable schema.
class FuzzListHolder : public FuzzObject
{
    VELTO_DECLARE_SERIAL(FuzzListHolder)

public:
    ~FuzzListHolder() override
    {
        CObList* own = new CObList;
        own->addTailAll(items);
        items.removeAll();
        destroyLoaded(own);
        if (ownsShared)
            destroyLoaded(shared);
    }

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
            shared = ar.readObjectAs<CObList>(&ownsShared);
        }
    }

    CObList items;
    CObList* shared = nullptr;
    bool ownsShared = false;
};

VELTO_IMPLEMENT_SERIAL(FuzzText, "CObject", 1)
VELTO_IMPLEMENT_SERIAL(FuzzRefs, "CObject", 1)
VELTO_IMPLEMENT_SERIAL(FuzzListHolder, "CObject", int(0x80000001u))

// Deletes a copy made by cloneByArchive: every object reachable from it, each once. Its archive
// lets a list hold objects made elsewhere, so the ownership of a loaded graph does not apply.
inline void destroyCopy(CObject* root)
{
    QSet<CObject*> seen;
    QList<CObject*> pending{root};
    while (!pending.isEmpty()) {
        CObject* object = pending.takeLast();
        if (!object || seen.contains(object))
            continue;
        seen.insert(object);
        if (auto* list = dynamic_cast<CObList*>(object)) {
            while (!list->isEmpty())
                pending.append(list->takeHead());
        } else if (auto* refs = dynamic_cast<FuzzRefs*>(object)) {
            pending += refs->children;
            pending.append(refs->text);
            refs->ownsChild.clear();
            refs->ownsText = false;
        } else if (auto* holder = dynamic_cast<FuzzListHolder*>(object)) {
            while (!holder->items.isEmpty())
                pending.append(holder->items.takeHead());
            pending.append(holder->shared);
            holder->ownsShared = false;
        }
    }
    qDeleteAll(seen);
}

inline void registerArchiveCheckClasses()
{
    registerCoreClasses();
    FuzzText::classRecord();
    FuzzRefs::classRecord();
    FuzzListHolder::classRecord();
}

// An object handed out by a top-level read, and whether that read made it.
struct Root
{
    CObject* object = nullptr;
    bool owned = false;
};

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

// Keeps a value alive so that reading it cannot be optimised away.
template <class T>
inline void consume(const T& value)
{
    asm volatile("" : : "r"(&value) : "memory");
}

inline void runOp(CArchive& ar, int op, QList<Root>& roots)
{
    switch (op) {
    case ReadObject: {
        Root root;
        root.object = ar.readObject(nullptr, &root.owned);
        roots.append(root);
        break;
    }
    case ReadObList: {
        Root root;
        root.object = ar.readObject(CObList::classRecord(), &root.owned);
        roots.append(root);
        break;
    }
    case ReadRefs: {
        Root root;
        root.object = ar.readObjectAs<FuzzRefs>(&root.owned);
        roots.append(root);
        break;
    }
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

inline QByteArray storeObject(CObject* object)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    ar.writeObject(object);
    ar.detach();
    return bytes;
}

// Whatever loaded must copy through an archive and store again to the same bytes. Data may
// nest too deeply only once objects loaded separately are linked by reference.
inline void checkRoundTrip(CObject* root, QList<CObject*>& clones)
{
    CObject* copy = nullptr;
    try {
        copy = cloneByArchive(root);
    } catch (const MArchiveTooDeep&) {
        return;
    } catch (const MArchiveException& error) {
        check(false, error.what());
    }
    clones.append(copy);
    check(copy && copy != root && copy->runtimeClass() == root->runtimeClass(), "copy of another class");
    check(storeObject(root) == storeObject(copy), "copy stores differently");
}

constexpr int MaxArchiveSteps = 256;
constexpr int MaxArchiveClones = 16;

inline void checkArchiveInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    const int liveBefore = FuzzObject::liveCount();
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QBuffer device(&bytes);
    std::unique_ptr<CArchive> ar;
    if (data[0] & 1) {
        device.open(QIODevice::ReadOnly);
        ar = std::make_unique<CArchive>(&device, CArchive::Load);
    } else {
        ar = std::make_unique<CArchive>(&bytes, CArchive::Load);
    }
    ar->setListsOwnElements(true);

    // Objects handed out; after an error the loop goes on with what follows.
    QList<Root> roots;
    QList<CObject*> clones;
    const auto cleanUp = [&] {
        for (const Root& root : std::as_const(roots)) {
            if (root.owned)
                destroyLoaded(root.object);
        }
        for (CObject* clone : std::as_const(clones))
            destroyCopy(clone);
        roots.clear();
        clones.clear();
    };
    try {
        for (int i = 0; i < MaxArchiveSteps && ar->bytesRemaining() > 0; ++i) {
            const int op = quint8(ar->readInt8()) % OpCount;
            try {
                runOp(*ar, op, roots);
            } catch (const MArchiveException&) {
            }
        }
        ar.reset();

        QSet<CObject*> distinct;
        for (const Root& root : std::as_const(roots)) {
            if (root.object && !distinct.contains(root.object) && clones.size() < MaxArchiveClones)
                checkRoundTrip(root.object, clones);
            distinct.insert(root.object);
        }
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
    check(FuzzObject::liveCount() == liveBefore, "an object a load made outlived it");
}

} // namespace fuzzcheck
