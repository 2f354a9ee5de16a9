#include "screens/signatur/SignaturScreen.h"

#include "l10n/AppLocalizations.h"
#include "screens/signatur/SignaturUnterschreibenScreen.h"
#include "services/signatur/SignaturAnfragen.h"
#include "toolkit/AppBar.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/Typo.h"
#include "toolkit/ZeilenListe.h"
#include "toolkit/ZiehenZumNeuladen.h"
#include "utils/AppColors.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace norvana {

// ---- how a request shows ---------------------------------------------------------------------

SignaturDarstellung SignaturDarstellung::fuer(const SignaturAnfrage& a)
{
    using T = Tippen;
    const QString& s = a.status;
    if (s == QLatin1String("signiert"))
        return a.wartetAufMitunterzeichner
                   ? SignaturDarstellung{"hourglass_empty", &AppColors::info, true, T::wartenErklaeren}
                   : SignaturDarstellung{"verified", &AppColors::success, false, T::ansehen};
    if (s == QLatin1String("abgelehnt"))
        return {"cancel", &AppColors::error, false, T::nichts};
    if (s == QLatin1String("widerrufen"))
        return {"undo", &AppColors::textSecondary, false, T::nichts};
    if (s == QLatin1String("abgelaufen"))
        return {"schedule", &AppColors::textSecondary, false, T::nichts};
    // Open, or a state this client does not know: shown as open, opened only when open.
    return {"rate_review", &AppColors::warning, false, s == QLatin1String("offen") ? T::unterschreiben : T::nichts};
}

namespace {

QString signaturUntertitel(const AppLocalizations& t, const SignaturAnfrage& a)
{
    const SignaturDarstellung d = SignaturDarstellung::fuer(a);
    const QString& s = a.status;
    if (s == QLatin1String("signiert"))
        return d.wartet ? t.signaturStatusSigniert() + QStringLiteral(" · ") + t.signaturWartetZweiteUnterschrift()
                        : t.signaturStatusSigniert();
    if (s == QLatin1String("abgelehnt"))
        return t.signaturStatusAbgelehnt();
    if (s == QLatin1String("widerrufen"))
        return t.signaturStatusWiderrufen();
    if (s == QLatin1String("abgelaufen"))
        return t.signaturStatusAbgelaufen();
    return t.signaturStatusOffen();
}

QFont signaturTitelSchrift()
{
    return Typo::schrift(TextStil{15, QFont::DemiBold});
}
QFont signaturUntertitelSchrift()
{
    return Typo::schrift(TextStil{12});
}

// One card per request: badge, title, status, and a chevron or info icon when tappable.
class SignaturZeilenDelegate : public ZeilenDelegate
{
public:
    SignaturZeilenDelegate(QWidget* liste) : ZeilenDelegate(liste), m_liste(liste) {}

protected:
    static constexpr int luecke = 10;
    static constexpr int innen = 16;
    static constexpr int abzeichen = 40;
    static constexpr int rechts = 24;

    int textBreite(int breite) const { return breite - 2 * innen - abzeichen - innen - rechts - innen; }

    int hoehe(const QModelIndex& index, int breite) const override
    {
        const auto a = index.data(SignaturListenModell::anfrageRolle).value<SignaturAnfrage>();
        const AppLocalizations& t = AppLocalizations::get(m_liste);
        const int b = std::max(40, textBreite(breite));
        const int h = textHoehe(signaturTitelSchrift(), a.titel, b) + 4
                      + textHoehe(signaturUntertitelSchrift(), signaturUntertitel(t, a), b);
        return std::max(abzeichen, h) + 2 * 12 + luecke;
    }

    void malen(QPainter& p, const QRect& r, const QModelIndex& index, const Zustand& z) const override
    {
        const auto a = index.data(SignaturListenModell::anfrageRolle).value<SignaturAnfrage>();
        const SignaturDarstellung d = SignaturDarstellung::fuer(a);
        const AppLocalizations& t = AppLocalizations::get(m_liste);
        const QRect k = r.adjusted(0, 0, 0, -luecke);
        const bool tippbar = d.tippen != SignaturDarstellung::Tippen::nichts;
        karte(p, QRectF(k), 12, FarbRolle(&AppColors::surface).farbe(), FarbRolle(&AppColors::borderSubtle).farbe(), 1,
              z, tippbar);
        const QColor farbe = d.farbe.farbe();
        const QRect kreis(k.left() + innen, k.center().y() - abzeichen / 2, abzeichen, abzeichen);
        QColor hell = farbe;
        hell.setAlphaF(0.15);
        p.setPen(Qt::NoPen);
        p.setBrush(hell);
        p.drawEllipse(kreis);
        MaterialIcons::malen(p, QRectF(kreis.adjusted(9, 9, -9, -9)), QString::fromLatin1(d.icon), farbe, z.richtung);
        const int x = kreis.right() + 1 + innen;
        const int b = std::max(40, textBreite(k.width()));
        const int th = textHoehe(signaturTitelSchrift(), a.titel, b);
        const QString unter = signaturUntertitel(t, a);
        const int uh = textHoehe(signaturUntertitelSchrift(), unter, b);
        const int y = k.center().y() - (th + 4 + uh) / 2;
        text(p, QRect(x, y, b, th), signaturTitelSchrift(), FarbRolle(&AppColors::textPrimary).farbe(), a.titel);
        text(p, QRect(x, y + th + 4, b, uh), signaturUntertitelSchrift(), farbe, unter);
        const QRect ende(k.right() - innen - rechts + 1, k.center().y() - rechts / 2, rechts, rechts);
        if (d.tippen == SignaturDarstellung::Tippen::wartenErklaeren)
            MaterialIcons::malen(p, QRectF(ende.adjusted(2, 2, -2, -2)), QStringLiteral("info_outline"),
                                 FarbRolle(&AppColors::info).farbe(), z.richtung);
        else if (tippbar)
            MaterialIcons::malen(p, QRectF(ende), QStringLiteral("chevron_right"),
                                 FarbRolle(&AppColors::textSecondary).farbe(), z.richtung);
    }

private:
    QWidget* m_liste;
};

} // namespace

