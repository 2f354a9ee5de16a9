#include "widgets/chat/ChatFenster.h"

#include "app/Routen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/calls/VoiceCallService.h"
#include "toolkit/Navigator.h"
#include "toolkit/Thema.h"
#include "utils/StartFarben.h"
#include "utils/Uhr.h"
#include "utils/chat/ChatTagestitel.h"
#include "utils/chat/ChatVorleser.h"
#include "utils/chat/MessageEmotion.h"
#include "widgets/calls/CallingOverlay.h"
#include "widgets/calls/InCallOverlay.h"
#include "widgets/chat/ChatAnhangZeile.h"
#include "widgets/chat/ChatEingabe.h"
#include "widgets/chat/ChatImageAttachment.h"
#include "widgets/chat/ChatKopf.h"
#include "widgets/chat/LinkifiedText.h"
#include "widgets/chat/LiveChatDialog.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace norvana {

namespace {

QString text(const Json& j, const char* key)
{
    const Json* f = json::feld(j, key);
    if (!f || f->is_null())
        return {};
    return f->is_string() ? json::q(f->get<std::string>()) : QString::fromStdString(f->dump());
}

std::optional<QDateTime> zeitVon(const Json& j, const char* key)
{
    const Json* f = json::feld(j, key);
    if (!f || f->is_null())
        return std::nullopt;
    const QString t = f->is_string() ? json::q(f->get<std::string>()) : QString::fromStdString(f->dump());
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString farbe(const QColor& c) { return c.name(QColor::HexArgb); }

} // namespace

bool ChatFenster::wahr(const Json& zeile, const char* key)
{
    return json::wahrheit(zeile, key).value_or(false);
}

QString ChatFenster::_formatTime(const QString& t, const QDateTime& jetzt)
{
    if (t.isEmpty())
        return {};
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        return {};
    // As parsed: the zone the server wrote stays.
    const QString uhr = d.time().toString(QStringLiteral("HH:mm"));
    if (d.date() == jetzt.toLocalTime().date())
        return uhr;
    return QStringLiteral("%1.%2. %3").arg(d.date().day()).arg(d.date().month()).arg(uhr);
}

ChatFenster::Lesemarke ChatFenster::lesemarke(const Json& zeile)
{
    const QString status = json::text(zeile, "status").value_or(QStringLiteral("sent"));
    if (wahr(zeile, "is_read") || status == u"read")
        return Lesemarke::gelesen;
    if (status == u"delivered")
        return Lesemarke::zugestellt;
    return Lesemarke::einfach;
}

QString ChatFenster::_formatLastSeen(const std::optional<qint64>& s, const AppLocalizations& l)
{
    if (!s)
        return l.supportOffline();
    if (*s < 60)
        return l.lastSeenSeconds();
    if (*s < 3600)
        return l.lastSeenMinutes(int(*s / 60));
    if (*s < 86400)
        return l.lastSeenHours(int(*s / 3600));
    return l.lastSeenDays(int(*s / 86400));
}

std::optional<QString> ChatFenster::bleibtHinweisId(const QList<Json>& zeilen)
{
    for (qsizetype i = zeilen.size() - 1; i >= 0; --i) {
        const Json& z = zeilen[i];
        if (!wahr(z, "is_own"))
            continue;
        if (wahr(z, "is_read"))
            return std::nullopt;
        if (json::text(z, "status").value_or(QString()) != u"read")
            return text(z, "id");
        return std::nullopt;
    }
    return std::nullopt;
}

ChatFenster::ChatFenster(LiveChatDialog* kern, QWidget* parent) : ChatFenster(ChatFensterZustand{}, parent)
{
    m_kern = kern;
    kern->setParent(this);
    kern->hide();
    connect(kern, &LiveChatDialog::geaendert, this, [this] {
        if (!m_kern)
            return;
        setzeZustand(vomKern());
        if (m_eingabe->feld()->text() != m_kern->eingabe())
            m_eingabe->feld()->setText(m_kern->eingabe());
    });
    // A video call started here opens the full video screen.
    connect(kern, &LiveChatDialog::videoAnrufZeigen, this,
            [this](const QString& name) { routen::videoAnrufOeffnen(this, name); });
    setzeZustand(vomKern());
}

ChatFenster::ChatFenster(ChatFensterZustand zustand, QWidget* parent) : QWidget(parent), m_z(std::move(zustand))
{
    setObjectName(QStringLiteral("chat-fenster"));
    m_karte = new QWidget(this);
    m_karte->setObjectName(QStringLiteral("chat-karte"));
    m_karte->setAttribute(Qt::WA_StyledBackground);
    m_spalte = new QVBoxLayout(m_karte);
    m_spalte->setContentsMargins(0, 0, 0, 0);
    m_spalte->setSpacing(0);

    m_liste = new QScrollArea(m_karte);
    m_liste->setObjectName(QStringLiteral("chat-nachrichten"));
    m_liste->setWidgetResizable(true);
    m_liste->setFrameShape(QFrame::NoFrame);
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_liste->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int wert) {
        QScrollBar* b = m_liste->verticalScrollBar();
        b->setProperty("amEnde", wert >= b->maximum() - 4);
        if (wert < 400)
            aeltereNachladen();
    });
    // The newest row stays in view while the list grows below.
    connect(m_liste->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int max) {
        QScrollBar* b = m_liste->verticalScrollBar();
        if (b->property("amEnde").toBool())
            b->setValue(max);
    });
    m_liste->verticalScrollBar()->setProperty("amEnde", true);

    m_laden = new QLabel(QStringLiteral("…"), m_karte);
    m_laden->setObjectName(QStringLiteral("chat-laden"));
    static_cast<QLabel*>(m_laden)->setAlignment(Qt::AlignCenter);
    m_tippen = new QLabel(m_karte);
    m_tippen->setObjectName(QStringLiteral("chat-tippen"));
    m_tippen->setTextFormat(Qt::PlainText);
    m_tippen->setContentsMargins(16, 4, 16, 4);

    ChatEingabe::Aktionen a;
    a.senden = [this] {
        if (!m_kern)
            return;
        m_kern->steuerung().eingabeGeaendert(m_eingabe->feld()->text());
        m_kern->sendMessage();
    };
    a.dateienWaehlen = [] {};
    a.einfuegenAusZwischenablage = [] {};
    a.eingabeGeaendert = [this](const QString& t) {
        if (m_kern)
            m_kern->steuerung().eingabeGeaendert(t);
    };
    a.dateiEntfernen = [this](const QString& datei) {
        if (!m_kern)
            return;
        QStringList rest = m_kern->pendingFiles();
        rest.removeOne(datei);
        m_kern->setzePendingFiles(rest);
    };
    m_eingabe = new ChatEingabe(std::move(a), m_karte);

    m_anrufPlatz = new QWidget(m_karte);
    m_anrufPlatz->setObjectName(QStringLiteral("chat-anruf-platz"));
    auto* anrufLage = new QVBoxLayout(m_anrufPlatz);
    anrufLage->setContentsMargins(12, 8, 12, 4);
    m_anrufPlatz->hide();
    m_spalte->addWidget(m_anrufPlatz);
    m_spalte->addWidget(m_liste, 1);
    m_spalte->addWidget(m_laden, 1);
    m_spalte->addWidget(m_tippen);
    m_spalte->addWidget(m_eingabe);
    connect(&Thema::instanz(), &Thema::geaendert, this, [this] {
        m_abdruck = 0;
        aufbauen();
    });
    aufbauen();
}

