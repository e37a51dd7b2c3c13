#pragma once

// Registers the custom question set's class record and installs the custom-question editing
// functions in the views' hook (called at start-up, after the topics' classes).
void registerCustomQuestionClasses();
