#pragma once

// Registers the class records of the number-sense topics (called at start-up, after the question
// library's classes).
void registerTopicClasses();
