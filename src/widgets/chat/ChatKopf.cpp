#include "widgets/chat/ChatKopf.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Tastatur.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Navigator.h"
#include "toolkit/Responsive.h"
#include "toolkit/Route.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Thema.h"
#include "utils/account/NamensZeichen.h"
#include "widgets/chat/ChatKasten.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace norvana {

namespace {

bool dunkel() { return Thema::instanz().brightness() == Brightness::dark; }

struct Zustandsfarben
{
    QColor stark, text, tint, rand;
};

Zustandsfarben termin()
{
    return dunkel() ? Zustandsfarben{QColor::fromRgba(0xFFFBBF24), QColor::fromRgba(0xFFFBBF24),
                                     QColor::fromRgba(0x24FBBF24), QColor::fromRgba(0x4DFBBF24)}
                    : Zustandsfarben{QColor::fromRgba(0xFFE8770F), QColor::fromRgba(0xFF9C4A05),
                                     QColor::fromRgba(0xFFFFEFDD), QColor::fromRgba(0xFFFFD6AE)};
}
Zustandsfarben online()
{
    return dunkel() ? Zustandsfarben{QColor::fromRgba(0xFF6EE7A0), QColor::fromRgba(0xFF6EE7A0),
                                     QColor::fromRgba(0x2434D399), QColor::fromRgba(0x14FFFFFF)}
                    : Zustandsfarben{QColor::fromRgba(0xFF1B6E37), QColor::fromRgba(0xFF1B6E37),
                                     QColor::fromRgba(0xFFE2F3E8), QColor::fromRgba(0xFFE5E9F0)};
}
Zustandsfarben weg()
{
    return dunkel() ? Zustandsfarben{QColor::fromRgba(0xFF8C96A8), QColor::fromRgba(0xFFA6B0C2),
                                     QColor::fromRgba(0x0FFFFFFF), QColor::fromRgba(0x1AFFFFFF)}
                    : Zustandsfarben{QColor::fromRgba(0xFF626C7E), QColor::fromRgba(0xFF4E5869),
                                     QColor::fromRgba(0xFFEEF1F5), QColor::fromRgba(0xFFE1E6EE)};
}
QColor akzent() { return QColor::fromRgba(dunkel() ? 0xFF4D7CFF : 0xFF2563A8); }
QColor aufAkzent() { return QColor::fromRgba(dunkel() ? 0xFF06101F : 0xFFFFFFFF); }
QColor flaeche() { return QColor::fromRgba(dunkel() ? 0xFF0F131D : 0xFFFFFFFF); }
QColor heller() { return QColor::fromRgba(dunkel() ? 0x2EFFFFFF : 0xFFC8D1DD); }
QColor textFarbe() { return dunkel() ? QColor::fromRgba(0xFFE8ECF4) : QColor::fromRgba(0xFF101828); }

QString ersterBuchstabe(const QString& wort)
{
    return initiale(wort).toUpper();
}

// The avatar with the initials and the status dot.
class Kreis : public QWidget
{
public:
    Kreis(QString initialen, QColor punkt, double skala, QWidget* parent)
        : QWidget(parent), m_initialen(std::move(initialen)), m_punkt(std::move(punkt)), m_d(52 * skala)
    {
        setFixedSize(int(m_d) + 2, int(m_d) + 2);
        auto* p = new ChatKastenFlaeche({m_punkt, flaeche(), 3, 8}, this);
        p->setObjectName(QStringLiteral("chat-kopf-punkt"));
        p->setGeometry(width() - 16, height() - 16, 16, 16);
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(akzent());
        const QRectF r(0, 0, m_d, m_d);
        p.drawEllipse(r);
        QFont f = font();
        f.setBold(true);
        f.setPixelSize(qMax(1, int(m_d * 0.36)));
        p.setFont(f);
        p.setPen(aufAkzent());
        p.drawText(r, Qt::AlignCenter, m_initialen);
    }

private:
    QString m_initialen;
    QColor m_punkt;
    double m_d;
};

// A round call button: the icon on the header's ground inside a ring.
class RundKnopf : public QToolButton
{
public:
    RundKnopf(QColor ring, QWidget* parent) : QToolButton(parent), m_ring(std::move(ring)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const ChatKasten kasten{flaeche(), m_ring, 2, double(height() - 4) / 2};
        kasten.malen(&p, rect());
        // A muted button's icon already has its muted colour.
        const QIcon::Mode modus = underMouse() && autoRaise() ? QIcon::Active : QIcon::Normal;
        const QRect innen = rect().adjusted(2, 2, -2, -2);
        const QPixmap bild = icon().pixmap(innen.size().boundedTo(iconSize()), devicePixelRatioF(), modus,
                                           isChecked() ? QIcon::On : QIcon::Off);
        style()->drawItemPixmap(&p, innen, Qt::AlignCenter, bild);
        Fokusring::malenWennSichtbar(p, QRectF(rect()), height() / 2.0, this);
    }

private:
    QColor m_ring;
};

QToolButton* rundKnopf(const QString& glyphe, const QString& label, bool besetzt, std::function<void()> aktion,
                       double skala, QWidget* parent)
{
    const bool gedaempft = besetzt || !aktion;
    auto* b = new RundKnopf(gedaempft ? heller() : akzent(), parent);
    const int d = int(50 * skala);
    b->setFixedSize(d + 4, d + 4);
    b->setToolTip(label);
    b->setAccessibleName(label);
    b->setIcon(MaterialIcons::icon(glyphe, gedaempft ? weg().stark : akzent()));
    b->setIconSize(QSize(int(d * 0.54), int(d * 0.54)));
    // Without an action (not connected) it cannot be pressed: a click would do nothing.
    b->setEnabled(bool(aktion));
    if (aktion)
        QObject::connect(b, &QToolButton::clicked, b, [aktion] { aktion(); });
    if (besetzt) {
        auto* abzeichen = new ChatKastenZeile({termin().stark, flaeche(), 2, 11}, {}, b);
        abzeichen->setPixmap(MaterialIcons::icon(QStringLiteral("event_busy"), aufAkzent()).pixmap(12, 12));
        abzeichen->setObjectName(QStringLiteral("chat-kopf-besetzt"));
        abzeichen->setAlignment(Qt::AlignCenter);
        abzeichen->setAttribute(Qt::WA_TransparentForMouseEvents);
        abzeichen->setGeometry(b->width() - 22 + 4 - 4, 0, 22, 22);
    }
    return b;
}

// The status row: tinted, with an edge above and below.
class ZustandsReihe : public QWidget
{
public:
    ZustandsReihe(QColor tint, QColor rand, QWidget* parent)
        : QWidget(parent), m_tint(std::move(tint)), m_rand(std::move(rand))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_tint);
        p.fillRect(QRect(0, 0, width(), 1), m_rand);
        p.fillRect(QRect(0, height() - 1, width(), 1), m_rand);
    }

