#include "screens/werkzeug/FotoBearbeitenStart.h"

#include "basis/LoggerService.h"
#include "l10n/AppLocalizations.h"
#include "screens/werkzeug/FotoEditorScreen.h"
#include "screens/werkzeug/FotoOrdnerScreen.h"
#include "services/Dienste.h"
#include "services/werkzeuge/FotoQuelle.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Icon.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "utils/FehlerTyp.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>

namespace norvana {

namespace {

const TextStil kWahlTitel{14, QFont::DemiBold, &AppColors::textPrimary};
const TextStil kWahlText{12, QFont::Normal, &AppColors::textSecondary};

} // namespace

WahlKnopf::WahlKnopf(const QString& icon, const QString& titel, const QString& text, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon), m_text(text)
{
    setText(titel);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize WahlKnopf::sizeHint() const
{
    const QFontMetrics titel(Typo::schrift(kWahlTitel));
    const QFontMetrics zeile(Typo::schrift(kWahlText));
    return {280, 16 + titel.height() + 2 + zeile.height() + 16};
}

void WahlKnopf::paintEvent(QPaintEvent*)
{
    const AppColors& c = AppColorsX::colors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath form;
    form.addRoundedRect(r, 12, 12);
    if (isDown() || underMouse())
        p.fillPath(form, QColor(c.primary.red(), c.primary.green(), c.primary.blue(), isDown() ? 36 : 16));
    p.setPen(QPen(c.border, 1));
    p.drawPath(form);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int icon = 28;
    const QRect iconFlaeche(rtl ? width() - 16 - icon : 16, (height() - icon) / 2, icon, icon);
    MaterialIcons::malen(p, iconFlaeche, m_icon, c.primary, layoutDirection());
    const int links = rtl ? 16 : 16 + icon + 14;
    const int breite = width() - 16 - icon - 14 - 16;
    const QFont tf = Typo::schrift(kWahlTitel);
    const QFont zf = Typo::schrift(kWahlText);
    const QFontMetrics tm(tf), zm(zf);
    const int oben = (height() - tm.height() - 2 - zm.height()) / 2;
    const int ausrichtung = int(Qt::AlignVCenter) | int(rtl ? Qt::AlignRight : Qt::AlignLeft);
    p.setFont(tf);
    p.setPen(c.textPrimary);
    p.drawText(QRect(links, oben, breite, tm.height()), ausrichtung, tm.elidedText(text(), Qt::ElideRight, breite));
    p.setFont(zf);
    p.setPen(c.textSecondary);
    p.drawText(QRect(links, oben + tm.height() + 2, breite, zm.height()), ausrichtung,
               zm.elidedText(m_text, Qt::ElideRight, breite));
    Fokusring::malenWennSichtbar(p, QRectF(rect()), 12, this, {}, c.border);
}

FotoBearbeitenAuswahl::FotoBearbeitenAuswahl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("foto-auswahl"));
    const AppLocalizations& t = AppLocalizations::get(this);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto* inhalt = new QWidget;
    inhalt->setAutoFillBackground(false);
    auto* l = new QVBoxLayout(inhalt);
    l->setContentsMargins(24, 24, 24, 20);
    l->setSpacing(12);
    auto* titel = new QLabel(t.extrasFotoEditTitel());
    titel->setObjectName(QStringLiteral("foto-auswahl-titel"));
    titel->setTextFormat(Qt::PlainText);
    Typo::anwenden(titel, TextStil{18, QFont::Bold, &AppColors::textPrimary});
    l->addWidget(titel);
    auto* ordner =
        new WahlKnopf(QStringLiteral("folder_open"), t.fotoEditOrdnerOeffnen(), t.fotoEditOrdnerOeffnenText());
    ordner->setObjectName(QStringLiteral("foto-auswahl-ordner"));
    connect(ordner, &QAbstractButton::clicked, this, [this] { Navigator::schliessen(this, int(FotoWahl::ordner)); });
    l->addWidget(ordner);
    auto* foto = new WahlKnopf(QStringLiteral("photo"), t.fotoEditFotoOeffnen(), t.fotoEditFotoOeffnenText());
    foto->setObjectName(QStringLiteral("foto-auswahl-foto"));
    connect(foto, &QAbstractButton::clicked, this, [this] { Navigator::schliessen(this, int(FotoWahl::foto)); });
    l->addWidget(foto);
    auto* hinweis = new QHBoxLayout;
    hinweis->setSpacing(8);
    hinweis->addWidget(new Icon(QStringLiteral("info_outline"), 16, &AppColors::textSecondary), 0, Qt::AlignTop);
    auto* text = new QLabel(t.fotoEditAufDemGeraet());
    text->setObjectName(QStringLiteral("foto-auswahl-hinweis"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    Typo::anwenden(text, TextStil{12, QFont::Normal, &AppColors::textSecondary});
    hinweis->addWidget(text, 1);
    l->addLayout(hinweis);
    scroll->setWidget(inhalt);
    aussen->addWidget(scroll);
    setMinimumHeight(std::min(inhalt->sizeHint().height(), 400));
}

QCoro::Task<> fotoBearbeitenStarten(QWidget* kontext)
{
    // All taken before the first wait: the context may be gone afterwards.
    const AppLocalizations& t = AppLocalizations::get(kontext);
    QPointer<Navigator> navigator = Navigator::von(kontext);
    if (!navigator)
        co_return;
    QPointer<SnackBarHost> meldungen = navigator->snackBars();
    const QString fehlerText = t.fotoEditFehlerOeffnen();
    const QString ordnerTitel = t.fotoEditOrdnerTitel();

    Route art = Route::dialog(true, QStringLiteral("foto-auswahl"));
    art.maxBreite = 420;
    auto frage = navigator->push<int>(new FotoBearbeitenAuswahl, art);
    const std::optional<int> wahl = co_await frage;
    if (!wahl || !navigator)
        co_return;
    try {
        if (FotoWahl(*wahl) == FotoWahl::foto) {
            auto waehlen = einzelFotoWaehlen();
            const std::optional<EinzelFoto> foto = co_await waehlen;
            if (!foto || !navigator)
                co_return;
            auto seite = navigator->push<bool>(new FotoEditorScreen(foto->quelle, {foto->eintrag}, 0),
                                               Route::seite(QStringLiteral("fotoedit-screen")));
            co_await seite;
        } else {
            auto waehlen = fotoOrdnerWaehlen(ordnerTitel);
            const std::shared_ptr<FotoQuelle> quelle = co_await waehlen;
            if (!quelle || !navigator)
                co_return;
            auto seite =
                navigator->push<bool>(new FotoOrdnerScreen(quelle), Route::seite(QStringLiteral("foto-ordner")));
            co_await seite;
        }
    } catch (...) {
        Dienste::hole<LoggerService>().warning(QStringLiteral("FOTOEDIT"),
                                               QStringLiteral("Auswahl: ") + fehlerTypName(std::current_exception()));
        if (meldungen)
            meldungen->zeigen({.text = fehlerText, .dauerMs = 4000, .schluessel = QStringLiteral("foto-meldung")});
    }
}

} // namespace norvana
