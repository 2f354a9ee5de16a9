#include "screens/werkzeug/FotoEditorScreen.h"

#include "basis/LoggerService.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/werkzeuge/FotoEditorTexte.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Speicherpflege.h"
#include "toolkit/Typo.h"
#include "toolkit/Zurueckwache.h"
#include "utils/BildLesen.h"
#include "utils/FehlerTyp.h"
#include "utils/FormatFehler.h"
#include "widgets/fotoeditor/FotoGroessePanel.h"
#include "widgets/fotoeditor/DunklerKnopf.h"
#include "widgets/fotoeditor/FotoEditorAnsicht.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QEvent>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>

namespace norvana {

namespace {

// Black at 54 % over everything while a save runs; it takes every click.
class SpeichernSperre : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 138));
    }
};

void schwarz(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

FotoGroesse standardGroesse()
{
    return FotoGroesse{};
}

} // namespace

FotoEditorScreen::FotoEditorScreen(std::shared_ptr<FotoQuelle> quelle, QList<FotoEintrag> eintraege, int startIndex,
                                   QWidget* parent)
    : QWidget(parent), m_quelle(std::move(quelle)), m_eintraege(std::move(eintraege)),
      m_index(std::clamp(startIndex, 0, int(std::max<qsizetype>(1, m_eintraege.size())) - 1)),
      m_speichernSteuerung(new FotoSpeichernSteuerung(m_quelle, this)), m_stapel(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("fotoedit-screen"));
    // The decoded photo and its preview are freed when it closes.
    speicherpflege::nachEnde(this);
    connect(m_speichernSteuerung, &FotoSpeichernSteuerung::geaendert, this, [this] {
        aktualisieren();
        speichernMelden();
    });
    connect(m_speichernSteuerung, &FotoSpeichernSteuerung::beendet, this, &FotoEditorScreen::speichernBeendet);
    schwarz(this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_stapel);

    // Loading or failure: a black bar with the name and a back button.
    auto* laden = new QWidget;
    schwarz(laden);
    auto* ll = new QVBoxLayout(laden);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->setSpacing(0);
    auto* leiste = new QWidget;
    leiste->setFixedHeight(56);
    auto* lz = new QHBoxLayout(leiste);
    lz->setContentsMargins(4, 0, 16, 0);
    auto* zurueck = new DunklerKnopf(QStringLiteral("arrow_back"));
    zurueck->setObjectName(QStringLiteral("fotoedit-laden-zurueck"));
    connect(zurueck, &QAbstractButton::clicked, this, [this] { Zurueckwache::zurueck(this); });
    lz->addWidget(zurueck);
    m_ladenTitel =
        Typo::festeZeile(nullptr, {.farbe = Qt::white, .schrift = Typo::schrift(TextStil{18, QFont::Medium})},
                         {.umbruch = false, .durchlassen = false});
    m_ladenTitel->setObjectName(QStringLiteral("fotoedit-laden-titel"));
    m_ladenTitel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lz->addWidget(m_ladenTitel, 1);
    ll->addWidget(leiste);
    auto* mitte = new QVBoxLayout;
    mitte->setContentsMargins(32, 32, 32, 32);
    mitte->addStretch(1);
    m_ladenRing = new Fortschrittsring(40);
    m_ladenRing->setObjectName(QStringLiteral("fotoedit-laden-ring"));
    m_ladenRing->setFarbe(Qt::white);
    mitte->addWidget(m_ladenRing, 0, Qt::AlignCenter);
    m_ladenFehler = Typo::festeZeile(nullptr, {.farbe = Qt::white, .schrift = Typo::schrift(TextStil{16})},
                                     {.umbruch = false, .durchlassen = false});
    m_ladenFehler->setObjectName(QStringLiteral("fotoedit-fehler"));
    m_ladenFehler->setAlignment(Qt::AlignCenter);
    m_ladenFehler->setWordWrap(true);
    mitte->addWidget(m_ladenFehler);
    mitte->addStretch(1);
    ll->addLayout(mitte, 1);
    m_ladenUnten = new QWidget;
    auto* lu = new QVBoxLayout(m_ladenUnten);
    lu->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(m_ladenUnten);
    m_stapel->addWidget(laden);

    m_blaettern = new QWidget;
    m_blaettern->setObjectName(QStringLiteral("fotoedit-blaettern"));
    auto* bz = new QHBoxLayout(m_blaettern);
    bz->setContentsMargins(8, 4, 8, 4);
    m_vorher = new DunklerKnopf(QStringLiteral("chevron_left"));
    m_vorher->setObjectName(QStringLiteral("fotoedit-vorher"));
    connect(m_vorher, &QAbstractButton::clicked, this, [this] { _wechseln(m_index - 1); });
    m_position = Typo::festeZeile(nullptr, {.farbe = Qt::white, .schrift = Typo::schrift(TextStil{14})},
                                  {.umbruch = false, .durchlassen = false});
    m_position->setObjectName(QStringLiteral("fotoedit-position"));
    m_position->setAlignment(Qt::AlignCenter);
    m_weiter = new DunklerKnopf(QStringLiteral("chevron_right"));
    m_weiter->setObjectName(QStringLiteral("fotoedit-weiter"));
    connect(m_weiter, &QAbstractButton::clicked, this, [this] { _wechseln(m_index + 1); });
    bz->addWidget(m_vorher);
    bz->addWidget(m_position, 1);
    bz->addWidget(m_weiter);
    lu->addWidget(m_blaettern);

    m_editorPlatz = new QWidget;
    auto* ep = new QVBoxLayout(m_editorPlatz);
    ep->setContentsMargins(0, 0, 0, 0);
    m_stapel->addWidget(m_editorPlatz);

    m_sperre = new SpeichernSperre(this);
    m_sperre->setObjectName(QStringLiteral("fotoedit-sperre"));
    auto* sl = new QVBoxLayout(m_sperre);
    sl->addStretch(1);
    auto* ring = new Fortschrittsring(40);
    ring->setFarbe(Qt::white);
    sl->addWidget(ring, 0, Qt::AlignCenter);
    sl->addSpacing(12);
    m_sperreText = Typo::festeZeile(nullptr, {.farbe = Qt::white, .schrift = Typo::schrift(TextStil{14})},
                                    {.umbruch = false, .durchlassen = false});
    m_sperreText->setObjectName(QStringLiteral("fotoedit-sperre-text"));
    m_sperreText->setAlignment(Qt::AlignCenter);
    sl->addWidget(m_sperreText);
    sl->addStretch(1);
    m_sperre->hide();

    // While saving the member cannot leave; otherwise back leaves without a question.
    new Zurueckwache(this, [this] { return speichert(); });
    aktualisieren();
    if (!m_eintraege.isEmpty())
        _laden(true);
}

