/*
 * Keeps one named value of a chosen type behind an untyped pointer and moves it to and from a
 * binary archive. The type number decides how the payload is deleted, written and read, so clear,
 * typeLabel, storeSerializableDatum and loadSerializableDatum must agree on it. A datum is written
 * as version, type, name and then the value, and loading reads the same order. Objects go through
 * a nested archive in memory and are stored with their length in front. Constructors allocate or
 * take over the payload, and clear deletes it when it is owned.
 */
#include "mserializabledata.h"

#include "carchive.h"
#include "coblist.h"
#include "mlogfile.h"

#include <QTimeZone>

namespace {

// Stands in the archive for an invalid QDateTime; storing and loading must use the same number.
constexpr qint64 InvalidDateTime = 4294967295LL;

// Nothing checks the cast: T must be the type the datum's constructor allocated, and the payload
// must not be null.
template <class T>
T& value(void* payload)
{
    return *static_cast<T*>(payload);
}

MLogFile* log()
{
    return MLogFile::application();
}

} // namespace

// Any type other than Long becomes Int, so the number can't name a type whose payload isn't a
// qint32.
MSerializableData::MSerializableData(const CString& name, qint32 value, int type)
    : m_type(type == Long ? Long : Int), m_name(name), m_payload(new qint32(value))
{
}

MSerializableData::MSerializableData(const CString& name, const CString& value)
    : m_type(String), m_name(name), m_payload(new CString(value))
{
}

MSerializableData::MSerializableData(const CString& name, double value)
    : m_type(Double), m_name(name), m_payload(new double(value))
{
}

MSerializableData::MSerializableData(const CString& name, const MIntRect& value)
    : m_type(Rect), m_name(name), m_payload(new MIntRect(value))
{
}

MSerializableData::MSerializableData(const CString& name, const MIntSize& value)
    : m_type(Size), m_name(name), m_payload(new MIntSize(value))
{
}

MSerializableData::MSerializableData(const CString& name, const MIntPoint& value)
    : m_type(Point), m_name(name), m_payload(new MIntPoint(value))
{
}

// Without copy the datum takes over the caller's array and will delete it, so the caller must not.
// A null pointer is kept as null, which storing writes as an empty buffer.
MSerializableData::MSerializableData(const CString& name, QByteArray* value, bool copy)
    : m_type(Buffer), m_name(name), m_payload(copy && value ? new QByteArray(*value) : value)
{
}

// With copy the datum holds a clone made through an archive; without it, the caller's own pointer.
// ownsPayload decides whether clear deletes that pointer or merely forgets it.
MSerializableData::MSerializableData(const CString& name, CObject* value, bool copy, int ownsPayload)
    : m_type(Object), m_ownsPayload(ownsPayload), m_name(name), m_payload(copy && value ? cloneByArchive(value) : value)
{
}

MSerializableData::MSerializableData(const CString& name, const QDateTime& value)
    : m_type(DateTime), m_name(name), m_payload(new QDateTime(value))
{
}

MSerializableData::MSerializableData(const CString& name, qint64 value)
    : m_type(LongLong), m_name(name), m_payload(new qint64(value))
{
}

// Chosen for an argument that is exactly quint8. A plain bool promotes to int and would pick the
// qint32 constructor, giving an Int datum.
MSerializableData::MSerializableData(const CString& name, quint8 value)
    : m_type(Bool), m_name(name), m_payload(new quint8(value))
{
}

MSerializableData::~MSerializableData()
{
    clear();
}

// Whoever took the pointer from payload() must delete it from here on. Ownership goes back to 1,
// the state of a new empty datum.
void MSerializableData::release()
{
    m_type = Empty;
    m_name = CString();
    m_payload = nullptr;
    m_ownsPayload = 1;
}

