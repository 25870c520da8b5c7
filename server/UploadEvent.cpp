#include "server/UploadEvent.h"

#include "recording/ContextPrivacy.h"
#include "recording/IsoTime.h"
#include "recording/UserCharacters.h"

#include <QCryptographicHash>

using namespace Qt::StringLiterals;

namespace UploadEvent {
namespace {

constexpr qsizetype titleLimit = 500;
constexpr qsizetype documentLimit = 1000;

} // namespace

QJsonObject from(const WorkSample &sample, QByteArrayView line)
{
    const QByteArray id = QCryptographicHash::hash(line, QCryptographicHash::Sha256).toHex();
    return {{u"event_id"_s, QString::fromLatin1(id)},
            {u"at"_s, IsoTime::format(sample.at)},
            {u"seconds"_s, sample.seconds},
            {u"app"_s, sample.app},
            {u"bundle"_s, sample.bundle},
            {u"title"_s, firstUserCharacters(ContextPrivacy::display(sample.title), titleLimit)},
            {u"document"_s, firstUserCharacters(ContextPrivacy::display(sample.document), documentLimit)},
            {u"project"_s, sample.assignedProject},
            {u"state"_s, sample.state},
            {u"mouse_seconds"_s, sample.mouseSeconds},
            {u"accessibility"_s, sample.accessibility}};
}

} // namespace UploadEvent
