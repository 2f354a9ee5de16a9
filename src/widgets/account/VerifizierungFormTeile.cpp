#include "widgets/account/VerifizierungFormTeile.h"

#include "l10n/AppLocalizations.h"
#include "services/verifizierung/VerifizierungTabSteuerung.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "utils/AppColors.h"
#include "utils/AppColorsX.h"
#include "widgets/account/VerifizierungTab.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace norvana {

namespace {

constexpr int kPaarSchmal = 480;
constexpr int kPaarAbstand = 12;
constexpr int kPaarStapelAbstand = 12;
constexpr int kUeberschriftRolle = Qt::UserRole + 1;

// The two fields of a pair, arranged anew on every layout from the width it is given.
class VerifPaarLayout : public QLayout
{
public:
    VerifPaarLayout(QWidget* links, QWidget* rechts, std::optional<int> breiteLinks, int flexLinks, QWidget* eltern)
        : QLayout(eltern), m_breiteLinks(breiteLinks), m_flex(std::max(1, flexLinks))
    {
        setContentsMargins(0, 0, 0, 0);
        addChildWidget(links);
        addChildWidget(rechts);
        m_items = {new QWidgetItem(links), new QWidgetItem(rechts)};
    }
    ~VerifPaarLayout() override
    {
        for (QLayoutItem* i : m_items)
            delete i;
    }

    void addItem(QLayoutItem* item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int i) const override { return i >= 0 && i < m_items.size() ? m_items[i] : nullptr; }
    QLayoutItem* takeAt(int i) override { return i >= 0 && i < m_items.size() ? m_items.takeAt(i) : nullptr; }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    void invalidate() override
    {
        QLayout::invalidate();
        // A field that grew (a text field that became a drop-down) changes the row's height.
        if (QWidget* w = parentWidget())
            w->updateGeometry();
    }

    int heightForWidth(int w) const override
    {
        if (m_items.size() < 2)
            return 0;
        if (w < kPaarSchmal)
            return hoehe(0, w) + kPaarStapelAbstand + hoehe(1, w);
        const auto [l, r] = breiten(w);
        return std::max(hoehe(0, l), hoehe(1, r));
    }
    QSize sizeHint() const override
    {
        if (m_items.size() < 2)
            return {};
        const int w =
            std::max(kPaarSchmal, m_items[0]->sizeHint().width() + kPaarAbstand + m_items[1]->sizeHint().width());
        return {w, heightForWidth(w)};
    }
    QSize minimumSize() const override
    {
        if (m_items.size() < 2)
            return {};
        // Narrow rows stack, so the wider field decides.
        const int w = std::max(m_items[0]->minimumSize().width(), m_items[1]->minimumSize().width());
        return {w, heightForWidth(w)};
    }

    void setGeometry(const QRect& r) override
    {
        QLayout::setGeometry(r);
        if (m_items.size() < 2)
            return;
        const int w = r.width();
        if (w < kPaarSchmal) {
            const int h0 = hoehe(0, w);
            m_items[0]->setGeometry(QRect(r.x(), r.y(), w, h0));
            m_items[1]->setGeometry(QRect(r.x(), r.y() + h0 + kPaarStapelAbstand, w, hoehe(1, w)));
            return;
        }
        const auto [l, rw] = breiten(w);
        const int h0 = hoehe(0, l);
        const int h1 = hoehe(1, rw);
        const int unten = r.y() + std::max(h0, h1);
        // Start and end follow the reading direction.
        QRect links(r.x(), unten - h0, l, h0);
        QRect rechts(r.x() + l + kPaarAbstand, unten - h1, rw, h1);
        if (parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft) {
            links.moveRight(r.right());
            rechts.moveLeft(r.x());
        }
        m_items[0]->setGeometry(links);
        m_items[1]->setGeometry(rechts);
    }

private:
    std::pair<int, int> breiten(int w) const
    {
        const int rest = std::max(0, w - kPaarAbstand);
        const int l = m_breiteLinks ? std::min(*m_breiteLinks, rest) : rest * m_flex / (m_flex + 1);
        return {l, rest - l};
    }
    int hoehe(int i, int w) const
    {
        QLayoutItem* item = m_items[i];
        return item->hasHeightForWidth() ? item->heightForWidth(w) : item->sizeHint().height();
    }

    QList<QLayoutItem*> m_items;
    std::optional<int> m_breiteLinks;
    int m_flex;
};

// The pair's holder: its height depends on its width.
class VerifPaar : public QWidget
{
public:
    using QWidget::QWidget;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return layout() ? layout()->heightForWidth(w) : 0; }
};

