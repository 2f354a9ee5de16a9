#include "screens/AnonymousChatScreen.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/chat/ChatService.h"
#include "toolkit/Chip.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Tastatur.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "utils/AppColors.h"
#include "utils/StartFarben.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"
#include "widgets/chat/ChatKasten.h"
#include "widgets/welcome/KelmoNachLinks.h"
#include "widgets/welcome/NorvanaHeader.h"
#include "widgets/welcome/VerlaufsFlaeche.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>

namespace norvana {

namespace {

const QColor gruen(0xFF81C784);
const QColor orange(0xFFFFB74D);

// The bubbles' deep accent. The dark set's is a light blue that neither stands on the white
// staff bubble nor carries the visitor's white text: the bubbles keep the light set's in both
// themes, as the welcome bubbles do.
QColor akzent()
{
    return AppColors::light().primaryStrong;
}

// The quick questions in the theme's card colours, as the member chat's quick replies: the page
// behind them is blue.
class KartenChip : public Chip
{
public:
    explicit KartenChip(QWidget* parent) : Chip({}, Chip::Art::vorschlag, parent) { farbenSetzen(); }

    void farbenSetzen()
    {
        const StartFarben& f = StartFarben::von(this);
        m_aussehen = {{f.card, f.cardBorder, 2, 16}, {14, 6, 14, 6}, f.text, 14, QFont::Medium};
        updateGeometry();
        update();
    }
    QSize sizeHint() const override { return chatTastenGroesse(this, m_aussehen); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override { chatTasteMalen(this, m_aussehen); }

private:
    ChatTastenAussehen m_aussehen;
};

// A round translucent badge with a figure in it.
QWidget* kreis(QWidget* figur, QWidget* eltern)
{
    auto* k = new ChatKastenFlaeche({StilBlatt::weiss(0.18), StilBlatt::weiss(0.35), 1, 28}, eltern);
    k->setFixedSize(56, 56);
    k->setObjectName(QStringLiteral("kreis"));
    auto* l = new QVBoxLayout(k);
    l->setContentsMargins(0, 0, 0, 0);
    figur->setParent(k);
    l->addWidget(figur, 0, Qt::AlignCenter);
    return k;
}

QWidget* blase(QWidget* eltern, QVBoxLayout*& inhalt)
{
    // White, the corner towards the speaker pointed.
    auto* b = new ChatKastenFlaeche({Qt::white, {}, 0, 0, std::array<double, 4>{4, 14, 14, 14}}, eltern);
    b->setObjectName(QStringLiteral("blase"));
    inhalt = new QVBoxLayout(b);
    inhalt->setContentsMargins(14, 10, 14, 10);
    inhalt->setSpacing(4);
    return b;
}

} // namespace

AnonymousChatScreen::AnonymousChatScreen(QWidget* parent)
    : QWidget(parent), m_chat(&Dienste::hole<ChatService>()), m_typingTimer(std::make_unique<Zeitgeber>()),
      m_pollTimer(std::make_unique<Zeitgeber>())
{
    setObjectName(QStringLiteral("AnonymousChatScreen"));
    m_typingTimer->setEinmalig(true);
    connect(m_typingTimer.get(), &Zeitgeber::timeout, this, [this] {
        m_staffTyping = false;
        aktualisieren();
    });
    connect(m_pollTimer.get(), &Zeitgeber::timeout, this, [this] {
        auto lauf = _pollOnce();
        Q_UNUSED(lauf) // polls may overlap
    });

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* flaeche = new VerlaufsFlaeche(VerlaufsFlaeche::heldenVerlauf(), this);
    aussen->addWidget(flaeche);
    auto* fl = new QVBoxLayout(flaeche);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(0);
    fl->addWidget(_header());
    m_koerper = new QStackedWidget(flaeche);
    m_koerper->addWidget(_loadingView());
    m_koerper->addWidget(_errorView());
    m_koerper->addWidget(_chatView());
    fl->addWidget(m_koerper, 1);
    fl->addWidget(_inputBar());
    aktualisieren();

    auto lauf = _bootstrap();
    Q_UNUSED(lauf) // runs on by itself; every step checks that the screen is still open
}

AnonymousChatScreen::~AnonymousChatScreen()
{
    m_typingTimer->stop();
    m_pollTimer->stop();
    for (const QMetaObject::Connection& abo : std::as_const(m_abos))
        QObject::disconnect(abo);
    if (m_chat) {
        if (m_sitzung)
            m_chat->leaveConversation(m_sitzung->conversationId);
        m_chat->disconnect();
    }
}

bool AnonymousChatScreen::pollLaeuft() const
{
    return m_pollTimer->isActive();
}

QString AnonymousChatScreen::eingabe() const
{
    return m_eingabe->toPlainText();
}

QWidget* AnonymousChatScreen::_header()
{
    auto* kopf = new QWidget(this);
    auto* reihe = new QHBoxLayout(kopf);
    reihe->setContentsMargins(4, 4, 4, 4);
    m_zurueck = new IconKnopf(QStringLiteral("arrow_back"), {}, kopf);
    m_zurueck->setObjectName(QStringLiteral("anonchat-zurueck"));
    m_zurueck->setAufLeiste(true);
    connect(m_zurueck, &IconKnopf::clicked, this, [this] { Navigator::schliessen(this); });
    Tastatur::alsWegZurueck(m_zurueck);
    reihe->addWidget(m_zurueck);
    auto* mitte = new QVBoxLayout;
    mitte->setSpacing(2);
    m_titel = Typo::textZeile(kopf, {16, QFont::Bold, QColor(Qt::white)},
                              {.name = QStringLiteral("anonchat-titel"), .durchlassen = false});
    m_titel->setWordWrap(false);
    mitte->addWidget(m_titel);
    auto* status = new QHBoxLayout;
    status->setSpacing(6);
    m_punkt = new ChatKastenFlaeche({}, kopf);
    m_punkt->setObjectName(QStringLiteral("anonchat-punkt"));
    m_punkt->setFixedSize(8, 8);
    status->addWidget(m_punkt);
    m_status = Typo::textZeile(kopf, {12, QFont::Normal, StilBlatt::weiss(0.9)},
                               {.name = QStringLiteral("anonchat-status"), .durchlassen = false});
    m_status->setWordWrap(false);
    status->addWidget(m_status);
    m_name = Typo::textZeile(kopf, {12, QFont::Normal, StilBlatt::weiss(0.9), true},
                             {.name = QStringLiteral("anonchat-name"), .durchlassen = false});
    m_name->setWordWrap(false);
    status->addWidget(m_name);
    status->addStretch(1);
    mitte->addLayout(status);
    reihe->addLayout(mitte, 1);
    // Balances the back arrow.
    reihe->addSpacing(48);
    return kopf;
}

QWidget* AnonymousChatScreen::_loadingView()
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->addStretch(1);
    auto* ring = new Fortschrittsring(40, w);
    ring->setUnbestimmt();
    ring->setFarbe(QColor(Qt::white));
    l->addWidget(ring, 0, Qt::AlignCenter);
    m_ladenText = Typo::textZeile(w, {14, QFont::Normal, QColor(Qt::white)},
                                  {.name = QStringLiteral("anonchat-laden"), .durchlassen = false});
    m_ladenText->setAlignment(Qt::AlignCenter);
    l->addWidget(m_ladenText);
    l->addStretch(1);
    return w;
}

QWidget* AnonymousChatScreen::_errorView()
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(24, 12, 24, 24);
    l->setSpacing(16);
    l->addStretch(1);
    l->addWidget(new NorvanaHeader(true, w), 0, Qt::AlignCenter);
    l->addWidget(new Icon(QStringLiteral("cloud_off"), 56, QColor(Qt::white), w), 0, Qt::AlignCenter);
    m_fehlerText = Typo::textZeile(w, {15, QFont::Normal, QColor(Qt::white)},
                                   {.name = QStringLiteral("anonchat-fehler"), .durchlassen = false});
    m_fehlerText->setAlignment(Qt::AlignCenter);
    l->addWidget(m_fehlerText);
    m_nochmal = new Knopf({}, Knopf::Art::gefuellt, Knopf::Ton::primaer, w);
    m_nochmal->setObjectName(QStringLiteral("anonchat-nochmal"));
    m_nochmal->setIconName(QStringLiteral("refresh"));
    connect(m_nochmal, &Knopf::clicked, this, [this] {
        auto lauf = _bootstrap();
        Q_UNUSED(lauf)
    });
    l->addWidget(m_nochmal, 0, Qt::AlignCenter);
    l->addStretch(2);
    return w;
}

