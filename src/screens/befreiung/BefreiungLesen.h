#pragma once

#include "models/befreiung/BefreiungRueckmeldung.h"

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace norvana {

class AufgabeKnopf;
class PdfAnsicht;

// The reading page of the exemption form: the member reads the required
// version to its last page; it closes with true by its button.
class BefreiungLesen : public QWidget
{
    Q_OBJECT
public:
    // Fetches one version of the form.
    using Holen = std::function<QCoro::Task<BefreiungPdfDatei>(QString fassung)>;

    BefreiungLesen(Holen holen, qint64 aufgabeId, const QString& titel, bool uebersetzung,
                   std::function<void()> onKeineLesefassung, QWidget* parent = nullptr);
    ~BefreiungLesen() override;

    bool uebersetzungAn() const { return m_uebersetzung && !m_keineLesefassung; }
    // The version that must be read to the end.
    QString pflicht() const;
    // The version shown now.
    QString fassung() const;
    std::optional<int> seitenZahl() const { return m_seitenZahl; }
    int seiteMax() const { return m_seiteMax; }

private:
    void laden(const QString& fassung);
    void aktualisieren();
    void dokumentAufbauen();

    Holen m_holen;
    qint64 m_id;
    bool m_uebersetzung;
    std::function<void()> m_keine;
    // One fetch per version; none for a failed one.
    QHash<QString, std::optional<QByteArray>> m_pdfs;
    QSet<QString> m_laeuft;
    bool m_deutschGewaehlt = false;
    bool m_keineLesefassung = false;
    std::optional<int> m_seitenZahl;
    int m_seiteMax = 1;

    QWidget* m_wahl = nullptr;
    QVBoxLayout* m_wahlLayout = nullptr;
    QWidget* m_platz = nullptr;
    QPointer<QWidget> m_dokument;
    QString m_dokumentSchluessel;
    QLabel* m_hinweis = nullptr;
    AufgabeKnopf* m_gelesen = nullptr;
};

} // namespace norvana
