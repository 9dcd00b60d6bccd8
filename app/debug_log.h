// The tool's own debug lines. They are quiet by default; switch them on with
//   QT_LOGGING_RULES="velk.debug=true"
// Use qCDebug(velkLog) << ... wherever the tool reports what it sent or read.
#ifndef VELK_DEBUG_LOG_H
#define VELK_DEBUG_LOG_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(velkLog)

#endif