private:
    QColor m_tint, m_rand;
};

} // namespace

std::optional<QString> chatFunktionText(const AppLocalizations& l, const std::optional<QString>& s)
{
    if (!s)
        return std::nullopt;
    if (*s == u"vorsitzer") return l.chatFunktionVorsitzender();
    if (*s == u"stellvertreter") return l.chatFunktionStellvertreter();
    if (*s == u"schatzmeister") return l.chatFunktionSchatzmeister();
    if (*s == u"schriftfuehrer") return l.chatFunktionSchriftfuehrer();
    if (*s == u"beisitzer") return l.chatFunktionBeisitzer();
    if (*s == u"kassierer") return l.chatFunktionKassierer();
    if (*s == u"kassenprufer") return l.chatFunktionKassenpruefer();
    if (*s == u"ehrenamtlich") return l.chatFunktionEhrenamtlich();
    return std::nullopt;
}

namespace {

// A word longer than a line (a name without blanks) may break anywhere: a zero-width
// space after every 12 characters of it, never inside a surrogate pair.
QString umbrechbar(const QString& text)
{
    QString aus;
    aus.reserve(text.size() + text.size() / 12);
    int imWort = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        aus += c;
        imWort = c.isSpace() ? 0 : imWort + 1;
        if (imWort >= 12 && !c.isHighSurrogate() && i + 1 < text.size() && !text.at(i + 1).isSpace()) {
            aus += QChar(0x200B);
            imWort = 0;
        }
    }
    return aus;
}

} // namespace

