#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# fiches-web in a real browser: Debian's chromium, headless, driven by chromedriver. A
# teacher ticks a group and a tense, types a title and gets the PDF; a grade preset ticks
# its boxes and makes a class set; the verb search hides the verbs it does not match.
#   navigateur.py FICHES-WEB
# Exit 0 when every case holds, 1 otherwise, 77 (skipped) when the browser is missing.
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.support.ui import Select
except ImportError:
    print("python3-selenium manque : essai sauté", file=sys.stderr)
    sys.exit(77)
if not shutil.which("chromium") or not shutil.which("chromedriver"):
    print("chromium ou chromium-driver manque : essai sauté", file=sys.stderr)
    sys.exit(77)

LIMITE = 30  # seconds for any one wait


def demarrer(programme):
    serveur = subprocess.Popen([programme, "--port", "0"], stderr=subprocess.PIPE, text=True)
    ligne = serveur.stderr.readline()
    m = re.fullmatch(r"En service : (http://127\.0\.0\.1:\d+/)\n", ligne)
    if not m:
        serveur.kill()
        sys.exit(f"première ligne inattendue : {ligne!r}")
    return serveur, m.group(1)


def navigateur(telechargements):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium")
    for option in ("--headless=new", "--disable-gpu", "--window-size=1000,1400", "--lang=fr"):
        options.add_argument(option)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # chromium refuses to run as root otherwise
    # a PDF is saved as the browser names it, rather than shown in the viewer
    options.add_experimental_option("prefs", {
        "download.default_directory": telechargements,
        "download.prompt_for_download": False,
        "plugins.always_open_pdf_externally": True,
    })
    pilote = webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)
    pilote.set_page_load_timeout(LIMITE)
    # a click that leaves the page returns before the next one is there: looking an element
    # up waits for it (a slow server, a sanitized build)
    pilote.implicitly_wait(LIMITE)
    return pilote


def attendre_fichier(dossier, nom):
    chemin = os.path.join(dossier, nom)
    fin = time.monotonic() + LIMITE
    while time.monotonic() < fin:
        if os.path.exists(chemin) and not any(n.endswith(".crdownload") for n in os.listdir(dossier)):
            with open(chemin, "rb") as f:
                return f.read()
        time.sleep(0.1)
    raise AssertionError(f"{nom} n'est pas arrivé ; le dossier contient {os.listdir(dossier)}")


def pages(octets, dossier):
    chemin = os.path.join(dossier, "verifie.pdf")
    with open(chemin, "wb") as f:
        f.write(octets)
    subprocess.run(["qpdf", "--check", chemin], check=True, stdout=subprocess.DEVNULL)
    return int(subprocess.run(["qpdf", "--show-npages", chemin], check=True, capture_output=True,
                              text=True).stdout)


def cocher(pilote, identifiant):
    # by its label, as a teacher clicks it
    pilote.find_element(By.CSS_SELECTOR, f'label[for="{identifiant}"]').click()


def une_fiche(pilote, adresse, telechargements, dossier):
    pilote.get(adresse)
    assert pilote.find_element(By.TAG_NAME, "html").get_attribute("lang") == "fr"
    cocher(pilote, "groupe-1")
    cocher(pilote, "temps-1")
    pilote.find_element(By.ID, "titre").send_keys("Le présent")
    pilote.find_element(By.CSS_SELECTOR, 'button[type="submit"]:not([formaction])').click()
    octets = attendre_fichier(telechargements, "Le présent.pdf")
    assert octets.startswith(b"%PDF-"), octets[:20]
    assert pages(octets, dossier) == 1


