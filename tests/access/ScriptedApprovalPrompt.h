/*
 * Test double for ApprovalPrompt: script() queues answers that ask() hands out in order, one per
 * call, while asked and alerts record every prompt and alert that was shown.
 */
#pragma once

#include "access/ApprovalPrompt.h"

#include <QList>

// Answers approval prompts from a script and remembers what was shown. With
// nothing scripted it answers Cancel.
class ScriptedApprovalPrompt final : public ApprovalPrompt
{
public:
    struct Shown
    {
        QString messageText;
        QString informativeText;
        QString email;
    };

    void script(Button button, const QString &email, const QString &password)
    {
        m_answers.append({button, email, password});
    }

    Answer ask(const QString &messageText, const QString &informativeText, const QString &email) override
    {
        // Recorded before the answer is taken, so a prompt counts in asked even when nothing was
        // scripted.
        asked.append({messageText, informativeText, email});
        return m_answers.isEmpty() ? Answer{} : m_answers.takeFirst();
    }

    void alert(const QString &messageText, const QString &informativeText) override
    {
        // Alerts carry no email, so that field stays empty.
        alerts.append({messageText, informativeText, {}});
    }

    QList<Shown> asked;
    QList<Shown> alerts;

private:
    QList<Answer> m_answers;
};
