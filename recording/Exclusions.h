#pragma once

#include <QSet>
#include <QString>

// The exclusion list as the admin types it: one application identifier per
// line, any kind of line break, spaces and tabs around each ignored.
QSet<QString> parseExclusions(const QString &text);