QString chatInitialen(const QString& name)
{
    const QStringList teile = name.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (teile.isEmpty())
        return QStringLiteral("?");
    const QString initialen = teile.size() == 1 ? ersterBuchstabe(teile.first())
                                                : ersterBuchstabe(teile.first()) + ersterBuchstabe(teile.last());
    return initialen.isEmpty() ? QStringLiteral("?") : initialen;
}

QString chatUhrzeit(const QDateTime& zeit)
{
    return zeit.toLocalTime().toString(QStringLiteral("HH:mm"));
}

ChatKopf::ChatKopf(Argumente argumente, QWidget* parent) : QWidget(parent), m_a(std::move(argumente))
{
    setObjectName(QStringLiteral("chat-kopf"));
    const AppLocalizations& l = AppLocalizations::get(this);
    const double skala = Responsive::uiScale(parent);
    auto raum = [&](double x) { return int(Responsive::space(parent, x)); };
    const ChatGegenueber& g = m_a.gegenueber;

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    auto* zeile = new QHBoxLayout;
    zeile->setContentsMargins(m_a.kompakt ? raum(4) : raum(12), raum(10), raum(12), raum(10));
    zeile->setSpacing(0);
    spalte->addLayout(zeile);

    auto schliessen = [this] {
        if (m_a.onSchliessen)
            m_a.onSchliessen();
    };
    if (m_a.kompakt) {
        auto* zurueck = new QToolButton(this);
        zurueck->setObjectName(QStringLiteral("chat-kopf-zurueck"));
        zurueck->setIcon(MaterialIcons::icon(QStringLiteral("arrow_back"), textFarbe()));
        zurueck->setIconSize(QSize(24, 24));
        zurueck->setToolTip(l.qtZurueck());
        zurueck->setAccessibleName(l.qtZurueck());
        zurueck->setAutoRaise(true);
        connect(zurueck, &QToolButton::clicked, this, schliessen);
        Tastatur::alsWegZurueck(zurueck);
        zeile->addWidget(zurueck);
    }
    const QColor punkt = g.imTermin ? termin().stark : g.online ? online().stark : weg().stark;
    zeile->addWidget(new Kreis(chatInitialen(g.name), punkt, skala, this));
    zeile->addSpacing(raum(12));

    auto* namen = new QVBoxLayout;
    namen->setSpacing(2);
    auto* name = new QLabel(umbrechbar(g.name), this);
    name->setObjectName(QStringLiteral("chat-kopf-name"));
    name->setAccessibleName(g.name);
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    // A name is never what sets the window's width.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name->setMaximumHeight(int(19 * 1.2 * 2 + 4));
    chatSchrift(name, 19, QFont::Bold, textFarbe());
    namen->addWidget(name);
    if (const auto funktion = chatFunktionText(l, g.funktion)) {
        auto* f = new QLabel(*funktion, this);
        f->setObjectName(QStringLiteral("chat-kopf-funktion"));
        f->setTextFormat(Qt::PlainText);
        chatSchrift(f, 15, {}, weg().text);
        namen->addWidget(f);
    }
    zeile->addLayout(namen, 1);

    if (!m_a.anrufAktiv) {
        auto wahl = [&](const std::function<void()>& normal) -> std::function<void()> {
            if (!m_a.verbunden)
                return {};
            const auto& a = g.imTermin ? m_a.onTerminInfo : normal;
            return a ? std::function<void()>(a) : std::function<void()>([] {});
        };
        zeile->addSpacing(raum(8));
        auto* anruf = rundKnopf(QStringLiteral("call"), g.imTermin ? l.chatImTermin() : l.callSupport(), g.imTermin,
                                wahl(m_a.onAnruf), skala, this);
        anruf->setObjectName(QStringLiteral("chat-kopf-anruf"));
        zeile->addWidget(anruf);
        zeile->addSpacing(raum(8));
        auto* video = rundKnopf(QStringLiteral("videocam"), g.imTermin ? l.chatImTermin() : l.chatVideoanruf(), g.imTermin,
                                wahl(m_a.onVideo), skala, this);
        video->setObjectName(QStringLiteral("chat-kopf-video"));
        zeile->addWidget(video);
    }
    if (!m_a.kompakt) {
        zeile->addSpacing(raum(4));
        auto* zu = new QToolButton(this);
        zu->setObjectName(QStringLiteral("chat-kopf-schliessen"));
        zu->setIcon(MaterialIcons::icon(QStringLiteral("close"), weg().text));
        zu->setIconSize(QSize(24, 24));
        zu->setToolTip(l.close());
        zu->setAccessibleName(l.close());
        zu->setAutoRaise(true);
        connect(zu, &QToolButton::clicked, this, schliessen);
        Tastatur::alsWegZurueck(zu);
        zeile->addWidget(zu);
    }

    // The status row: appointment, then online, then away.
    const Zustandsfarben z = g.imTermin ? termin() : g.online ? online() : weg();
    const QString wort = g.imTermin ? QStringLiteral("termin") : g.online ? QStringLiteral("online") : QStringLiteral("weg");
    const QString text = g.imTermin ? (g.terminBis ? l.chatImTerminBis(chatUhrzeit(*g.terminBis)) : l.chatImTermin())
                         : g.online ? l.online()
                                    : m_a.zuletztText;
    auto* zustand = new ZustandsReihe(z.tint, z.rand, this);
    zustand->setObjectName(QStringLiteral("chat-zustand-") + wort);
    zustand->setMinimumHeight(int(44 * skala));
    auto* zz = new QHBoxLayout(zustand);
    zz->setContentsMargins(raum(16), 4, raum(6), 4);
    zz->setSpacing(0);
    auto* zpunkt = new ChatKastenFlaeche({z.stark, {}, 0, 6}, zustand);
    zpunkt->setFixedSize(12, 12);
    zz->addWidget(zpunkt);
    zz->addSpacing(10);
    auto* zt = new QLabel(text, zustand);
    zt->setTextFormat(Qt::PlainText);
    zt->setWordWrap(true);
    // The row keeps the font's own size.
    chatSchrift(zt, 0, QFont::Medium, z.text);
    zz->addWidget(zt, 1);
    if (g.imTermin) {
        auto* info = new QToolButton(zustand);
        info->setObjectName(QStringLiteral("chat-termin-info"));
        info->setIcon(MaterialIcons::icon(QStringLiteral("info_outline"), z.text));
        info->setIconSize(QSize(22, 22));
        info->setToolTip(l.chatTerminWasHeisst());
        info->setAutoRaise(true);
        connect(info, &QToolButton::clicked, this, [this] {
            if (m_a.onTerminInfo)
                m_a.onTerminInfo();
        });
        zz->addWidget(info);
    }
    spalte->addWidget(zustand);
}

