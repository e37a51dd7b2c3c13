#pragma once

#include <QObject>
#include <functional>
#include <vector>

// Test classes register themselves; the shared test main runs them all.
struct VeltoTestEntry
{
    const char* name;
    std::function<QObject*()> create;
};

std::vector<VeltoTestEntry>& veltoTestEntries();

struct VeltoTestRegistrar
{
    VeltoTestRegistrar(const char* name, std::function<QObject*()> create)
    {
        veltoTestEntries().push_back({name, std::move(create)});
    }
};

#define VELTO_TEST_CLASS(Class) \
    static VeltoTestRegistrar veltoTestRegistrar_##Class(#Class, [] { return static_cast<QObject*>(new Class); });

// The folder that tests write their output pictures and files into.
QString veltoTestOutputDir();
