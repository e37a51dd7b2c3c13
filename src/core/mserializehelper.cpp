/*
 * Collects named, typed values in an owning list, writes them to an archive as one counted block
 * and reads them back for lookup by name. The add functions wrap each value in a new
 * MSerializableData at the tail. Lookups match name and type together, so data of different types
 * may share a name, and the earliest match wins. Plain values are copied out, while buffers and
 * objects come back as a copy or, when take is true, as the stored instance itself. Taking changes
 * the list: a later store no longer writes what was taken.
 */
#include "mserializehelper.h"

#include "carchive.h"
#include "mlogfile.h"

namespace {

// Smallest datum on the wire: version, type and an empty name.
constexpr int SmallestDatum = 9;

} // namespace

void MSerializeHelper::addInt(CString name, int value)
{
    // The cast fixes the stored type at 32 bits, which getInt reads back through its own qint32.
    addTail(new MSerializableData(name, qint32(value)));
}

void MSerializeHelper::addString(CString name, CString value)
{
    addTail(new MSerializableData(name, value));
}

void MSerializeHelper::addRect(CString name, MIntRect value)
{
    addTail(new MSerializableData(name, value));
}

void MSerializeHelper::addSize(CString name, MIntSize value)
{
    addTail(new MSerializableData(name, value));
}

void MSerializeHelper::addBufferCopy(CString name, QByteArray value)
{
    // value is this function's own parameter and dies on return, so the datum has to copy it;
    // keeping the pointer would leave it dangling.
    addTail(new MSerializableData(name, &value, true));
}

void MSerializeHelper::addBuffer(CString name, QByteArray* value, bool copy)
{
    addTail(new MSerializableData(name, value, copy));
}

void MSerializeHelper::addObject(CString name, CObject* value, bool copy, int ownsPayload)
{
    addTail(new MSerializableData(name, value, copy, ownsPayload));
}

void MSerializeHelper::addDateTime(CString name, QDateTime value)
{
    addTail(new MSerializableData(name, value));
}

void MSerializeHelper::addBool(CString name, quint8 value)
{
    addTail(new MSerializableData(name, value));
}

MSerializableData* MSerializeHelper::find(const CString& name, int type) const
{
    for (CPosition pos = headPosition(); pos;) {
        auto* datum = static_cast<MSerializableData*>(nextValue(pos));
        if (datum && datum->type() == type && datum->name() == name)
            return datum;
    }
    return nullptr;
}

// The cast relies on T being the payload's real type, which holds because each caller passes find
// the type constant that goes with its output. On a miss out is left untouched, so a caller can
// preload a default.
template <class T>
static int getValue(const MSerializableData* datum, T& out)
{
    if (!datum)
        return 0;
    out = *static_cast<const T*>(datum->payload());
    return 1;
}

int MSerializeHelper::getInt(const CString& name, int& value) const
{
    qint32 stored = 0;
    if (!getValue(find(name, MSerializableData::Int), stored))
        return 0;
    value = stored;
    return 1;
}

int MSerializeHelper::getString(const CString& name, CString& value) const
{
    return getValue(find(name, MSerializableData::String), value);
}

int MSerializeHelper::getRect(const CString& name, MIntRect& value) const
{
    return getValue(find(name, MSerializableData::Rect), value);
}

int MSerializeHelper::getSize(const CString& name, MIntSize& value) const
{
    return getValue(find(name, MSerializableData::Size), value);
}

int MSerializeHelper::getDateTime(const CString& name, QDateTime& value) const
{
    return getValue(find(name, MSerializableData::DateTime), value);
}

int MSerializeHelper::getBool(const CString& name, quint8& value) const
{
    return getValue(find(name, MSerializableData::Bool), value);
}

