#include "services/befreiung/BefreiungLeseSteuerung.h"

#include "services/telemetry/LaufenLassen.h"

#include <QPointer>

namespace norvana {

namespace {

const QString kAntrag = QStringLiteral("antrag");
const QString kLesefassung = QStringLiteral("lesefassung");

} // namespace

BefreiungLeseSteuerung::BefreiungLeseSteuerung(Holen holen, bool uebersetzung, QObject* parent)
    : QObject(parent), m_holen(std::move(holen)), m_uebersetzung(uebersetzung)
{
}

QString BefreiungLeseSteuerung::pflicht() const
{
    return uebersetzungAn() ? kLesefassung : kAntrag;
}

QString BefreiungLeseSteuerung::fassung() const
{
    return uebersetzungAn() && !m_deutschGewaehlt ? kLesefassung : kAntrag;
}

void BefreiungLeseSteuerung::setDeutschGewaehlt(bool an)
{
    if (m_deutschGewaehlt == an)
        return;
    m_deutschGewaehlt = an;
    emit geaendert();
}

void BefreiungLeseSteuerung::laden(const QString& version)
{
    if (m_pdfs.contains(version) || m_laeuft.contains(version))
        return;
    m_laeuft.insert(version);
    laufenLassen(holen(version));
}

void BefreiungLeseSteuerung::nochmal(const QString& version)
{
    if (stand(version) != Stand::fehlt)
        return;
    m_pdfs.remove(version);
    laden(version);
    emit geaendert();
}

QCoro::Task<> BefreiungLeseSteuerung::holen(QString version)
{
    QPointer<BefreiungLeseSteuerung> self(this);
    auto t = m_holen(version);
    const BefreiungPdfDatei r = co_await t;
    // An answer after the step closed is dropped.
    if (!self)
        co_return;
    m_laeuft.remove(version);
    const bool ohne = version == kLesefassung && r.fehler == QStringLiteral("keine_lesefassung");
    if (ohne) {
        m_keineLesefassung = true;
        m_seitenZahl.reset();
        m_seiteMax = 1;
    }
    std::optional<QByteArray> bytes = r.bytes;
    if (bytes && bytes->isEmpty())
        bytes.reset();
    m_pdfs.insert(version, bytes);
    if (ohne)
        emit ohneLesefassung();
    emit geaendert();
}

BefreiungLeseSteuerung::Stand BefreiungLeseSteuerung::stand(const QString& version) const
{
    if (!m_pdfs.contains(version))
        return Stand::laedt;
    return m_pdfs.value(version) ? Stand::da : Stand::fehlt;
}

std::optional<QByteArray> BefreiungLeseSteuerung::pdf(const QString& version) const
{
    return m_pdfs.value(version);
}

void BefreiungLeseSteuerung::geoeffnet(const QString& version, int seiten)
{
    if (version != pflicht())
        return;
    m_seitenZahl = seiten;
    emit geaendert();
}

void BefreiungLeseSteuerung::seiteErreicht(const QString& version, int seite)
{
    if (version != pflicht() || seite <= m_seiteMax)
        return;
    m_seiteMax = seite;
    emit geaendert();
}

} // namespace norvana
