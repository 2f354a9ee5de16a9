#include "widgets/chat/ChatFenster.h"

#include "toolkit/Routen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/calls/VoiceCallService.h"
#include "toolkit/Navigator.h"
#include "toolkit/Responsive.h"
#include "toolkit/Speicherpflege.h"
#include "toolkit/Thema.h"
#include "utils/StartFarben.h"
#include "utils/Uhr.h"
#include "utils/chat/ChatTagestitel.h"
#include "utils/chat/ChatVorleser.h"
#include "utils/chat/MessageEmotion.h"
#include "widgets/calls/CallingOverlay.h"
#include "widgets/calls/InCallOverlay.h"
#include "services/chat/ChatBildVorschau.h"
#include "services/chat/ChatNachrichtenModell.h"
#include "toolkit/Route.h"
#include "widgets/chat/ChatBildVollbild.h"
#include "widgets/chat/ChatBlasenDelegate.h"
#include "widgets/chat/ChatEingabe.h"
#include "widgets/chat/ChatKopf.h"
#include "widgets/chat/ChatNachrichtenListe.h"
#include "widgets/chat/LinkifiedText.h"
#include "widgets/chat/LiveChatDialog.h"
#include "widgets/eastern/SeasonalBackground.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QAccessible>
#include <QBuffer>
#include <QDragEnterEvent>
#include <QListView>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>

namespace norvana {

namespace {

// The card paints its page colour itself: as a palette the colour would reach every child.
class ChatKarte : public QWidget
{
public:
    using QWidget::QWidget;

    void setzeFarbe(const QColor& farbe)
    {
        if (farbe == m_farbe)
            return;
        m_farbe = farbe;
        update();
    }

protected:
    void paintEvent(QPaintEvent* e) override { QPainter(this).fillRect(e->rect(), m_farbe); }

private:
    QColor m_farbe;
};

void schriftUndFarbe(QLabel* l, int pixel, bool fett, const QColor& farbe)
{
    QFont f = l->font();
    f.setPixelSize(pixel);
    f.setBold(fett);
    l->setFont(f);
    if (farbe.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, farbe);
        l->setPalette(p);
    }
}

} // namespace

QString ChatFenster::_formatTime(const QString& t, const QDateTime& jetzt)
{
    return chatZeitText(t, jetzt);
}

