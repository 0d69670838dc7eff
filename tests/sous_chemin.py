#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# fiches-web behind Debian's nginx, under a path of its own, as a school serves it:
#   location /fiches/ { proxy_pass http://127.0.0.1:PORT/; }
# Both on loopback ports of their own, nginx with a configuration and a prefix in a
# temporary folder (no root needed, nothing of the machine's nginx used). Through the
# proxy: the form, its stylesheet, script and icon, the preview, a sheet in PDF and its
# exercices in JSON as the form's buttons ask for them, the preview's links, a refused
# request and its way back to the form.
#   sous_chemin.py FICHES-WEB
# Exit 0 when every case holds, 1 otherwise, 77 (skipped) when nginx is missing.
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.parse
from html.parser import HTMLParser

from fiches_web_essai import LIMITE, arreter, demarrer
import fiches_web_essai
from fiches_web_essai import echecs, verifier

NGINX = shutil.which("nginx") or shutil.which("nginx", path="/usr/sbin:/sbin")
if not NGINX:
    print("nginx manque : essai sauté", file=sys.stderr)
    sys.exit(77)

class Reponse:
    def __init__(self, statut, entetes, corps):
        self.statut, self.entetes, self.corps = statut, entetes, corps

    def texte(self):
        return self.corps.decode("utf-8")


def obtenir(url):
    return Reponse(*fiches_web_essai.obtenir(url))


class Liens(HTMLParser):
    """The URLs of a page's attributes, with the tag and attribute that hold them."""

    def __init__(self, page):
        super().__init__()
        self.liens = []
        self.feed(page)

    def handle_starttag(self, tag, attrs):
        for nom, valeur in attrs:
            if nom in ("href", "src", "action", "formaction") and valeur is not None:
                self.liens.append((tag, nom, valeur))


def port_libre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def attendre_port(port, processus):
    fin = time.monotonic() + LIMITE
    while time.monotonic() < fin:
        if processus.poll() is not None:
            return False
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return True
        except OSError:
            time.sleep(0.05)
    return False


