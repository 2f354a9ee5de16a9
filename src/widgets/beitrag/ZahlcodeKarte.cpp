#include "widgets/beitrag/ZahlcodeKarte.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Knopf.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Typo.h"
#include "utils/FarbSchema.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace norvana {

namespace {
constexpr int zahlcodeRand = 12;
constexpr int zahlcodeSeite = 180;
} // namespace

ZahlcodeBild::ZahlcodeBild(const QString& inhalt, QWidget* parent)
    : QWidget(parent), m_matrix(qrMatrix(inhalt.toUtf8()))
{
    setObjectName(QStringLiteral("beitrag-zahlcode-bild"));
    setFixedSize(zahlcodeSeite + 2 * zahlcodeRand, zahlcodeSeite + 2 * zahlcodeRand);
}

void ZahlcodeBild::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_matrix || m_matrix->breite <= 0)
        return;
    const double modul = double(zahlcodeSeite) / m_matrix->breite;
    for (int y = 0; y < m_matrix->breite; ++y)
        for (int x = 0; x < m_matrix->breite; ++x)
            if (m_matrix->dunkel(x, y))
                p.fillRect(QRectF(zahlcodeRand + x * modul, zahlcodeRand + y * modul, modul, modul), Qt::black);
}

ZahlcodeKarte::ZahlcodeKarte(QString inhalt, QString dateiname, Speichern speichern, QWidget* parent)
    : QWidget(parent), m_dateiname(std::move(dateiname)), m_speichern(std::move(speichern))
{
    setObjectName(QStringLiteral("beitrag-zahlcode"));
    const AppLocalizations& t = AppLocalizations::get(this);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 8, 0, 8);
    spalte->setSpacing(8);
    auto* titel = Typo::textZeile(this, TextStil{15, QFont::Bold, FarbRolle(&FarbSchema::onSurface)});
    titel->setText(t.beitragZahlcodeTitel());
    spalte->addWidget(titel);
    auto* hinweis = Typo::textZeile(this, TextStil{13, QFont::Normal, FarbRolle(&FarbSchema::onSurfaceVariant)});
    hinweis->setText(t.beitragZahlcodeHinweis());
    hinweis->setWordWrap(true);
    spalte->addWidget(hinweis);
    m_bild = new ZahlcodeBild(inhalt, this);
    spalte->addWidget(m_bild, 0, Qt::AlignHCenter);
    m_knopf = new Knopf(t.beitragZahlcodeSpeichern(), Knopf::Art::umrandet, Knopf::Ton::primaer, this);
    m_knopf->setObjectName(QStringLiteral("beitrag-zahlcode-speichern"));
    m_knopf->setIconName(QStringLiteral("download"));
    spalte->addWidget(m_knopf);
    m_ring = new Fortschrittsring(18, m_knopf);
    m_ring->setObjectName(QStringLiteral("beitrag-zahlcode-ring"));
    m_ring->setStrich(2);
    m_ring->hide();
    connect(m_knopf, &QAbstractButton::clicked, this, [this] { _speichern(); });
}

void ZahlcodeKarte::speichertZeigen(bool speichert)
{
    m_speichert = speichert;
    m_knopf->setEnabled(!speichert);
    m_knopf->setIconName(speichert ? QString() : QStringLiteral("download"));
    // The circle takes the icon's place before the centred label.
    const int text = m_knopf->fontMetrics().horizontalAdvance(m_knopf->text());
    m_ring->move(std::max(0, (m_knopf->width() - text) / 2 - m_ring->width() - 8),
                 (m_knopf->height() - m_ring->height()) / 2);
    m_ring->setVisible(speichert);
}

QByteArray ZahlcodeKarte::_alsPng() const
{
    if (!m_bild->isVisible())
        return {};
    const qreal verhaeltnis = 4.0;
    QImage bild(m_bild->size() * verhaeltnis, QImage::Format_RGB32);
    bild.setDevicePixelRatio(verhaeltnis);
    bild.fill(Qt::white);
    m_bild->render(&bild);
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    if (!bild.save(&puffer, "PNG"))
        return {};
    return png;
}

QCoro::Task<> ZahlcodeKarte::_speichern()
{
    if (m_speichert)
        co_return;
    QPointer<ZahlcodeKarte> self(this);
    speichertZeigen(true);
    bool fehler = false;
    std::optional<QString> pfad;
    try {
        const QByteArray png = _alsPng();
        if (png.isEmpty()) {
            fehler = true;
        } else {
            auto aufgabe = m_speichern(m_dateiname, png);
            pfad = co_await aufgabe;
        }
    } catch (...) {
        fehler = true;
    }
    if (!self)
        co_return;
    speichertZeigen(false);
    const AppLocalizations& t = AppLocalizations::get(this);
    if (fehler)
        SnackBarHost::zeigen(this, {.text = t.beitragZahlcodeFehler(), .dauerMs = 4000});
    else if (pfad)
        SnackBarHost::zeigen(this, {.text = t.savedFilename(*pfad), .dauerMs = 4000});
}

} // namespace norvana
