#pragma once

#include "services/network/HttpAnfrage.h"

namespace norvana {

// A complete reply: any HTTP status, its headers and the whole body.
struct HttpAntwort
{
    int status = 0;
    HttpKopfzeilen headers;
    QByteArray body;

    // The first header of that name (case-insensitive); empty when absent.
    QByteArray header(QByteArrayView name) const
    {
        for (const auto& [n, w] : headers)
            if (QByteArrayView(n).compare(name, Qt::CaseInsensitive) == 0)
                return w;
        return {};
    }
};

} // namespace norvana
