#include "widgets/account/VerifizierungTab.h"

#include "l10n/AppLocalizations.h"
#include "services/platform/Datumswahl.h"
#include "services/platform/Plattform.h"
#include "services/platform/Zwischenablage.h"
#include "services/verifizierung/VerifizierungTabSteuerung.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "utils/AppColors.h"
#include "utils/AppColorsX.h"
#include "services/account/MitgliedFelder.h"
#include "services/wizard/StaatsangehoerigkeitOptionen.h"
#include "utils/Uhr.h"
#include "widgets/account/VerifizierungFormTeile.h"
#include "widgets/kontakt/KontaktBestaetigung.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace norvana {

namespace {

constexpr QLatin1String kVerifStaat("staatsangehoerigkeit");

const QStringList& verifStufe1Geschlechter()
{
    static const QStringList codes{QStringLiteral("M"), QStringLiteral("W"), QStringLiteral("D"), QStringLiteral("X")};
    return codes;
}

const QStringList& verifStufe1Familienstaende()
{
    static const QStringList keys{QStringLiteral("ledig"),
                                  QStringLiteral("verheiratet"),
                                  QStringLiteral("eingetragene_lebenspartnerschaft"),
                                  QStringLiteral("getrennt_lebend"),
                                  QStringLiteral("geschieden"),
                                  QStringLiteral("verwitwet"),
                                  QStringLiteral("eheaehnliche_gemeinschaft")};
    return keys;
}

// A replaced part leaves the form at once; it goes later, as it may be the sender of the change.
void verifStufe1Weg(QWidget* w)
{
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
}

// A rounded box in one of the notice styles: information, or muted.
class VerifStufe1Kasten : public QWidget
{
public:
    VerifStufe1Kasten(bool gedaempft, QWidget* parent = nullptr) : QWidget(parent), m_gedaempft(gedaempft)
    {
        connect(&Thema::instanz(), &Thema::geaendert, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppColors& c = AppColorsX::colors(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_gedaempft ? c.borderSubtle : c.infoBorder, 1));
        p.setBrush(m_gedaempft ? c.surfaceVariant : c.infoBackground);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }

private:
    bool m_gedaempft;
};

// The birth date: a field that opens the date picker on a tap (or Space and Enter).
class VerifStufe1Datum : public QLineEdit
{
public:
    VerifStufe1Datum(bool editierbar, std::function<void()> tippen) : m_tippen(std::move(tippen))
    {
        setObjectName(QStringLiteral("verif-geburtsdatum"));
        setReadOnly(true);
        setEnabled(editierbar);
        setProperty("nurLesen", !editierbar);
        setCursor(Qt::PointingHandCursor);
        addAction(MaterialIcons::icon(QStringLiteral("cake"), &AppColors::textSecondary), LeadingPosition);
        if (editierbar) {
            QAction* kalender = addAction(
                MaterialIcons::icon(QStringLiteral("calendar_today"), &AppColors::textSecondary), TrailingPosition);
            connect(kalender, &QAction::triggered, this, [this] { m_tippen(); });
        }
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) {
            setFocus(Qt::MouseFocusReason);
            m_tippen();
        }
        e->accept();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            m_tippen();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }

private:
    std::function<void()> m_tippen;
};

