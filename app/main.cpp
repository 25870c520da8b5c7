#include "platform/linux/XdgPaths.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    platform::linux_desktop::XdgPaths paths;
    QTextStream(stdout) << "Log folder: " << paths.logFolder() << Qt::endl;
    return 0;
}