FotoEditorScreen::~FotoEditorScreen() = default;

void FotoEditorScreen::_pruefen(const QByteArray& bytes)
{
    QBuffer puffer;
    puffer.setData(bytes);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer);
    leser.setDecideFormatFromContent(true);
    const QSize s = leser.size();
    if (s.width() < 1 || s.height() < 1)
        throw FormatFehler(QStringLiteral("Bild nicht lesbar"));
    // The editor decodes it whole: more pixels than the decoding limit allows
    // would open an empty editor.
    if (qint64(s.width()) * s.height() * 4 > qint64(kBildDekodierGrenzeMb) * 1024 * 1024)
        throw FormatFehler(QStringLiteral("Bild zu gro\u00df"));
    // Only a small decode: whether the bytes are a picture at all.
    leser.setScaledSize(QSize(64, std::max(1, int(qint64(s.height()) * 64 / s.width()))));
    const QImage bild = leser.read();
    if (bild.isNull())
        throw FormatFehler(QStringLiteral("Bild nicht lesbar"));
}

QCoro::Task<> FotoEditorScreen::_laden(bool erstesMal)
{
    QPointer<FotoEditorScreen> self(this);
    const int wunsch = ++m_ladeWunsch;
    const FotoEintrag e = eintrag();
    if (!erstesMal) {
        m_bytes.reset();
        m_fehler.reset();
        m_groesse = standardGroesse();
        editorEntfernen();
        aktualisieren();
    }
    try {
        auto lesen = m_quelle->lesen(e);
        QByteArray bytes = co_await lesen;
        _pruefen(bytes);
        // Paged on meanwhile: this one is no longer wanted.
        if (!self || wunsch != m_ladeWunsch)
            co_return;
        m_bytes = std::move(bytes);
        ++m_ladeZaehler;
        editorBauen();
        aktualisieren();
    } catch (const HeicNichtMoeglich&) {
        if (self && wunsch == m_ladeWunsch) {
            m_fehler = AppLocalizations::get(this).fotoEditHeicNichtHier();
            aktualisieren();
        }
    } catch (...) {
        Dienste::hole<LoggerService>().warning(fotoEditTag, QStringLiteral("Foto \u00f6ffnen: ")
                                                                + fehlerTypName(std::current_exception()));
        if (self && wunsch == m_ladeWunsch) {
            m_fehler = AppLocalizations::get(this).fotoEditFehlerOeffnen();
            aktualisieren();
        }
    }
}

