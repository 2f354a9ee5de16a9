#include "widgets/account/PersonalDataDialog.h"

#include "l10n/AppLocalizations.h"
#include "models/account/PersoenlicheDaten.h"
#include "services/Dienste.h"
#include "services/account/ProfilSteuerung.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Tastatur.h"
#include "toolkit/TextFeld.h"
#include "toolkit/Trennlinie.h"
#include "toolkit/Typo.h"
#include "utils/account/NamensZeichen.h"
#include "widgets/IconFeld.h"
#include "widgets/account/DialogEcken.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace norvana {

namespace {

constexpr int kBreite = 500;

enum Feld { vorname, nachname, strasse, hausnummer, plz, ort, mobil, festnetz };

struct FeldArt
{
    const char* key;
    const char* icon;
};

const FeldArt kFeldArten[PersonalDataDialog::kFelder] = {
    {"personal-vorname", "person"},   {"personal-nachname", "person_outline"},
    {"personal-strasse", "home"},     {"personal-hausnummer", "numbers"},
    {"personal-plz", "pin_drop"},     {"personal-ort", "location_city"},
    {"personal-mobil", "smartphone"}, {"personal-festnetz", "phone"},
};

// Every name split at single blanks, as the display name is written.
QStringList teile(const QString& name)
{
    return name.split(QLatin1Char(' '));
}

} // namespace

PersonalDataDialog::PersonalDataDialog(QString name, QString mitgliedernummer, QWidget* parent)
    : QWidget(parent), m_name(std::move(name)), m_mitgliedernummer(std::move(mitgliedernummer)),
      m_steuerung(ProfilSteuerung::ausDiensten(m_mitgliedernummer, this))
{
    setObjectName(QStringLiteral("personal-daten"));
    dialogEckenRunden(this);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    aussen->addWidget(scroll);
    m_inhalt = new QWidget;
    scroll->setWidget(m_inhalt);
    auto* spalte = new QVBoxLayout(m_inhalt);
    spalte->setContentsMargins(24, 24, 24, 24);
    spalte->setSpacing(16);

    // Header: icon, title and subtitle, close.
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(12);
    auto* iconBox = new IconFeld(QStringLiteral("person"), 48, 28, 12, &FarbSchema::primary, 0.1, &FarbSchema::primary);
    kopf->addWidget(iconBox);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    m_titel = Typo::textZeile(this, {20, QFont::Bold, &AppColors::textPrimary}, "personal-titel");
    m_untertitel = Typo::textZeile(this, {13, QFont::Normal, &AppColors::textSecondary}, "personal-untertitel");
    texte->addWidget(m_titel);
    texte->addWidget(m_untertitel);
    kopf->addLayout(texte, 1);
    m_schliessen = new IconKnopf(QStringLiteral("close"));
    m_schliessen->setObjectName(QStringLiteral("personal-schliessen"));
    kopf->addWidget(m_schliessen, 0, Qt::AlignTop);
    spalte->addLayout(kopf);
    spalte->addWidget(new Trennlinie);

    m_stapel = new QStackedWidget;
    // Loading.
    auto* laden = new QWidget;
    auto* ladenLage = new QVBoxLayout(laden);
    ladenLage->setContentsMargins(0, 32, 0, 32);
    ladenLage->setSpacing(12);
    auto* ring = new Fortschrittsring(40);
    ring->setObjectName(QStringLiteral("personal-laedt"));
    ladenLage->addWidget(ring, 0, Qt::AlignHCenter);
    m_laedtText = Typo::textZeile(laden, {14, QFont::Normal, &AppColors::textSecondary});
    m_laedtText->setAlignment(Qt::AlignHCenter);
    ladenLage->addWidget(m_laedtText);
    m_stapel->addWidget(laden);

    // The form.
    auto* form = new QWidget;
    auto* formLage = new QVBoxLayout(form);
    formLage->setContentsMargins(0, 0, 0, 0);
    formLage->setSpacing(16);

    m_fehlerZeile = new QWidget;
    m_fehlerZeile->setObjectName(QStringLiteral("personal-ladefehler"));
    auto* fehlerLage = new QHBoxLayout(m_fehlerZeile);
    fehlerLage->setContentsMargins(0, 0, 0, 0);
    fehlerLage->setSpacing(8);
    fehlerLage->addWidget(new Icon(QStringLiteral("error_outline"), 20, &AppColors::error));
    m_fehlerText = Typo::textZeile(m_fehlerZeile, {14, QFont::Medium, &AppColors::error}, "personal-ladefehler-text");
    fehlerLage->addWidget(m_fehlerText, 1);
    m_wiederholen = new Knopf({}, Knopf::Art::text);
    m_wiederholen->setObjectName(QStringLiteral("personal-retry"));
    m_wiederholen->setIconName(QStringLiteral("refresh"));
    fehlerLage->addWidget(m_wiederholen);
    formLage->addWidget(m_fehlerZeile);

    for (int i = 0; i < kFelder; ++i) {
        m_felder[i] = new TextFeld;
        m_felder[i]->setObjectName(QString::fromLatin1(kFeldArten[i].key));
        m_felder[i]->setPrefixIcon(QString::fromLatin1(kFeldArten[i].icon));
    }
    for (int i : {vorname, nachname})
        m_felder[i]->zeile()->setValidator(new ZeichenFilter(ZeichenFilter::Art::name, -1, m_felder[i]));
    m_felder[plz]->zeile()->setValidator(new ZeichenFilter(ZeichenFilter::Art::ziffern, 6, m_felder[plz]));
    m_felder[plz]->zeile()->setInputMethodHints(Qt::ImhDigitsOnly);
    m_felder[plz]->setFixedWidth(130);
    for (int i : {mobil, festnetz})
        m_felder[i]->zeile()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_felder[mobil]->setHinweis(QStringLiteral("+49 151 23456789"));
    m_felder[festnetz]->setHinweis(QStringLiteral("+49 30 1234567"));

    auto zeile = [&](std::initializer_list<std::pair<int, int>> felder) {
        auto* z = new QHBoxLayout;
        z->setSpacing(16);
        for (const auto& [i, anteil] : felder)
            z->addWidget(m_felder[i], anteil);
        formLage->addLayout(z);
    };
    zeile({{vorname, 1}, {nachname, 1}});
    zeile({{strasse, 3}, {hausnummer, 1}});
    zeile({{plz, 0}, {ort, 1}});
    zeile({{mobil, 1}, {festnetz, 1}});

    formLage->addSpacing(8);
    m_speichern = new Knopf(QStringLiteral("Daten speichern"));
    m_speichern->setObjectName(QStringLiteral("personal-speichern"));
    m_speichern->setFixedHeight(48);
    auto* knopfLage = new QHBoxLayout(m_speichern);
    knopfLage->setContentsMargins(0, 0, 0, 0);
    m_speichertRing = new Fortschrittsring(20);
    m_speichertRing->setStrich(2);
    m_speichertRing->setFarbe(QColor(Qt::white));
    m_speichertRing->setObjectName(QStringLiteral("personal-speichert"));
    knopfLage->addWidget(m_speichertRing, 0, Qt::AlignCenter);
    formLage->addWidget(m_speichern);
    m_stapel->addWidget(form);
    spalte->addWidget(m_stapel);
    spalte->addStretch(1);

    connect(m_schliessen, &IconKnopf::clicked, this, [this] { Navigator::schliessen(this); });
    Tastatur::alsWegZurueck(m_schliessen);
    connect(m_wiederholen, &Knopf::clicked, this, [this] { _loadProfileData(); });
    connect(m_speichern, &Knopf::clicked, this, [this] { _saveData(); });
    connect(m_steuerung, &ProfilSteuerung::persoenlichGeaendert, this, [this] { aktualisieren(); });
    retranslate();
    aktualisieren();
    _loadProfileData();
}

