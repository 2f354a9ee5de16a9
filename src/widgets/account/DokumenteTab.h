#pragma once

#include "models/account/Dokumente.h"

#include <QColor>
#include <QCoroTask>
#include <QWidget>
#include <optional>

class QScrollArea;

namespace norvana {

// The documents tab of the profile: what the board provided for the member,
// each downloadable (one at a time) into the downloads folder, with an offer
// to open the saved file.
class DokumenteTab : public QWidget
{
    Q_OBJECT
public:
    explicit DokumenteTab(QWidget* parent = nullptr);

    QCoro::Task<> _loadDokumente();
    QCoro::Task<> _downloadDokument(Dokument dokument);

    static QString _getExtension(const QString& dateiname);
    static QString _formatFilesize(qint64 n);
    static QString _formatDate(const std::optional<QString>& text);
    static QString _extensionIcon(const QString& endung);
    static QColor _extensionColor(const QWidget* kontext, const QString& endung);
    // The part after the last "/" or "\", without "..".
    static QString _sichererName(const QString& name);
    // Kinds that may be opened after saving (the others are only saved).
    static bool _oeffenbar(const QString& endung);

    bool isLoading() const { return m_laedt; }
    std::optional<qint64> laedtHerunter() const { return m_download; }
    // The path of the last saved file (for the open action).
    const QString& gespeichert() const { return m_gespeichert; }

private:
    void aufbauen();
    QWidget* _buildDokumentCard(const Dokument& d);
    void _showSnackBar(const QString& text);

    bool m_laedt = true;
    std::optional<QString> m_fehler;
    Dokumente m_daten;
    std::optional<qint64> m_download;
    bool m_laeuft = false;
    QString m_gespeichert;
    quint64 m_lauf = 0;
    QScrollArea* m_scroll;
};

} // namespace norvana
