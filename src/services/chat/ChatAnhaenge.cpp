#include "services/chat/ChatSteuerung.h"
#include "services/chat/ChatSteuerungIntern.h"

#include "l10n/AppLocalizations.h"
#include "models/chat/ChatAntworten.h"
#include "services/DateiAblegen.h"
#include "services/Dienste.h"
#include "services/api/ApiChat.h"
#include "services/api/ApiService.h"
#include "services/chat/ChatService.h"
#include "services/chat/ClipboardImport.h"
#include "services/network/ErrorHelpers.h"
#include "services/platform/Dateiwahl.h"
#include "services/platform/Plattform.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "utils/DateiAblage.h"
#include "utils/Fehler.h"
#include "utils/FormatFehler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace norvana {

using namespace chatsteuerungintern;

QString ChatSteuerung::privaterOrdner()
{
    if (!m_kontext->ordner) {
        auto ordner = std::make_shared<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/norvana-chat-XXXXXX"));
        if (!ordner->isValid())
            return {};
        // Other users of the machine must not read the member's files.
        QFile::setPermissions(ordner->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_kontext->ordner = std::move(ordner);
    }
    return m_kontext->ordner->path();
}
QCoro::Task<> ChatSteuerung::pickFiles()
{
    QPointer<ChatSteuerung> self(this);
    const AppLocalizations* l10n = _l10n();
    const QString fehler = l10n ? l10n->errorPickingFiles() : QString();
    try {
        if (!dateiwahl)
            co_return;
        auto waehlen = dateiwahl().mehrereWaehlen({QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("jpg"),
                                                   QStringLiteral("jpeg"), QStringLiteral("txt")},
                                                  Startordner::dokumente);
        const QStringList gewaehlt = co_await waehlen;
        if (!self || gewaehlt.isEmpty())
            co_return;
        QStringList dateien;
        for (const QString& pfad : gewaehlt) {
            if (dateien.size() >= maxDateien)
                break;
            if (!pfad.isEmpty() && QFileInfo(pfad).isFile())
                dateien << pfad;
        }
        qint64 summe = 0;
        for (const QString& pfad : std::as_const(dateien))
            summe += QFileInfo(pfad).size();
        if (summe > maxGesamtBytes) {
            _showError(QStringLiteral("Max: 50 MB"));
            co_return;
        }
        // A new choice: what was staged before goes.
        m_pendingFiles = dateien;
        aktualisieren();
    } catch (...) {
        logger().error(tag, QStringLiteral("LiveChat: File picker error: ") + logText(std::current_exception()));
        if (self)
            _showError(fehler);
    }
}

QCoro::Task<> ChatSteuerung::pasteFromClipboard()
{
    if (m_isUploading || m_isLoading)
        co_return;
    const QStringList dateien = ClipboardImport::read(privaterOrdner());
    if (dateien.isEmpty())
        co_return;
    auto stellen = stageAttachments(dateien);
    co_await stellen;
}

QCoro::Task<> ChatSteuerung::onKeyboardContentInserted(QByteArray bytes, QString mimeTyp)
{
    if (bytes.isEmpty())
        co_return;
    if (mimeTyp != QStringLiteral("image/png") && mimeTyp != QStringLiteral("image/jpeg"))
        co_return;
    const std::optional<QString> datei = ClipboardImport::writeTemp(bytes, mimeTyp, privaterOrdner());
    if (!datei)
        co_return;
    auto stellen = stageAttachments({*datei});
    co_await stellen;
}

QCoro::Task<> ChatSteuerung::stageAttachments(QStringList dateien)
{
    const QStringList kandidaten = m_pendingFiles + dateien;
    if (kandidaten.size() > maxDateien) {
        _showError(QStringLiteral("Max: 10"));
        co_return;
    }
    try {
        if (const std::optional<QString> fehler = ClipboardImport::validate(kandidaten)) {
            _showError(*fehler);
            co_return;
        }
    } catch (...) {
        const std::exception_ptr fehler = std::current_exception();
        logger().error(tag, QStringLiteral("LiveChat: File picker error: ") + logText(fehler));
        if (const AppLocalizations* l10n = _l10n())
            _showError(l10n->errorPickingFiles());
        co_return;
    }
    m_pendingFiles = kandidaten;
    aktualisieren();
}

QCoro::Task<> ChatSteuerung::_uploadFiles(std::shared_ptr<Kontext> k, qint64 gespraechId, QStringList dateien,
                                          QString text)
{
    if (dateien.isEmpty())
        co_return;
    if (!k->sitzung) {
        _ohneSitzung(k, gespraechId, text);
        co_return;
    }
    const QString nummer = k->sitzung->mitgliedernummer();
    // A message that falls due while another upload runs waits for it.
    if (k->steuerung) {
        k->steuerung->m_isUploading = true;
        k->steuerung->aktualisieren();
    }
    auto eintreten = k->uploads.eintreten();
    co_await eintreten;
    const AppLocalizations* l10n = k->steuerung ? k->steuerung->_l10n() : nullptr;
    const QString fallback = l10n ? l10n->errorUploading() : QString();
    std::exception_ptr fehler;
    std::optional<QString> meldung;
    try {
        auto t = Dienste::hole<ApiService>().chat().uploadChatAttachments(
            gespraechId, dateien, text.isEmpty() ? std::nullopt : std::optional<QString>(text), nummer);
        const ApiErgebnis<ChatUploadAntwort> ergebnis = co_await t;
        const ChatUploadAntwort hochgeladen = ergebnis.wert().value_or(ChatUploadAntwort{});
        const ChatAntwortKopf& kopf = hochgeladen.kopf;
        if (kopf.erfolg) {
            if (ChatSteuerung* s = k->steuerung) {
                const std::optional<ChatGesendetAntwort>& antwort = hochgeladen.gesendet;
                if (!antwort)
                    logger().warning(tag, QStringLiteral("LiveChat: upload reply without a readable message"));
                ChatZeile z = antwort ? antwort->zeile : ChatZeile();
                const QString gespeichert = antwort ? antwort->text.value_or(QString()) : QString();
                z.message = gespeichert;
                z.senderName = k->steuerung->mitgliedName();
                z.senderRole = QStringLiteral("mitglied");
                z.isOwn = true;
                z.status = QStringLiteral("sent");
                if (!z.createdAt)
                    z.createdAt = jetztText();
                s->_eigeneZeile(std::move(z));
                if (s->m_isConnected)
                    Dienste::hole<ChatService>().sendMessage(
                        gespraechId, gespeichert.isEmpty() ? QStringLiteral("[Dateien]") : gespeichert);
            }
        } else {
            meldung = kopf.meldung.isEmpty() ? fallback : kopf.meldung;
        }
    } catch (...) {
        fehler = std::current_exception();
        logger().error(tag, QStringLiteral("LiveChat: Upload error: ") + logText(fehler));
        meldung = l10n && k->steuerung ? getUserFriendlyError(*l10n, fehler, tag) : fallback;
    }
    if (meldung) {
        if (ChatSteuerung* s = k->steuerung) {
            if (l10n)
                s->_showError(*meldung);
            s->_textZurueck(text, gespraechId);
            // The files stay staged for another try, ahead of anything staged since.
            QStringList zurueck = dateien;
            for (const QString& pfad : std::as_const(s->m_pendingFiles))
                if (!zurueck.contains(pfad))
                    zurueck << pfad;
            s->m_pendingFiles = zurueck;
        } else if (!text.isEmpty()) {
            WarteSpeicher::anhaengen(gespraechId, text);
        }
    }
    const bool weitere = [&] {
        k->uploads.verlassen();
        return k->uploads.belegt();
    }();
    if (ChatSteuerung* s = k->steuerung) {
        s->m_isUploading = weitere;
        s->aktualisieren();
    }
}

QCoro::Task<std::optional<ChatAnhang>> ChatSteuerung::loadAttachment(ChatAnhangDaten anhang)
{
    QPointer<ChatSteuerung> self(this);
    const AppLocalizations* l10n = _l10n();
    if (!anhang.idText) {
        if (l10n)
            _showError(l10n->attachmentIdMissing());
        logger().error(tag, QStringLiteral("LiveChat: Download failed - attachment has no id: ")
                                + QString::fromStdString(anhang.toJson().dump()));
        co_return std::nullopt;
    }
    try {
        if (!anhang.id)
            throw FormatFehler(QStringLiteral("Invalid radix-10 number: ") + *anhang.idText);
        auto t = Dienste::hole<ApiService>().chat().downloadChatAttachment(*anhang.id, mitgliedernummer());
        const ApiErgebnis<ChatDownloadAntwort> geladen = co_await t;
        if (!self)
            co_return std::nullopt;
        const ChatDownloadAntwort antwort = geladen.wert().value_or(ChatDownloadAntwort{});
        const ChatAntwortKopf& kopf = antwort.kopf;
        if (!kopf.erfolg) {
            _showError(!kopf.meldung.isEmpty() ? kopf.meldung : (l10n ? l10n->errorDownloading() : QString()));
            co_return std::nullopt;
        }
        ApiChat& api = Dienste::hole<ApiService>().chat();
        auto lesen =
            chatAnhangAusAntwort(antwort.datei, [&api](QString adresse) { return api.chatAnhangStreamLaden(adresse); });
        std::optional<ChatAnhang> ergebnis = co_await lesen;
        if (!self)
            co_return std::nullopt;
        if (!ergebnis && l10n)
            _showError(l10n->fileNotLoaded());
        co_return ergebnis;
    } catch (...) {
        const std::exception_ptr fehler = std::current_exception();
        logger().error(tag, QStringLiteral("LiveChat: Download error: ") + logText(fehler));
        if (self && l10n)
            _showError(getUserFriendlyError(*l10n, fehler, tag));
    }
    co_return std::nullopt;
}

QCoro::Task<> ChatSteuerung::saveAttachment(ChatAnhangDaten anhang)
{
    if (m_savingAttachmentId)
        co_return;
    QPointer<ChatSteuerung> self(this);
    const AppLocalizations* l10n = _l10n();
    m_savingAttachmentId = anhang.idText.value_or(QString());
    aktualisieren();
    try {
        auto laden = loadAttachment(anhang);
        const std::optional<ChatAnhang> datei = co_await laden;
        if (!self)
            co_return;
        if (datei) {
            auto ablegen = dateiAblegen(datei->bytes, datei->dateiname);
            const std::optional<QString> pfad = co_await ablegen;
            if (pfad && anhang.idText && self) {
                m_savedPaths[*anhang.idText] = *pfad;
                aktualisieren();
            }
        }
    } catch (...) {
        logger().error(tag, QStringLiteral("LiveChat: Speichern fehlgeschlagen: ") + logText(std::current_exception()));
        if (self && l10n)
            _showError(l10n->errorSaving());
    }
    if (!self)
        co_return;
    m_savingAttachmentId.reset();
    aktualisieren();
}

bool ChatSteuerung::oeffnenErlaubt(const QString& dateiname)
{
    const qsizetype punkt = dateiname.lastIndexOf(QLatin1Char('.'));
    if (punkt < 0)
        return false;
    static const QStringList erlaubt{QStringLiteral("pdf"), QStringLiteral("txt"),  QStringLiteral("png"),
                                     QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
                                     QStringLiteral("bmp"), QStringLiteral("webp")};
    return erlaubt.contains(dateiname.mid(punkt + 1).toLower());
}

QCoro::Task<> ChatSteuerung::openAttachment(ChatAnhangDaten anhang)
{
    QPointer<ChatSteuerung> self(this);
    const AppLocalizations* l10n = _l10n();
    try {
        auto laden = loadAttachment(anhang);
        const std::optional<ChatAnhang> datei = co_await laden;
        if (!datei || !self)
            co_return;
        // An empty file or a PDF that is none would open as a blank viewer.
        const bool pdf = QFileInfo(datei->dateiname).suffix().toLower() == QLatin1String("pdf");
        if (datei->bytes.isEmpty() || (pdf && !datei->bytes.startsWith("%PDF-"))) {
            logger().error(
                tag, QStringLiteral("LiveChat: attachment has nothing to show (%1 bytes)").arg(datei->bytes.size()));
            if (l10n)
                _showError(l10n->fileNotLoaded());
            co_return;
        }
        if (!oeffnenErlaubt(datei->dateiname)) {
            // A program or script from the chat is never started; the member may keep it.
            m_letzterHinweis = datei->dateiname;
            emit speichernAnbieten(anhang, datei->dateiname);
            co_return;
        }
        const QString ordner = privaterOrdner();
        if (ordner.isEmpty())
            throw Fehler(QStringLiteral("FileSystemException: no temporary folder"));
        // A name of its own: an attachment opened earlier under the same name may still be shown.
        const QFileInfo name(sichererDateiname(datei->dateiname));
        const QString endung = name.suffix().isEmpty() ? QString() : QLatin1Char('.') + name.suffix();
        QString pfad = ordner + QLatin1Char('/') + name.fileName();
        for (int n = 1; QFileInfo::exists(pfad); ++n)
            pfad = ordner + QLatin1Char('/') + name.completeBaseName() + QStringLiteral("(%1)").arg(n) + endung;
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(datei->bytes) != datei->bytes.size()
            || !f.flush())
            throw Fehler(QStringLiteral("FileSystemException: ") + f.errorString());
        f.close();
        if (dateiOeffnen) {
            auto oeffnen = dateiOeffnen(pfad, datei->dateiname);
            co_await oeffnen;
        }
    } catch (...) {
        const std::exception_ptr fehler = std::current_exception();
        logger().error(tag, QStringLiteral("LiveChat: Download error: ") + logText(fehler));
        if (self && l10n)
            _showError(getUserFriendlyError(*l10n, fehler, tag));
    }
}

} // namespace norvana