// Stage 1, the personal data: the rows are built once per load and editable flag; the
// choices follow the tab's state through aktualisieren().
class VerifStufe1Form : public QWidget
{
public:
    VerifStufe1Form(VerifizierungTab* tab, bool editierbar, KontaktBestaetigung* kontakt, const QString& nummer)
        : m_tab(tab), m_z(tab->zustand()), m_editierbar(editierbar)
    {
        setObjectName(QStringLiteral("verif-stufe-1-form"));
        const AppLocalizations& t = AppLocalizations::get(tab);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        constexpr int klein = 12;
        constexpr int weit = 24;
        const auto feld = [this](const char* key, const QString& label, VerifTastatur art = VerifTastatur::text) {
            return _buildTextField(m_z, QLatin1String(key), m_editierbar, label, art);
        };
        const auto zeile = [l](QWidget* w, int davor) {
            if (l->count() > 0)
                l->addSpacing(davor);
            l->addWidget(w);
        };

        if (kontakt) {
            kontakt->setParent(this);
            zeile(kontakt, 0);
        }
        zeile(_feldPaar(feld("vorname", t.firstNameRequired()), feld("nachname", t.lastNameRequired())), klein);
        zeile(feld("vorname2", t.wizardStufe1aVorname2Label()), klein);
        zeile(feld("vorname3", t.wizardStufe1aVorname3Label()), klein);
        QPointer<VerifStufe1Form> self(this);
        m_datum = new VerifStufe1Datum(m_editierbar, [self] {
            if (self && self->m_editierbar)
                (void)self->_pickGeburtsdatum();
        });
        zeile(_mitEtikett(t.birthDateLabel(), m_datum), klein);
        zeile(_feldPaar(feld("strasse", t.streetRequired()), feld("hausnummer", t.houseNumberRequired()), std::nullopt,
                        3),
              klein);
        zeile(_feldPaar(feld("plz", t.postalCodeLabel(), VerifTastatur::ziffern), feld("ort", t.cityRequired()), 140),
              klein);
        zeile(feld("land", t.wizardStufe1eLandLabel()), klein);

        auto* mobil = new QWidget;
        auto* ml = new QVBoxLayout(mobil);
        ml->setContentsMargins(0, 0, 0, 0);
        ml->setSpacing(4);
        ml->addWidget(feld("telefon_mobil", t.phoneMobileLabel() + QStringLiteral(" *"), VerifTastatur::telefon));
        TextStil notiz = TextStil::bodySmall().mitFarbe(&AppColors::textHint);
        notiz.kursiv = true;
        QLabel* zweck = Typo::textZeile(mobil, notiz, "verif-telefon-zweck");
        zweck->setText(t.phonePurpose());
        ml->addWidget(zweck);
        zeile(mobil, klein);

        zeile(feld("telefon_fix", t.phoneLandlineLabel(), VerifTastatur::telefon), klein);
        zeile(feld("email", t.email(), VerifTastatur::email), klein);
        if (QWidget* mail = _buildVereinsMailZeile(nummer))
            zeile(mail, klein);
        zeile(_feldPaar(feld("geburtsname", t.wizardStufe1aGeburtsnameLabel()),
                        feld("geburtsort", t.wizardStufe1bGeburtsortLabel())),
              weit);
        zeile(_feldPaar(_buildGeschlechtDropdown(), _buildFamilienstandDropdown()), klein);
        zeile(_feldPaar(_buildStaatsangehoerigkeitFeld(), feld("muttersprache", t.wizardStufe1dMutterspracheLabel())),
              weit);
        zeile(_buildAufenthaltsstatusField(), klein);
        if (m_editierbar) {
            QPointer<VerifizierungTab> tabZeiger(tab);
            Knopf* speichern = _buildSaveButton(*tab, [tabZeiger]() -> QCoro::Task<> {
                return _speichernUndMelden(tabZeiger, [tabZeiger]() -> QCoro::Task<std::optional<VerifMeldung>> {
                    return tabZeiger->zustand()._saveStufe1();
                });
            });
            speichern->setObjectName(QStringLiteral("verif-stufe-1-speichern"));
            zeile(speichern, weit);
        }
        connect(&m_z, &VerifizierungTabSteuerung::geaendert, this, [this] { aktualisieren(); });
        aktualisieren();
    }

private:
    void aktualisieren()
    {
        const AppLocalizations& t = AppLocalizations::get(m_tab);
        m_datum->setText(m_z.geburtsdatum ? m_z.geburtsdatum->toString(QStringLiteral("dd.MM.yyyy")) : QString());

        m_geschlecht->setWert(m_z.geschlecht);
        m_geschlecht->setGeschlossen(_ganzGewaehlt(
            m_geschlecht->count(),
            m_z.geschlecht ? std::optional<QString>(geschlechtAnzeige(*m_z.geschlecht, t)) : std::nullopt));

        m_familienstand->setWert(m_z.familienstand);
        // A stored value the list does not know stays visible as the hint.
        m_familienstand->setPlaceholderText(!m_z.familienstand && !m_z.familienstandGespeichert.isEmpty()
                                                ? familienstandAnzeige(m_z.familienstandGespeichert, t)
                                                : QString());
        m_familienstand->setGeschlossen(_ganzGewaehlt(
            m_familienstand->count(),
            m_z.familienstand ? std::optional<QString>(familienstandAnzeige(*m_z.familienstand, t)) : std::nullopt));

        staatAktualisieren();
        aufenthaltAktualisieren();
    }

    QWidget* _buildGeschlechtDropdown()
    {
        const AppLocalizations& t = AppLocalizations::get(m_tab);
        m_geschlecht = auswahl("verif-geschlecht", QStringLiteral("person"));
        for (const QString& code : verifStufe1Geschlechter())
            m_geschlecht->eintrag(code, geschlechtAnzeige(code, t));
        connect(m_geschlecht, &VerifAuswahl::gewaehlt, this, [this](const QString& code) {
            m_z.geschlecht = code;
            m_z.melden();
        });
        return _mitEtikett(t.wizardStufe1cGeschlechtLabel(), m_geschlecht);
    }

