#include "services/chat/ChatNachrichtenModell.h"

#include "l10n/AppLocalizations.h"
#include "services/chat/ChatSteuerung.h"
#include "utils/Uhr.h"
#include "utils/chat/ChatTagestitel.h"

namespace norvana {

ChatNachrichtenModell::ChatNachrichtenModell(ChatSteuerung* steuerung, QObject* parent)
    : QAbstractListModel(parent), m_s(steuerung)
{
    m_zeilen = int(steuerung->rows().size());
    m_wartende = steuerung->wartende();
    m_hinweis = _hinweisBerechnen();
    connect(steuerung, &ChatSteuerung::zeilenNeu, this, &ChatNachrichtenModell::_neu);
    connect(steuerung, &ChatSteuerung::zeileAngehaengt, this, &ChatNachrichtenModell::_angehaengt);
    connect(steuerung, &ChatSteuerung::zeileGeaendert, this, &ChatNachrichtenModell::_geaendert);
    connect(steuerung, &ChatSteuerung::geaendert, this, &ChatNachrichtenModell::_zustand);
}

int ChatNachrichtenModell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_zeilen + int(m_wartende.size());
}

ChatNachrichtenModell::Art ChatNachrichtenModell::art(int z) const
{
    return z < m_zeilen ? Art::nachricht : Art::wartend;
}

const ChatZeile* ChatNachrichtenModell::zeile(int z) const
{
    if (!m_s || z < 0 || z >= m_zeilen || z >= m_s->rows().size())
        return nullptr;
    return &m_s->rows()[z];
}

const ChatZeile* ChatNachrichtenModell::vorige(int z) const
{
    return zeile(z - 1);
}

std::optional<WartendeNachricht> ChatNachrichtenModell::wartende(int z) const
{
    const int w = z - m_zeilen;
    if (w < 0 || w >= m_wartende.size())
        return std::nullopt;
    return m_wartende[w];
}

QString ChatNachrichtenModell::vorleserText(const ChatZeile& z) const
{
    const AppLocalizations* l = AppLocalizations::of(this);
    if (!l)
        return z.message.value_or(QString());
    const QString zeit = chatZeitText(z.createdAt.value_or(QString()), Uhr::jetzt());
    QString kopf;
    if (!z.isOwn && z.automatisch)
        kopf = l->chatReaderAutomatic(zeit);
    else if (z.isOwn)
        kopf = z.gelesen() ? l->chatReaderOwnRead(zeit) : l->chatReaderOwnSent(zeit);
    else
        kopf = l->chatReaderFrom(z.senderName.value_or(m_s ? m_s->supportName() : QStringLiteral("Support")), zeit);
    const QString text = z.message.value_or(QString());
    return text.isEmpty() ? kopf : kopf + QLatin1Char(' ') + text;
}

QVariant ChatNachrichtenModell::data(const QModelIndex& index, int role) const
{
    const int z = index.row();
    if (role == ArtRolle)
        return int(art(z));
    if (const ChatZeile* r = zeile(z)) {
        if (role == Qt::DisplayRole)
            return r->message.value_or(QString());
        if (role == Qt::AccessibleTextRole)
            return vorleserText(*r);
        if (role == SchluesselRolle)
            return QVariant::fromValue(r->schluessel);
        return {};
    }
    if (const auto w = wartende(z)) {
        if (role == Qt::DisplayRole)
            return w->text;
        if (role == SchluesselRolle)
            return QVariant::fromValue(quint64(w->id));
    }
    return {};
}

std::optional<quint64> ChatNachrichtenModell::_hinweisBerechnen() const
{
    if (!m_s)
        return std::nullopt;
    const QList<ChatZeile>& zeilen = m_s->rows();
    for (qsizetype i = zeilen.size() - 1; i >= 0; --i) {
        const ChatZeile& z = zeilen[i];
        if (!z.isOwn)
            continue;
        if (z.isRead || z.status == QStringLiteral("read") || !z.idText)
            return std::nullopt;
        return z.schluessel;
    }
    return std::nullopt;
}

void ChatNachrichtenModell::_neu()
{
    beginResetModel();
    m_zeilen = int(m_s->rows().size());
    m_wartende = m_s->wartende();
    m_hinweis = _hinweisBerechnen();
    endResetModel();
}

void ChatNachrichtenModell::_angehaengt(int zeile)
{
    // Rows are only ever appended at the end of the messages, before the waiting ones.
    if (zeile != m_zeilen) {
        _neu();
        return;
    }
    beginInsertRows({}, zeile, zeile);
    ++m_zeilen;
    endInsertRows();
    // The day title and the stays-until-read line of the neighbours may change.
    _zustand();
}

void ChatNachrichtenModell::_geaendert(int zeile)
{
    if (zeile < 0 || zeile >= m_zeilen)
        return;
    emit dataChanged(index(zeile), index(zeile));
}

void ChatNachrichtenModell::_zustand()
{
    if (!m_s)
        return;
    const std::optional<quint64> hinweis = _hinweisBerechnen();
    if (hinweis != m_hinweis) {
        const std::optional<quint64> alt = m_hinweis;
        m_hinweis = hinweis;
        for (const std::optional<quint64>& s : {alt, hinweis})
            if (s)
                if (const int z = m_s->zeileVon(*s); z >= 0)
                    _geaendert(z);
    }
    // The waiting messages: taken back ones leave, new ones come at the end, the rest count down.
    const QList<WartendeNachricht> neu = m_s->wartende();
    int i = 0;
    while (i < m_wartende.size()) {
        const qint64 id = m_wartende[i].id;
        if (std::none_of(neu.cbegin(), neu.cend(), [id](const WartendeNachricht& n) { return n.id == id; })) {
            beginRemoveRows({}, m_zeilen + i, m_zeilen + i);
            m_wartende.removeAt(i);
            endRemoveRows();
        } else {
            ++i;
        }
    }
    for (const WartendeNachricht& n : neu) {
        const bool da = std::any_of(m_wartende.cbegin(), m_wartende.cend(),
                                    [&n](const WartendeNachricht& w) { return w.id == n.id; });
        if (!da) {
            const int platz = m_zeilen + int(m_wartende.size());
            beginInsertRows({}, platz, platz);
            m_wartende.append(n);
            endInsertRows();
        }
    }
    if (!m_wartende.isEmpty())
        emit dataChanged(index(m_zeilen), index(m_zeilen + int(m_wartende.size()) - 1));
}

void ChatNachrichtenModell::anhangGeaendert(qint64 anhangId)
{
    if (!m_s)
        return;
    for (int i = 0; i < m_zeilen && i < m_s->rows().size(); ++i)
        for (const ChatAnhangDaten& a : m_s->rows()[i].attachments)
            if (a.id == anhangId) {
                _geaendert(i);
                break;
            }
}

} // namespace norvana
