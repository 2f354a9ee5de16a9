#pragma once

#include <QString>
#include <QStringList>

namespace norvana {

class AppLocalizations;

// The tag of the photo editor's log lines.
inline const QString fotoEditTag = QStringLiteral("FOTOEDIT");

// Every label the member can meet inside the photo editor, by area.
struct FotoEditorTexte
{
    // Whole editor.
    QString wirdVorbereitet, wirdAngewendet, abbrechen, rueckgaengig, wiederholen, fertig, entfernen;
    // General dialogs.
    QString bitteWarten, verwerfenTitel, verwerfenText, verwerfen;
    // Placed items.
    QString bearbeiten, drehenSkalieren;
    // Drawing tool: its name, the nine modes in their order, the settings.
    QString zeichnen;
    QStringList zeichenModi;
    QString linienstaerke, fuellung, deckkraft, farbe, zurueck, mehr;
    // Text tool.
    QString text, textEingeben, textAusrichten, schriftgroesse, hintergrund;
    // Crop and rotate tool.
    QString zuschneiden, drehen, spiegeln, begradigen, drehung, waagerecht, senkrecht, seitenverhaeltnis, zuruecksetzen;
    // The ratio choices' labels in their order.
    QStringList verhaeltnisse;
    // Adjust tool: its name and the eight adjustments in their order.
    QString anpassen;
    QStringList anpassungen;
    // Filter tool: its name, and the entries ("Kein Filter" first, then the presets).
    QString filter;
    QStringList filterEintraege;

    // All of them from the message catalogue.
    static FotoEditorTexte aus(const AppLocalizations& t);
};

} // namespace norvana
