#pragma once

#include "coblist.h"
#include "mserializabledata.h"

// A list of named, typed values written and read as one unit; readers take the names they know.
// It owns its data: owners destroy it with destroyOwningObList.
class MSerializeHelper : public CObList
{
public:
    MSerializeHelper() = default;

    void addInt(CString name, int value);
    void addString(CString name, CString value);
    void addRect(CString name, MIntRect value);
    void addSize(CString name, MIntSize value);
    void addBufferCopy(CString name, QByteArray value);
    void addBuffer(CString name, QByteArray* value, bool copy);
    void addObject(CString name, CObject* value, bool copy, int ownsPayload);
    void addDateTime(CString name, QDateTime value);
    void addBool(CString name, quint8 value);

    int getInt(const CString& name, int& value) const;
    int getString(const CString& name, CString& value) const;
    int getRect(const CString& name, MIntRect& value) const;
    int getSize(const CString& name, MIntSize& value) const;
    int getDateTime(const CString& name, QDateTime& value) const;
    int getBool(const CString& name, quint8& value) const;
    QByteArray* getBuffer(const CString& name, bool take);
    int getBuffer(const CString& name, QByteArray& value, bool take);
    CObject* getObject(const CString& name, bool take);
    // The object stored under the name when it is a T; an object of another class stays where it is.
    template <class T>
    T* getObjectAs(const CString& name, bool take)
    {
        MSerializableData* datum = find(name, MSerializableData::Object);
        if (!datum || !dynamic_cast<T*>(static_cast<CObject*>(datum->payload())))
            return nullptr;
        return static_cast<T*>(getObject(name, take));
    }

    int store(CArchive& ar);
    int load(CArchive& ar);

private:
    MSerializableData* find(const CString& name, int type) const;
};
