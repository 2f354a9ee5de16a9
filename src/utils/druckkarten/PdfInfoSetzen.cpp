// Built as the module norvana_qpdf: qpdf and the ten libraries it brings (GnuTLS among them)
// load with the first printed card, not at start-up (see KartenDruck.cpp).
#include "utils/druckkarten/PdfInfo.h"

#include "utils/Fehler.h"

// qpdf 11: its pointers as std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace norvana {

QByteArray pdfInfoMitQpdf(const QByteArray& pdf, const QString& autor, const QDateTime& erstellt)
{
    try {
        QPDF dok;
        dok.setSuppressWarnings(true);
        dok.processMemoryFile("dokument.pdf", pdf.constData(), static_cast<size_t>(pdf.size()));
        QPDFObjectHandle trailer = dok.getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        if (!info.isDictionary()) {
            info = dok.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(autor.toStdString()));
        info.replaceKey("/CreationDate", QPDFObjectHandle::newString(pdfDatum(erstellt).toStdString()));
        QPDFObjectHandle box = QPDFObjectHandle::newArray();
        for (const double v : {0.0, 0.0, kA4Breite, kA4Hoehe})
            box.appendItem(QPDFObjectHandle::newReal(v, 4));
        for (QPDFPageObjectHelper seite : QPDFPageDocumentHelper(dok).getAllPages()) {
            seite.getObjectHandle().replaceKey("/MediaBox", box);
            seite.getObjectHandle().removeKey("/CropBox");
        }
        QPDFWriter schreiber(dok);
        schreiber.setOutputMemory();
        schreiber.write();
        const std::shared_ptr<Buffer> puffer = schreiber.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(puffer->getBuffer()),
                          static_cast<qsizetype>(puffer->getSize()));
    } catch (const std::exception& e) {
        throw Fehler(QStringLiteral("PDF: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace norvana

#ifndef NORVANA_MODULE_DIREKT
using PdfInfoSetzen = QByteArray (*)(const QByteArray&, const QString&, const QDateTime&);

// The module's entry point hands out the function itself, so that its C++ signature is kept.
extern "C" [[gnu::visibility("default")]] PdfInfoSetzen norvana_qpdf_info_setzen()
{
    return &norvana::pdfInfoMitQpdf;
}
#endif
