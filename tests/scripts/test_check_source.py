#!/usr/bin/env python3
"""scripts/check-source on a copy of the tree: it accepts the tree as it is, finds a breach
planted for each rule with an allow-list, leaves look-alikes alone, and fails while an
allow-list names a file that no longer earns its place."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

QUELLE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SKRIPT = os.path.join(QUELLE, "scripts", "check-source")
ORDNER = ("src", "tests", "tools", "bench", "fuzz", "scripts")

# Breaches, one a rule, and the line the check must report (path, line, the rule's words).
VERSTOESSE = [
    ("src/widgets/GepflanztesFenster.cpp", '#include "services/api/ApiKonto.h"\n', 1, "reaches the API layer"),
    ("src/widgets/GepflanztesFenster.h", "class A\n{\n    ApiService* m_api;\n};\n", 3, "reaches the API layer"),
    ("src/screens/GepflanzteSeite.cpp", "void f(const QVariantMap& felder);\n", 1, "untyped QVariant container"),
    ("tests/GepflanzterTest.cpp", "void f()\n{\n    QTest::qWait(50);\n}\n", 3, "waits a fixed time"),
    ("tests/GepflanzterWarter.cpp", "constexpr int kPause = 20;\nvoid f() { QTest::qWait(kPause); }\n", 2,
     "waits a fixed time"),
    ("src/services/GepflanzterDienst.h",
     "class Dienst\n{\npublic:\n    int zahl() const { return m_zahl; }\n\nprivate:\n    int m_zahl = 0;\n"
     "    QPointer<QObject> _box;\n};\n", 8, "leading underscore"),
    ("src/services/GepflanzterDienst2.h", "struct Werte\n{\n    int m_a = 1, _b{2};\n};\n", 3, "leading underscore"),
    ("src/services/GepflanzterKern.cpp", "#include <unistd.h>\n", 1, "POSIX or Linux header"),
    ("src/utils/GepflanzteHilfe.h", "#include <sys/stat.h>\n", 1, "POSIX or Linux header"),
    ("src/services/api/ApiGepflanzt.h", "class ApiGepflanzt\n{\n    QCoro::Task<Json> holen();\n};\n", 3,
     "returns raw JSON"),
    ("src/widgets/GepflanzteRoute.cpp", '#include "toolkit/Knopf.h"\n#include "app/Routen.h"\n', 2,
     "includes the application"),
    ("src/screens/GepflanzterStart.cpp", '#include "app/MitgliedApp.h"\n', 1, "includes the application"),
    ("src/toolkit/GepflanzterRahmen.h", '#include "app/Startablauf.h"\n', 1, "includes the application"),
    ("src/services/GepflanzterAblauf.cpp", '  #  include "app/Anwendung.h"\n', 1, "includes the application"),
]

# Look-alikes that no rule may report.
ERLAUBT = [
    ("tests/GepflanzterTestOhneWarten.cpp",
     "void f(int ms)\n{\n    QTest::qWait(0);\n    QTest::qWait(ms);\n    QTest::qWaitFor([] { return true; }, 50);\n"
     "    // QTest::qWait(50);\n}\n"),
    ("src/services/GepflanzteKlasse.h",
     "class K\n{\npublic:\n    K(int _a) : m_a(_a) {}\n    void _rechnen(int _b);\n    int a() const { return _a; }\n"
     "    std::function<void(int _c)> m_f = [](int _d) { int _e = _d; };\n    Q_PROPERTY(int a READ a)\n"
     "    enum class Art { _eins };\n\nprivate:\n    int m_a = 0;\n};\n"
     "inline int _frei = 0;\nvoid g(int _x) { int _y = _x; }\n"),
    ("src/services/platform/GepflanzteUhr.cpp", "#include <unistd.h>\n"),
    ("src/services/GepflanzteUhr_linux.cpp", "#include <sys/types.h>\n"),
    ("src/services/api/ApiGepflanztTypisiert.h",
     "class ApiTypisiert\n{\n    QCoro::Task<ApiErgebnis<Konto>> holen(Json body);\n};\n"),
    ("src/widgets/GepflanzterKnopf.cpp", "// services/api/ApiService.h is not for widgets\nQVariant wert;\n"),
    ("src/app/GepflanzteAnwendung.cpp", '#include "app/Routen.h"\n'),
    ("src/widgets/GepflanzteAbbildung.cpp", '#include <gst/app/gstappsink.h>\n// #include "app/Routen.h"\n'),
]


def kopieren(ziel):
    """The tree's files as links in ziel (git's list when there is one, else every file)."""
    try:
        pfade = subprocess.check_output(["git", "ls-files", "--cached", "--others", "--exclude-standard", *ORDNER],
                                        cwd=QUELLE, text=True, stderr=subprocess.DEVNULL).split()
    except (subprocess.CalledProcessError, FileNotFoundError):
        pfade = [os.path.relpath(os.path.join(w, n), QUELLE) for o in ORDNER
                 for w, _, namen in os.walk(os.path.join(QUELLE, o)) for n in namen]
    for pfad in pfade:
        quelle = os.path.join(QUELLE, pfad)
        if os.path.isfile(quelle):
            os.makedirs(os.path.dirname(os.path.join(ziel, pfad)), exist_ok=True)
            os.symlink(quelle, os.path.join(ziel, pfad))


def schreiben(baum, pfad, text):
    # A file of its own in place of the link, so the tree itself stays as it is.
    voll = os.path.join(baum, pfad)
    if os.path.lexists(voll):
        os.unlink(voll)
    os.makedirs(os.path.dirname(voll), exist_ok=True)
    with open(voll, "w", encoding="utf-8") as f:
        f.write(text)


def lesen(baum, pfad):
    with open(os.path.join(baum, pfad), encoding="utf-8") as f:
        return f.read()


def liste(baum, name):
    """The entries of an allow-list: path -> the rest of its line."""
    eintraege = {}
    for zeile in lesen(baum, f"scripts/check-source.d/{name}.txt").split("\n"):
        if zeile.strip() and not zeile.startswith("#"):
            pfad, _, rest = zeile.partition(" ")
            eintraege[pfad] = rest
    return eintraege


def gelistet(baum, name, eintraege):
    """Plants files that break a rule and lists them in the rule's allow-list beside what it holds:
    the tests of the lists need entries even when the tree's own lists are empty."""
    pfad = f"scripts/check-source.d/{name}.txt"
    vorhanden = os.path.lexists(os.path.join(baum, pfad))
    zeilen = [z for z in lesen(baum, pfad).split("\n") if z] if vorhanden else []
    kopf = [z for z in zeilen if z.startswith("#")]
    alle = [z for z in zeilen if not z.startswith("#")]
    for datei, text, rest in eintraege:
        schreiben(baum, datei, text)
        alle.append(f"{datei} {rest}".rstrip())
    alle.sort(key=lambda z: z.encode())
    schreiben(baum, pfad, "\n".join(kopf + alle) + "\n")
    return pfad


