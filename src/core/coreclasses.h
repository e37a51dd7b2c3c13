#pragma once

// Registers the class records of the core library; called once at start-up before any archive is read.
void registerCoreClasses();
