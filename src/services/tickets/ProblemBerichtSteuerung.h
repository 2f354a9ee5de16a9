#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

namespace norvana {

class ApiService;

// Sending a problem report: one at a time, and none more once one has gone
// until the screen lets go (it leaves after the thanks).
class ProblemBerichtSteuerung : public QObject
{
    Q_OBJECT
public:
    explicit ProblemBerichtSteuerung(ApiService& api, QObject* parent = nullptr);
    // Over the program's REST client.
    static std::unique_ptr<ProblemBerichtSteuerung> standard();

    bool sendet() const { return m_sendet; }

    // True when the server took the report; then sendet stays until freigeben().
    // A call while one runs sends nothing and is false.
    QCoro::Task<bool> senden(QString beschreibung);
    void freigeben();

signals:
    void geaendert();

private:
    QPointer<ApiService> m_api;
    bool m_sendet = false;
};

} // namespace norvana