def un_niveau_pour_la_classe(pilote, adresse, telechargements, dossier):
    pilote.get(adresse)
    Select(pilote.find_element(By.ID, "niveau")).select_by_value("CE2")
    coches = [c.get_attribute("value") for c in pilote.find_elements(By.CSS_SELECTOR, "input[name=temps]:checked")]
    assert coches == ["indicatif présent", "indicatif imparfait", "indicatif passé composé",
                      "indicatif futur simple"], coches
    verbes = {c.get_attribute("value") for c in pilote.find_elements(By.CSS_SELECTOR, "input[name=verbes]:checked")}
    assert {"être", "avoir", "aller", "partir", "finir", "chanter"} <= verbes, sorted(verbes)[:10]
    copies = pilote.find_element(By.ID, "copies")
    copies.clear()
    copies.send_keys("3")
    pilote.find_element(By.ID, "titre").send_keys("CE2")
    pilote.find_element(By.CSS_SELECTOR, 'button[type="submit"]:not([formaction])').click()
    octets = attendre_fichier(telechargements, "CE2.pdf")
    assert pages(octets, dossier) == 3


def un_niveau_decoche_garde_ses_regles(pilote, adresse, *_):
    # unticking a verb and a tense of a CM1 preset sends the grade with them as "sauf": the
    # passé simple stays at the third persons
    pilote.get(adresse)
    Select(pilote.find_element(By.ID, "niveau")).select_by_value("CM1")
    for valeur in ("aller", "impératif présent"):
        case = pilote.find_element(By.CSS_SELECTOR, f'input[value="{valeur}"]')
        cocher(pilote, case.get_attribute("id"))
        assert not case.is_selected(), valeur
    copies = pilote.find_element(By.ID, "copies")
    copies.clear()
    copies.send_keys("20")
    pilote.find_element(By.CSS_SELECTOR, 'button[formaction]').click()
    texte = pilote.find_element(By.TAG_NAME, "body").text
    assert "niveau=CM1" in pilote.current_url and "sauf=" in pilote.current_url, pilote.current_url
    exercices = [e for p in json.loads(texte)["pages"] for e in p["exercices"]]
    assert len(exercices) == 200, len(exercices)
    pas_troisiemes = {"je", "tu", "nous", "vous", "moi, Julia, je", "moi, Jules, je", "mon ami et moi",
                      "mon amie et moi", "toi et lui", "toi et elle"}
    for e in exercices:
        assert e["verbe"] != "aller" and not e["temps"].startswith("impératif"), e
    passes_simples = [e for e in exercices if e["temps"] == "indicatif passé simple"]
    assert passes_simples, "aucun passé simple"
    for e in passes_simples:
        assert e["sujet"] not in pas_troisiemes, e


def la_recherche_et_une_erreur(pilote, adresse):
    pilote.get(adresse)
    recherche = pilote.find_element(By.ID, "recherche")
    assert recherche.is_displayed()
    recherche.send_keys("etre")
    visibles = [e.text for e in pilote.find_elements(By.CSS_SELECTOR, "#verbes .case") if e.is_displayed()]
    assert "être" in visibles and "chanter" not in visibles, visibles
    # nothing ticked: the page of the refusal, and back to the form
    pilote.find_element(By.CSS_SELECTOR, 'button[type="submit"]:not([formaction])').click()
    messages = pilote.find_element(By.CSS_SELECTOR, "ul.messages").text
    assert messages == ("Veuillez sélectionner au moins un verbe.\n"
                        "Veuillez sélectionner au moins un temps de conjugaison."), messages
    pilote.find_element(By.LINK_TEXT, "Revenir au formulaire").click()
    assert pilote.find_element(By.ID, "titre").is_displayed()


def main():
    serveur, adresse = demarrer(sys.argv[1])
    echecs = 0
    with tempfile.TemporaryDirectory() as dossier:
        telechargements = os.path.join(dossier, "telechargements")
        os.mkdir(telechargements)
        pilote = navigateur(telechargements)
        try:
            for cas in (une_fiche, un_niveau_pour_la_classe, un_niveau_decoche_garde_ses_regles,
                        la_recherche_et_une_erreur):
                try:
                    if cas is la_recherche_et_une_erreur:
                        cas(pilote, adresse)
                    else:
                        cas(pilote, adresse, telechargements, dossier)
                    print(f"{cas.__name__} : ok")
                except Exception as e:  # one case failing does not hide the others
                    print(f"{cas.__name__} : ÉCHEC : {e!r}", file=sys.stderr)
                    echecs += 1
        finally:
            pilote.quit()
            serveur.terminate()
            serveur.wait(timeout=LIMITE)
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