FotoEditorEinstellungen FotoEditorScreen::_einstellungen(const AppLocalizations& t)
{
    FotoEditorEinstellungen e;
    e.texte = FotoEditorTexte::aus(t);
    e.obereLeiste = _obereLeiste();
    e.untereLeiste = _untereLeiste();
    QPointer<FotoEditorScreen> self(this);
    e.verwerfenFragen = [self]() -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        auto frage = self->_verwerfenFragen();
        co_return co_await frage;
    };
    e.verlassen = [self] {
        if (self)
            Navigator::schliessen(self);
    };
    return e;
}

QWidget* FotoEditorScreen::_obereLeiste()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    auto* leiste = new QWidget;
    schwarz(leiste);
    auto* l = new QHBoxLayout(leiste);
    l->setContentsMargins(4, 0, 12, 0);
    l->setSpacing(4);
    m_zurueck = new DunklerKnopf(QStringLiteral("arrow_back"));
    m_zurueck->setObjectName(QStringLiteral("fotoedit-zurueck"));
    m_zurueck->setToolTip(t.backButtonTooltip());
    connect(m_zurueck, &QAbstractButton::clicked, this, [this] {
        if (!speichert() && m_editor)
            m_editor->schliessen();
    });
    l->addWidget(m_zurueck);
    l->addStretch(1);
    m_rueckgaengig = new DunklerKnopf(QStringLiteral("undo"));
    m_rueckgaengig->setObjectName(QStringLiteral("fotoedit-rueckgaengig"));
    m_rueckgaengig->setToolTip(t.fotoEditRueckgaengig());
    connect(m_rueckgaengig, &QAbstractButton::clicked, this, [this] {
        if (!speichert() && m_editor)
            m_editor->rueckgaengig();
    });
    l->addWidget(m_rueckgaengig);
    m_wiederholen = new DunklerKnopf(QStringLiteral("redo"));
    m_wiederholen->setObjectName(QStringLiteral("fotoedit-wiederholen"));
    m_wiederholen->setToolTip(t.fotoEditWiederholen());
    connect(m_wiederholen, &QAbstractButton::clicked, this, [this] {
        if (!speichert() && m_editor)
            m_editor->wiederholen();
    });
    l->addWidget(m_wiederholen);
    l->addSpacing(8);
    m_speichern = new Knopf(t.save(), Knopf::Art::gefuellt);
    m_speichern->setObjectName(QStringLiteral("fotoedit-speichern"));
    connect(m_speichern, &QAbstractButton::clicked, this, [this] { _speichern(); });
    l->addWidget(m_speichern);
    return leiste;
}

