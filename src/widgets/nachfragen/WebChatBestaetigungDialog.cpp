#include "widgets/nachfragen/WebChatBestaetigungDialog.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/webchat/WebChatBestaetigung.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Typo.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace norvana {

namespace {

QCoro::Task<> zeigenAuf(QPointer<QWidget> ort, WebChatAnfrage anfrage)
{
    if (!ort)
        co_return;
    Navigator* nav = Navigator::von(ort);
    if (!nav)
        co_return;
    Route route = Route::dialog(false);
    route.maxBreite = NachfrageRahmen::kBreite;
    auto dialog = nav->push<bool>(new WebChatBestaetigungDialog(std::move(anfrage)), route);
    co_await dialog;
}

} // namespace

WebChatBestaetigungDialog::WebChatBestaetigungDialog(WebChatAnfrage anfrage, WebChatBestaetigung* dienst,
                                                     QWidget* parent)
    : NachfrageRahmen(parent), m_anfrage(std::move(anfrage)),
      m_dienst(dienst ? dienst : &Dienste::hole<WebChatBestaetigung>())
{
    setObjectName(QStringLiteral("webchat-bestaetigung"));
    QVBoxLayout* l = inhalt();

    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(10);
    kopf->addWidget(new Icon(QStringLiteral("forum"), 26, FarbRolle(&AppColors::primary)));
    m_titel =
        Typo::textZeile(this, TextStil{18, QFont::Bold, &AppColors::textPrimary}, {.ausrichtung = Qt::AlignLeading});
    kopf->addWidget(m_titel, 1);
    m_schliessen = new IconKnopf(QStringLiteral("close"), QString(), this);
    m_schliessen->setObjectName(QStringLiteral("webchat-schliessen"));
    connect(m_schliessen, &QAbstractButton::clicked, this, [this] { Navigator::schliessen(this, false); });
    Tastatur::alsWegZurueck(m_schliessen);
    kopf->addWidget(m_schliessen);
    l->addLayout(kopf);

    m_frage = new QWidget(this);
    auto* fl = new QVBoxLayout(m_frage);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(12);
    m_frageText = Typo::textZeile(m_frage, TextStil{15, QFont::Normal, &AppColors::textPrimary},
                                  {.ausrichtung = Qt::AlignLeading});
    m_frageZahl = Typo::textZeile(m_frage, TextStil{14, QFont::Normal, &AppColors::textSecondary},
                                  {.ausrichtung = Qt::AlignLeading});
    fl->addWidget(m_frageText);
    fl->addWidget(m_frageZahl);
    auto* zahlen = new QHBoxLayout;
    zahlen->setSpacing(12);
    zahlen->addStretch(1);
    for (int zahl : std::as_const(m_anfrage.zahlen)) {
        auto* k = new Knopf(QString::number(zahl), Knopf::Art::tonal, Knopf::Ton::primaer, m_frage);
        k->setObjectName(QStringLiteral("webchat-zahl-%1").arg(zahl));
        k->setFixedSize(88, 64);
        QFont f = k->font();
        f.setBold(true);
        f.setPixelSize(24);
        k->setFont(f);
        connect(k, &QAbstractButton::clicked, this, [this, zahl] {
            auto t = antworten(zahl);
            Q_UNUSED(t)
        });
        m_zahlen << k;
        zahlen->addWidget(k);
    }
    zahlen->addStretch(1);
    fl->addLayout(zahlen);
    m_nein = new Knopf(QString(), Knopf::Art::text, Knopf::Ton::primaer, m_frage);
    m_nein->setObjectName(QStringLiteral("webchat-nein"));
    connect(m_nein, &QAbstractButton::clicked, this, [this] {
        auto t = antworten(std::nullopt);
        Q_UNUSED(t)
    });
    fl->addWidget(m_nein, 0, Qt::AlignHCenter);
    m_ring = new Fortschrittsring(28, m_frage);
    m_ring->setObjectName(QStringLiteral("webchat-sendet"));
    fl->addWidget(m_ring, 0, Qt::AlignHCenter);
    m_fehler =
        Typo::textZeile(m_frage, TextStil{14, QFont::Normal, &AppColors::error}, {.ausrichtung = Qt::AlignHCenter});
    m_fehler->setObjectName(QStringLiteral("webchat-fehler"));
    fl->addWidget(m_fehler);
    l->addWidget(m_frage);

    m_ende = new QWidget(this);
    auto* el = new QVBoxLayout(m_ende);
    el->setContentsMargins(0, 0, 0, 0);
    el->setSpacing(16);
    m_endeText = Typo::textZeile(m_ende, TextStil{15, QFont::Normal, &AppColors::textPrimary},
                                 {.ausrichtung = Qt::AlignLeading});
    m_endeText->setObjectName(QStringLiteral("webchat-ergebnis"));
    el->addWidget(m_endeText);
    m_fertig = new Knopf(QString(), Knopf::Art::gefuellt, Knopf::Ton::primaer, m_ende);
    m_fertig->setObjectName(QStringLiteral("webchat-fertig"));
    connect(m_fertig, &QAbstractButton::clicked, this, [this] { Navigator::schliessen(this, true); });
    // Once answered, Escape closes as the one button left does.
    Tastatur::alsWegZurueck(m_fertig);
    el->addWidget(m_fertig, 0, Qt::AlignTrailing);
    l->addWidget(m_ende);
    l->addStretch(1);

    aktualisieren();
}

