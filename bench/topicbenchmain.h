#pragma once

// What every topic benchmark program starts and ends with: an offscreen application with the
// question and topic classes registered and the fonts pinned; the program registers its
// benchmarks in between, then run() runs those the command line asks for.

#include "mathfonts.h"
#include "questionclasses.h"
#include "topicclasses.h"

#include <QApplication>

#include <benchmark/benchmark.h>

class TopicBenchmarkApp
{
public:
    TopicBenchmarkApp(int& argc, char** argv) : m_offscreen(useOffscreen()), m_app(argc, argv)
    {
        registerQuestionClasses();
        registerTopicClasses();
        pinFontSubstitutions();
    }

    int run(int& argc, char** argv)
    {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }

private:
    static bool useOffscreen()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }

    bool m_offscreen;
    QApplication m_app;
};
