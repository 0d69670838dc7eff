#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the JSON of a class set (`fiches fiche … --json`) as a teacher would before
photocopying it, and counts what would make a teacher read twice.

    fiches fiche --exercice phrases --niveau CE1 --copies 200 --graine 11 --json -o /tmp/x.pdf > ce1.json
    tests/verifier_fiches.py ce1.json [cm2.json…] [--exemples N] [--hunspell]

Sentences (`phrases`), one count per family of faults:
  imparfait_hier         the imparfait of a one-off event after « Hier »
  passe_simple_parle     the passé simple with a day of speech (« Hier », « Aujourd'hui »…)
  pqp_sans_avant         the plus-que-parfait with no earlier moment (« la veille », « déjà »,
                         « quand… », « avant… »)
  futur_ant_sans_moment  the futur antérieur with no later moment (« avant ce soir », « d'ici… »,
                         « quand… »)
  avoir_ete_aller        « avoir été » for « être allé » (« tu as été chez le dentiste »)
  chez_nous_premiere     a first person who comes « chez nous »
  adverbe_apres_participe « Tu seras revenu toujours. »
  vol                    people and cats who fly
  poids                  maigrir, grossir, mincir
  chose_absurde          a thing with a predicate that means nothing for it (« les ordinateurs
                         fleuriront »): the pairs of a thing and a verb that read right are
                         listed below, the others counted
  petits_humains         people who « nourrissent leurs petits »
  mourir_ordre           « Il faut qu'elle meure de faim. »
  decoupe                the key is not the pupil's sentence with the blank filled
Identification (`infinitif`):
  imperatif_nu           an imperative printed as a bare word (« nage »), not as an order
  imperatif_impossible   an imperative a verb gives no pupil (devoir, vouloir, pouvoir)
  lecture_oubliee        a reading of the form that `french-deconjugator` finds, of a verb the
                         program knows, in a tense the program has, that the key does not name
Sentences to rewrite (`transposer`), the given sentence and the rewritten one each checked
against its own subject and tense:
  forme_fausse           the verb's form is not the one french-conjugator gives for that subject
                         and tense (the compound tenses: the auxiliary's form and the participle)
  accord_participe       a participle after « être » that does not agree with the subject
  auxiliaire_etre        « être » with a verb that is not conjugated with it
  possessif              a possessive (mon, ta, leurs…) of another person than the subject's
  pronom_reflechi        a reflexive pronoun (me, te, se, nous, vous) of another person
  moment_du_temps        a time word the tense does not go with (« Hier » with a future,
                         « Autrefois » with a présent), or « avant ce soir » with a past
  moment_inconnu         a sentence that starts with a time word this checker does not know
  demande                the line does not say the change it asks: the tense named, or both
                         subjects named, and the time word the rewritten sentence starts with
Counts are given as found and per 2,000 lines.
"""

import argparse
import json
import re
import subprocess
import sys
from collections import Counter, defaultdict

PREMIERES = {"je", "nous", "mon ami et moi", "mon amie et moi"}
CHOSES = {"le soleil", "la pluie", "le vent", "la montagne", "les ordinateurs", "les étoiles",
          "le problème", "la solution", "la pomme et la poire"}
PERSONNES_NON = CHOSES | {"le chat", "la chatte", "les oiseaux", "les lionnes", "le chien et la chatte"}

# the verbs each thing of the catalogue does in a pupil's sentence
CHOSES_VERBES = {
    "le soleil": {"arriver", "briller", "descendre", "monter", "revenir", "rester", "rougir", "être", "venir",
                  "se coucher", "se lever", "chauffer", "disparaitre"},
    "la pluie": {"arriver", "faire", "tomber", "venir", "revenir", "continuer", "commencer", "finir", "passer", "être",
                 "ralentir", "durer", "cesser"},
    "le vent": {"arriver", "faire", "tomber", "venir", "revenir", "continuer", "commencer", "passer", "tourner",
                "changer", "souffler", "ralentir", "être", "monter"},
    "la montagne": {"blanchir", "être", "rester", "sembler", "exister"},
    "les étoiles": {"briller", "être", "revenir", "rester", "sembler", "exister", "disparaitre", "apparaitre"},
    "les ordinateurs": {"être", "exister", "rester", "sembler", "changer"},
    "le problème": {"être", "exister", "rester", "revenir", "sembler", "devenir", "changer", "continuer",
                    "arriver", "commencer", "intéresser", "avoir"},
    "la solution": {"être", "exister", "rester", "sembler", "devenir", "arriver", "venir", "changer",
                    "intéresser", "avoir"},
    "la pomme et la poire": {"tomber", "rougir", "sentir", "rester", "être", "noircir", "pourrir", "avoir"},
}

ADVERBES = ("toujours", "souvent", "bien", "mal", "déjà", "beaucoup", "encore", "enfin", "jamais", "trop",
            "vraiment", "parfois", "rarement")
COMPOSES = ("passé composé", "plus-que-parfait", "passé antérieur", "futur antérieur", "conditionnel passé",
            "subjonctif passé", "subjonctif plus-que-parfait", "impératif passé")
JOURS_PARLES = ("Hier", "Aujourd'hui", "Demain", "Ce matin", "Ce soir", "Maintenant")
AVANT = ("la veille", "déjà", "quand ", "lorsque", "avant ", "plus tôt", "auparavant")
APRES = ("avant ", "d'ici", "quand ", "lorsque", "dès que")


def compose(temps):
    return temps.endswith(COMPOSES)


def premiere_personne(sujet):
    return sujet in PREMIERES or sujet.startswith("moi,")


def fin_de_phrase(enonce):
    """The sentence after the verb's hint: « (aller, futur) à la piscine. » -> « à la piscine. »"""
    blanc = enonce.find("__")
    ferme = enonce.find(")", blanc)
    return enonce[ferme + 1:].strip() if ferme >= 0 else ""


def debut_de_phrase(enonce):
    return enonce[:enonce.find("__")]


def fautes_phrase(e):
    c, t, v, s = e["corrige"], e["temps"], e["verbe"], e["sujet"]
    fin = fin_de_phrase(e["enonce"])
    debut = debut_de_phrase(e["enonce"])
    bas = c.lower()
    fautes = []
    if t == "indicatif imparfait" and c.startswith("Hier"):
        fautes.append("imparfait_hier")
    if t == "indicatif passé simple" and c.startswith(JOURS_PARLES):
        fautes.append("passe_simple_parle")
    if t == "indicatif plus-que-parfait" and not any(a in bas for a in AVANT):
        fautes.append("pqp_sans_avant")
    if t == "indicatif futur antérieur" and not any(a in bas for a in APRES):
        fautes.append("futur_ant_sans_moment")
    if v == "être" and compose(t) and re.match(r"(chez|à |au |aux |en vacances|dans )", fin):
        fautes.append("avoir_ete_aller")
    if premiere_personne(s) and re.search(r"\bchez (nous|moi)\b", c) and v in ("venir", "revenir", "arriver"):
        fautes.append("chez_nous_premiere")
    if compose(t) and fin.split(" ")[0].rstrip(".,") in ADVERBES:
        fautes.append("adverbe_apres_participe")
    if v == "voler" and s not in ("les oiseaux",) and not re.search(r"\b(vol\w*) (un|une|des|le|la|les|l'|mon|ton|son)", bas):
        if not re.search(r"\ben (avion|montgolfière|planeur)\b", bas):
            fautes.append("vol")
    if v in ("maigrir", "grossir", "mincir"):
        fautes.append("poids")
    if s in CHOSES and v not in CHOSES_VERBES.get(s, set()):
        fautes.append("chose_absurde")
    if v == "nourrir" and "petits" in bas and s not in PERSONNES_NON:
        fautes.append("petits_humains")
    if v == "mourir" and t.startswith("subjonctif"):
        fautes.append("mourir_ordre")
    # the key is the pupil's sentence with the blank filled and the hint gone
    if not (c.startswith(debut.rstrip()) and c.endswith(fin)):
        fautes.append("decoupe")
    return fautes


# french-deconjugator's names for the program's simple tenses
TEMPS_VERBISTE = {
    ("indicative", "present"): "indicatif présent",
    ("indicative", "imperfect"): "indicatif imparfait",
    ("indicative", "past"): "indicatif passé simple",
    ("indicative", "future"): "indicatif futur simple",
    ("conditional", "present"): "conditionnel présent",
    ("subjunctive", "present"): "subjonctif présent",
    ("subjunctive", "imperfect"): "subjonctif imparfait",
    ("imperative", "present"): "impératif présent",
}
# the tenses as a cycle 2 class names them, back to the catalogue's names
NOMS_DE_CLASSE = {"présent": "indicatif présent", "imparfait": "indicatif imparfait",
                  "futur": "indicatif futur simple", "passé composé": "indicatif passé composé"}
IMPERATIF_IMPOSSIBLE = {"devoir", "vouloir", "pouvoir", "falloir"}


def nom_du_catalogue(temps):
    """A tense as a class names it, by its catalogue name: "futur" (cycle 2) and "futur
    antérieur" (cycle 3, an indicative without its mood) -> "indicatif futur …"."""
    if temps in NOMS_DE_CLASSE:
        return NOMS_DE_CLASSE[temps]
    indicatif = "indicatif " + temps
    return indicatif if indicatif in TEMPS_VERBISTE.values() else temps


def lectures_du_corrige(corrige):
    """« être, indicatif présent ou suivre, indicatif présent » -> {(être, …), (suivre, …)}"""
    lectures, verbe = set(), None
    for morceau in corrige.split(" ou "):
        if ", " in morceau:
            verbe, morceau = morceau.split(", ", 1)
        lectures.add((verbe, nom_du_catalogue(morceau)))
    return lectures


class Deconjugueur:
    def __init__(self, connus):
        self.connus = connus
        self.cache = {}

    def __call__(self, mots):
        manquants = [m for m in mots if m not in self.cache]
        if manquants:
            sortie = subprocess.run(["french-deconjugator"], input="\n".join(manquants) + "\n",
                                    capture_output=True, text=True, check=True).stdout
            # each word's readings, then a blank line (alone for a word it does not know)
            blocs, bloc = [], []
            for ligne in sortie.split("\n"):
                if ligne:
                    bloc.append(ligne.split(", "))
                else:
                    blocs.append(bloc)
                    bloc = []
            for mot, lignes in zip(manquants, blocs):
                self.cache[mot] = [l for l in lignes if len(l) == 5]
        return {m: self.cache[m] for m in mots}


def personne_du_sujet(sujet):
    """("3", "plural") for « les enfants », as french-deconjugator writes a person."""
    if sujet == "je" or sujet.startswith("moi,"):
        return ("1", "singular")
    if sujet == "nous" or sujet.endswith(" et moi"):
        return ("1", "plural")
    if sujet == "tu":
        return ("2", "singular")
    if sujet == "vous" or sujet.startswith("toi et "):
        return ("2", "plural")
    pluriel = " et " in sujet or sujet.split(" ")[0] in (
        "ils", "elles", "les", "mes", "tes", "ses", "quelques", "certains", "certaines", "plusieurs")
    return ("3", "plural" if pluriel else "singular")


def mot_conjugue(forme):
    """The conjugated word of a simple form, and whether it stands after « que »:
    « nous irons » -> (irons, False), « qu'elle ait » -> (ait, True), « Nage ! » -> (nage, False)."""
    que = forme.startswith(("que ", "qu'"))
    mot = forme.rstrip(" !").split(" ")[-1]
    mot = mot.split("'")[-1]
    return mot.lower(), que


def fautes_infinitif(e, deconjugue, mots):
    f, v, t, c = e["forme"], e["verbe"], e["temps"], e["corrige"]
    fautes = []
    if t.startswith("impératif"):
        if not (f[:1].isupper() and f.endswith(" !")):
            fautes.append("imperatif_nu")
        if v in IMPERATIF_IMPOSSIBLE:
            fautes.append("imperatif_impossible")
    if compose(t):
        return fautes  # the auxiliary tells the tense; the participle's verb is checked below
    mot, que = mot_conjugue(f)
    lectures = mots[mot]
    personnes = {personne_du_sujet(e["sujet"])}
    nommees = lectures_du_corrige(c)
    for inf, mode, temps, pers, nombre in lectures:
        if v.endswith(" " + inf) or v == "s'" + inf:
            inf = v  # a pronominal verb: french-deconjugator names it without its pronoun
        nom = TEMPS_VERBISTE.get((mode, temps))
        if nom is None or inf not in deconjugue.connus or (pers, nombre) not in personnes:
            continue
        if (mode == "imperative") != t.startswith("impératif") or (mode == "subjunctive") != que:
            continue
        if (inf, nom) not in nommees:
            fautes.append("lecture_oubliee")
            break
    return fautes


# ---------------------------------------------------------------- sentences to rewrite

FEMININS = {"elle", "elles", "ma voisine", "mes voisines", "moi, Julia, je", "la chatte", "ma mère", "la boulangère",
            "l'étudiante", "la reine", "les filles", "tes sœurs", "quelques femmes", "les lionnes", "la pluie",
            "la montagne", "les étoiles", "la solution", "chacune", "certaines", "celle-là", "Marie et Julie",
            "la pomme et la poire", "Emma", "Camille", "Chloé", "Sarah", "Léa", "Jeanne et Pauline"}
POSSESSIFS = {("1", "singular"): {"mon", "ma", "mes"}, ("2", "singular"): {"ton", "ta", "tes"},
              ("3", "singular"): {"son", "sa", "ses"}, ("1", "plural"): {"notre", "nos"},
              ("2", "plural"): {"votre", "vos"}, ("3", "plural"): {"leur", "leurs"}}
TOUS_POSSESSIFS = set().union(*POSSESSIFS.values())
REFLECHIS = {("1", "singular"): "me", ("2", "singular"): "te", ("3", "singular"): "se", ("1", "plural"): "nous",
             ("2", "plural"): "vous", ("3", "plural"): "se"}
# french-conjugator's tenses for the program's simple tenses of the indicative, and the
# auxiliary's tense of each compound one
SIMPLES = {"indicatif présent": "indicative present", "indicatif imparfait": "indicative imperfect",
           "indicatif futur simple": "indicative future", "indicatif passé simple": "indicative past"}
COMPOSES_AUX = {"indicatif passé composé": "indicatif présent", "indicatif plus-que-parfait": "indicatif imparfait",
                "indicatif futur antérieur": "indicatif futur simple"}
# the tenses a time word at the start of a sentence goes with, as the class uses them
MOMENTS = {"Hier": {"indicatif passé composé"},
           "Demain": {"indicatif futur simple"},
           "Ce soir": {"indicatif présent", "indicatif futur simple"},
           "Ce matin": {"indicatif présent", "indicatif passé composé"},
           "Plus tard": {"indicatif futur simple"},
           "Chaque soir": {"indicatif imparfait"},
           "L'été dernier": {"indicatif passé composé", "indicatif imparfait", "indicatif passé simple"},
           "Pendant la nuit": {"indicatif passé composé", "indicatif imparfait", "indicatif passé simple"},
           "Aujourd'hui": {"indicatif présent"},
           "Maintenant": {"indicatif présent"},
           "Autrefois": {"indicatif imparfait"},
           "Chaque été": {"indicatif imparfait"},
           "Tous les matins": {"indicatif imparfait"},
           "Pendant les vacances": {"indicatif imparfait"},
           "L'an dernier": {"indicatif passé composé", "indicatif imparfait", "indicatif passé simple"},
           "Ce jour-là": {"indicatif passé simple", "indicatif passé composé"},
           "La veille": {"indicatif plus-que-parfait"}}
AVANT_CE_SOIR = {"indicatif futur antérieur", "indicatif futur simple"}
ETRE = {"suis", "es", "est", "sommes", "êtes", "sont", "étais", "était", "étions", "étiez", "étaient", "serai",
        "seras", "sera", "serons", "serez", "seront"}
PERSONNES = [("1", "singular"), ("2", "singular"), ("3", "singular"), ("1", "plural"), ("2", "plural"),
             ("3", "plural")]


class Conjugueur:
    """The forms french-conjugator gives, by infinitive: {"indicative present": [six forms], "participle past": […]}.
    It writes the spelling before 1990: a verb it does not know is asked again with its circumflex
    (« connaitre » -> « connaître »), and its forms read without it where the reform drops it."""

    def __init__(self):
        self.tables = {}

    @staticmethod
    def lire(sortie):
        verbes, table, temps = [], None, None
        for ligne in sortie.split("\n"):
            if ligne == "-":
                verbes.append(table or {})
                table, temps = None, None
            elif ligne.startswith("- ") and ligne.endswith(":"):
                temps = ligne[2:-1]
                table = table or {}
                table[temps] = []
            elif ligne and temps:
                table[temps].append(ligne)
        return verbes

    def demander(self, infinitifs):
        sortie = subprocess.run(["french-conjugator"], input="\n".join(infinitifs) + "\n", capture_output=True,
                                text=True, check=True).stdout
        return dict(zip(infinitifs, self.lire(sortie)))

    def charger(self, infinitifs):
        manquants = sorted({i for i in infinitifs if i not in self.tables})
        if not manquants:
            return
        trouves = self.demander(manquants)
        encore = {}
        for inf, table in trouves.items():
            if table:
                self.tables[inf] = table
            else:
                ancien = re.sub(r"i(t|ss)", r"î\1", inf, count=0)
                encore[ancien] = inf
        if encore:
            for ancien, table in self.demander(sorted(encore)).items():
                self.tables[encore[ancien]] = {t: [sans_circonflexe(f) for f in fs] for t, fs in table.items()}


def sans_circonflexe(forme):
    """The 1990 spelling: no circumflex on i or u, but in the passé simple's -îmes, -ûmes, -ût
    and in « dû », which the reform keeps."""
    if re.search(r"(îmes|îtes|ûmes|ûtes|ût)$", forme) or forme == "dû":
        return forme
    return forme.replace("î", "i").replace("û", "u")


def base_pronominale(verbe):
    """« se lever » -> « lever », « s'habiller » -> « habiller »; None for another verb."""
    if verbe.startswith("se "):
        return verbe[3:]
    if verbe.startswith("s'"):
        return verbe[2:]
    return None


def reflechi(personne, forme):
    pronom = REFLECHIS[personne]
    if pronom in ("me", "te", "se") and re.match(r"[aàâeéèêiîoôuûyh]", forme):
        return pronom[0] + "'"
    return pronom + " "


def participe_accorde(table, feminin, pluriel):
    """french-conjugator's past participles: masculine singular and plural, feminine singular
    and plural."""
    formes = table["participle past"]
    return formes[(2 if feminin else 0) + (1 if pluriel else 0)] if len(formes) == 4 else formes[0]


def formes_attendues(conj, auxiliaires, verbe, temps, sujet):
    """The forms the key may write for the verb at that tense with that subject, where
    french-conjugator gives two (« paie, paye », « peux, puis »): « range », « me lève », « sont
    allées »; None when french-conjugator does not know the verb."""
    personne = personne_du_sujet(sujet)
    base = base_pronominale(verbe)
    table = conj.tables.get(base or verbe)
    if not table:
        return None
    if temps in SIMPLES:
        formes = set(table[SIMPLES[temps]][PERSONNES.index(personne)].split(", "))
    else:
        aux_etre = base is not None or auxiliaires.get(verbe) == "être"
        aux = formes_attendues(conj, auxiliaires, "être" if aux_etre else "avoir", COMPOSES_AUX[temps], sujet)
        participe = participe_accorde(table, aux_etre and sujet in FEMININS, aux_etre and personne[1] == "plural")
        formes = {a + " " + participe for a in aux}
    return {reflechi(personne, f) + f for f in formes} if base else formes


def moment_de_tete(phrase):
    virgule = phrase.find(", ")
    if virgule < 0:
        return None
    tete = phrase[:virgule]
    if tete in MOMENTS:
        return tete
    # a subject in front (« Moi, Julia, je »), not a time word
    if tete.lower() == "moi" or tete[:1].islower():
        return None
    return "?" + tete


def fautes_de_la_phrase(phrase, forme, verbe, temps, sujet, conj, auxiliaires):
    """The faults of one whole sentence whose verb is `forme` (None: found after its subject)."""
    fautes = []
    attendues = formes_attendues(conj, auxiliaires, verbe, temps, sujet)
    bas = phrase[0].lower() + phrase[1:]
    personne = personne_du_sujet(sujet)
    if attendues is None:
        fautes.append("forme_inconnue")
    elif (forme.lower() if forme is not None else None) not in attendues and \
            not (forme is None and any(re.search(r"(^|[ '])" + re.escape(a) + r"\b", bas) for a in attendues)):
        vue = forme or ""
        table = conj.tables.get(base_pronominale(verbe) or verbe, {})
        une = next(iter(attendues))
        if vue.split(" ")[:-1] == une.split(" ")[:-1] and vue.split(" ")[-1] in table.get("participle past", []):
            fautes.append("accord_participe")
        else:
            fautes.append("forme_fausse")
    if forme is not None and temps in COMPOSES_AUX and base_pronominale(verbe) is None \
            and auxiliaires.get(verbe) != "être" and forme.split(" ")[0] in ETRE:
        fautes.append("auxiliaire_etre")
    # the possessives of the sentence, the subject's own words aside
    reste = re.sub(r"(^|\W)" + re.escape(sujet) + r"(\W|$)", " ", bas, count=1)
    for mot in re.findall(r"[\w']+", reste):
        if mot in TOUS_POSSESSIFS and mot not in POSSESSIFS[personne]:
            fautes.append("possessif")
            break
    if base_pronominale(verbe) and forme is not None:
        # the form after its pronoun: « s'était levé » -> « était levé », « nous levons » -> « levons »
        apres = forme[2:] if forme[1:2] == "'" else forme.split(" ", 1)[-1]
        if forme.lower() != reflechi(personne, apres) + apres:
            fautes.append("pronom_reflechi")
    moment = moment_de_tete(phrase)
    if moment is not None and moment.startswith("?"):
        fautes.append("moment_inconnu")
    elif moment is not None and temps not in MOMENTS[moment]:
        fautes.append("moment_du_temps")
    if " avant ce soir" in phrase and temps not in AVANT_CE_SOIR:
        fautes.append("moment_du_temps")
    return fautes


def nom_dans_la_demande(temps):
    nom = temps.replace("indicatif ", "")
    return {nom, "futur"} if nom == "futur simple" else {nom}


def fautes_transposer(e, conj, auxiliaires):
    e = {k: v.replace("’", "'") if isinstance(v, str) else v for k, v in e.items()}
    fautes = fautes_de_la_phrase(e["corrige"], e["reponse"], e["verbe"], e["temps_transpose"], e["sujet_transpose"],
                                 conj, auxiliaires)
    fautes += fautes_de_la_phrase(e["enonce"], None, e["verbe"], e["temps"], e["sujet"], conj, auxiliaires)
    d = e["demande"]
    if e["sujet"] != e["sujet_transpose"]:
        if d != "Remplace « " + e["sujet"] + " » par « " + e["sujet_transpose"] + " »." or e["temps"] != e["temps_transpose"]:
            fautes.append("demande")
    else:
        moment = moment_de_tete(e["corrige"])
        nomme = any(("au " + n) in d or ("à l'" + n) in d for n in nom_dans_la_demande(e["temps_transpose"]))
        if not nomme or e["temps"] == e["temps_transpose"] or \
                (moment and moment != moment_de_tete(e["enonce"]) and "« " + moment + " »" not in d):
            fautes.append("demande")
        # a tense changed whose verb keeps its form (« il punit », présent and passé simple):
        # the pupil would change the time word alone
        donnees = formes_attendues(conj, auxiliaires, e["verbe"], e["temps"], e["sujet"])
        if donnees is not None and e["reponse"].lower() in donnees:
            fautes.append("meme_forme")
    return fautes


def auxiliaires_des_verbes(programme):
    sortie = subprocess.run([programme, "verbes"], capture_output=True, text=True, check=True).stdout
    return {l.split("\t")[0]: l.split("\t")[2] for l in sortie.splitlines() if l.count("\t") >= 2}


def verbes_connus(programme):
    sortie = subprocess.run([programme, "verbes"], capture_output=True, text=True, check=True).stdout
    return {l.split("\t")[0] for l in sortie.splitlines() if l}


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("fichiers", nargs="+")
    p.add_argument("--exemples", type=int, default=0, help="examples shown per family")
    p.add_argument("--hunspell", action="store_true", help="also list the words hunspell -d fr does not know")
    p.add_argument("--fiches", default="fiches", help="the program, for its list of verbs")
    a = p.parse_args()
    deconjugue = None
    conj, auxiliaires = Conjugueur(), None
    total = 0
    for chemin in a.fichiers:
        with open(chemin, encoding="utf-8") as fichier:
            pages = json.load(fichier)["pages"]
        items = [(page["exercice"], e) for page in pages for e in page["exercices"]]
        compte, exemples = Counter(), defaultdict(list)
        mots = {}
        if any(g == "infinitif" for g, _ in items):
            deconjugue = deconjugue or Deconjugueur(verbes_connus(a.fiches))
            mots = deconjugue(sorted({mot_conjugue(e["forme"])[0] for g, e in items if g == "infinitif"}))
        if any(g == "transposer" for g, _ in items):
            auxiliaires = auxiliaires or auxiliaires_des_verbes(a.fiches)
            conj.charger({base_pronominale(e["verbe"]) or e["verbe"] for g, e in items if g == "transposer"} |
                         {"être", "avoir"})
        for genre, e in items:
            fautes = fautes_phrase(e) if genre == "phrases" else fautes_infinitif(e, deconjugue, mots) \
                if genre == "infinitif" else fautes_transposer(e, conj, auxiliaires) if genre == "transposer" else []
            for f in fautes:
                compte[f] += 1
                exemples[f].append(e.get("corrige", "") + ("  [" + e["forme"] + "]" if "forme" in e else ""))
        n = len(items)
        total += sum(compte.values())
        print(f"{chemin}: {n} lignes, {sum(compte.values())} fautes ({sum(compte.values()) * 2000 / max(n, 1):.1f} pour 2 000)")
        for f, k in sorted(compte.items()):
            print(f"  {f:26} {k:5}  ({k * 2000 / n:.1f} pour 2 000)")
            for x in exemples[f][:a.exemples]:
                print("      " + x)
        if a.hunspell and any(g in ("phrases", "transposer") for g, _ in items):
            textes = "\n".join(e["corrige"] for g, e in items if g in ("phrases", "transposer"))
            textes += "\n" + "\n".join(e["enonce"] + "\n" + e["demande"] for g, e in items if g == "transposer")
            inconnus = subprocess.run(["hunspell", "-d", "fr_FR", "-l"], input=textes, capture_output=True,
                                      text=True, check=True).stdout.split()
            print(f"  hunspell: {len(inconnus)} mots inconnus {sorted(set(inconnus))[:20]}")
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main())
