#include "Bedienbarkeit.h"
#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "FarbeNah.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/chat/SchnellantwortenMitgliedService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "utils/StartFarben.h"
#include "utils/chat/MessageEmotion.h"
#include "widgets/chat/ChatBildVollbild.h"
#include "widgets/chat/ChatEingabe.h"
#include "widgets/chat/ChatKopf.h"
#include "widgets/chat/EmotionPicker.h"
#include "widgets/chat/LinkifiedText.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace norvana;

namespace chatteile {

// c over what lies under it, as the screen mixes them.
QColor ueber(const QColor& unten, const QColor& c)
{
    const double a = c.alphaF();
    return QColor::fromRgbF(float(c.redF() * a + unten.redF() * (1 - a)),
                            float(c.greenF() * a + unten.greenF() * (1 - a)),
                            float(c.blueF() * a + unten.blueF() * (1 - a)));
}

QColor farbe(quint32 argb)
{
    return QColor::fromRgba(argb);
}

// One picture of a window and where its parts lie in it.
class Bild
{
public:
    explicit Bild(QWidget* fenster) : m_fenster(fenster)
    {
        test::layoutAbwarten(fenster);
        m_bild = fenster->grab().toImage();
    }

    // The pixel at p inside w (logical pixels).
    QColor an(const QWidget* w, QPoint p) const
    {
        const QPoint q = w->mapTo(m_fenster, p);
        const qreal s = m_bild.devicePixelRatio();
        return m_bild.pixelColor(int(q.x() * s), int(q.y() * s));
    }

    // Of the pixels inside w, the one farthest from the ground: the middle of a text's strokes.
    QColor fernsteVon(const QWidget* w, const QColor& grund) const
    {
        QColor best = grund;
        int abstand = -1;
        for (int y = 0; y < w->height(); ++y)
            for (int x = 0; x < w->width(); ++x) {
                const QColor c = an(w, {x, y});
                const int d = std::abs(c.red() - grund.red()) + std::abs(c.green() - grund.green())
                              + std::abs(c.blue() - grund.blue());
                if (d > abstand) {
                    abstand = d;
                    best = c;
                }
            }
        return best;
    }

    // How many rows of w show something other than the ground in its middle: a glyph's height.
    int schriftHoehe(const QWidget* w, const QColor& grund) const
    {
        int zeilen = 0;
        for (int y = w->height() / 6; y < w->height() * 5 / 6; ++y) {
            bool etwas = false;
            for (int x = w->width() / 3; x < w->width() * 2 / 3 && !etwas; ++x)
                etwas = !test::farbeNah(an(w, {x, y}), grund, 24);
            zeilen += etwas;
        }
        return zeilen;
    }

