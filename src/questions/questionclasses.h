#pragma once

// Registers the class records of the question library, after those of the math engine (called at
// start-up; see mathclasses.h).
void registerQuestionClasses();
