#pragma once

#include "models/vollmacht/KkVollmachtAnfrage.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <optional>

namespace norvana {

class ApiService;

// The refusal of a power-of-attorney request without its view: the ticked
// reasons, the sending and too-late flags and the error, and the post.
class KkVollmachtAblehnung : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxFreitext = 500;

    KkVollmachtAblehnung(ApiService* api, qint64 id, QObject* parent = nullptr);

    bool angekreuzt(const QString& code) const { return m_angekreuzt.contains(code); }
    void setzeGrund(const QString& code, bool ja);
    // The ticked codes in the fixed order of the reasons, not in the order of ticking.
    QStringList gruende() const;
    bool sendet() const { return m_sendet; }
    bool zuSpaet() const { return m_zuSpaet; }
    bool fehler() const { return m_fehler; }

    // Posts the refusal: abgelehnt when the server accepted it; none otherwise
    // (the too-late view or the error line follow from the flags).
    QCoro::Task<std::optional<KkAblehnenErgebnis>> senden(QString freitext);

signals:
    void geaendert();

private:
    ApiService* m_api;
    qint64 m_id;
    QStringList m_angekreuzt;
    bool m_sendet = false;
    bool m_zuSpaet = false;
    bool m_fehler = false;
};

} // namespace norvana
