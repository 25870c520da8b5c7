#include "tests/recording/TrackerRig.h"

using namespace Qt::StringLiterals;

TrackerRig::TrackerRig(const QDateTime &start) : fake(home.path(), start)
{
    fake.inputClock.allowed = true;
    fake.windowContext.isTrusted = true;
    front(u"com.apple.FinalCutApp"_s, u"Final Cut Pro"_s);
}

Tracker &TrackerRig::start(bool recording, Tracker::Options options)
{
    fake.settings.setValue(u"consent"_s, true);
    fake.settings.setValue(u"running"_s, recording);
    return launch(options);
}

Tracker &TrackerRig::launch(Tracker::Options options)
{
    tracker.reset();
    admin = std::make_unique<AdminAccount>(fake.clock, fake.secureStore, fake.secureRandom, fake.settings, prompt,
                                           options.preview);
    options.ownTimer = false;
    tracker = std::make_unique<Tracker>(fake.platform, *admin, options);
    return *tracker;
}

void TrackerRig::setUpAdmin()
{
    const QString password = u"correct horse battery"_s;
    admin->setAuthorisedNotice(true);
    admin->create(u"admin@corvane.example"_s, password, password);
    Q_ASSERT(admin->isUnlocked());
}

void TrackerRig::tickAfter(double seconds)
{
    fake.clock.advance(seconds);
    tracker->tick();
}

void TrackerRig::front(const QString &bundleId, const QString &name, qint64 pid)
{
    fake.workspace.front = platform::FrontApp{bundleId, name, pid};
}

QByteArray TrackerRig::dayFile(const QString &day) const
{
    return readFile(fake.paths.logFolder() + u'/' + day + u".jsonl"_s);
}
