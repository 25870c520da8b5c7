#include "app/HostName.h"
#include "app/ReportCommand.h"
#include "platform/linux/XdgPaths.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <unistd.h>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1 && arguments[1] == u"report"_s) {
        // Unbuffered, so that output which cannot be delivered (a full disk
        // behind a redirect) shows up as a failed write, not as success.
        QFile out;
        QFile err;
        out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
        err.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
        return ReportCommand::run(arguments.mid(2), hostName(), out, err);
    }
    platform::linux_desktop::XdgPaths paths;
    QTextStream(stdout) << "Log folder: " << paths.logFolder() << Qt::endl;
    return 0;
}
