#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# fiches-web in a real browser: Debian's chromium, headless, driven by chromedriver. A
# teacher ticks a group and a tense, types a title, sees the sheet and downloads its PDF; the
# form's first screen holds the class's choices and the button, at a desktop's size and a
# phone's; a grade preset ticks its boxes, which « Aucun » unticks, and makes a class set; the
# verb search hides the verbs it does not match. The verbs scroll down only, at both widths,
# and no group heading hides the box the keyboard focuses; the keyboard reaches the button in
# a few presses; axe-core finds nothing against WCAG 2.2 AA on the form at both widths, two
# previews and a refusal, each checked on a page another case has open, and each of those
# pages has what a search engine reads (title, description, language, viewport); the preview
# shows the JSON's exercises, which the PDF prints, and printed it is the sheets, a sheet to a
# page; the form works with scripts off, a grade's boxes ticked by the server and unticked.
# One browser for every case, and one download through it: the other PDFs are fetched from
# the links the pages give.
#   navigateur.py FICHES-WEB [AXE.MIN.JS]
# Exit 0 when every case holds, 1 otherwise, 77 (skipped) when the browser is missing. Without
# axe-core (the npm registry out of reach when scripts/test ran), its checks are skipped, said.
import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

try:
    from selenium import webdriver
    from selenium.common.exceptions import WebDriverException
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support import expected_conditions
    from selenium.webdriver.support.ui import Select, WebDriverWait
except ImportError:
    print("python3-selenium manque : essai sauté", file=sys.stderr)
    sys.exit(77)
if not shutil.which("chromium") or not shutil.which("chromedriver"):
    print("chromium ou chromium-driver manque : essai sauté", file=sys.stderr)
    sys.exit(77)

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fiches_web_essai import obtenir  # noqa: E402

LIMITE = 30  # seconds for any one wait
LARGEURS = ((1280, 900), (360, 740))  # a desktop's window and a phone's
ECRANS = ((1280, 800), (360, 740))  # the first screen of a laptop and of a phone, inside the window
WCAG_22_AA = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"]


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


def par_son_lien(pilote, texte):
    # the file a link of the page leads to, fetched as the browser would
    statut, _, octets = obtenir(pilote.find_element(By.LINK_TEXT, texte).get_attribute("href"))
    assert statut == 200, (texte, statut)
    return octets


def cocher(pilote, identifiant):
    # by its label, as a teacher clicks it
    pilote.find_element(By.CSS_SELECTOR, f'label[for="{identifiant}"]').click()


def aller(pilote, element):
    # a click that leads to another page, and the wait for it: an element looked up at once
    # could still be the old page's
    page = pilote.find_element(By.TAG_NAME, "html")
    element.click()
    WebDriverWait(pilote, LIMITE, poll_frequency=0.05).until(expected_conditions.staleness_of(page))


def proprietes(pilote, selecteur, nom):
    # a property of every element a selector finds, in one call rather than one per element
    return pilote.execute_script("return [...document.querySelectorAll(arguments[0])].map((e) => e[arguments[1]]);",
                                 selecteur, nom)


def ouvrir(pilote, section):
    # a folded section of the form opened, as a teacher clicks its heading
    details = pilote.find_element(By.ID, section)
    if details.get_attribute("open") is None:
        details.find_element(By.TAG_NAME, "summary").click()
    assert details.get_attribute("open") is not None, section


def voir_la_fiche(pilote):
    # the form's main button: the preview
    aller(pilote, pilote.find_element(By.CSS_SELECTOR, 'button[type="submit"]:not([formaction])'))


def une_fiche(pilote, adresse, _axe, telechargements, dossier):
    pilote.get(adresse)
    assert pilote.find_element(By.TAG_NAME, "html").get_attribute("lang") == "fr"
    ouvrir(pilote, "selection")
    cocher(pilote, "groupe-1")
    cocher(pilote, "temps-1")
    ouvrir(pilote, "titre-et-tirage")
    pilote.find_element(By.ID, "titre").send_keys("Le présent")
    voir_la_fiche(pilote)
    assert pilote.find_element(By.TAG_NAME, "h1").text == "Aperçu : Le présent"
    # the link saves the file, whatever the browser does with a PDF shown
    statut, entetes, _ = obtenir(pilote.find_element(By.LINK_TEXT, "Télécharger cette fiche (PDF)").get_attribute("href"))
    assert statut == 200 and entetes["Content-Disposition"].startswith("attachment;"), (statut, dict(entetes))
    pilote.find_element(By.LINK_TEXT, "Télécharger cette fiche (PDF)").click()
    octets = attendre_fichier(telechargements, "Le présent.pdf")
    assert octets.startswith(b"%PDF-"), octets[:20]
    assert pages(octets, dossier) == 1