def demarrer_nginx(dossier, port, port_web):
    if os.geteuid() == 0:
        os.chmod(dossier, 0o755)  # nginx's workers run as nobody
    configuration = os.path.join(dossier, "nginx.conf")
    with open(configuration, "w") as f:
        f.write(f"""
daemon off;
worker_processes 1;
pid {dossier}/nginx.pid;
error_log {dossier}/error.log warn;
events {{ worker_connections 64; }}
http {{
    access_log {dossier}/access.log;
    client_body_temp_path {dossier}/corps;
    proxy_temp_path {dossier}/proxy;
    fastcgi_temp_path {dossier}/fastcgi;
    uwsgi_temp_path {dossier}/uwsgi;
    scgi_temp_path {dossier}/scgi;
    proxy_max_temp_file_size 0;
    server {{
        listen 127.0.0.1:{port};
        location /fiches/ {{
            proxy_pass http://127.0.0.1:{port_web}/;
        }}
    }}
}}
""")
    nginx = subprocess.Popen([NGINX, "-e", os.path.join(dossier, "error.log"), "-p", dossier, "-c", configuration],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if not attendre_port(port, nginx):
        nginx.kill()
        _, erreurs = nginx.communicate(timeout=LIMITE)
        sys.exit(f"nginx n'a pas démarré : {erreurs}")
    return nginx


def sous_le_chemin(url, racine):
    return urllib.parse.urlsplit(url).path.startswith(urllib.parse.urlsplit(racine).path)


def essayer(proxy, direct):
    formulaire = obtenir(proxy)
    verifier(formulaire.statut == 200, f"le formulaire par le proxy : statut {formulaire.statut}")
    page = formulaire.texte()
    liens = Liens(page).liens
    verifier(liens, "le formulaire ne donne aucun lien")
    cibles = {}
    for tag, attribut, valeur in liens:
        suivi = urllib.parse.urljoin(proxy, valeur)
        verifier(sous_le_chemin(suivi, proxy), f"<{tag} {attribut}=\"{valeur}\"> sort de /fiches/ : {suivi}")
        cibles[(tag, attribut, valeur.split(".")[-1])] = suivi

    # what the page loads, through the proxy
    attendus = {("link", "href", "css"): "text/css", ("script", "src", "js"): "text/javascript",
                ("link", "href", "ico"): "image/vnd.microsoft.icon"}
    for cle, type_attendu in attendus.items():
        if verifier(cle in cibles, f"le formulaire ne charge aucun {cle}"):
            r = obtenir(cibles[cle])
            verifier(r.statut == 200 and r.entetes.get_content_type() == type_attendu and r.corps,
                     f"{cibles[cle]} : {r.statut} {r.entetes.get_content_type()}")

    # the form's three buttons, as a browser sends them: a GET of the action with the fields
    champs = urllib.parse.urlencode([("groupes", "1"), ("temps", "indicatif présent"), ("titre", "Été en CE2"),
                                     ("copies", "3"), ("graine", "7")])
    if not verifier(("form", "action", "apercu") in cibles and ("button", "formaction", "pdf") in cibles
                    and ("button", "formaction", "json") in cibles, "le formulaire n'a pas ses trois actions"):
        return
    apercu_url = cibles[("form", "action", "apercu")] + "?" + champs
    apercu = obtenir(apercu_url)
    verifier(apercu.statut == 200 and "Été en CE2" in apercu.texte(), f"l'aperçu par le proxy : {apercu.statut}")
    # its links (the same PDF, another draw, the form) and files stay under /fiches/ and answer
    for tag, attribut, valeur in Liens(apercu.texte()).liens:
        suivi = urllib.parse.urljoin(apercu_url, valeur)
        r = obtenir(suivi)
        verifier(sous_le_chemin(suivi, proxy) and r.statut == 200,
                 f"depuis l'aperçu, <{tag} {attribut}=\"{valeur}\"> mène à {suivi} ({r.statut})")
        if valeur.startswith("fiche.pdf?"):
            verifier(r.corps == obtenir(direct + "fiche.pdf?" + champs).corps,
                     "le PDF de l'aperçu n'est pas la fiche qu'il montre")
    pdf = obtenir(cibles[("button", "formaction", "pdf")] + "?" + champs)
    verifier(pdf.statut == 200 and pdf.entetes.get_content_type() == "application/pdf",
             f"la fiche par le proxy : {pdf.statut} {pdf.entetes.get_content_type()}")
    verifier("filename*=UTF-8''%C3%89t%C3%A9%20en%20CE2.pdf" in pdf.entetes.get("Content-Disposition", ""),
             f"le nom de la fiche : {pdf.entetes.get('Content-Disposition')}")
    # the same seed gives the same bytes: the proxy passed them on whole
    verifier(pdf.corps == obtenir(direct + "fiche.pdf?" + champs).corps and pdf.corps.startswith(b"%PDF-"),
             "la fiche par le proxy n'est pas celle du serveur")
    exercices = obtenir(cibles[("button", "formaction", "json")] + "?" + champs)
    verifier(exercices.statut == 200 and exercices.entetes.get_content_type() == "application/json",
             f"les exercices par le proxy : {exercices.statut}")
    verifier(exercices.statut == 200 and json.loads(exercices.corps) == json.loads(obtenir(direct + "exercices.json?" + champs).corps),
             "les exercices par le proxy ne sont pas ceux du serveur")

    # a refused request, and its way back to the form with the choices kept
    refusee = urllib.parse.urlencode([("groupes", "1"), ("temps", "indicatif présent"), ("titre", "Été en CE2"),
                                      ("copies", "0")])
    action = cibles[("form", "action", "apercu")]
    refus = obtenir(action + "?" + refusee)
    verifier(refus.statut == 400, f"la demande refusée : statut {refus.statut}")
    retours = [urllib.parse.urljoin(action, v) for tag, attribut, v in Liens(refus.texte()).liens if tag == "a"]
    if verifier(len(retours) == 1, f"la page de refus a {len(retours)} liens"):
        retour = retours[0]
        verifier(sous_le_chemin(retour, proxy), f"le retour au formulaire sort de /fiches/ : {retour}")
        page_retour = obtenir(retour)
        verifier(page_retour.statut == 200 and 'value="Été en CE2"' in page_retour.texte(),
                 f"le retour au formulaire ne garde pas le titre : {retour}")
    for tag, attribut, valeur in Liens(refus.texte()).liens:
        if tag == "link":
            r = obtenir(urllib.parse.urljoin(action, valeur))
            verifier(r.statut == 200, f"la page de refus charge {valeur} : {r.statut}")

    # a page that does not exist, folders below the top: its link still leads to the form
    perdue = urllib.parse.urljoin(proxy, "a/b/c")
    inconnue = obtenir(perdue)
    verifier(inconnue.statut == 404, f"{perdue} : statut {inconnue.statut}")
    for tag, attribut, valeur in Liens(inconnue.texte()).liens:
        suivi = urllib.parse.urljoin(perdue, valeur)
        r = obtenir(suivi)
        verifier(sous_le_chemin(suivi, proxy) and r.statut == 200, f"depuis {perdue}, {valeur} mène à {suivi} ({r.statut})")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage : sous_chemin.py FICHES-WEB")
    with tempfile.TemporaryDirectory(prefix="fiches-nginx-") as dossier:
        serveur, port_web = demarrer(sys.argv[1], dossier)
        nginx = None
        try:
            port = port_libre()
            nginx = demarrer_nginx(dossier, port, port_web)
            essayer(f"http://127.0.0.1:{port}/fiches/", f"http://127.0.0.1:{port_web}/")
        finally:
            if nginx:
                arreter(nginx, signal.SIGQUIT)  # a graceful stop: the workers finish, the pid file goes
            arreter(serveur)
    if echecs:
        sys.exit(1)
    print("fiches-web sous /fiches/ derrière nginx : tout suit.")


main()
