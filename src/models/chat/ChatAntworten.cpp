#include "models/chat/ChatAntworten.h"

namespace norvana {

namespace {

QString textVon(const Json& j, const char* key)
{
    return json::alsText(j, key).value_or(QString());
}

SupportGegenueber gegenueber(const Json& admin)
{
    SupportGegenueber g;
    g.name = json::alsText(admin, "name");
    g.role = json::alsText(admin, "role");
    g.secondsSinceActive = json::ganzzahl(admin, "seconds_since_active");
    return g;
}

// The first of the keys that is there and not null, top level before "data".
const Json* erstesFeld(const Json& antwort, const Json& innen, std::initializer_list<std::pair<bool, const char*>> wege)
{
    for (const auto& [oben, key] : wege) {
        const Json* f = json::feld(oben ? antwort : innen, key);
        if (f && !f->is_null())
            return f;
    }
    return nullptr;
}

std::optional<QString> alsText(const Json* wert)
{
    if (!wert)
        return std::nullopt;
    return wert->is_string() ? json::q(wert->get<std::string>()) : QString::fromStdString(wert->dump());
}

} // namespace

ChatAntwortKopf ChatAntwortKopf::ausJson(const Json& a)
{
    ChatAntwortKopf k;
    k.erfolg = json::wahrheit(a, "success") == true;
    k.meldung = textVon(a, "message");
    if (const Json* f = json::feld(a, "success"))
        k.erfolgText = f->is_string() ? json::q(f->get<std::string>()) : QString::fromStdString(f->dump());
    return k;
}

ChatStartAntwort ChatStartAntwort::ausJson(const Json& a)
{
    ChatStartAntwort s;
    s.kopf = ChatAntwortKopf::ausJson(a);
    if (const Json* f = json::feld(a, "conversation_id")) {
        if (f->is_number_integer()) {
            // Beyond qint64 it is no id, as an unreadable text is none.
            s.conversationId = json::ganzzahl(*f);
        } else if (!f->is_null()) {
            bool ok = false;
            const qint64 n = textVon(a, "conversation_id").toLongLong(&ok);
            if (ok)
                s.conversationId = n;
        }
    }
    return s;
}

ChatVerlaufAntwort ChatVerlaufAntwort::ausJson(const Json& a)
{
    ChatVerlaufAntwort v;
    v.kopf = ChatAntwortKopf::ausJson(a);
    if (const Json* liste = json::feld(a, "messages"); liste && liste->is_array()) {
        for (const Json& eintrag : *liste) {
            if (std::optional<ChatZeile> z = ChatZeile::ausJson(eintrag))
                v.zeilen.append(std::move(*z));
            else
                ++v.verworfen;
        }
    }
    return v;
}

std::optional<ChatGesendetAntwort> ChatGesendetAntwort::ausJson(const Json& a, bool datenZuerst)
{
    ChatGesendetAntwort g;
    g.kopf = ChatAntwortKopf::ausJson(a);
    const Json* d = json::feld(a, "data");
    const Json* daten = d && d->is_object() ? d : nullptr;
    // Uploads read their "data" (or the reply without one); texts the reply first, then its "data".
    auto wert = [&](const char* key) -> const Json* {
        QList<const Json*> quellen;
        if (datenZuerst)
            quellen << (daten ? daten : &a);
        else
            quellen << &a << daten;
        for (const Json* q : std::as_const(quellen))
            if (q)
                if (const Json* f = json::feld(*q, key); f && !f->is_null())
                    return f;
        return nullptr;
    };
    Json roh = Json::object();
    if (const Json* id = wert("message_id"))
        roh["id"] = *id;
    if (const Json* t = wert("created_at"))
        roh["created_at"] = *t;
    if (const Json* liste = wert("attachments"))
        roh["attachments"] = *liste;
    std::optional<ChatZeile> z = ChatZeile::ausJson(roh);
    if (!z)
        return std::nullopt;
    g.zeile = std::move(*z);
    if (const Json* t = wert("message"); t && (t->is_string() || t->is_number()))
        g.text = t->is_string() ? json::q(t->get<std::string>()) : QString::fromStdString(t->dump());
    return g;
}

ChatSendeAntwort ChatSendeAntwort::ausJson(const Json& a)
{
    return ChatSendeAntwort{ChatAntwortKopf::ausJson(a), ChatGesendetAntwort::ausJson(a, false)};
}

ChatUploadAntwort ChatUploadAntwort::ausJson(const Json& a)
{
    return ChatUploadAntwort{ChatAntwortKopf::ausJson(a), ChatGesendetAntwort::ausJson(a, true)};
}

ChatDownloadAntwort ChatDownloadAntwort::ausJson(const Json& a)
{
    ChatDownloadAntwort d;
    d.kopf = ChatAntwortKopf::ausJson(a);
    const Json* daten = json::feld(a, "data");
    const Json innen = daten && daten->is_object() ? *daten : Json::object();
    d.datei.dateiname = alsText(erstesFeld(a, innen, {{true, "filename"}, {false, "filename"}}));
    d.datei.inhalt = alsText(erstesFeld(a, innen, {{true, "content"}, {false, "content"}, {false, "file_data"}}));
    d.datei.adresse = alsText(erstesFeld(a, innen, {{true, "download_url"}, {false, "download_url"}}));
    if (daten)
        d.bild = json::alsText(*daten, "file_data");
    if (!d.bild)
        d.bild = json::alsText(a, "content");
    return d;
}

ChatGelesenAntwort ChatGelesenAntwort::ausJson(const Json& a)
{
    ChatGelesenAntwort g;
    g.kopf = ChatAntwortKopf::ausJson(a);
    const Json* liste = json::feld(a, "messages");
    if (!liste || !liste->is_array())
        if (const Json* daten = json::feld(a, "data"))
            liste = json::feld(*daten, "messages");
    if (liste && liste->is_array())
        for (const Json& m : *liste) {
            if (!m.is_object())
                continue;
            const std::optional<qint64> id = json::ganzzahlOderText(m, "id");
            const std::optional<QString> ende = json::alsText(m, "expires_at");
            if (id && ende && !g.ablauf.contains(QString::number(*id)))
                g.ablauf.insert(QString::number(*id), *ende);
        }
    return g;
}

SupportStatusAntwort SupportStatusAntwort::ausJson(const Json& a)
{
    SupportStatusAntwort s;
    s.kopf = ChatAntwortKopf::ausJson(a);
    s.anyOnline = json::wahrheit(a, "any_online") == true;
    if (const Json* liste = json::feld(a, "online_admins");
        liste && liste->is_array() && !liste->empty() && liste->front().is_object())
        s.ersterOnline = gegenueber(liste->front());
    if (const Json* admin = json::feld(a, "most_recent_admin"); admin && admin->is_object())
        s.zuletztAktiv = gegenueber(*admin);
    s.imTermin = json::wahrheit(a, "im_termin") == true;
    s.terminBis = json::alsText(a, "termin_bis");
    return s;
}

NetzAuskunft NetzAuskunft::ausJson(const Json& info)
{
    NetzAuskunft n;
    n.connectionType = textVon(info, "connection_type");
    n.quality = textVon(info, "quality");
    return n;
}

} // namespace norvana
