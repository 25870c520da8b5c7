#pragma once

#include "tests/server/ServerRig.h"
#include "tests/support/StudioTestServer.h"

#include <memory>

// A test studio with its online admin and two staff accounts, and the staff
// Macs a test pairs and lets upload.
struct StudioTeam
{
    static inline const QString adminEmail = QStringLiteral("owner@studio.test");
    static inline const QString adminPassword = QStringLiteral("correct horse battery");
    struct Staff
    {
        QString email;
        QString password;
        QString name;
    };
    static inline const Staff jo{QStringLiteral("jo@studio.test"), QStringLiteral("jo's own twelve"),
                                 QStringLiteral("Jo")};
    static inline const Staff mia{QStringLiteral("mia@studio.test"), QStringLiteral("mia's own twelve"),
                                  QStringLiteral("Mia")};

    StudioTeam();

    // A staff Mac signed in as `staff`; null when pairing failed.
    std::unique_ptr<StudioMachine> pairedMac(const Staff &staff, const QString &pcName);
    // Writes the samples (of one day) to the Mac's day log and uploads them;
    // false when the upload did not go through.
    static bool upload(StudioMachine &mac, const SampleList &samples);
    // The Mac checks in, as it does every fifteen seconds, and shows online.
    static void checkIn(StudioMachine &mac);

    StudioTestServer studio;
};