    QWidget* _buildFamilienstandDropdown()
    {
        const AppLocalizations& t = AppLocalizations::get(m_tab);
        m_familienstand = auswahl("verif-familienstand", QStringLiteral("favorite_border"));
        for (const QString& key : verifStufe1Familienstaende())
            m_familienstand->eintrag(key, familienstandAnzeige(key, t));
        connect(m_familienstand, &VerifAuswahl::gewaehlt, this, [this](const QString& key) {
            m_z.familienstand = key;
            m_z.melden();
        });
        return _mitEtikett(t.wizardStufe1cFamilienstandLabel(), m_familienstand);
    }

    // A text field while the list is empty, then the grouped drop-down.
    QWidget* _buildStaatsangehoerigkeitFeld()
    {
        m_staatBereich = new QWidget;
        m_staatBereich->setObjectName(QStringLiteral("verif-staat-bereich"));
        auto* l = new QVBoxLayout(m_staatBereich);
        l->setContentsMargins(0, 0, 0, 0);
        return m_staatBereich;
    }

    void staatAktualisieren()
    {
        const AppLocalizations& t = AppLocalizations::get(m_tab);
        const QList<StaatsangehoerigkeitEintrag>& liste = m_z.staatsangehoerigkeiten();
        const bool alsListe = !liste.isEmpty();
        if (!m_staatInhalt || m_staatAlsListe != alsListe) {
            if (m_staatInhalt)
                verifStufe1Weg(m_staatInhalt);
            m_staatAuswahl = nullptr;
            m_staatAlsListe = alsListe;
            m_staatListe.clear();
            if (alsListe) {
                m_staatAuswahl = auswahl("verif-staatsangehoerigkeit", QString());
                connect(m_staatAuswahl, &VerifAuswahl::gewaehlt, this,
                        [this](const QString& wert) { m_z.setText(QStringLiteral("staatsangehoerigkeit"), wert); });
                m_staatInhalt = _mitEtikett(t.wizardStufe1dStaatLabel(), m_staatAuswahl);
            } else {
                m_staatInhalt = _buildTextField(m_z, QStringLiteral("staatsangehoerigkeit"), m_editierbar,
                                                t.wizardStufe1dStaatLabel());
            }
            m_staatBereich->layout()->addWidget(m_staatInhalt);
        }
        if (!m_staatAuswahl)
            return;
        const QString staat = m_z.text(kVerifStaat).trimmed();
        if (m_staatListe.isEmpty() || m_staatListeZahl != liste.size()) {
            m_staatListeZahl = int(liste.size());
            m_staatListe.clear();
            for (const StaatsangehoerigkeitGruppe& g : gruppiereStaatsangehoerigkeiten(liste))
                for (const QString& name : g.namen)
                    m_staatListe.append({g.kontinent, name});
            m_staatZusatz.reset();
            m_staatAuswahl->clear();
            QString kontinent;
            for (const auto& [k, name] : m_staatListe) {
                if (m_staatAuswahl->count() == 0 || k != kontinent)
                    m_staatAuswahl->ueberschrift(k.toUpper());
                kontinent = k;
                m_staatAuswahl->eintrag(name, name);
            }
        }
        // A typed or stored value the list lacks stays selectable as the last entry.
        bool bekannt = staat.isEmpty();
        for (const auto& eintrag : m_staatListe)
            bekannt = bekannt || eintrag.second == staat;
        const std::optional<QString> zusatz = bekannt ? std::nullopt : std::optional<QString>(staat);
        if (zusatz != m_staatZusatz) {
            if (m_staatZusatz)
                m_staatAuswahl->removeItem(m_staatAuswahl->count() - 1);
            if (zusatz)
                m_staatAuswahl->eintrag(*zusatz, *zusatz);
            m_staatZusatz = zusatz;
        }
        const std::optional<QString> wert = staat.isEmpty() ? std::nullopt : std::optional<QString>(staat);
        m_staatAuswahl->setWert(wert);
        m_staatAuswahl->setGeschlossen(_ganzGewaehlt(m_staatAuswahl->count(), wert));
    }

    // By the citizenship's bucket: a choice for German and third-country citizens, a notice otherwise.
    QWidget* _buildAufenthaltsstatusField()
    {
        m_aufenthaltBereich = new QWidget;
        m_aufenthaltBereich->setObjectName(QStringLiteral("verif-aufenthalt-bereich"));
        auto* l = new QVBoxLayout(m_aufenthaltBereich);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(6);
        return _mitEtikett(AppLocalizations::get(m_tab).wizardStufe1dAufenthaltLabel(), m_aufenthaltBereich);
    }

