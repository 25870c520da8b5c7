#pragma once

#include "access/AdminAccount.h"
#include "access/ApprovalPrompt.h"
#include "platform/fake/FakePlatform.h"

// An admin account on the scripted desktop that nobody unlocks: what a
// recorder needs to exist in a benchmark.
class LockedAdmin
{
public:
    explicit LockedAdmin(platform::fake::FakePlatform &fake)
        : account(fake.clock, fake.secureStore, fake.secureRandom, fake.settings, prompt, false)
    {
    }

private:
    class Cancelling final : public ApprovalPrompt
    {
    public:
        Answer ask(const QString &, const QString &, const QString &) override { return {}; }
        void alert(const QString &, const QString &) override {}
    };
    Cancelling prompt;

public:
    AdminAccount account;
};