def un_niveau_pour_la_classe(pilote, adresse, _axe, _telechargements, dossier):
    pilote.get(adresse)
    # the script ticks the grade's boxes itself: the button that asks the server is hidden
    assert not pilote.find_element(By.XPATH, '//button[text()="Cocher ses verbes et ses temps"]').is_displayed()
    Select(pilote.find_element(By.ID, "niveau")).select_by_value("CE2")
    coches = proprietes(pilote, "input[name=temps]:checked", "value")
    assert coches == ["indicatif présent", "indicatif imparfait", "indicatif passé composé",
                      "indicatif futur simple"], coches
    verbes = set(proprietes(pilote, "input[name=verbes]:checked", "value"))
    assert {"être", "avoir", "aller", "partir", "finir", "chanter"} <= verbes, sorted(verbes)[:10]
    # the folded section says what the grade ticked; « Aucun » unticks it, the grade again ticks it
    resume = pilote.find_element(By.ID, "resume").text
    assert resume == f"{len(verbes)} verbes ; 4 temps : " + ", ".join(coches), resume
    Select(pilote.find_element(By.ID, "niveau")).select_by_visible_text("Aucun")
    assert not proprietes(pilote, "input[name=verbes]:checked, input[name=temps]:checked", "value")
    assert pilote.find_element(By.ID, "resume").text == "aucun verbe ; aucun temps"
    Select(pilote.find_element(By.ID, "niveau")).select_by_value("CE2")
    assert set(proprietes(pilote, "input[name=verbes]:checked", "value")) == verbes
    copies = pilote.find_element(By.ID, "copies")
    copies.clear()
    copies.send_keys("3")
    ouvrir(pilote, "titre-et-tirage")
    pilote.find_element(By.ID, "titre").send_keys("CE2")
    voir_la_fiche(pilote)
    assert len(pilote.find_elements(By.CSS_SELECTOR, "section.feuille")) == 3
    assert pages(par_son_lien(pilote, "Télécharger ces 3 fiches (PDF)"), dossier) == 3


def un_niveau_decoche_garde_ses_regles(pilote, adresse, *_):
    # unticking a verb and a tense of a CM1 preset sends the grade with them as "sauf": the
    # passé simple stays at the third persons
    pilote.get(adresse)
    Select(pilote.find_element(By.ID, "niveau")).select_by_value("CM1")
    ouvrir(pilote, "selection")
    for valeur in ("aller", "impératif présent"):
        case = pilote.find_element(By.CSS_SELECTOR, f'input[value="{valeur}"]')
        cocher(pilote, case.get_attribute("id"))
        assert not case.is_selected(), valeur
    copies = pilote.find_element(By.ID, "copies")
    copies.clear()
    copies.send_keys("20")
    aller(pilote, pilote.find_element(By.CSS_SELECTOR, 'button[formaction="exercices.json"]'))
    texte = pilote.find_element(By.TAG_NAME, "body").text
    assert "niveau=CM1" in pilote.current_url and "cases-du-niveau=CM1" in pilote.current_url, pilote.current_url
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


def textes_visibles(pilote, selecteur):
    # the texts of the elements shown, asked in one call rather than one per element
    return pilote.execute_script("""return [...document.querySelectorAll(arguments[0])]
        .filter((e) => e.getClientRects().length).map((e) => e.textContent.trim());""", selecteur)


def la_recherche_et_une_erreur(pilote, adresse, axe, *_):
    pilote.get(adresse)
    ouvrir(pilote, "selection")
    recherche = pilote.find_element(By.ID, "recherche")
    assert recherche.is_displayed()
    recherche.send_keys("etre")
    visibles = textes_visibles(pilote, "#verbes .case")
    assert "être" in visibles and "chanter" not in visibles, visibles
    titres = textes_visibles(pilote, "#verbes h2")
    assert titres == ["3e groupe"], titres
    # nothing ticked: the page of the refusal, and back to the form
    voir_la_fiche(pilote)
    messages = pilote.find_element(By.CSS_SELECTOR, "ul.messages").text
    assert messages == ("Aucun verbe choisi : choisissez un niveau, ou cochez un groupe ou des verbes dans "
                        "« Verbes, temps et sujets ».\n"
                        "Aucun temps choisi : choisissez un niveau, ou cochez des temps dans « Verbes, temps et "
                        "sujets »."), messages
    axe.verifier(pilote, "refus")
    aller(pilote, pilote.find_element(By.LINK_TEXT, "Revenir au formulaire"))
    assert pilote.find_element(By.ID, "copies").is_displayed()


