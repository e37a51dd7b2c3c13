#pragma once

#include "cobject.h"
#include "cstring.h"
#include "mintgeometry.h"

#include <QByteArray>
#include <QDateTime>

class CArchive;

// One named, typed value of a key/value list.
class MSerializableData : public CObject
{
public:
    enum Type {
        Empty = 0,
        Int = 12001,
        String = 12002,
        Double = 12003,
        Rect = 12004,
        Size = 12005,
        Buffer = 12006,
        Object = 12007,
        DateTime = 12008,
        LongLong = 12009,
        Long = 12010,
        Point = 12011,
        Bool = 12012,
    };

    MSerializableData() = default;
    MSerializableData(const CString& name, qint32 value, int type = Int);
    MSerializableData(const CString& name, const CString& value);
    MSerializableData(const CString& name, double value);
    MSerializableData(const CString& name, const MIntRect& value);
    MSerializableData(const CString& name, const MIntSize& value);
    MSerializableData(const CString& name, const MIntPoint& value);
    MSerializableData(const CString& name, QByteArray* value, bool copy);
    MSerializableData(const CString& name, CObject* value, bool copy, int ownsPayload);
    MSerializableData(const CString& name, const QDateTime& value);
    MSerializableData(const CString& name, qint64 value);
    MSerializableData(const CString& name, quint8 value);
    ~MSerializableData() override;

    MSerializableData(const MSerializableData&) = delete;
    MSerializableData& operator=(const MSerializableData&) = delete;

    int type() const { return m_type; }
    const CString& name() const { return m_name; }
    int ownsPayload() const { return m_ownsPayload; }
    void* payload() const { return m_payload; }

    // Forgets the payload without deleting it.
    void release();
    // Deletes an owned payload, then forgets it.
    void clear();

    static const char* typeLabel(int type);

private:
    int m_type = Empty;
    int m_ownsPayload = 1;
    CString m_name;
    void* m_payload = nullptr;
};

// Writes one datum; 0 when nothing could be written.
int storeSerializableDatum(MSerializableData* datum, CArchive& ar);
// Reads one datum; null for a type this program does not know (which is skipped). A datum of another
// version can't be read or skipped: it throws MArchiveUnknownSchema.
MSerializableData* loadSerializableDatum(CArchive& ar);
