#pragma once

#include <QByteArray>
#include <QWidget>

class QBuffer;
class QPdfDocument;
class QPdfView;

namespace norvana {

// A PDF shown from memory, page under page, fitted to the width. Reports
// the number of pages once the document is open and every page that comes
// into view (counted from 1).
class PdfAnsicht : public QWidget
{
    Q_OBJECT
public:
    explicit PdfAnsicht(QWidget* parent = nullptr);
    ~PdfAnsicht() override;

    // Opens the bytes under a document name; the reports follow.
    void oeffnen(const QByteArray& bytes, const QString& name);
    QString dokumentName() const { return m_name; }
    int seitenzahl() const;
    int seite() const;
    // Brings page n (from 1) into view, as scrolling there would.
    void zuSeite(int seite);
    QPdfView* ansicht() const { return m_ansicht; }

signals:
    void geoeffnet(int seiten);
    void seiteGeaendert(int seite);

private:
    QBuffer* m_puffer;
    QPdfDocument* m_dokument;
    QPdfView* m_ansicht;
    QString m_name;
    bool m_gemeldet = false;
};

} // namespace norvana
