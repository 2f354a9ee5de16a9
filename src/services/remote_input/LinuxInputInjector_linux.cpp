#include "services/remote_input/LinuxInputInjector_linux.h"

#include "services/remote_input/X11Eingabe.h"

#include <QLibrary>

#include <stdexcept>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace norvana {

namespace {

// libXtst is opened when remote support first replays input, not with the program at every start.
struct XTestBibliothek
{
    decltype(&::XTestQueryExtension) abfragen = nullptr;
    decltype(&::XTestFakeMotionEvent) bewegen = nullptr;
    decltype(&::XTestFakeButtonEvent) knopf = nullptr;
    decltype(&::XTestFakeKeyEvent) taste = nullptr;
    bool da() const { return abfragen && bewegen && knopf && taste; }
};

const XTestBibliothek& xtest()
{
    static const XTestBibliothek b = [] {
        XTestBibliothek f;
        QLibrary bibliothek(QStringLiteral("Xtst"), 6);
        if (!bibliothek.load())
            return f;
        f.abfragen = reinterpret_cast<decltype(f.abfragen)>(bibliothek.resolve("XTestQueryExtension"));
        f.bewegen = reinterpret_cast<decltype(f.bewegen)>(bibliothek.resolve("XTestFakeMotionEvent"));
        f.knopf = reinterpret_cast<decltype(f.knopf)>(bibliothek.resolve("XTestFakeButtonEvent"));
        f.taste = reinterpret_cast<decltype(f.taste)>(bibliothek.resolve("XTestFakeKeyEvent"));
        return f;
    }();
    return b;
}

} // namespace

LinuxInputInjector::LinuxInputInjector()
{
    if (!xtest().da())
        throw std::runtime_error("no XTest library");
    m_anzeige = XOpenDisplay(nullptr);
    if (!m_anzeige)
        throw std::runtime_error("no X display");
    int ereignis = 0, fehler = 0, haupt = 0, neben = 0;
    if (!xtest().abfragen(m_anzeige, &ereignis, &fehler, &haupt, &neben)) {
        XCloseDisplay(m_anzeige);
        m_anzeige = nullptr;
        throw std::runtime_error("no XTest extension");
    }
}

LinuxInputInjector::~LinuxInputInjector()
{
    loslassen();
    XCloseDisplay(m_anzeige);
}

QCoro::Task<void> LinuxInputInjector::mouseMove(double x, double y)
{
    const QRect bereich = m_ziel.bildschirm.isEmpty() ? zielbereich(QString(), -1).bildschirm : m_ziel.bildschirm;
    const QPoint p = x11eingabe::punkt(x, y, bereich);
    xtest().bewegen(m_anzeige, -1, p.x(), p.y(), CurrentTime);
    XFlush(m_anzeige);
    co_return;
}

QCoro::Task<void> LinuxInputInjector::mouseButton(int button, bool down)
{
    const int nummer = x11eingabe::knopf(button);
    xtest().knopf(m_anzeige, unsigned(nummer), down ? True : False, CurrentTime);
    XFlush(m_anzeige);
    if (down)
        m_knoepfe.insert(nummer);
    else
        m_knoepfe.erase(nummer);
    co_return;
}

QCoro::Task<void> LinuxInputInjector::mouseWheel(double dx, double dy)
{
    for (const auto& [nummer, klicks] : x11eingabe::rad(dx, dy)) {
        for (int i = 0; i < klicks; ++i) {
            xtest().knopf(m_anzeige, unsigned(nummer), True, CurrentTime);
            xtest().knopf(m_anzeige, unsigned(nummer), False, CurrentTime);
        }
    }
    XFlush(m_anzeige);
    co_return;
}

QCoro::Task<void> LinuxInputInjector::namedAction(QString)
{
    co_return;
}

QCoro::Task<void> LinuxInputInjector::keyEvent(std::optional<QString> ch, bool down, int hid)
{
    if (const auto keysym = x11eingabe::tastenKeysym(hid)) {
        const unsigned int code = XKeysymToKeycode(m_anzeige, KeySym(*keysym));
        if (code != 0) {
            taste(code, down);
            XFlush(m_anzeige);
            co_return;
        }
    }
    if (ch && !ch->isEmpty()) {
        const QList<uint> punkte = ch->toUcs4();
        if (!punkte.isEmpty())
            zeichen(char32_t(punkte.first()), down);
        XFlush(m_anzeige);
    }
    co_return;
}

QCoro::Task<void> LinuxInputInjector::prepare()
{
    co_return;
}

void LinuxInputInjector::taste(unsigned int code, bool down)
{
    xtest().taste(m_anzeige, code, down ? True : False, CurrentTime);
    if (down)
        m_tasten.insert(code);
    else
        m_tasten.erase(code);
}

void LinuxInputInjector::zeichen(char32_t z, bool down)
{
    const KeySym keysym = KeySym(x11eingabe::zeichenKeysym(z));
    const unsigned int code = XKeysymToKeycode(m_anzeige, keysym);
    // A character that the keyboard map cannot type is dropped.
    if (code == 0)
        return;
    const bool umschalten = XkbKeycodeToKeysym(m_anzeige, KeyCode(code), 0, 0) != keysym
                            && XkbKeycodeToKeysym(m_anzeige, KeyCode(code), 0, 1) == keysym;
    const unsigned int shift = XKeysymToKeycode(m_anzeige, KeySym(x11eingabe::keysymShiftL));
    if (down && umschalten && shift != 0 && !m_tasten.contains(shift)) {
        // The shift is held only around the press that types the character.
        xtest().taste(m_anzeige, shift, True, CurrentTime);
        taste(code, true);
        xtest().taste(m_anzeige, shift, False, CurrentTime);
        return;
    }
    taste(code, down);
}

void LinuxInputInjector::loslassen()
{
    for (const unsigned int code : m_tasten)
        xtest().taste(m_anzeige, code, False, CurrentTime);
    for (const int nummer : m_knoepfe)
        xtest().knopf(m_anzeige, unsigned(nummer), False, CurrentTime);
    m_tasten.clear();
    m_knoepfe.clear();
    XFlush(m_anzeige);
}

} // namespace norvana
