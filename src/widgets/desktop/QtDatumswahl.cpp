#include "services/platform/Datumswahl.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "utils/AnzeigeOrt.h"
#include "utils/AppColorsX.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QPointer>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QToolButton>

#include <algorithm>

namespace norvana {

namespace {

// The calendar in the program's look: no week numbers, the month stepped with
// the chevrons of the icon font on the dialog's surface, every day in the text
// colour (the weekend is not red), the marked day in the primary colour.
void kalenderGestalten(QCalendarWidget* kalender)
{
    const AppColors& c = AppColorsX::colors(kalender);
    kalender->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    kalender->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    QTextCharFormat tag;
    tag.setForeground(c.textPrimary);
    for (const Qt::DayOfWeek d : {Qt::Saturday, Qt::Sunday})
        kalender->setWeekdayTextFormat(d, tag);
    QTextCharFormat kopf;
    kopf.setForeground(c.textSecondary);
    kopf.setFontWeight(QFont::DemiBold);
    kalender->setHeaderTextFormat(kopf);
    QPalette pal = kalender->palette();
    pal.setColor(QPalette::Base, c.surface);
    pal.setColor(QPalette::AlternateBase, c.surface);
    pal.setColor(QPalette::Window, c.surface);
    pal.setColor(QPalette::Text, c.textPrimary);
    // The calendar draws the days of the months before and after in the disabled text colour:
    // dimmer than the month's own, still readable.
    pal.setColor(QPalette::Disabled, QPalette::Text, c.textSecondary);
    pal.setColor(QPalette::WindowText, c.textPrimary);
    pal.setColor(QPalette::Highlight, c.primary);
    pal.setColor(QPalette::HighlightedText, QColor(Qt::white));
    kalender->setPalette(pal);
    // The style gives lists one text colour when it polishes them: polished first, then dimmed.
    for (QAbstractItemView* tage : kalender->findChildren<QAbstractItemView*>()) {
        tage->ensurePolished();
        QPalette tp = tage->palette();
        tp.setColor(QPalette::Disabled, QPalette::Text, c.textSecondary);
        tage->setPalette(tp);
    }
    if (QWidget* leiste = kalender->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"))) {
        QPalette lp = leiste->palette();
        // The bar is filled with the highlight colour: here the dialog's surface.
        lp.setColor(QPalette::Highlight, c.surface);
        lp.setColor(QPalette::Window, c.surface);
        lp.setColor(QPalette::ButtonText, c.textPrimary);
        lp.setColor(QPalette::HighlightedText, c.textPrimary);
        lp.setColor(QPalette::WindowText, c.textPrimary);
        leiste->setPalette(lp);
    }
    const struct
    {
        const char* name;
        const char* icon;
    } pfeile[] = {{"qt_calendar_prevmonth", "chevron_left"}, {"qt_calendar_nextmonth", "chevron_right"}};
    for (const auto& pf : pfeile)
        if (auto* k = kalender->findChild<QToolButton*>(QLatin1String(pf.name))) {
            k->setIcon(MaterialIcons::icon(QLatin1String(pf.icon), &AppColors::textPrimary));
            k->setIconSize(QSize(24, 24));
            k->setAutoRaise(true);
        }
}

// A new page (a typed year, a month stepped) takes the marked day along: the same day and month
// where that page has it, else its last day, within the range.
void tagMitnehmen(QCalendarWidget* kalender, int jahr, int monat)
{
    const QDate alt = kalender->selectedDate();
    if (!alt.isValid() || (alt.year() == jahr && alt.month() == monat))
        return;
    const QDate erster(jahr, monat, 1);
    if (!erster.isValid())
        return;
    const QDate neu(jahr, monat, std::min(alt.day(), erster.daysInMonth()));
    kalender->setSelectedDate(std::clamp(neu, kalender->minimumDate(), kalender->maximumDate()));
}

// The day shown: a year still being typed counts as given.
QDate gezeigterTag(QCalendarWidget* kalender)
{
    auto* jahr = kalender->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
    if (jahr && jahr->isVisible() && jahr->hasAcceptableInput() && jahr->value() != kalender->yearShown())
        kalender->setCurrentPage(jahr->value(), kalender->monthShown());
    return kalender->selectedDate();
}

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
        kalenderGestalten(kalender);
        QObject::connect(kalender, &QCalendarWidget::currentPageChanged, kalender,
                         [kalender](int jahr, int monat) { tagMitnehmen(kalender, jahr, monat); });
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
                Navigator::schliessen(self, QVariant(gezeigterTag(kalender)));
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