void ChatKopf::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), flaeche());
}

void zeigeTerminErklaerung(QWidget* kontext, const QString& name, const std::optional<QDateTime>& terminBis)
{
    const AppLocalizations& l = AppLocalizations::get(kontext);
    auto* blatt = new QWidget;
    blatt->setObjectName(QStringLiteral("chat-termin-erklaerung"));
    auto* s = new QVBoxLayout(blatt);
    s->setContentsMargins(22, 12, 22, 20);
    auto text = [&](const QString& t, int px, bool fett) {
        auto* lab = new QLabel(t, blatt);
        lab->setTextFormat(Qt::PlainText);
        lab->setWordWrap(true);
        chatSchrift(lab, px, fett ? std::optional(QFont::Bold) : std::nullopt);
        s->addWidget(lab);
    };
    text(l.chatTerminTitel(name), 21, true);
    text(l.chatTerminText1(), 17, false);
    text(l.chatTerminText2(name), 17, false);
    if (terminBis)
        text(l.chatTerminDauertBis(chatUhrzeit(*terminBis)), 16, false);
    auto* ok = new QPushButton(l.chatVerstanden(), blatt);
    ok->setObjectName(QStringLiteral("chat-termin-verstanden"));
    ok->setMinimumHeight(56);
    QObject::connect(ok, &QPushButton::clicked, blatt, [blatt] { Navigator::schliessen(blatt); });
    s->addWidget(ok);
    if (Navigator* n = Navigator::von(kontext))
        n->push(blatt, Route::bottomSheet());
    else
        delete blatt;
}

} // namespace norvana
