#include "services/werkzeuge/FotoEditorTexte.h"

#include "l10n/AppLocalizations.h"
#include "utils/fotoeditor/FotoRendern.h"

namespace norvana {

FotoEditorTexte FotoEditorTexte::aus(const AppLocalizations& t)
{
    FotoEditorTexte x;
    x.wirdVorbereitet = t.fotoEditWirdVorbereitet();
    x.wirdAngewendet = t.fotoEditWirdAngewendet();
    x.abbrechen = t.cancel();
    x.rueckgaengig = t.fotoEditRueckgaengig();
    x.wiederholen = t.fotoEditWiederholen();
    x.fertig = t.fotoEditFertig();
    x.entfernen = t.fotoEditEntfernen();
    x.bitteWarten = t.fotoEditBitteWarten();
    x.verwerfenTitel = t.fotoEditVerwerfenTitel();
    x.verwerfenText = t.fotoEditVerwerfenText();
    x.verwerfen = t.fotoEditVerwerfen();
    x.bearbeiten = t.fotoEditBearbeiten();
    x.drehenSkalieren = t.fotoEditDrehenSkalieren();
    x.zeichnen = t.fotoEditZeichnen();
    x.zeichenModi = {t.fotoEditZoomen(),    t.fotoEditFreihand(),      t.fotoEditPfeil(),
                     t.fotoEditLinie(),     t.fotoEditRechteck(),      t.fotoEditKreis(),
                     t.fotoEditVerpixeln(), t.fotoEditWeichzeichnen(), t.fotoEditRadierer()};
    x.linienstaerke = t.fotoEditLinienstaerke();
    x.fuellung = t.fotoEditFuellung();
    x.deckkraft = t.fotoEditDeckkraft();
    x.farbe = t.fotoEditFarbe();
    x.zurueck = t.fotoEditZurueck();
    x.mehr = t.fotoEditMehr();
    x.text = t.fotoEditText();
    x.textEingeben = t.fotoEditTextEingeben();
    x.textAusrichten = t.fotoEditTextAusrichten();
    x.schriftgroesse = t.fotoEditSchriftgroesse();
    x.hintergrund = t.fotoEditHintergrund();
    x.zuschneiden = t.fotoEditZuschneiden();
    x.drehen = t.fotoEditDrehen();
    x.spiegeln = t.fotoEditSpiegeln();
    x.begradigen = t.fotoEditBegradigen();
    x.drehung = t.fotoEditDrehen();
    x.waagerecht = t.fotoEditWaagerecht();
    x.senkrecht = t.fotoEditSenkrecht();
    x.seitenverhaeltnis = t.fotoEditSeitenformat();
    x.zuruecksetzen = t.fotoEditZuruecksetzen();
    for (const FotoVerhaeltnis& v : fotoVerhaeltnisse()) {
        if (!v.festesLabel.isEmpty())
            x.verhaeltnisse << v.festesLabel;
        else
            x.verhaeltnisse << (v.wert < 0 ? t.fotoEditFrei() : t.fotoEditOriginal());
    }
    x.anpassen = t.fotoEditAnpassen();
    x.anpassungen = {t.fotoEditHelligkeit(), t.fotoEditKontrast(),       t.fotoEditSaettigung(), t.fotoEditBelichtung(),
                     t.fotoEditFarbton(),    t.fotoEditFarbtemperatur(), t.fotoEditVerblassen(), t.fotoEditToenung()};
    x.filter = t.fotoEditFilter();
    x.filterEintraege = QStringList{t.fotoEditKeinFilter()} + fotoFilterNamen();
    return x;
}

} // namespace norvana
