#include "app/HostName.h"
#include "app/QuillmereApp.h"
#include "app/ReportCommand.h"
#include "app/SingleInstance.h"
#include "app/TerminationSignals.h"
#include "platform/linux/LinuxPlatform.h"
#include "ui/ApprovalDialog.h"
#include "ui/Symbol.h"

#include <QApplication>
#include <QFile>

#include <cstring>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

int report(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Unbuffered, so that output which cannot be delivered (a full disk
    // behind a redirect) shows up as a failed write, not as success.
    QFile out;
    QFile err;
    out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    err.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return ReportCommand::run(QCoreApplication::arguments().mid(2), hostName(), out, err);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "report") == 0)
        return report(argc, argv);

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(u"Quillmere"_s);
    QCoreApplication::setApplicationName(u"quillmere"_s);
    QGuiApplication::setDesktopFileName(platform::AppIdentifier);
    // The window goes, the recorder and the tray stay.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setWindowIcon(symbolIcon(Symbol::Waveform));

    const bool preview = QCoreApplication::arguments().contains(u"--preview"_s);
    // The demonstration records nothing, so it neither takes the lock of the
    // recorder nor waits for it.
    SingleInstance instance;
    if (!preview && !instance.acquire())
        return 0;
    TerminationSignals terminationSignals;

    platform::linux_desktop::LinuxPlatform desktop;
    ApprovalDialog prompt;
    QuillmereApp quillmere(desktop.platform, prompt, {.preview = preview});
    // exit(), not quit(): quit() first asks every window to close, which the
    // main window only answers by stepping aside; the decision is made already.
    QObject::connect(&quillmere, &QuillmereApp::quitApproved, &app, [] { QCoreApplication::exit(0); });
    quillmere.show();
    return app.exec();
}
