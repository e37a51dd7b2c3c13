#pragma once

#include <QMetaType>
#include <QString>

// The outcome of one request to the online service, passed by value in signals.
struct MLumoActionResult
{
    // HTTP status of the reply; 0 when the request failed at the network level.
    qint32 httpStatus = 0;
    bool failed = false;
    // Why it failed; empty on success.
    QString error;
    // Media type of the reply, lower-case, without parameters; empty after a network failure.
    QString contentType;
};

Q_DECLARE_METATYPE(MLumoActionResult)
