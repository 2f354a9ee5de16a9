#include "widgets/chat/ChatSchnellantwortenMitglied.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/chat/SchnellantwortenMitgliedService.h"
#include "toolkit/Thema.h"
#include "utils/StartFarben.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

namespace norvana {

ChatSchnellantwortenMitglied::ChatSchnellantwortenMitglied(QLineEdit* controller, bool aktiv,
                                                           std::function<void(const QString&)> onEingefuegt,
                                                           QWidget* parent)
    : QWidget(parent), m_controller(controller), m_aktiv(aktiv), m_onEingefuegt(std::move(onEingefuegt)),
      m_reihenfolge(alleSchnellantwortenMitglied.begin(), alleSchnellantwortenMitglied.end())
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (m_controller) {
        m_leer = m_controller->text().trimmed().isEmpty();
        connect(m_controller, &QLineEdit::textChanged, this, [this](const QString& t) {
            const bool leer = t.trimmed().isEmpty();
            if (leer != m_leer) {
                m_leer = leer;
                aufbauen();
            }
        });
    }
    aufbauen();
    auto t = laden();
    Q_UNUSED(t);
}

bool ChatSchnellantwortenMitglied::zeigt() const
{
    if (!m_aktiv || !m_leer)
        return false;
    const QWidget* fenster = window();
    const int hoehe = fenster ? fenster->height() : 0;
    return hoehe - 273 * Thema::instanz().textFaktor() >= 112;
}

QCoro::Task<> ChatSchnellantwortenMitglied::laden()
{
    QPointer<ChatSchnellantwortenMitglied> self(this);
    auto t = Dienste::hole<SchnellantwortenMitgliedService>().reihenfolge();
    auto liste = co_await t;
    if (!self)
        co_return;
    m_reihenfolge = liste;
    aufbauen();
    emit geladen();
}

void ChatSchnellantwortenMitglied::aufbauen()
{
    delete m_zeile;
    m_zeile = nullptr;
    if (!zeigt())
        return;
    const AppLocalizations& l10n = AppLocalizations::get(this);
    const StartFarben& f = StartFarben::von(this);
    auto* flaeche = new QScrollArea(this);
    flaeche->setObjectName(QStringLiteral("chat-schnellantworten-mitglied"));
    flaeche->setAccessibleName(l10n.quickReplyBarLabel());
    flaeche->setFrameShape(QFrame::NoFrame);
    flaeche->setFixedHeight(44 + 8);
    flaeche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flaeche->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flaeche->setWidgetResizable(true);
    flaeche->setStyleSheet(QStringLiteral("background:transparent;"));
    auto* innen = new QWidget;
    auto* z = new QHBoxLayout(innen);
    z->setContentsMargins(0, 0, 0, 8);
    z->setSpacing(8);
    for (SchnellantwortMitglied a : m_reihenfolge) {
        const QString voll = schnellantwortText(a, l10n);
        auto* chip = new QPushButton(schnellantwortMitgliedKurz(voll), innen);
        chip->setObjectName(QStringLiteral("schnellantwort-") + schnellantwortName(a));
        chip->setFixedHeight(44);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(QStringLiteral("QPushButton{font-size:16px;font-weight:500;padding:0 16px;border-radius:22px;"
                                           "background:%1;border:2px solid %2;color:%3;}")
                                .arg(f.card.name(QColor::HexArgb), f.cardBorder.name(QColor::HexArgb),
                                     f.text.name(QColor::HexArgb)));
        connect(chip, &QPushButton::clicked, this, [this, a] {
            auto t = _antippen(a);
            Q_UNUSED(t);
        });
        z->addWidget(chip);
    }
    z->addStretch();
    flaeche->setWidget(innen);
    m_zeile = flaeche;
    layout()->addWidget(flaeche);
}

QCoro::Task<> ChatSchnellantwortenMitglied::_antippen(SchnellantwortMitglied antwort)
{
    QPointer<ChatSchnellantwortenMitglied> self(this);
    if (m_controller) {
        const QString neu = schnellantwortMitgliedEingefuegt(m_controller->text(),
                                                             schnellantwortText(antwort, AppLocalizations::get(this)));
        m_controller->setText(neu);
        m_controller->setCursorPosition(int(neu.size()));
        if (m_onEingefuegt)
            m_onEingefuegt(neu);
    }
    auto t = Dienste::hole<SchnellantwortenMitgliedService>().benutzt(antwort);
    co_await t;
    if (!self)
        co_return;
    auto l = laden();
    co_await l;
}

} // namespace norvana
