#include "widgets/chat/ChatSchnellantwortenMitglied.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/chat/SchnellantwortenMitgliedService.h"
#include "toolkit/Thema.h"
#include "utils/StartFarben.h"
#include "widgets/chat/ChatKasten.h"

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
    auto* innen = new QWidget;
    auto* z = new QHBoxLayout(innen);
    z->setContentsMargins(0, 0, 0, 8);
    z->setSpacing(8);
    for (SchnellantwortMitglied a : m_reihenfolge) {
        const QString voll = schnellantwortText(a, l10n);
        auto* chip = new ChatKastenTaste(schnellantwortMitgliedKurz(voll), innen);
        chip->setObjectName(QStringLiteral("schnellantwort-") + schnellantwortName(a));
        chip->setFixedHeight(44);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setAussehen({{f.card, f.cardBorder, 2, 22}, {16, 0, 16, 0}, f.text, 16, QFont::Medium});
        connect(chip, &QPushButton::clicked, this, [this, a] {
            auto t = _antippen(a);
            Q_UNUSED(t);
        });
        z->addWidget(chip);
    }
    z->addStretch();
    flaeche->setWidget(innen);
    // The row lies on whatever is behind it.
    innen->setAutoFillBackground(false);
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
