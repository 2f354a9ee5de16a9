#pragma once

#include <QList>
#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QPushButton;

namespace norvana {

// Material segmented buttons: two to five joined segments, one selected
// (or several with setMehrfach). The selected segments show a check mark.
class SegmentKnoepfe : public QWidget
{
    Q_OBJECT
public:
    explicit SegmentKnoepfe(QWidget* parent = nullptr);

    // Adds a segment; its objectName is the given key.
    QPushButton* addSegment(const QString& text, const QString& schluessel = {}, const QString& icon = {});
    void setMehrfach(bool ja);
    // The selected segments keep their own icon instead of the check mark.
    void setOhneHaken(bool ja);
    void setAuswahl(int index);
    int auswahl() const;
    QList<int> ausgewaehlt() const;
    QPushButton* segment(int index) const;
    int anzahl() const { return int(m_knoepfe.size()); }

signals:
    void auswahlGeaendert(int index);

private:
    void erneuern();
    QHBoxLayout* m_layout;
    QButtonGroup* m_gruppe;
    QList<QPushButton*> m_knoepfe;
    QStringList m_icons;
    bool m_ohneHaken = false;
};

} // namespace norvana