// ---- the model -------------------------------------------------------------------------------

void SignaturListenModell::setzen(QList<SignaturAnfrage> anfragen)
{
    beginResetModel();
    m_anfragen = std::move(anfragen);
    endResetModel();
}

int SignaturListenModell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_anfragen.size());
}

QVariant SignaturListenModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_anfragen.size())
        return {};
    const SignaturAnfrage& a = m_anfragen.at(index.row());
    if (role == anfrageRolle)
        return QVariant::fromValue(a);
    if (role == ZeilenRolle::schluessel)
        return QStringLiteral("signatur-%1-%2").arg(index.row()).arg(a.id ? QString::number(*a.id) : QString());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return a.titel;
    return {};
}

Qt::ItemFlags SignaturListenModell::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const bool tippbar =
        SignaturDarstellung::fuer(m_anfragen.at(index.row())).tippen != SignaturDarstellung::Tippen::nichts;
    return tippbar ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// ---- the screen ------------------------------------------------------------------------------

SignaturScreen::SignaturScreen(SignaturAnfragen* anfragen, QWidget* parent) : QWidget(parent), m_anfragen(anfragen)
{
    m_anfragen->setParent(this);
    setObjectName(QStringLiteral("signatur-screen"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_leiste = new AppBar(QString(), this);
    m_leiste->setZurueck(true);
    // Leaving gives no value: nothing was signed here.
    connect(m_leiste, &AppBar::zurueck, this, [this] { Navigator::schliessen(this); });
    l->addWidget(m_leiste);
    m_stapel = new QStackedWidget(this);
    l->addWidget(m_stapel, 1);

    auto* warten = new QWidget(m_stapel);
    auto* wl = new QVBoxLayout(warten);
    m_ring = new Fortschrittsring(40, warten);
    m_ring->setObjectName(QStringLiteral("signatur-laedt"));
    m_ring->setUnbestimmt();
    wl->addWidget(m_ring, 0, Qt::AlignCenter);
    m_stapel->addWidget(warten);

    // Empty or failed: a scrollable column that can be pulled as well.
    auto* rolle = new QScrollArea(m_stapel);
    rolle->setObjectName(QStringLiteral("signatur-leer-rolle"));
    rolle->setWidgetResizable(true);
    rolle->setFrameShape(QFrame::NoFrame);
    rolle->viewport()->setAutoFillBackground(false);
    m_leer = new QWidget(rolle);
    m_leer->setObjectName(QStringLiteral("signatur-leer"));
    auto* ll = new QVBoxLayout(m_leer);
    ll->setContentsMargins(32, 32, 32, 32);
    ll->setSpacing(0);
    ll->addSpacing(80);
    m_leerIcon = new Icon(QStringLiteral("draw"), 56, FarbRolle(&AppColors::textSecondary), m_leer);
    ll->addWidget(m_leerIcon, 0, Qt::AlignHCenter);
    ll->addSpacing(16);
    m_leerText = Typo::textZeile(m_leer, TextStil{14, QFont::Normal, &AppColors::textSecondary}, "signatur-leer-text");
    m_leerText->setAlignment(Qt::AlignCenter);
    ll->addWidget(m_leerText);
    ll->addStretch(1);
    rolle->setWidget(m_leer);
    m_stapel->addWidget(rolle);

    // Cards 16 from the edges.
    auto* rahmen = new QWidget(m_stapel);
    auto* rl = new QVBoxLayout(rahmen);
    rl->setContentsMargins(16, 16, 16, 6);
    m_liste = new ZeilenListe(rahmen);
    m_liste->setObjectName(QStringLiteral("signatur-liste"));
    rl->addWidget(m_liste);
    m_modell = new SignaturListenModell(m_liste);
    m_liste->setModel(m_modell);
    m_liste->setItemDelegate(new SignaturZeilenDelegate(m_liste));
    m_stapel->addWidget(rahmen);
    connect(m_liste, &ZeilenListe::gewaehlt, this, [this](const QModelIndex& i) {
        tippen(i.data(SignaturListenModell::anfrageRolle).value<SignaturAnfrage>());
    });

    for (QAbstractScrollArea* flaeche :
         {static_cast<QAbstractScrollArea*>(rolle), static_cast<QAbstractScrollArea*>(m_liste)}) {
        auto* ziehen = new ZiehenZumNeuladen(flaeche);
        connect(ziehen, &ZiehenZumNeuladen::neuladen, this, [this] {
            auto t = _laden();
            Q_UNUSED(t)
        });
    }

    connect(m_anfragen, &SignaturAnfragen::geaendert, this, [this] {
        if (!m_anfragen->laedt())
            m_modell->setzen(m_anfragen->anfragen());
        aktualisieren();
    });
    connect(m_anfragen, &SignaturAnfragen::oeffnen, this, [this](const SignaturAnfragen::Oeffnen& was) {
        // After this frame: the list is shown first.
        QPointer<SignaturScreen> self(this);
        QTimer::singleShot(0, this, [self, was] {
            if (!self)
                return;
            auto t = self->_oeffnen(was.anfrage, was.gelesen);
            Q_UNUSED(t)
        });
    });
    auto t = _laden();
    Q_UNUSED(t)
}

std::optional<qint64> SignaturScreen::gewuenscht() const
{
    return m_anfragen->gewuenscht();
}

bool SignaturScreen::schonGelesen() const
{
    return m_anfragen->schonGelesen();
}

bool SignaturScreen::laedt() const
{
    return m_anfragen->laedt();
}

void SignaturScreen::aktualisieren()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    m_leiste->setTitel(t.signaturTitel());
    m_liste->setAccessibleName(t.signaturTitel());
    const bool fehlgeschlagen = m_anfragen->fehlgeschlagen();
    m_leerIcon->setName(fehlgeschlagen ? QStringLiteral("cloud_off") : QStringLiteral("draw"));
    m_leerText->setText(fehlgeschlagen ? m_anfragen->fehlerText().value_or(t.errorLoading()) : t.signaturNichtsOffen());
    if (m_anfragen->laedt())
        m_stapel->setCurrentIndex(0);
    else
        m_stapel->setCurrentIndex(m_modell->anfragen().isEmpty() || fehlgeschlagen ? 1 : 2);
}

QCoro::Task<> SignaturScreen::_laden()
{
    auto t = m_anfragen->laden();
    co_await t;
}

void SignaturScreen::tippen(const SignaturAnfrage& a)
{
    switch (SignaturDarstellung::fuer(a).tippen) {
    case SignaturDarstellung::Tippen::unterschreiben: {
        auto t = _oeffnen(a, a.vorabGelesen);
        Q_UNUSED(t)
        break;
    }
    case SignaturDarstellung::Tippen::ansehen: {
        auto t = _ansehen(a);
        Q_UNUSED(t)
        break;
    }
    case SignaturDarstellung::Tippen::wartenErklaeren: {
        auto t = _wartenErklaeren();
        Q_UNUSED(t)
        break;
    }
    case SignaturDarstellung::Tippen::nichts:
        break;
    }
}

QCoro::Task<> SignaturScreen::_oeffnen(SignaturAnfrage a, bool gelesen)
{
    Navigator* nav = Navigator::von(this);
    if (!nav || !a.id)
        co_return;
    QPointer<SignaturScreen> self(this);
    const std::optional<qint64> seiten = gelesen ? std::nullopt : a.pdfSeiten;
    auto t = nav->push<bool>(new SignaturUnterschreibenScreen(m_anfragen->vorgang(*a.id, seiten), a.titel),
                             Route::seite(QStringLiteral("signatur-unterschreiben")));
    const std::optional<bool> ergebnis = co_await t;
    if (!self || ergebnis != true)
        co_return;
    if (m_anfragen->istGewuenscht(a.id)) {
        Navigator::schliessen(this, true);
        co_return;
    }
    auto l = _laden();
    co_await l;
}

QCoro::Task<> SignaturScreen::_ansehen(SignaturAnfrage a)
{
    Navigator* nav = Navigator::von(this);
    if (!nav || !a.id)
        co_return;
    auto t = nav->push<bool>(new SigniertesDokumentScreen(m_anfragen->pdfQuelle(*a.id), a.titel),
                             Route::seite(QStringLiteral("signatur-dokument")));
    co_await t;
}

QCoro::Task<> SignaturScreen::_wartenErklaeren()
{
    Navigator* nav = Navigator::von(this);
    if (!nav)
        co_return;
    const AppLocalizations& t = AppLocalizations::get(this);
    auto* dialog = new MaterialDialog(t.signaturWartetZweiteUnterschrift(), t.signaturWartenHinweis());
    dialog->setObjectName(QStringLiteral("signatur-warten-dialog"));
    dialog->setIconName(QStringLiteral("hourglass_empty"), &AppColors::info);
    dialog->addAktion(QCoreApplication::translate("QPlatformTheme", "OK"), Knopf::Art::text, true)
        ->setObjectName(QStringLiteral("signatur-warten-ok"));
    auto d = nav->push<bool>(dialog, Route::dialog());
    co_await d;
}

void SignaturScreen::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
}

} // namespace norvana
