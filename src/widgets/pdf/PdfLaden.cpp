#include "widgets/pdf/PdfModul.h"

#include "l10n/AppLocalizations.h"
#include "services/werkzeuge/PdfOeffner.h"
#include "toolkit/Typo.h"
#include "utils/Zusatzmodul.h"

#include <QBoxLayout>
#include <QDebug>
#include <QEvent>
#include <QLabel>

namespace norvana::pdf {

namespace {

// Without the module: the document's name with the same words the file viewer has for a PDF it
// cannot read, in the member's language.
class OhneModul final : public Seitenflaeche
{
public:
    explicit OhneModul(QWidget* parent)
        : Seitenflaeche(parent),
          m_text(Typo::textZeile(
              this, TextStil::bodyMedium().mitFarbe(&AppColors::textSecondary),
              {.text = {}, .name = QStringLiteral("pdf-ansicht-fehler"), .ausrichtung = Qt::AlignCenter}))
    {
        auto* l = new QVBoxLayout(this);
        l->addWidget(m_text);
    }

    void oeffnen(const QByteArray&, const QString& name) override
    {
        m_name = name;
        zeigen();
    }
    int seitenzahl() const override { return 0; }
    void zuSeite(int) override {}
    QPdfView* ansicht() const override { return nullptr; }

protected:
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::LanguageChange)
            zeigen();
        Seitenflaeche::changeEvent(e);
    }

private:
    void zeigen() { m_text->setText(AppLocalizations::get(this).openError() + QStringLiteral(": ") + m_name); }

    QLabel* m_text;
    QString m_name;
};

class OhneOeffner final : public PdfOeffner
{
public:
    explicit OhneOeffner(QString grund) : m_grund(std::move(grund)) {}
    std::unique_ptr<PdfSeiten> oeffnen(const QString&, QString& grund) override
    {
        grund = m_grund;
        return nullptr;
    }

private:
    QString m_grund;
};

class OeffnerBeiBedarf final : public PdfOeffner
{
public:
    std::unique_ptr<PdfSeiten> oeffnen(const QString& pfad, QString& grund) override
    {
        if (!m_oeffner) {
            QString warum;
            const Teile* t = teile(&warum);
            m_oeffner = t ? t->oeffner() : ohneOeffner(warum);
        }
        return m_oeffner->oeffnen(pfad, grund);
    }

private:
    std::unique_ptr<PdfOeffner> m_oeffner;
};

} // namespace

const Teile* teile(QString* grund)
{
#ifdef NORVANA_MODULE_DIREKT
    Q_UNUSED(grund)
    static const Teile direkt{&seitenflaeche, &dateiansicht, &oeffner};
    return &direkt;
#else
    QString warum;
    using Holen = const Teile* (*)();
    auto holen =
        reinterpret_cast<Holen>(Zusatzmodul::funktion(QStringLiteral("norvana_pdf"), "norvana_pdf_teile", &warum));
    if (!holen) {
        qWarning().noquote() << QStringLiteral("PDF module: ") + warum;
        if (grund)
            *grund = warum;
        return nullptr;
    }
    return holen();
#endif
}

Seitenflaeche* ohneModul(QWidget* parent)
{
    return new OhneModul(parent);
}

std::unique_ptr<PdfOeffner> ohneOeffner(const QString& grund)
{
    return std::make_unique<OhneOeffner>(grund);
}

std::unique_ptr<PdfOeffner> oeffnerBeiBedarf()
{
    return std::make_unique<OeffnerBeiBedarf>();
}

} // namespace norvana::pdf
