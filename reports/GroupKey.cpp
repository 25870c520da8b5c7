/*
 * Builds the report's group-key line from a sample, filtering titles and documents either directly
 * or through a memo. It also offers a field-by-field check that proves two keys equal without
 * building them.
 */
#include "reports/GroupKey.h"

#include "recording/ContextPrivacy.h"
#include "reports/DisplayMemo.h"

using namespace Qt::StringLiterals;

namespace Reports {
namespace {

template<typename Display>
QString groupKey(const WorkSample &sample, Display display)
{
    // Returns a reference to one of its arguments, and each argument outlives the expression that
    // uses it.
    const auto orElse = [](const QString &value, const QString &fallback) -> const QString & {
        return value.isEmpty() ? fallback : value;
    };
    static const QString unassigned = u"unassigned"_s;
    static const QString unavailable = u"unavailable"_s;
    // A missing staff name and an empty one both read as unassigned.
    const QString &staff = sample.staffName ? orElse(*sample.staffName, unassigned) : unassigned;
    // A context that is present but empty stays empty: it was looked for and nothing was open.
    const QString &appContext = sample.appContext ? *sample.appContext : unavailable;
    // Example: a sample with no staff, project, context, document or title gives "App | Staff:
    // unassigned | Assigned project: unassigned | Open app context: unavailable | Document:
    // unavailable | Window: unavailable".
    return sample.app + u" | Staff: "_s + staff + u" | Assigned project: "_s
        + orElse(sample.assignedProject, unassigned) + u" | Open app context: "_s + appContext
        + u" | Document: "_s + (sample.document.isEmpty() ? unavailable : display(sample.document))
        + u" | Window: "_s + (sample.title.isEmpty() ? unavailable : display(sample.title));
}

} // namespace

QString reportGroupKey(const WorkSample &sample)
{
    return groupKey(sample, ContextPrivacy::display);
}

QString reportGroupKey(const WorkSample &sample, DisplayMemo &memo)
{
    return groupKey(sample, [&memo](const QString &raw) { return memo.display(raw); });
}

bool sameGroupKeyFields(const WorkSample &a, const WorkSample &b)
{
    return a.app == b.app && a.staffName == b.staffName && a.assignedProject == b.assignedProject
        && a.appContext == b.appContext && a.document == b.document && a.title == b.title;
}

QString staffLabelKey(const WorkSample &sample)
{
    return sample.staffName && !sample.staffName->isEmpty() ? *sample.staffName : u"Unassigned"_s;
}

} // namespace Reports
