/*
 * Moves numbers, strings, buffers and whole object graphs in and out of a little-endian byte
 * stream that lives either in a QByteArray or behind a QIODevice. The typed methods go through
 * readRaw and writeRaw, which alone choose between the two carriers. Reading past the end gives
 * zeros or shortened data, while broken references, classes and nesting end in a thrown exception.
 * Objects and class records are numbered as they are first met, and the loading side must hand out
 * the same numbers in the same order as the storing side, because later occurrences are stored as
 * the number only. An archive therefore has to be read with the same sequence of calls that wrote
 * it.
 */
#include "carchive.h"

#include "coblist.h"
#include "mlogfile.h"

#include <QBuffer>
#include <QIODevice>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <utility>

CArchive::CArchive(QIODevice* device, int mode)
    : m_mode(mode)
    , m_device(device)
    , m_stream(device)
{
    // These settings govern only the stream's own typed operators; the methods here pass it raw
    // bytes and fix the byte order themselves.
    m_stream.setByteOrder(QDataStream::LittleEndian);
    m_stream.setVersion(QDataStream::Qt_5_0);
    m_stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
}

CArchive::CArchive(QByteArray* array, int mode)
    : m_mode(mode)
    , m_array(array)
{
}

// Values kept by readValueObject die with the archive. Objects returned by readObject are not
// deleted here; the load list merely holds their addresses.
CArchive::~CArchive()
{
    delete m_storeMap;
    delete m_loadList;
    delete m_loadKinds;
    qDeleteAll(m_heldValues);
}

// The device is let go, not closed. The mode becomes neither Store nor Load, while the reference
// table and the held values stay until destruction.
void CArchive::detach()
{
    m_stream.setDevice(nullptr);
    m_device = nullptr;
    m_mode = Detached;
}

bool CArchive::isInMemory() const
{
    return m_array || qobject_cast<QBuffer*>(m_device);
}

qint64 CArchive::bytesRemaining() const
{
    if (m_array)
        return std::max<qint64>(0, m_array->size() - m_readPosition);
    if (!m_device)
        return 0;
    return std::max<qint64>(0, m_device->size() - m_device->pos());
}

qint64 CArchive::position() const
{
    if (m_array)
        return m_readPosition;
    return m_device ? m_device->pos() : 0;
}

bool CArchive::seek(qint64 position)
{
    // Seeking in an array clamps and always succeeds, and it moves only the read position: writes
    // still append at the end.
    if (m_array) {
        m_readPosition = std::clamp<qint64>(position, 0, m_array->size());
        return true;
    }
    return m_device && m_device->seek(position);
}

// Raw bytes

void CArchive::writeRaw(const void* bytes, qint64 count)
{
    if (count <= 0)
        return;
    if (m_array)
        m_array->append(static_cast<const char*>(bytes), count);
    else if (m_device)
        m_stream.writeRawData(static_cast<const char*>(bytes), int(count));
}

// Reads up to count bytes, zero-fills what did not arrive and returns how many arrived.
qint64 CArchive::readRaw(void* buffer, qint64 count)
{
    if (count <= 0)
        return 0;
    qint64 got = 0;
    if (m_array) {
        got = std::clamp<qint64>(m_array->size() - m_readPosition, 0, count);
        if (got > 0)
            std::memcpy(buffer, m_array->constData() + m_readPosition, size_t(got));
        m_readPosition += got;
    } else if (m_device) {
        // readRawData returns -1 on an error; counting that as 0 lets the fill below cover the
        // whole buffer.
        got = std::max<qint64>(0, m_stream.readRawData(static_cast<char*>(buffer), int(count)));
    }
    // Callers that ignore the return value still get defined numbers: an int32 with only the bytes
    // 34 12 left reads as 0x1234, and one past the end reads as 0.
    if (got < count)
        std::memset(static_cast<char*>(buffer) + got, 0, size_t(count - got));
    return got;
}

template <class T>
T CArchive::readLittleEndian()
{
    uchar bytes[sizeof(T)];
    readRaw(bytes, sizeof(T));
    return qFromLittleEndian<T>(bytes);
}

