#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A school behind one address, through the documented nginx site: 30 browsers open the
# form at once (the page, its stylesheet, script and icon), then each draws a CE2 class set
# of 28 sheets (the preview, then its PDF). Prints how many answers of each status, and the
# slowest wait. Clients come from 127.0.0.2, as a school's one address.
#   ecole_nginx.py FICHES-WEB [NAVIGATEURS]
import collections
import concurrent.futures
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
import http.client  # noqa: E402
import ssl  # noqa: E402

from fiches_web_essai import arreter, demarrer  # noqa: E402
import sous_chemin  # noqa: E402

contexte = ssl.create_default_context()
contexte.check_hostname = False
contexte.verify_mode = ssl.CERT_NONE


def connexion(port):
    return http.client.HTTPSConnection("127.0.0.1", port, context=contexte, source_address=("127.0.0.2", 0),
                                       timeout=120)


def demander(c, chemin):
    """(status, seconds) of one GET on `c`."""
    debut = time.monotonic()
    c.request("GET", chemin)
    r = c.getresponse()
    r.read()
    return r.status, time.monotonic() - debut


def navigateur(port, n):
    """One browser from the school's address: the page, then its three files at once on
    three more connections (as a browser opens them), then the preview, the PDF, and the
    icon a PDF view asks at the root."""
    c = connexion(port)
    resultats = [demander(c, "/fiches/")]
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as fichiers:
        def un_fichier(chemin):
            f = connexion(port)
            try:
                return demander(f, chemin)
            finally:
                f.close()
        resultats += fichiers.map(un_fichier, ("/fiches/style.css", "/fiches/page.js", "/fiches/favicon.ico"))
    for chemin in ("/fiches/apercu?niveau=CE2&copies=28", f"/fiches/fiche.pdf?niveau=CE2&copies=28&graine={n}",
                   "/favicon.ico"):
        resultats.append(demander(c, chemin))
    c.close()
    return [s for s, _ in resultats], max(d for _, d in resultats)


def main():
    navigateurs = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    with tempfile.TemporaryDirectory(prefix="fiches-ecole-") as dossier:
        serveur, port_web = demarrer(sys.argv[1], dossier, ["--proxy", "127.0.0.1", "--sans-journal"])
        nginx = None
        try:
            ports = {80: sous_chemin.port_libre(), 443: sous_chemin.port_libre()}
            nginx = sous_chemin.demarrer_nginx(dossier, ports, port_web)
            with concurrent.futures.ThreadPoolExecutor(max_workers=navigateurs) as groupe:
                resultats = list(groupe.map(lambda n: navigateur(ports[443], n), range(navigateurs)))
        finally:
            if nginx:
                arreter(nginx)
            arreter(serveur)
    compte = collections.Counter(s for statuts, _ in resultats for s in statuts)
    print(f"{navigateurs} navigateurs, une adresse : " + ", ".join(f"{n} × {s}" for s, n in sorted(compte.items()))
          + f" ; attente la plus longue {max(p for _, p in resultats):.1f} s")


if __name__ == "__main__":
    main()