bool PersonalDataDialog::isLoading() const
{
    return m_steuerung->persoenlich().laedt;
}

bool PersonalDataDialog::isSaving() const
{
    return m_steuerung->speichert();
}

PersonalDataDialog* PersonalDataDialog::zeigen(QWidget* kontext, const QString& name, const QString& mitgliedernummer)
{
    Navigator* nav = Navigator::von(kontext);
    if (!nav)
        return nullptr;
    auto* dialog = new PersonalDataDialog(name, mitgliedernummer);
    Route route = Route::dialog(true);
    route.maxBreite = kBreite;
    nav->push(dialog, route);
    return dialog;
}

QCoro::Task<> PersonalDataDialog::_loadProfileData()
{
    QPointer<PersonalDataDialog> self(this);
    auto laden = m_steuerung->persoenlichLaden();
    co_await laden;
    // A newer load fills the form when it ends.
    if (!self || m_steuerung->persoenlich().laedt)
        co_return;
    const std::optional<PersoenlicheDaten>& daten = m_steuerung->persoenlich().daten;
    if (!daten) {
        _fallbackNameSplit();
        co_return;
    }
    const QString werte[kFelder] = {daten->vorname, daten->nachname, daten->strasse,      daten->hausnummer,
                                    daten->plz,     daten->ort,      daten->telefonMobil, daten->telefonFix};
    for (int i = 0; i < kFelder; ++i) {
        // The filter is for typing and pasting: a stored name is shown as stored.
        QLineEdit* zeile = m_felder[i]->zeile();
        QPointer<const QValidator> filter = zeile->validator();
        zeile->setValidator(nullptr);
        m_felder[i]->setText(werte[i]);
        zeile->setValidator(filter);
    }
    m_geladenerVorname = m_felder[vorname]->text();
    m_geladenerNachname = m_felder[nachname]->text();
    m_geladen = true;
    aktualisieren();
}