QWidget* FotoEditorScreen::_werkzeug(const QString& schluessel, const QString& icon, DunklerKnopf*& knopf)
{
    knopf = new DunklerKnopf(icon);
    knopf->setObjectName(schluessel);
    knopf->setIconGroesse(22);
    knopf->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_werkzeuge << knopf;
    return knopf;
}

QWidget* FotoEditorScreen::_untereLeiste()
{
    auto* leiste = new QWidget;
    schwarz(leiste);
    auto* l = new QVBoxLayout(leiste);
    l->setContentsMargins(0, 0, 0, 8);
    l->setSpacing(0);
    auto* platz = new QWidget;
    auto* pl = new QVBoxLayout(platz);
    pl->setContentsMargins(0, 0, 0, 0);
    m_untenBlaettern = platz;
    l->addWidget(platz);
    m_werkzeuge.clear();
    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(0);
    DunklerKnopf* k = nullptr;
    reihe->addWidget(_werkzeug(QStringLiteral("fotoedit-werkzeug-zuschneiden"), QStringLiteral("crop_rotate"), k), 1);
    connect(k, &QAbstractButton::clicked, this, [this] {
        if (!speichert() && m_editor)
            m_editor->zuschneidenOeffnen();
    });
    reihe->addWidget(_werkzeug(QStringLiteral("fotoedit-werkzeug-anpassen"), QStringLiteral("tune"), k), 1);
    connect(k, &QAbstractButton::clicked, this, [this] {
        if (!speichert() && m_editor)
            m_editor->anpassenOeffnen();
    });
    reihe->addWidget(_werkzeug(QStringLiteral("fotoedit-werkzeug-filter"), QStringLiteral("photo_filter"), k), 1);
    connect(k, &QAbstractButton::clicked, this, [this] {
        if (!speichert() && m_editor)
            m_editor->filterOeffnen();
    });
    l->addLayout(reihe);
    reihe = new QHBoxLayout;
    reihe->setSpacing(0);
    reihe->addWidget(_werkzeug(QStringLiteral("fotoedit-werkzeug-zeichnen"), QStringLiteral("brush"), k), 1);
    connect(k, &QAbstractButton::clicked, this, [this] {
        if (!speichert() && m_editor)
            m_editor->zeichnenOeffnen();
    });
    reihe->addWidget(_werkzeug(QStringLiteral("fotoedit-werkzeug-text"), QStringLiteral("text_fields"), k), 1);
    connect(k, &QAbstractButton::clicked, this, [this] {
        if (!speichert() && m_editor)
            m_editor->textOeffnen();
    });
    reihe->addWidget(
        _werkzeug(QStringLiteral("fotoedit-werkzeug-groesse"), QStringLiteral("photo_size_select_large"), k), 1);
    connect(k, &QAbstractButton::clicked, this, [this] { _groesseOeffnen(); });
    l->addLayout(reihe);
    return leiste;
}

void FotoEditorScreen::editorBauen()
{
    editorEntfernen();
    m_editor = new FotoEditorAnsicht(*m_bytes, _einstellungen(AppLocalizations::get(this)));
    m_editor->setObjectName(QStringLiteral("fotoedit"));
    m_editorPlatz->layout()->addWidget(m_editor);
    connect(m_editor, &FotoEditorAnsicht::geaendert, this, &FotoEditorScreen::aktualisieren);
    // Queued: the editor goes, and it is the one that tells.
    connect(m_editor, &FotoEditorAnsicht::nichtLesbar, this, &FotoEditorScreen::nichtLesbar, Qt::QueuedConnection);
    blaetternNach(m_untenBlaettern);
    m_stapel->setCurrentIndex(1);
}

void FotoEditorScreen::nichtLesbar()
{
    Dienste::hole<LoggerService>().warning(fotoEditTag, QStringLiteral("Foto \u00f6ffnen: FormatFehler"));
    editorEntfernen();
    m_bytes.reset();
    m_fehler = AppLocalizations::get(this).fotoEditFehlerOeffnen();
    aktualisieren();
}

