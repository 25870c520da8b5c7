/*
 * Gives the error's own description, or a generic sentence naming domain and code.
 */
#include "access/AccessError.h"

using namespace Qt::StringLiterals;

QString AccessError::text() const
{
    if (!description.isEmpty())
        return description;
    return u"The operation could not be completed. (%1 error %2.)"_s.arg(domain).arg(code);
}
