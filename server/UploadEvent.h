#pragma once

#include "recording/WorkSample.h"

#include <QByteArrayView>
#include <QJsonObject>

// The event the server receives for one line of a day log.
namespace UploadEvent {

// Its id is the SHA-256 of the line's bytes as stored (without the line
// feed), so a line sent again after a lost reply is the same event to the
// server. Titles and documents go in their privacy-filtered display form, cut
// to 500 and 1000 characters; the staff label and editing-library context
// stay on the machine.
QJsonObject from(const WorkSample &sample, QByteArrayView line);

} // namespace UploadEvent
