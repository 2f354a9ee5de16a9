#pragma once

#include "services/befreiung/BefreiungLeseSteuerung.h"

#include <QPointer>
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
    using Holen = BefreiungLeseSteuerung::Holen;

    BefreiungLesen(Holen holen, qint64 aufgabeId, const QString& titel, bool uebersetzung,
                   std::function<void()> onKeineLesefassung, QWidget* parent = nullptr);
    ~BefreiungLesen() override;

    bool uebersetzungAn() const { return m_st->uebersetzungAn(); }
    // The version that must be read to the end.
    QString pflicht() const { return m_st->pflicht(); }
    // The version shown now.
    QString fassung() const { return m_st->fassung(); }
    std::optional<int> seitenZahl() const { return m_st->seitenZahl(); }
    int seiteMax() const { return m_st->seiteMax(); }

private:
    void aktualisieren();
    void dokumentAufbauen();

    BefreiungLeseSteuerung* m_st;
    qint64 m_id;

    QWidget* m_wahl = nullptr;
    QVBoxLayout* m_wahlLayout = nullptr;
    QWidget* m_platz = nullptr;
    QPointer<QWidget> m_dokument;
    QString m_dokumentSchluessel;
    QLabel* m_hinweis = nullptr;
    AufgabeKnopf* m_gelesen = nullptr;
};

} // namespace norvana