def largeurs(pilote):
    """(the page's scroll width, its window's, the verb box's scroll width, its own)"""
    return pilote.execute_script("""
        const page = document.documentElement, boite = document.getElementById("verbes");
        return [page.scrollWidth, page.clientWidth, boite.scrollWidth, boite.clientWidth];""")


def les_verbes_defilent_vers_le_bas(pilote, adresse, axe, *_):
    # at a desktop's width and a phone's: the page and the verb box never scroll sideways,
    # each group under its heading, and the mouse wheel over the box brings "être" into view;
    # axe-core finds nothing on the form at either width
    try:
        for largeur, hauteur in LARGEURS:
            pilote.set_window_size(largeur, hauteur)
            pilote.get(adresse + "?niveau=CE1")
            ouvrir(pilote, "selection")
            page, fenetre, boite, cadre = largeurs(pilote)
            assert page <= fenetre and boite <= cadre, (largeur, page, fenetre, boite, cadre)
            trop_larges = pilote.execute_script("""
                return [...document.querySelectorAll("main *")].filter((e) => e.getClientRects().length &&
                    e.getBoundingClientRect().right > document.documentElement.clientWidth + 0.5)
                    .map((e) => e.outerHTML.slice(0, 60));""")
            assert not trop_larges, (largeur, trop_larges)
            titres = [e.text for e in pilote.find_elements(By.CSS_SELECTOR, "#verbes h2")]
            assert titres == ["1er groupe", "2e groupe", "3e groupe"], titres
            boite = pilote.find_element(By.ID, "verbes")
            pilote.execute_script("arguments[0].scrollIntoView()", boite)
            haut_de_page = pilote.execute_script("return window.scrollY")
            etre = pilote.find_element(By.CSS_SELECTOR, 'input[value="être"]')
            assert etre.is_selected()  # the grade ticked it
            dans_la_boite = """
                const b = arguments[0].getBoundingClientRect(), e = arguments[1].getBoundingClientRect();
                return e.top >= b.top && e.bottom <= b.bottom && e.left >= b.left && e.right <= b.right;"""
            for _ in range(100):
                if pilote.execute_script(dans_la_boite, boite, etre):
                    break
                ActionChains(pilote).scroll_from_origin(ScrollOrigin.from_element(boite), 0, 300).perform()
            else:
                raise AssertionError(f"« être » hors de vue à {largeur} px")
            assert pilote.execute_script("return arguments[0].scrollLeft", boite) == 0
            assert pilote.execute_script("return window.scrollY") == haut_de_page, "la molette a fait défiler la page"
            # the sticky heading over the box names the group "être" is in
            en_tete = pilote.execute_script("""
                const b = arguments[0].getBoundingClientRect();
                return document.elementFromPoint(b.left + 20, b.top + 12).closest("h2").textContent;""", boite)
            assert en_tete == "3e groupe", en_tete
            axe.verifier(pilote, f"formulaire à {largeur} px")
    finally:
        pilote.set_window_size(1000, 1400)


def le_clavier_jusqu_au_bouton(pilote, adresse, *_):
    # from the top, Tab and the skip link (Enter) reach "Voir la fiche" within 15 presses,
    # each focused control showing its focus
    pilote.get(adresse)
    tabulations = 0
    while tabulations < 15:
        ActionChains(pilote).send_keys(Keys.TAB).perform()
        tabulations += 1
        actif = pilote.switch_to.active_element
        contour = pilote.execute_script("return getComputedStyle(arguments[0]).outlineStyle", actif)
        assert contour != "none", f"{actif.tag_name} sans contour au focus"
        if "saut" in (actif.get_attribute("class") or "").split():
            actif.send_keys(Keys.ENTER)
        elif actif.tag_name == "button" and actif.get_attribute("formaction") is None:
            break
    else:
        raise AssertionError("le bouton « Voir la fiche » n'est pas atteint en 15 tabulations")
    assert actif.text == "Voir la fiche", actif.text
    print(f"  « Voir la fiche » atteint en {tabulations} tabulations")
    # the link over the verbs leads past them: the next Tab is the first box of the tenses
    ouvrir(pilote, "selection")
    pilote.find_element(By.LINK_TEXT, "Passer la liste des verbes").send_keys(Keys.ENTER)
    ActionChains(pilote).send_keys(Keys.TAB).perform()
    assert pilote.switch_to.active_element.get_attribute("id") == "tous-les-temps"


