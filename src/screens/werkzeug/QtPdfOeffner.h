#pragma once

#include "services/werkzeuge/PdfOeffner.h"

namespace norvana {

// The tools' PDF opener over Qt Pdf.
class QtPdfOeffner final : public PdfOeffner
{
public:
    std::unique_ptr<PdfSeiten> oeffnen(const QString& pfad, QString& grund) override;
};

} // namespace norvana
