#pragma once

#include "carchive.h"
#include "cobject.h"

#include <QByteArray>

// The bytes a value writes with its store(CArchive&).
template <class T>
QByteArray storedBytes(const T& value)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    value.store(ar);
    ar.detach();
    return bytes;
}

// A value read with its load(CArchive&) into a copy of `before`.
template <class T>
T loadedFrom(QByteArray bytes, const T& before = T())
{
    T value = before;
    CArchive ar(&bytes, CArchive::Load);
    value.load(ar);
    return value;
}

// The bytes an object writes with its own serialize(CArchive&), without a class record.
template <class T>
QByteArray serializedBytes(T&& object)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    object.serialize(ar);
    ar.detach();
    return bytes;
}

// Reads bytes into object with its own serialize(CArchive&).
template <class T>
void serializeFrom(T& object, QByteArray bytes)
{
    CArchive ar(&bytes, CArchive::Load);
    object.serialize(ar);
}

// One object reference as writeObject writes it: class record, then the object's fields.
inline QByteArray objectBytes(CObject* object)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    ar.writeObject(object);
    ar.detach();
    return bytes;
}

// The object that one object reference in bytes reads back as (owned by the caller).
inline CObject* loadedObject(QByteArray bytes)
{
    CArchive ar(&bytes, CArchive::Load);
    return ar.readObject(nullptr);
}

// The stored bytes with their last int32 (a trailing version field) replaced.
inline QByteArray withTrailingVersion(QByteArray bytes, qint32 version)
{
    QByteArray tail;
    CArchive ar(&tail, CArchive::Store);
    ar.writeInt32(version);
    ar.detach();
    bytes.chop(4);
    return bytes + tail;
}
