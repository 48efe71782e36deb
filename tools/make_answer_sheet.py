#!/usr/bin/env python3
"""Writes the blank answer sheet data/irodalom/urlap.doc from the item table.

The sheet lists the 128 statements exactly as the questionnaire window shows
them (the Own wording of src/questionnaire/item_table.cpp), so run this again
whenever that table changes:

    python3 tools/make_answer_sheet.py

With --check it writes nothing and fails when the sheet in data/ differs from
the one the table makes now (ctest runs it as answer_sheet).

The document is RTF under a .doc name, pure ASCII with Windows-1250 escapes,
so any word processor opens it with the Hungarian letters intact.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "src", "questionnaire", "item_table.cpp")
SHEET = os.path.join(ROOT, "data", "irodalom", "urlap.doc")

ROW = re.compile(r'\{ (\d+), u"([^"]*)", u"([^"]*)" \},')


def rtf_text(text):
    """Text for an RTF body: specials escaped, non-ASCII as Windows-1250 \\'xx."""
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif " " <= ch <= "~":
            out.append(ch)
        else:
            out.extend("\\'%02x" % b for b in ch.encode("cp1250"))
    return "".join(out)


def rtf_document(body, title, author=""):
    """A complete A4 RTF document around body (already RTF)."""
    info = "{\\info{\\title %s}%s}" % (rtf_text(title), "{\\author %s}" % rtf_text(author) if author else "")
    return (
        "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1038\r\n"
        "{\\fonttbl{\\f0\\froman\\fcharset238 Times New Roman;}{\\f1\\fswiss\\fcharset238 Arial;}}\r\n"
        + info + "\r\n"
        "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\r\n"
        + body + "}\r\n"
    )


def write_document(path, text):
    with open(path, "wb") as f:
        f.write(text.encode("ascii"))


def check_document(path, text):
    """Exits 1 when the file at path is not the document text."""
    with open(path, "rb") as f:
        if f.read() != text.encode("ascii"):
            raise SystemExit("%s differs from the item table; run python3 tools/make_answer_sheet.py" % path)


def cells(widths, texts, bold=False, align="\\ql", header=False, height=300):
    """One bordered table row; a negative height is exact, a positive one a minimum."""
    border = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10"
    row = "\\trowd\\trgaph70\\trleft0\\trrh%d" % height + ("\\trhdr" if header else "")
    x = 0
    for w in widths:
        x += w
        row += "\\clvertalc" + border + "\\cellx%d" % x
    row += "\r\n"
    for i, t in enumerate(texts):
        a = align if isinstance(align, str) else align[i]
        row += "\\pard\\intbl\\plain%s\\f1\\fs20%s %s\\cell\r\n" % (a, "\\b" if bold else "", rtf_text(t))
    return row + "\\row\r\n"


def answer_sheet(items):
    par = lambda text, fmt="": "\\pard\\plain%s %s\\par\r\n" % (fmt, rtf_text(text))
    body = "{\\footer\\pard\\qc\\f1\\fs16 " + rtf_text("ORMIX válaszlap - ") + "\\chpgn\\par}\r\n"
    body += par("ORMIX", "\\qc\\f1\\fs36\\b")
    body += par("Interperszonális jellemzőlista - válaszlap", "\\qc\\f1\\fs28\\b\\sa240")
    fields = [("Név:", "Kód:"), ("Születési idő:", "Nem:"), ("A vizsgálat ideje:", "Vizsgáló:"),
              ("Iskolai végzettség:", "A vizsgálat tárgya:")]
    for left, right in fields:
        body += cells([4819, 4819], [left, right], height=-400)
    body += par("Kitöltési útmutató", "\\f1\\fs24\\b\\sb360\\sa120")
    for text in (
        "Az alábbiakban 128 rövid jellemzést talál. Olvassa el figyelmesen sorban "
        "mindegyiket, és döntse el, hogy igaz-e arra a személyre, akit a vizsgálat "
        "tárgya megnevez (például önmagára, ahogyan most látja magát).",
        "Ha a jellemzés igaz, tegyen X-et az \u201eigaz\u201d oszlopba, ha nem igaz, a "
        "\u201enem igaz\u201d oszlopba. Minden sorban pontosan egy jelet tegyen, és ne "
        "hagyjon ki egyetlen jellemzést sem.",
        "Nincsenek jó vagy rossz válaszok. Ne gondolkodjon sokáig egy-egy "
        "jellemzésen: általában az első benyomás a legpontosabb.",
    ):
        body += par(text, "\\qj\\f1\\fs22\\sa120")
    body += "\\pard\\plain\\sa120\\par\r\n"
    widths = [700, 6138, 1400, 1400]
    centre = ["\\qc", "\\ql", "\\qc", "\\qc"]
    body += cells(widths, ["Sz.", "Jellemzés", "igaz", "nem igaz"], bold=True, align=centre, header=True, height=-280)
    for number, text in items:
        body += cells(widths, ["%d." % number, text, "", ""], align=centre, height=-280)
    body += par("Kérjük, ellenőrizze, hogy minden sorban megjelölt-e egy választ.", "\\qc\\f1\\fs20\\i\\sb240")
    return rtf_document(body, "ORMIX válaszlap")


def main():
    with open(TABLE, encoding="utf-8") as f:
        rows = ROW.findall(f.read())
    if len(rows) != 128:
        raise SystemExit("expected 128 rows in %s, found %d" % (TABLE, len(rows)))
    items = [(int(n), own) for n, own, _guest in rows]
    if sys.argv[1:] == ["--check"]:
        check_document(SHEET, answer_sheet(items))
    else:
        write_document(SHEET, answer_sheet(items))


if __name__ == "__main__":
    main()