QWidget* AnonymousChatScreen::_chatView()
{
    m_rollen = new QScrollArea(this);
    m_rollen->setObjectName(QStringLiteral("anonchat-liste"));
    m_rollen->setFrameShape(QFrame::NoFrame);
    m_rollen->setWidgetResizable(true);
    m_rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rollen->viewport()->setAutoFillBackground(false);
    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(16, 20, 16, 12);
    spalte->setSpacing(12);

    // The founder's welcome.
    {
        auto* reihe = new QHBoxLayout;
        reihe->setSpacing(10);
        auto* figur = new KelmoNachLinks(KelmoNachLinks::figur, 32, QColor(Qt::white), QStringLiteral("Kelmo"));
        figur->setFixedSize(36, 36);
        reihe->addWidget(kreis(figur, inhalt), 0, Qt::AlignTop);
        QVBoxLayout* b = nullptr;
        QWidget* bl = blase(inhalt, b);
        const QColor farbe = AppColors::light().primaryStrong;
        m_gruss = Typo::textZeile(bl, {14, QFont::Bold, farbe}, {.durchlassen = false});
        b->addWidget(m_gruss);
        m_willkommen = Typo::textZeile(bl, {14, QFont::Normal, farbe}, {.durchlassen = false});
        b->addWidget(m_willkommen);
        auto* unterschrift = Typo::textZeile(bl, {11, QFont::Normal, farbe, true}, {.durchlassen = false});
        unterschrift->setText(QStringLiteral("— Kelmo"));
        b->addWidget(unterschrift);
        reihe->addWidget(bl, 1);
        spalte->addLayout(reihe);
    }
    // The chairperson's greeting and the ready-made questions, until the first message.
    {
        m_vorsitzer = new QWidget(inhalt);
        m_vorsitzer->setObjectName(QStringLiteral("anonchat-vorsitzer"));
        auto* v = new QVBoxLayout(m_vorsitzer);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(10);
        auto* reihe = new QHBoxLayout;
        reihe->setSpacing(10);
        reihe->addWidget(kreis(new Icon(QStringLiteral("support_agent"), 30, QColor(Qt::white)), m_vorsitzer), 0,
                         Qt::AlignTop);
        QVBoxLayout* b = nullptr;
        QWidget* bl = blase(m_vorsitzer, b);
        const QColor farbe = AppColors::light().primaryStrong;
        m_vorsitzerTitel = Typo::textZeile(bl, {14, QFont::Bold, farbe}, {.durchlassen = false});
        b->addWidget(m_vorsitzerTitel);
        m_vorsitzerText = Typo::textZeile(bl, {14, QFont::Normal, farbe}, {.durchlassen = false});
        b->addWidget(m_vorsitzerText);
        m_vorsitzerAbsender = Typo::textZeile(bl, {11, QFont::Normal, farbe, true}, {.durchlassen = false});
        b->addWidget(m_vorsitzerAbsender);
        reihe->addWidget(bl, 1);
        v->addLayout(reihe);
        m_chips = new QWidget(m_vorsitzer);
        auto* raster = new QGridLayout(m_chips);
        raster->setContentsMargins(66, 0, 0, 0);
        raster->setSpacing(8);
        for (int i = 0; i < 4; ++i) {
            auto* chip = new KartenChip(m_chips);
            chip->setObjectName(QStringLiteral("anonchat-chip-%1").arg(i));
            connect(chip, &Chip::clicked, this, [this, chip] {
                auto lauf = _sendQuickReply(chip->text());
                Q_UNUSED(lauf)
            });
            raster->addWidget(chip, i / 2, i % 2, Qt::AlignLeading);
            m_chipKnoepfe.append(chip);
        }
        raster->setColumnStretch(2, 1);
        v->addWidget(m_chips);
        chipFarbenSetzen();
        connect(&Thema::instanz(), &Thema::geaendert, this, &AnonymousChatScreen::chipFarbenSetzen);
        spalte->addWidget(m_vorsitzer);
    }
    m_liste = new QVBoxLayout;
    m_liste->setSpacing(10);
    spalte->addLayout(m_liste);
    // Staff typing.
    {
        m_tippt = new QWidget(inhalt);
        m_tippt->setObjectName(QStringLiteral("anonchat-tippt"));
        auto* reihe = new QHBoxLayout(m_tippt);
        reihe->setContentsMargins(0, 0, 0, 0);
        auto* punkte = Typo::textZeile(m_tippt, {14, QFont::Bold, QColor(Qt::white)}, {.durchlassen = false});
        punkte->setText(QStringLiteral("• • •"));
        reihe->addWidget(punkte);
        m_tipptText =
            Typo::textZeile(m_tippt, {12, QFont::Normal, StilBlatt::weiss(0.85), true}, {.durchlassen = false});
        reihe->addWidget(m_tipptText, 1);
        spalte->addWidget(m_tippt);
    }
    spalte->addStretch(1);
    m_rollen->setWidget(inhalt);
    inhalt->setAutoFillBackground(false);
    return m_rollen;
}

