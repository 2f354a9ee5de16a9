#include "services/vollmacht/KkVollmachtAblehnung.h"

#include "models/vollmacht/KkVollmachtAntwort.h"
#include "services/api/ApiService.h"
#include "services/api/ApiVollmacht.h"

#include <QPointer>

namespace norvana {

KkVollmachtAblehnung::KkVollmachtAblehnung(ApiService* api, qint64 id, QObject* parent)
    : QObject(parent), m_api(api), m_id(id)
{
}

void KkVollmachtAblehnung::setzeGrund(const QString& code, bool ja)
{
    if (!kkAblehnenGruende().contains(code) || ja == m_angekreuzt.contains(code))
        return;
    if (ja)
        m_angekreuzt << code;
    else
        m_angekreuzt.removeAll(code);
    emit geaendert();
}

QStringList KkVollmachtAblehnung::gruende() const
{
    QStringList liste;
    for (const QString& code : kkAblehnenGruende())
        if (m_angekreuzt.contains(code))
            liste << code;
    return liste;
}

QCoro::Task<std::optional<KkAblehnenErgebnis>> KkVollmachtAblehnung::senden(QString freitext)
{
    if (m_sendet || m_zuSpaet || !m_api)
        co_return std::nullopt;
    QPointer<KkVollmachtAblehnung> self(this);
    m_sendet = true;
    m_fehler = false;
    emit geaendert();
    auto post = m_api->vollmacht().kkVollmachtAblehnen(m_id, gruende(), freitext);
    const ApiErgebnis<KkVollmachtAntwort> antwort = co_await post;
    if (!self)
        co_return std::nullopt;
    if (antwort && antwort->erfolg)
        co_return KkAblehnenErgebnis::abgelehnt;
    m_sendet = false;
    if (antwort && antwort->code == QLatin1String("falscher_stand"))
        m_zuSpaet = true;
    else
        m_fehler = true;
    emit geaendert();
    co_return std::nullopt;
}

} // namespace norvana
