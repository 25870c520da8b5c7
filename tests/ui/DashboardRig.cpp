/*
 * Builds the admin dashboard on a TrackerRig and shows it. Its own StudioServer client points at a
 * test studio when one is given. The helpers find widgets by object name and fail the running test
 * when one is missing or cannot be used.
 */
#include "tests/ui/DashboardRig.h"

#include "tests/support/StudioTestServer.h"

#include <QAbstractButton>
#include <QLineEdit>

using namespace Qt::StringLiterals;

DashboardRig::DashboardRig(Options options) : rig(options.now)
{
    // With consent the recorder is started in the chosen recording state; without consent it is
    // only launched.
    if (options.consent) {
        rig.start(options.recording, {.preview = options.preview});
    } else {
        rig.launch({.preview = options.preview});
    }
    if (!options.preview)
        rig.setUpAdmin();
    StudioServer::Options connection;
    connection.timeout = options.serverTimeout;
    if (options.studio) {
        rig.fake.settings.setValue(u"studioServerURL"_s, options.studio->address());
        connection.tls = options.studio->clientTls();
    }
    server = std::make_unique<StudioServer>(rig.fake.platform, connection);
    dashboard = std::make_unique<Dashboard>(*rig.tracker, *rig.admin, *server, rig.fake.platform);
    dashboard->show();
    QVERIFY(QTest::qWaitForWindowExposed(dashboard.get()));
}

void DashboardRig::append(const SampleList &samples)
{
    for (const WorkSample &sample : samples)
        rig.tracker->append(sample);
}

void DashboardRig::approveNext()
{
    // The next prompt is answered with this rig's own email and password.
    rig.prompt.script(ApprovalPrompt::Button::Confirm, email, password);
}

void DashboardRig::openPage(const QString &title)
{
    // Sidebar buttons are named "sidebar." plus the page title, and the dashboard must then report
    // that title as its page.
    click(u"sidebar."_s + title);
    QCOMPARE(dashboard->page(), title);
}

void DashboardRig::type(const QString &field, const QString &text)
{
    QLineEdit *edit = find<QLineEdit>(field);
    QVERIFY(edit);
    QTest::keyClicks(edit, text);
}

void DashboardRig::click(const QString &button)
{
    QAbstractButton *target = find<QAbstractButton>(button);
    QVERIFY(target);
    // A click on a hidden or disabled button would do nothing, so the test fails here and names
    // the button.
    QVERIFY2(target->isVisible() && target->isEnabled(), qPrintable(button));
    QTest::mouseClick(target, Qt::LeftButton);
}
