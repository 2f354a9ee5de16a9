#pragma once

#include <QMetaType>
#include <QString>
#include <optional>
#include <utility>

namespace norvana {

// Why an endpoint call gave no record.
enum class ApiFehlerArt {
    abgelehnt,    // "success" is not JSON true (the server said no, or the call failed)
    ohneDaten,    // success, but the record's key is missing or null
    falscherTyp,  // the reply or the record has the wrong JSON type or shape
};

// The typed result of an endpoint call: the record, or why there is none and
// the server's (or the failure map's) "message".
template <typename T>
class ApiErgebnis
{
public:
    static ApiErgebnis gut(T wert, QString meldung = {})
    {
        ApiErgebnis e;
        e.m_wert = std::move(wert);
        e.m_meldung = std::move(meldung);
        return e;
    }
    static ApiErgebnis fehlschlag(ApiFehlerArt art, QString meldung = {})
    {
        ApiErgebnis e;
        e.m_fehler = art;
        e.m_meldung = std::move(meldung);
        return e;
    }

    bool ok() const { return m_wert.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& operator*() const& { return *m_wert; }
    T&& operator*() && { return std::move(*m_wert); }
    const T* operator->() const { return &*m_wert; }
    const std::optional<T>& wert() const { return m_wert; }
    // Set exactly when there is no record.
    std::optional<ApiFehlerArt> fehler() const { return m_fehler; }
    // The reply's "message" (text form), also beside a record; empty when it sent none.
    const QString& meldung() const { return m_meldung; }
    // The reply's HTTP status, for the endpoints whose callers tell statuses
    // apart; none when the call got no reply or its endpoint ignores the status.
    std::optional<int> httpStatus() const { return m_httpStatus; }
    ApiErgebnis& mitHttpStatus(int status) &
    {
        m_httpStatus = status;
        return *this;
    }
    ApiErgebnis&& mitHttpStatus(int status) &&
    {
        m_httpStatus = status;
        return std::move(*this);
    }

private:
    std::optional<T> m_wert;
    std::optional<ApiFehlerArt> m_fehler;
    QString m_meldung;
    std::optional<int> m_httpStatus;
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::ApiFehlerArt)
