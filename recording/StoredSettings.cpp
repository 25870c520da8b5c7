#include "recording/StoredSettings.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace StoredSettings {

bool boolean(const QSettings &settings, const QString &key, bool fallback)
{
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() == QMetaType::QString) {
        // Text-based settings files keep booleans as words.
        const QString word = value.toString();
        if (word == u"true"_s)
            return true;
        if (word == u"false"_s)
            return false;
    }
    return fallback;
}

std::optional<double> number(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    if (!value.isValid() || value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList)
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

QString text(const QSettings &settings, const QString &key, const QString &fallback)
{
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        return value.toString();
    return fallback;
}

} // namespace StoredSettings