void FotoEditorScreen::editorEntfernen()
{
    blaetternNach(m_ladenUnten);
    if (m_editor) {
        disconnect(m_editor, nullptr, this, nullptr);
        delete m_editor.data();
    }
    m_werkzeuge.clear();
    m_stapel->setCurrentIndex(0);
}

void FotoEditorScreen::blaetternNach(QWidget* ort)
{
    if (ort && m_blaettern->parentWidget() != ort)
        ort->layout()->addWidget(m_blaettern);
}

void FotoEditorScreen::aktualisieren()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const bool frei = !speichert();
    if (!m_eintraege.isEmpty())
        m_ladenTitel->setText(m_ladenTitel->fontMetrics().elidedText(eintrag().name, Qt::ElideRight,
                                                                     std::max(40, m_ladenTitel->width())));
    m_ladenRing->setVisible(!m_fehler);
    m_ladenFehler->setVisible(bool(m_fehler));
    m_ladenFehler->setText(m_fehler.value_or(QString()));

    const bool blaettern = m_quelle->kannBlaettern() && m_eintraege.size() >= 2;
    m_blaettern->setVisible(blaettern);
    m_position->setText(t.fotoEditPosition(m_index + 1, int(m_eintraege.size())));
    m_vorher->setToolTip(t.previousPageTooltip());
    m_vorher->setAccessibleName(t.previousPageTooltip());
    m_weiter->setToolTip(t.nextPageTooltip());
    m_weiter->setAccessibleName(t.nextPageTooltip());
    m_vorher->setEnabled(m_index >= 1 && frei);
    m_weiter->setEnabled(m_index < m_eintraege.size() - 1 && frei);

    if (m_editor) {
        m_zurueck->setEnabled(frei);
        m_zurueck->setAccessibleName(t.qtZurueck());
        m_rueckgaengig->setEnabled(m_editor->zeiger() >= 1 && frei);
        m_wiederholen->setEnabled(m_editor->kannWiederholen() && frei);
        m_speichern->setEnabled(frei);
        m_speichern->setText(t.save());
        const QString namen[] = {t.fotoEditZuschneiden(), t.fotoEditAnpassen(), t.fotoEditFilter(),
                                 t.fotoEditZeichnen(),    t.fotoEditText(),     t.fotoEditGroesse()};
        for (int i = 0; i < m_werkzeuge.size() && i < int(std::size(namen)); ++i) {
            if (m_werkzeuge[i])
                m_werkzeuge[i]->setText(namen[i]);
        }
    }
    m_sperreText->setText(t.fotoEditSpeichert());
    m_sperre->setVisible(speichert());
    if (speichert()) {
        m_sperre->setGeometry(rect());
        m_sperre->raise();
    }
}

void FotoEditorScreen::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_sperre->setGeometry(rect());
    aktualisieren();
}

void FotoEditorScreen::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

QCoro::Task<> FotoEditorScreen::_wechseln(int ziel)
{
    QPointer<FotoEditorScreen> self(this);
    if (speichert() || ziel < 0 || ziel >= m_eintraege.size())
        co_return;
    if (m_editor && m_editor->kannRueckgaengig()) {
        auto frage = _verwerfenFragen();
        const bool ja = co_await frage;
        if (!ja)
            co_return;
    }
    if (!self)
        co_return;
    m_index = ziel;
    aktualisieren();
    auto laden = _laden();
    co_await laden;
}

QCoro::Task<bool> FotoEditorScreen::_verwerfenFragen()
{
    Navigator* n = Navigator::von(this);
    if (!n)
        co_return false;
    const AppLocalizations& t = AppLocalizations::get(this);
    auto* dialog = new MaterialDialog(t.fotoEditVerwerfenTitel(), t.fotoEditVerwerfenText());
    dialog->setObjectName(QStringLiteral("fotoedit-verwerfen-dialog"));
    dialog->addAktion(t.cancel(), Knopf::Art::text, false)->setObjectName(QStringLiteral("fotoedit-verwerfen-nein"));
    dialog->addAktion(t.fotoEditVerwerfen(), Knopf::Art::text, true)
        ->setObjectName(QStringLiteral("fotoedit-verwerfen-ja"));
    auto offen = n->push<bool>(dialog, Route::dialog(true, QStringLiteral("fotoedit-verwerfen")));
    const std::optional<bool> ja = co_await offen;
    co_return ja.value_or(false);
}

