#!/usr/bin/env python3
"""Generates the C++ message catalogue from keys.json, aliases.json and texts/<code>.json.

  generate.py common   --keys K --aliases A --template T --out-dir D
      AppLocalizations.h, AppLocalizationsRepeated.cpp and one header per language class
  generate.py language --code C --keys K --texts F
                       [--setting NAME=VALUE ...] --out FILE
      AppLocalizations<C>.cpp

Texts are parsed here, at build time; the generated members return literals or
join literals with their parameters. Files are only rewritten when their
content changes, so that an unchanged language is not compiled again.
"""

import argparse
import json
import os
import re
import sys

LANGUAGES = ["ar", "bg", "cs", "da", "de", "el", "en", "es", "et", "fi", "fr", "hr", "hu", "it",
             "lt", "lv", "nb", "nl", "pl", "pt", "ro", "ru", "sk", "sl", "sr", "sv", "tr", "uk"]
PLURAL_FORMS = ["zero", "one", "two", "few", "many", "other"]
KINDS = {"text", "message", "plural", "select"}
CPP_TYPES = {"text": "const QString&", "int": "int", "any": "const QVariant&"}
IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
# Languages written right to left: their inserted values pass through l10n::isoliert().
RIGHT_TO_LEFT = {"ar"}
# Latin names that end in a neutral ("e.V."): in a right-to-left line their last dot would join
# the sentence and stand on the name's left, so these texts isolate them (LRI ... PDI).
LATIN_NAMES = ["NORVANA e.V."]
# A phone number written into a text ("+49 151 1234567"): right to left its groups would be
# laid out from the right, so it is isolated like a name.
LITERAL_PHONE = re.compile(r"\+\d+(?: \d+)*")
# A formula or a size written into a text ("2 + 3 × 4 = 14", "11,4 × 16,2", "100 %"): right to
# left the numbers would stand in reverse order around their signs, so it is isolated too.
LITERAL_FORMULA = re.compile(r"\d+(?:,\d+)?(?: [×+=−÷] \d+(?:,\d+)?)+|\d+ %")


class DataError(Exception):
    pass


def class_name(code):
    return "AppLocalizations" + code[0].upper() + code[1:]


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(tmp, path)


def check_keys(keys):
    for name, entry in keys.items():
        if not IDENT.match(name):
            raise DataError(f"key {name!r}: not a C++ name")
        kind = entry.get("kind")
        if kind not in KINDS:
            raise DataError(f"key {name}: unknown kind {kind!r}")
        params = entry.get("params", [])
        if (kind == "text") != (not params):
            raise DataError(f"key {name}: kind {kind} with {len(params)} parameters")
        for p in params:
            if not IDENT.match(p.get("name", "")) or p.get("type") not in CPP_TYPES:
                raise DataError(f"key {name}: bad parameter {p!r}")
        if kind in ("plural", "select"):
            sel = [p for p in params if p["name"] == entry.get("selector")]
            want = "int" if kind == "plural" else "text"
            if len(sel) != 1 or sel[0]["type"] != want:
                raise DataError(f"key {name}: selector must name one {want} parameter")


def signature(entry, body=None):
    """The parameter list; with a body, names that the body does not use are left out."""
    def one(p):
        used = body is None or re.search(r"\b%s\b" % p["name"], body)
        return f"{CPP_TYPES[p['type']]} {p['name']}" if used else f"{CPP_TYPES[p['type']]} /*{p['name']}*/"
    return ", ".join(one(p) for p in entry.get("params", []))


def declaration(name, entry, suffix):
    return f"    virtual QString {name}({signature(entry)}) const{suffix};"


# --- literals ---------------------------------------------------------------

def cpp_chars(text):
    """Escapes text for a u"" literal: ASCII stays, the rest becomes \\u / \\U."""
    out = []
    for ch in text:
        c = ord(ch)
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append("\\n")
        elif c < 0x20 or c == 0x7F:
            out.append("\\%03o" % c)
        elif c < 0x80:
            out.append(ch)
        elif c <= 0xFFFF:
            out.append("\\u%04x" % c)
        else:
            out.append("\\U%08x" % c)
    return "".join(out)


def utf16_length(text):
    return len(text.encode("utf-16-le")) // 2


def parse_text(text, params, settings, where):
    """Splits a text into literal parts (str) and parameters (dict)."""
    by_name = {p["name"]: p for p in params}
    parts, buf, i = [], [], 0
    while i < len(text):
        ch = text[i]
        if text.startswith("{{", i) or text.startswith("}}", i):
            buf.append(ch)
            i += 2
        elif ch == "{":
            end = text.find("}", i)
            if end < 0:
                raise DataError(f"{where}: unclosed placeholder")
            name = text[i + 1:end]
            if name.startswith("@"):
                if name[1:] not in settings:
                    raise DataError(f"{where}: build setting {name[1:]} not given")
                buf.append(settings[name[1:]])
            elif name in by_name:
                if buf:
                    parts.append("".join(buf))
                    buf = []
                parts.append(by_name[name])
            else:
                raise DataError(f"{where}: undeclared placeholder {{{name}}}")
            i = end + 1
        elif ch == "}":
            raise DataError(f"{where}: lone }}")
        else:
            buf.append(ch)
            i += 1
    if buf:
        parts.append("".join(buf))
    return parts


