#include "app/debug_log.h"

// Info and above are shown; debug lines only when asked for.
Q_LOGGING_CATEGORY(velkLog, "velk", QtInfoMsg)
