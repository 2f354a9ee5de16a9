#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

namespace norvana {

// One audio or video track. The platform listens to aktivGeaendert (a disabled
// track sends silence or black) and geendet (the source is released).
class MedienSpur : public QObject
{
    Q_OBJECT
public:
    // art: "audio" or "video". An empty id gets a fresh one.
    MedienSpur(QString art, QString bezeichnung, QString id = {});
    ~MedienSpur() override;

    const QString& id() const { return m_id; }
    const QString& art() const { return m_art; }
    const QString& bezeichnung() const { return m_bezeichnung; }
    // The capturing device; empty for remote tracks.
    const QString& geraeteId() const { return m_geraeteId; }
    void geraeteIdSetzen(const QString& id) { m_geraeteId = id; }

    bool aktiv() const { return m_aktiv; }
    void aktivSetzen(bool aktiv);
    // No data arrives (the W3C "muted"); set by the platform only.
    bool stumm() const { return m_stumm; }
    void stummSetzen(bool stumm);
    bool beendet() const { return m_beendet; }
    // Stops the track for good; a second call does nothing.
    void beenden();

signals:
    void aktivGeaendert(bool aktiv);
    void stummGeaendert(bool stumm);
    void geendet();

private:
    QString m_art;
    QString m_bezeichnung;
    QString m_id;
    QString m_geraeteId;
    bool m_aktiv = true;
    bool m_stumm = false;
    bool m_beendet = false;
};

// A group of tracks under one stream id (the SDP's msid).
class MedienStrom : public QObject
{
    Q_OBJECT
public:
    explicit MedienStrom(QString id = {});
    ~MedienStrom() override;

    const QString& id() const { return m_id; }
    const QList<std::shared_ptr<MedienSpur>>& spuren() const { return m_spuren; }
    QList<std::shared_ptr<MedienSpur>> audioSpuren() const;
    QList<std::shared_ptr<MedienSpur>> videoSpuren() const;

    // A track that is already there is not added twice.
    void spurHinzufuegen(std::shared_ptr<MedienSpur> spur);
    void spurEntfernen(const std::shared_ptr<MedienSpur>& spur);
    // Ends every track (the stream's dispose).
    void freigeben();

signals:
    void spurHinzugefuegt(std::shared_ptr<norvana::MedienSpur> spur);
    void spurEntfernt(std::shared_ptr<norvana::MedienSpur> spur);

private:
    QString m_id;
    QList<std::shared_ptr<MedienSpur>> m_spuren;
};

} // namespace norvana