ChatFenster::Lesemarke ChatFenster::lesemarke(const ChatZeile& zeile)
{
    const QString status = zeile.status.value_or(QStringLiteral("sent"));
    if (zeile.isRead || status == u"read")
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

std::optional<QString> ChatFenster::bleibtHinweisId(const QList<ChatZeile>& zeilen)
{
    for (qsizetype i = zeilen.size() - 1; i >= 0; --i) {
        const ChatZeile& z = zeilen[i];
        if (!z.isOwn)
            continue;
        if (z.isRead || z.status == QStringLiteral("read"))
            return std::nullopt;
        return z.idText;
    }
    return std::nullopt;
}

ChatFenster::ChatFenster(LiveChatDialog* kern, QWidget* parent) : QWidget(parent), m_kern(kern)
{
    // Its rows' pictures and the conversation's messages are freed when it closes.
    speicherpflege::nachEnde(this);
    kern->setParent(this);
    kern->hide();
    m_steuerung = &kern->steuerung();
    aufbauen();
    listeVerbinden();
    connect(kern, &LiveChatDialog::geaendert, this, [this] {
        if (!m_kern)
            return;
        setzeZustand(vomKern());
        if (m_eingabe->feld()->text() != m_kern->eingabe())
            m_eingabe->feld()->setText(m_kern->eingabe());
    });
    connect(m_steuerung, &ChatSteuerung::ansage, this, &ChatFenster::_ansagen);
    // A video call started here opens the full video screen.
    connect(kern, &LiveChatDialog::videoAnrufZeigen, this,
            [this](const QString& name) { routen::videoAnrufOeffnen(this, name); });
    setzeZustand(vomKern());
}

ChatFenster::ChatFenster(ChatFensterZustand zustand, QWidget* parent) : QWidget(parent), m_z(std::move(zustand))
{
    m_steuerung = new ChatSteuerung(nullptr, this);
    m_steuerung->vorschau(m_z.messages, m_z.wartende);
    aufbauen();
    listeVerbinden();
    setzeZustand(m_z);
}

void ChatFenster::aufbauen()
{
    setObjectName(QStringLiteral("chat-fenster"));
    setAcceptDrops(true);
    m_karte = new ChatKarte(this);
    m_karte->setObjectName(QStringLiteral("chat-karte"));
    m_spalte = new QVBoxLayout(m_karte);
    m_spalte->setContentsMargins(0, 0, 0, 0);
    m_spalte->setSpacing(0);

    m_modell = new ChatNachrichtenModell(m_steuerung, this);
    m_delegate = new ChatBlasenDelegate(m_modell, this);
    m_liste = new ChatNachrichtenListe(m_delegate, m_karte);
    m_liste->setObjectName(QStringLiteral("chat-nachrichten"));
    m_liste->setFrameShape(QFrame::NoFrame);
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_liste->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_liste->setSelectionMode(QAbstractItemView::NoSelection);
    m_liste->setMouseTracking(true);
    m_liste->setItemDelegate(m_delegate);
    m_liste->setModel(m_modell);
    m_liste->viewport()->setAutoFillBackground(false);
    m_liste->setAutoFillBackground(false);
    m_liste->viewport()->setAttribute(Qt::WA_Hover);
    // In April the Easter meadow shows between the messages.
    m_saison = new SeasonalBackground(m_liste, true);

    m_leer = new QWidget(m_karte);
    m_leer->setObjectName(QStringLiteral("chat-leer"));
    {
        auto* s = new QVBoxLayout(m_leer);
        s->addStretch(1);
        auto* icon = new QLabel(QStringLiteral("💬"), m_leer);
        icon->setAlignment(Qt::AlignCenter);
        icon->setObjectName(QStringLiteral("chat-leer-icon"));
        auto* t1 = new QLabel(m_leer);
        t1->setObjectName(QStringLiteral("chat-leer-titel"));
        t1->setAlignment(Qt::AlignCenter);
        auto* t2 = new QLabel(m_leer);
        t2->setObjectName(QStringLiteral("chat-leer-text"));
        t2->setAlignment(Qt::AlignCenter);
        t2->setWordWrap(true);
        s->addWidget(icon);
        s->addWidget(t1);
        s->addWidget(t2);
        s->addStretch(1);
    }
    m_ansage = new QLabel(m_karte);
    m_ansage->setObjectName(QStringLiteral("chat-ansage"));
    m_ansage->setTextFormat(Qt::PlainText);
    m_ansage->setFixedSize(1, 1);
    m_ansage->move(-10, -10);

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
    a.dateienWaehlen = [this] {
        if (m_kern)
            m_kern->pickFiles();
    };
    a.einfuegenAusZwischenablage = [this] {
        if (m_kern)
            m_kern->pasteFromClipboard();
    };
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
    m_spalte->addWidget(m_leer, 1);
    m_spalte->addWidget(m_laden, 1);
    m_spalte->addWidget(m_tippen);
    m_spalte->addWidget(m_eingabe);
    connect(&Thema::instanz(), &Thema::geaendert, this, [this] {
        m_delegate->vergessen();
        setzeZustand(m_z);
        m_liste->doItemsLayout();
    });
}

void ChatFenster::listeVerbinden()
{
    // At the newest end the list follows new rows; scrolled up it stays where it is.
    QScrollBar* b = m_liste->verticalScrollBar();
    connect(b, &QScrollBar::valueChanged, this, [this, b](int wert) { m_amEnde = wert >= b->maximum() - 4; });
    connect(b, &QScrollBar::rangeChanged, this, [this, b](int, int max) {
        if (m_amEnde)
            b->setValue(max);
    });
    connect(m_steuerung, &ChatSteuerung::scrollenZumEnde, this, [this] {
        m_amEnde = true;
        m_liste->scrollToBottom();
    });
    connect(m_steuerung, &ChatSteuerung::geaendert, m_liste->viewport(), qOverload<>(&QWidget::update));
    connect(m_delegate, &ChatBlasenDelegate::linkGeklickt, this, [](const QString& link) { LinkifiedText::oeffnen(link); });
    connect(m_delegate, &ChatBlasenDelegate::anhangOeffnen, this, [this](quint64 schluessel, int anhang) {
        const int r = m_steuerung->zeileVon(schluessel);
        if (r >= 0 && anhang < m_steuerung->rows()[r].attachments.size())
            m_steuerung->openAttachment(m_steuerung->rows()[r].attachments[anhang]);
    });
    // By keys, the attachment the ring is on opens as a click on it does: a picture across the window.
    static_cast<ChatNachrichtenListe*>(m_liste)->setzeOeffnen([this](int zeile, int anhang) {
        const quint64 schluessel =
            m_modell->index(zeile, 0).data(ChatNachrichtenModell::SchluesselRolle).value<quint64>();
        const int r = m_steuerung->zeileVon(schluessel);
        if (r < 0 || anhang >= m_steuerung->rows()[r].attachments.size())
            return;
        const ChatBlasenDelegate::Lage l = m_delegate->lage(zeile, m_liste->viewport()->width());
        if (anhang < l.anhaenge.size() && !l.anhaenge[anhang].bild.isNull())
            _bildZeigen(schluessel, anhang);
        else
            m_steuerung->openAttachment(m_steuerung->rows()[r].attachments[anhang]);
    });
    connect(m_delegate, &ChatBlasenDelegate::anhangSpeichern, this, [this](quint64 schluessel, int anhang) {
        const int r = m_steuerung->zeileVon(schluessel);
        if (r >= 0 && anhang < m_steuerung->rows()[r].attachments.size())
            m_steuerung->saveAttachment(m_steuerung->rows()[r].attachments[anhang]);
    });
    connect(m_delegate, &ChatBlasenDelegate::bildOeffnen, this, &ChatFenster::_bildZeigen);
    connect(m_delegate, &ChatBlasenDelegate::reaktionWaehlen, this,
            [this](quint64 schluessel, QPoint global, std::optional<MessageEmotion>) { _reaktionWaehlen(schluessel, global); });
    connect(m_delegate, &ChatBlasenDelegate::wartendAbbrechen, this, [this](qint64 id) {
        for (const WartendeNachricht& n : m_steuerung->wartende())
            if (n.id == id)
                m_steuerung->wartendeAbbrechen(n);
    });
}

void ChatFenster::_reaktionWaehlen(quint64 schluessel, QPoint global)
{
    if (!m_kern)
        return;
    const int r = m_steuerung->zeileVon(schluessel);
    if (r < 0)
        return;
    const std::optional<QString> jetzt = m_steuerung->rows()[r].reaction;
    m_kern->setzeReactionAnchor(global);
    m_kern->openReactionPicker(r, jetzt ? emotionFromKey(*jetzt) : std::nullopt);
}

void ChatFenster::_bildZeigen(quint64 schluessel, int anhang)
{
    const int r = m_steuerung->zeileVon(schluessel);
    if (r < 0 || anhang >= m_steuerung->rows()[r].attachments.size())
        return;
    const ChatAnhangDaten& a = m_steuerung->rows()[r].attachments[anhang];
    if (!a.id)
        return;
    const std::optional<QByteArray> bytes = Dienste::hole<ChatBildVorschau>().imCache(*a.id);
    QImage bild;
    if (!bytes || !bild.loadFromData(*bytes))
        return;
    auto* seite = new ChatBildVollbild(bild, a.dateiname.isEmpty() ? QStringLiteral("Bild") : a.dateiname);
    if (Navigator* n = Navigator::von(this)) {
        n->push(seite, Route::vollbildDialog());
    } else {
        // Without a navigator the picture covers this window.
        seite->setParent(this);
        seite->setGeometry(rect());
        seite->show();
    }
    seite->setFocus();
}

void ChatFenster::_ansagen(const QString& text)
{
    // Screen readers read an alert by the name of its object.
    m_ansage->setText(text);
    m_ansage->setAccessibleName(text);
    QAccessibleEvent name(m_ansage, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleEvent alarm(m_ansage, QAccessible::Alert);
    QAccessible::updateAccessibility(&alarm);
}

void ChatFenster::dragEnterEvent(QDragEnterEvent* e)
{
    const QMimeData* d = e->mimeData();
    if (m_kern && (d->hasUrls() || d->hasImage()))
        e->acceptProposedAction();
}

void ChatFenster::dropEvent(QDropEvent* e)
{
    if (!m_kern)
        return;
    const QMimeData* d = e->mimeData();
    QStringList dateien;
    for (const QUrl& u : d->urls())
        if (u.isLocalFile())
            dateien << u.toLocalFile();
    if (!dateien.isEmpty()) {
        // The same limits as pasting: at most ten, and the clipboard's checks.
        m_kern->stageAttachments(dateien);
    } else if (d->hasImage()) {
        const QImage bild = qvariant_cast<QImage>(d->imageData());
        QByteArray png;
        QBuffer puffer(&png);
        puffer.open(QIODevice::WriteOnly);
        if (!bild.isNull() && bild.save(&puffer, "PNG"))
            m_kern->onKeyboardContentInserted(png, QStringLiteral("image/png"));
    }
    e->acceptProposedAction();
}

void ChatFenster::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange && m_delegate) {
        m_delegate->vergessen();
        setzeZustand(m_z);
    }
}

