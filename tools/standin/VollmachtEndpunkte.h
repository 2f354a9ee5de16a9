#pragma once

#include "StandinHilfen.h"

#include <QDateTime>
#include <QHash>

namespace norvana::standin {

class StandinServer;

// The board's power-of-attorney request ("/api/member/kk_vollmacht_anfrage.php")
// for the demo member M10001: in German, already begun and answered up to the
// lifetime question; on the console's word a new one in Turkish with a reading
// copy takes its place.
// "offen" hands a request out while it is open, "speichern" keeps the answers
// it carries (null removes one) and the larger "schritt", "abschliessen" makes
// the form with its signature request, "gelesen" notes the pages read,
// "ablehnen" ends it and deletes the answers ("falscher_stand" once ended).
// Signing the form's signature request ends it as signed. The form comes in
// both versions from the PDF address.
class VollmachtEndpunkte
{
public:
    static constexpr qint64 kDemoId = 7301;
    static constexpr qint64 kDemoSignaturId = 8801;
    static constexpr qint64 kLeseId = 7302;
    static constexpr qint64 kLeseSignaturId = 8802;
    static constexpr int kDemoSeiten = 3;
    static inline const QString kDemoMitglied = QStringLiteral("M10001");
    // Made up: the demo names no real fund.
    static inline const QString kDemoKasse = QStringLiteral("Krankenkasse Musterland");

    explicit VollmachtEndpunkte(StandinServer& server);

    // M10001's request as stored now (for tests).
    const Json& anfrage() const { return anfrage(kDemoMitglied); }
    // A member's request; an empty object for members without one.
    const Json& anfrage(const QString& mitglied) const;
    // The reasons of M10001's last refusal.
    const Json& ablehnung() const;
    // The pages of M10001's last "gelesen".
    int gelesenSeiten() const;

    // The signature id of the member's form, once it has been made.
    std::optional<qint64> signaturId(const QString& mitglied) const;
    // The signature request sigId was signed at wann: the request it belongs
    // to is signed from then on.
    void unterschrieben(qint64 sigId, const QDateTime& wann);
    // The member's request becomes a new one in Turkish with a reading copy.
    void inAndererSprache(const QString& mitglied);

private:
    struct Demo
    {
        Json anfrage;
        Json ablehnung;
        int gelesenSeiten = 0;
    };

    Antwort beantworten(const Anfrage& anfrage);
    Antwort formular(const Anfrage& anfrage);
    Demo* demoFuer(const QString& mitglied);

    StandinServer& m_server;
    QHash<QString, Demo> m_demos; // by member number
};

} // namespace norvana::standin