def taille_d_ecran(pilote, largeur, hauteur):
    # the window made so that the page itself sees largeur x hauteur
    pilote.set_window_size(largeur, hauteur)
    dedans = pilote.execute_script("return [window.innerWidth, window.innerHeight]")
    pilote.set_window_size(2 * largeur - dedans[0], 2 * hauteur - dedans[1])


def le_premier_ecran(pilote, adresse, axe, *_):
    # a laptop's 1280 x 800 and a phone's 360 x 740, the page at its top: the kind, the grade,
    # the number of sheets, the keys apart and the main button all within the window; axe-core
    # finds nothing on the form with its sections folded
    try:
        for (largeur, hauteur), script in [(e, s) for e in ECRANS for s in (True, False)]:
            taille_d_ecran(pilote, largeur, hauteur)
            # scripts off, the grade's own button shows beside it
            pilote.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": not script})
            pilote.get(adresse if script else adresse + "?niveau=CE2")
            dehors = pilote.execute_script("""
                const h = window.innerHeight;
                const b = document.querySelector('button[type="submit"]:not([formaction]):not(.second)');
                const vus = {exercice: document.getElementById("exercice"), niveau: document.getElementById("niveau"),
                             copies: document.getElementById("copies"),
                             corrige: document.querySelector('label[for="corrige_a_part"]'), bouton: b};
                return [window.scrollY, window.innerWidth, h, Object.entries(vus).filter(([, e]) =>
                    !e || e.getBoundingClientRect().bottom > h || e.getBoundingClientRect().height === 0)
                    .map(([nom, e]) => [nom, e && e.getBoundingClientRect().bottom]),
                    b && b.getBoundingClientRect().bottom];""")
            defile, vue_l, vue_h, manquants, bas = dehors
            assert defile == 0 and (vue_l, vue_h) == (largeur, hauteur), dehors
            assert not manquants, (largeur, hauteur, manquants)
            print(f"  {largeur} x {hauteur}{'' if script else ', sans script'} : le bas de « Voir la fiche » à "
                  f"{bas:.0f} px")
            if script:
                axe.verifier(pilote, f"premier écran à {largeur} px")
    finally:
        pilote.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})
        pilote.set_window_size(1000, 1400)


def le_focus_sous_aucun_titre(pilote, adresse, *_):
    # going back up the verbs with Shift+Tab, each box focused is seen: no sticky heading of
    # a group covers it
    try:
        pilote.set_window_size(*LARGEURS[0])
        pilote.get(adresse)
        ouvrir(pilote, "selection")
        derniere = pilote.find_elements(By.CSS_SELECTOR, "#verbes input")[-1]
        pilote.execute_script("arguments[0].focus()", derniere)
        for pas in range(60):
            ActionChains(pilote).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
            cache = pilote.execute_script("""
                const e = document.activeElement, r = e.getBoundingClientRect();
                const la = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
                return la === e ? null : [e.value, la && la.outerHTML.slice(0, 60)];""")
            assert cache is None, (pas, cache)
    finally:
        pilote.set_window_size(1000, 1400)


