#pragma once

#include "recording/WorkSample.h"

#include <optional>

// The recorder's day in memory and on disk: new samples go at once into the
// in-memory day and into a write buffer that flush() appends, in one write per
// file, to the JSON-lines file of each sample's own day.
class LogStore
{
public:
    explicit LogStore(QString root);

    const QString &root() const { return m_root; }
    const SampleList &samples() const { return m_samples; }
    const SampleList &pending() const { return m_pending; }

    // The file of a day: root + day + ".jsonl".
    QString logPath(const QString &day) const;

    void append(const WorkSample &sample);
    void replaceSamples(SampleList samples) { m_samples = std::move(samples); }

    // Writes every pending sample to the file of its own day. On failure the
    // samples not yet on disk stay pending and the user-facing message is
    // returned.
    std::optional<QString> flush();

    // Replaces the in-memory day with what the day's file holds; a missing or
    // unreadable file gives an empty day.
    void load(const QString &day);

    // Deletes every item directly in the folder whose content was last
    // modified more than 30 days before now.
    void prune(const QDateTime &now) const;

private:
    QString m_root;
    SampleList m_samples;
    SampleList m_pending;
};