// A void pointer can't be deleted as it is, so each case casts back to the type its constructor
// allocated. A new type needs a case here, or its payload leaks. The closing release leaves the
// datum Empty, which makes a second call, or the destructor after it, do nothing.
void MSerializableData::clear()
{
    if (m_ownsPayload && m_payload) {
        switch (m_type) {
        case Int:
        case Long:
            delete static_cast<qint32*>(m_payload);
            break;
        case String:
            delete static_cast<CString*>(m_payload);
            break;
        case Double:
            delete static_cast<double*>(m_payload);
            break;
        case Rect:
            delete static_cast<MIntRect*>(m_payload);
            break;
        case Size:
            delete static_cast<MIntSize*>(m_payload);
            break;
        case Point:
            delete static_cast<MIntPoint*>(m_payload);
            break;
        case Buffer:
            delete static_cast<QByteArray*>(m_payload);
            break;
        case Object: {
            auto* object = static_cast<CObject*>(m_payload);
            // A list payload owns its elements.
            if (auto* list = dynamic_cast<CObList*>(object))
                destroyOwningObList(list);
            delete object;
            break;
        }
        case DateTime:
            delete static_cast<QDateTime*>(m_payload);
            break;
        case LongLong:
            delete static_cast<qint64*>(m_payload);
            break;
        case Bool:
            delete static_cast<quint8*>(m_payload);
            break;
        default:
            break;
        }
    }
    release();
}

// Returns nullptr for Empty and for unknown numbers; loadSerializableDatum relies on this to log
// "Unknown (n)" instead.
const char* MSerializableData::typeLabel(int type)
{
    switch (type) {
    case Int:
        return "INT";
    case String:
        return "STRING";
    case Double:
        return "DOUBLE";
    case Rect:
        return "RECT";
    case Size:
        return "SIZE";
    case Buffer:
        return "BUFFER";
    case Object:
        return "OBJECT";
    case DateTime:
        return "DATETIME";
    case LongLong:
        return "LONG LONG";
    case Long:
        return "LONG";
    case Point:
        return "POINT";
    case Bool:
        return "BOOL";
    default:
        return nullptr;
    }
}