def l_apercu_imprime(pilote, adresse, _axe, _telechargements, dossier):
    # the preview printed as a browser prints it (A4): the sheets as the PDF lays them out, a
    # sheet to a page and never one cut across, nothing of the page around them; keys apart,
    # the pupils' pages then the keys, which « Aller aux corrigés » leads to
    for genre in ("conjuguer", "tableau", "terminaisons", "infinitif", "phrases"):
        for apart in (False, True):
            requete = f"exercice={genre}&niveau=CM2&copies=3&graine=5" + ("&corrige_a_part=1" if apart else "")
            pilote.get(f"{adresse}apercu?{requete}")
            if apart:
                lien = pilote.find_element(By.LINK_TEXT, "Aller aux corrigés")
                lien.click()
                # the keys' heading brought up to the top half of the window
                WebDriverWait(pilote, LIMITE).until(lambda p: p.execute_script("""
                    const haut = document.getElementById("corriges").getBoundingClientRect().top;
                    return window.scrollY > 0 && haut >= 0 && haut < window.innerHeight / 2;"""))
            imprime = os.path.join(dossier, f"imprime-{genre}-{int(apart)}.pdf")
            octets = base64.b64decode(pilote.execute_cdp_cmd("Page.printToPDF", {
                "paperWidth": 8.27, "paperHeight": 11.69, "preferCSSPageSize": True})["data"])
            with open(imprime, "wb") as f:
                f.write(octets)
            n = pages(octets, dossier)
            textes = [subprocess.run(["pdftotext", "-f", str(i), "-l", str(i), "-layout", imprime, "-"], check=True,
                                     capture_output=True, text=True).stdout for i in range(1, n + 1)]
            for texte in textes:
                for bouton in ("Télécharger", "Un autre tirage", "Revenir au formulaire", "Aller aux corrigés",
                               "numéro de tirage"):
                    assert bouton not in texte, (genre, apart, bouton)
            fiches = [re.findall(r"Fiche (\d)/3", t) for t in textes]
            corriges = [len(re.findall(r"\((?:corrigé|correctif)\)", t)) for t in textes]
            if not apart:
                # each page one whole sheet: its number in its header and its key's, and no other
                assert n == 3 and all(set(f) == {str(i + 1)} for i, f in enumerate(fiches)), (genre, n, fiches)
                assert corriges == [1, 1, 1], (genre, corriges)
            else:
                # each pupil's sheet a page of its own, then the keys
                assert all(set(f) == {str(i + 1)} for i, f in enumerate(fiches[:3])), (genre, fiches)
                assert corriges[:3] == [0, 0, 0] and sum(corriges[3:]) == 3, (genre, corriges)
            # none cut across: laid out for print at an A4 page's width (190 mm inside its
            # margins), every sheet and every key apart is shorter than the page (277 mm)
            pilote.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
            try:
                hauteurs = pilote.execute_script("""
                    const mm = document.createElement("div");
                    mm.style.cssText = "position:absolute;width:190mm;height:277mm";
                    document.body.appendChild(mm);
                    const page = mm.getBoundingClientRect();
                    mm.remove();
                    document.querySelector("main").style.width = `${page.width}px`;
                    return [page.height, [...document.querySelectorAll(".feuille")].map(
                        (e) => e.getBoundingClientRect().height)];""")
            finally:
                pilote.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
            assert len(hauteurs[1]) == (6 if apart else 3), (genre, hauteurs)
            assert max(hauteurs[1]) <= hauteurs[0], (genre, apart, hauteurs)
            print(f"  {genre}{' (corrigés à part)' if apart else ''} : {n} pages imprimées ; la plus haute "
                  f"fiche {max(hauteurs[1]) / hauteurs[0]:.0%} d'une page")
            # keys with their sheets, the PDF of the same sheets has as many pages (apart, each
            # lays out as many keys on a page as its own sizes fit)
            if not apart:
                statut, _, pdf = obtenir(f"{adresse}fiche.pdf?{requete}")
                assert statut == 200 and pages(pdf, dossier) == n, (genre, statut)


class Axe:
    """axe-core's checks against WCAG 2.2 AA and its best practices (with them, its default
    rules), on the page a case has open: no violation. Without axe-core (the npm registry out
    of reach when scripts/test ran) they are skipped, said once."""

    def __init__(self, chemin):
        self.source = None
        if chemin is None:
            print("  axe-core manque (scripts/test l'installe depuis le registre npm) : "
                  "vérifications d'accessibilité sautées", file=sys.stderr)
            return
        with open(chemin, encoding="utf-8") as f:
            self.source = f.read()

    def verifier(self, pilote, nom):
        # what a search engine reads of the page, axe-core or not
        lu = pilote.execute_script("""
            const meta = (n) => (document.querySelector(`meta[name=${n}]`) || {}).content || "";
            return [document.documentElement.lang, document.title, meta("description"), meta("viewport")];""")
        assert lu[0] == "fr" and lu[1] and len(lu[2]) >= 50 and "width=device-width" in lu[3], (nom, lu)
        if self.source is None:
            return
        pilote.execute_script(self.source)
        violations = pilote.execute_async_script("""
            const fin = arguments[arguments.length - 1];
            axe.run(document, arguments[0]).then(
                (r) => fin(r.violations.map((v) => `${v.id} (${v.nodes.length}) : ${v.nodes[0].target}`)),
                (e) => fin([String(e)]));""",
            {"runOnly": {"type": "tag", "values": WCAG_22_AA + ["best-practice"]}, "resultTypes": ["violations"]})
        assert not violations, (nom, violations)


