#pragma once

// Class records are registered by one explicit function per library (static libraries would drop
// self-registering statics). Start-up calls them in this order: the topic generators with their form
// factories, the core records (this function), the math engine's constants and records, then the math
// objects, figures, graphs, document, heading and question classes.
void registerCoreClasses();

// Frees the process-wide class table at shut-down; lookups find nothing afterwards.
void freeRuntimeClassTable();