// Checks direction, null and Empty before the first write, so those refusals leave the archive
// untouched. Each case must write exactly what the same case in loadSerializableDatum reads, since
// most values carry no length that would let a reader find its place again.
int storeSerializableDatum(MSerializableData* datum, CArchive& ar)
{
    if (!ar.isStoring() || !datum || datum->type() == MSerializableData::Empty)
        return 0;
    const int type = datum->type();
    const char* name = datum->name().data();
    void* payload = datum->payload();
    // The datum's format version, the one value loadSerializableDatum accepts.
    ar.writeInt32(1);
    ar.writeInt32(type);
    ar.writeString(datum->name());

    switch (type) {
    case MSerializableData::Int:
        ar.writeInt32(value<qint32>(payload));
        log()->addFormatted(0, "Helper - Storing datum {INT %s = %i}", name, value<qint32>(payload));
        break;
    case MSerializableData::String:
        ar.writeString(value<CString>(payload));
        log()->addFormatted(0, "Helper - Storing datum {STRING %s = '%s'}", name, value<CString>(payload).data());
        break;
    case MSerializableData::Double:
        ar.writeDouble(value<double>(payload));
        log()->addFormatted(0, "Helper - Storing datum {DOUBLE %s = %g}", name, value<double>(payload));
        break;
    case MSerializableData::Rect: {
        const MIntRect& r = value<MIntRect>(payload);
        // The order is top, bottom, left, right, and loading reads it back the same way. Changing
        // it on one side would swap edges without any error.
        ar.writeInt32(r.top);
        ar.writeInt32(r.bottom);
        ar.writeInt32(r.left);
        ar.writeInt32(r.right);
        log()->addFormatted(0, "Helper - Storing datum {RECT %s = {t:%i, b:%i, l:%i, r:%i}}", name, r.top, r.bottom,
            r.left, r.right);
        break;
    }
    case MSerializableData::Size: {
        const MIntSize& s = value<MIntSize>(payload);
        ar.writePair(s);
        log()->addFormatted(0, "Helper - Storing datum {SIZE %s = {%i x %i}}", name, s.width, s.height);
        break;
    }
    case MSerializableData::Buffer: {
        const auto* array = static_cast<const QByteArray*>(payload);
        // A null payload is written as an empty array, so the reader still finds a buffer in this
        // place.
        const QByteArray empty;
        ar.writeBuffer(array ? array : &empty);
        log()->addFormatted(0, "Helper - Storing datum {BUFFER %s of %lli bytes}", name,
            (long long)(array ? array->size() : 0));
        break;
    }
    case MSerializableData::Object: {
        log()->addFormatted(0, "Helper - Storing datum {OBJECT %s going in buffer}", name);
        // Indents the log lines written while the object stores itself; the matching
        // removeFromPrefix must follow.
        log()->appendToPrefix(MLogFile::NestingIndent);
        // The object is first written to memory because its length has to stand before its bytes.
        // With that length, loading can cut out exactly this object's part.
        QByteArray bytes;
        {
            CArchive nested(&bytes, CArchive::Store);
            // A leading number inside the nested archive, which loading reads before the object.
            nested.writeInt32(1);
            nested.writeObject(static_cast<CObject*>(payload));
            nested.detach();
        }
        ar.writeInt64(bytes.size());
        ar.writeBytes(bytes.constData(), bytes.size());
        log()->removeFromPrefix(MLogFile::NestingIndent);
        break;
    }
    case MSerializableData::DateTime: {
        const QDateTime& when = value<QDateTime>(payload);
        // Whole seconds since 1970 in UTC, so milliseconds are lost: one minute past the epoch is
        // stored as 60, an invalid date as 4294967295. Only the log line uses local time.
        ar.writeInt64(when.isValid() ? when.toSecsSinceEpoch() : InvalidDateTime);
        log()->addFormatted(0, "Helper - Storing datum {DATETIME %s = %s}", name,
            CString(when.toLocalTime().toString(QStringLiteral("MM/dd/yy hh:mm:ss"))).data());
        break;
    }
    case MSerializableData::LongLong:
        ar.writeInt64(value<qint64>(payload));
        log()->addFormatted(0, "Helper - Storing datum {LONG LONG %s = %lli}", name, (long long)value<qint64>(payload));
        break;
    case MSerializableData::Long:
        ar.writeInt32(value<qint32>(payload));
        log()->addFormatted(0, "Helper - Storing datum {LONG %s = %i}", name, value<qint32>(payload));
        break;
    case MSerializableData::Point: {
        const MIntPoint& p = value<MIntPoint>(payload);
        ar.writePair(p);
        log()->addFormatted(0, "Helper - Storing datum {POINT %s = (%i, %i)}", name, p.x, p.y);
        break;
    }
    case MSerializableData::Bool:
        // The archive takes a signed byte, and loading casts back to quint8. A value of 200 is
        // written as -56 and comes back as 200.
        ar.writeInt8(qint8(value<quint8>(payload)));
        log()->addFormatted(0, "Helper - Storing datum {bool %s = %i}", name, int(value<quint8>(payload)));
        break;
    default:
        log()->addFormatted(2, "Helper - Storing datum - ERROR unknown type (%i), name = %s", type, name);
        return 0;
    }
    return 1;
}

