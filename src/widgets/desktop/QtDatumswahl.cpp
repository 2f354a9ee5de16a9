#include "services/platform/Datumswahl.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/Navigator.h"
#include "utils/AnzeigeOrt.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QPointer>

namespace norvana {

namespace {

// A toolkit dialog with the calendar; OK answers the marked day.
class QtDatumswahl final : public Datumswahl
{
public:
    QCoro::Task<std::optional<QDate>> waehlen(QWidget* kontext, QDate anfang, QDate erster, QDate letzter,
                                              QString titel, std::optional<QLocale> locale) override
    {
        Navigator* nav = Navigator::von(kontext);
        if (!nav)
            co_return std::nullopt;
        const AppLocalizations* l10n = AppLocalizations::of();
        auto* dialog = new MaterialDialog(titel);
        dialog->setObjectName(QStringLiteral("datumswahl"));
        auto* kalender = new QCalendarWidget;
        kalender->setObjectName(QStringLiteral("datumswahl-kalender"));
        kalender->setLocale(anzeigeOrt(locale.value_or(QLocale())));
        kalender->setDateRange(erster, letzter);
        kalender->setSelectedDate(std::clamp(anfang, erster, letzter));
        kalender->setGridVisible(false);
        // Its days are announced by the dialog's title (or "choose a date").
        const QString name = !titel.isEmpty() ? titel : l10n ? l10n->selectDateLabel() : QString();
        kalender->setAccessibleName(name);
        for (QWidget* teil : kalender->findChildren<QAbstractItemView*>())
            teil->setAccessibleName(name);
        dialog->setInhalt(kalender);
        dialog->addAktion(l10n ? l10n->cancel() : QStringLiteral("Abbrechen"));
        Knopf* ok = dialog->addAktion(l10n ? l10n->qtOk() : QStringLiteral("OK"), Knopf::Art::text, {}, false);
        QPointer<MaterialDialog> self(dialog);
        QObject::connect(ok, &Knopf::clicked, dialog, [self, kalender] {
            if (self)
                Navigator::schliessen(self, QVariant(kalender->selectedDate()));
        });
        QObject::connect(kalender, &QCalendarWidget::activated, dialog, [self](QDate tag) {
            if (self)
                Navigator::schliessen(self, QVariant(tag));
        });
        auto t = nav->push<QDate>(dialog, Route::dialog());
        const std::optional<QDate> tag = co_await t;
        if (!tag || !tag->isValid())
            co_return std::nullopt;
        co_return *tag;
    }
};

} // namespace

std::unique_ptr<Datumswahl> Datumswahl::standard()
{
    return std::make_unique<QtDatumswahl>();
}

} // namespace norvana
