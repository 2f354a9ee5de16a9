#!/usr/bin/env python3
"""A release build refuses to configure while a setting still holds its development
placeholder, and names that setting; configuring stops long before the compiler runs."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

QUELLE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

ECHT = {
    "NORVANA_CARD_ADDRESS": "Probeweg 7 · 12345 Probstadt",
    "NORVANA_CARD_REGISTER": "VR 12345 B · Amtsgericht Probstadt",
    "NORVANA_CARD_STATUTES_SECTION": "3",
    "NORVANA_CARD_STATUTES_CLAUSE": "2",
    "NORVANA_DIAG_KEY": "0123456789abcdef" * 4,
    "NORVANA_PHONE": "+493023125999",
    "NORVANA_PHONE_DISPLAY": "+49 30 23125 999",
    "NORVANA_CARD_PHONE": "+49 30 23125 999",
}
PLATZHALTER = {
    "NORVANA_CARD_ADDRESS": "Musterstraße 1 · 10115 Berlin",
    "NORVANA_CARD_REGISTER": "VR 00000 B · Amtsgericht Charlottenburg, Berlin",
    "NORVANA_CARD_STATUTES_SECTION": "0",
    "NORVANA_CARD_STATUTES_CLAUSE": "0",
    "NORVANA_DIAG_KEY": "0" * 64,
    "NORVANA_PHONE": "+4930000000000",
    "NORVANA_PHONE_DISPLAY": "+49 30 000 000 000",
    # Written another way, still the placeholder.
    "NORVANA_CARD_PHONE": "+49 (30) 000-000-000",
}


def konfigurieren(werte, ordner):
    aufruf = ["cmake", "-S", QUELLE, "-B", ordner, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
              "-DNORVANA_DEV_TRUST=OFF", "-DNORVANA_TESTS=OFF", "-DNORVANA_BENCH=OFF", "-DNORVANA_TOOLS=OFF"]
    aufruf += ["-D%s=%s" % (k, v) for k, v in werte.items() if v is not None]
    lauf = subprocess.run(aufruf, capture_output=True, text=True, timeout=240)
    return lauf.returncode, lauf.stdout + lauf.stderr


class ReleasePlatzhalter(unittest.TestCase):
    def test_ein_platzhalter_wird_genannt(self):
        for name in ECHT:
            for gegeben in ("ausdruecklich", "voreinstellung"):
                with self.subTest(setting=name, gegeben=gegeben), tempfile.TemporaryDirectory() as ordner:
                    werte = dict(ECHT)
                    werte[name] = PLATZHALTER[name] if gegeben == "ausdruecklich" else None
                    rc, ausgabe = konfigurieren(werte, ordner)
                    self.assertNotEqual(rc, 0, ausgabe)
                    self.assertIn("placeholder", ausgabe)
                    zeile = [z for z in ausgabe.splitlines() if "placeholder" in z or "NORVANA_" in z]
                    # Whole names: NORVANA_PHONE is a part of NORVANA_PHONE_DISPLAY.
                    genannt = set(re.findall(r"NORVANA_[A-Z0-9_]+", " ".join(zeile)))
                    self.assertIn(name, genannt)
                    for andere in ECHT:
                        if andere != name:
                            self.assertNotIn(andere, genannt)

    def test_die_testwerte_des_pakets_gehen_durch(self):
        with tempfile.TemporaryDirectory() as ordner:
            aufruf = ["cmake", "-C", os.path.join(QUELLE, "cmake", "ReleaseTestValues.cmake"), "-S", QUELLE,
                      "-B", ordner, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release", "-DNORVANA_DEV_TRUST=OFF",
                      "-DNORVANA_TESTS=OFF", "-DNORVANA_BENCH=OFF", "-DNORVANA_TOOLS=OFF"]
            lauf = subprocess.run(aufruf, capture_output=True, text=True, timeout=240)
            self.assertEqual(lauf.returncode, 0, lauf.stdout + lauf.stderr)

    def test_alle_platzhalter_zugleich(self):
        with tempfile.TemporaryDirectory() as ordner:
            rc, ausgabe = konfigurieren({}, ordner)
            self.assertNotEqual(rc, 0, ausgabe)
            for name in ECHT:
                self.assertIn(name, ausgabe)


if __name__ == "__main__":
    sys.exit(0 if unittest.main(exit=False).result.wasSuccessful() else 1)
