#pragma once

// Assignment bodies made by hand, holding what the program itself does not write.

#include "carchive.h"
#include "checksums.h"
#include "coblist.h"
#include "mheading.h"
#include "mserializehelper.h"
#include "testgenerator.h"

#include <QByteArray>

#include <functional>

// A body with the heading title "Crafted" and the given entries.
inline QByteArray bodyWith(const std::function<void(MSerializeHelper&)>& entries, qint32 version = 1)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    ar.writeInt32(version);
    MHeading heading;
    heading.title = "Crafted";
    heading.serialize(ar);
    MSerializeHelper list;
    entries(list);
    list.store(ar);
    destroyOwningObList(&list);
    ar.detach();
    return bytes;
}

// A body laid out as the program writes one, whose one set cannot be read back (its class must
// be registered: UnreadableTestGenerator::classRecord()).
inline QByteArray bodyWithUnreadableSet()
{
    return bodyWith([](MSerializeHelper& list) {
        auto* sets = new CObList;
        sets->addTail(newFilledSet(2));
        sets->addTail(new UnreadableTestGenerator);
        list.addObject("GenericList", sets, false, 1);
    });
}

// A file around a body, as the program writes one: header of this version, checksum made right.
inline QByteArray fileAround(const QByteArray& body, quint32 headerBytes = 2, const QByteArray& extra = QByteArray())
{
    const QByteArray compressed = qCompress(body);
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    for (quint32 magic : {8012006u, 3132007u, 8152008u, 4082010u})
        ar.writeInt32(qint32(magic));
    ar.writeInt32(3);
    ar.writeInt32(qint32(headerBytes));
    ar.writeInt16(qint16(crc16X25(compressed.constData(), int(compressed.size()))));
    ar.writeBytes(extra.constData(), extra.size());
    ar.writeByteArray(compressed);
    ar.detach();
    return bytes;
}