QCoro::Task<> FotoEditorScreen::_groesseOeffnen()
{
    QPointer<FotoEditorScreen> self(this);
    if (!m_bytes || speichert() || !m_editor)
        co_return;
    // The capture runs while the member looks at the panel.
    QCoro::Task<QByteArray> bild = m_editor->erfassen();
    const FotoEintrag e = eintrag();
    auto panel = FotoGroessePanel::zeigen(this, m_groesse, wieOriginal(e.name), fotoMasse(*m_bytes),
                                          e.groesse.value_or(m_bytes->size()), std::move(bild));
    const std::optional<FotoGroesse> wahl = co_await panel;
    if (self && wahl)
        m_groesse = *wahl;
}

void FotoEditorScreen::_meldung(const QString& text, bool erfolg, bool fehler)
{
    SnackBar bar{.text = text, .dauerMs = erfolg ? 6000 : 4000, .schluessel = QStringLiteral("fotoedit-meldung")};
    if (fehler)
        bar.hintergrund = &AppColors::error;
    else if (erfolg)
        bar.hintergrund = &AppColors::successSolid;
    if (fehler || erfolg)
        bar.textFarbe = Qt::white;
    SnackBarHost::zeigen(this, std::move(bar));
}

QCoro::Task<> FotoEditorScreen::_speichern()
{
    if (m_speichernSteuerung->speichert() || !m_editor)
        co_return;
    m_speichernSteuerung->setLoeschenFragen(
        [self = QPointer<FotoEditorScreen>(this)](QString kopie, QString original) -> QCoro::Task<bool> {
            if (!self)
                co_return false;
            auto frage = FotoGespeichertDialog::zeigen(self, std::move(kopie), std::move(original));
            co_return co_await frage;
        });
    auto lauf = m_speichernSteuerung->speichern(m_editor->erfassen(), eintrag(), m_index, m_groesse,
                                                AppLocalizations::get(this).fotoEditDateiZusatz());
    co_await lauf;
}

void FotoEditorScreen::speichernMelden()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    switch (m_speichernSteuerung->meldung()) {
    case FotoSpeichernSteuerung::Meldung::keine:
        break;
    case FotoSpeichernSteuerung::Meldung::fehlerSpeichern:
        _meldung(t.fotoEditFehlerSpeichern(), false, true);
        break;
    case FotoSpeichernSteuerung::Meldung::nichtGespeichert:
        _meldung(t.fotoEditNichtGespeichert());
        break;
    case FotoSpeichernSteuerung::Meldung::gespeichert:
        _meldung(t.fotoEditGespeichertTitel(), true);
        break;
    case FotoSpeichernSteuerung::Meldung::originalGeloescht:
        _meldung(t.fotoEditOriginalGeloescht(), true);
        break;
    case FotoSpeichernSteuerung::Meldung::originalNichtGeloescht:
        _meldung(t.fotoEditOriginalNichtGeloescht(), false, true);
        break;
    }
}

void FotoEditorScreen::speichernBeendet()
{
    switch (m_speichernSteuerung->danach()) {
    case FotoSpeichernSteuerung::Danach::bleiben:
        break;
    case FotoSpeichernSteuerung::Danach::schliessen:
        Navigator::schliessen(this);
        break;
    case FotoSpeichernSteuerung::Danach::neuLaden:
        m_eintraege = m_speichernSteuerung->eintraege();
        m_index = m_speichernSteuerung->index();
        aktualisieren();
        _laden();
        break;
    }
}

} // namespace norvana
