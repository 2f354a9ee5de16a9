#pragma once

#include "utils/Zahlcode.h"

#include <QString>
#include <QWidget>
#include <optional>

namespace norvana {

// The QR code of a check-in payload, drawn byte for byte (error-correction
// level M, 8-bit mode): black modules on white, side by side pixels, no text.
class CheckinQr : public QWidget
{
    Q_OBJECT
public:
    CheckinQr(const QString& payload, int seite, QWidget* parent = nullptr);

    const QString& payload() const { return m_payload; }
    void setPayload(const QString& payload);
    void setSeite(int seite);
    int seite() const { return m_seite; }

    QSize sizeHint() const override { return {m_seite, m_seite}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_payload;
    int m_seite;
    std::optional<QrMatrix> m_matrix;
};

} // namespace norvana
