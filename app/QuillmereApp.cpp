#include "app/QuillmereApp.h"

#include "platform/Host.h"

QuillmereApp::QuillmereApp(platform::Platform &platform, ApprovalPrompt &prompt, Options options, QObject *parent)
    : QObject(parent),
      m_account(platform.clock, platform.secureStore, platform.secureRandom, platform.settings, prompt, options.preview),
      m_server(platform, options.server),
      m_tracker(platform, m_account, {.preview = options.preview, .ownTimer = options.ownTimer}),
      m_delegate(m_account, m_server, platform.sessionMonitor),
      m_window(m_account, m_tracker, m_server, platform),
      m_tray(m_account, m_tracker, m_server)
{
    // The demonstration neither uploads nor takes recording requests.
    if (!options.preview)
        m_tracker.setServerExchange(&m_server);
    connect(&m_tray, &TrayMenu::openWindowRequested, &m_window, &MainWindow::bringToFront);
    connect(&m_tray, &TrayMenu::quitRequested, this, &QuillmereApp::requestQuit);
    connect(&m_window, &MainWindow::quitRequested, this, &QuillmereApp::requestQuit);
}

void QuillmereApp::show()
{
    m_tray.icon().show();
    m_window.show();
}

bool QuillmereApp::requestQuit()
{
    if (!m_delegate.shouldTerminate())
        return false;
    Q_EMIT quitApproved();
    return true;
}
