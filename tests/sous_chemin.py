#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# fiches-web behind Debian's nginx, under a path of its own, as a school serves it: the
# site of docs/nginx-fiches.conf (the one the administrator's page shows) with its ports,
# certificate, log and fiches-web's port made the test's. Both on loopback ports of their
# own, nginx with a configuration and a prefix in a temporary folder (no root needed,
# nothing of the machine's nginx used). Through the proxy, in HTTPS: the form, its
# stylesheet, script and icon, the preview, a sheet in PDF and its exercices in JSON as
# the form's buttons ask for them, the preview's links, a refused request and its way back
# to the form. Then: a title never reaches the access log, plain HTTP goes to HTTPS, the
# icon at the root, and nginx's own 502 and 429 in French.
#   sous_chemin.py FICHES-WEB
# Exit 0 when every case holds, 1 otherwise, 77 (skipped) when nginx or openssl is missing.
import http.client
import json
import os
import re
import shutil
import signal
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.parse
import urllib.request
from html.parser import HTMLParser

from fiches_web_essai import LIMITE, arreter, demarrer
from fiches_web_essai import echecs, verifier

class SansRedirection(urllib.request.HTTPRedirectHandler):
    """A redirection is an answer to check, not to follow."""

    def redirect_request(self, *args):
        return None


NGINX = shutil.which("nginx") or shutil.which("nginx", path="/usr/sbin:/sbin")
if not NGINX or not shutil.which("openssl"):
    print("nginx ou openssl manque : essai sauté", file=sys.stderr)
    sys.exit(77)

# HTTPS to the site on loopback: its certificate is the test's own, asked for by address
contexte = ssl.create_default_context()
contexte.check_hostname = False
contexte.verify_mode = ssl.CERT_NONE
ouvreur = urllib.request.build_opener(urllib.request.ProxyHandler({}), urllib.request.HTTPSHandler(context=contexte),
                                      SansRedirection())


class Reponse:
    def __init__(self, statut, entetes, corps):
        self.statut, self.entetes, self.corps = statut, entetes, corps

    def texte(self):
        return self.corps.decode("utf-8")


def obtenir(url):
    try:
        with ouvreur.open(url, timeout=LIMITE) as r:
            return Reponse(r.status, r.headers, r.read())
    except urllib.error.HTTPError as e:
        return Reponse(e.code, e.headers, e.read())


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


RAFALE = 0  # the site's burst, read with it
SITE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "docs", "nginx-fiches.conf")


def site_de_la_page():
    """The site as the administrator's page shows it is the file the test serves."""
    page = os.path.join(os.path.dirname(SITE), "servir-une-ecole.md")
    with open(page, encoding="utf-8") as f:
        blocs = re.findall(r"^```nginx\n(.*?)^```$", f.read(), re.S | re.M)
    with open(SITE, encoding="utf-8") as f:
        verifier(blocs == [f.read()], f"le site de {page} n'est pas {SITE}")


def rafale(site):
    """The largest burst of the site's limit_req."""
    return max(int(n) for n in re.findall(r"limit_req zone=\S+ burst=(\d+)", site))


