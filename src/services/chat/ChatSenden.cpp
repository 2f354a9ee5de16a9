#include "services/chat/ChatSteuerung.h"
#include "services/chat/ChatSteuerungIntern.h"

#include "l10n/AppLocalizations.h"
#include "models/chat/ChatAntworten.h"
#include "services/Dienste.h"
#include "services/api/ApiChat.h"
#include "services/api/ApiService.h"
#include "services/network/ErrorHelpers.h"
#include "services/sitzung/MitgliedSitzung.h"

namespace norvana {

using namespace chatsteuerungintern;

void ChatSteuerung::setzePendingFiles(QStringList dateien)
{
    m_pendingFiles = std::move(dateien);
    aktualisieren();
}

SendeWarteschlange& ChatSteuerung::_warteschlange()
{
    if (!m_warteschlange) {
        std::shared_ptr<Kontext> kontext = m_kontext;
        m_warteschlange = std::make_unique<SendeWarteschlange>(
            [kontext](WartendeNachricht n) { return _wirklichSenden(kontext, std::move(n)); },
            [kontext] {
                if (kontext->steuerung)
                    kontext->steuerung->aktualisieren();
            });
    }
    return *m_warteschlange;
}

QCoro::Task<> ChatSteuerung::sendMessage()
{
    const QString text = m_eingabe.trimmed();
    if (!conversationId())
        co_return;
    const QStringList dateien = m_pendingFiles;
    if (text.isEmpty() && dateien.isEmpty())
        co_return;
    _warteschlange().einreihen(dateien, *conversationId(), text);
    setzeEingabe(QString());
    m_pendingFiles = QStringList();
    aktualisieren();
    emit scrollenZumEnde();
}

void ChatSteuerung::_eigeneZeile(ChatZeile zeile)
{
    _neuerSchluessel(zeile);
    m_messages.append(std::move(zeile));
    emit zeileAngehaengt(int(m_messages.size() - 1));
    aktualisieren();
    emit scrollenZumEnde();
}

QCoro::Task<> ChatSteuerung::_wirklichSenden(std::shared_ptr<Kontext> k, WartendeNachricht n)
{
    if (!n.dateien.isEmpty()) {
        // One multipart request carries the files and the text.
        auto hochladen = _uploadFiles(k, n.gespraechId, n.dateien, n.text);
        co_await hochladen;
        co_return;
    }
    if (n.text.isEmpty())
        co_return;
    if (!k->sitzung) {
        _ohneSitzung(k, n.gespraechId, n.text);
        co_return;
    }
    const QString nummer = k->sitzung->mitgliedernummer();
    logger().info(tag, QStringLiteral("LiveChat: _wirklichSenden() - sending to conversation ")
                           + QString::number(n.gespraechId));
    const AppLocalizations* l10n = k->steuerung ? k->steuerung->_l10n() : nullptr;
    if (k->steuerung) {
        k->steuerung->m_isSending = true;
        k->steuerung->aktualisieren();
    }
    std::exception_ptr fehler;
    try {
        auto t = Dienste::hole<ApiService>().chat().sendChatMessage(n.gespraechId, nummer, n.text);
        const ApiErgebnis<ChatSendeAntwort> ergebnis = co_await t;
        const ChatSendeAntwort gesendet = ergebnis.wert().value_or(ChatSendeAntwort{});
        const ChatAntwortKopf& kopf = gesendet.kopf;
        logger().debug(tag, QStringLiteral("LiveChat: sendChatMessage API result: ")
                                + (kopf.erfolg ? QStringLiteral("true") : kopf.erfolgText));
        if (kopf.erfolg) {
            if (k->steuerung) {
                const std::optional<ChatGesendetAntwort>& antwort = gesendet.gesendet;
                ChatZeile z = antwort ? antwort->zeile : ChatZeile();
                z.message = n.text;
                z.senderName = k->steuerung->mitgliedName();
                z.senderRole = QStringLiteral("mitglied");
                z.isOwn = true;
                if (!z.createdAt)
                    z.createdAt = jetztText();
                k->steuerung->_eigeneZeile(std::move(z));
            }
            logger().debug(tag, QStringLiteral("LiveChat: Message sent via API, server will broadcast to others"));
        } else {
            const QString meldung = kopf.meldung;
            logger().error(tag, QStringLiteral("LiveChat: sendChatMessage failed: ") + meldung);
            if (l10n && k->steuerung)
                k->steuerung->_showError(meldung.isEmpty() ? l10n->errorSending() : meldung);
            if (k->steuerung)
                k->steuerung->_textZurueck(n.text, n.gespraechId);
            else
                WarteSpeicher::anhaengen(n.gespraechId, n.text);
        }
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler) {
        logger().error(tag, QStringLiteral("LiveChat: _wirklichSenden exception: ") + logText(fehler));
        if (l10n && k->steuerung)
            k->steuerung->_showError(getUserFriendlyError(*l10n, fehler, tag));
        if (k->steuerung)
            k->steuerung->_textZurueck(n.text, n.gespraechId);
        else
            WarteSpeicher::anhaengen(n.gespraechId, n.text);
    }
    if (k->steuerung) {
        k->steuerung->m_isSending = false;
        k->steuerung->aktualisieren();
    }
}

void ChatSteuerung::_ohneSitzung(const std::shared_ptr<Kontext>& k, qint64 gespraechId, const QString& text)
{
    logger().warning(tag, QStringLiteral("LiveChat: not sent, the member is signed out (conversation ")
                              + QString::number(gespraechId) + QLatin1Char(')'));
    if (k->steuerung)
        k->steuerung->_textZurueck(text, gespraechId);
    else
        WarteSpeicher::anhaengen(gespraechId, text);
}

void ChatSteuerung::_textZurueck(const QString& text, qint64 gespraechId)
{
    if (text.isEmpty())
        return;
    if (conversationId() == gespraechId) {
        const QString jetzt = m_eingabe;
        setzeEingabe(jetzt.isEmpty() ? text : jetzt + QLatin1Char('\n') + text);
        aktualisieren();
        return;
    }
    WarteSpeicher::anhaengen(gespraechId, text);
}

void ChatSteuerung::wartendeAbbrechen(const WartendeNachricht& nachricht)
{
    const auto zurueck = _warteschlange().abbrechen(nachricht.id);
    if (!zurueck) {
        if (const AppLocalizations* l10n = _l10n())
            _showError(l10n->chatZuSpaetUnterwegs());
        return;
    }
    const QString jetzt = m_eingabe;
    setzeEingabe(jetzt.isEmpty() ? zurueck->text : zurueck->text + QLatin1Char('\n') + jetzt);
    if (!zurueck->dateien.isEmpty())
        m_pendingFiles = m_pendingFiles + zurueck->dateien;
    aktualisieren();
}

QCoro::Task<> ChatSteuerung::_gemerktenTextHolen(qint64 gespraechId)
{
    const QStringList texte = WarteSpeicher::holenUndLeeren(gespraechId);
    if (texte.isEmpty() || conversationId() != gespraechId)
        co_return;
    const QString jetzt = m_eingabe;
    const QString zurueck = texte.join(QLatin1Char('\n'));
    setzeEingabe(jetzt.isEmpty() ? zurueck : jetzt + QLatin1Char('\n') + zurueck);
    if (const AppLocalizations* l10n = _l10n())
        _hinweis(l10n->chatEntwurfWiederhergestellt(), 3000, false);
    aktualisieren();
}

} // namespace norvana
