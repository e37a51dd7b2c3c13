#pragma once

#include "cobject.h"
#include "cstring.h"
#include "mexception.h"
#include "mintgeometry.h"

#include <QByteArray>
#include <QDataStream>
#include <QHash>
#include <QList>
#include <QTransform>

class QIODevice;

// Little-endian binary archive over a device or an in-memory byte array, in store or load mode,
// carrying object graphs: each object is written once with its class and referred to by index afterwards.
class CArchive : public CObject
{
public:
    enum Mode { Store = 0, Load = 1, Detached = 2 };

    // How deeply objects (and in-place trees that use NestingGuard) may nest in data being read.
    static constexpr int MaxNestingDepth = 512;

    CArchive(QIODevice* device, int mode);
    CArchive(QByteArray* array, int mode);
    ~CArchive() override;

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    void detach();
    int mode() const { return m_mode; }
    bool isStoring() const { return m_mode == Store; }
    bool isLoading() const { return m_mode == Load; }
    bool isInMemory() const;
    qint64 bytesRemaining() const;
    qint64 position() const;
    bool seek(qint64 position);

    // Primitives
    qint8 readInt8();
    bool readBool();
    qint16 readInt16();
    qint32 readInt32();
    qint64 readInt64();
    double readDouble();
    void readString(CString& text);
    CString readString();
    quint32 readCount();
    // A count read from the data, cut to how many items of at least bytesPerItem bytes can still follow.
    quint32 readBoundedCount(int bytesPerItem);
    QByteArray readByteArray();
    void readBuffer(QByteArray*& array);
    QTransform readTransform();
    MIntRect readRect();
    void readPair(MIntSize& size);
    void readPair(MIntPoint& point);
    qint64 readBytes(void* buffer, qint64 count);
    qint64 peekBytes(void* buffer, qint64 count);

    void writeInt8(qint8 value);
    void writeInt8(bool value) { writeInt8(qint8(value ? 1 : 0)); }
    void writeInt16(qint16 value);
    void writeInt32(qint32 value);
    void writeInt64(qint64 value);
    void writeDouble(double value);
    void writeString(const CString& text);
    void writeCount(quint32 count);
    void writeByteArray(const QByteArray& array);
    void writeBuffer(const QByteArray* array);
    void writeTransform(const QTransform& transform);
    void writeRect(const MIntRect& rect);
    void writePair(const MIntSize& size);
    void writePair(const MIntPoint& point);
    void writeBytes(const void* bytes, qint64 count);

    // Object references
    void writeObject(CObject* object);
    void writeObjectPointer(CObject* object) { writeObject(object); }
    // Reads an object reference. With a required class, an object of any other class family
    // (by the records' base-class names) raises MArchiveWrongClass.
    CObject* readObject(const CRuntimeClass* requiredClass = nullptr);
    // The same; created tells whether this read made the object (false for null and back references).
    CObject* readObject(const CRuntimeClass* requiredClass, bool* created);
    void readObjectPointer(CObject*& object) { object = readObject(nullptr); }
    // Reads an object reference that must be a T (or null); anything else raises MArchiveWrongClass
    // (and an object of another class that this read made is deleted).
    template <class T>
    T* readObjectAs(bool* created = nullptr)
    {
        bool made = false;
        CObject* object = readObject(nullptr, &made);
        if (created)
            *created = made;
        if (!object)
            return nullptr;
        T* typed = dynamic_cast<T*>(object);
        if (!typed) {
            if (made)
                discardLoadedObject(object);
            MArchiveWrongClass().throwSelf();
        }
        return typed;
    }

    // Objects held by value inside another (the points of a point list): each is written whole with
    // its class and takes a reference index, but is never referred to by its address, since copies
    // of a value list may share their elements' storage.
    void writeValueObject(const CObject& object);
    // Reads one such value into value; false for a null reference. The archive keeps what it read, so
    // that a reference back to an earlier value (as older files wrote shared elements) reads as a copy
    // of it; a reference to anything but a value raises MArchiveBadIndex, an object of another class
    // MArchiveWrongClass.
    template <class T>
    bool readValueObject(T& value)
    {
        const CObject* object = readValueObject();
        if (!object)
            return false;
        const T* typed = dynamic_cast<const T*>(object);
        if (!typed)
            MArchiveWrongClass().throwSelf();
        value = *typed;
        return true;
    }

