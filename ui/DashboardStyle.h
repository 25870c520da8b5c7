#pragma once

#include <QString>

// The look of the admin's window: the studio palette on white cards, set once
// on the dashboard and inherited by every page, card and sheet inside it.
namespace DashboardStyle {

QString styleSheet();

} // namespace DashboardStyle
