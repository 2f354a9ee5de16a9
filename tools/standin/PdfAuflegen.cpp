// Apart from the endpoints: qpdf's headers only here (see norvana_qpdf_quellen).
#include "PdfAuflegen.h"

// qpdf 11: its pointers as std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <string>
#include <vector>

namespace norvana::standin {

QByteArray auflegen(const QByteArray& original, int seite, const QByteArray& auflage)
{
    try {
        QPDF dok;
        dok.setSuppressWarnings(true);
        dok.processMemoryFile("dokument.pdf", original.constData(), static_cast<size_t>(original.size()));
        QPDF oben;
        oben.setSuppressWarnings(true);
        oben.processMemoryFile("unterschrift.pdf", auflage.constData(), static_cast<size_t>(auflage.size()));
        QPDFPageDocumentHelper seiten(dok);
        seiten.pushInheritedAttributesToPage();
        std::vector<QPDFPageObjectHelper> alle = seiten.getAllPages();
        std::vector<QPDFPageObjectHelper> auflageSeiten = QPDFPageDocumentHelper(oben).getAllPages();
        if (seite < 1 || static_cast<size_t>(seite) > alle.size() || auflageSeiten.empty())
            return {};
        QPDFPageObjectHelper ziel = alle[static_cast<size_t>(seite - 1)];
        QPDFObjectHandle form = dok.copyForeignObject(auflageSeiten.front().getFormXObjectForPage());
        QPDFObjectHandle mittel = ziel.getAttribute("/Resources", true);
        if (!mittel.isDictionary()) {
            mittel = QPDFObjectHandle::newDictionary();
            ziel.getObjectHandle().replaceKey("/Resources", mittel);
        }
        if (!mittel.getKey("/XObject").isDictionary())
            mittel.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
        int ab = 0;
        const std::string name = mittel.getUniqueResourceName("/Unterschrift", ab);
        mittel.getKey("/XObject").replaceKey(name, form);
        const std::string zeichnen =
            ziel.placeFormXObject(form, name, ziel.getTrimBox().getArrayAsRectangle(), true, true, true);
        // The original's drawing state ends before the signature starts.
        ziel.addPageContents(QPDFObjectHandle::newStream(&dok, "q\n"), true);
        ziel.addPageContents(QPDFObjectHandle::newStream(&dok, "\nQ\n" + zeichnen), false);
        QPDFWriter schreiber(dok);
        schreiber.setOutputMemory();
        schreiber.write();
        const std::shared_ptr<Buffer> puffer = schreiber.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(puffer->getBuffer()),
                          static_cast<qsizetype>(puffer->getSize()));
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace norvana::standin
