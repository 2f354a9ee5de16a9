#pragma once

#include <QByteArray>
#include <QWidget>

class QPdfView;

namespace norvana {

namespace pdf {
class Seitenflaeche;
}

// A PDF shown from memory, page under page, fitted to the width. Reports
// the number of pages once the document is open and every page that comes
// into view (counted from 1). The last page counts as in view once the
// document is scrolled to its end, or fits without scrolling. The pages come
// from the PDF module; without it the member is told the document could not
// be opened.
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
    // The module's view; nullptr without the module.
    QPdfView* ansicht() const;

signals:
    void geoeffnet(int seiten);
    void seiteGeaendert(int seite);

private:
    void melden(int seite);

    pdf::Seitenflaeche* m_seiten;
    QString m_name;
    int m_seite = 1;
};

} // namespace norvana