// The caller owns the returned array in both modes: a fresh copy when take is false, the stored
// one when it is true. Data of this name without a payload are passed over rather than ending the
// search.
QByteArray* MSerializeHelper::getBuffer(const CString& name, bool take)
{
    for (CPosition pos = headPosition(); pos;) {
        auto* datum = static_cast<MSerializableData*>(nextValue(pos));
        if (!datum || datum->type() != MSerializableData::Buffer || !(datum->name() == name) || !datum->payload())
            continue;
        auto* array = static_cast<QByteArray*>(datum->payload());
        if (!take)
            return new QByteArray(*array);
        // The datum must let go before the pointer is handed out, or the caller and
        // destroyOwningObList would both delete the same array.
        datum->release();
        return array;
    }
    return nullptr;
}

int MSerializeHelper::getBuffer(const CString& name, QByteArray& value, bool take)
{
    // Taken or copied, the array is this function's to delete once its contents are in value. On a
    // miss value keeps what it had.
    QByteArray* array = getBuffer(name, take);
    if (!array)
        return 0;
    value = *array;
    delete array;
    return 1;
}

CObject* MSerializeHelper::getObject(const CString& name, bool take)
{
    for (CPosition pos = headPosition(); pos;) {
        auto* datum = static_cast<MSerializableData*>(nextValue(pos));
        if (!datum || datum->type() != MSerializableData::Object || !(datum->name() == name) || !datum->payload())
            continue;
        auto* object = static_cast<CObject*>(datum->payload());
        // The clone belongs to the caller, and the list keeps its own object for later lookups or
        // a store.
        if (!take)
            return cloneByArchive(object);
        datum->release();
        return object;
    }
    return nullptr;
}

int MSerializeHelper::store(CArchive& ar)
{
    if (!ar.isStoring())
        return 0;
    // Data emptied by a taking getter write nothing, so they are not counted either.
    quint32 written = 0;
    // The count precedes the data in the archive, so it needs a pass of its own before anything is
    // written. It must match what the second pass writes, because load reads that many data.
    for (CPosition pos = headPosition(); pos;) {
        auto* datum = static_cast<MSerializableData*>(nextValue(pos));
        if (datum && datum->type() != MSerializableData::Empty)
            ++written;
    }
    MLogFile* log = MLogFile::application();
    log->addFormatted(0, "Helper - Storing %i elements", int(written));
    log->appendToPrefix(MLogFile::NestingIndent);
    ar.writeInt32(1);
    ar.writeInt32(qint32(written));
    for (CPosition pos = headPosition(); pos;)
        storeSerializableDatum(static_cast<MSerializableData*>(nextValue(pos)), ar);
    log->removeFromPrefix(MLogFile::NestingIndent);
    log->addFormatted(0, "Helper - Finished storing");
    return 1;
}

int MSerializeHelper::load(CArchive& ar)
{
    if (!ar.isLoading())
        return 0;
    MLogFile* log = MLogFile::application();
    log->addFormatted(0, "Helper - Loading - Begin");
    log->appendToPrefix(MLogFile::NestingIndent);
    // Emptied before the version check, so a load refused for its version leaves an empty list,
    // not the old contents.
    destroyOwningObList(this);

    const quint32 version = quint32(ar.readInt32());
    if (version != 1) {
        log->addFormatted(2, "%s: Can't load data because version is %i", "MSerializeHelper::load", int(version));
        log->removeFromPrefix(MLogFile::NestingIndent);
        return 0;
    }
    // With 90 bytes left, a count of 1000000 is cut to 90 / 9 = 10 rounds, and a negative count
    // runs none.
    const qint32 count = ar.readInt32();
    // A count can't promise more data than the bytes that follow.
    const qint64 bounded = std::min<qint64>(count, ar.bytesRemaining() / SmallestDatum);
    try {
        for (qint64 i = 0; i < bounded; ++i) {
            if (MSerializableData* datum = loadSerializableDatum(ar))
                addTail(datum);
        }
    } catch (...) {
        // What loaded before the error is this list's to delete: callers that keep the list on
        // the stack never see it.
        destroyOwningObList(this);
        log->removeFromPrefix(MLogFile::NestingIndent);
        throw;
    }
    log->removeFromPrefix(MLogFile::NestingIndent);
    log->addFormatted(0, "Helper - Loading - Finished");
    return 1;
}