template <class T>
void CArchive::writeLittleEndian(T value)
{
    uchar bytes[sizeof(T)];
    qToLittleEndian<T>(value, bytes);
    writeRaw(bytes, sizeof(T));
}

qint64 CArchive::readBytes(void* buffer, qint64 count)
{
    return readRaw(buffer, count);
}

// Unlike readRaw, this neither moves the read position nor fills the rest of the buffer, so only
// the returned number of bytes may be used.
qint64 CArchive::peekBytes(void* buffer, qint64 count)
{
    if (count <= 0)
        return 0;
    if (m_array) {
        const qint64 got = std::clamp<qint64>(m_array->size() - m_readPosition, 0, count);
        if (got > 0)
            std::memcpy(buffer, m_array->constData() + m_readPosition, size_t(got));
        return got;
    }
    if (!m_device)
        return 0;
    return std::max<qint64>(0, m_device->peek(static_cast<char*>(buffer), count));
}

void CArchive::writeBytes(const void* bytes, qint64 count)
{
    writeRaw(bytes, count);
}

// Primitives

qint8 CArchive::readInt8()
{
    return readLittleEndian<qint8>();
}

bool CArchive::readBool()
{
    return readLittleEndian<quint8>() != 0;
}

qint16 CArchive::readInt16()
{
    return readLittleEndian<qint16>();
}

qint32 CArchive::readInt32()
{
    return readLittleEndian<qint32>();
}

qint64 CArchive::readInt64()
{
    return readLittleEndian<qint64>();
}

