/*
 * Maps each label total, in order, to a blue folder row.
 */
#include "ui/ProjectRows.h"

#include "reports/Reports.h"
#include "ui/Palette.h"

using namespace Qt::StringLiterals;

namespace ProjectRows {

QList<ListRow> rows(const QList<LabelTotal> &projects)
{
    QList<ListRow> rows;
    rows.reserve(projects.size());
    for (const LabelTotal &project : projects) {
        ListRow row;
        row.title = project.label;
        // An estimated total of 90 reads Assigned label · active/idle estimated · followed by
        // Reports::duration(90); otherwise the middle part is left out.
        row.caption = u"Assigned label · "_s + (project.estimated ? u"active/idle estimated · "_s : QString())
            + Reports::duration(project.seconds);
        row.symbol = u"folder.fill"_s;
        row.colour = Palette::blue();
        rows.append(row);
    }
    return rows;
}

} // namespace ProjectRows