def isolate_names(text):
    for name in LATIN_NAMES:
        text = text.replace(name, "\u2066" + name + "\u2069")
    text = LITERAL_FORMULA.sub(lambda m: "\u2066" + m.group(0) + "\u2069", text)
    return LITERAL_PHONE.sub(lambda m: "\u2066" + m.group(0) + "\u2069", text)


def expression(parts, rtl=False):
    if not parts:
        return "QString()"
    if rtl:
        parts = [isolate_names(p) if isinstance(p, str) else p for p in parts]
    if len(parts) == 1 and isinstance(parts[0], str):
        return f'fixed(u"{cpp_chars(parts[0])}", {utf16_length(parts[0])})'
    items = []
    for p in parts:
        if isinstance(p, str):
            items.append(f'QStringView(u"{cpp_chars(p)}", {utf16_length(p)})')
        elif p["type"] == "int":
            items.append(f"digits({p['name']})")
        elif p["type"] == "any":
            items.append(f"l10n::isoliert(textOf({p['name']}))" if rtl else f"textOf({p['name']})")
        else:
            items.append(f"l10n::isoliert({p['name']})" if rtl else p["name"])
    if len(items) == 1:
        return f"QString({items[0]})"
    return "join({" + ", ".join(items) + "})"


# --- common files -------------------------------------------------------------

def check_aliases(keys, aliases):
    for name, target in aliases.items():
        if not IDENT.match(name) or name in keys:
            raise DataError(f"alias {name}: not a new C++ name")
        if isinstance(target, str):
            if target not in keys:
                raise DataError(f"alias {name}: unknown key {target}")
        elif not (isinstance(target, dict) and isinstance(target.get("qt"), list) and len(target["qt"]) == 2):
            raise DataError(f"alias {name}: expected a key or {{\"qt\": [context, source]}}")


def generate_common(args):
    keys = load_json(args.keys)
    aliases = load_json(args.aliases)
    check_keys(keys)
    check_aliases(keys, aliases)
    uses_any = any(p["type"] == "any" for s in keys.values() for p in s.get("params", []))

    members = "\n".join(declaration(n, s, " = 0") for n, s in keys.items())
    repeated = []
    for name, target in aliases.items():
        entry = keys[target] if isinstance(target, str) else {"kind": "text"}
        repeated.append(f"    QString {name}({signature(entry)}) const;")
    with open(args.template, encoding="utf-8") as f:
        header = f.read()
    header = (header.replace("@MEMBERS@", members)
              .replace("@REPEATED@", "\n".join(repeated))
              .replace("@EXTRA_INCLUDES@", "#include <QVariant>" if uses_any else "")
              .replace("@ANY_HELPER@",
                       "    static QString textOf(const QVariant& value) { return value.toString(); }"
                       if uses_any else ""))
    write_if_changed(os.path.join(args.out_dir, "AppLocalizations.h"), header)

    body = ["// Generated by src/l10n/generate.py from aliases.json; do not edit.",
            '#include "l10n/AppLocalizations.h"', "", "namespace norvana {", ""]
    for name, target in aliases.items():
        if isinstance(target, str):
            entry = keys[target]
            call = ", ".join(p["name"] for p in entry.get("params", []))
            body.append(f"QString AppLocalizations::{name}({signature(entry)}) const {{ return {target}({call}); }}")
        else:
            ctx, src = target["qt"]
            body.append(f'QString AppLocalizations::{name}() const {{ return qtText("{cpp_chars(ctx)}", '
                        f'"{cpp_chars(src)}"); }}')
    body += ["", "} // namespace norvana", ""]
    write_if_changed(os.path.join(args.out_dir, "AppLocalizationsRepeated.cpp"), "\n".join(body))

    factories = "\n".join(f"std::unique_ptr<AppLocalizations> make{class_name(c)}(const QString& localeName);"
                          for c in LANGUAGES)
    table = "\n".join(f'    {{"{c}", &make{class_name(c)}}},' for c in LANGUAGES)
    write_if_changed(os.path.join(args.out_dir, "AppLocalizationsSprachen.h"), f"""#pragma once
// Generated by src/l10n/generate.py; do not edit.
// The language classes, built without including their large headers.

#include "l10n/AppLocalizations.h"

namespace norvana {{

{factories}

namespace l10n {{

struct Sprachklasse
{{
    const char* code;
    std::unique_ptr<AppLocalizations> (*erzeugen)(const QString& localeName);
}};

// In table order.
inline constexpr Sprachklasse sprachklassen[] = {{
{table}
}};

}} // namespace l10n
}} // namespace norvana
""")

    overrides = "\n".join(declaration(n, s, " override").replace("virtual ", "") for n, s in keys.items())
    for code in LANGUAGES:
        cls = class_name(code)
        text = f"""#pragma once
// Generated by src/l10n/generate.py from keys.json; do not edit.

#include "l10n/AppLocalizations.h"

namespace norvana {{

class {cls} final : public AppLocalizations
{{
public:
    explicit {cls}(const QString& localeName = QStringLiteral("{code}"));

{overrides}
}};

}} // namespace norvana
"""
        write_if_changed(os.path.join(args.out_dir, cls + ".h"), text)


