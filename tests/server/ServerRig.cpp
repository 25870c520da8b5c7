#include "tests/server/ServerRig.h"

#include "tests/support/SampleMaker.h"

using namespace Qt::StringLiterals;

ServerRig::ServerRig(std::chrono::milliseconds timeout)
    : fake(home.path(), localTime(u"2026-12-05 09:00:00"_s))
{
    fake.settings.setValue(u"studioServerURL"_s, studio.address());
    server = std::make_unique<StudioServer>(fake.platform, StudioServer::Options{timeout, studio.clientTls()});
}