// A turning ring over the icon's place of a save button, while the tab saves.
class VerifSpeichernKnopf : public Knopf
{
public:
    VerifSpeichernKnopf(VerifizierungTab& tab, std::function<QCoro::Task<>()> aktion)
        : Knopf(QString(), Knopf::Art::gefuellt, Knopf::Ton::primaer), m_tab(&tab), m_aktion(std::move(aktion))
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMinimumHeight(48);
        m_ring = new Fortschrittsring(18, this);
        m_ring->setObjectName(QStringLiteral("verif-speichern-ring"));
        m_ring->setFarbe(QColor(Qt::white));
        m_ring->setStrich(2);
        m_ring->setUnbestimmt();
        m_ring->hide();
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (!m_tab || m_tab->zustand().speichert || !m_aktion)
                return;
            (void)m_aktion();
        });
        connect(&tab.zustand(), &VerifizierungTabSteuerung::geaendert, this, [this] { aktualisieren(); });
        aktualisieren();
    }

    void aktualisieren()
    {
        if (!m_tab)
            return;
        const bool speichert = m_tab->zustand().speichert;
        const QString text = AppLocalizations::get(this).save();
        if (this->text() != text)
            setText(text);
        setEnabled(!speichert);
        if (iconName().isEmpty())
            setIconName(QStringLiteral("save"));
        if (speichert != m_ringZeigen) {
            m_ringZeigen = speichert;
            // The ring takes the icon's place; a clear picture of the icon's size keeps the text where it was.
            if (speichert) {
                QPixmap leer(iconSize());
                leer.fill(Qt::transparent);
                setIcon(QIcon(leer));
            } else {
                setIconName(QString());
                setIconName(QStringLiteral("save"));
            }
            m_ring->setVisible(speichert);
        }
        ringSetzen();
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        Knopf::resizeEvent(e);
        ringSetzen();
    }
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::LanguageChange)
            aktualisieren();
        Knopf::changeEvent(e);
    }

private:
    void ringSetzen()
    {
        // Where the style puts the icon: before the text, 4 apart, the two centred together.
        const int textBreite = fontMetrics().horizontalAdvance(text());
        const int ganz = iconSize().width() + 4 + textBreite;
        int x = (width() - ganz) / 2;
        if (layoutDirection() == Qt::RightToLeft)
            x = width() - x - 18;
        m_ring->move(std::max(0, x), (height() - 18) / 2);
    }

    QPointer<VerifizierungTab> m_tab;
    std::function<QCoro::Task<>()> m_aktion;
    Fortschrittsring* m_ring;
    bool m_ringZeigen = false;
};

} // namespace

QWidget* _buildTextField(VerifizierungTabSteuerung& zustand, const QString& key, bool editierbar, const QString& label,
                         VerifTastatur keyboardType)
{
    auto* feld = new QLineEdit;
    feld->setObjectName(QStringLiteral("verif-") + key);
    feld->setText(zustand.text(key));
    feld->setEnabled(editierbar);
    // Read-only fields sit on the muted surface, so editability shows.
    feld->setProperty("nurLesen", !editierbar);
    switch (keyboardType) {
    case VerifTastatur::text:
        break;
    case VerifTastatur::ziffern:
        feld->setInputMethodHints(Qt::ImhDigitsOnly);
        feld->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), feld));
        break;
    case VerifTastatur::telefon:
        feld->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        break;
    case VerifTastatur::email:
        feld->setInputMethodHints(Qt::ImhEmailCharactersOnly);
        break;
    }
    QPointer<VerifizierungTabSteuerung> z(&zustand);
    QObject::connect(feld, &QLineEdit::textEdited, feld, [z, key](const QString& text) {
        if (z)
            z->setText(key, text);
    });
    // A change of the state's text (a reload, the list's spelling of a citizenship) shows; the
    // member's own typing is already there and keeps its cursor.
    QObject::connect(&zustand, &VerifizierungTabSteuerung::geaendert, feld, [feld, z, key] {
        if (z && feld->text() != z->text(key))
            feld->setText(z->text(key));
    });
    return _mitEtikett(label, feld);
}

QWidget* _mitEtikett(const QString& label, QWidget* feld)
{
    auto* box = new QWidget;
    box->setObjectName(feld->objectName() + QStringLiteral("-etikett"));
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    QLabel* text = Typo::textZeile(box, {13, QFont::DemiBold, &AppColors::textSecondary});
    text->setText(label);
    text->setBuddy(feld);
    if (feld->accessibleName().isEmpty())
        feld->setAccessibleName(label);
    l->addWidget(text);
    feld->setParent(box);
    l->addWidget(feld);
    return box;
}

