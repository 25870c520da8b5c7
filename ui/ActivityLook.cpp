/*
 * Maps activity to colours and symbols for the interface: app names by family, sample states by
 * kind, and timeline bins by either. timelineBin settles its fixed labels first and hands anything
 * else to app(), so app names and state labels share one colour scheme.
 */
#include "ui/ActivityLook.h"

#include "recording/WorkSample.h"
#include "ui/Palette.h"

using namespace Qt::StringLiterals;

namespace ActivityLook {

AppLook app(const QString &name)
{
    struct Family
    {
        QString fragment;
        QColor colour;
        QString symbol;
    };
    static const Family families[] = {
        {u"final cut"_s, Palette::purple(), u"film.fill"_s},
        {u"lightroom"_s, Palette::systemBlue(), u"camera.filters"_s},
        {u"chrome"_s, Palette::green(), u"globe"_s},
        {u"photoshop"_s, Palette::orange(), u"paintbrush.fill"_s},
        {u"finder"_s, Palette::pink(), u"folder.fill"_s},
    };
    // Lowercased once so the lowercase fragments match in any case. The first family in table
    // order whose fragment appears anywhere in the name wins; unmatched names get blue with a
    // generic symbol.
    const QString lower = name.toLower();
    for (const Family &family : families) {
        if (lower.contains(family.fragment))
            return {family.colour, family.symbol};
    }
    return {Palette::blue(), u"app.fill"_s};
}

QColor state(const QString &state)
{
    if (state == SampleState::active || state == SampleState::activeEstimated)
        return Palette::blue();
    if (state == SampleState::idle || state == SampleState::idleEstimated)
        return Palette::gray();
    if (state == SampleState::locked || state == SampleState::sleep)
        return Palette::purple();
    if (state == SampleState::foregroundUnverified || state == SampleState::inputPermissionMissing)
        return Palette::orange();
    // Any state not listed, such as an unobserved gap, is shown in faded gray.
    return Palette::faded(Palette::gray(), 0.35f);
}

QColor timelineBin(const QString &label)
{
    // An empty bin takes the canvas colour so it vanishes into the background.
    if (label == u"none"_s)
        return Palette::canvas();
    // Time spent in an excluded (private) app is away time like idle or
    // locked; drawn in an app colour it would pass for work in an unnamed app.
    if (label == SampleState::idle || label == SampleState::idleEstimated || label == SampleState::locked
        || label == SampleState::sleep || label == SampleState::excluded)
        return Palette::gray();
    if (label == SampleState::inputPermissionMissing || label == SampleState::foregroundUnverified)
        return Palette::orange();
    if (label == SampleState::unobservedGap)
        return Palette::faded(Palette::gray(), 0.35f);
    return app(label).colour;
}

} // namespace ActivityLook
