#pragma once

// Filling a question set as the program does, for the tests and the fuzz targets' seeds.

#include "mexpquestion.h"
#include "mgenerator.h"
#include "mgeneratorthread.h"
#include "randomfunctions.h"

#include <QString>

#include <algorithm>

// How the generation of one set ended.
struct FillReport
{
    int asked = 0;
    int made = 0;
    // Left short because every further draw repeated a question the set holds: the options allow
    // no more (the program says "Possibilities Exhausted").
    bool ranOut = false;
    // Left short because its draws kept failing (the program offers to keep trying).
    bool timedOut = false;

    // Empty when the set holds what was asked, or some questions and the word that the options
    // allow no more; else what is wrong. Nothing asked or nothing made never passes.
    QString problem() const
    {
        if (asked < 1)
            return QStringLiteral("no question was asked for");
        if (made == asked)
            return QString();
        const QString counts = QStringLiteral("%1 of %2 questions made").arg(made).arg(asked);
        if (timedOut)
            return counts + QStringLiteral(": the draws kept failing until the generation gave up");
        if (made == 0)
            return counts + (ranOut ? QStringLiteral(": the generation ran out of different questions before any")
                                    : QStringLiteral(", with no word of a shortfall"));
        if (ranOut)
            return QString();
        return counts + QStringLiteral(", with no word of a shortfall");
    }
};

// What the finished controller tells of the set's generation of asked questions.
inline FillReport fillReport(const MRegenerateThreadController& controller, const MGenerator& set, int asked)
{
    FillReport report;
    report.asked = asked;
    report.made = set.questionCount();
    const QList<QPair<MGenerator*, int>> exhausted = controller.exhaustedSets();
    report.ranOut = std::any_of(exhausted.cbegin(), exhausted.cend(),
                                [&set](const QPair<MGenerator*, int>& entry) { return entry.first == &set; });
    report.timedOut = controller.hasTimedOutSets();
    return report;
}

// Fills the set as the options dialog and the framework do: an example made on the set itself
// gives it its directions and title, then count questions from the seed on the calling thread,
// numbered from 1.
inline FillReport fillSet(MGenerator& set, int count, unsigned seed)
{
    threadSrand(seed);
    delete set.generateQuestion();
    set.setStartNumber(1);
    threadSrand(seed);
    MRegenerateThreadController controller(false);
    controller.addWork(&set, count);
    controller.startSync();
    controller.finish();
    return fillReport(controller, set, count);
}