def pruefen(baum):
    lauf = subprocess.run([sys.executable, SKRIPT, "--root", baum], capture_output=True, text=True)
    return lauf.returncode, [z for z in lauf.stderr.split("\n") if z]


class TestCheckSource(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.ordner = tempfile.TemporaryDirectory()
        cls.baum = os.path.join(cls.ordner.name, "baum")
        kopieren(cls.baum)

    @classmethod
    def tearDownClass(cls):
        cls.ordner.cleanup()

    def setUp(self):
        # Each test plants into a fresh copy of the links.
        self.baum = os.path.join(self.ordner.name, self.id().rsplit(".", 1)[-1])
        shutil.copytree(self.__class__.baum, self.baum, symlinks=True)

    def test_nimmt_den_baum_wie_er_ist(self):
        code, fehler = pruefen(self.baum)
        self.assertEqual(fehler, [])
        self.assertEqual(code, 0)

    def test_findet_jeden_gepflanzten_verstoss_und_nur_ihn(self):
        for pfad, text, _, _ in VERSTOESSE:
            schreiben(self.baum, pfad, text)
        for pfad, text in ERLAUBT:
            schreiben(self.baum, pfad, text)
        code, fehler = pruefen(self.baum)
        self.assertEqual(code, 1)
        for pfad, _, zeile, worte in VERSTOESSE:
            with self.subTest(pfad=pfad):
                treffer = [f for f in fehler if f.startswith(f"{pfad}:{zeile}: ") and worte in f]
                self.assertEqual(len(treffer), 1, fehler)
        # Nothing else: the look-alikes pass.
        self.assertEqual(len(fehler), len(VERSTOESSE), "\n".join(fehler))

    def test_ein_gelisteter_zaehler_waechst_nicht(self):
        api = "src/services/api/ApiGelistet.h"
        gelistet(self.baum, "task-json", [(api, "class A\n{\n    QCoro::Task<Json> holen();\n};\n", "1")])
        test = sorted(liste(self.baum, "qwait"))[0]
        schreiben(self.baum, api, lesen(self.baum, api) + "QCoro::Task<QList<Json>> nochEins();\n")
        schreiben(self.baum, test, lesen(self.baum, test) + "void nochEins() { QTest::qWait(50); }\n")
        code, fehler = pruefen(self.baum)
        self.assertEqual(code, 1)
        for pfad, worte in ((api, "returns raw JSON"), (test, "waits a fixed time")):
            with self.subTest(pfad=pfad):
                self.assertTrue(any(f.startswith(pfad + ":") and "allows" in f and worte in f for f in fehler), fehler)
        self.assertEqual(len(fehler), 2, "\n".join(fehler))

    def test_die_listen_schrumpfen(self):
        # A listed file mended, a listed file gone, a count that went down, a list out of order.
        posix = sorted(liste(self.baum, "posix-header"))[0]
        schreiben(self.baum, posix, "\n".join(z for z in lesen(self.baum, posix).split("\n")
                                              if not z.startswith("#include <sys/")))
        gepflanzt = [(f"src/widgets/Gelistet{b}.cpp", '#include "services/api/ApiService.h"\n', "") for b in "ABC"]
        name = gelistet(self.baum, "api-in-oberflaeche", gepflanzt)
        glied = gepflanzt[-1][0]
        os.unlink(os.path.join(self.baum, glied))
        warten = sorted(liste(self.baum, "qwait"))[-1]
        zeilen = lesen(self.baum, warten).split("\n")
        erste = next(i for i, z in enumerate(zeilen) if "QTest::qWait(" in z and "qWait(0)" not in z)
        zeilen[erste] = zeilen[erste].replace("QTest::qWait(", "QTest::qWait(0 * ")
        schreiben(self.baum, warten, "\n".join(zeilen))
        zeilen = lesen(self.baum, name).split("\n")
        eintraege = [i for i, z in enumerate(zeilen) if z.startswith("src/widgets/Gelistet")]
        zeilen[eintraege[0]], zeilen[eintraege[1]] = zeilen[eintraege[1]], zeilen[eintraege[0]]
        schreiben(self.baum, name, "\n".join(zeilen))

        code, fehler = pruefen(self.baum)
        self.assertEqual(code, 1)
        erwartet = [f"posix-header.txt: {posix} no longer breaks the rule; take it off the list",
                    f"api-in-oberflaeche.txt: {glied} no longer exists; take it off the list",
                    f"qwait.txt: {warten} breaks the rule", f"api-in-oberflaeche.txt:{eintraege[1] + 1}: keep the list sorted"]
        for worte in erwartet:
            with self.subTest(worte=worte):
                self.assertTrue(any(worte in f for f in fehler), "\n".join(fehler))
        self.assertEqual(len(fehler), len(erwartet), "\n".join(fehler))


if __name__ == "__main__":
    unittest.main()
