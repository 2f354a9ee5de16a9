#include "services/werkzeuge/FotoGroesseSteuerung.h"

#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/werkzeuge/FotoEditorTexte.h"
#include "utils/FehlerTyp.h"
#include "utils/Zeitgeber.h"

#include <QPointer>
#include <cmath>

namespace norvana {

namespace {

std::optional<int> alsZahl(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

FotoGroesseSteuerung::FotoGroesseSteuerung(FotoGroesse start, FotoFormat originalFormat,
                                           std::optional<FotoMasse> originalMasse, qint64 originalGroesse,
                                           QObject* parent)
    : QObject(parent), m_start(start), m_originalFormat(originalFormat), m_originalMasse(originalMasse),
      m_originalGroesse(originalGroesse), m_inProzent(start.inProzent), m_format(start.format.value_or(originalFormat)),
      m_qualitaet(start.qualitaet), m_prozent(QString::number(start.prozent)), m_takt(new Zeitgeber(this))
{
    m_takt->setEinmalig(true);
    connect(m_takt, &Zeitgeber::timeout, this, [this] { schaetzen(); });
}

FotoGroesseSteuerung::~FotoGroesseSteuerung() = default;

QCoro::Task<> FotoGroesseSteuerung::bildAbwarten(QCoro::Task<QByteArray> bild)
{
    QPointer<FotoGroesseSteuerung> self(this);
    QByteArray bytes;
    try {
        bytes = co_await bild;
    } catch (...) {
        Dienste::hole<LoggerService>().warning(fotoEditTag, QStringLiteral("Gr\u00f6\u00dfe: ")
                                                                + fehlerTypName(std::current_exception()));
        if (self && self->m_offen) {
            m_rechnet = false;
            emit geaendert();
        }
        co_return;
    }
    if (!self || !m_offen)
        co_return;
    m_bytes = bytes;
    m_masse = fotoMasse(bytes);
    const std::optional<int> w = m_start.breite ? m_start.breite
                                 : m_masse      ? std::optional<int>(m_masse->breite)
                                                : std::nullopt;
    if (w)
        pixelAusBreite(*w);
    rechnen();
}

FotoGroesse FotoGroesseSteuerung::einstellung() const
{
    FotoGroesse g;
    g.inProzent = m_inProzent;
    const std::optional<int> p = alsZahl(m_prozent);
    g.prozent = p ? std::clamp(*p, 1, 100) : 100;
    if (!m_inProzent)
        g.breite = alsZahl(m_breite);
    if (m_format != m_originalFormat)
        g.format = m_format;
    g.qualitaet = m_qualitaet;
    return g;
}

std::optional<FotoMasse> FotoGroesseSteuerung::ziel() const
{
    if (!m_masse)
        return std::nullopt;
    return zielMasse(m_masse->breite, m_masse->hoehe, einstellung());
}

void FotoGroesseSteuerung::pixelAusBreite(int breite)
{
    if (!m_masse)
        return;
    FotoGroesse g;
    g.inProzent = false;
    g.breite = breite;
    const FotoMasse z = zielMasse(m_masse->breite, m_masse->hoehe, g);
    m_breite = QString::number(z.breite);
    m_hoehe = QString::number(z.hoehe);
}

void FotoGroesseSteuerung::rechnen()
{
    m_takt->stop();
    m_rechnet = true;
    m_takt->start(taktMs);
    emit geaendert();
}

QCoro::Task<> FotoGroesseSteuerung::schaetzen()
{
    if (!m_bytes || !m_offen)
        co_return;
    QPointer<FotoGroesseSteuerung> self(this);
    const int n = ++m_lauf;
    try {
        auto kodieren = fotoKodieren(*m_bytes, einstellung(), m_format);
        FotoErgebnis e = co_await kodieren;
        if (!self || !m_offen || m_lauf != n)
            co_return;
        m_ergebnis = std::move(e);
        m_rechnet = false;
        emit geaendert();
    } catch (...) {
        Dienste::hole<LoggerService>().warning(fotoEditTag, QStringLiteral("Gr\u00f6\u00dfe rechnen: ")
                                                                + fehlerTypName(std::current_exception()));
        if (self && m_offen && m_lauf == n) {
            m_rechnet = false;
            emit geaendert();
        }
    }
}

void FotoGroesseSteuerung::modusWaehlen(bool inProzent)
{
    if (!inProzent && m_breite.isEmpty() && m_masse) {
        // The percent target shown so far becomes the width.
        FotoGroesse g = einstellung();
        g.inProzent = true;
        pixelAusBreite(zielMasse(m_masse->breite, m_masse->hoehe, g).breite);
    }
    m_inProzent = inProzent;
    rechnen();
}

void FotoGroesseSteuerung::prozentGeaendert(const QString& text)
{
    m_prozent = text;
    rechnen();
}

void FotoGroesseSteuerung::breiteGeaendert(const QString& text)
{
    m_breite = text;
    const std::optional<int> w = alsZahl(text);
    if (!w) {
        emit geaendert();
        return;
    }
    if (m_masse) {
        FotoGroesse g;
        g.inProzent = false;
        g.breite = std::max(*w, 1);
        m_hoehe = QString::number(zielMasse(m_masse->breite, m_masse->hoehe, g).hoehe);
    }
    rechnen();
}

void FotoGroesseSteuerung::hoeheGeaendert(const QString& text)
{
    m_hoehe = text;
    const std::optional<int> h = alsZahl(text);
    if (!h) {
        emit geaendert();
        return;
    }
    if (m_masse && m_masse->hoehe > 0) {
        const double w = std::round(double(*h) * m_masse->breite / m_masse->hoehe);
        m_breite = QString::number(std::clamp(qint64(w), qint64(1), qint64(m_masse->breite)));
    }
    rechnen();
}

void FotoGroesseSteuerung::formatWaehlen(FotoFormat f)
{
    m_format = f;
    rechnen();
}

void FotoGroesseSteuerung::qualitaetZiehen(int wert)
{
    m_qualitaet = wert;
    emit geaendert();
}

void FotoGroesseSteuerung::qualitaetLosgelassen()
{
    rechnen();
}

void FotoGroesseSteuerung::schliessen()
{
    m_offen = false;
    m_takt->stop();
}

} // namespace norvana
