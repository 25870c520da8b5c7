#pragma once

#include "reports/AppTotals.h"
#include "ui/ListRow.h"

// The rows of an app list: each app in its colour and symbol with its
// observed foreground time.
namespace AppRows {

// `inputAllowed` false marks every row as estimated; `selected` is the app
// whose detail is open.
QList<ListRow> rows(const QList<AppTotal> &totals, bool inputAllowed, const QString &selected = {});

} // namespace AppRows