bool WebChatBestaetigungDialog::endgueltig() const
{
    return m_ergebnis && *m_ergebnis != WebChatErgebnis::fehler;
}

QCoro::Task<> WebChatBestaetigungDialog::antworten(std::optional<int> zahl)
{
    if (m_sendet || endgueltig())
        co_return;
    QPointer<WebChatBestaetigungDialog> self(this);
    m_sendet = true;
    m_ergebnis.reset();
    aktualisieren();
    auto senden = m_dienst->antworten(m_anfrage, zahl);
    const WebChatErgebnis ergebnis = co_await senden;
    if (!self)
        co_return;
    m_sendet = false;
    m_ergebnis = ergebnis;
    aktualisieren();
}

void WebChatBestaetigungDialog::aktualisieren()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    m_titel->setText(t.webChatFrageTitel());
    m_schliessen->setToolTip(t.close());
    m_schliessen->setVisible(!endgueltig());
    m_schliessen->setEnabled(!m_sendet);
    m_frage->setVisible(!endgueltig());
    m_frageText->setText(t.webChatFrageText());
    m_frageZahl->setText(t.webChatFrageZahl());
    for (Knopf* k : std::as_const(m_zahlen))
        k->setEnabled(!m_sendet);
    m_nein->setText(t.webChatNein());
    m_nein->setEnabled(!m_sendet);
    m_ring->setVisible(m_sendet);
    m_fehler->setText(t.webChatFehler());
    m_fehler->setVisible(m_ergebnis == WebChatErgebnis::fehler);
    m_ende->setVisible(endgueltig());
    m_fertig->setText(t.close());
    if (m_ergebnis) {
        switch (*m_ergebnis) {
        case WebChatErgebnis::bestaetigt: m_endeText->setText(t.webChatBestaetigt()); break;
        case WebChatErgebnis::abgelehnt: m_endeText->setText(t.webChatAbgelehnt()); break;
        case WebChatErgebnis::falsch: m_endeText->setText(t.webChatFalsch()); break;
        case WebChatErgebnis::abgelaufen: m_endeText->setText(t.webChatAbgelaufen()); break;
        case WebChatErgebnis::fehler: break;
        }
    }
    hoeheNeu();
}

void WebChatBestaetigungDialog::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    NachfrageRahmen::changeEvent(e);
}

QCoro::Task<> webChatBestaetigungPruefen(QWidget* kontext, bool sofort)
{
    QPointer<QWidget> ort(kontext);
    auto pruefen = Dienste::hole<WebChatBestaetigung>().pruefen(
        sofort, [ort](WebChatAnfrage anfrage) { return zeigenAuf(ort, std::move(anfrage)); });
    co_await pruefen;
}

} // namespace norvana
