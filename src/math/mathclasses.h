#pragma once

// Registers the class records of the math engine (called at start-up after the core records; see
// coreclasses.h).
void registerMathClasses();
