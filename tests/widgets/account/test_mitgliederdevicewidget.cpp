#include "TestMetatypen.h"
#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "Zeilenstellen.h"

#include "l10n/AppLocalizations.h"
#include "models/account/GeraeteAntwort.h"
#include "toolkit/Animation.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "utils/AppColorsX.h"
#include "widgets/Abzeichen.h"
#include "widgets/account/MitgliederDeviceWidget.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTest>

using namespace norvana;

namespace {

// The lists as the profile dialog reads them from a reply.
std::vector<Sitzung> sitzungen(const Json& array)
{
    return GeraeteAntwort::sitzungenAus(array);
}

std::vector<Geraet> geraete(const Json& array)
{
    return GeraeteAntwort::geraeteAus(array);
}

// Wall-clock text of the fake clock moved by sekunden, as the server writes it.
QString vorJetzt(qint64 sekunden)
{
    return Uhr::jetzt().addSecs(-sekunden).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

Json volleGeraete()
{
    return Json::array({
        {{"device_name", "Annas Laptop"}, {"device_type", "desktop"}, {"os_version", "Debian GNU/Linux 12 (bookworm)"},
         {"platform", "linux"}, {"screen_width_dp", 1536}, {"screen_height_dp", 864}, {"device_pixel_ratio", 1.25},
         {"text_scale", 1.2}, {"app_version", "1.5.0"}, {"connection_type", "wifi"}, {"is_vpn", 0},
         {"battery_level", 80}, {"battery_state", "discharging"}, {"disk_total_gb", 512}, {"disk_free_gb", 123.4},
         {"smart_status", "OK"}, {"os_up_to_date", 1}, {"last_validated", json::s(vorJetzt(120))},
         {"disk_encrypted", true}, {"firewall_active", 1}, {"is_rooted", 0}},
        {{"device_name", "Pixel 7"}, {"device_type", "phone"}, {"platform", "android"}, {"is_vpn", true},
         {"is_rooted", 1}, {"updated_at", "2025-03-01 14:05:09"}},
    });
}

Json volleSitzungen()
{
    return Json::array({
        {{"id", 17}, {"device_info", "Annas Laptop"}, {"ip_address", "203.0.113.7"},
         {"created_at", "2025-03-01 14:05:09"}, {"expires_at", "2025-03-31 14:05:09"}},
        {{"id", "18"}, {"device_info", "{device_name=Pixel%207&platform=android}"}, {"ip_address", "198.51.100.2"},
         {"created_at", "2025-02-20 08:00:00"}},
    });
}

} // namespace

class TestMitgliederDeviceWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<MitgliederDeviceWidget> m_ansicht;
    QList<qint64> m_widerrufen;

    MitgliederDeviceWidget* zeigen(const Json& sessions, const Json& devices, bool laedt = false,
                                   QSize groesse = {640, 900})
    {
        m_ansicht = std::make_unique<MitgliederDeviceWidget>(sitzungen(sessions), geraete(devices), laedt,
                                                             [this](qint64 id) { m_widerrufen << id; });
        m_ansicht->resize(groesse);
        m_ansicht->show();
        (void)QTest::qWaitForWindowExposed(m_ansicht.get());
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        return m_ansicht.get();
    }