QWidget* AnonymousChatScreen::_inputBar()
{
    m_leiste = new QWidget(this);
    auto* reihe = new QHBoxLayout(m_leiste);
    reihe->setContentsMargins(12, 8, 12, 12);
    reihe->setSpacing(8);
    m_eingabe = new QPlainTextEdit(m_leiste);
    m_eingabe->setObjectName(QStringLiteral("anonchat-eingabe"));
    m_eingabe->setTabChangesFocus(true);
    // One to four lines.
    const int zeile = m_eingabe->fontMetrics().lineSpacing();
    m_eingabe->setMinimumHeight(zeile + 16);
    m_eingabe->setMaximumHeight(4 * zeile + 16);
    m_eingabe->setFixedHeight(2 * zeile + 16);
    m_eingabe->installEventFilter(this);
    // The visitor starts typing at once, once the chat has opened.
    Tastatur::alsErsterFokus(m_eingabe);
    connect(m_eingabe, &QPlainTextEdit::textChanged, this, &AnonymousChatScreen::_eingabeGeaendert);
    reihe->addWidget(m_eingabe, 1);
    m_senden = new IconKnopf(QStringLiteral("send"), {}, m_leiste);
    m_senden->setObjectName(QStringLiteral("anonchat-senden"));
    m_senden->setArt(IconKnopf::Art::gefuellt);
    connect(m_senden, &IconKnopf::clicked, this, [this] {
        auto lauf = _send();
        Q_UNUSED(lauf)
    });
    reihe->addWidget(m_senden, 0, Qt::AlignBottom);
    m_sendeRing = new Fortschrittsring(24, m_leiste);
    m_sendeRing->setObjectName(QStringLiteral("anonchat-sendet"));
    m_sendeRing->setUnbestimmt();
    m_sendeRing->setFarbe(QColor(Qt::white));
    reihe->addWidget(m_sendeRing, 0, Qt::AlignBottom);
    return m_leiste;
}