    void aufenthaltAktualisieren()
    {
        const AppLocalizations& t = AppLocalizations::get(m_tab);
        const QString bucket = m_z._citizenshipBucket();
        const QString staat = m_z.text(kVerifStaat);
        const bool deutsch = bucket == QLatin1String("german");
        const bool dritt = bucket == QLatin1String("third");
        const QStringList keys = deutsch ? QStringList{QStringLiteral("deutsch"), QStringLiteral("doppelt_de")}
                                 : dritt ? aufenthaltDrittstaatFuer(staat)
                                         : QStringList();
        if (bucket != m_aufenthaltBucket || keys != m_aufenthaltKeys) {
            m_aufenthaltBucket = bucket;
            m_aufenthaltKeys = keys;
            QLayout* l = m_aufenthaltBereich->layout();
            while (QLayoutItem* item = l->takeAt(0)) {
                if (QWidget* w = item->widget())
                    verifStufe1Weg(w);
                delete item;
            }
            m_aufenthalt = nullptr;
            m_aufenthaltHinweis = nullptr;
            if (deutsch || dritt) {
                m_aufenthalt =
                    auswahl("verif-aufenthalt", deutsch ? QStringLiteral("verified_user") : QStringLiteral("badge"));
                for (const QString& k : keys)
                    m_aufenthalt->eintrag(k, aufenthaltAnzeige(k, t));
                connect(m_aufenthalt, &VerifAuswahl::gewaehlt, this, [this](const QString& k) {
                    m_z.aufenthaltBeruehrt = true;
                    m_z.aufenthalt = k;
                    m_z.melden();
                });
                l->addWidget(m_aufenthalt);
                if (dritt) {
                    m_aufenthaltHinweis =
                        Typo::textZeile(m_aufenthaltBereich, TextStil::bodySmall().mitFarbe(&AppColors::textSecondary),
                                        "verif-aufenthalt-hinweis");
                    l->addWidget(m_aufenthaltHinweis);
                }
            } else if (bucket == QLatin1String("eu_eea")) {
                l->addWidget(_aufenthaltsstatusBadge(t.wizardStufe1dAufenthaltEuEea(), QStringLiteral("public")));
            } else {
                l->addWidget(_aufenthaltsstatusBadge(t.wizardStufe1dAufenthaltAwaitingCitizenship(),
                                                     QStringLiteral("info_outline"), true));
            }
        }
        if (!m_aufenthalt)
            return;
        std::optional<QString> wert = m_z.aufenthalt && keys.contains(*m_z.aufenthalt) ? m_z.aufenthalt : std::nullopt;
        if (deutsch && !wert)
            wert = QStringLiteral("deutsch");
        m_aufenthalt->setWert(wert);
        m_aufenthalt->setGeschlossen(_ganzGewaehlt(
            m_aufenthalt->count(), wert ? std::optional<QString>(aufenthaltAnzeige(*wert, t)) : std::nullopt));
        if (m_aufenthaltHinweis) {
            // A stored text no key matches is shown as it is until the member picks something.
            const QString gespeichert = m_z.aufenthaltGespeichert;
            const bool alsText =
                !m_z.aufenthaltBeruehrt && !gespeichert.isEmpty() && !aufenthaltSchluessel(gespeichert);
            m_aufenthaltHinweis->setText(alsText ? gespeichert : t.wizardStufe1dAufenthaltHelper());
            m_aufenthaltHinweis->setMaximumHeight(12 * m_aufenthaltHinweis->fontMetrics().lineSpacing());
        }
    }

    QWidget* _aufenthaltsstatusBadge(const QString& text, const QString& icon, bool dim = false)
    {
        auto* box = new VerifStufe1Kasten(dim);
        box->setObjectName(dim ? QStringLiteral("verif-aufenthalt-wartet") : QStringLiteral("verif-aufenthalt-eu"));
        auto* l = new QHBoxLayout(box);
        l->setContentsMargins(12, 10, 12, 10);
        l->setSpacing(10);
        l->addWidget(new Icon(icon, 20, dim ? FarbRolle(&AppColors::textSecondary) : FarbRolle(&AppColors::info), box),
                     0, Qt::AlignTop);
        QLabel* zeile = Typo::textZeile(
            box, {14, QFont::DemiBold, dim ? FarbRolle(&AppColors::textPrimary) : FarbRolle(&AppColors::info)});
        zeile->setObjectName(box->objectName() + QStringLiteral("-text"));
        zeile->setText(text);
        l->addWidget(zeile, 1);
        return box;
    }

