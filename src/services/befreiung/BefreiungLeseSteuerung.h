#pragma once

#include "models/befreiung/BefreiungRueckmeldung.h"

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace norvana {

// The reading step of the exemption form: which version must be read to its
// end, each version's PDF (one fetch each, again only on request after a
// failure), and how far the member has read the required one.
class BefreiungLeseSteuerung : public QObject
{
    Q_OBJECT
public:
    // Fetches one version of the form ("antrag" or "lesefassung").
    using Holen = std::function<QCoro::Task<BefreiungPdfDatei>(QString fassung)>;
    enum class Stand { laedt, da, fehlt };

    BefreiungLeseSteuerung(Holen holen, bool uebersetzung, QObject* parent = nullptr);

    bool uebersetzungAn() const { return m_uebersetzung && !m_keineLesefassung; }
    bool keineLesefassung() const { return m_keineLesefassung; }
    // The version that must be read to the end.
    QString pflicht() const;
    // The version shown now.
    QString fassung() const;
    bool deutschGewaehlt() const { return m_deutschGewaehlt; }
    void setDeutschGewaehlt(bool an);

    // Fetches the version unless it is there or on its way.
    void laden(const QString& fassung);
    // A version that failed is fetched again.
    void nochmal(const QString& fassung);
    Stand stand(const QString& fassung) const;
    // The version's bytes once they are there.
    std::optional<QByteArray> pdf(const QString& fassung) const;

    // The viewer of a version opened with its pages, or came to a page (from 1);
    // only the required version counts.
    void geoeffnet(const QString& fassung, int seiten);
    void seiteErreicht(const QString& fassung, int seite);
    std::optional<int> seitenZahl() const { return m_seitenZahl; }
    int seiteMax() const { return m_seiteMax; }
    bool fertig() const { return m_seitenZahl && m_seiteMax >= *m_seitenZahl; }

signals:
    void geaendert();
    // The reading version does not exist: only the German one is offered from now on.
    void ohneLesefassung();

private:
    QCoro::Task<> holen(QString fassung);

    Holen m_holen;
    bool m_uebersetzung;
    // One fetch per version; none for a failed one.
    QHash<QString, std::optional<QByteArray>> m_pdfs;
    QSet<QString> m_laeuft;
    bool m_deutschGewaehlt = false;
    bool m_keineLesefassung = false;
    std::optional<int> m_seitenZahl;
    int m_seiteMax = 1;
};

} // namespace norvana