double CArchive::readDouble()
{
    // The bit pattern travels as an integer, so the value comes back exactly, without any
    // rounding.
    const quint64 bits = readLittleEndian<quint64>();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void CArchive::writeInt8(qint8 value)
{
    writeLittleEndian<qint8>(value);
}

void CArchive::writeInt16(qint16 value)
{
    writeLittleEndian<qint16>(value);
}

void CArchive::writeInt32(qint32 value)
{
    writeLittleEndian<qint32>(value);
}

void CArchive::writeInt64(qint64 value)
{
    writeLittleEndian<qint64>(value);
}

void CArchive::writeDouble(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    writeLittleEndian<quint64>(bits);
}

// Strings: a length of 1, 3 or 7 bytes, then the bytes without a terminator.

void CArchive::writeString(const CString& text)
{
    // The length FF is the escape to the wider forms: 254 is stored as FE, 300 as FF 2C 01 and
    // 70000 as FF FF FF 70 11 01 00. The two-byte form stops at 0xFFFD because readString gives
    // 0xFFFE and 0xFFFF meanings of their own.
    const int length = text.length();
    if (length <= 254) {
        writeLittleEndian<quint8>(quint8(length));
    } else if (length <= 0xFFFD) {
        writeLittleEndian<quint8>(0xFF);
        writeLittleEndian<quint16>(quint16(length));
    } else {
        writeLittleEndian<quint8>(0xFF);
        writeLittleEndian<quint16>(0xFFFF);
        writeLittleEndian<qint32>(qint32(length));
    }
    writeRaw(text.data(), length);
}

void CArchive::readString(CString& text)
{
    qint64 length = readLittleEndian<quint8>();
    if (length == 0xFF) {
        const quint16 word = readLittleEndian<quint16>();
        // This marker stands alone: it gives an empty string, and no length or text is consumed
        // after it.
        if (word == 0xFFFE) {
            text = CString();
            return;
        }
        if (word == 0xFFFF) {
            length = readLittleEndian<qint32>();
            if (length < 0) {
                text = CString();
                return;
            }
        } else {
            length = word;
        }
    }
    if (length == 0) {
        text = CString();
        return;
    }
    // Never allocate more than the data can still deliver.
    const qint64 wanted = std::min(length, bytesRemaining());
    QByteArray bytes(qsizetype(wanted), Qt::Uninitialized);
    // A text cut off by the end of the archive keeps the bytes that did arrive.
    const qint64 got = wanted > 0 ? readRaw(bytes.data(), wanted) : 0;
    text = CString(bytes.constData(), int(got));
    text.repairEncoding();
}

CString CArchive::readString()
{
    CString text;
    readString(text);
    return text;
}

void CString::serialize(CArchive& ar)
{
    if (ar.isStoring())
        ar.writeString(*this);
    else
        ar.readString(*this);
}

// Counts, byte arrays and buffers

void CArchive::writeCount(quint32 count)
{
    // 0xFFFF itself must take the long form, since readCount treats that word as the escape: 65535
    // is stored as FF FF FF FF 00 00.
    if (count < 0xFFFF) {
        writeLittleEndian<quint16>(quint16(count));
    } else {
        writeLittleEndian<quint16>(0xFFFF);
        writeLittleEndian<quint32>(count);
    }
}

quint32 CArchive::readCount()
{
    const quint16 word = readLittleEndian<quint16>();
    if (word != 0xFFFF)
        return word;
    return readLittleEndian<quint32>();
}

// Limits a count from damaged data before a caller loops or allocates by it: a count of 1000000
// with 400 bytes left and 8 bytes per item becomes 50. bytesPerItem must be the smallest size an
// item can have in the archive, otherwise genuine items at the end are cut off.
quint32 CArchive::readBoundedCount(int bytesPerItem)
{
    const quint32 count = readCount();
    const qint64 fits = bytesRemaining() / std::max(1, bytesPerItem);
    return quint32(std::min<qint64>(count, fits));
}

void CArchive::writeByteArray(const QByteArray& array)
{
    writeLittleEndian<qint32>(qint32(array.size()));
    writeRaw(array.constData(), array.size());
}

QByteArray CArchive::readByteArray()
{
    // The length is always four bytes here, unlike in strings and counts. Zero and negative
    // lengths both give an empty array.
    const qint32 length = readLittleEndian<qint32>();
    if (length <= 0)
        return QByteArray();
    const qint64 wanted = std::min<qint64>(length, bytesRemaining());
    QByteArray array(qsizetype(wanted), Qt::Uninitialized);
    const qint64 got = readRaw(array.data(), wanted);
    array.truncate(qsizetype(got));
    return array;
}

void CArchive::writeBuffer(const QByteArray* array)
{
    // A null array leaves no trace, not even a zero length, so the reader must know by other means
    // to skip readBuffer.
    if (!array)
        return;
    writeLittleEndian<qint64>(array->size());
    if (!array->isEmpty())
        writeRaw(array->constData(), array->size());
}

void CArchive::readBuffer(QByteArray*& array)
{
    // Taken as unsigned, a negative length becomes huge and is caught by the same limit as one of
    // 2^31 or more.
    const quint64 length = quint64(readLittleEndian<qint64>());
    // An array passed in is reused and its contents replaced; for a null pointer a new one is
    // allocated, which then belongs to the caller.
    if (!array)
        array = new QByteArray;
    if (length >= (quint64(1) << 31)) {
        MLogFile::application()->addFormatted(2,
            "Loading buffer - implausible length (%llu bytes, max %i); treating as empty",
            (unsigned long long)length, 2147483647);
        // Only the length field has been consumed at this point; reading goes on directly behind
        // it.
        array->clear();
        return;
    }
    const qint64 wanted = std::min<qint64>(qint64(length), bytesRemaining());
    array->resize(qsizetype(wanted));
    const qint64 got = readRaw(array->data(), wanted);
    if (quint64(got) < length) {
        MLogFile::application()->addFormatted(2, "Loading buffer - archive ended early (wanted %llu bytes, got %u)",
            (unsigned long long)length, unsigned(got));
        array->truncate(qsizetype(got));
    }
}

// Transforms, rectangles, pairs

void CArchive::writeTransform(const QTransform& t)
{
    writeLittleEndian<quint8>(1);
    for (double value : {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()})
        writeDouble(value);
}

QTransform CArchive::readTransform()
{
    // Version 0 is read with the same layout as 1. An exhausted archive also reads as version 0
    // and gives a matrix of zeros.
    const quint8 version = readLittleEndian<quint8>();
    if (version > 1)
        throwFutureVersionError();
    // The numbers are read in a loop first because the arguments of a single call may be evaluated
    // in any order, which could mix up the elements.
    double m[9];
    for (double& value : m)
        value = readDouble();
    return QTransform(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
}

void CArchive::writeRect(const MIntRect& rect)
{
    writeInt32(rect.left);
    writeInt32(rect.top);
    writeInt32(rect.right);
    writeInt32(rect.bottom);
}

MIntRect CArchive::readRect()
{
    MIntRect rect;
    rect.left = readInt32();
    rect.top = readInt32();
    rect.right = readInt32();
    rect.bottom = readInt32();
    return rect;
}

void CArchive::writePair(const MIntSize& size)
{
    writeInt32(size.width);
    writeInt32(size.height);
}

void CArchive::writePair(const MIntPoint& point)
{
    writeInt32(point.x);
    writeInt32(point.y);
}

void CArchive::readPair(MIntSize& size)
{
    size.width = readInt32();
    size.height = readInt32();
}

void CArchive::readPair(MIntPoint& point)
{
    point.x = readInt32();
    point.y = readInt32();
}

// The reference table

void CArchive::ensureTable()
{
    // A count of 0 means the table does not exist yet; index 0 is taken by null at once, so the
    // first class or object gets 1.
    if (m_mapCount != 0)
        return;
    if (m_mode == Store) {
        m_storeMap = new QHash<const void*, int>;
        m_storeMap->insert(nullptr, 0);
    } else {
        m_loadList = new QList<void*>{nullptr};
        // The kinds run parallel to the load list: 0 is null, 1 a class record, 2 an object, 3 an
        // entry that may no longer be referred to and 4 a value the archive keeps.
        m_loadKinds = new QList<int>{0};
    }
    m_mapCount = 1;
}

void CArchive::setMapCountForTesting(int count)
{
    // The table has to exist before the count changes, because a non-zero count would stop
    // ensureTable from creating it. Only the counter moves; no entries are added.
    ensureTable();
    m_mapCount = count;
}

void CArchive::mapObject(const void* address)
{
    // Gives the address the next index. While storing it serves class records too; while loading
    // it marks every entry as an object, which is why readClass enters its records itself.
    ensureTable();
    if (!address)
        return;
    if (m_mapCount > MapFullThreshold)
        MArchiveMapFull().throwSelf();
    if (m_mode == Store) {
        m_storeMap->insert(address, m_mapCount);
    } else {
        m_loadList->append(const_cast<void*>(address));
        m_loadKinds->append(2);
    }
    ++m_mapCount;
}

void CArchive::writeReference(quint32 index, bool isClass)
{
    // The top bit tells a class from an object: index 5 is written as 0x0005 or 0x8005. Index
    // 0x7FFF must already use the long form, because 0x7FFF is the escape and 0x8000 + 0x7FFF
    // would be the new-class tag 0xFFFF. Index 40000 becomes 0x7FFF followed by 0x00009C40, or
    // 0x80009C40 for a class.
    if (index < 0x7FFF) {
        writeLittleEndian<quint16>(quint16(isClass ? 0x8000 + index : index));
    } else {
        writeLittleEndian<quint16>(0x7FFF);
        writeLittleEndian<quint32>(isClass ? 0x80000000u + index : index);
    }
}

void CArchive::writeObject(CObject* object)
{
    if (m_mode == Load)
        MArchiveWrongMode().throwSelf();
    ensureTable();
    // Null is found here as index 0, so object is not null below this test.
    const auto known = m_storeMap->constFind(object);
    if (known != m_storeMap->constEnd()) {
        writeReference(quint32(known.value()), false);
        return;
    }
    // In a fresh archive the class takes index 1 and the object 2; if that object holds no others,
    // a second one of the same class starts with 0x8001 and takes 3. The object is entered before
    // its contents are written, so a pointer back to it from inside becomes a reference instead of
    // endless recursion.
    writeClass(object->runtimeClass());
    mapObject(object);
    object->serialize(*this);
}

void CArchive::writeValueObject(const CObject& object)
{
    if (m_mode == Load)
        MArchiveWrongMode().throwSelf();
    ensureTable();
    // Values are written in full on each call. Were the address entered, a later value at the same
    // address would be stored as a reference to this one.
    writeClass(object.runtimeClass());
    // The value takes the index the reader gives it, but its address is not entered.
    if (m_mapCount > MapFullThreshold)
        MArchiveMapFull().throwSelf();
    ++m_mapCount;
    const_cast<CObject&>(object).serialize(*this);
}

void CArchive::writeClass(const CRuntimeClass* record)
{
    if (m_mode == Load)
        MArchiveWrongMode().throwSelf();
    if (!record)
        MArchiveNullClass().throwSelf();
    if (record->schema() == 0xFFFF)
        MArchiveInvalidSchema().throwSelf();
    ensureTable();
    const auto known = m_storeMap->constFind(record);
    if (known != m_storeMap->constEnd()) {
        writeReference(quint32(known.value()), true);
        return;
    }
    writeLittleEndian<quint16>(0xFFFF);
    writeRuntimeClass(*this, record);
    // The record takes its index after its description and before the object that uses it, the
    // order in which readClass and readObject fill the load table.
    mapObject(record);
}

CRuntimeClass* CArchive::readClass(const CRuntimeClass* requiredClass, quint32* tagOut)
{
    if (m_mode == Store)
        MArchiveWrongMode().throwSelf();
    // Only the required class's own schema is checked here; whether the object fits that class is
    // decided in readObject.
    if (requiredClass && requiredClass->schema() == 0xFFFF)
        MArchiveInvalidSchema().throwSelf();
    ensureTable();

    const quint16 tag = readLittleEndian<quint16>();
    quint32 reference;
    // Both widths are brought to one form with the class flag in bit 31: 0x8005 becomes
    // 0x80000005. The new-class tag 0xFFFF becomes 0x80007FFF, so it is recognised below by the
    // tag and not by the reference.
    if (tag == 0x7FFF)
        reference = readLittleEndian<quint32>();
    else
        reference = quint32(tag & 0x7FFF) | (quint32(tag & 0x8000) << 16);

    // Without the class flag this is a reference to an object or null. It goes back through tagOut
    // with a null result, so a caller that passes no tagOut accepts classes only.
    if (!(reference & 0x80000000u)) {
        if (!tagOut)
            MArchiveUnexpectedTagType().throwSelf();
        *tagOut = reference;
        return nullptr;
    }

    CRuntimeClass* record = nullptr;
    if (tag == 0xFFFF) {
        quint16 storedSchema = 0;
        record = readRuntimeClass(*this, &storedSchema);
        if (!record)
            MArchiveUnknownClass().throwSelf();
        // Bit 31 of a record's schema lets it accept any stored schema; without it the stored
        // number must match exactly.
        const quint32 schema = quint32(record->schema());
        const bool versionable = schema & 0x80000000u;
        if (!versionable && storedSchema != (schema & 0x7FFFFFFFu))
            MArchiveUnknownSchema().throwSelf();
        if (m_mapCount > MapFullThreshold)
            MArchiveMapFull().throwSelf();
        m_loadList->append(record);
        m_loadKinds->append(1);
        ++m_mapCount;
    } else {
        // Index 0 is null and never a class, and the kind check keeps an object's address from
        // being used as a class record.
        const quint32 index = reference & 0x7FFFFFFFu;
        if (index == 0 || index >= quint32(m_loadList->size()))
            MArchiveInvalidIndex().throwSelf();
        if (m_loadKinds->at(index) != 1)
            MArchiveBadIndex().throwSelf();
        record = static_cast<CRuntimeClass*>(m_loadList->at(index));
    }
    if (tagOut)
        *tagOut = reference;
    return record;
}

namespace {

// True when the record, or a record named by its chain of base-class names, is the required one.
bool belongsToFamily(const CRuntimeClass* record, const CRuntimeClass* required)
{
    // Base classes are looked up by name, so the step limit ends the walk even if the names form a
    // loop.
    for (int step = 0; record && step < 64; ++step) {
        if (record == required)
            return true;
        record = findRuntimeClass(record->baseClassName());
    }
    // Every record counts as belonging to CObject, even if its chain ended without reaching it.
    return required == CObject::classRecord();
}

} // namespace

CObject* CArchive::readObject(const CRuntimeClass* requiredClass)
{
    if (m_mode == Store)
        MArchiveWrongMode().throwSelf();
    // Only the reference itself may be to a value, not what its object reads.
    const bool valueReference = std::exchange(m_valueReference, false);
    quint32 tag = 0;
    const CRuntimeClass* record = readClass(requiredClass, &tag);
    if (record) {
        CObject* object = record->createObject();
        if (!object)
            MArchiveCreateObjectFailed().throwSelf();
        const qsizetype index = m_loadList->size();
        // Entered before its data is read, so that references back to it from inside resolve and
        // the index matches the one given by writeObject.
        mapObject(object);
        // Until it is handed out the object is this read's: when its data fails it goes, with
        // whatever it already holds, and nothing read in the meantime can be referred to again.
        try {
            // Each nested object read recurses through here; the guard turns excessive depth into
            // an exception that the handler below cleans up after.
            NestingGuard guard(*this);
            object->serialize(*this);
            if (requiredClass && !belongsToFamily(object->runtimeClass(), requiredClass))
                MArchiveWrongClass().throwSelf();
        } catch (...) {
            // The entries are blanked before the object is deleted, so the table offers no
            // dangling address. The class record just before index stays usable.
            retireLoadedFrom(index);
            deleteLoaded(object);
            throw;
        }
        return object;
    }
    if (tag >= quint32(m_loadList->size()))
        MArchiveInvalidIndex().throwSelf();
    const int kind = m_loadKinds->at(tag);
    // Null passes for both callers. Class records and retired entries are refused, and otherwise a
    // value may be reached only through readValueObject and an ordinary object only through
    // readObject.
    if (kind == 1 || kind == 3 || (kind != 0 && (kind == 4) != valueReference))
        MArchiveBadIndex().throwSelf();
    CObject* object = static_cast<CObject*>(m_loadList->at(tag));
    // An object read earlier is left alone: it may already have an owner.
    if (object && requiredClass && !belongsToFamily(object->runtimeClass(), requiredClass))
        MArchiveWrongClass().throwSelf();
    return object;
}

void CArchive::retireLoadedFrom(qsizetype index)
{
    // Entries are blanked and not removed, since later indexes must still match the writer's: if
    // reading object 2 fails with object 3 inside it, both become kind 3 and the next entry still
    // gets 4. Null at index 0 and class records are left alone.
    for (qsizetype i = std::max<qsizetype>(index, 1); i < m_loadList->size(); ++i) {
        // A value stays in the archive's keeping; it just cannot be referred to any more.
        if (m_loadKinds->at(i) == 2 || m_loadKinds->at(i) == 4) {
            (*m_loadList)[i] = nullptr;
            (*m_loadKinds)[i] = 3;
        }
    }
}

void CArchive::deleteLoaded(CObject* object)
{
    // In owning data a list owns its elements, nested lists included.
    if (m_listsOwnElements)
        destroyWithOwnedElements(object);
    else
        delete object;
}

void CArchive::discardLoadedObject(CObject* object)
{
    discardLoadedObjects({object});
}

// Takes back objects already handed out, together with what was read inside them. The whole table
// from the earliest of them on is retired, so they should come from the latest reads, and each may
// be listed only once because each is deleted.
void CArchive::discardLoadedObjects(const QList<CObject*>& objects)
{
    if (objects.isEmpty())
        return;
    // Whatever entered the table after the first of them was read inside their reads.
    if (m_mode == Load && m_loadList) {
        const QSet<const void*> gone(objects.cbegin(), objects.cend());
        qsizetype first = -1;
        // Running downwards leaves the lowest matching index in first; -1 means none of the
        // objects is in the table.
        for (qsizetype i = m_loadList->size() - 1; i > 0; --i) {
            if (m_loadKinds->at(i) == 2 && gone.contains(m_loadList->at(i)))
                first = i;
        }
        if (first > 0)
            retireLoadedFrom(first);
    }
    for (CObject* object : objects)
        deleteLoaded(object);
}

CObject* CArchive::readObject(const CRuntimeClass* requiredClass, bool* created)
{
    if (m_mode == Store)
        MArchiveWrongMode().throwSelf();
    ensureTable();
    // A new object enters the load table; a back reference does not.
    const qsizetype before = m_loadList->size();
    CObject* object = readObject(requiredClass);
    // A class record enters the table only along with a new object, so growth of the list proves a
    // new one. Null and references back report false.
    if (created)
        *created = object && m_loadList->size() != before;
    return object;
}

CObject* CArchive::readOwnedObject()
{
    bool created = false;
    CObject* object = readObject(nullptr, &created);
    // A reference back would give the object a second owner. Null is accepted, and the earlier
    // object is left untouched.
    if (object && !created)
        MArchiveBadIndex().throwSelf();
    return object;
}

// The result belongs to the archive and lives until its destruction, so the caller must copy what
// it needs and not delete it. A reference back returns the value already held.
const CObject* CArchive::readValueObject()
{
    if (m_mode == Store)
        MArchiveWrongMode().throwSelf();
    ensureTable();
    const qsizetype before = m_loadList->size();
    m_valueReference = true;
    CObject* object = readObject(nullptr);
    // A value read now entered the table after its class record, if that was new too.
    for (qsizetype i = before; object && i < m_loadList->size(); ++i) {
        // Objects nested in the value entered the table as well, so it is found by its address. As
        // kind 4 it can no longer be fetched by readObject, whose caller might take ownership.
        if (m_loadList->at(i) == object && m_loadKinds->at(i) == 2) {
            m_heldValues.append(object);
            (*m_loadKinds)[i] = 4;
            break;
        }
    }
    return object;
}

CArchive::NestingGuard::NestingGuard(CArchive& ar)
    : m_archive(ar)
{
    if (++m_archive.m_nesting > MaxNestingDepth) {
        // The count is taken back by hand because the destructor does not run for an object whose
        // constructor throws.
        --m_archive.m_nesting;
        MArchiveTooDeep().throwSelf();
    }
}

CArchive::NestingGuard::~NestingGuard()
{
    --m_archive.m_nesting;
}

// Class records

void writeRuntimeClass(CArchive& ar, const CRuntimeClass* record)
{
    const CString& name = record->name();
    // Only the low 16 bits are stored, so the flag in bit 31 that accepts any schema always comes
    // from the running program's record.
    ar.writeInt16(qint16(quint16(quint32(record->schema()) & 0xFFFF)));
    ar.writeInt16(qint16(quint16(name.length())));
    ar.writeBytes(name.data(), name.length());
}

CRuntimeClass* readRuntimeClass(CArchive& ar, quint16* storedSchema)
{
    const quint16 schema = quint16(ar.readInt16());
    const quint16 length = quint16(ar.readInt16());
    if (storedSchema)
        *storedSchema = schema;
    // Checked before the name is read, so at most 63 bytes go into the buffer below.
    if (length >= 64)
        return nullptr;
    char name[64];
    // A name cut short by the end of the data or containing a zero byte is refused, not looked up
    // in part.
    if (ar.readBytes(name, length) != length || std::memchr(name, 0, length))
        return nullptr;
    return findRuntimeClass(CString(name, int(length)));
}

// Copies by storing to memory and loading again, so the copy holds what serialize writes and
// reads, including objects reached through writeObject. The caller owns the result. Null is stored
// as reference 0 and comes back as null.
CObject* cloneByArchive(CObject* object)
{
    QByteArray bytes;
    {
        CArchive store(&bytes, CArchive::Store);
        store.writeObject(object);
        store.detach();
    }
    CArchive load(&bytes, CArchive::Load);
    CObject* copy = load.readObject(nullptr);
    load.detach();
    return copy;
}
