#pragma once

#include <QList>

class CRuntimeClass;

// Registers the class records of every topic (called at start-up, after the question library's
// classes).
void registerTopicClasses();
// The class records of every topic generator, in registration order; asking registers them.
QList<CRuntimeClass*> topicClassRecords();
