#pragma once

#include "services/signatur/SignaturPdfQuelle.h"

#include <QCoroTask>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <optional>

namespace norvana {

class ApiService;

// Signing one request: reading the document (to its last required page),
// drawing, the SMS code and the signature, or declining. Holds the state the
// screen shows; the screen only draws it and hands over what the member did.
class SignaturVorgang : public QObject
{
    Q_OBJECT
public:
    enum class Schritt { lesen, malen, code };
    // Why the code was refused, shown under the code field.
    enum class CodeFehler { keiner, falsch, abgelaufen, zuVieleVersuche, sonst };
    // A notice for a snack bar; `text` is the server's message where it sent one.
    struct Meldung
    {
        enum class Art { keineRufnummer, codeFehlgeschlagen, unterschriftLeer, signiert, ablehnenFehlgeschlagen };
        Art art;
        std::optional<QString> text;
    };

    SignaturVorgang(ApiService* api, qint64 id, std::optional<qint64> seitenZuLesen, QObject* parent = nullptr);

    qint64 id() const { return m_id; }
    SignaturPdfQuelle pdfQuelle() const { return SignaturPdfQuelle(m_api, m_id); }
    Schritt schritt() const { return m_schritt; }
    std::optional<qint64> seitenZuLesen() const { return m_seiten; }
    int hoechsteSeite() const { return m_hoechsteSeite; }
    bool beschaeftigt() const { return m_busy; }
    // Where the code went, when the server said.
    const std::optional<QString>& gesendetAn() const { return m_gesendetAn; }
    CodeFehler codeFehler() const { return m_codeFehler; }
    const std::optional<QString>& codeFehlerText() const { return m_codeFehlerText; }
    // The document counts as read: no count to read, or the last required
    // page was in view of a document that could be shown.
    bool durchgelesen() const;

    // The reading step's document loads anew (on every way back to it).
    void dokumentLaedt();
    void dokumentGeladen(bool mitDokument);
    void seiteGesehen(int seite);
    // From reading to drawing, once read.
    void weiter();
    void zurueckZumDokument();
    void codeGeaendert();

    QCoro::Task<> tanAnfordern();
    // svg: the drawing as the pad exports it, none for an empty pad.
    QCoro::Task<> signieren(std::optional<QString> svg, QString code);
    QCoro::Task<> ablehnen(QString grund);

signals:
    void geaendert();
    void meldung(const norvana::SignaturVorgang::Meldung& m);
    // Signed or declined: the screen closes with true.
    void beendet();

private:
    QCoro::Task<std::optional<QString>> _geraetename();
    void setzen(Schritt s);

    ApiService* m_api;
    qint64 m_id;
    std::optional<qint64> m_seiten;
    Schritt m_schritt = Schritt::lesen;
    int m_hoechsteSeite = 1;
    bool m_pdfDa = false;
    bool m_busy = false;
    std::optional<QString> m_gesendetAn;
    CodeFehler m_codeFehler = CodeFehler::keiner;
    std::optional<QString> m_codeFehlerText;
};

} // namespace norvana
Q_DECLARE_METATYPE(norvana::SignaturVorgang::Meldung)
