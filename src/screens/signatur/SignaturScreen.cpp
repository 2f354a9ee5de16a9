#include "screens/signatur/SignaturScreen.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/AppBar.h"
#include "toolkit/Icon.h"
#include "toolkit/Navigator.h"
#include "utils/AppColors.h"

#include <QEvent>
#include <QVBoxLayout>

namespace norvana {

SignaturScreen::SignaturScreen(ApiService* api, std::optional<qint64> gewuenscht, bool schonGelesen, QWidget* parent)
    : QWidget(parent), m_api(api), m_gewuenscht(gewuenscht), m_schonGelesen(schonGelesen)
{
    setObjectName(QStringLiteral("signatur-screen"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_leiste = new AppBar(QString(), this);
    m_leiste->setZurueck(true);
    // Leaving gives no value: nothing was signed here.
    connect(m_leiste, &AppBar::zurueck, this, [this] { Navigator::schliessen(this); });
    l->addWidget(m_leiste);
    l->addStretch(1);
    l->addWidget(new Icon(QStringLiteral("draw"), 56, FarbRolle(&AppColors::textSecondary), this), 0, Qt::AlignHCenter);
    l->addStretch(2);
    texteSetzen();
}

void SignaturScreen::texteSetzen()
{
    m_leiste->setTitel(AppLocalizations::get(this).signaturTitel());
}

void SignaturScreen::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        texteSetzen();
}

} // namespace norvana
