#pragma once

// Filling a question set as the program does, for the tests and the fuzz targets' seeds.

#include "mexpquestion.h"
#include "mgenerator.h"
#include "mgeneratorthread.h"
#include "randomfunctions.h"

// Fills the set as the options dialog and the framework do: an example made on the set itself
// gives it its directions and title, then count questions from the seed on the calling thread,
// numbered from 1.
inline void fillSet(MGenerator& set, int count, unsigned seed)
{
    threadSrand(seed);
    delete set.generateQuestion();
    set.setStartNumber(1);
    threadSrand(seed);
    MRegenerateThreadController controller(false);
    controller.addWork(&set, count);
    controller.startSync();
    controller.finish();
}
