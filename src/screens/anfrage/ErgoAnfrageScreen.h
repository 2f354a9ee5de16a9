#pragma once

#include "screens/anfrage/AnfrageScreen.h"

#include <QCoroTask>
#include <optional>

namespace norvana {

class ApiService;

// The ergotherapy request screen: the open question, else where the search stands.
class ErgoAnfrageScreen : public AnfrageScreen
{
    Q_OBJECT
public:
    ErgoAnfrageScreen(ApiService* api, MitgliedAufgabe aufgabe, QWidget* parent = nullptr);

    // Pushes the screen (a full-screen dialog while a question is open); true
    // when an answer changed the task.
    static QCoro::Task<std::optional<bool>> oeffnen(QWidget* kontext, ApiService* api, MitgliedAufgabe aufgabe);

    // The task whose ergotherapy screen is open, so that no second one opens.
    static std::optional<qint64> offeneAufgabeId;

    static AnfrageArt art(ApiService* api);

protected:
    QString _schluessel() const override;
    QList<QWidget*> _inhalt(const QString& schluessel) override;
    QList<QWidget*> _knoepfe(const QString& schluessel) override;
    std::optional<int> _frageNummer(const QString& code) const override;
    QString _frageText(const QString& code) const override;
    QWidget* _kindBand() const override;
    bool _frageOffen() const override;

private:
    QList<QWidget*> _stand(const QString& schluessel);
    QList<std::pair<QString, QString>> _wannOptionen() const;

    QStringList m_wann;
};

// The marker of the radiology kind, read by the dashboard; its screen takes
// it over.
class RadAnfrageScreen
{
public:
    static std::optional<qint64> offeneAufgabeId;
};

} // namespace norvana