bool ChatFenster::kompakt() const
{
    return width() < kompaktUnter;
}

void ChatFenster::setzeZustand(ChatFensterZustand zustand)
{
    m_z = std::move(zustand);
    aufbauen();
}

ChatFensterZustand ChatFenster::vomKern() const
{
    ChatFensterZustand z = m_z;
    const LiveChatDialog& k = *m_kern;
    z.mitgliedernummer = k.mitgliedernummer();
    z.messages.clear();
    for (const ChatZeile& r : k.messages())
        z.messages.append(r.toJson());
    z.wartende = k.wartende();
    z.isLoading = k.isLoading();
    z.isConnected = k.isConnected();
    z.isSending = k.isSending();
    z.typingUser = k.typingUser();
    z.pendingFiles = k.pendingFiles();
    if (const VoiceCallService* anruf = Dienste::vorhanden<VoiceCallService>()) {
        const CallState s = anruf->callState();
        z.anrufAktiv = s != CallState::idle;
        z.anrufZustand = z.anrufAktiv ? std::optional<CallState>(s) : std::nullopt;
        z.anrufName = k.answererName().isEmpty() ? z.supportName : k.answererName();
        z.anrufDauer = k.callDurationSekunden();
        z.anrufStumm = anruf->isMuted();
        z.anrufLautsprecher = anruf->isSpeakerOn();
    }
    if (!z.supportRole)
        z.supportRole = k.rolleAusNachrichten();
    return z;
}