    bool speichern(const QString& name) const { return test::alsPngSpeichern(m_bild, test::bildPfad(name)); }

private:
    QWidget* m_fenster;
    QImage m_bild;
};

QString text(const QColor& c)
{
    return c.name(QColor::HexArgb);
}

#define FARBE_NAH(ist, soll, toleranz)                                                                                 \
    QVERIFY2(test::farbeNah((ist), (soll), (toleranz)),                                                                \
             qPrintable(QStringLiteral("%1: %2, expected %3").arg(QLatin1String(#ist), text(ist), text(soll))))

template <typename T>
T* finde(QWidget* in, const QString& name)
{
    T* w = in->findChild<T*>(name);
    if (!w)
        qWarning("%s not found", qPrintable(name));
    return w;
}

} // namespace chatteile

using namespace chatteile;

// The chat's parts as the member sees them, light and dark: grounds, borders, dots and
// text colours where they belong, and a picture of each for people to look at.
class TestChatTeile : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    QTemporaryDir m_ordner;

private slots:
    void initTestCase()
    {
        m_uhr = std::make_unique<test::FakeUhr>(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        // The parts' own look, without the focus ring a control a shown window focuses would
        // draw before any pointer input.
        Fokusring::setzePerTastatur(false);
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Plattform::setze<Einstellungen>(std::make_shared<SpeicherEinstellungen>());
        Dienste::setze<SchnellantwortenMitgliedService>(SchnellantwortenMitgliedService::standard());
    }

    void cleanupTestCase()
    {
        test::themaSetzen(false);
        Dienste::zuruecksetzen();
    }

    void kopf_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<QString>("zustand");
        QTest::addColumn<bool>("kompakt");
        // The header's ground, the state's dot, text, tint and edge, the name's colour,
        // the call button's ring.
        QTest::addColumn<quint32>("flaeche");
        QTest::addColumn<quint32>("punkt");
        QTest::addColumn<quint32>("zustandText");
        QTest::addColumn<quint32>("tint");
        QTest::addColumn<quint32>("rand");
        QTest::addColumn<quint32>("name");
        QTest::addColumn<quint32>("ring");
        QTest::newRow("hell-online") << false << "online" << false << 0xFFFFFFFFu << 0xFF1B6E37u << 0xFF1B6E37u
                                     << 0xFFE2F3E8u << 0xFFE5E9F0u << 0xFF101828u << 0xFF2563A8u;
        QTest::newRow("dunkel-online") << true << "online" << false << 0xFF0F131Du << 0xFF6EE7A0u << 0xFF6EE7A0u
                                       << 0x2434D399u << 0x14FFFFFFu << 0xFFE8ECF4u << 0xFF4D7CFFu;
        QTest::newRow("hell-termin") << false << "termin" << false << 0xFFFFFFFFu << 0xFFE8770Fu << 0xFF9C4A05u
                                     << 0xFFFFEFDDu << 0xFFFFD6AEu << 0xFF101828u << 0xFFC8D1DDu;
        QTest::newRow("dunkel-termin") << true << "termin" << false << 0xFF0F131Du << 0xFFFBBF24u << 0xFFFBBF24u
                                       << 0x24FBBF24u << 0x4DFBBF24u << 0xFFE8ECF4u << 0x2EFFFFFFu;
        QTest::newRow("hell-weg-kompakt") << false << "weg" << true << 0xFFFFFFFFu << 0xFF626C7Eu << 0xFF4E5869u
                                          << 0xFFEEF1F5u << 0xFFE1E6EEu << 0xFF101828u << 0xFF2563A8u;
        QTest::newRow("dunkel-weg-kompakt") << true << "weg" << true << 0xFF0F131Du << 0xFF8C96A8u << 0xFFA6B0C2u
                                            << 0x0FFFFFFFu << 0x1AFFFFFFu << 0xFFE8ECF4u << 0xFF4D7CFFu;
    }

    void kopf()
    {
        QFETCH(bool, dunkel);
        QFETCH(QString, zustand);
        QFETCH(bool, kompakt);
        QFETCH(quint32, flaeche);
        QFETCH(quint32, punkt);
        QFETCH(quint32, zustandText);
        QFETCH(quint32, tint);
        QFETCH(quint32, rand);
        QFETCH(quint32, name);
        QFETCH(quint32, ring);
        test::themaSetzen(dunkel);
        const QColor kopfGrund = farbe(flaeche);

        QWidget fenster;
        auto* spalte = new QVBoxLayout(&fenster);
        spalte->setContentsMargins(0, 0, 0, 0);
        ChatKopf::Argumente a;
        a.gegenueber = {QStringLiteral("Sabine Krüger"), QStringLiteral("beisitzer"), zustand == u"online",
                        zustand == u"termin", QDateTime(QDate(2026, 3, 2), QTime(11, 30))};
        a.zuletztText = QStringLiteral("Zuletzt aktiv vor 5 Minuten");
        a.kompakt = kompakt;
        a.verbunden = true;
        a.onAnruf = [] {};
        a.onVideo = [] {};
        a.onTerminInfo = [] {};
        auto* kopf = new ChatKopf(std::move(a), &fenster);
        spalte->addWidget(kopf);
        spalte->addStretch();
        fenster.resize(kompakt ? 420 : 720, 200);
        fenster.show();
        QCoreApplication::processEvents();
        const Bild bild(&fenster);
        QVERIFY(bild.speichern(QStringLiteral("chatkopf-%1.png").arg(QLatin1String(QTest::currentDataTag()))));

        FARBE_NAH(bild.an(kopf, {2, 2}), kopfGrund, 1);
        // The avatar's dot: the state's colour in a ring of the header's ground.
        auto* avatarPunkt = finde<QWidget>(kopf, QStringLiteral("chat-kopf-punkt"));
        QVERIFY(avatarPunkt);
        FARBE_NAH(bild.an(avatarPunkt, {8, 8}), farbe(punkt), 2);
        FARBE_NAH(bild.an(avatarPunkt, {1, 8}), kopfGrund, 2);

        // The status row: tinted, an edge above and below, the dot and the text in the state's colours.
        auto* reihe = finde<QWidget>(kopf, QStringLiteral("chat-zustand-") + zustand);
        QVERIFY(reihe);
        const QColor getoent = ueber(kopfGrund, farbe(tint));
        FARBE_NAH(bild.an(reihe, {4, reihe->height() / 2}), getoent, 2);
        // The edges lie over the tint.
        FARBE_NAH(bild.an(reihe, {reihe->width() / 2, 0}), ueber(getoent, farbe(rand)), 2);
        FARBE_NAH(bild.an(reihe, {reihe->width() / 2, reihe->height() - 1}), ueber(getoent, farbe(rand)), 2);
        QWidget* zustandPunkt = nullptr;
        for (QWidget* w : reihe->findChildren<QWidget*>())
            if (w->size() == QSize(12, 12))
                zustandPunkt = w;
        QVERIFY(zustandPunkt);
        FARBE_NAH(bild.an(zustandPunkt, {6, 6}), farbe(punkt), 2);
        FARBE_NAH(bild.an(zustandPunkt, {0, 0}), getoent, 2);
        auto* zeile = reihe->findChild<QLabel*>();
        QVERIFY(zeile);
        FARBE_NAH(bild.fernsteVon(zeile, getoent), farbe(zustandText), 6);

        auto* nameZeile = finde<QLabel>(kopf, QStringLiteral("chat-kopf-name"));
        QVERIFY(nameZeile);
        FARBE_NAH(bild.fernsteVon(nameZeile, kopfGrund), farbe(name), 6);
        auto* funktion = finde<QLabel>(kopf, QStringLiteral("chat-kopf-funktion"));
        QVERIFY(funktion);
        FARBE_NAH(bild.fernsteVon(funktion, kopfGrund), dunkel ? farbe(0xFFA6B0C2) : farbe(0xFF4E5869), 6);
        // The name is set larger than its role.
        QVERIFY2(
            nameZeile->fontMetrics().height() > funktion->fontMetrics().height(),
            qPrintable(
                QStringLiteral("%1 %2").arg(nameZeile->fontMetrics().height()).arg(funktion->fontMetrics().height())));

        // The call buttons: round, the ring in the accent (muted while busy), the ground the header's.
        for (const char* knopfName : {"chat-kopf-anruf", "chat-kopf-video"}) {
            auto* knopf = finde<QToolButton>(kopf, QLatin1String(knopfName));
            QVERIFY(knopf);
            FARBE_NAH(bild.an(knopf, {knopf->width() / 2, 1}), ueber(kopfGrund, farbe(ring)), 3);
            FARBE_NAH(bild.an(knopf, {knopf->width() / 2, 5}), kopfGrund, 2);
            FARBE_NAH(bild.an(knopf, {1, 1}), kopfGrund, 2);
        }
        auto* besetzt = kopf->findChild<QLabel*>(QStringLiteral("chat-kopf-besetzt"));
        QCOMPARE(besetzt != nullptr, zustand == u"termin");
        if (besetzt) {
            FARBE_NAH(bild.an(besetzt, {4, 11}), farbe(punkt), 3);
            FARBE_NAH(bild.an(besetzt, {11, 1}), kopfGrund, 3);
        }
        QCOMPARE(kopf->findChild<QToolButton*>(QStringLiteral("chat-kopf-zurueck")) != nullptr, kompakt);
        QCOMPARE(kopf->findChild<QToolButton*>(QStringLiteral("chat-kopf-schliessen")) != nullptr, !kompakt);
        QCOMPARE(kopf->findChild<QToolButton*>(QStringLiteral("chat-termin-info")) != nullptr, zustand == u"termin");
    }

    // Before the chat is connected the call buttons cannot be pressed (a click would do
    // nothing); once it is, a click starts the call.
    void kopfKnoepfeNachVerbindung_data()
    {
        QTest::addColumn<bool>("verbunden");
        QTest::newRow("nicht verbunden") << false;
        QTest::newRow("verbunden") << true;
    }
    void kopfKnoepfeNachVerbindung()
    {
        QFETCH(bool, verbunden);
        int anrufe = 0;
        int videos = 0;
        QWidget fenster;
        auto* spalte = new QVBoxLayout(&fenster);
        ChatKopf::Argumente a;
        a.gegenueber = {QStringLiteral("Sabine Krüger"), std::nullopt, true, false, std::nullopt};
        a.verbunden = verbunden;
        a.onAnruf = [&] { ++anrufe; };
        a.onVideo = [&] { ++videos; };
        auto* kopf = new ChatKopf(std::move(a), &fenster);
        spalte->addWidget(kopf);
        fenster.resize(720, 200);
        fenster.show();
        QCoreApplication::processEvents();
        auto* anruf = finde<QToolButton>(kopf, QStringLiteral("chat-kopf-anruf"));
        auto* video = finde<QToolButton>(kopf, QStringLiteral("chat-kopf-video"));
        QVERIFY(anruf && video);
        QCOMPARE(anruf->isEnabled(), verbunden);
        QCOMPARE(video->isEnabled(), verbunden);
        QTest::mouseClick(anruf, Qt::LeftButton);
        QTest::mouseClick(video, Qt::LeftButton);
        QCOMPARE(anrufe, verbunden ? 1 : 0);
        QCOMPARE(videos, verbunden ? 1 : 0);
        // Named for a screen reader either way, the close button too.
        QVERIFY(test::allesBenannt(&fenster));
    }

    // A staff name of 60 letters without a blank wraps inside the header: the
    // header asks for no more width than with a short name.
    void langerNameWeitetNicht()
    {
        const auto breite = [](const QString& name) {
            ChatKopf::Argumente a;
            a.gegenueber = {name, std::nullopt, true, false, std::nullopt};
            ChatKopf kopf(std::move(a));
            return kopf.minimumSizeHint().width();
        };
        const QString lang(60, QLatin1Char('W'));
        QVERIFY2(breite(lang) <= breite(QStringLiteral("Eva")), qPrintable(QString::number(breite(lang))));
        ChatKopf::Argumente a;
        a.gegenueber = {lang, std::nullopt, true, false, std::nullopt};
        QWidget fenster;
        auto* spalte = new QVBoxLayout(&fenster);
        auto* kopf = new ChatKopf(std::move(a), &fenster);
        spalte->addWidget(kopf);
        fenster.resize(480, 200);
        fenster.show();
        QCoreApplication::processEvents();
        auto* name = finde<QLabel>(kopf, QStringLiteral("chat-kopf-name"));
        QVERIFY(name);
        QCOMPARE(name->accessibleName(), lang);
        QCOMPARE(QString(name->text()).remove(QChar(0x200B)), lang);
        QVERIFY(fenster.minimumSizeHint().width() < 480);
    }

    void eingabe_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("dateien");
        QTest::newRow("hell") << false << false << false;
        QTest::newRow("dunkel") << true << false << false;
        QTest::newRow("hell-offline-dateien") << false << true << true;
        QTest::newRow("dunkel-offline-dateien") << true << true << true;
    }

    void eingabe()
    {
        QFETCH(bool, dunkel);
        QFETCH(bool, offline);
        QFETCH(bool, dateien);
        test::themaSetzen(dunkel);
        QWidget fenster;
        fenster.resize(560, 720);
        auto* spalte = new QVBoxLayout(&fenster);
        spalte->setContentsMargins(0, 0, 0, 0);
        spalte->addStretch();
        ChatEingabe::Aktionen aktionen;
        aktionen.senden = [] {};
        aktionen.dateienWaehlen = [] {};
        aktionen.dateiEntfernen = [](const QString&) {};
        auto* e = new ChatEingabe(aktionen, &fenster);
        spalte->addWidget(e);
        fenster.show();
        ChatEingabe::Zustand z;
        z.isConnected = !offline;
        z.connectionType = offline ? QStringLiteral("none") : QStringLiteral("wifi");
        z.networkQuality = offline ? QStringLiteral("offline") : QStringLiteral("good");
        if (dateien) {
            QImage foto(120, 80, QImage::Format_RGB32);
            foto.fill(QColor(0x3b, 0x82, 0xf6));
            const QString pfad = m_ordner.filePath(QStringLiteral("foto.png"));
            QVERIFY(foto.save(pfad));
            z.pendingFiles = {pfad, m_ordner.filePath(QStringLiteral("Befund.pdf"))};
        }
        e->setzen(z);
        QCoreApplication::processEvents();
        const StartFarben& f = StartFarben::von(e);
        const Bild leer(&fenster);
        QVERIFY(leer.speichern(QStringLiteral("chateingabe-%1.png").arg(QLatin1String(QTest::currentDataTag()))));
        const QColor seite = leer.an(e, {2, e->height() - 2});

        // The field: its border, its ground and its text. A border's inner half lies over the ground.
        QLineEdit* feld = e->feld();
        FARBE_NAH(leer.an(feld, {1, feld->height() / 2}), ueber(f.card, f.cardBorder), 2);
        FARBE_NAH(leer.an(feld, {4, feld->height() / 2}), f.card, 2);
        // Send: filled in the accent; documents: the accent's border around the card.
        FARBE_NAH(leer.an(e->senden(), {6, e->senden()->height() / 2}), f.accent, 2);
        FARBE_NAH(leer.an(e->dokumente(), {1, e->dokumente()->height() / 2}), f.accent, 2);
        FARBE_NAH(leer.an(e->dokumente(), {5, e->dokumente()->height() / 2}), f.card, 2);
        FARBE_NAH(leer.an(e->senden(), {0, 0}), seite, 2);
        QCOMPARE(e->senden()->height(), e->dokumente()->height());
        QVERIFY(e->senden()->height() >= 40);
        QVERIFY(feld->height() >= 40);

        auto* hinweis = e->findChild<QLabel*>(QStringLiteral("chat-offline-hinweis"));
        QCOMPARE(hinweis != nullptr, offline);
        if (hinweis) {
            // A one-pixel border: the ground reaches half into it.
            QColor halbGrund = f.warnFill;
            halbGrund.setAlphaF(f.warnFill.alphaF() / 2);
            FARBE_NAH(leer.an(hinweis, {0, hinweis->height() / 2}), ueber(ueber(seite, halbGrund), f.warnBorder), 3);
            const QColor hinweisGrund = ueber(seite, f.warnFill);
            FARBE_NAH(leer.an(hinweis, {4, hinweis->height() / 2}), hinweisGrund, 2);
            FARBE_NAH(leer.fernsteVon(hinweis, hinweisGrund), f.warnText, 8);
            FARBE_NAH(leer.an(hinweis, {0, 0}), seite, 2);
        }
        const auto kacheln = e->findChildren<QLabel*>(QStringLiteral("chat-vorgemerkt-kachel"));
        QCOMPARE(kacheln.size(), dateien ? 2 : 0);
        for (QLabel* k : kacheln) {
            if (k->property("dateiname").isValid())
                FARBE_NAH(leer.an(k, {3, k->height() / 2}), ueber(leer.an(k, {-3, k->height() / 2}), f.tile), 2);
            else
                FARBE_NAH(leer.an(k, {k->width() / 2, k->height() / 2}), QColor(0x3b, 0x82, 0xf6), 2);
            auto* weg = k->findChild<QToolButton*>(QStringLiteral("chat-vorgemerkt-entfernen"));
            QVERIFY(weg);
            FARBE_NAH(leer.an(weg, {10, 2}), QColor(0xb3, 0x26, 0x1e), 3);
            FARBE_NAH(leer.fernsteVon(weg, QColor(0xb3, 0x26, 0x1e)), QColor(Qt::white), 24);
        }
        if (dateien) {
            // The tiles sit in a rounded border.
            auto* vorgemerkt = finde<QWidget>(e, QStringLiteral("chat-vorgemerkt"));
            QVERIFY(vorgemerkt);
            FARBE_NAH(leer.an(vorgemerkt, {0, vorgemerkt->height() / 2}), ueber(seite, f.cardBorder), 3);
            FARBE_NAH(leer.an(vorgemerkt, {0, 0}), seite, 2);
        }
        const auto chips = e->findChildren<QPushButton*>();
        int schnell = 0;
        for (QPushButton* c : chips) {
            const bool ganz = c->mapTo(&fenster, QPoint(c->width(), 0)).x() <= fenster.width();
            if (!c->objectName().startsWith(u"schnellantwort-") || !c->isVisible() || !ganz)
                continue;
            ++schnell;
            FARBE_NAH(leer.an(c, {c->width() / 2, 1}), ueber(f.card, f.cardBorder), 3);
            FARBE_NAH(leer.an(c, {c->width() / 2, 3}), f.card, 2);
            FARBE_NAH(leer.fernsteVon(c, f.card), f.text, 8);
            QCOMPARE(c->height(), 44);
        }
        QVERIFY(schnell > 0);

        feld->setText(QStringLiteral("Hallo, ich habe eine Frage"));
        // The text alone: the field takes the focus with its window, and its caret is no text.
        feld->clearFocus();
        QCoreApplication::processEvents();
        const Bild getippt(&fenster);
        FARBE_NAH(getippt.fernsteVon(feld, f.card), f.text, 8);
    }

    // A theme switch reaches the field: made in one theme, it shows the other's colours.
    void feldFolgtThema_data()
    {
        QTest::addColumn<bool>("dunkelVorher");
        QTest::newRow("hell nach dunkel") << false;
        QTest::newRow("dunkel nach hell") << true;
    }

    void feldFolgtThema()
    {
        QFETCH(bool, dunkelVorher);
        test::themaSetzen(dunkelVorher);
        QWidget fenster;
        fenster.resize(560, 300);
        auto* spalte = new QVBoxLayout(&fenster);
        auto* e = new ChatEingabe({}, &fenster);
        spalte->addWidget(e);
        fenster.show();
        QCoreApplication::processEvents();
        test::themaSetzen(!dunkelVorher);
        QCoreApplication::processEvents();
        const StartFarben& f = StartFarben::von(e);
        QLineEdit* feld = e->feld();
        feld->setText(QStringLiteral("Hallo"));
        feld->clearFocus();
        QCoreApplication::processEvents();
        const Bild bild(&fenster);
        FARBE_NAH(bild.an(feld, {4, feld->height() / 2}), f.card, 2);
        FARBE_NAH(bild.fernsteVon(feld, f.card), f.text, 8);
    }

    // The field keeps 32,767 characters: a paste cut there tells the member;
    // a paste that fits and a key at the limit say nothing.
    void gekuerztesEinfuegenSagtEs_data()
    {
        QTest::addColumn<int>("vorher");
        QTest::addColumn<int>("eingefuegt");
        QTest::addColumn<bool>("taste");
        QTest::addColumn<bool>("hinweis");
        QTest::newRow("paste cut") << 0 << 40000 << false << true;
        QTest::newRow("paste onto text, cut") << 32000 << 1000 << false << true;
        QTest::newRow("paste fits") << 10 << 100 << false << false;
        QTest::newRow("key at the limit") << 32767 << 0 << true << false;
    }
    void gekuerztesEinfuegenSagtEs()
    {
        QFETCH(int, vorher);
        QFETCH(int, eingefuegt);
        QFETCH(bool, taste);
        QFETCH(bool, hinweis);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Navigator nav;
        nav.resize(560, 400);
        auto* e = new ChatEingabe({});
        nav.setRoot(e);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        QLineEdit* feld = e->feld();
        QCOMPARE(feld->maxLength(), 32767);
        feld->setText(QString(vorher, QLatin1Char('a')));
        feld->setFocus();
        if (taste) {
            QTest::keyClick(feld, Qt::Key_X);
        } else {
            QGuiApplication::clipboard()->setText(QString(eingefuegt, QLatin1Char('b')));
            QTest::keySequence(feld, QKeySequence::Paste);
        }
        QCOMPARE(feld->text().size(), std::min(vorher + eingefuegt, 32767));
        QCOMPARE(nav.snackBars()->aktuellerText(),
                 hinweis ? AppLocalizations::get(e).chatEinfuegenGekuerzt() : QString());
    }

    void tagestrenner_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<quint32>("grund");
        QTest::addColumn<quint32>("rand");
        QTest::addColumn<quint32>("schrift");
        QTest::newRow("hell") << false << 0xFFFFFFFFu << 0xFFE1E6EEu << 0xFF626C7Eu;
        QTest::newRow("dunkel") << true << 0xFF161B27u << 0xFF2A3142u << 0xFFA6B0C2u;
    }

    void tagestrenner()
    {
        QFETCH(bool, dunkel);
        QFETCH(quint32, grund);
        QFETCH(quint32, rand);
        QFETCH(quint32, schrift);
        test::themaSetzen(dunkel);
        QWidget fenster;
        auto* spalte = new QVBoxLayout(&fenster);
        auto* trenner = new ChatTagestrenner(QStringLiteral("Gestern"), &fenster);
        spalte->addWidget(trenner);
        fenster.resize(300, 80);
        fenster.show();
        QCoreApplication::processEvents();
        const Bild bild(&fenster);
        QVERIFY(bild.speichern(QStringLiteral("chattagestrenner-%1.png").arg(QLatin1String(QTest::currentDataTag()))));
        auto* pille = trenner->findChild<QLabel*>();
        QVERIFY(pille);
        FARBE_NAH(bild.an(pille, {pille->width() / 2, 0}), farbe(rand), 3);
        FARBE_NAH(bild.an(pille, {pille->width() / 2, 2}), farbe(grund), 2);
        FARBE_NAH(bild.fernsteVon(pille, farbe(grund)), farbe(schrift), 8);
        // Wider and higher than its text: padded.
        QVERIFY(pille->width() >= pille->fontMetrics().horizontalAdvance(pille->text()) + 24);
        QVERIFY(pille->height() >= pille->fontMetrics().height() + 6);
    }

    void linkText_data()
    {
        QTest::addColumn<int>("pixel");
        QTest::addColumn<QString>("text");
        QTest::newRow("klein ohne Link") << 12 << "Guten Tag";
        QTest::newRow("gross ohne Link") << 24 << "Guten Tag";
        QTest::newRow("klein mit Link") << 12 << "Mehr unter www.norvana-ev.de heute";
        QTest::newRow("gross mit Link") << 24 << "Mehr unter www.norvana-ev.de heute";
    }

    // The text size the message asks for, and the link in its own colour.
    void linkText()
    {
        QFETCH(int, pixel);
        QFETCH(QString, text);
        test::themaSetzen(false);
        const QColor linkFarbe(0xd0, 0x20, 0x70);
        QWidget fenster;
        auto* spalte = new QVBoxLayout(&fenster);
        auto* t = new LinkifiedText(text, pixel, linkFarbe, &fenster);
        spalte->addWidget(t);
        fenster.resize(500, 120);
        fenster.show();
        QCoreApplication::processEvents();
        const int zeile = t->fontMetrics().height();
        QVERIFY2(zeile >= pixel && zeile <= 2 * pixel, qPrintable(QString::number(zeile)));
        QVERIFY(t->sizeHint().height() >= pixel);
        const Bild bild(&fenster);
        const bool mitLink = text.contains(u"www.");
        bool linkGesehen = false;
        for (int y = 0; y < t->height() && !linkGesehen; ++y)
            for (int x = 0; x < t->width() && !linkGesehen; ++x)
                linkGesehen = test::farbeNah(bild.an(t, {x, y}), linkFarbe, 12);
        QCOMPARE(linkGesehen, mitLink);
    }

    void reaktionen_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("hell") << false;
        QTest::newRow("dunkel") << true;
    }