void PersonalDataDialog::_fallbackNameSplit()
{
    const QStringList t = teile(m_name);
    if (t.size() < 2) {
        m_felder[nachname]->setText(m_name);
    } else {
        m_felder[vorname]->setText(t.first());
        m_felder[nachname]->setText(t.mid(1).join(QLatin1Char(' ')));
    }
    m_geladenerVorname = m_felder[vorname]->text();
    m_geladenerNachname = m_felder[nachname]->text();
    aktualisieren();
}

bool PersonalDataDialog::pruefen()
{
    const AppLocalizations& l = AppLocalizations::get(this);
    auto fehler = [&](int i, const QString& leer, const QString& geladen) -> QString {
        const QString text = m_felder[i]->text().trimmed();
        if (text.isEmpty())
            return leer;
        if (text != geladen.trimmed() && !namensMuster().match(text).hasMatch())
            return l.nameOnlyLetters();
        return {};
    };
    const QString v = fehler(vorname, l.pleaseEnterFirstName(), m_geladenerVorname);
    const QString n = fehler(nachname, l.pleaseEnterLastName(), m_geladenerNachname);
    m_felder[vorname]->setFehler(v);
    m_felder[nachname]->setFehler(n);
    return v.isEmpty() && n.isEmpty();
}

PersonalDataDialog::~PersonalDataDialog()
{
    m_steuerung->nachlaufen(Dienste::vorhanden<MitgliedSitzung>());
}

QCoro::Task<> PersonalDataDialog::_saveData()
{
    if (!m_geladen || isSaving() || !pruefen())
        co_return;
    QPointer<PersonalDataDialog> self(this);
    PersoenlicheDaten d;
    QString* ziele[kFelder] = {&d.vorname, &d.nachname, &d.strasse,      &d.hausnummer,
                               &d.plz,     &d.ort,      &d.telefonMobil, &d.telefonFix};
    for (int i = 0; i < kFelder; ++i)
        *ziele[i] = m_felder[i]->text();
    auto senden = m_steuerung->persoenlichSpeichern(std::move(d), this);
    const std::optional<SpeicherErgebnis> ergebnis = co_await senden;
    if (!self || !ergebnis)
        co_return;
    const AppLocalizations& l = AppLocalizations::get(this);
    SnackBar bar;
    bar.dauerMs = 4000;
    bar.textFarbe = &AppColors::onSolid;
    bar.hintergrund = &AppColors::errorSolid;
    bar.schluessel = QStringLiteral("personal-meldung");
    if (ergebnis->gespeichert) {
        bar.text = l.dataSavedSuccess();
        bar.hintergrund = &AppColors::successSolid;
        SnackBarHost::zeigen(this, std::move(bar));
        emit gespeichert();
        Navigator::schliessen(this);
        co_return;
    }
    bar.text = ergebnis->fehler->text(l, l.errorSaving());
    SnackBarHost::zeigen(this, std::move(bar));
}

void PersonalDataDialog::aktualisieren()
{
    const bool laedt = isLoading();
    const bool speichert = isSaving();
    m_stapel->setCurrentIndex(laedt ? 0 : 1);
    m_fehlerZeile->setVisible(!laedt && !m_geladen);
    m_speichern->setEnabled(m_geladen && !speichert);
    m_speichertRing->setVisible(speichert);
    m_speichern->setText(speichert ? QString() : QStringLiteral("Daten speichern"));
    // The form (and the error row above it) may need more height than the spinner had.
    updateGeometry();
}

void PersonalDataDialog::retranslate()
{
    const AppLocalizations& l = AppLocalizations::get(this);
    m_titel->setText(l.personalData());
    m_untertitel->setText(l.personalDataSubtitle());
    m_laedtText->setText(l.dataLoadingText());
    m_fehlerText->setText(l.errorLoading());
    m_wiederholen->setText(l.retry());
    m_schliessen->setToolTip(l.close());
    const QString labels[kFelder] = {l.firstNameLabel(),   l.lastNameLabel(),     l.streetLabel(),
                                     l.houseNumberLabel(), l.postalCodeLabel(),   l.cityLabel(),
                                     l.phoneMobileLabel(), l.phoneLandlineLabel()};
    for (int i = 0; i < kFelder; ++i)
        m_felder[i]->setLabel(labels[i]);
}

QSize PersonalDataDialog::sizeHint() const
{
    return QSize(kBreite, m_inhalt->sizeHint().height());
}

void PersonalDataDialog::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(e);
}

} // namespace norvana