quint64 ChatFenster::fingerabdruck() const
{
    // Cheap enough for thousands of rows; catches read marks, expiry and reactions.
    quint64 h = quint64(m_z.messages.size()) * 1000003u + quint64(m_z.wartende.size());
    for (const Json& z : m_z.messages) {
        h = h * 31 + qHash(text(z, "id"));
        h = h * 31 + qHash(text(z, "status")) + (wahr(z, "is_read") ? 7 : 0);
        h = h * 31 + qHash(text(z, "deleted_at")) + qHash(text(z, "reaction"));
    }
    const QDateTime jetzt = Uhr::jetzt();
    for (const WartendeNachricht& n : m_z.wartende)
        h = h * 31 + quint64(n.id) * 17 + quint64(n.restSekunden(jetzt));
    h = h * 31 + (m_z.savingAttachmentId ? quint64(*m_z.savingAttachmentId) : 0) + quint64(m_z.savedPaths.size());
    return h ? h : 1;
}

void ChatFenster::aufbauen()
{
    const StartFarben& f = StartFarben::von(this);
    m_karte->setStyleSheet(QStringLiteral("#chat-karte{background:%1;}").arg(farbe(f.page)));
    kopfBauen();
    anrufLeisteBauen();
    m_laden->setVisible(m_z.isLoading);
    m_liste->setVisible(!m_z.isLoading);
    const quint64 abdruck = fingerabdruck();
    if (abdruck != m_abdruck) {
        m_abdruck = abdruck;
        listeBauen();
    }
    if (m_z.typingUser) {
        const AppLocalizations& l = AppLocalizations::get(this);
        m_tippen->setText(QStringLiteral("•••  ") + l.chatTyping(*m_z.typingUser));
        m_tippen->setAccessibleName(l.chatReaderTyping(*m_z.typingUser));
        m_tippen->setStyleSheet(QStringLiteral("color:%1;font-size:15px;").arg(farbe(f.textMuted)));
    }
    m_tippen->setVisible(m_z.typingUser.has_value());
    ChatEingabe::Zustand e;
    e.isLoading = m_z.isLoading;
    e.isUploading = m_z.isUploading;
    e.isSending = m_z.isSending;
    e.isConnected = m_z.isConnected;
    e.connectionType = m_z.connectionType;
    e.networkQuality = m_z.networkQuality;
    e.pendingFiles = m_z.pendingFiles;
    m_eingabe->setzen(e);
    rahmenSetzen();
}

