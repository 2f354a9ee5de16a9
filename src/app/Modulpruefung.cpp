#include "app/Modulpruefung.h"

#include "services/werkzeuge/PdfOeffner.h"
#include "utils/Versiegeln.h"
#include "utils/Zusatzmodul.h"
#include "utils/druckkarten/NamensschildPdf.h"
#include "widgets/pdf/PdfModul.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <exception>

namespace norvana {

namespace {

void zeile(bool gut, const QString& was)
{
    std::fprintf(gut ? stdout : stderr, "%s %s\n", gut ? "ok  " : "FAIL", qPrintable(was));
}

} // namespace

bool Modulpruefung::gefragt(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--modulpruefung") == 0)
            return true;
    return false;
}

int Modulpruefung::laufen(int argc, char** argv)
{
    QApplication app(argc, argv);
    int fehler = 0;
    // Each module with its symbols bound at once: one the program does not export fails here.
    const struct
    {
        const char* modul;
        const char* eingang;
    } module[] = {{"norvana_medien", "norvana_medien_rtc"},
                  {"norvana_qpdf", "norvana_qpdf_info_setzen"},
                  {"norvana_pdf", "norvana_pdf_teile"},
                  {"norvana_krypto", "norvana_krypto_versiegeln"},
                  {"norvana_geheim", "norvana_geheim_lesen"}};
    for (const auto& m : module) {
        QString grund;
        const bool da = Zusatzmodul::funktion(QLatin1String(m.modul), m.eingang, &grund) != nullptr;
        zeile(da,
              QStringLiteral("module %1%2").arg(QLatin1String(m.modul), da ? QString() : QStringLiteral(": ") + grund));
        fehler += da ? 0 : 1;
    }
    try {
        const QByteArray versiegelt =
            aesGcmVersiegeln(QByteArrayLiteral("Probe"), QByteArray(32, '\x11'), QByteArray(12, '\x22'));
        zeile(!versiegelt.isEmpty(), QStringLiteral("sealing"));
        fehler += versiegelt.isEmpty() ? 1 : 0;
    } catch (const std::exception& e) {
        zeile(false, QStringLiteral("sealing: ") + QString::fromUtf8(e.what()));
        ++fehler;
    }
    QByteArray schild;
    try {
        NamensschildDaten d;
        d.verein = QStringLiteral("Verein");
        d.vornamen = QStringLiteral("Erika");
        d.nachname = QStringLiteral("Probe");
        d.amt = QStringLiteral("Mitglied");
        d.sprachen = {QStringLiteral("de")};
        schild = QCoro::waitFor(namensschildPdf(d, false, false, NsSaison::sommer));
        zeile(schild.startsWith("%PDF"), QStringLiteral("name badge (%1 bytes)").arg(schild.size()));
        fehler += schild.startsWith("%PDF") ? 0 : 1;
    } catch (const std::exception& e) {
        zeile(false, QStringLiteral("name badge: ") + QString::fromUtf8(e.what()));
        ++fehler;
    }
    if (!schild.isEmpty()) {
        QString grund;
        const pdf::Teile* teile = pdf::teile(&grund);
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("schild.pdf"));
        QFile f(datei);
        const bool geschrieben = ordner.isValid() && f.open(QIODevice::WriteOnly) && f.write(schild) == schild.size();
        f.close();
        std::unique_ptr<PdfOeffner> oeffner = teile && geschrieben ? teile->oeffner() : nullptr;
        std::unique_ptr<PdfSeiten> seiten = oeffner ? oeffner->oeffnen(datei, grund) : nullptr;
        const bool offen = seiten && seiten->anzahl() >= 1;
        zeile(offen,
              QStringLiteral("PDF opened%1")
                  .arg(offen ? QStringLiteral(" (%1 pages)").arg(seiten->anzahl()) : QStringLiteral(": ") + grund));
        fehler += offen ? 0 : 1;
    }
    return fehler == 0 ? 0 : 1;
}

} // namespace norvana
