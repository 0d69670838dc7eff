#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# What a grade preset's class set asks of pupils, measured over `fiches fiche --niveau X
# --copies N --graine G --json`: the share of the grade's named verbs and how evenly they
# come, the share of each person, the pronouns il/elle/ils/elles, subjects that do not fit
# their verb (by the tags of data/etiquettes.cpp), verb-and-tense pairs asked twice on a
# sheet, verbs on more than two lines of a sheet.
#   bench/mesure_niveaux.py FICHES [COPIES] [GRAINE]
import collections
import json
import pathlib
import re
import subprocess
import sys
import tempfile

SOURCE = pathlib.Path(__file__).resolve().parent.parent
NOMMES = {
    "CE1": "être avoir aller dire faire pouvoir prendre venir voir vouloir".split(),
}
NOMMES["CE2"] = NOMMES["CE1"] + ["partir"]
NOMMES["CM1"] = NOMMES["CE2"] + ["devoir"]
NOMMES["CM2"] = NOMMES["CM1"]


def tables():
    sujets = {}
    for etiquette, personne, nombre in re.findall(r'\{"([^"]+)", (\d), \'(.)\', \'.\'\}', (SOURCE / "data/sujets.cpp").read_text()):
        sujets[etiquette] = personne + nombre
    texte = (SOURCE / "data/etiquettes.cpp").read_text()
    natures = dict(re.findall(r'\{"([^"]+)", (Personne|Animal|Chose)\}', texte))
    besoins = dict(re.findall(r'\{"([^"]+)", ([PVT])\}', texte))
    return sujets, natures, besoins


def convient(nature, besoin):
    return nature == "Personne" or (nature == "Animal" and besoin != "P") or besoin == "T"


def mesurer(fiches, niveau, copies, graine, sujets, natures, besoins):
    with tempfile.TemporaryDirectory() as dossier:
        sortie = subprocess.run([fiches, "fiche", "--niveau", niveau, "--copies", str(copies), "--graine", str(graine),
                                 "--json", "-o", dossier + "/fiche.pdf"], check=True, capture_output=True,
                                text=True).stdout
    pages = [p["exercices"] for p in json.loads(sortie)["pages"]]
    total = sum(len(p) for p in pages)
    nommes = NOMMES[niveau]
    par_nomme = collections.Counter()
    par_nomme_30 = collections.Counter()
    personnes = collections.Counter()
    pronoms = collections.Counter()
    mal_assortis = fiches_mal_assorties = doublons = trop = six_sur_fiche = sans_nomme = 0
    for n, page in enumerate(pages):
        paires = collections.Counter((e["verbe"], e["temps"]) for e in page)
        doublons += sum(c - 1 for c in paires.values())
        trop += sum(1 for c in collections.Counter(e["verbe"] for e in page).values() if c > 2)
        vues = set()
        nomme_ici = 0
        avant = mal_assortis
        for e in page:
            p = sujets[e["sujet"]]
            personnes[p] += 1
            vues.add(p)
            if e["sujet"] in ("il", "elle", "ils", "elles"):
                pronoms[e["sujet"]] += 1
            if not convient(natures[e["sujet"]], besoins[e["verbe"]]):
                mal_assortis += 1
            if e["verbe"] in nommes:
                nomme_ici += 1
                par_nomme[e["verbe"]] += 1
                if n < 30:
                    par_nomme_30[e["verbe"]] += 1
        six_sur_fiche += len(vues) == 6
        fiches_mal_assorties += mal_assortis > avant
        sans_nomme += nomme_ici == 0
    pc = lambda x: f"{100 * x / total:.1f} %"
    troisiemes = personnes["3S"] + personnes["3P"]
    print(f"{niveau}: {len(pages)} fiches, {total} exercices")
    print(f"  verbes nommés : {pc(sum(par_nomme.values()))} ; fiches sans aucun : {sans_nomme}")
    print(f"  sur les 30 premières fiches, par verbe nommé : min {min(par_nomme_30[v] for v in nommes)}, "
          f"max {max(par_nomme_30[v] for v in nommes)} ({', '.join(f'{v} {par_nomme_30[v]}' for v in nommes)})")
    print("  personnes : " + ", ".join(f"{p} {pc(personnes[p])}" for p in ("1S", "2S", "3S", "1P", "2P", "3P"))
          + f" ; troisièmes {pc(troisiemes)}")
    print("  pronoms : " + ", ".join(f"{p} {pc(pronoms[p])}" for p in ("il", "elle", "ils", "elles"))
          + f" ; fiches avec les six personnes : {six_sur_fiche}")
    print(f"  sujets qui ne vont pas avec leur verbe : {mal_assortis} ({pc(mal_assortis)}), "
          f"sur {fiches_mal_assorties} fiches")
    print(f"  paires verbe-temps répétées sur une fiche : {doublons} ; verbes sur plus de deux lignes : {trop}")


def main():
    fiches = sys.argv[1]
    copies = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    graine = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    sujets, natures, besoins = tables()
    for niveau in ("CE1", "CE2", "CM1", "CM2"):
        mesurer(fiches, niveau, copies, graine, sujets, natures, besoins)


if __name__ == "__main__":
    main()
