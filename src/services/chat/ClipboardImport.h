#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace norvana {

// Files and pictures the member pastes into the chat, within the limits of
// one chat upload. Log tag "CHAT". Error texts are German in every language.
class ClipboardImport
{
public:
    static constexpr int maxDateien = 10;
    static constexpr qint64 maxGesamtBytes = 52428800;

    // A picture wins: it becomes one temporary PNG file. Otherwise the
    // clipboard's files with an allowed extension that exist, at most ten.
    // ordner: where the picture goes (the temporary folder when empty).
    static QStringList read(const QString& ordner = {});
    // "Maximal 10 Dateien", "Maximale Gesamtgröße: 50 MB", or nothing when the
    // selection passes. Throws when a size cannot be read.
    static std::optional<QString> validate(const QStringList& dateien);
    // "einfuegen_<ms>.jpg" for "image/jpeg", else ".png", in ordner (the
    // temporary folder when empty); never over an existing file.
    static std::optional<QString> writeTemp(const QByteArray& bytes, const QString& mimeTyp = {},
                                            const QString& ordner = {});
    // png, jpg, jpeg, pdf, txt in any case.
    static bool erlaubteEndung(const QString& pfad);
};

} // namespace norvana
