#pragma once

#include "mqueryoptions.h"

#include <QTest>

// Runs the event loop until the dialog's examples are all in; false when timeoutMs passed first.
inline bool waitForExamples(MQueryOptions* dialog, int timeoutMs = 30000)
{
    return QTest::qWaitFor([dialog] { return !dialog->isRefreshingExamples(); }, timeoutMs);
}
