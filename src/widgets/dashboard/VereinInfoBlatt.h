#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace norvana {

class ListenEintrag;
class UpdatePruefung;

// The association's sheet behind the action bar's information tile: its
// legal and membership pages, the installed version and the update search.
// The application rows follow the update check's flags.
class VereinInfoBlatt : public QWidget
{
    Q_OBJECT
public:
    struct Verweis
    {
        const char* icon;
        // Shown as is in every language.
        const char* label;
        QString adresse;
    };
    static QList<Verweis> verweise();

    VereinInfoBlatt(UpdatePruefung* pruefung, std::function<void()> updatesSuchen, QWidget* parent = nullptr);

    // The notice before the subtitle, with this year.
    static QString vermerk();

private:
    void appZeilenBauen();

    QPointer<UpdatePruefung> m_pruefung;
    std::function<void()> m_updatesSuchen;
    QVBoxLayout* m_app;
};

// Opens the sheet over kontext; its update search closes the sheet and runs
// the check with kontext, so the check's snack bars appear there. Completes
// when the sheet closes.
QCoro::Task<> zeigeVereinInfo(QPointer<QWidget> kontext, UpdatePruefung* pruefung);

} // namespace norvana
