#pragma once

#include <QWidget>
#include <functional>

namespace norvana {

// The member tools behind the action bar's extras tile. Every entry closes
// the dialog first, so that its tool opens over the dashboard.
class MitgliedExtrasDialog : public QWidget
{
    Q_OBJECT
public:
    using Aktion = std::function<void()>;

    MitgliedExtrasDialog(Aktion pdfUnterschreiben, Aktion pdfBilder, Aktion fotoBearbeiten,
                         QWidget* parent = nullptr);

    // Opens it as a dialog (at most 420 wide) on kontext's navigator.
    static MitgliedExtrasDialog* zeigen(QWidget* kontext, Aktion pdfUnterschreiben, Aktion pdfBilder,
                                        Aktion fotoBearbeiten);

    // Stands in for the calculator until the member tools are built: a note
    // where the calculator will open.
    static void zeigeRechner(QWidget* kontext);

private:
    void waehlen(Aktion aktion, bool rechner);

    Aktion m_pdfUnterschreiben;
    Aktion m_pdfBilder;
    Aktion m_fotoBearbeiten;
};

} // namespace norvana
