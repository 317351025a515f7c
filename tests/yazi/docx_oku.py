#!/usr/bin/python3
"""Reads a .docx with python-docx and prints what the Word writer's tests check, as JSON:
the page, the styles, the body in order (paragraphs with their runs, tables with their cells)
and the numbering instances."""
import json
import sys

import docx
import docx.table
import docx.text.paragraph

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"

HIZALAR = {None: "sol", 0: "sol", 1: "orta", 2: "sag", 3: "iki_yana"}


def calisma(r):
    return {
        "metin": r.text,
        "kalin": r.bold,
        "italik": r.italic,
        "alti_cizili": r.underline,
        "punto": r.font.size.pt if r.font.size is not None else None,
        "aile": r.font.name,
    }


def numara(p):
    ppr = p._p.pPr
    if ppr is None or ppr.numPr is None or ppr.numPr.numId is None:
        return None
    return int(ppr.numPr.numId.val)


def paragraf(p):
    girinti = p.paragraph_format.left_indent
    return {
        "tur": "paragraf",
        "stil": p.style.name,
        "metin": p.text,
        "hiza": HIZALAR.get(None if p.alignment is None else int(p.alignment), str(p.alignment)),
        "girinti": girinti.twips if girinti is not None else 0,
        "numara": numara(p),
        "calismalar": [calisma(r) for r in p.runs],
    }


def tablo(t):
    return {
        "tur": "tablo",
        "stil": t.style.name if t.style is not None else None,
        "sutun": len(t._tbl.tblGrid.findall(W + "gridCol")),
        "hucreler": [[[paragraf(p)["metin"] for p in h.paragraphs] for h in s.cells] for s in t.rows],
    }


def numaralar(belge):
    try:
        kok = belge.part.numbering_part.element
    except (KeyError, NotImplementedError):
        return {}
    soyutlar = {}
    for a in kok.findall(W + "abstractNum"):
        lvl = a.find(W + "lvl")
        soyutlar[a.get(W + "abstractNumId")] = lvl.find(W + "numFmt").get(W + "val")
    sonuc = {}
    for n in kok.findall(W + "num"):
        baslangic = n.find(W + "lvlOverride/" + W + "startOverride")
        sonuc[n.get(W + "numId")] = {
            "bicim": soyutlar.get(n.find(W + "abstractNumId").get(W + "val")),
            "baslangic": int(baslangic.get(W + "val")) if baslangic is not None else None,
        }
    return sonuc


def main():
    belge = docx.Document(sys.argv[1])
    s = belge.sections[0]
    govde = []
    for oge in belge.element.body.iterchildren():
        if oge.tag == W + "p":
            govde.append(paragraf(docx.text.paragraph.Paragraph(oge, belge)))
        elif oge.tag == W + "tbl":
            govde.append(tablo(docx.table.Table(oge, belge)))
    normal = belge.styles["Normal"]
    print(json.dumps({
        "sayfa": {
            "genislik": s.page_width.twips, "yukseklik": s.page_height.twips,
            "sol": s.left_margin.twips, "sag": s.right_margin.twips,
            "ust": s.top_margin.twips, "alt": s.bottom_margin.twips,
        },
        "normal": {"aile": normal.font.name, "punto": normal.font.size.pt},
        "stiller": {st.name: st.style_id for st in belge.styles},
        "govde": govde,
        "numaralar": numaralar(belge),
    }, ensure_ascii=False))


if __name__ == "__main__":
    main()
