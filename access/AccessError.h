#pragma once

#include <QString>

// A failure carried as a value: where it comes from ("Keychain", "Random",
// "PasswordKDF", "Credential"), its numeric status, and its own text when it
// has one. Screens show text() in their status line.
struct AccessError
{
    QString domain;
    qint32 code = 0;
    QString description;

    // The failure's own description, or for a bare status a generic sentence
    // that names the domain and the code.
    QString text() const;
};
