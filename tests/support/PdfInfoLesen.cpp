// Apart from the tests: qpdf's headers only here (see norvana_qpdf_quellen).
#include "PdfInfoLesen.h"

// qpdf 11: its pointers as std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <exception>

namespace norvana::test {

PdfInfoFelder pdfInfoLesen(const QByteArray& pdf)
{
    PdfInfoFelder felder;
    try {
        QPDF q;
        q.setSuppressWarnings(true);
        q.processMemoryFile("dokument.pdf", pdf.constData(), static_cast<size_t>(pdf.size()));
        QPDFObjectHandle info = q.getTrailer().getKey("/Info");
        if (!info.isDictionary())
            return felder;
        const auto text = [&info](const char* schluessel) {
            QPDFObjectHandle wert = info.getKey(schluessel);
            return wert.isString() ? QString::fromStdString(wert.getUTF8Value()) : QString();
        };
        felder.gefunden = true;
        felder.titel = text("/Title");
        felder.autor = text("/Author");
        felder.erstellt = text("/CreationDate");
    } catch (const std::exception&) {
    }
    return felder;
}

} // namespace norvana::test