def mots(texte):
    """The words of a text in order, without spaces, colons and commas: a line as the PDF sets
    it out ("nous irons", "infinitif : ___") and as the page writes it alike."""
    return re.sub(r"[\s:,]+", "", texte)


def l_apercu_est_le_json_et_le_pdf(pilote, adresse, axe, _telechargements, dossier):
    # the lines and answers a preview shows, as the browser reads them, are the JSON's for the
    # same seed, and its PDF link prints them (every kind and option is compared so in the
    # server's own tests); axe-core finds nothing on the sheets' preview at a desktop's width,
    # nor on the tables', keys apart and in black and white, at a phone's
    try:
        # and the presentations, in the fonts the PDF embeds, loaded from fiches-web itself
        for genre, options, taille, police in (
                ("conjuguer", "", LARGEURS[0], None),
                ("tableau", "&corrige_a_part=1&noir_et_blanc=1", LARGEURS[1], None),
                ("phrases", "&presentation=cursive", LARGEURS[0], '"Ecolier court"'),
                ("infinitif", "&presentation=dys&exercices=6&noir_et_blanc=1", LARGEURS[1], "Andika")):
            pilote.set_window_size(*taille)
            un_apercu(pilote, adresse, dossier, genre,
                      f"exercice={genre}&groupes=1,2,3&tous-les-temps=1&copies=2&graine=8{options}")
            if police:
                chargee = pilote.execute_async_script(
                    "const fini = arguments[arguments.length - 1];"
                    "document.fonts.load('20px ' + arguments[0]).then(f => fini(f.length > 0), () => fini(false));",
                    police)
                assert chargee, (genre, police)
            axe.verifier(pilote, f"aperçu « {genre}{options} » à {taille[0]} px")
    finally:
        pilote.set_window_size(1000, 1400)


def un_apercu(pilote, adresse, dossier, genre, requete):
    # the lines and answers shown against the JSON's for the same request, and in its PDF
    pilote.get(f"{adresse}apercu?{requete}")
    textes = {cle: proprietes(pilote, selecteur, "textContent")
              for cle, selecteur in (("enonce", ".eleve .enonce"), ("corrige", ".corrige .reponse"))}
    statut, _, corps = obtenir(f"{adresse}exercices.json?{requete}")
    assert statut == 200, statut
    items = [e for p in json.loads(corps)["pages"] for e in p["exercices"]]
    for cle, vus in textes.items():
        assert vus == [e[cle] for e in items], (genre, cle, vus[:3], [e[cle] for e in items][:3])
    lien = pilote.find_element(By.LINK_TEXT, "Télécharger ces 2 fiches (PDF)").get_attribute("href")
    statut, _, pdf = obtenir(lien)
    chemin = os.path.join(dossier, f"apercu-{genre}.pdf")
    with open(chemin, "wb") as f:
        f.write(pdf)
    imprime = mots(subprocess.run(["pdftotext", "-raw", chemin, "-"], check=True, capture_output=True,
                                  text=True).stdout)
    for texte in textes["enonce"] + textes["corrige"]:
        assert mots(texte) in imprime, (genre, texte)