    template <typename T = QWidget>
    T* finde(const QString& name, QWidget* in = nullptr) const
    {
        return (in ? in : m_ansicht.get())->findChild<T*>(name);
    }
    QString abzeichen(const QString& name, QWidget* in = nullptr) const
    {
        auto* a = finde<Abzeichen>(name, in);
        return a ? a->text() : QStringLiteral("<none>");
    }
    // The value of an information row by its label; "<none>" when not shown.
    static QString zeile(QWidget* karte, const QString& label)
    {
        auto* l = karte->findChild<QLabel*>(QStringLiteral("info:") + label);
        return l ? l->text() : QStringLiteral("<none>");
    }
    // Which columns of a picture carry ink (differ from its top-left pixel).
    static QList<bool> tinte(const QImage& bild)
    {
        QList<bool> spalten(bild.width(), false);
        const QRgb grund = bild.pixel(0, 0);
        for (int x = 0; x < bild.width(); ++x)
            for (int y = 0; y < bild.height() && !spalten[x]; ++y)
                spalten[x] = bild.pixel(x, y) != grund;
        return spalten;
    }
    // A one-line label's text painted as the label paints it, in the given direction.
    static QImage vorlage(const QLabel* l, Qt::LayoutDirection richtung)
    {
        QImage bild(l->size(), QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::white);
        QPainter p(&bild);
        p.setLayoutDirection(richtung);
        p.setFont(l->font());
        p.setPen(Qt::black);
        const QRect r = l->contentsRect();
        p.drawText(QRect(r.left(), r.top(), r.width(), QFontMetrics(l->font()).lineSpacing()),
                   int(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter), l->text());
        return bild;
    }
    QList<QWidget*> karten(const QString& name) const
    {
        return m_ansicht->findChildren<QWidget*>(name);
    }

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
        test::themaSetzen(false);
        // For the whole run: the tables read the clock before each test begins.
        m_uhr = std::make_unique<test::FakeUhr>();
    }

    void cleanupTestCase() { m_uhr.reset(); }

    void init() { m_widerrufen.clear(); }

    void cleanup()
    {
        m_ansicht.reset();
        test::themaSetzen(false);
    }

    void zaehler_data()
    {
        QTest::addColumn<int>("geraete");
        QTest::addColumn<int>("sitzungen");
        QTest::newRow("both empty") << 0 << 0;
        QTest::newRow("one device, no session") << 1 << 0;
        QTest::newRow("no device, one session") << 0 << 1;
        QTest::newRow("two of each") << 2 << 2;
    }

    // The chips count what the lists hold, "1 Geräte" included; empty lists get their cards.
    void zaehler()
    {
        QFETCH(int, geraete);
        QFETCH(int, sitzungen);
        Json g = Json::array(), s = Json::array();
        for (int i = 0; i < geraete; ++i)
            g.push_back(volleGeraete()[i]);
        for (int i = 0; i < sitzungen; ++i)
            s.push_back(volleSitzungen()[i]);
        zeigen(s, g);
        QCOMPARE(abzeichen("geraete-chip"), QStringLiteral("%1 Geräte").arg(geraete));
        QCOMPARE(abzeichen("sitzungen-chip"), QStringLiteral("%1 Sitzungen").arg(sitzungen));
        QCOMPARE(karten("geraet-karte").size(), geraete);
        QCOMPARE(karten("sitzung-karte").size(), sitzungen);
        QCOMPARE(finde("geraete-leer") != nullptr, geraete == 0);
        QCOMPARE(finde("sitzungen-leer") != nullptr, sitzungen == 0);
        if (geraete == 0)
            QCOMPARE(finde<QLabel>("geraete-leer-text")->text(), QStringLiteral("Keine registrierten Geräte"));
        if (sitzungen == 0)
            QCOMPARE(finde<QLabel>("sitzungen-leer-text")->text(), QStringLiteral("Keine aktiven Sitzungen"));
        QCOMPARE(finde<QLabel>("geraete-titel")->text(), QStringLiteral("Registrierte Geräte"));
        QCOMPARE(finde<QLabel>("sitzungen-titel")->text(), QStringLiteral("Aktive Sitzungen"));
        QVERIFY(!finde("geraete-laedt")->isVisible());
    }

    void laden()
    {
        zeigen(volleSitzungen(), volleGeraete(), true);
        QVERIFY(finde("geraete-laedt")->isVisible());
        QVERIFY(!finde("geraete-liste")->isVisible());
        QVERIFY(karten("geraet-karte").isEmpty());
        test::bildSpeichern(m_ansicht.get(), QStringLiteral("geraete-laedt.png"));

        m_ansicht->setzen(sitzungen(volleSitzungen()), geraete(volleGeraete()), false);
        QCoreApplication::processEvents();
        QVERIFY(!finde("geraete-laedt")->isVisible());
        QVERIFY(finde("geraete-liste")->isVisible());
        QCOMPARE(karten("geraet-karte").size(), 2);
        QCOMPARE(karten("sitzung-karte").size(), 2);

        // A new set replaces the cards, it does not add to them.
        m_ansicht->setzen({}, geraete(Json::array({volleGeraete()[1]})), false);
        QCOMPARE(karten("geraet-karte").size(), 1);
        QCOMPARE(karten("sitzung-karte").size(), 0);
        QCOMPARE(abzeichen("geraete-chip"), QStringLiteral("1 Geräte"));
    }

    void aktiv_data()
    {
        QTest::addColumn<Json>("geraet");
        QTest::addColumn<bool>("aktiv");
        QTest::addColumn<bool>("zeileDa");
        const auto vor = [](qint64 s) { return json::s(vorJetzt(s)); };
        QTest::newRow("29 min 59 s ago") << Json{{"last_validated", vor(29 * 60 + 59)}} << true << true;
        QTest::newRow("30 min ago") << Json{{"last_validated", vor(30 * 60)}} << false << true;
        QTest::newRow("a minute ahead") << Json{{"last_validated", vor(-60)}} << true << true;
        QTest::newRow("updated_at when not validated") << Json{{"updated_at", vor(60)}} << true << true;
        QTest::newRow("last_validated before updated_at")
            << Json{{"last_validated", vor(3600)}, {"updated_at", vor(60)}} << false << true;
        QTest::newRow("neither") << Json::object() << false << false;
        QTest::newRow("no date") << Json{{"last_validated", "gestern"}} << false << true;
        // The same instant written with its zone.
        const QString utc = Uhr::jetzt().addSecs(-600).toUTC().toString(Qt::ISODate);
        QTest::newRow("with zone, 10 min ago") << Json{{"last_validated", json::s(utc)}} << true << true;
    }

    void aktiv()
    {
        QFETCH(Json, geraet);
        QFETCH(bool, aktiv);
        QFETCH(bool, zeileDa);
        zeigen(Json::array(), Json::array({geraet}));
        auto* status = finde<Abzeichen>("geraet-status");
        QVERIFY(status);
        QCOMPARE(status->text(), aktiv ? QStringLiteral("Aktiv") : QStringLiteral("Inaktiv"));
        const AppColors& f = AppColorsX::colors(m_ansicht.get());
        QCOMPARE(status->textFarbe(), aktiv ? f.success : f.textSecondary);
        QCOMPARE(zeile(m_ansicht.get(), "Zuletzt aktiv") != QStringLiteral("<none>"), zeileDa);
    }

    void schrift_data()
    {
        QTest::addColumn<Json>("skala");
        QTest::addColumn<QString>("text");
        QTest::newRow("1.0") << Json(1.0) << "100 %";
        QTest::newRow("1.15") << Json(1.15) << "115 %";
        QTest::newRow("1.2") << Json(1.2) << "120 % (vergrößert)";
        QTest::newRow("0.9") << Json(0.9) << "90 %";
        QTest::newRow("0.85") << Json(0.85) << "85 % (verkleinert)";
        QTest::newRow("integer 2") << Json(2) << "200 % (vergrößert)";
        QTest::newRow("text 1.2") << Json("1.2") << "120 % (vergrößert)";
        QTest::newRow("text that is no number") << Json("groß") << "groß";
        QTest::newRow("true") << Json(true) << "true";
    }

    void schrift()
    {
        QFETCH(Json, skala);
        QFETCH(QString, text);
        QCOMPARE(MitgliederDeviceWidget::_schriftText(Geraet::ausJson({{"text_scale", skala}})->schriftSkala.value()), text);
        zeigen(Json::array(), Json::array({{{"text_scale", skala}}}));
        QCOMPARE(zeile(m_ansicht.get(), "Schriftgröße"), text);
    }

    void datum_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("ausgabe");
        QTest::newRow("server notation") << "2025-03-01 14:05:09" << "01.03.2025 14:05";
        QTest::newRow("ISO with T") << "2025-03-01T14:05:09" << "01.03.2025 14:05";
        QTest::newRow("UTC stays as written") << "2025-03-01T14:05:09Z" << "01.03.2025 14:05";
        QTest::newRow("milliseconds") << "2025-12-31T23:59:59.999" << "31.12.2025 23:59";
        QTest::newRow("date only") << "2025-03-01" << "01.03.2025 00:00";
        QTest::newRow("no date") << "gestern" << "gestern";
        QTest::newRow("German notation") << "01.03.2025" << "01.03.2025";
    }

    void datum()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, ausgabe);
        QCOMPARE(MitgliederDeviceWidget::_formatDateTime(eingabe), ausgabe);
        zeigen(Json::array({{{"id", 1}, {"created_at", json::s(eingabe)}, {"expires_at", json::s(eingabe)}}}),
               Json::array());
        QCOMPARE(zeile(m_ansicht.get(), "Angemeldet"), ausgabe);
        QCOMPARE(zeile(m_ansicht.get(), "Läuft ab"), ausgabe);
    }

    void geraetZeilen_data()
    {
        QTest::addColumn<Json>("geraet");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("wert");
        const QString nichts = QStringLiteral("<none>");
        QTest::newRow("os without both") << Json::object() << "Betriebssystem" << "";
        QTest::newRow("os from platform") << Json{{"platform", "linux"}} << "Betriebssystem" << "linux";
        QTest::newRow("os_version first") << Json{{"os_version", "Windows 11"}, {"platform", "windows"}}
                                          << "Betriebssystem" << "Windows 11";
        QTest::newRow("display with ratio")
            << Json{{"screen_width_dp", 1536}, {"screen_height_dp", 864}, {"device_pixel_ratio", 1.25}} << "Anzeige"
            << "1536×864 dp (×1.25)";
        QTest::newRow("display without ratio") << Json{{"screen_width_dp", 1920}, {"screen_height_dp", 1080}}
                                               << "Anzeige" << "1920×1080 dp";
        QTest::newRow("display needs both") << Json{{"screen_width_dp", 1920}} << "Anzeige" << nichts;
        QTest::newRow("no text scale") << Json::object() << "Schriftgröße" << nichts;
        QTest::newRow("client version") << Json{{"app_version", "1.5.0"}} << "Client-Version" << "NORVANA v1.5.0";
        QTest::newRow("empty client version") << Json{{"app_version", ""}} << "Client-Version" << nichts;
        QTest::newRow("connection") << Json{{"connection_type", "ethernet"}} << "Verbindung" << "ethernet";
        QTest::newRow("no connection") << Json::object() << "Verbindung" << nichts;
        QTest::newRow("VPN 1") << Json{{"is_vpn", 1}} << "VPN" << "Aktiv";
        QTest::newRow("VPN true") << Json{{"is_vpn", true}} << "VPN" << "Aktiv";
        QTest::newRow("VPN \"1\"") << Json{{"is_vpn", "1"}} << "VPN" << "Nicht aktiv";
        QTest::newRow("VPN 0") << Json{{"is_vpn", 0}} << "VPN" << "Nicht aktiv";
        QTest::newRow("VPN false") << Json{{"is_vpn", false}} << "VPN" << "Nicht aktiv";
        QTest::newRow("VPN missing") << Json::object() << "VPN" << "Nicht aktiv";
        QTest::newRow("battery with state") << Json{{"battery_level", 55}, {"battery_state", "charging"}} << "Akku"
                                            << "55% (charging)";
        QTest::newRow("battery without state") << Json{{"battery_level", 80}} << "Akku" << "80% ()";
        QTest::newRow("no battery") << Json{{"battery_state", "full"}} << "Akku" << nichts;
        QTest::newRow("storage") << Json{{"disk_total_gb", 512}, {"disk_free_gb", 123.4}} << "Speicher"
                                 << "123.4 GB frei / 512 GB";
        QTest::newRow("storage needs both") << Json{{"disk_total_gb", 512}} << "Speicher" << nichts;
        QTest::newRow("disk status") << Json{{"smart_status", "OK"}} << "Festplatte" << "OK";
        QTest::newRow("no disk status") << Json::object() << "Festplatte" << nichts;
        QTest::newRow("system up to date") << Json{{"os_up_to_date", 1}} << "System-Update" << "Auf neuestem Stand";
        QTest::newRow("system not up to date") << Json{{"os_up_to_date", "1"}} << "System-Update"
                                               << "Updates verfügbar";
        QTest::newRow("last active") << Json{{"last_validated", "2025-03-01 14:05:09"}} << "Zuletzt aktiv"
                                     << "01.03.2025 14:05";
    }

    void geraetZeilen()
    {
        QFETCH(Json, geraet);
        QFETCH(QString, label);
        QFETCH(QString, wert);
        zeigen(Json::array(), Json::array({geraet}));
        QCOMPARE(zeile(m_ansicht.get(), label), wert);
    }

    void geraetKopf_data()
    {
        QTest::addColumn<Json>("geraet");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("icon");
        QTest::newRow("phone") << Json{{"device_name", "Pixel 7"}, {"device_type", "phone"}} << "Pixel 7" << "Phone"
                               << "phone_android";
        QTest::newRow("tablet") << Json{{"device_name", "Tab"}, {"device_type", "tablet"}} << "Tab" << "Tablet"
                                << "tablet_android";
        QTest::newRow("desktop") << Json{{"device_name", "PC"}, {"device_type", "desktop"}} << "PC" << "Desktop"
                                 << "desktop_windows";
        QTest::newRow("other type") << Json{{"device_name", "Uhr"}, {"device_type", "watch"}} << "Uhr" << "Unbekannt"
                                    << "devices";
        QTest::newRow("nothing known") << Json::object() << "Unbekannt" << "Unbekannt" << "devices";
    }

    void geraetKopf()
    {
        QFETCH(Json, geraet);
        QFETCH(QString, name);
        QFETCH(QString, typ);
        QFETCH(QString, icon);
        zeigen(Json::array(), Json::array({geraet}));
        QCOMPARE(finde<QLabel>("geraet-name")->text(), name);
        QCOMPARE(abzeichen("geraet-typ"), typ);
        QCOMPARE(finde<Icon>("geraet-icon")->name(), icon);
        if (MaterialIcons::verfuegbar())
            QVERIFY(MaterialIcons::bekannt(icon));
    }

    void sicherheit_data()
    {
        QTest::addColumn<Json>("geraet");
        QTest::addColumn<QString>("root");
        QTest::addColumn<bool>("verschluesselt");
        QTest::addColumn<bool>("firewall");
        QTest::addColumn<bool>("nichtGerootet");
        QTest::newRow("nothing reported") << Json::object() << "✅ Nicht gerootet" << false << false << true;
        QTest::newRow("all good") << Json{{"disk_encrypted", 1}, {"firewall_active", true}, {"is_rooted", false}}
                                  << "✅ Nicht gerootet" << true << true << true;
        QTest::newRow("rooted, flags as text")
            << Json{{"disk_encrypted", "1"}, {"firewall_active", "true"}, {"is_rooted", 1}} << "⚠️ Gerootet" << false
            << false << false;
    }

    void sicherheit()
    {
        QFETCH(Json, geraet);
        QFETCH(QString, root);
        QFETCH(bool, verschluesselt);
        QFETCH(bool, firewall);
        QFETCH(bool, nichtGerootet);
        zeigen(Json::array(), Json::array({geraet}));
        const AppColors& f = AppColorsX::colors(m_ansicht.get());
        const auto pruefen = [&](const QString& name, const QString& text, bool gut) {
            auto* a = finde<Abzeichen>(name);
            QVERIFY2(a, qPrintable(name));
            QCOMPARE(a->text(), text);
            QCOMPARE(a->textFarbe(), gut ? f.success : f.error);
            QCOMPARE(a->fuellung(), gut ? f.successBackground : f.errorBackground);
            QCOMPARE(a->rand(), gut ? f.successBorder : f.errorBorder);
        };
        pruefen("sicherheit-verschluesselung", "🔒 Verschlüsselung", verschluesselt);
        pruefen("sicherheit-firewall", "🛡️ Firewall", firewall);
        pruefen("sicherheit-root", root, nichtGerootet);
    }

    void geraeteName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Annas Laptop" << "Annas Laptop";
        QTest::newRow("query notation") << "{device_name=Pixel%207&platform=android}" << "Pixel 7";
        QTest::newRow("name when no device_name") << "{name=Mein+PC}" << "Mein PC";
        QTest::newRow("device_name before name") << "{name=a&device_name=b}" << "b";
        QTest::newRow("quoted pairs") << "{\"device_name\"=\"Tab\"}" << "Tab";
        QTest::newRow("JSON object") << "{\"device_name\":\"Annas PC\",\"platform\":\"linux\"}" << "Annas PC";
        QTest::newRow("JSON object with name") << "{\"name\":\"Laptop\"}" << "Laptop";
        QTest::newRow("neither field") << "{platform=linux}" << "{platform=linux}";
        QTest::newRow("broken escape") << "{device_name=%zz}" << "{device_name=%zz}";
        QTest::newRow("escape cut off") << "{device_name=abc%2}" << "{device_name=abc%2}";
        QTest::newRow("invalid UTF-8") << "{device_name=%ff}" << "{device_name=%ff}";
        QTest::newRow("brace later") << "Laptop {alt}" << "Laptop {alt}";
    }

    void geraeteName()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QCOMPARE(Sitzung::_parseDeviceName(text), name);
    }

    void sitzungsName_data()
    {
        QTest::addColumn<Json>("sitzung");
        QTest::addColumn<QString>("name");
        QTest::newRow("device_info") << Json{{"device_info", "A"}, {"device_name", "B"}} << "A";
        QTest::newRow("device_name") << Json{{"device_name", "B"}} << "B";
        QTest::newRow("neither") << Json::object() << "Unbekannt";
        QTest::newRow("device_info in notation") << Json{{"device_info", "{device_name=Pixel%207}"}} << "Pixel 7";
    }

    void sitzungsName()
    {
        QFETCH(Json, sitzung);
        QFETCH(QString, name);
        zeigen(Json::array({sitzung}), Json::array());
        QCOMPARE(finde<QLabel>("sitzung-name")->text(), name);
    }

    void sitzungsZeilen()
    {
        zeigen(Json::array({{{"id", 1}, {"ip_address", "203.0.113.7"}}, {{"id", 2}, {"ip_address", ""}}}),
               Json::array());
        const auto alle = karten("sitzung-karte");
        QCOMPARE(alle.size(), 2);
        QCOMPARE(zeile(alle[0], "IP"), QStringLiteral("203.0.113.7"));
        QCOMPARE(zeile(alle[0], "Angemeldet"), QStringLiteral("<none>"));
        QCOMPARE(zeile(alle[0], "Läuft ab"), QStringLiteral("<none>"));
        QCOMPARE(zeile(alle[1], "IP"), QStringLiteral("<none>"));
    }

    void abmelden_data()
    {
        QTest::addColumn<Json>("sitzung");
        QTest::addColumn<qint64>("id"); // 0: no button
        QTest::newRow("number") << Json{{"id", 17}} << qint64(17);
        QTest::newRow("text") << Json{{"id", "17"}} << qint64(17);
        QTest::newRow("missing") << Json::object() << qint64(0);
        QTest::newRow("null") << Json{{"id", nullptr}} << qint64(0);
        QTest::newRow("no integer text") << Json{{"id", "abc"}} << qint64(0);
        QTest::newRow("decimal number") << Json{{"id", 17.5}} << qint64(0);
        QTest::newRow("zero") << Json{{"id", 0}} << qint64(0);
        QTest::newRow("negative") << Json{{"id", -3}} << qint64(0);
    }

    // Only a session the server can tell by its id offers Logout.
    void abmelden()
    {
        QFETCH(Json, sitzung);
        QFETCH(qint64, id);
        zeigen(Json::array({sitzung}), Json::array());
        auto* knopf = finde<Knopf>("sitzung-logout");
        QCOMPARE(Sitzung::ausJson(sitzung)->id.value_or(0), id);
        if (id == 0) {
            QVERIFY(!knopf);
            return;
        }
        QVERIFY(knopf && knopf->isVisible() && knopf->isEnabled());
        QCOMPARE(knopf->text(), QStringLiteral("Logout"));
        QCOMPARE(knopf->ton(), Knopf::Ton::fehler);
        QTest::mouseClick(knopf, Qt::LeftButton);
        QCOMPARE(m_widerrufen, QList<qint64>{id});
    }

    void jedeSitzungHatIhrenKnopf()
    {
        zeigen(volleSitzungen(), Json::array());
        const auto knoepfe = m_ansicht->findChildren<Knopf*>(QStringLiteral("sitzung-logout"));
        QCOMPARE(knoepfe.size(), 2);
        knoepfe[1]->click();
        knoepfe[0]->click();
        QCOMPARE(m_widerrufen, (QList<qint64>{18, 17}));
    }

    void ungewoehnlicheDaten()
    {
        // Entries that are no objects and keys of odd types must not break the view.
        zeigen(Json::array({42, {{"id", Json::array()}, {"created_at", 5}}}),
               Json::array({"kaputt", {{"device_name", 7}, {"screen_width_dp", "x"}, {"screen_height_dp", true}}}));
        QCOMPARE(karten("geraet-karte").size(), 2);
        QCOMPARE(karten("sitzung-karte").size(), 2);
        QVERIFY(!finde("sitzung-logout"));
        const auto geraete = karten("geraet-karte");
        QCOMPARE(geraete[1]->findChild<QLabel*>("geraet-name")->text(), QStringLiteral("7"));
        QCOMPARE(zeile(geraete[1], "Anzeige"), QStringLiteral("x×true dp"));
    }

    void bilder_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void bilder()
    {
        QFETCH(bool, dunkel);
        test::themaSetzen(dunkel);
        const QString art = dunkel ? QStringLiteral("dunkel") : QStringLiteral("hell");
        zeigen(volleSitzungen(), volleGeraete(), false, {640, 1500});
        QVERIFY(test::bildSpeichern(m_ansicht.get(), QStringLiteral("geraete-daten-%1.png").arg(art)));
        zeigen(Json::array(), Json::array(), false, {640, 500});
        QVERIFY(test::bildSpeichern(m_ansicht.get(), QStringLiteral("geraete-leer-%1.png").arg(art)));
        // Narrow: long values wrap, badges stay whole.
        zeigen(volleSitzungen(), volleGeraete(), false, {360, 1700});
        QVERIFY(test::bildSpeichern(m_ansicht.get(), QStringLiteral("geraete-schmal-%1.png").arg(art)));
    }

    // Arabic: sizes, percentages and amounts of storage keep their own order, at the row's right end.
    void arabisch_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("teil");
        QTest::newRow("display") << "Anzeige"
                                 << "1536×864 dp";
        QTest::newRow("text scale") << "Schriftgröße"
                                    << "120 %";
        QTest::newRow("battery") << "Akku"
                                 << "80%";
        QTest::newRow("disk") << "Speicher"
                              << "123.4 GB frei / 512 GB";
    }
    void arabisch()
    {
        QFETCH(QString, label);
        QFETCH(QString, teil);
        AppLocalizations::setCurrentLocale(QStringLiteral("ar"));
        zeigen(volleSitzungen(), volleGeraete(), false, {640, 1500});
        const bool bild = test::bildSpeichern(m_ansicht.get(), QStringLiteral("geraete-daten-ar.png"));
        auto* l = karten("geraet-karte").value(0)->findChild<QLabel*>(QStringLiteral("info:") + label);
        QVERIFY(l);
        const QImage fenster = m_ansicht->grab().toImage();
        const bool gespiegelt = m_ansicht->isRightToLeft();
        const Qt::LayoutDirection richtung = l->layoutDirection();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QVERIFY(bild && gespiegelt);
        const QString text = l->text();
        QVERIFY2(test::liestVonLinks(test::stellenInRichtung(text, richtung), text, teil), qPrintable(text));
        // What the window shows is the value laid out left to right, at the right end of its column.
        const QRect feld(l->mapTo(m_ansicht.get(), QPoint(0, 0)), l->size());
        const QList<bool> gezeigt = tinte(fenster.copy(feld));
        QCOMPARE(gezeigt, tinte(vorlage(l, Qt::LeftToRight)));
        QVERIFY(gezeigt != tinte(vorlage(l, Qt::RightToLeft)));
        QVERIFY(gezeigt.lastIndexOf(true) > feld.width() - 6);
    }
};

QTEST_MAIN(TestMitgliederDeviceWidget)
#include "test_mitgliederdevicewidget.moc"