    // The chosen reaction sits on a round ground of its colour; the others on none.
    void reaktionen()
    {
        QFETCH(bool, dunkel);
        test::themaSetzen(dunkel);
        const EmotionDaten& gewaehlt = alleEmotionen()[2];
        EmotionPicker picker(gewaehlt.emotion, 400);
        picker.adjustSize();
        picker.show();
        QCoreApplication::processEvents();
        const Bild bild(&picker);
        QVERIFY(bild.speichern(QStringLiteral("chatreaktionen-%1.png").arg(QLatin1String(QTest::currentDataTag()))));
        auto* an = finde<QToolButton>(&picker, QStringLiteral("reaktion-") + QLatin1String(gewaehlt.name));
        QVERIFY(an);
        const QColor grund = ueber(bild.an(&picker, {2, 2}), gewaehlt.farbe);
        FARBE_NAH(bild.an(an, {24, 4}), grund, 3);
        FARBE_NAH(bild.an(an, {4, 24}), grund, 3);
        FARBE_NAH(bild.an(an, {1, 1}), bild.an(&picker, {2, 2}), 2);
        auto* aus = finde<QToolButton>(&picker, QStringLiteral("reaktion-") + QLatin1String(alleEmotionen()[3].name));
        QVERIFY(aus);
        FARBE_NAH(bild.an(aus, {24, 4}), bild.an(&picker, {2, 2}), 2);
        auto* entfernen = finde<QToolButton>(&picker, QStringLiteral("reaktion-entfernen"));
        QVERIFY(entfernen);
        FARBE_NAH(bild.fernsteVon(entfernen, bild.an(&picker, {2, 2})), QColor(0x75, 0x75, 0x75), 10);
        // The symbols are large, more than a third of a button high; the chosen one is as large as
        // the others; the cross is large.
        QVERIFY2(bild.schriftHoehe(aus, bild.an(&picker, {2, 2})) > 48 / 3,
                 qPrintable(QString::number(bild.schriftHoehe(aus, bild.an(&picker, {2, 2})))));
        // (Two symbols of one size differ in height by a row or two.)
        QVERIFY(std::abs(bild.schriftHoehe(an, grund) - bild.schriftHoehe(aus, bild.an(&picker, {2, 2}))) <= 2);
        QVERIFY2(bild.schriftHoehe(entfernen, bild.an(&picker, {2, 2})) >= 12,
                 qPrintable(QString::number(bild.schriftHoehe(entfernen, bild.an(&picker, {2, 2})))));
    }

    // Full-screen picture: white back arrow and title on the dark bar.
    void vollbild()
    {
        QImage foto(400, 300, QImage::Format_RGB32);
        foto.fill(QColor(0xf5, 0x9e, 0x0b));
        ChatBildVollbild voll(foto, QStringLiteral("ausweis-neu.png"));
        voll.resize(600, 400);
        voll.show();
        QCoreApplication::processEvents();
        const Bild bild(&voll);
        QVERIFY(bild.speichern(QStringLiteral("chatvollbild.png")));
        auto* titel = finde<QLabel>(&voll, QStringLiteral("chat-bild-titel"));
        QVERIFY(titel);
        const QColor leiste = bild.an(&voll, {voll.width() - 2, 2});
        FARBE_NAH(bild.fernsteVon(titel, leiste), QColor(Qt::white), 8);
        FARBE_NAH(bild.fernsteVon(voll.zurueck(), leiste), QColor(Qt::white), 8);
        QVERIFY(titel->fontMetrics().height() >= 18);
        QVERIFY(titel->font().bold());
    }
};

QTEST_MAIN(TestChatTeile)
#include "test_chatteile.moc"