void ChatFenster::kopfBauen()
{
    const AppLocalizations& l = AppLocalizations::get(this);
    ChatKopf::Argumente a;
    a.gegenueber = {m_z.supportName, m_z.supportRole, m_z.supportOnline, m_z.imTermin, m_z.terminBis};
    a.zuletztText = _formatLastSeen(m_z.secondsSinceActive, l);
    a.kompakt = kompakt();
    a.verbunden = m_z.isConnected;
    a.anrufAktiv = m_z.anrufAktiv;
    a.onSchliessen = [this] {
        if (onSchliessen)
            onSchliessen();
        else if (!Navigator::schliessen(this))
            window()->close();
    };
    a.onTerminInfo = [this] { zeigeTerminErklaerung(this, m_z.supportName, m_z.terminBis); };
    a.onAnruf = [this] {
        if (!m_kern)
            return;
        auto t = m_kern->startCall();
        Q_UNUSED(t);
    };
    a.onVideo = [this] {
        if (!m_kern)
            return;
        auto t = m_kern->startVideoCall();
        Q_UNUSED(t);
    };
    if (m_kopf) {
        // May be rebuilt from inside one of its own clicks.
        m_kopf->hide();
        m_kopf->setParent(nullptr);
        m_kopf->deleteLater();
    }
    m_kopf = new ChatKopf(std::move(a), m_karte);
    m_spalte->insertWidget(0, m_kopf);
    m_kompaktGebaut = kompakt();
}

void ChatFenster::anrufLeisteBauen()
{
    QWidget* neu = nullptr;
    if (m_z.anrufZustand == CallState::calling) {
        if (qobject_cast<CallingOverlay*>(m_anrufLeiste))
            return;
        neu = new CallingOverlay(QStringLiteral("Support"), [this] {
            if (m_kern)
                m_kern->endCall();
        });
    } else if (m_z.anrufZustand == CallState::inCall) {
        InCallOverlay::Felder f;
        f.name = m_z.anrufName;
        f.duration = m_z.anrufDauer;
        f.isMuted = m_z.anrufStumm;
        f.isSpeakerOn = m_z.anrufLautsprecher;
        f.onToggleMute = [this] {
            if (m_kern)
                m_kern->toggleMute();
        };
        f.onToggleSpeaker = [this] {
            if (m_kern)
                m_kern->toggleSpeaker();
        };
        f.onEndCall = [this] {
            if (m_kern)
                m_kern->endCall();
        };
        // The same bar keeps its level animation.
        if (auto* leiste = qobject_cast<InCallOverlay*>(m_anrufLeiste)) {
            leiste->setzen(std::move(f));
            return;
        }
        neu = new InCallOverlay(std::move(f));
    }
    if (m_anrufLeiste) {
        // May be rebuilt from inside one of its own clicks.
        m_anrufLeiste->hide();
        m_anrufLeiste->setParent(nullptr);
        m_anrufLeiste->deleteLater();
        m_anrufLeiste = nullptr;
    }
    if (neu) {
        m_anrufLeiste = neu;
        m_anrufPlatz->layout()->addWidget(neu);
        neu->show();
    }
    m_anrufPlatz->setVisible(m_anrufLeiste != nullptr);
}

std::optional<QString> ChatFenster::_tagestitel(int r, const QDateTime& jetzt) const
{
    const auto diese = zeitVon(m_z.messages[r], "created_at");
    if (!diese)
        return std::nullopt;
    const std::optional<QDateTime> vorige = r > 0 ? zeitVon(m_z.messages[r - 1], "created_at") : std::nullopt;
    if (!chatNeuerTag(vorige, *diese))
        return std::nullopt;
    const AppLocalizations& l = AppLocalizations::get(this);
    return chatTagestitel(*diese, l.yesterday(), l.today(), jetzt, l.localeName());
}

