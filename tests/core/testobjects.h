#pragma once

#include "carchive.h"
#include "cobject.h"

// Small serialisable classes for archive tests.
class TestItem : public CObject
{
    VELTO_DECLARE_SERIAL(TestItem)

public:
    TestItem() { ++alive; }
    explicit TestItem(int value) : value(value) { ++alive; }
    ~TestItem() override { --alive; }

    void serialize(CArchive& ar) override
    {
        if (ar.isStoring()) {
            ar.writeInt8(qint8(1));
            ar.writeInt32(value);
        } else {
            if (ar.readInt8() > 1)
                throwFutureVersionError();
            value = ar.readInt32();
        }
    }

    int value = 0;
    static inline int alive = 0;
};

// Holds two references that may point at one child; owns neither.
class TestPair : public CObject
{
    VELTO_DECLARE_SERIAL(TestPair)

public:
    void serialize(CArchive& ar) override
    {
        if (ar.isStoring()) {
            ar.writeObject(first);
            ar.writeObject(second);
        } else {
            first = ar.readObject();
            second = ar.readObject();
        }
    }

    CObject* first = nullptr;
    CObject* second = nullptr;
};

void registerTestClasses();