QWidget* _feldPaar(QWidget* links, QWidget* rechts, std::optional<int> breiteLinks, int flexLinks)
{
    auto* paar = new VerifPaar;
    paar->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
    paar->setLayout(new VerifPaarLayout(links, rechts, breiteLinks, flexLinks, paar));
    return paar;
}

QStringList _ganzGewaehlt(int anzahl, const std::optional<QString>& text)
{
    QStringList texte;
    for (int i = 0; i < anzahl; ++i)
        texte << text.value_or(QString());
    return texte;
}

VerifAuswahl::VerifAuswahl(QWidget* parent) : QComboBox(parent)
{
    setModel(new QStandardItemModel(this));
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::activated, this, [this](int i) {
        const QVariant wert = itemData(i);
        if (wert.isValid() && !istUeberschrift(i))
            emit gewaehlt(wert.toString());
    });
    connect(&Thema::instanz(), &Thema::geaendert, this, &VerifAuswahl::ueberschriftenFaerben);
}

void VerifAuswahl::eintrag(const QString& wert, const QString& text)
{
    auto* e = new QStandardItem(text);
    e->setData(wert, Qt::UserRole);
    e->setToolTip(text);
    qobject_cast<QStandardItemModel*>(model())->appendRow(e);
}

void VerifAuswahl::ueberschrift(const QString& titel)
{
    auto* e = new QStandardItem(titel);
    e->setFlags(Qt::NoItemFlags);
    e->setData(true, kUeberschriftRolle);
    QFont f = Typo::schrift(TextStil::labelSmall());
    f.setBold(true);
    e->setFont(f);
    qobject_cast<QStandardItemModel*>(model())->appendRow(e);
    ueberschriftenFaerben();
}

void VerifAuswahl::ueberschriftenFaerben()
{
    auto* m = qobject_cast<QStandardItemModel*>(model());
    const QColor farbe = AppColorsX::colors(this).textHint;
    for (int i = 0; i < m->rowCount(); ++i)
        if (m->item(i)->data(kUeberschriftRolle).toBool())
            m->item(i)->setForeground(farbe);
}

bool VerifAuswahl::istUeberschrift(int index) const
{
    return itemData(index, kUeberschriftRolle).toBool();
}

void VerifAuswahl::setWert(const std::optional<QString>& wert)
{
    int i = -1;
    if (wert)
        for (int k = 0; k < count() && i < 0; ++k)
            if (!istUeberschrift(k) && itemData(k).toString() == *wert)
                i = k;
    if (i != currentIndex())
        setCurrentIndex(i);
    update();
}

std::optional<QString> VerifAuswahl::wert() const
{
    const int i = currentIndex();
    if (i < 0 || istUeberschrift(i))
        return std::nullopt;
    return itemData(i).toString();
}

void VerifAuswahl::setGeschlossen(QStringList texte)
{
    m_geschlossen = std::move(texte);
    update();
}

QString VerifAuswahl::geschlossenerText() const
{
    const int i = currentIndex();
    if (i < 0)
        return placeholderText();
    return i < m_geschlossen.size() ? m_geschlossen[i] : QString();
}

void VerifAuswahl::setLeitIcon(const QString& name)
{
    m_icon = name;
    setIconSize(QSize(20, 20));
    update();
}

void VerifAuswahl::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The closed look is the current choice's display text, whatever the entry shows in the list.
    opt.currentIcon = m_icon.isEmpty() ? QIcon() : MaterialIcons::icon(m_icon, &AppColors::textSecondary);
    opt.iconSize = QSize(20, 20);
    const QRect feld = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    const int platz = feld.width() - (m_icon.isEmpty() ? 0 : opt.iconSize.width() + 4) - 4;
    opt.currentText = fontMetrics().elidedText(geschlossenerText(), Qt::ElideRight, std::max(0, platz));
    if (currentIndex() < 0 && !placeholderText().isEmpty())
        opt.palette.setBrush(QPalette::ButtonText, opt.palette.placeholderText());
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

void VerifAuswahl::wheelEvent(QWheelEvent* e)
{
    if (!hasFocus()) {
        e->ignore();
        return;
    }
    QComboBox::wheelEvent(e);
}

Knopf* _buildSaveButton(VerifizierungTab& tab, std::function<QCoro::Task<>()> aktion)
{
    return new VerifSpeichernKnopf(tab, std::move(aktion));
}

QCoro::Task<> _speichernUndMelden(QPointer<VerifizierungTab> tab,
                                  std::function<QCoro::Task<std::optional<VerifMeldung>>()> speichern)
{
    if (!tab)
        co_return;
    auto t = speichern();
    const std::optional<VerifMeldung> meldung = co_await t;
    if (!tab || !meldung)
        co_return;
    tab->_showSnackBar(meldung->text, meldung->fehler);
}

} // namespace norvana
