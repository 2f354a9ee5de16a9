#pragma once

#include "utils/druckkarten/NamensschildSaison.h"
#include "utils/druckkarten/VisitenkarteDaten.h"

#include <QByteArray>
#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <utility>

namespace norvana {

// The sheet's own texts, in the user's language.
struct VkBogenTexte
{
    QString vorderseite;
    QString rueckseite;
    QString hundert;
    QString oben;
    QString wenden;
    bool rtl = false;
};

// One A4 page of ten 85 × 55 mm cards: the fronts with their codes, or the
// backs placed mirror-wise behind them. Throws unless there are exactly ten
// codes, and when an asset cannot be read.
QCoro::Task<QByteArray> visitenkartenSeite(VisitenkarteDaten daten, VkBogenTexte texte, QStringList codes,
                                           bool rueckseite, NsSaison saison, QString sprache);

// Top-left corner of card 0 … 9 in mm; throws outside that range.
QPointF kartenPosition(int index, bool rueckseite);
// The cut lines in mm: x values, y values.
std::pair<QList<double>, QList<double>> schnittlinien();
// 123456 → "123 456"; any other length unchanged.
QString vkCodeGruppiert(const QString& code);
QString bogenHinweisText(const VkBogenTexte& texte, bool rueckseite);
// A PNG as a silhouette in one colour, its transparency kept; bytes that are
// no PNG come back unchanged.
QByteArray vkUmfaerben(const QByteArray& png, const QColor& farbe);

} // namespace norvana
