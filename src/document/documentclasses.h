#pragma once

// Registers the class records of the document library, after those of the question library
// (called at start-up; see questionclasses.h).
void registerDocumentClasses();
