#include "widgets/fotoeditor/FotoEditorAnsicht.h"

#include "toolkit/Navigator.h"
#include "toolkit/Typo.h"
#include "utils/Hintergrund.h"
#include "utils/fotoeditor/FotoRendern.h"
#include "utils/fotoeditor/FotoVerlauf.h"
#include "widgets/fotoeditor/DunklerKnopf.h"
#include "widgets/fotoeditor/FotoEditorDunkel.h"
#include "widgets/fotoeditor/FotoLeinwand.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <cmath>

namespace norvana {

using namespace fotoeditor;

namespace {

// The preview works on a smaller copy; the capture on the full photo.
constexpr int kVorschauSeite = 1600;

enum Seite { app = 0, seiteZuschneiden = 1, seiteAnpassen = 2, seiteFilter = 3, seiteZeichnen = 4, seiteText = 5 };

const char* ausrichtungIcon(int a)
{
    return a == FotoElement::links    ? "format_align_left"
           : a == FotoElement::rechts ? "format_align_right"
                                      : "format_align_center";
}

const char* hintergrundIcon(int h)
{
    return h == FotoElement::halb ? "opacity" : h == FotoElement::voll ? "format_color_fill" : "format_color_reset";
}

} // namespace

FotoEditorAnsicht::FotoEditorAnsicht(QByteArray bytes, FotoEditorEinstellungen einstellungen, QWidget* parent)
    : QWidget(parent), m_bytes(std::move(bytes)), m_e(std::move(einstellungen)), m_verlauf(new FotoVerlauf(this)),
      m_oben(new QStackedWidget), m_unten(new QStackedWidget), m_leinwand(new FotoLeinwand)
{
    setObjectName(QStringLiteral("fotoedit"));
    dunkel(this, Qt::black);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    QWidget* oben = m_e.obereLeiste ? m_e.obereLeiste : new QWidget;
    oben->setFixedHeight(56);
    m_oben->addWidget(oben);
    m_oben->addWidget(werkzeugKopf(QStringLiteral("zuschneiden"), m_titelZuschneiden));
    m_oben->addWidget(werkzeugKopf(QStringLiteral("anpassen"), m_titelAnpassen));
    m_oben->addWidget(werkzeugKopf(QStringLiteral("filter"), m_titelFilter));
    m_oben->addWidget(werkzeugKopf(QStringLiteral("zeichnen"), m_titelZeichnen, true));
    m_oben->addWidget(werkzeugKopf(QStringLiteral("text"), m_titelText));
    m_oben->setFixedHeight(56);
    dunkel(m_oben, Qt::black);
    l->addWidget(m_oben);

    m_leinwand->setObjectName(QStringLiteral("fotoedit-leinwand"));
    m_leinwand->setHinweis(m_e.texte.wirdVorbereitet);
    m_leinwand->setKnopfTexte(m_e.texte.entfernen, m_e.texte.bearbeiten, m_e.texte.drehenSkalieren);
    connect(m_leinwand, &FotoLeinwand::zuschnittGezogen, this, [this](QRectF r) {
        FotoBearbeitung b = m_entwurf;
        b.geometrie.zuschnitt = r;
        entwurfSetzen(b);
    });
    connect(m_leinwand, &FotoLeinwand::gezeichnet, this, &FotoEditorAnsicht::gezeichnet);
    connect(m_leinwand, &FotoLeinwand::ausgewaehlt, this, &FotoEditorAnsicht::auswaehlen);
    connect(m_leinwand, &FotoLeinwand::verschoben, this, [this](int i, QPointF versatz, bool fertig) {
        elementGezogen(mitVerschobenemElement(m_verlauf->aktuell(), i, versatz), fertig);
    });
    connect(m_leinwand, &FotoLeinwand::gedreht, this, [this](int i, double drehung, double skalierung, bool fertig) {
        elementGezogen(mitGedrehtemElement(m_verlauf->aktuell(), i, drehung, skalierung), fertig);
    });
    connect(m_leinwand, &FotoLeinwand::entfernenGetippt, this, [this](int i) {
        if (m_werkzeug != Werkzeug::keins || i < 0 || i >= m_verlauf->aktuell().elemente.size())
            return;
        m_auswahl = -1;
        m_verlauf->hinzufuegen(ohneElement(m_verlauf->aktuell(), i));
    });
    connect(m_leinwand, &FotoLeinwand::bearbeitenGetippt, this, &FotoEditorAnsicht::elementBearbeiten);
    l->addWidget(m_leinwand, 1);

    m_unten->addWidget(m_e.untereLeiste ? m_e.untereLeiste : new QWidget);
    m_unten->addWidget(zuschneidenLeiste());
    m_unten->addWidget(anpassenLeiste());
    m_unten->addWidget(filterLeiste());
    m_unten->addWidget(zeichnenLeiste());
    m_unten->addWidget(textLeiste());
    dunkel(m_unten, Qt::black);
    l->addWidget(m_unten);

    connect(m_verlauf, &FotoVerlauf::geaendert, this, [this] {
        if (m_werkzeug == Werkzeug::keins)
            m_entwurf = m_verlauf->aktuell();
        if (m_auswahl >= m_verlauf->aktuell().elemente.size())
            m_auswahl = -1;
        aktualisieren();
        vorschauRendern();
        emit geaendert();
    });
    aktualisieren();
    dekodieren(m_bytes);
}

FotoEditorAnsicht::~FotoEditorAnsicht() = default;

QCoro::Task<> FotoEditorAnsicht::dekodieren(QByteArray bytes)
{
    QPointer<FotoEditorAnsicht> self(this);
    // Only the screen's size is held: saving decodes the full size on its worker.
    auto arbeit = imHintergrund<QImage>(
        [bytes = std::move(bytes)] { return fotoDekodieren(bytes, QSize(kVorschauSeite, kVorschauSeite)); });
    QImage bild = co_await arbeit;
    if (!self)
        co_return;
    if (bild.isNull()) {
        emit nichtLesbar();
        co_return;
    }
    m_vorschauBasis = std::move(bild);
    m_leinwand->setBild(m_vorschauBasis);
    filterBilder();
    aktualisieren();
    emit geaendert();
}

int FotoEditorAnsicht::zeiger() const
{
    return m_verlauf->zeiger();
}

bool FotoEditorAnsicht::kannRueckgaengig() const
{
    return m_verlauf->kannRueckgaengig();
}

bool FotoEditorAnsicht::kannWiederholen() const
{
    return m_verlauf->kannWiederholen();
}

void FotoEditorAnsicht::rueckgaengig()
{
    m_verlauf->rueckgaengig();
}

void FotoEditorAnsicht::wiederholen()
{
    m_verlauf->wiederholen();
}

const QImage& FotoEditorAnsicht::vorschau() const
{
    return m_leinwand->bild();
}

QCoro::Task<> FotoEditorAnsicht::schliessen()
{
    QPointer<FotoEditorAnsicht> self(this);
    if (m_verlauf->zeiger() == 0 || !m_e.verwerfenFragen) {
        verlassen();
        co_return;
    }
    auto frage = m_e.verwerfenFragen();
    const bool ja = co_await frage;
    if (self && ja)
        verlassen();
}

void FotoEditorAnsicht::verlassen()
{
    if (m_e.verlassen)
        m_e.verlassen();
    else
        Navigator::schliessen(this);
}

QCoro::Task<QByteArray> FotoEditorAnsicht::erfassen()
{
    QPointer<FotoEditorAnsicht> self(this);
    // Unedited (also when the history dropped its oldest steps, the snapshot is what counts).
    if (m_verlauf->aktuell() == FotoBearbeitung{})
        co_return QByteArray(m_bytes); // a copy: the return moves from what it is given
    auto arbeit = fotoAlsJpegImHintergrund(m_bytes, m_verlauf->aktuell());
    QByteArray ergebnis = co_await arbeit;
    if (!self)
        co_return QByteArray();
    co_return ergebnis;
}

void FotoEditorAnsicht::zeichnenOeffnen()
{
    zeichnenMitElement(-1);
}

void FotoEditorAnsicht::textOeffnen()
{
    textMitElement(-1);
}

void FotoEditorAnsicht::zeichnenMitElement(int index)
{
    if (!bereit() || m_werkzeug != Werkzeug::keins)
        return;
    const QList<FotoElement>& elemente = m_verlauf->aktuell().elemente;
    m_bearbeitet = index >= 0 && index < elemente.size() ? index : -1;
    m_modus = FotoZeichenModus::freihand;
    if (m_bearbeitet >= 0) {
        // The item's own pen: the settings change it.
        const FotoElement& e = elemente[m_bearbeitet];
        m_stift.farbe = e.farbe;
        m_stift.linienstaerke = e.linienstaerke;
        m_stift.fuellung = e.fuellung;
        m_stift.deckkraft = e.deckkraft;
    }
    delete m_werkzeugVerlauf;
    m_werkzeugVerlauf = new FotoVerlauf(m_verlauf->aktuell(), this);
    connect(m_werkzeugVerlauf, &FotoVerlauf::geaendert, this, [this] {
        if (m_werkzeug != Werkzeug::zeichnen)
            return;
        m_entwurf = m_werkzeugVerlauf->aktuell();
        if (m_bearbeitet >= m_entwurf.elemente.size())
            m_bearbeitet = -1;
        aktualisieren();
        vorschauRendern();
        emit geaendert();
    });
    einstellungZeigen(keine);
    m_leinwand->zoomZuruecksetzen();
    werkzeugOeffnen(Werkzeug::zeichnen);
}

void FotoEditorAnsicht::textMitElement(int index)
{
    if (!bereit() || m_werkzeug != Werkzeug::keins)
        return;
    const QList<FotoElement>& elemente = m_verlauf->aktuell().elemente;
    m_bearbeitet = index >= 0 && index < elemente.size() && elemente[index].art == FotoElement::Art::text ? index : -1;
    QString text;
    if (m_bearbeitet >= 0) {
        const FotoElement& e = elemente[m_bearbeitet];
        m_textStil.farbe = e.farbe;
        m_textStil.ausrichtung = e.ausrichtung;
        m_textStil.schriftgroesse = e.schriftgroesse;
        m_textStil.hintergrund = e.hintergrund;
        text = e.text;
    }
    m_textKnoepfe[1]->setChecked(false);
    werkzeugOeffnen(Werkzeug::text);
    m_textEingabe->setPlainText(text);
    m_textEingabe->moveCursor(QTextCursor::End);
    m_textEingabe->setFocus();
    textEntwurf();
}

void FotoEditorAnsicht::modusWaehlen(int index)
{
    m_modus = FotoZeichenModus(std::clamp(index, 0, fotoZeichenModi - 1));
    // Another mode ends the work on the edited item; the zoom stays.
    m_bearbeitet = -1;
    aktualisieren();
    emit geaendert();
}

void FotoEditorAnsicht::einstellungZeigen(int welche)
{
    const bool schon = welche >= 0 && welche < m_einstellungen.size() && m_einstellungen[welche]->isVisibleTo(this);
    for (int i = 0; i < m_einstellungen.size(); ++i)
        m_einstellungen[i]->setVisible(i == welche && !schon);
    aktualisieren();
}

double FotoEditorAnsicht::radiererBreite() const
{
    return std::max(0.02, 3 * m_stift.linienstaerke);
}

void FotoEditorAnsicht::stiftGeaendert()
{
    m_leinwand->setZeichnen(m_modus, m_stift, radiererBreite());
    if (m_werkzeug != Werkzeug::zeichnen || m_bearbeitet < 0 || m_bearbeitet >= m_entwurf.elemente.size())
        return;
    FotoElement e = m_entwurf.elemente[m_bearbeitet];
    if (e.art == FotoElement::Art::text)
        return;
    e.farbe = m_stift.farbe;
    e.linienstaerke = m_stift.linienstaerke;
    e.deckkraft = m_stift.deckkraft;
    if (e.art == FotoElement::Art::rechteck || e.art == FotoElement::Art::kreis)
        e.fuellung = m_stift.fuellung;
    werkzeugSchritt(mitErsetztemElement(m_entwurf, m_bearbeitet, e));
}

void FotoEditorAnsicht::werkzeugSchritt(const FotoBearbeitung& b)
{
    if (!m_werkzeugVerlauf || b == m_entwurf) {
        // Nothing new: the finished drag leaves the screen.
        m_leinwand->setBild(m_leinwand->bild());
        return;
    }
    m_werkzeugVerlauf->hinzufuegen(b);
}

void FotoEditorAnsicht::gezeichnet(const QList<QPointF>& punkte)
{
    if (m_werkzeug != Werkzeug::zeichnen)
        return;
    if (m_modus == FotoZeichenModus::radierer) {
        werkzeugSchritt(mitRadiertenElementen(m_entwurf, punkte, radiererBreite()));
        return;
    }
    const std::optional<FotoElement> e = zeichnung(m_modus, punkte, m_stift);
    if (!e) {
        werkzeugSchritt(m_entwurf);
        return;
    }
    m_bearbeitet = -1;
    werkzeugSchritt(mitElement(m_entwurf, *e));
}

void FotoEditorAnsicht::textEntwurf()
{
    if (m_werkzeug != Werkzeug::text)
        return;
    const QString text = m_textEingabe->toPlainText();
    FotoBearbeitung b = m_verlauf->aktuell();
    if (m_bearbeitet >= 0) {
        // An edited text emptied goes.
        FotoElement e = b.elemente[m_bearbeitet];
        e.text = text;
        e.farbe = m_textStil.farbe;
        e.ausrichtung = m_textStil.ausrichtung;
        e.schriftgroesse = m_textStil.schriftgroesse;
        e.hintergrund = m_textStil.hintergrund;
        b = text.trimmed().isEmpty() ? ohneElement(b, m_bearbeitet) : mitErsetztemElement(b, m_bearbeitet, e);
    } else if (!text.trimmed().isEmpty()) {
        const QSize foto = fertigeGroesse(m_vorschauBasis.size(), b.geometrie);
        b = mitElement(b, neuerText(text, m_textStil, QSizeF(foto)));
    }
    entwurfSetzen(b);
    aktualisieren();
}

void FotoEditorAnsicht::auswaehlen(int index)
{
    m_auswahl = m_werkzeug == Werkzeug::keins ? index : -1;
    aktualisieren();
    emit geaendert();
}

void FotoEditorAnsicht::elementGezogen(const FotoBearbeitung& b, bool fertig)
{
    if (m_werkzeug != Werkzeug::keins)
        return;
    if (fertig && b != m_verlauf->aktuell()) {
        m_verlauf->hinzufuegen(b);
        return;
    }
    // While dragging only the draft moves; the history gets the end.
    entwurfSetzen(b);
}

void FotoEditorAnsicht::elementBearbeiten(int index)
{
    const QList<FotoElement>& elemente = m_verlauf->aktuell().elemente;
    if (m_werkzeug != Werkzeug::keins || index < 0 || index >= elemente.size())
        return;
    m_auswahl = -1;
    if (elemente[index].art == FotoElement::Art::text)
        textMitElement(index);
    else
        zeichnenMitElement(index);
}

void FotoEditorAnsicht::zuschneidenOeffnen()
{
    werkzeugOeffnen(Werkzeug::zuschneiden);
}

void FotoEditorAnsicht::anpassenOeffnen()
{
    werkzeugOeffnen(Werkzeug::anpassen);
}

void FotoEditorAnsicht::filterOeffnen()
{
    werkzeugOeffnen(Werkzeug::filter);
}

void FotoEditorAnsicht::werkzeugOeffnen(Werkzeug w)
{
    if (!bereit() || m_werkzeug != Werkzeug::keins)
        return;
    m_werkzeug = w;
    m_auswahl = -1;
    m_entwurf = m_verlauf->aktuell();
    if (w == Werkzeug::zuschneiden) {
        m_zuschneidenKnoepfe[2]->setChecked(false);
        m_zuschneidenKnoepfe[3]->setChecked(false);
    }
    if (w == Werkzeug::anpassen)
        m_anpassung = 0;
    aktualisieren();
    vorschauRendern();
    emit geaendert();
}

void FotoEditorAnsicht::werkzeugSchliessen()
{
    m_werkzeug = Werkzeug::keins;
    m_bearbeitet = -1;
    delete m_werkzeugVerlauf;
    m_werkzeugVerlauf = nullptr;
    m_leinwand->zoomZuruecksetzen();
}

void FotoEditorAnsicht::werkzeugFertig()
{
    if (m_werkzeug == Werkzeug::keins)
        return;
    werkzeugSchliessen();
    const FotoBearbeitung b = m_entwurf;
    if (b == m_verlauf->aktuell()) {
        aktualisieren();
        vorschauRendern();
        emit geaendert();
        return;
    }
    // The history's signal renders and tells.
    m_verlauf->hinzufuegen(b);
}

void FotoEditorAnsicht::werkzeugZurueck()
{
    if (m_werkzeug == Werkzeug::keins)
        return;
    werkzeugSchliessen();
    m_entwurf = m_verlauf->aktuell();
    aktualisieren();
    vorschauRendern();
    emit geaendert();
}

void FotoEditorAnsicht::entwurfSetzen(const FotoBearbeitung& b)
{
    if (b == m_entwurf)
        return;
    m_entwurf = b;
    aktualisieren();
    vorschauRendern();
    emit geaendert();
}

void FotoEditorAnsicht::drehen()
{
    FotoBearbeitung b = m_entwurf;
    FotoGeometrie& g = b.geometrie;
    g.vierteldrehungen = (g.vierteldrehungen + 1) % 4;
    // The frame turns with the photo: its right edge becomes the top.
    const QRectF z = g.zuschnitt;
    g.zuschnitt = QRectF(z.y(), 1 - z.x() - z.width(), z.height(), z.width());
    if (g.verhaeltnis >= 0) {
        const QImage gedreht = geometrieAnwenden(m_vorschauBasis, g);
        g.zuschnitt = zuschnittFuer(g.verhaeltnis, gedreht.size());
    }
    entwurfSetzen(b);
}

void FotoEditorAnsicht::spiegeln()
{
    FotoBearbeitung b = m_entwurf;
    FotoGeometrie& g = b.geometrie;
    g.gespiegelt = !g.gespiegelt;
    const QRectF z = g.zuschnitt;
    g.zuschnitt = QRectF(1 - z.x() - z.width(), z.y(), z.width(), z.height());
    entwurfSetzen(b);
}

void FotoEditorAnsicht::verhaeltnisWaehlen(int index)
{
    const QList<FotoVerhaeltnis>& liste = fotoVerhaeltnisse();
    if (index < 0 || index >= liste.size())
        return;
    FotoBearbeitung b = m_entwurf;
    b.geometrie.verhaeltnis = liste[index].wert;
    // Free keeps the frame as it is.
    if (liste[index].wert >= 0) {
        const QImage gedreht = geometrieAnwenden(m_vorschauBasis, b.geometrie);
        b.geometrie.zuschnitt = zuschnittFuer(liste[index].wert, gedreht.size());
    }
    entwurfSetzen(b);
    aktualisieren();
}

void FotoEditorAnsicht::anpassungWaehlen(int index)
{
    m_anpassung = std::clamp(index, 0, fotoAnpassungen - 1);
    aktualisieren();
}

void FotoEditorAnsicht::filterWaehlen(int index)
{
    FotoBearbeitung b = m_entwurf;
    b.filter = index;
    entwurfSetzen(b);
    aktualisieren();
}

void FotoEditorAnsicht::aktualisieren()
{
    const int seite = m_werkzeug == Werkzeug::zuschneiden ? seiteZuschneiden
                      : m_werkzeug == Werkzeug::anpassen  ? seiteAnpassen
                      : m_werkzeug == Werkzeug::filter    ? seiteFilter
                      : m_werkzeug == Werkzeug::zeichnen  ? seiteZeichnen
                      : m_werkzeug == Werkzeug::text      ? seiteText
                                                          : app;
    m_oben->setCurrentIndex(seite);
    // The bar is as high as the page shown, not as the highest one.
    for (int i = 0; i < m_unten->count(); ++i) {
        const auto hoehe = i == seite ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        if (m_unten->widget(i)->sizePolicy().verticalPolicy() != hoehe)
            m_unten->widget(i)->setSizePolicy(QSizePolicy::Preferred, hoehe);
    }
    m_unten->setCurrentIndex(seite);
    m_titelZuschneiden->setText(m_e.texte.zuschneiden);
    m_titelAnpassen->setText(m_e.texte.anpassen);
    m_titelFilter->setText(m_e.texte.filter);
    m_titelZeichnen->setText(m_e.texte.zeichnen);
    m_titelText->setText(m_e.texte.text);

    const FotoGeometrie& g = m_entwurf.geometrie;
    m_leinwand->setZuschnitt(m_werkzeug == Werkzeug::zuschneiden, g.zuschnitt, g.verhaeltnis == 0 ? -2 : g.verhaeltnis);
    if (m_werkzeug == Werkzeug::zuschneiden && g.verhaeltnis == 0 && !m_vorschauBasis.isNull()) {
        // The photo's own ratio, after the turns.
        const QSize s = (g.vierteldrehungen % 2) ? m_vorschauBasis.size().transposed() : m_vorschauBasis.size();
        m_leinwand->setZuschnitt(true, g.zuschnitt, double(s.width()) / s.height());
    }
    const int neigung = int(std::lround(g.neigung));
    if (m_neigung->value() != neigung)
        m_neigung->setValue(neigung);
    m_neigungWert->setText(neigungText(neigung));
    const QList<FotoVerhaeltnis>& liste = fotoVerhaeltnisse();
    for (int i = 0; i < m_verhaeltnisKnoepfe.size(); ++i)
        m_verhaeltnisKnoepfe[i]->setChecked(i < liste.size() && liste[i].wert == g.verhaeltnis);

    for (int i = 0; i < m_anpassungKnoepfe.size(); ++i)
        m_anpassungKnoepfe[i]->setChecked(i == m_anpassung);
    const int wert = int(std::lround(m_entwurf.anpassungen.wert(FotoAnpassung(m_anpassung)) * 100));
    if (m_anpassungRegler->value() != wert)
        m_anpassungRegler->setValue(wert);
    m_anpassungWert->setText(QString::number(wert));

    for (int i = 0; i < m_filterKnoepfe.size(); ++i)
        m_filterKnoepfe[i]->setChecked(i - 1 == m_entwurf.filter);

    // Placed items: picked outside the tools, the edited one inside the drawing tool.
    if (m_werkzeug != Werkzeug::zuschneiden) {
        using E = FotoLeinwand::Eingabe;
        m_leinwand->setEingabe(m_werkzeug == Werkzeug::keins && bereit() ? E::auswahl
                               : m_werkzeug == Werkzeug::zeichnen        ? E::zeichnen
                                                                         : E::keine);
    }
    m_leinwand->setElemente(m_entwurf.elemente, m_werkzeug == Werkzeug::keins      ? m_auswahl
                                                : m_werkzeug == Werkzeug::zeichnen ? m_bearbeitet
                                                                                   : -1);
    m_leinwand->setZeichnen(m_modus, m_stift, radiererBreite());
    for (int i = 0; i < m_modusKnoepfe.size(); ++i)
        m_modusKnoepfe[i]->setChecked(i == int(m_modus));
    for (int i = 0; i < m_einstellungen.size(); ++i)
        m_stiftKnoepfe[i == 0 ? 0 : i + 1]->setChecked(m_einstellungen[i]->isVisibleTo(this));
    m_stiftKnoepfe[1]->setChecked(m_stift.fuellung);
    const int linie = int(std::lround(m_stift.linienstaerke / kLinienSchritt));
    if (m_linienRegler->value() != linie)
        m_linienRegler->setValue(linie);
    m_linienWert->setText(QString::number(linie));
    const int deckend = int(std::lround(m_stift.deckkraft * 100));
    if (m_deckkraftRegler->value() != deckend)
        m_deckkraftRegler->setValue(deckend);
    m_deckkraftWert->setText(QStringLiteral("%1 %").arg(deckend));
    for (QAbstractButton* k : m_farbKnoepfe)
        k->setChecked(static_cast<FarbKnopf*>(k)->farbe() == m_stift.farbe);
    m_zeichnenRueckgaengig->setEnabled(m_werkzeugVerlauf && m_werkzeugVerlauf->kannRueckgaengig());
    m_zeichnenWiederholen->setEnabled(m_werkzeugVerlauf && m_werkzeugVerlauf->kannWiederholen());

    m_textKnoepfe[0]->setIconName(QLatin1String(ausrichtungIcon(m_textStil.ausrichtung)));
    m_textKnoepfe[2]->setIconName(QLatin1String(hintergrundIcon(m_textStil.hintergrund)));
    const int schrift = int(std::lround(m_textStil.schriftgroesse / kSchriftSchritt));
    if (m_schriftRegler->value() != schrift)
        m_schriftRegler->setValue(schrift);
    for (QAbstractButton* k : m_textFarbKnoepfe)
        k->setChecked(static_cast<FarbKnopf*>(k)->farbe() == m_textStil.farbe);
}

void FotoEditorAnsicht::vorschauRendern()
{
    if (m_vorschauBasis.isNull())
        return;
    const int lauf = ++m_renderLauf;
    const bool ganz = m_werkzeug == Werkzeug::zuschneiden;
    FotoBearbeitung von = m_entwurf;
    von.elemente.clear();
    // The photo without items is made again only when something under the items changed.
    QImage grund = !m_grund.isNull() && m_grundGanz == ganz && m_grundVon == von ? m_grund : QImage();
    [](QPointer<FotoEditorAnsicht> self, QImage basis, FotoBearbeitung b, FotoBearbeitung von, bool ganz, QImage grund,
       int lauf) -> QCoro::Task<> {
        auto arbeit = imHintergrund<std::pair<QImage, QImage>>(
            [basis = std::move(basis), b = std::move(b), ganz, grund = std::move(grund)]() mutable {
                if (grund.isNull())
                    grund = fotoGrundRendern(basis, b, ganz);
                // Without the crop the items sit on the part it keeps.
                const QRectF rahmen = ganz ? QRectF(zuschnittAufBild(b.geometrie, grund.size())) : QRectF();
                QImage bild = elementeAnwenden(grund, b.elemente, rahmen);
                return std::pair{grund, bild};
            });
        std::pair<QImage, QImage> bilder = co_await arbeit;
        // Only the newest rendering is shown.
        if (!self || lauf != self->m_renderLauf)
            co_return;
        self->m_grund = bilder.first;
        self->m_grundVon = von;
        self->m_grundGanz = ganz;
        self->m_leinwand->setBild(bilder.second);
    }(QPointer<FotoEditorAnsicht>(this), m_vorschauBasis, m_entwurf, von, ganz, grund, lauf);
}

} // namespace norvana
