#pragma once

#include <QByteArray>
#include <QWidget>

class QBuffer;
class QPdfDocument;
class QPdfView;

namespace norvana {

// A PDF shown from memory, page under page, fitted to the width. Reports
// the number of pages once the document is open and every page that comes
// into view (counted from 1). The last page counts as in view once the
// document is scrolled to its end, or fits without scrolling.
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
    // The page last reported.
    int seite() const { return m_seite; }
    // Brings page n (from 1) into view, as scrolling there would.
    void zuSeite(int seite);
    QPdfView* ansicht() const { return m_ansicht; }

signals:
    void geoeffnet(int seiten);
    void seiteGeaendert(int seite);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void melden(int seite);
    void endeSpaeterPruefen();
    void endePruefen();

    QBuffer* m_puffer;
    QPdfDocument* m_dokument;
    QPdfView* m_ansicht;
    QString m_name;
    bool m_gemeldet = false;
    bool m_pruefungOffen = false;
    int m_seite = 1;
};

} // namespace norvana
