#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The three manual pages as man readers show them: mandoc finds nothing to say about
# them (their date included), no line of the page as mandoc or groff lays it out begins
# with the French punctuation that belongs to the word before (« : » after a space that
# may break), groff does not cut French words by English hyphenation rules, each page
# names the other two under VOIR AUSSI, and fiches-web's page names every field of its
# form (read from the form the program serves on loopback).
#   pages_man.py FICHES-WEB fiches.1 fiches-conjugaison.1 fiches-web.1
# Exit 0 when every case holds, 1 otherwise, 77 (skipped) when mandoc is missing.
import os
import re
import shutil
import subprocess
import sys
import tempfile

import fiches_web_essai
from fiches_web_essai import echecs, verifier

LARGEURS = (40, 60, 80)
if not shutil.which("mandoc"):
    print("mandoc manque : essai sauté", file=sys.stderr)
    sys.exit(77)

def sans_gras(texte):
    return re.sub(".\b", "", texte)  # the overstrikes of bold and underline


def rendus(page):
    """The page laid out at each width, by mandoc and, where it is installed, by groff."""
    for largeur in LARGEURS:
        yield f"mandoc à {largeur}", sans_gras(subprocess.run(
            ["mandoc", "-T", "utf8", "-O", f"width={largeur}", page],
            check=True, capture_output=True, text=True).stdout)
        if shutil.which("groff"):
            yield f"groff à {largeur}", sans_gras(subprocess.run(
                ["groff", "-k", "-man", "-Tutf8", f"-rLL={largeur}n", "-P-cbou", page],
                check=True, capture_output=True, text=True).stdout)


def champs_du_formulaire(programme):
    with tempfile.TemporaryDirectory(prefix="fiches-man-") as dossier:
        serveur, port = fiches_web_essai.demarrer(programme, dossier)
        try:
            _, _, corps = fiches_web_essai.obtenir(f"http://127.0.0.1:{port}/")
        finally:
            fiches_web_essai.arreter(serveur)
    page = corps.decode("utf-8")
    return sorted(set(re.findall(r'<(?:input|select|textarea)\b[^>]*\bname="([^"]+)"', page)))


def main():
    if len(sys.argv) != 5:
        sys.exit("usage : pages_man.py FICHES-WEB fiches.1 fiches-conjugaison.1 fiches-web.1")
    programme, pages = sys.argv[1], sys.argv[2:]
    noms = [os.path.basename(p).removesuffix(".1") for p in pages]
    textes = {}
    for page, nom in zip(pages, noms):
        lint = subprocess.run(["mandoc", "-T", "lint", "-W", "style", page], capture_output=True, text=True)
        verifier(lint.returncode == 0 and not (lint.stdout + lint.stderr).strip(),
                 f"mandoc -T lint {nom}.1 :\n{lint.stdout}{lint.stderr}")
        for rendu, texte in rendus(page):
            for ligne in texte.splitlines():
                verifier(not re.match(r"\s*[:;!?»]", ligne), f"{nom}.1 ({rendu}) : une ligne commence par « {ligne.strip()} »")
                verifier(not ligne.endswith("\u2010"), f"{nom}.1 ({rendu}) : un mot coupé en fin de ligne « {ligne.strip()} »")
            textes[nom] = texte
        # what VOIR AUSSI says, up to the next section or the page's foot
        voir = re.search(r"^VOIR AUSSI\n(.*?)(?=^\S|\Z)", textes[nom], re.S | re.M)
        verifier(voir, f"{nom}.1 n'a pas de section VOIR AUSSI")
        for autre in noms:
            if voir and autre != nom:
                verifier(f"{autre}(1)" in voir.group(1), f"{nom}.1 ne renvoie pas à {autre}(1) sous VOIR AUSSI")

    # each field in bold in the page's list: ".BR groupes ,", ".B copies"
    with open(pages[2], encoding="utf-8") as f:
        source = f.read().replace("\\-", "-")
    champs = champs_du_formulaire(programme)
    verifier(champs, "le formulaire n'a aucun champ")
    for champ in champs:
        verifier(re.search(rf"^\.BR? {re.escape(champ)}( |$)", source, re.M),
                 f"le champ « {champ} » du formulaire n'est pas nommé dans {noms[2]}.1")
    if echecs:
        sys.exit(1)
    print("pages de manuel : propres, sans coupure ni ponctuation en tête de ligne, liées entre elles")


main()
