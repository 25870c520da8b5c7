#pragma once

#include <QString>

// Why a server operation failed, as the one line the screens show: a fixed
// text of ours (a refused address, a server error code, a token that could not
// be kept) or the description of a transport or reply-decoding failure.
struct ServerError
{
    QString message;
};
