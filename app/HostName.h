#pragma once

#include <QString>

// The name this computer goes by in reports: its host name, or "Mac" when
// it has none.
QString hostName();
