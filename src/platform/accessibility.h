#pragma once

#include <QString>

#include <functional>

class QObject;

// Announces a short text to assistive technology without moving the focus, as an accessibility
// event of the object sent through QAccessible::updateAccessibility: Qt 6.8's announcement event
// where Qt has it, else an alert event that carries the text (the closest Qt 6.4 offers).
// An empty text announces nothing.
void announceToAssistiveTechnology(QObject* object, const QString& message);

// Tests watch what is announced (also while no assistive technology is active); an empty
// function stops watching.
using MAnnouncementObserver = std::function<void(QObject* object, const QString& message)>;
void setAnnouncementObserver(MAnnouncementObserver observer);
