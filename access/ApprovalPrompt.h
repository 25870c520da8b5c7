#pragma once

#include <QString>

// The modal questions the admin account asks before a guarded action. The
// dialog belongs to the screens; tests answer with scripted replies.
class ApprovalPrompt
{
public:
    enum class Button { Confirm, Cancel };

    struct Answer
    {
        Button button = Button::Cancel;
        QString email;
        QString password;
    };

    virtual ~ApprovalPrompt() = default;

    // Shows messageText and informativeText above an e-mail field pre-filled
    // with `email` and an empty password field, with the buttons Confirm and
    // Cancel, and waits for the answer.
    virtual Answer ask(const QString &messageText, const QString &informativeText, const QString &email) = 0;

    // A modal notice that only needs acknowledging.
    virtual void alert(const QString &messageText, const QString &informativeText) = 0;
};
