#pragma once

#include "services/platform/Zwischenablage.h"

namespace norvana::test {

// A clipboard in memory that knows who wrote it last.
class FakeZwischenablage final : public Zwischenablage
{
    Q_OBJECT
public:
    QString text() const override { return m_text; }
    // A copy by the application.
    void setzeText(const QString& text) override;
    bool eigen() const override { return m_eigen; }
    QByteArray bildPng() const override { return m_bild; }
    QStringList dateiPfade() const override { return m_dateien; }

    // A copy in another application.
    void fremdKopieren(const QString& text);
    int schreibvorgaenge() const { return m_schreibvorgaenge; }
    // A picture or files copied in another application.
    void setzeBild(const QByteArray& png) { m_bild = png; }
    void setzeDateien(const QStringList& pfade) { m_dateien = pfade; }

private:
    QString m_text;
    bool m_eigen = false;
    int m_schreibvorgaenge = 0;
    QByteArray m_bild;
    QStringList m_dateien;
};

} // namespace norvana::test