bool ChatFenster::kompakt() const
{
    return width() < kompaktUnter;
}

void ChatFenster::setzeZustand(ChatFensterZustand zustand)
{
    m_z = std::move(zustand);
    if (!m_kern && m_steuerung)
        m_steuerung->vorschau(m_z.messages, m_z.wartende);
    aktualisieren();
}

ChatFensterZustand ChatFenster::vomKern() const
{
    ChatFensterZustand z = m_z;
    const LiveChatDialog& k = *m_kern;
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

void ChatFenster::aktualisieren()
{
    const StartFarben& f = StartFarben::von(this);
    static_cast<ChatKarte*>(m_karte)->setzeFarbe(f.page);
    kopfBauen();
    anrufLeisteBauen();
    listeBauen();
    m_saison->aktualisieren();
    // In April the meadow behind the list shows between the rows.
    static_cast<ChatNachrichtenListe*>(m_liste)->setzeDeckend(!m_saison->szene());
    if (m_z.typingUser) {
        const AppLocalizations& l = AppLocalizations::get(this);
        m_tippen->setText(QStringLiteral("•••  ") + l.chatTyping(*m_z.typingUser));
        m_tippen->setAccessibleName(l.chatReaderTyping(*m_z.typingUser));
        QPalette farben = m_tippen->palette();
        farben.setColor(QPalette::WindowText, f.textMuted);
        m_tippen->setPalette(farben);
        QFont schrift = m_tippen->font();
        schrift.setPixelSize(15);
        m_tippen->setFont(schrift);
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

struct ChatFenster::KopfStand
{
    ChatGegenueber gegenueber;
    QString zuletztText;
    bool kompakt;
    bool verbunden;
    bool anrufAktiv;
    const AppLocalizations* sprache;
    Brightness helligkeit;
    double skala;

    bool operator==(const KopfStand& o) const
    {
        const ChatGegenueber& g = gegenueber;
        const ChatGegenueber& h = o.gegenueber;
        return g.name == h.name && g.funktion == h.funktion && g.online == h.online && g.imTermin == h.imTermin
               && g.terminBis == h.terminBis && zuletztText == o.zuletztText && kompakt == o.kompakt
               && verbunden == o.verbunden && anrufAktiv == o.anrufAktiv && sprache == o.sprache
               && helligkeit == o.helligkeit && skala == o.skala;
    }
};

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
        // The header's close ends a ringing or running call first.
        if (m_kern)
            m_kern->steuerung().schliessen();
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
    auto stand =
        std::make_shared<KopfStand>(KopfStand{a.gegenueber, a.zuletztText, a.kompakt, a.verbunden, a.anrufAktiv, &l,
                                              Thema::instanz().brightness(), Responsive::uiScale(m_karte)});
    if (m_kopf && m_kopfStand && *m_kopfStand == *stand)
        return;
    m_kopfStand = std::move(stand);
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

void ChatFenster::listeBauen()
{
    const bool leer = m_modell->rowCount() == 0;
    m_laden->setVisible(m_z.isLoading);
    m_liste->setVisible(!m_z.isLoading && !leer);
    m_leer->setVisible(!m_z.isLoading && leer);
    if (leer) {
        const AppLocalizations& l = AppLocalizations::get(this);
        const StartFarben& f = StartFarben::von(this);
        auto* titel = m_leer->findChild<QLabel*>(QStringLiteral("chat-leer-titel"));
        auto* text = m_leer->findChild<QLabel*>(QStringLiteral("chat-leer-text"));
        titel->setText(l.startConversation());
        schriftUndFarbe(titel, 19, true, f.text);
        text->setText(l.staffWillReply());
        schriftUndFarbe(text, 16, false, f.textMuted);
        schriftUndFarbe(m_leer->findChild<QLabel*>(QStringLiteral("chat-leer-icon")), 40, false, {});
    }
}

void ChatFenster::rahmenSetzen()
{
    if (kompakt()) {
        m_karte->setGeometry(rect());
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