def site_d_essai(dossier, ports, port_web):
    """The school's site as the documents give it, on this computer's loopback: its ports,
    its certificate, its log and fiches-web's port made the test's, each replaced where the
    site has it (a site that no longer has it fails here, rather than test something else)."""
    with open(SITE, encoding="utf-8") as f:
        site = f.read()
    ipv6 = socket.has_ipv6
    if ipv6:
        try:
            with socket.socket(socket.AF_INET6) as s:
                s.bind(("::1", 0))
        except OSError:
            ipv6 = False
    remplacements = [
        ("listen 80 default_server;", f"listen 127.0.0.1:{ports[80]} default_server;"),
        ("listen [::]:80 default_server;", f"listen [::1]:{ports[80]} default_server;" if ipv6 else ""),
        ("listen 443 ssl http2 default_server;", f"listen 127.0.0.1:{ports[443]} ssl http2 default_server;"),
        ("listen [::]:443 ssl http2 default_server;",
         f"listen [::1]:{ports[443]} ssl http2 default_server;" if ipv6 else ""),
        ("/etc/ssl/certs/fiches.ecole.example.pem", f"{dossier}/fiches.pem"),
        ("/etc/ssl/private/fiches.ecole.example.key", f"{dossier}/fiches.key"),
        ("/var/log/nginx/access.log", f"{dossier}/access.log"),
        ("http://127.0.0.1:8080/", f"http://127.0.0.1:{port_web}/"),
    ]
    global RAFALE
    RAFALE = rafale(site)
    for avant, apres in remplacements:
        if avant not in site:
            sys.exit(f"{SITE} n'a plus « {avant} » : l'essai ne sait plus le mettre sur ses ports")
        site = site.replace(avant, apres)
    return site


