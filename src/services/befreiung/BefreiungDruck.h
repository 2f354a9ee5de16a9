#pragma once

#include "models/befreiung/BefreiungRueckmeldung.h"
#include "models/befreiung/BefreiungTerminTag.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QTemporaryDir;

namespace norvana {

class BefreiungVorgang;

// The print of the exemption form: the print choice, the versions to read or
// save, and the appointment to print it at the office.
class BefreiungDruck : public QObject
{
    Q_OBJECT
public:
    struct PdfDatei
    {
        QString pfad;
        QString name;
    };

    explicit BefreiungDruck(BefreiungVorgang& vorgang, QObject* parent = nullptr);
    ~BefreiungDruck() override;

    QCoro::Task<bool> drucken(QString wahl);
    QCoro::Task<bool> terminNein();
    QCoro::Task<bool> selbstGedruckt();

    // The appointment view over the printed one; off again when a post moves the task.
    bool terminWaehlen() const { return m_terminWaehlen; }
    void setTerminWaehlen(bool an);
    // "Ja" of the printed view: the appointment view, loading the days when none are loaded.
    void terminOeffnen();

    // Whether a download runs: of any version, or of this one.
    bool pdfLaedt() const { return !m_pdfLaeuft.isEmpty(); }
    bool pdfLaedt(const QString& fassung) const { return m_pdfLaeuft.contains(fassung); }
    // Fetches the version and saves it in the screen's private folder; the
    // file to show, none when it failed (the error line says so), the
    // screen closed or this version is already on its way (one download per
    // version at a time). Runs beside a send; the busy flag stays as it is.
    QCoro::Task<std::optional<PdfDatei>> pdfHolen(QString fassung);
    // pdfHolen, then pdfBereit with the file to show.
    QCoro::Task<> pdfZeigen(QString fassung);
    // A version of the form for the reading page; never fails (no bytes then).
    QCoro::Task<BefreiungPdfDatei> lesePdf(QString fassung);
    // The same for a page that may outlive the controller: no bytes once it is gone.
    static QCoro::Task<BefreiungPdfDatei> lesePdfVon(QPointer<BefreiungDruck> druck, QString fassung);
    // The private folder of the downloads; empty before the first one and after the screen closed.
    QString pdfOrdner() const;

    // ---- appointment --------------------------------------------------------------------------
    // None until loaded and after a taken time.
    const std::optional<QList<BefreiungTerminTag>>& tage() const { return m_tage; }
    bool tageLaedt() const { return m_tageLaden; }
    // The last load failed (not the same as a day list that is empty).
    bool tageFehler() const { return m_tageFehler; }
    // The retry after a failed load.
    void zeitenNochmal();
    const std::optional<QDate>& tag() const { return m_tag; }
    const std::optional<QString>& zeit() const { return m_zeit; }
    // The times of the chosen day (of the first loaded day that is that day).
    QStringList zeitenDesTags() const;
    void tagWaehlen(QDate tag);
    void zeitWaehlen(QString zeit);
    // One load at a time; a call while one runs returns at once.
    QCoro::Task<> zeitenLaden();
    QCoro::Task<bool> terminBuchen();

signals:
    // A downloaded version is ready to be shown.
    void pdfBereit(const BefreiungDruck::PdfDatei& datei);

private:
    BefreiungVorgang& m_v;
    bool m_terminWaehlen = false;
    QSet<QString> m_pdfLaeuft;
    std::unique_ptr<QTemporaryDir> m_pdfOrdner;
    std::optional<QList<BefreiungTerminTag>> m_tage;
    bool m_tageLaden = false;
    bool m_tageFehler = false;
    std::optional<QDate> m_tag;
    std::optional<QString> m_zeit;
};

} // namespace norvana