# --- one language -----------------------------------------------------------

def forms_of(name, entry, value, where):
    kind = entry["kind"]
    if kind in ("text", "message"):
        if not isinstance(value, str):
            raise DataError(f"{where}: expected a string")
        return None
    if not isinstance(value, dict) or not all(isinstance(v, str) for v in value.values()):
        raise DataError(f"{where}: expected an object of strings")
    if kind == "plural":
        unknown = set(value) - set(PLURAL_FORMS)
        if unknown:
            raise DataError(f"{where}: unknown plural forms {sorted(unknown)}")
        if "one" not in value or "other" not in value:
            raise DataError(f"{where}: plural needs the forms one and other")
    elif "other" not in value:
        raise DataError(f"{where}: The 'other' case must be specified")
    return value


def member_body(name, entry, value, settings, where, rtl):
    params = entry.get("params", [])
    kind = entry["kind"]
    if kind in ("text", "message"):
        return f"    return {expression(parse_text(value, params, settings, where), rtl)};"
    lines = []
    if kind == "plural":
        defined = [f for f in PLURAL_FORMS if f in value]
        mask = " | ".join("Pluralregel::" + f.capitalize() for f in defined)
        lines.append(f"    switch (pluralForm({entry['selector']}, {mask})) {{")
        for f in defined:
            if f == "other":
                continue
            expr = expression(parse_text(value[f], params, settings, f"{where}.{f}"), rtl)
            lines.append(f"    case Pluralregel::{f.capitalize()}: return {expr};")
    else:
        cases = [c for c in value if c != "other"]
        listed = ", ".join(f'QStringView(u"{cpp_chars(c)}", {utf16_length(c)})' for c in cases)
        lines.append(f"    switch (selectCase({entry['selector']}, {{{listed}}})) {{")
        for i, c in enumerate(cases):
            expr = expression(parse_text(value[c], params, settings, f"{where}.{c}"), rtl)
            lines.append(f"    case {i}: return {expr};")
    other = expression(parse_text(value["other"], params, settings, f"{where}.other"), rtl)
    lines.append(f"    default: return {other};")
    lines.append("    }")
    return "\n".join(lines)


def generate_language(args):
    keys = load_json(args.keys)
    check_keys(keys)
    texts = load_json(args.texts) if args.texts and os.path.exists(args.texts) else {}
    settings = dict(s.split("=", 1) for s in args.setting)
    code, cls = args.code, class_name(args.code)

    unknown = [k for k in texts if k not in keys]
    if unknown:
        raise DataError(f"{code}: texts for unknown keys: {', '.join(unknown[:10])}")
    missing = [k for k in keys if k not in texts]
    if missing:
        raise DataError(f"{code}: {len(missing)} texts missing, first: {', '.join(missing[:10])}")

    out = [f"// Generated by src/l10n/generate.py from texts/{code}.json; do not edit.",
           f'#include "l10n/{cls}.h"', *(['#include "l10n/Satzteile.h"'] if code in RIGHT_TO_LEFT else []),
           "", "#include <iterator>", "", "namespace norvana {", "",
           f"{cls}::{cls}(const QString& localeName) : AppLocalizations(localeName) {{}}", ""]
    for name, entry in keys.items():
        value, where = texts[name], f"{code}.{name}"
        forms_of(name, entry, value, where)
        body = member_body(name, entry, value, settings, where, code in RIGHT_TO_LEFT)
        out.append(f"QString {cls}::{name}({signature(entry, body)}) const")
        out.append("{")
        out.append(body)
        out.append("}")
    out += ["", f"std::unique_ptr<AppLocalizations> make{cls}(const QString& localeName)",
            "{", f"    return std::make_unique<{cls}>(localeName);", "}"]
    out += ["", "} // namespace norvana", ""]
    write_if_changed(args.out, "\n".join(out))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="command", required=True)
    c = sub.add_parser("common")
    c.add_argument("--keys", required=True)
    c.add_argument("--aliases", required=True)
    c.add_argument("--template", required=True)
    c.add_argument("--out-dir", required=True)
    lang = sub.add_parser("language")
    lang.add_argument("--code", required=True, choices=LANGUAGES)
    lang.add_argument("--keys", required=True)
    lang.add_argument("--texts")
    lang.add_argument("--setting", action="append", default=[], metavar="NAME=VALUE")
    lang.add_argument("--out", required=True)
    args = ap.parse_args()
    try:
        if args.command == "common":
            os.makedirs(args.out_dir, exist_ok=True)
            generate_common(args)
        else:
            os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
            generate_language(args)
    except DataError as e:
        print(f"generate.py: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
