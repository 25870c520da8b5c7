#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// One sampled stretch of activity: the record every part of the program
// exchanges, one JSON line in the day log.
struct WorkSample
{
    QDateTime at;                   // when the stretch ended
    double seconds = 0;             // its length
    QString app;                    // display name, or a state word
    QString bundle;                 // application identifier
    QString title;                  // focused-window title, privacy-filtered
    QString document;               // document the window reports, privacy-filtered
    QString assignedProject;        // project label at the time of the sample
    QString state;                  // one word of SampleState
    double mouseSeconds = 0;        // == seconds when the pointer moved, else 0
    bool accessibility = false;     // window context could be read
    std::optional<QString> staffName;  // foreground samples only
    std::optional<QString> appContext; // open editing-library context, if known

    bool operator==(const WorkSample &) const = default;
};

using SampleList = QList<WorkSample>;

// The state words of a sample. The first five are the foreground states: only
// they carry window context and labels.
namespace SampleState {
inline const QString active = QStringLiteral("active");
inline const QString idle = QStringLiteral("idle");
inline const QString activeEstimated = QStringLiteral("active-estimated");
inline const QString idleEstimated = QStringLiteral("idle-estimated");
inline const QString foregroundUnverified = QStringLiteral("foreground-unverified");
inline const QString locked = QStringLiteral("locked");
inline const QString sleep = QStringLiteral("sleep");
inline const QString excluded = QStringLiteral("excluded");
inline const QString unobservedGap = QStringLiteral("unobserved-gap");
// Older logs may hold it; the recorder never writes it, readers count it as foreground.
inline const QString inputPermissionMissing = QStringLiteral("input-permission-missing");

// The states the recorder writes for a foreground application.
bool isRecorderForeground(const QString &state);
// The states readers count as foreground time: the recorder's five plus the legacy one.
bool isForegroundObserved(const QString &state);
} // namespace SampleState
