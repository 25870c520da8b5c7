#include "platform/linux/X11Workspace.h"

#include "platform/AppIdentifier.h"

namespace platform::linux_desktop {

namespace {

// Class names and application ids are short; anything longer is not one.
constexpr quint32 nameLimit = 1024;

} // namespace

X11Workspace::X11Workspace(X11Connection &x, X11ActiveWindow &active, AppResolver &resolver)
    : m_x(x), m_active(active), m_resolver(resolver)
{
}

std::optional<FrontApp> X11Workspace::frontmost() const
{
    const xcb_window_t window = m_active.current();
    xcb_connection_t *c = m_x.get();
    if (!c || window == XCB_WINDOW_NONE)
        return std::nullopt;
    const X11Atoms &atoms = m_x.atoms();
    const auto pidCookie = askProperty(c, window, atoms.wmPid, 4);
    const auto classCookie = askProperty(c, window, XCB_ATOM_WM_CLASS, nameLimit);
    const auto gtkCookie = askProperty(c, window, atoms.gtkApplicationId, nameLimit);
    const auto kdeCookie = askProperty(c, window, atoms.kdeDesktopFile, nameLimit);
    const std::optional<X11Property> netWmPid = takeProperty(c, pidCookie);
    const auto [instance, windowClass] = propertyClass(takeProperty(c, classCookie));
    const std::optional<QString> gtkId = propertyText(takeProperty(c, gtkCookie), atoms);
    const std::optional<QString> kdeId = propertyText(takeProperty(c, kdeCookie), atoms);

    const WindowIdentity identity{gtkId.value_or(kdeId.value_or(QString())).trimmed(), instance, windowClass,
                                  m_active.pid(window, netWmPid)};
    // A window that tells nothing (gone since the manager named it) is no application.
    if (identity == WindowIdentity{})
        return std::nullopt;
    return m_resolver.resolve(identity);
}

QString X11Workspace::ownBundleId() const
{
    return QString(AppIdentifier);
}

QString X11Workspace::unavailableReason() const
{
    return m_x.failure();
}

} // namespace platform::linux_desktop