void ChatFenster::listeBauen()
{
    QScrollBar* b = m_liste->verticalScrollBar();
    const int vomEnde = b->maximum() - b->value();
    const bool amEnde = b->property("amEnde").toBool() || vomEnde < 8;
    m_listenInhalt = new QWidget;
    m_listenInhalt->setObjectName(QStringLiteral("chat-listeninhalt"));
    m_listenSpalte = new QVBoxLayout(m_listenInhalt);
    m_listenSpalte->setContentsMargins(12, 8, 12, 8);
    m_listenSpalte->setSpacing(10);
    m_listenSpalte->addStretch(1);
    const AppLocalizations& l = AppLocalizations::get(this);
    const StartFarben& f = StartFarben::von(this);
    if (m_z.messages.isEmpty() && m_z.wartende.isEmpty()) {
        auto* leer = new QWidget(m_listenInhalt);
        leer->setObjectName(QStringLiteral("chat-leer"));
        auto* s = new QVBoxLayout(leer);
        auto* icon = new QLabel(QStringLiteral("💬"), leer);
        icon->setAlignment(Qt::AlignCenter);
        icon->setStyleSheet(QStringLiteral("font-size:40px;"));
        auto* t1 = new QLabel(l.startConversation(), leer);
        t1->setAlignment(Qt::AlignCenter);
        t1->setStyleSheet(QStringLiteral("font-size:19px;font-weight:bold;color:%1;").arg(farbe(f.text)));
        auto* t2 = new QLabel(l.staffWillReply(), leer);
        t2->setAlignment(Qt::AlignCenter);
        t2->setWordWrap(true);
        t2->setStyleSheet(QStringLiteral("font-size:16px;color:%1;").arg(farbe(f.textMuted)));
        s->addWidget(icon);
        s->addWidget(t1);
        s->addWidget(t2);
        m_listenSpalte->addWidget(leer);
        m_listenSpalte->addStretch(1);
        m_gebaut = 0;
    } else {
        const int zeilen = int(m_z.messages.size());
        // At the bottom only the newest rows are built again; older ones follow on the way up.
        m_gebaut = qMin(zeilen, amEnde ? schritt : qMax(m_gebaut, schritt));
        const auto hinweis = bleibtHinweisId(m_z.messages);
        const QDateTime jetzt = Uhr::jetzt();
        for (int r = zeilen - m_gebaut; r < zeilen; ++r)
            if (QWidget* w = blase(r, hinweis, jetzt))
                m_listenSpalte->addWidget(w);
        for (const WartendeNachricht& n : m_z.wartende)
            m_listenSpalte->addWidget(wartendeBlase(n, jetzt));
    }
    m_listenInhalt->setStyleSheet(QStringLiteral("#chat-listeninhalt{background:%1;}").arg(farbe(f.page)));
    m_liste->setWidget(m_listenInhalt);
    b->setProperty("amEnde", amEnde);
    if (amEnde)
        b->setValue(b->maximum());
}

void ChatFenster::aeltereNachladen()
{
    if (!m_listenSpalte || m_gebaut >= m_z.messages.size() || m_z.isLoading)
        return;
    QScrollBar* b = m_liste->verticalScrollBar();
    const int vomEnde = b->maximum() - b->value();
    const int zeilen = int(m_z.messages.size());
    const int bis = zeilen - m_gebaut;
    const int von = qMax(0, bis - schritt);
    const auto hinweis = bleibtHinweisId(m_z.messages);
    const QDateTime jetzt = Uhr::jetzt();
    int platz = 1;
    for (int r = von; r < bis; ++r)
        if (QWidget* w = blase(r, hinweis, jetzt)) {
            m_listenSpalte->insertWidget(platz++, w);
            // Shown now, not after the event: the height has to count at once.
            w->show();
        }
    // The row that was on top may lose its day title to the new neighbour.
    m_gebaut = zeilen - von;
    // The scroll range follows the new height only after the layout has run.
    m_listenSpalte->activate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    b->setValue(b->maximum() - vomEnde);
}

