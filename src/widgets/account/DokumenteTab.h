#pragma once

#include "models/account/Dokumente.h"

#include <QColor>
#include <QCoroTask>
#include <QWidget>
#include <optional>

class QScrollArea;

namespace norvana {

class ProfilSteuerung;

// The documents tab of the profile: what the board provided for the member,
// each downloadable (one at a time) into the downloads folder, with an offer
// to open the saved file.
class DokumenteTab : public QWidget
{
    Q_OBJECT
public:
    // Shows the documents of the profile's controller; without one it makes its own.
    explicit DokumenteTab(QWidget* parent = nullptr);
    explicit DokumenteTab(ProfilSteuerung* steuerung, QWidget* parent = nullptr);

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

    bool isLoading() const;
    std::optional<qint64> laedtHerunter() const;
    // The path of the last saved file (for the open action).
    const QString& gespeichert() const { return m_gespeichert; }

private:
    void aufbauen();
    QWidget* _buildDokumentCard(const Dokument& d);
    void _showSnackBar(const QString& text);

    ProfilSteuerung* m_steuerung;
    QString m_gespeichert;
    QScrollArea* m_scroll;
};

} // namespace norvana
