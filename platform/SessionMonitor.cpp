#include "platform/SessionMonitor.h"