    // Reads an object reference for the caller to own: null, or an object this read created.
    // A reference back to an object read earlier raises MArchiveBadIndex, so that no object gets
    // two owners (or owns itself).
    CObject* readOwnedObject();
    // Deletes an object this archive has just made that no one is to own (in data whose lists own
    // their elements, a list goes with its elements); it and everything read after it can no
    // longer be referred to.
    void discardLoadedObject(CObject* object);
    // The same for several distinct objects at once, all made by one read still in progress.
    void discardLoadedObjects(const QList<CObject*>& objects);
    // The same for an object that must be a T; one of another class is deleted and raises
    // MArchiveWrongClass.
    template <class T>
    T* readOwnedObjectAs()
    {
        CObject* object = readOwnedObject();
        if (!object)
            return nullptr;
        T* typed = dynamic_cast<T*>(object);
        if (!typed) {
            discardLoadedObject(object);
            MArchiveWrongClass().throwSelf();
        }
        return typed;
    }

    void writeClass(const CRuntimeClass* record);
    CRuntimeClass* readClass(const CRuntimeClass* requiredClass, quint32* tagOut);
    void mapObject(const void* address);

    // Counts one level of nesting while reading recursive data; too deep raises MArchiveTooDeep.
    class NestingGuard
    {
    public:
        explicit NestingGuard(CArchive& ar);
        ~NestingGuard();
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;

    private:
        CArchive& m_archive;
    };

    // Data whose lists own their elements (the key/value lists of stored files): a list element may
    // then only repeat an earlier element of the same list, never refer back to anything else.
    bool listsOwnElements() const { return m_listsOwnElements; }
    void setListsOwnElements(bool owned) { m_listsOwnElements = owned; }

    // Nesting already counted, so that an archive nested inside another's data continues its count.
    int nestingDepth() const { return m_nesting; }
    void setNestingDepth(int depth) { m_nesting = depth; }

    // Test hook: presets the next free reference index (the table is created first).
    void setMapCountForTesting(int count);

private:
    const CObject* readValueObject();
    void ensureTable();
    void writeRaw(const void* bytes, qint64 count);
    qint64 readRaw(void* buffer, qint64 count);
    template <class T>
    T readLittleEndian();
    template <class T>
    void writeLittleEndian(T value);
    void writeReference(quint32 index, bool isClass);
    // Marks every object entered from the index on as gone.
    void retireLoadedFrom(qsizetype index);
    void deleteLoaded(CObject* object);

    static constexpr int MapFullThreshold = 0x3FFFFFFD;

    int m_mode;
    int m_mapCount = 0;
    QHash<const void*, int>* m_storeMap = nullptr;
    QList<void*>* m_loadList = nullptr;
    // What each load-table entry is: 0 null, 1 class record, 2 object, 3 gone, 4 value kept here.
    QList<int>* m_loadKinds = nullptr;
    QList<CObject*> m_heldValues;
    bool m_valueReference = false;
    QIODevice* m_device = nullptr;
    QDataStream m_stream;
    QByteArray* m_array = nullptr;
    qint64 m_readPosition = 0;
    int m_nesting = 0;
    bool m_listsOwnElements = false;
};

// The class record's form: schema, name length, name bytes.
void writeRuntimeClass(CArchive& ar, const CRuntimeClass* record);
// The registered record for the stored name, or null (name of 64 bytes or more, cut short, or unknown).
CRuntimeClass* readRuntimeClass(CArchive& ar, quint16* storedSchema);

// Deep copy through an in-memory archive; shared children stay shared in the copy.
CObject* cloneByArchive(CObject* object);

template <class T>
T* cloneByArchiveAs(T* object)
{
    CObject* copy = cloneByArchive(object);
    if (!copy)
        return nullptr;
    T* typed = dynamic_cast<T*>(copy);
    if (!typed) {
        delete copy;
        MArchiveWrongClass().throwSelf();
    }
    return typed;
}
