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

// Deletes an object a load made with what it owns: a list in owning data takes its elements along.
void destroyLoadedTestObject(CObject* object);

// Holds two references that may point at one child; owns the one its load made, as stored
// classes do (a pair built by hand owns neither).
class TestPair : public CObject
{
    VELTO_DECLARE_SERIAL(TestPair)

public:
    TestPair() { ++alive; }
    ~TestPair() override
    {
        --alive;
        if (ownsFirst)
            destroyLoadedTestObject(first);
        if (ownsSecond)
            destroyLoadedTestObject(second);
    }

    void serialize(CArchive& ar) override
    {
        if (ar.isStoring()) {
            ar.writeObject(first);
            ar.writeObject(second);
        } else {
            first = ar.readObject(nullptr, &ownsFirst);
            second = ar.readObject(nullptr, &ownsSecond);
        }
    }

    CObject* first = nullptr;
    CObject* second = nullptr;
    bool ownsFirst = false;
    bool ownsSecond = false;
    static inline int alive = 0;
};

void registerTestClasses();
