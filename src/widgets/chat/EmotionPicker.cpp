#include "widgets/chat/EmotionPicker.h"
#include "utils/AppColorsX.h"
#include "widgets/chat/ChatKasten.h"

#include <QCoroSignal>
#include <QGridLayout>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

namespace norvana {

namespace {

constexpr int knopfGroesse = 48;
// Drawn by the button itself: the style gives tool buttons its own text size when it polishes them.
constexpr int symbolGroesse = 26;

} // namespace

int EmotionPicker::inhaltsBreite(int fensterBreite)
{
    return std::min(fensterBreite - 32, 320);
}

EmotionPicker::EmotionPicker(std::optional<MessageEmotion> aktuell, int fensterBreite, QWidget* parent)
    : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("reaktion-auswahl"));
    const int breite = inhaltsBreite(fensterBreite);
    setMaximumWidth(breite + 16);
    const int proZeile = std::max(1, breite / knopfGroesse);
    auto* raster = new QGridLayout(this);
    raster->setContentsMargins(8, 8, 8, 8);
    raster->setSpacing(0);
    int i = 0;
    auto hinzu = [&](QToolButton* k) {
        k->setFixedSize(knopfGroesse, knopfGroesse);
        k->setAutoRaise(true);
        raster->addWidget(k, i / proZeile, i % proZeile, Qt::AlignCenter);
        ++i;
    };
    for (const EmotionDaten& d : alleEmotionen()) {
        const bool gewaehlt = aktuell == d.emotion;
        // The chosen one sits on a round ground of its colour.
        auto* k = new ChatKastenKnopf(gewaehlt ? ChatKasten{d.farbe, QColor(0, 0, 0, 66), 1, 24} : ChatKasten{},
                                      AppColorsX::scheme().onSurfaceVariant, symbolGroesse, this);
        k->setObjectName(QStringLiteral("reaktion-") + QLatin1String(d.name));
        k->setText(d.symbol);
        k->setToolTip(d.label);
        k->setCheckable(true);
        k->setChecked(gewaehlt);
        const MessageEmotion e = d.emotion;
        connect(k, &QToolButton::clicked, this, [this, e] { waehlen(EmotionPick{e}); });
        hinzu(k);
    }
    if (aktuell) {
        auto* k = new ChatKastenKnopf({}, QColor(0x75, 0x75, 0x75), 24, this);
        k->setObjectName(QStringLiteral("reaktion-entfernen"));
        k->setText(QStringLiteral("✕"));
        k->setToolTip(QStringLiteral("Reaktion entfernen"));
        connect(k, &QToolButton::clicked, this, [this] { waehlen(EmotionPick{}); });
        hinzu(k);
    }
}

void EmotionPicker::waehlen(EmotionPick pick)
{
    m_ergebnis = pick;
    emit gewaehlt(pick);
    close();
}

void EmotionPicker::hideEvent(QHideEvent* e)
{
    QFrame::hideEvent(e);
    emit geschlossen();
}

QCoro::Task<std::optional<EmotionPick>> showEmotionPicker(QWidget* kontext, QPoint position,
                                                          std::optional<MessageEmotion> aktuell)
{
    const int breite = kontext && kontext->window() ? kontext->window()->width() : 400;
    QPointer<EmotionPicker> picker = new EmotionPicker(aktuell, breite, kontext);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    // Kept outside the popup: it may be gone by the time the wait resumes.
    auto ergebnis = std::make_shared<std::optional<EmotionPick>>();
    QObject::connect(picker.data(), &EmotionPicker::gewaehlt, picker.data(),
                     [ergebnis](const EmotionPick& pick) { *ergebnis = pick; });
    picker->adjustSize();
    picker->move(position);
    picker->show();
    auto warten = qCoro(picker.data(), &EmotionPicker::geschlossen);
    co_await warten;
    co_return *ergebnis;
}

} // namespace norvana
