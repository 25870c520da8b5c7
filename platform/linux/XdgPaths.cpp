#include "platform/linux/XdgPaths.h"

#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace platform::linux_desktop {

QString XdgPaths::logFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Quillmere"_s;
}

} // namespace platform::linux_desktop