QWidget* ChatFenster::blase(int r, const std::optional<QString>& hinweisId, const QDateTime& jetzt)
{
    const Json& z = m_z.messages[r];
    if (json::feld(z, "deleted_at") && !json::feld(z, "deleted_at")->is_null())
        return nullptr;
    const Json* nachricht = json::feld(z, "message");
    if ((!nachricht || nachricht->is_null()) && wahr(z, "is_read"))
        return nullptr;
    const AppLocalizations& l = AppLocalizations::get(this);
    const StartFarben& f = StartFarben::von(this);
    const bool eigene = wahr(z, "is_own");
    const QString inhalt = text(z, "message");
    const QString zeit = _formatTime(text(z, "created_at"), jetzt);

    auto* huelle = new QWidget;
    auto* hs = new QVBoxLayout(huelle);
    hs->setContentsMargins(0, 0, 0, 0);
    hs->setSpacing(4);
    if (const auto titel = _tagestitel(r, jetzt))
        hs->addWidget(new ChatTagestrenner(*titel, huelle));

    if (!eigene && wahr(z, "automatisch")) {
        auto* karte = new QWidget(huelle);
        karte->setObjectName(QStringLiteral("chat-automatisch-") + text(z, "id"));
        karte->setAttribute(Qt::WA_StyledBackground);
        const bool dunkel = Thema::instanz().brightness() == Brightness::dark;
        karte->setStyleSheet(QStringLiteral("#%1{background:%2;border:1px solid %3;border-radius:14px;}")
                                 .arg(karte->objectName(), dunkel ? "#24fbbf24" : "#ffffefdd", dunkel ? "#4dfbbf24" : "#ffffd6ae"));
        auto* kz = new QHBoxLayout(karte);
        kz->setContentsMargins(12, 10, 12, 10);
        auto* abzeichen = new QLabel(QStringLiteral("K"), karte);
        abzeichen->setFixedSize(40, 40);
        abzeichen->setAlignment(Qt::AlignCenter);
        abzeichen->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:20px;font-weight:bold;")
                                     .arg(farbe(f.accent), farbe(f.onAccent)));
        kz->addWidget(abzeichen, 0, Qt::AlignTop);
        auto* ks = new QVBoxLayout;
        auto* kopf = new QLabel(l.chatAutomatischeAntwort() + QStringLiteral(" · ") + zeit, karte);
        kopf->setStyleSheet(QStringLiteral("color:%1;font-size:13px;").arg(farbe(f.textMuted)));
        ks->addWidget(kopf);
        auto* t = new LinkifiedText(inhalt, 16, f.accent, karte);
        t->setAccessibleName(l.chatReaderAutomatic(zeit));
        t->setStyleSheet(t->styleSheet() + QStringLiteral("color:%1;").arg(farbe(f.text)));
        ks->addWidget(t);
        kz->addLayout(ks, 1);
        hs->addWidget(karte);
        return huelle;
    }

    auto* zeile = new QHBoxLayout;
    zeile->setContentsMargins(eigene ? 34 : 0, 0, eigene ? 0 : 34, 0);
    auto* b = new QWidget(huelle);
    b->setObjectName(eigene ? QStringLiteral("chat-blase-eigene") : QStringLiteral("chat-blase"));
    b->setProperty("zeilenId", text(z, "id"));
    b->setAttribute(Qt::WA_StyledBackground);
    const QString vorder = eigene ? farbe(f.onAccent) : farbe(f.text);
    const QString gedaempft = eigene ? QStringLiteral("rgba(255,255,255,190)") : farbe(f.textMuted);
    b->setStyleSheet(eigene ? QStringLiteral("#chat-blase-eigene{background:%1;border-radius:16px;}").arg(farbe(f.accent))
                            : QStringLiteral("#chat-blase{background:%1;border:1px solid %2;border-left:4px solid %3;border-radius:16px;}")
                                  .arg(farbe(f.card), farbe(f.cardBorder), farbe(f.accent)));
    auto* bs = new QVBoxLayout(b);
    bs->setContentsMargins(14, 10, 14, 10);
    bs->setSpacing(4);
    auto* kopf = new QHBoxLayout;
    const QString absender = eigene ? l.chatSie() : (json::text(z, "sender_name").value_or(m_z.supportName));
    auto* name = new QLabel(absender, b);
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(QStringLiteral("font-weight:bold;font-size:14px;color:%1;").arg(vorder));
    kopf->addWidget(name, 1);
    auto* uhr = new QLabel(zeit, b);
    uhr->setStyleSheet(QStringLiteral("font-size:13px;color:%1;").arg(gedaempft));
    kopf->addWidget(uhr);
    if (eigene) {
        const Lesemarke m = lesemarke(z);
        auto* haken = new QLabel(m == Lesemarke::einfach ? QStringLiteral("✓") : QStringLiteral("✓✓"), b);
        haken->setObjectName(QStringLiteral("chat-lesemarke"));
        haken->setProperty("lesemarke", int(m));
        haken->setStyleSheet(QStringLiteral("font-size:13px;font-weight:bold;color:%1;")
                                 .arg(m == Lesemarke::gelesen ? QStringLiteral("#7fe3ff") : gedaempft));
        kopf->addWidget(haken);
    }
    bs->addLayout(kopf);
    const QString vorleser = eigene ? (chatVorleserGelesen(z) ? l.chatReaderOwnRead(zeit) : l.chatReaderOwnSent(zeit))
                                    : l.chatReaderFrom(absender, zeit);
    b->setAccessibleName(vorleser);
    if (!inhalt.isEmpty()) {
        auto* t = new LinkifiedText(inhalt, 18, eigene ? QColor(Qt::white) : f.accent, b);
        t->setStyleSheet(t->styleSheet() + QStringLiteral("color:%1;").arg(vorder));
        bs->addWidget(t);
    }
    if (const Json* anhaenge = json::feld(z, "attachments"); anhaenge && anhaenge->is_array()) {
        for (const Json& a : *anhaenge) {
            const auto id = ChatImageAttachment::_id(a);
            if (ChatImageAttachment::isImage(a))
                bs->addWidget(new ChatImageAttachment(a, m_z.mitgliedernummer, 220, 220, b));
            bs->addWidget(new ChatAnhangZeile(a, eigene, {}, {}, id && m_z.savingAttachmentId == id,
                                              id && m_z.savedPaths.contains(*id) ? std::optional(m_z.savedPaths.value(*id))
                                                                                 : std::nullopt,
                                              b),
                          0, Qt::AlignLeft);
        }
    }
    // The bar runs from being read to being removed.
    if (json::text(z, "status").value_or(QString()) == u"read") {
        if (const auto ende = zeitVon(z, "expires_at")) {
            const QDateTime start = zeitVon(z, "read_at").value_or(ende->addSecs(-300));
            const qint64 spanne = start.msecsTo(*ende);
            if (spanne >= 1) {
                const double wert = std::clamp(double(start.msecsTo(jetzt)) / double(spanne), 0.0, 1.0);
                auto* balken = new QProgressBar(b);
                balken->setObjectName(QStringLiteral("chat-ablauf"));
                balken->setTextVisible(false);
                balken->setFixedHeight(3);
                balken->setRange(0, 1000);
                balken->setValue(int(wert * 1000));
                bs->addWidget(balken);
            }
        }
    }
    if (const Json* reaktion = json::feld(z, "reaction"); reaktion && hatReaktion(*reaktion)) {
        auto* plakette = new QLabel(b);
        plakette->setObjectName(QStringLiteral("chat-reaktion"));
        const auto e = emotionFromKey(*reaktion);
        plakette->setText(e ? emotionDaten(*e).symbol : QStringLiteral("☺?"));
        if (!e)
            plakette->setToolTip(QStringLiteral("Reaktion erhalten — bitte App aktualisieren"));
        bs->addWidget(plakette, 0, eigene ? Qt::AlignLeft : Qt::AlignRight);
    }
    zeile->addWidget(b, 1);
    hs->addLayout(zeile);
    if (hinweisId && text(z, "id") == *hinweisId) {
        auto* h = new QLabel(QStringLiteral("✉ ") + l.chatBleibtBisGelesen(m_z.supportName), huelle);
        h->setObjectName(QStringLiteral("chat-bleibt-bis-gelesen"));
        h->setStyleSheet(QStringLiteral("font-size:13px;color:%1;").arg(farbe(f.textMuted)));
        hs->addWidget(h, 0, Qt::AlignRight);
    }
    return huelle;
}

