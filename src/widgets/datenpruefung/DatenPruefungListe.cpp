#include "widgets/datenpruefung/DatenPruefungListe.h"

#include "toolkit/Fortschrittsring.h"
#include "toolkit/Karte.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Typo.h"
#include "toolkit/ZeilenListe.h"
#include "utils/datenpruefung/DatenPruefungFalten.h"
#include "utils/StartFarben.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QStyle>

namespace norvana {

namespace {

enum Rolle : int {
    wertRolle = ZeilenRolle::schluessel + 1,
    gewaehltRolle,
    trennerRolle,
};

constexpr int kZeile = 44;

// One radio row; the divider line under the row that ends the frequent options.
class WahlDelegate final : public ZeilenDelegate
{
public:
    using ZeilenDelegate::ZeilenDelegate;

protected:
    int hoehe(const QModelIndex& index, int breite) const override
    {
        const QFont f = Typo::schrift(TextStil{15});
        const int text = textHoehe(f, index.data(Qt::DisplayRole).toString(), std::max(40, breite - 56));
        return std::max(kZeile, text + 20) + (index.data(trennerRolle).toBool() ? 9 : 0);
    }
    void malen(QPainter& p, const QRect& r, const QModelIndex& index, const Zustand& z) const override
    {
        const StartFarben& f = StartFarben::von(nullptr);
        const bool trenner = index.data(trennerRolle).toBool();
        QRect zeile = r;
        if (trenner)
            zeile.setBottom(r.bottom() - 9);
        if (z.ueber || z.gedrueckt || z.fokus)
            p.fillRect(zeile, z.gedrueckt ? f.selectedFill : f.quietFill);
        const bool gewaehlt = index.data(gewaehltRolle).toBool();
        const QRect marke =
            QStyle::visualRect(z.richtung, zeile, QRect(zeile.left() + 12, zeile.center().y() - 12, 24, 24));
        MaterialIcons::malen(
            p, marke, gewaehlt ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked"),
            z.aktiv ? (gewaehlt ? f.accent : f.textMuted) : f.textFaint);
        const QRect textRect = QStyle::visualRect(z.richtung, zeile, zeile.adjusted(48, 10, -8, -10));
        text(p, textRect, Typo::schrift(TextStil{15}), z.aktiv ? f.text : f.textFaint,
             index.data(Qt::DisplayRole).toString(),
             (z.richtung == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (trenner)
            p.fillRect(QRect(r.left(), r.bottom() - 4, r.width(), 1), f.line);
    }
};

} // namespace

DatenPruefungListe::DatenPruefungListe(QList<DatenPruefungWahl> quelle, QString leerText, bool laedt, QWidget* parent)
    : QWidget(parent), m_quelle(std::move(quelle)), m_laedt(laedt)
{
    auto* rahmen = new QVBoxLayout(this);
    rahmen->setContentsMargins(0, 0, 0, 0);
    setFixedHeight(300);
    auto* kasten = new Karte(Karte::Art::umrandet, this);
    kasten->setRadius(12);
    kasten->setInnenabstand(2);
    rahmen->addWidget(kasten, 1);
    auto* stapelHalter = new QWidget(kasten);
    m_stapel = new QStackedLayout(stapelHalter);
    kasten->inhalt()->addWidget(stapelHalter, 1);

    auto* drehen = new QWidget(stapelHalter);
    auto* dl = new QVBoxLayout(drehen);
    dl->addStretch(1);
    auto* ring = new Fortschrittsring(32, drehen);
    ring->setObjectName(QStringLiteral("dp-liste-laedt"));
    dl->addWidget(ring, 0, Qt::AlignCenter);
    dl->addStretch(1);
    m_stapel->addWidget(drehen);

    m_leer = Typo::textZeile(stapelHalter, TextStil{14, QFont::Normal, &StartFarben::textMuted}, "dp-keine-treffer");
    m_leer->setAlignment(Qt::AlignCenter);
    m_leer->setText(leerText);
    m_stapel->addWidget(m_leer);

    m_liste = new ZeilenListe(stapelHalter);
    m_liste->setObjectName(QStringLiteral("dp-liste"));
    m_liste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_modell = new QStandardItemModel(m_liste);
    m_liste->setModel(m_modell);
    m_liste->setItemDelegate(new WahlDelegate(m_liste));
    connect(m_liste, &ZeilenListe::gewaehlt, this,
            [this](const QModelIndex& i) { emit gewaehlt(i.data(wertRolle).toString()); });
    m_stapel->addWidget(m_liste);
    fuellen();
}

QList<DatenPruefungWahl> DatenPruefungListe::filtern(const QList<DatenPruefungWahl>& quelle, const QString& gefaltet,
                                                     int* trenner)
{
    QList<DatenPruefungWahl> aus;
    if (trenner)
        *trenner = -1;
    for (const DatenPruefungWahl& w : quelle) {
        if (gefaltet.isEmpty() || datenPruefungTextPasst(w.text, gefaltet) || datenPruefungTextPasst(w.wert, gefaltet))
            aus.append(w);
    }
    if (trenner && gefaltet.isEmpty()) {
        for (int i = 0; i < aus.size(); ++i)
            if (aus[i].haeufig)
                *trenner = i;
    }
    return aus;
}

void DatenPruefungListe::setSuche(const QString& suche)
{
    if (suche == m_suche)
        return;
    m_suche = suche;
    fuellen();
    m_liste->verticalScrollBar()->setValue(0);
}

void DatenPruefungListe::setZustand(std::optional<QString> wahl, bool aktiv)
{
    m_wahl = std::move(wahl);
    m_liste->setEnabled(aktiv);
    for (int i = 0; i < m_modell->rowCount(); ++i) {
        QStandardItem* item = m_modell->item(i);
        item->setData(m_wahl == item->data(wertRolle).toString(), gewaehltRolle);
    }
}

void DatenPruefungListe::setLaedt(bool laedt)
{
    m_laedt = laedt;
    fuellen();
}

QStringList DatenPruefungListe::gezeigt() const
{
    QStringList werte;
    for (const DatenPruefungWahl& w : m_gezeigt)
        werte << w.wert;
    return werte;
}

void DatenPruefungListe::fuellen()
{
    m_gezeigt = filtern(m_quelle, datenPruefungFalten(m_suche.trimmed()), &m_trenner);
    m_modell->clear();
    for (int i = 0; i < m_gezeigt.size(); ++i) {
        const DatenPruefungWahl& w = m_gezeigt[i];
        auto* item = new QStandardItem(w.text);
        item->setData(QStringLiteral("dp-wahl-") + w.wert, ZeilenRolle::schluessel);
        item->setData(w.wert, wertRolle);
        item->setData(m_wahl == w.wert, gewaehltRolle);
        item->setData(i == m_trenner && i < m_gezeigt.size() - 1, trennerRolle);
        item->setEditable(false);
        m_modell->appendRow(item);
    }
    if (m_laedt)
        m_stapel->setCurrentIndex(0);
    else if (m_gezeigt.isEmpty())
        m_stapel->setCurrentIndex(1);
    else
        m_stapel->setCurrentIndex(2);
}

} // namespace norvana
