#include "models/tickets/Ticket.h"
#include "models/tickets/AnliegenWerte.h"
#include "utils/TypFehler.h"
#include "utils/Uhr.h"

namespace norvana {

namespace ticketjson {

namespace {

const Json* gegeben(const Json& objekt, const char* key)
{
    const Json* f = json::feld(objekt, key);
    return f && !f->is_null() ? f : nullptr;
}

[[noreturn]] void falsch(const char* key, const Json& wert, const char* soll)
{
    throw TypFehler(QStringLiteral("\"%1\" is a JSON %2, not %3")
                        .arg(QString::fromLatin1(key), QString::fromLatin1(wert.type_name()), QString::fromLatin1(soll)));
}

} // namespace

std::optional<qint64> ganzzahl(const Json& objekt, const char* key)
{
    const Json* f = gegeben(objekt, key);
    if (!f)
        return std::nullopt;
    if (!f->is_number_integer())
        falsch(key, *f, "an integer");
    return json::ganzzahl(*f);
}

std::optional<QString> text(const Json& objekt, const char* key)
{
    const Json* f = gegeben(objekt, key);
    if (!f)
        return std::nullopt;
    if (!f->is_string())
        falsch(key, *f, "a text");
    return json::q(f->get<std::string>());
}

bool nurWahr(const Json& objekt, const char* key)
{
    const Json* f = gegeben(objekt, key);
    return f && f->is_boolean() && f->get<bool>();
}

std::optional<QDateTime> zeit(const Json& objekt, const char* key)
{
    const std::optional<QString> t = text(objekt, key);
    if (!t)
        return std::nullopt;
    const std::optional<QDateTime> z = anliegen::zeit(Json(json::s(*t)));
    if (!z)
        return std::nullopt;
    return z->toLocalTime();
}

const Json& objekt(const Json& wert, const char* was)
{
    if (!wert.is_object())
        throw TypFehler(QStringLiteral("%1 is a JSON %2, not an object")
                            .arg(QString::fromLatin1(was), QString::fromLatin1(wert.type_name())));
    return wert;
}

} // namespace ticketjson

Ticket Ticket::ausJson(const Json& wert)
{
    using namespace ticketjson;
    const Json& o = objekt(wert, "ticket");
    Ticket t;
    t.id = ganzzahl(o, "id").value_or(0);
    t.subject = text(o, "subject").value_or(QString());
    t.message = text(o, "message").value_or(QString());
    t.status = text(o, "status").value_or(QStringLiteral("open"));
    t.priority = text(o, "priority").value_or(QStringLiteral("medium"));
    t.categoryId = ganzzahl(o, "category_id");
    t.categoryName = text(o, "category_name");
    t.adminName = text(o, "admin_name");
    t.createdAt = zeit(o, "created_at").value_or(Uhr::jetzt());
    t.updatedAt = zeit(o, "updated_at");
    t.closedAt = zeit(o, "closed_at");
    t.originalSubject = text(o, "original_subject");
    t.subjectIsTranslated = nurWahr(o, "subject_is_translated");
    // Checked for their type only.
    (void)text(o, "mitgliedernummer");
    (void)text(o, "category_icon");
    (void)text(o, "category_color");
    return t;
}

} // namespace norvana