QWidget* ChatFenster::wartendeBlase(const WartendeNachricht& n, const QDateTime& jetzt)
{
    const AppLocalizations& l = AppLocalizations::get(this);
    const StartFarben& f = StartFarben::von(this);
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("chat-wartend"));
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral("#chat-wartend{border:2px dashed %1;border-radius:16px;}").arg(farbe(f.line)));
    w->setMinimumWidth(160);
    auto* s = new QVBoxLayout(w);
    s->setContentsMargins(14, 10, 14, 10);
    if (!n.dateien.isEmpty()) {
        auto* d = new QLabel(QStringLiteral("📎 %1").arg(n.dateien.size()), w);
        d->setStyleSheet(QStringLiteral("color:%1;").arg(farbe(f.textMuted)));
        s->addWidget(d, 0, Qt::AlignRight);
    }
    if (!n.text.isEmpty()) {
        auto* t = new QLabel(n.text, w);
        t->setTextFormat(Qt::PlainText);
        t->setWordWrap(true);
        t->setStyleSheet(QStringLiteral("font-size:18px;color:%1;").arg(farbe(f.text)));
        s->addWidget(t);
    }
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    auto* rest = new QLabel(QStringLiteral("⏱ ") + l.chatSendetIn(n.restSekunden(jetzt)), w);
    rest->setStyleSheet(QStringLiteral("color:%1;").arg(farbe(f.textMuted)));
    unten->addWidget(rest);
    auto* ab = new QPushButton(QStringLiteral("↶ ") + l.cancel(), w);
    ab->setObjectName(QStringLiteral("chat-wartend-abbrechen"));
    ab->setFlat(true);
    ab->setStyleSheet(QStringLiteral("color:%1;font-weight:bold;border:none;").arg(farbe(f.warnText)));
    connect(ab, &QPushButton::clicked, this, [this, n] {
        if (m_kern)
            m_kern->wartendeAbbrechen(n);
    });
    unten->addWidget(ab);
    s->addLayout(unten);
    auto* huelle = new QWidget;
    auto* z = new QHBoxLayout(huelle);
    z->setContentsMargins(0, 0, 0, 0);
    z->addStretch(15);
    z->addWidget(w, 85);
    return huelle;
}

void ChatFenster::rahmenSetzen()
{
    if (kompakt()) {
        m_karte->setGeometry(rect());
        m_karte->setStyleSheet(m_karte->styleSheet());
    } else {
        const int b = qMin(900, width() - 32);
        const int h = qMin(1000, height() - 32);
        m_karte->setGeometry((width() - b) / 2, (height() - h) / 2, b, h);
    }
    QPainterPath pfad;
    pfad.addRoundedRect(QRectF(m_karte->rect()), kompakt() ? 0 : 20, kompakt() ? 0 : 20);
    m_karte->setMask(kompakt() ? QRegion() : QRegion(pfad.toFillPolygon().toPolygon()));
}

void ChatFenster::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (kompakt() != m_kompaktGebaut)
        kopfBauen();
    rahmenSetzen();
}

void ChatFenster::paintEvent(QPaintEvent*)
{
    if (kompakt())
        return;
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 90));
}

} // namespace norvana