def sans_javascript_un_niveau_decoche(pilote, adresse, *_):
    # scripts off: the grade's button asks the form again with its boxes ticked; « être »
    # unticked is then out of every sheet, « Aucun » asked the same way unticks the grade's
    pilote.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
    try:
        pilote.get(adresse)
        assert not proprietes(pilote, "input[name=verbes]:checked", "value")
        Select(pilote.find_element(By.ID, "niveau")).select_by_value("CE2")
        aller(pilote, pilote.find_element(By.XPATH, '//button[text()="Cocher ses verbes et ses temps"]'))
        verbes = proprietes(pilote, "input[name=verbes]:checked", "value")
        assert "être" in verbes and "finir" in verbes, verbes[:10]
        assert Select(pilote.find_element(By.ID, "niveau")).first_selected_option.get_attribute("value") == "CE2"
        resume = pilote.find_element(By.CSS_SELECTOR, "#selection summary").text
        assert f"{len(verbes)} verbes ; 4 temps" in resume, resume
        ouvrir(pilote, "selection")
        cocher(pilote, pilote.find_element(By.CSS_SELECTOR, 'input[value="être"]').get_attribute("id"))
        copies = pilote.find_element(By.ID, "copies")
        copies.clear()
        copies.send_keys("30")
        aller(pilote, pilote.find_element(By.CSS_SELECTOR, 'button[formaction="exercices.json"]'))
        exercices = [e for p in json.loads(pilote.find_element(By.TAG_NAME, "body").text)["pages"]
                     for e in p["exercices"]]
        assert len(exercices) == 300 and not [e for e in exercices if e["verbe"] == "être"], len(exercices)
        assert {e["verbe"] for e in exercices} & {"avoir", "finir"}
        pilote.back()
        Select(pilote.find_element(By.ID, "niveau")).select_by_visible_text("Aucun")
        aller(pilote, pilote.find_element(By.XPATH, '//button[text()="Cocher ses verbes et ses temps"]'))
        assert not proprietes(pilote, "input[name=verbes]:checked, input[name=temps]:checked", "value")
    finally:
        pilote.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})


def sans_javascript(pilote, adresse, _axe, _telechargements, dossier):
    # scripts off: the grade chosen, the main button, the preview, its PDF
    pilote.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
    try:
        pilote.get(adresse)
        assert not pilote.find_element(By.ID, "recherche").is_displayed()  # the script shows it
        Select(pilote.find_element(By.ID, "niveau")).select_by_value("CM1")
        ouvrir(pilote, "titre-et-tirage")
        pilote.find_element(By.ID, "titre").send_keys("Sans script")
        voir_la_fiche(pilote)
        assert pilote.find_element(By.TAG_NAME, "h1").text == "Aperçu : Sans script"
        assert len(pilote.find_elements(By.CSS_SELECTOR, ".eleve .enonce")) == 10
        assert pages(par_son_lien(pilote, "Télécharger cette fiche (PDF)"), dossier) == 1
        aller(pilote, pilote.find_element(By.LINK_TEXT, "Revenir au formulaire"))
        assert Select(pilote.find_element(By.ID, "niveau")).first_selected_option.get_attribute("value") == "CM1"
    finally:
        pilote.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})


def main():
    serveur, adresse = demarrer(sys.argv[1])
    axe = Axe(sys.argv[2] if len(sys.argv) > 2 and os.path.exists(sys.argv[2]) else None)
    echecs = 0
    with tempfile.TemporaryDirectory() as dossier:
        telechargements = os.path.join(dossier, "telechargements")
        os.mkdir(telechargements)
        pilote = navigateur(telechargements)
        try:
            for cas in (une_fiche, le_premier_ecran, un_niveau_pour_la_classe, un_niveau_decoche_garde_ses_regles,
                        la_recherche_et_une_erreur, les_verbes_defilent_vers_le_bas, le_focus_sous_aucun_titre,
                        le_clavier_jusqu_au_bouton, l_apercu_est_le_json_et_le_pdf, l_apercu_imprime,
                        sans_javascript_un_niveau_decoche, sans_javascript):
                debut = time.monotonic()
                for essai in (1, 2):
                    try:
                        cas(pilote, adresse, axe, telechargements, dossier)
                        print(f"{cas.__name__} : ok ({time.monotonic() - debut:.1f} s)")
                        break
                    except WebDriverException as e:
                        # the driver losing a command on a loaded machine: the case once more,
                        # from a blank page and no download; a fault of the page fails twice
                        print(f"{cas.__name__} : {e!r}" + (", repris une fois" if essai == 1 else ""), file=sys.stderr)
                        traceback.print_exc()
                        if essai == 2:
                            echecs += 1
                            break
                        pilote.get("about:blank")
                        for nom in os.listdir(telechargements):
                            os.remove(os.path.join(telechargements, nom))
                    except Exception as e:  # one case failing does not hide the others
                        print(f"{cas.__name__} : ÉCHEC : {e!r}", file=sys.stderr)
                        traceback.print_exc()
                        echecs += 1
                        break
        finally:
            pilote.quit()
            serveur.terminate()
            serveur.wait(timeout=LIMITE)
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
