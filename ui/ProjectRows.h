#pragma once

#include "reports/LabelTotals.h"
#include "ui/ListRow.h"

// The rows of the project list: each admin label with its foreground time,
// marked when part of that time was only estimated.
namespace ProjectRows {

QList<ListRow> rows(const QList<LabelTotal> &projects);

} // namespace ProjectRows
