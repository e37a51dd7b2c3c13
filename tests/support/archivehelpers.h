#pragma once

#include "carchive.h"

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