    // The member's mailbox at the association; nothing without a member number.
    QWidget* _buildVereinsMailZeile(const QString& nummer)
    {
        const std::optional<QString> adresse = vereinsMailAusMitgliedsnummer(nummer);
        if (!adresse)
            return nullptr;
        const AppLocalizations& t = AppLocalizations::get(m_tab);
        auto* box = new VerifStufe1Kasten(true);
        box->setObjectName(QStringLiteral("verif-vereinsmail"));
        auto* l = new QHBoxLayout(box);
        l->setContentsMargins(12, 8, 6, 8);
        l->setSpacing(10);
        l->addWidget(new Icon(QStringLiteral("badge"), 20, &AppColors::textSecondary, box));
        auto* spalte = new QVBoxLayout;
        spalte->setSpacing(2);
        QLabel* titel = Typo::textZeile(box, TextStil::bodySmall().mitFarbe(&AppColors::textSecondary));
        titel->setText(t.email());
        spalte->addWidget(titel);
        TextStil fest{14, QFont::Normal, &AppColors::textPrimary};
        fest.festbreite = true;
        QLabel* wert = Typo::textZeile(box, fest, "verif-vereinsmail-adresse");
        wert->setText(*adresse);
        // The member may select the address.
        wert->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        wert->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        spalte->addWidget(wert);
        l->addLayout(spalte, 1);
        auto* kopieren = new IconKnopf(QStringLiteral("content_copy"), t.qtKopieren(), box);
        kopieren->setObjectName(QStringLiteral("verif-vereinsmail-kopieren"));
        const QString a = *adresse;
        QPointer<VerifizierungTab> tab(m_tab);
        // Works on a read-only stage too: it changes nothing of the record.
        connect(kopieren, &QAbstractButton::clicked, box, [tab, a] {
            Plattform::hole<Zwischenablage>().setzeText(a);
            if (!tab)
                return;
            SnackBar bar;
            bar.text = a;
            bar.dauerMs = 2000;
            bar.schluessel = QStringLiteral("verif-vereinsmail-meldung");
            SnackBarHost::zeigen(tab, std::move(bar));
        });
        l->addWidget(kopieren, 0, Qt::AlignVCenter);
        return box;
    }

    QCoro::Task<> _pickGeburtsdatum()
    {
        QPointer<VerifStufe1Form> self(this);
        QPointer<VerifizierungTab> tab(m_tab);
        const QDate heute = Uhr::jetzt().date();
        const QDate anfang = m_z.geburtsdatum.value_or(QDate(1990, 1, 1));
        auto t = Plattform::hole<Datumswahl>().waehlen(tab, anfang, QDate(1920, 1, 1), heute, QString(),
                                                       QLocale(QLocale::German, QLocale::Germany));
        const std::optional<QDate> tag = co_await t;
        if (!self || !tab || !tag)
            co_return;
        tab->zustand().geburtsdatum = *tag;
        tab->zustand().melden();
    }

    VerifAuswahl* auswahl(const char* name, const QString& icon)
    {
        auto* box = new VerifAuswahl;
        box->setObjectName(QLatin1String(name));
        if (!icon.isEmpty())
            box->setLeitIcon(icon);
        box->setEnabled(m_editierbar);
        box->setProperty("nurLesen", !m_editierbar);
        return box;
    }

    QPointer<VerifizierungTab> m_tab;
    VerifizierungTabSteuerung& m_z;
    bool m_editierbar;
    VerifStufe1Datum* m_datum = nullptr;
    VerifAuswahl* m_geschlecht = nullptr;
    VerifAuswahl* m_familienstand = nullptr;
    QWidget* m_staatBereich = nullptr;
    QPointer<QWidget> m_staatInhalt;
    bool m_staatAlsListe = false;
    VerifAuswahl* m_staatAuswahl = nullptr;
    QList<std::pair<QString, QString>> m_staatListe; // continent, name
    int m_staatListeZahl = -1;
    std::optional<QString> m_staatZusatz;
    QWidget* m_aufenthaltBereich = nullptr;
    QString m_aufenthaltBucket;
    QStringList m_aufenthaltKeys;
    VerifAuswahl* m_aufenthalt = nullptr;
    QLabel* m_aufenthaltHinweis = nullptr;
};

} // namespace

QWidget* VerifizierungTab::_buildStufe1Form(bool editierbar)
{
    return new VerifStufe1Form(this, editierbar, m_kontakt, m_mitgliedernummer);
}

} // namespace norvana