bool AnonymousChatScreen::eventFilter(QObject* o, QEvent* e)
{
    // Enter sends, Shift+Enter starts a new line.
    if (o == m_eingabe && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ShiftModifier)) {
            auto lauf = _send();
            Q_UNUSED(lauf)
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

QCoro::Task<> AnonymousChatScreen::_bootstrap()
{
    QPointer<AnonymousChatScreen> self(this);
    m_loading = true;
    m_failed = false;
    aktualisieren();
    auto starten = Dienste::hole<AnonymousChatService>().startSession();
    const std::optional<AnonymousChatSession> sitzung = co_await starten;
    if (!self)
        co_return;
    if (!sitzung) {
        m_loading = false;
        m_failed = true;
        aktualisieren();
        co_return;
    }
    m_sitzung = sitzung;
    aktualisieren();

    if (m_chat && m_abos.isEmpty()) {
        m_abos << connect(m_chat, &ChatService::messageStream, this, [this](const ChatMessage& n) {
            if (m_sitzung && n.conversationId == m_sitzung->conversationId)
                _mergeMessage(n);
        });
        m_abos << connect(m_chat, &ChatService::connectionStream, this, [this](bool verbunden) {
            m_connected = verbunden;
            aktualisieren();
        });
        m_abos << connect(m_chat, &ChatService::typingStream, this, &AnonymousChatScreen::_tippen);
    }

    auto erste = _pollOnce();
    co_await erste;
    if (!self)
        co_return;
    m_pollTimer->setEinmalig(false);
    m_pollTimer->start(pollAbstandMs);
    m_loading = false;
    aktualisieren();

    if (!m_chat)
        co_return;
    // The visitor number alone: no token, a member's stored one least of all.
    auto verbinden = m_chat->connectAlsBesucher(sitzung->mitgliedernummer);
    const bool ok = co_await verbinden;
    if (!self || !ok || !m_chat)
        co_return;
    m_chat->joinConversation(sitzung->conversationId);
    m_connected = true;
    aktualisieren();
}

void AnonymousChatScreen::_tippen(const TypingEvent& ereignis)
{
    if (!ereignis.isAdmin)
        return;
    m_staffTyping = true;
    m_typingTimer->stop();
    m_typingTimer->start(tippAnzeigeMs);
    aktualisieren();
}

QCoro::Task<> AnonymousChatScreen::_pollOnce()
{
    if (!m_sitzung)
        co_return;
    QPointer<AnonymousChatScreen> self(this);
    const qint64 gespraech = m_sitzung->conversationId;
    auto holen = Dienste::hole<AnonymousChatService>().fetchNachrichten(gespraech, m_lastMessageId);
    const QList<ChatMessage> neue = co_await holen;
    if (!self || neue.isEmpty())
        co_return;
    for (const ChatMessage& n : neue)
        _mergeMessage(n);
}

void AnonymousChatScreen::_mergeMessage(const ChatMessage& nachricht)
{
    if (nachricht.id != 0) {
        for (const ChatMessage& n : std::as_const(m_nachrichten))
            if (n.id == nachricht.id)
                return;
    }
    m_nachrichten.append(nachricht);
    m_lastMessageId = std::max(m_lastMessageId, nachricht.id);
    if (nachricht.isAdmin)
        m_staffTyping = false;
    m_liste->addWidget(_messageBubble(nachricht));
    aktualisieren();
    _scrollToBottom();
}

QWidget* AnonymousChatScreen::_messageBubble(const ChatMessage& nachricht)
{
    const bool staff = nachricht.isAdmin;
    auto* zeile = new QWidget(m_rollen->widget());
    zeile->setObjectName(QStringLiteral("anonchat-nachricht"));
    auto* reihe = new QHBoxLayout(zeile);
    reihe->setContentsMargins(0, 0, 0, 0);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(3);
    if (staff && !nachricht.senderName.isEmpty()) {
        auto* name = Typo::textZeile(zeile, {11, QFont::Medium, StilBlatt::weiss(0.85)}, {.durchlassen = false});
        name->setText(nachricht.senderName);
        spalte->addWidget(name);
    }
    const QColor farbe = akzent();
    // The staff's white, the visitor's in the accent with a light edge; the corner towards the speaker pointed.
    auto* b = new ChatKastenZeile(
        staff ? ChatKasten{Qt::white, {}, 0, 0, std::array<double, 4>{14, 14, 14, 4}}
              : ChatKasten{farbe, StilBlatt::weiss(0.25), 1, 0, std::array<double, 4>{14, 14, 4, 14}},
        QMargins(14, 10, 14, 10), zeile);
    b->setObjectName(QStringLiteral("blase"));
    b->setTextFormat(Qt::PlainText);
    b->setWordWrap(true);
    b->setTextInteractionFlags(Qt::TextSelectableByMouse);
    b->setText(nachricht.message);
    b->setMaximumWidth(int(width() * 0.72));
    Typo::anwenden(b, {14, QFont::Normal, staff ? farbe : QColor(Qt::white)});
    spalte->addWidget(b, 0, staff ? Qt::AlignLeading : Qt::AlignTrailing);
    auto* zeit = Typo::textZeile(zeile, {10, QFont::Normal, StilBlatt::weiss(0.75)}, {.durchlassen = false});
    zeit->setText(_formatTime(nachricht.createdAt));
    zeit->setAlignment(staff ? Qt::AlignLeading : Qt::AlignTrailing);
    spalte->addWidget(zeit);
    if (!staff)
        reihe->addStretch(1);
    reihe->addLayout(spalte);
    if (staff)
        reihe->addStretch(1);
    return zeile;
}

QString AnonymousChatScreen::_formatTime(const QDateTime& zeit)
{
    return zeit.time().toString(QStringLiteral("HH:mm"));
}

void AnonymousChatScreen::_scrollToBottom()
{
    // After the new bubble has been laid out.
    QTimer::singleShot(0, this, [this] {
        QScrollBar* leiste = m_rollen->verticalScrollBar();
        auto* anim = new QPropertyAnimation(leiste, "value", leiste);
        anim->setDuration(250);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        anim->setEndValue(leiste->maximum());
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

QCoro::Task<> AnonymousChatScreen::_send()
{
    const QString text = m_eingabe->toPlainText().trimmed();
    if (text.isEmpty() || !m_sitzung || m_sending)
        co_return;
    QPointer<AnonymousChatScreen> self(this);
    // The next message is typed where this one was, whatever sent it (Enter, the button, a chip).
    if (QWidget* f = QApplication::focusWidget(); f && (f == this || isAncestorOf(f) || f->isAncestorOf(this)))
        m_eingabe->setFocus(Qt::OtherFocusReason);
    _eingabeSetzen({});
    m_sending = true;
    aktualisieren();
    auto senden = Dienste::hole<AnonymousChatService>().sendMessage(m_sitzung->conversationId, text);
    const std::optional<qint64> id = co_await senden;
    if (!self)
        co_return;
    if (!id) {
        _eingabeSetzen(text);
        m_sending = false;
        aktualisieren();
        co_return;
    }
    // The poll brings the message as the server stored it.
    auto holen = _pollOnce();
    co_await holen;
    if (!self)
        co_return;
    m_sending = false;
    aktualisieren();
}

QCoro::Task<> AnonymousChatScreen::_sendQuickReply(QString text)
{
    if (m_sending)
        co_return;
    _eingabeSetzen(text);
    auto senden = _send();
    co_await senden;
}

void AnonymousChatScreen::_eingabeSetzen(const QString& text)
{
    // Our own change is no typing of the visitor.
    m_stillSetzen = true;
    m_eingabe->setPlainText(text);
    m_stillSetzen = false;
}

void AnonymousChatScreen::_eingabeGeaendert()
{
    if (m_stillSetzen || !m_sitzung || !m_connected || !m_chat)
        return;
    m_chat->sendTyping(m_sitzung->conversationId);
}

void AnonymousChatScreen::aktualisieren()
{
    m_koerper->setCurrentIndex(m_failed ? 1 : m_loading ? 0 : 2);
    m_leiste->setVisible(!m_failed && !m_loading);
    m_punkt->setKasten({m_connected ? gruen : orange, {}, 0, 4});
    m_name->setVisible(m_sitzung.has_value());
    if (m_sitzung)
        m_name->setText(m_sitzung->name);
    const bool leer = m_nachrichten.isEmpty();
    m_vorsitzer->setVisible(leer);
    m_tippt->setVisible(m_staffTyping);
    m_eingabe->setEnabled(!m_sending);
    m_senden->setVisible(!m_sending);
    m_sendeRing->setVisible(m_sending);
    for (Chip* c : std::as_const(m_chipKnoepfe))
        c->setEnabled(!m_sending);

    const AppLocalizations* t = AppLocalizations::of(this);
    if (!t)
        return;
    m_titel->setText(t->kelmoAnonymousChatTitle());
    m_status->setText(m_connected ? t->kelmoAnonymousChatOnline() : t->kelmoAnonymousChatOffline());
    m_ladenText->setText(t->kelmoAnonymousChatConnecting());
    m_fehlerText->setText(t->kelmoAnonymousChatConnectionFailed());
    m_nochmal->setText(t->retry());
    m_gruss->setText(t->kelmoAnonymousChatGreeting());
    m_willkommen->setText(t->kelmoAnonymousChatWelcome());
    m_vorsitzerTitel->setText(t->kelmoVorsitzerConnectedTitle());
    m_vorsitzerText->setText(t->kelmoVorsitzerConnectedBody());
    m_vorsitzerAbsender->setText(QStringLiteral("— ") + t->kelmoVorsitzerConnectedSender());
    const QStringList chips{t->kelmoQuickReplyValidationTime(), t->kelmoQuickReplyDocuments(),
                            t->kelmoQuickReplyStepProblem(), t->kelmoQuickReplyHuman()};
    for (int i = 0; i < m_chipKnoepfe.size(); ++i)
        m_chipKnoepfe[i]->setText(chips.value(i));
    m_tipptText->setText(t->kelmoAnonymousChatAdminTyping());
    m_eingabe->setPlaceholderText(t->kelmoAnonymousChatHint());
    m_eingabe->setAccessibleName(t->kelmoAnonymousChatHint());
    m_senden->setAccessibleName(t->chatSenden());
    m_zurueck->setAccessibleName(t->kelmoAnonymousChatTitle());
}

void AnonymousChatScreen::chipFarbenSetzen()
{
    for (Chip* c : std::as_const(m_chipKnoepfe))
        static_cast<KartenChip*>(c)->farbenSetzen();
}

void AnonymousChatScreen::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

} // namespace norvana
