/*
 * Turns app totals into list rows, one per total in input order, each with the name, the formatted
 * observed time, and the colour and symbol from ActivityLook. A row gets a caption only when input
 * is not allowed, and it is highlighted when its name equals a non-empty selection.
 */
#include "ui/AppRows.h"

#include "reports/Reports.h"
#include "ui/ActivityLook.h"

using namespace Qt::StringLiterals;

namespace AppRows {

QList<ListRow> rows(const QList<AppTotal> &totals, bool inputAllowed, const QString &selected)
{
    QList<ListRow> rows;
    rows.reserve(totals.size());
    for (const AppTotal &total : totals) {
        const AppLook look = ActivityLook::app(total.name);
        ListRow row;
        row.title = total.name;
        row.value = Reports::duration(total.observed);
        if (!inputAllowed)
            row.caption = u"App in front · active/idle estimated"_s;
        row.symbol = look.symbol;
        row.colour = look.colour;
        row.highlighted = !selected.isEmpty() && total.name == selected;
        rows.append(row);
    }
    return rows;
}

} // namespace AppRows
