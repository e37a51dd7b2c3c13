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