// Returns a new datum that the caller must delete. Null comes back for an archive that isn't
// loading, with nothing read, and for an unknown type, so callers have to test the result.
MSerializableData* loadSerializableDatum(CArchive& ar)
{
    if (!ar.isLoading())
        return nullptr;
    log()->addFormatted(0, "Loading datum");
    const quint32 version = quint32(ar.readInt32());
    if (version != 1) {
        // Nothing after it can be found again: the list ends here, with this one line for the cause.
        log()->addFormatted(2, "%s: Can't load datum because version (%i) is not 1", "loadSerializableDatum",
            int(version));
        MArchiveUnknownSchema().throwSelf();
    }
    const int type = ar.readInt32();
    const CString name = ar.readString();
    // The type and name are logged before the value is read, so if reading fails the log already
    // shows which datum it was.
    if (const char* label = MSerializableData::typeLabel(type)) {
        log()->addFormatted(0, "Loading {%s, %s}", label, name.data());
    } else {
        CString unknown;
        unknown.format("Unknown (%i)", type);
        log()->addFormatted(0, "Loading {%s, %s}", unknown.data(), name.data());
    }

    switch (type) {
    case MSerializableData::Int:
        // The casts here and below pick the constructor, and with it the type of the new datum.
        return new MSerializableData(name, qint32(ar.readInt32()));
    case MSerializableData::String:
        return new MSerializableData(name, ar.readString());
    case MSerializableData::Double:
        return new MSerializableData(name, ar.readDouble());
    case MSerializableData::Rect: {
        MIntRect r;
        r.top = ar.readInt32();
        r.bottom = ar.readInt32();
        r.left = ar.readInt32();
        r.right = ar.readInt32();
        return new MSerializableData(name, r);
    }
    case MSerializableData::Size: {
        MIntSize s;
        ar.readPair(s);
        return new MSerializableData(name, s);
    }
    case MSerializableData::Buffer: {
        QByteArray* array = nullptr;
        ar.readBuffer(array);
        // The array that readBuffer hands back is passed on without a copy, and the datum deletes
        // it later.
        return new MSerializableData(name, array, false);
    }
    case MSerializableData::Object: {
        const qint64 length = ar.readInt64();
        // A damaged length can't cause a huge allocation: a negative one becomes 0, and 5000 with
        // 300 bytes left becomes 300.
        const qint64 wanted = std::clamp<qint64>(length, 0, ar.bytesRemaining());
        QByteArray bytes(qsizetype(wanted), Qt::Uninitialized);
        // The array starts uninitialized, so it is cut to the number of bytes really read and no
        // leftover memory reaches the nested archive.
        bytes.truncate(qsizetype(ar.readBytes(bytes.data(), wanted)));
        // The nested archive goes on counting the outer one's nesting.
        CArchive::NestingGuard guard(ar);
        CArchive nested(&bytes, CArchive::Load);
        // The nested archive would otherwise start its own count, and objects within objects could
        // go deeper than the outer archive's count shows.
        nested.setNestingDepth(ar.nestingDepth());
        nested.setListsOwnElements(true);
        // Steps over the number stored ahead of the object; its value is not used.
        nested.readInt32();
        CObject* object = nested.readObject(nullptr);
        nested.detach();
        return new MSerializableData(name, object, false, 1);
    }
    case MSerializableData::DateTime: {
        const qint64 seconds = ar.readInt64();
        // Reverses the mapping made when storing: the marker gives an invalid QDateTime again,
        // other numbers count seconds from the epoch.
        const QDateTime when = seconds == InvalidDateTime ? QDateTime() : QDateTime::fromSecsSinceEpoch(seconds);
        return new MSerializableData(name, when);
    }
    case MSerializableData::LongLong:
        return new MSerializableData(name, qint64(ar.readInt64()));
    case MSerializableData::Long:
        // Long shares the qint32 constructor, so the type has to be passed or the datum would turn
        // into an Int.
        return new MSerializableData(name, qint32(ar.readInt32()), MSerializableData::Long);
    case MSerializableData::Point: {
        MIntPoint p;
        ar.readPair(p);
        return new MSerializableData(name, p);
    }
    case MSerializableData::Bool:
        return new MSerializableData(name, quint8(ar.readInt8()));
    // Expects a 64-bit length right after the name, the layout Object uses. The skip is limited to
    // what remains: a length of 40 with 25 bytes left moves to the end of the archive, and a
    // negative one moves nowhere.
    default: {
        // A type this program does not know: skip its bytes.
        const qint64 length = ar.readInt64();
        const qint64 skip = std::clamp<qint64>(length, 0, ar.bytesRemaining());
        ar.seek(ar.position() + skip);
        return nullptr;
    }
    }
}