def demarrer_nginx(dossier, ports, port_web):
    if os.geteuid() == 0:
        os.chmod(dossier, 0o755)  # nginx's workers run as nobody
    # a certificate of the site's name, made for the test
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                    "/CN=fiches.ecole.example", "-addext", "subjectAltName=DNS:fiches.ecole.example",
                    "-keyout", f"{dossier}/fiches.key", "-out", f"{dossier}/fiches.pem"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    configuration = os.path.join(dossier, "nginx.conf")
    with open(configuration, "w", encoding="utf-8") as f:
        f.write(f"""
daemon off;
worker_processes 1;
pid {dossier}/nginx.pid;
error_log {dossier}/error.log warn;
events {{ worker_connections 512; }}
http {{
    access_log off;
    client_body_temp_path {dossier}/corps;
    proxy_temp_path {dossier}/proxy;
    fastcgi_temp_path {dossier}/fastcgi;
    uwsgi_temp_path {dossier}/uwsgi;
    scgi_temp_path {dossier}/scgi;
    proxy_max_temp_file_size 0;
{site_d_essai(dossier, ports, port_web)}
}}
""")
    nginx = subprocess.Popen([NGINX, "-e", os.path.join(dossier, "error.log"), "-p", dossier, "-c", configuration],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if not all(attendre_port(p, nginx) for p in ports.values()):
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


def journal_sans_titre(base, journal):
    """A sheet asked with a title that names a pupil, and a Referer that carries it too:
    the access log has the request line, without the title in any of its spellings."""
    titre = "Zéphyrine Lagarde-Moulin"
    champs = urllib.parse.urlencode([("niveau", "CE2"), ("titre", titre), ("graine", "3")])
    url = base + "fiche.pdf?" + champs
    requete = urllib.request.Request(url, headers={"Referer": base + "apercu?" + champs, "User-Agent": titre})
    ligne_de_fiche = re.compile(r'"GET /fiches/fiche\.pdf\? HTTP/1\.1" 200 ')

    def lire():
        with open(journal, encoding="utf-8", errors="replace") as f:
            return f.read()
    avant = len(ligne_de_fiche.findall(lire()))
    try:
        with ouvreur.open(requete, timeout=LIMITE) as r:
            verifier(r.status == 200, f"la fiche au titre d'un élève : {r.status}")
    except urllib.error.HTTPError as e:
        verifier(False, f"la fiche au titre d'un élève : {e.code}")
    # nginx writes the line once the answer has gone: wait for this sheet's own
    fin = time.monotonic() + LIMITE
    lignes = lire()
    while time.monotonic() < fin and len(ligne_de_fiche.findall(lignes)) == avant:
        time.sleep(0.05)
        lignes = lire()
    verifier(len(ligne_de_fiche.findall(lignes)) > avant, f"le journal d'accès n'a pas la ligne de la fiche : {lignes!r}")
    # nor the titles of the sheets asked before it
    for ecrit in {titre, urllib.parse.quote(titre), urllib.parse.quote_plus(titre), "Lagarde", "Zéphyrine",
                  "Z%C3%A9phyrine", "Z\\xC3\\xA9phyrine", "Été en CE2", "%C3%89t%C3%A9", "niveau", "graine"}:
        verifier(ecrit not in lignes, f"le journal d'accès garde « {ecrit} » : {lignes!r}")


def autour(https, http):
    """What the site does besides the sub-path: plain HTTP sent to HTTPS under the
    certificate's name, the icon a PDF view asks at the root, the root itself."""
    r = obtenir(http + "fiches/apercu?titre=x")
    verifier(r.statut == 301 and r.entetes.get("Location") == "https://fiches.ecole.example/fiches/apercu?titre=x",
             f"le port 80 : {r.statut} {r.entetes.get('Location')}")
    icone = obtenir(https + "favicon.ico")
    verifier(icone.statut == 200 and icone.entetes.get_content_type() == "image/vnd.microsoft.icon",
             f"l'icône à la racine : {icone.statut} {icone.entetes.get_content_type()}")
    racine = obtenir(https)
    verifier(racine.statut == 302 and racine.entetes.get("Location", "").endswith("/fiches/"),
             f"la racine du site : {racine.statut} {racine.entetes.get('Location')}")


def en_francais(reponse, statut, mots):
    verifier(reponse.statut == statut and reponse.entetes.get_content_type() == "text/html"
             and 'lang=fr' in reponse.texte() and mots in reponse.texte(),
             f"la page {statut} de nginx : {reponse.statut} {reponse.entetes.get_content_type()} {reponse.corps[:200]!r}")


def trop_de_demandes(port):
    """Past the burst a school is given, a program that loops gets nginx's 429, in French.
    More clients wait at once than any burst holds: each asks again until one is refused."""
    refus, fin = [], time.monotonic() + 3 * LIMITE
    arret = threading.Event()

    def client():
        c = http.client.HTTPSConnection("127.0.0.1", port, context=contexte, timeout=3 * LIMITE)
        try:
            while not arret.is_set() and time.monotonic() < fin:
                c.request("GET", "/fiches/")
                r = c.getresponse()
                corps = r.read()
                if r.status == 429:
                    refus.append(Reponse(r.status, r.headers, corps))
                    arret.set()
        except OSError:
            pass
        finally:
            c.close()
    groupe = [threading.Thread(target=client) for _ in range(RAFALE + 60)]
    for t in groupe:
        t.start()
    for t in groupe:
        t.join()
    if verifier(refus, f"{len(groupe)} clients d'une adresse à la fois : aucun refusé"):
        en_francais(refus[0], 429, "Trop de demandes")
        verifier(refus[0].entetes.get("Retry-After"), "la page 429 sans Retry-After")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage : sous_chemin.py FICHES-WEB")
    site_de_la_page()
    with tempfile.TemporaryDirectory(prefix="fiches-nginx-") as dossier:
        serveur, port_web = demarrer(sys.argv[1], dossier, ["--proxy", "127.0.0.1"])
        nginx = None
        try:
            ports = {80: port_libre(), 443: port_libre()}
            nginx = demarrer_nginx(dossier, ports, port_web)
            https = f"https://127.0.0.1:{ports[443]}/"
            essayer(https + "fiches/", f"http://127.0.0.1:{port_web}/")
            journal_sans_titre(https + "fiches/", os.path.join(dossier, "access.log"))
            autour(https, f"http://127.0.0.1:{ports[80]}/")
            # fiches-web stopped: nginx's 502, in French
            arreter(serveur)
            en_francais(obtenir(https + "fiches/"), 502, "ne répond pas")
            trop_de_demandes(ports[443])
        finally:
            if nginx:
                arreter(nginx, signal.SIGQUIT)  # a graceful stop: the workers finish, the pid file goes
            arreter(serveur)
    if echecs:
        sys.exit(1)
    print("fiches-web sous /fiches/ derrière nginx : tout suit.")


if __name__ == "__main__":
    main()
