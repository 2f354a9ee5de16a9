#include "widgets/chat/LinkifiedText.h"

#include "services/platform/AdressOeffner.h"
#include "services/platform/Plattform.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Thema.h"
#include "widgets/chat/ChatKasten.h"

#include <QBoxLayout>
#include <QPointer>
#include <QUrl>

namespace norvana {

const QRegularExpression& LinkifiedText::urlRegex()
{
    static const QRegularExpression r(QStringLiteral(R"((?:https?://|www\.)[^\s<>"'()\[\]]+)"),
                                      QRegularExpression::CaseInsensitiveOption);
    return r;
}

QList<LinkifiedText::Teil> LinkifiedText::teile(const QString& text)
{
    QList<Teil> liste;
    qsizetype pos = 0;
    auto it = urlRegex().globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.capturedStart() > pos)
            liste.append({text.mid(pos, m.capturedStart() - pos), false});
        QString link = m.captured();
        QString rest;
        // The beginning itself stays whole: "www." keeps its dot.
        const qsizetype anfang = link.startsWith(u"www.", Qt::CaseInsensitive) ? 4 : link.indexOf(u"//") + 2;
        while (link.size() > anfang && QStringView(u".,;:!?").contains(link.back())) {
            rest.prepend(link.back());
            link.chop(1);
        }
        if (link.isEmpty())
            liste.append({m.captured(), false});
        else {
            liste.append({link, true});
            if (!rest.isEmpty())
                liste.append({rest, false});
        }
        pos = m.capturedEnd();
    }
    if (pos < text.size())
        liste.append({text.mid(pos), false});
    return liste;
}

QString LinkifiedText::adresseVon(const QString& link)
{
    return link.toLower().startsWith(u"www.") ? QStringLiteral("https://") + link : link;
}

LinkifiedText::LinkifiedText(const QString& text, int pixel, std::optional<QColor> linkColor, QWidget* parent)
    : QLabel(parent), m_teile(teile(text))
{
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    chatSchrift(this, pixel);
    const bool mitLinks = std::any_of(m_teile.begin(), m_teile.end(), [](const Teil& t) { return t.link; });
    if (!mitLinks) {
        setTextFormat(Qt::PlainText);
        setText(text);
        return;
    }
    QColor farbe = linkColor.value_or(QColor());
    if (!farbe.isValid()) {
        const QColor basis = palette().color(QPalette::WindowText);
        farbe = basis.lightnessF() > 0.5 ? QColor::fromRgba(0xFF40C4FF) : palette().color(QPalette::Link);
    }
    // Every piece is escaped; the href only names the piece, never the address itself.
    QString html;
    for (qsizetype i = 0; i < m_teile.size(); ++i) {
        const QString sicher = m_teile[i].text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        if (m_teile[i].link)
            // The colour goes with the link itself: the text's importer takes anchors' colour from the
            // application's palette, not the label's.
            html += QStringLiteral("<a href=\"#%1\" style=\"color:%2;text-decoration:underline;\">%3</a>")
                        .arg(i)
                        .arg(farbe.name(), sicher);
        else
            html += sicher;
    }
    setTextFormat(Qt::RichText);
    setText(html);
    setOpenExternalLinks(false);
    connect(this, &QLabel::linkActivated, this, [this](const QString& href) {
        bool ok = false;
        const qsizetype i = href.mid(1).toLongLong(&ok);
        if (ok && i >= 0 && i < m_teile.size() && m_teile[i].link)
            _open(m_teile[i].text);
    });
}

void LinkifiedText::_open(const QString& link)
{
    oeffnen(link);
}

void LinkifiedText::oeffnen(const QString& link)
{
    const QUrl url(adresseVon(link), QUrl::StrictMode);
    if (!url.isValid())
        return;
    Plattform::hole<AdressOeffner>().oeffnen(url, AdressOeffner::Art::web);
}

ChatTagestrenner::ChatTagestrenner(const QString& titel, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("chat-tagestrenner"));
    setAccessibleName(titel);
    const bool dunkel = Thema::instanz().brightness() == Brightness::dark;
    auto* z = new QHBoxLayout(this);
    z->setContentsMargins(0, 10, 0, 10);
    auto* pille = new ChatKastenZeile(
        {QColor::fromRgb(dunkel ? 0x161b27 : 0xffffff), QColor::fromRgb(dunkel ? 0x2a3142 : 0xe1e6ee), 1, 12},
        {12, 3, 12, 3}, this);
    pille->setTextFormat(Qt::PlainText);
    pille->setText(titel);
    chatSchrift(pille, 14, QFont::Bold, QColor::fromRgb(dunkel ? 0xa6b0c2 : 0x626c7e));
    z->addStretch();
    z->addWidget(pille);
    z->addStretch();
}

} // namespace norvana
