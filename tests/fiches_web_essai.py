# SPDX-License-Identifier: GPL-3.0-or-later
# fiches-web started for a test on a free loopback port, and stopped; shared by the
# Python tests that talk to it over HTTP.
import os
import re
import subprocess
import sys
import time
import urllib.error
import urllib.request

LIMITE = 20  # seconds for any one wait

# what a test found wrong: each failure said at once, the run failed at its end
echecs = []


def verifier(condition, quoi):
    if not condition:
        echecs.append(quoi)
        print("ÉCHEC :", quoi, file=sys.stderr)
    return condition


# no http_proxy of the environment between a test and loopback
ouvreur = urllib.request.build_opener(urllib.request.ProxyHandler({}))


def demarrer(programme, dossier, options=()):
    """fiches-web on 127.0.0.1, a port of the system's choice, with `options` besides:
    (the process, its port).
    Its stderr goes to a file in `dossier`: it may go on writing there, and a full pipe
    would stop it."""
    journal_chemin = os.path.join(dossier, "fiches-web.log")
    with open(journal_chemin, "w") as journal:
        serveur = subprocess.Popen([programme, "--adresse", "127.0.0.1", "--port", "0", *options], stderr=journal,
                                   stdout=subprocess.DEVNULL)
    fin = time.monotonic() + LIMITE
    while time.monotonic() < fin and serveur.poll() is None:
        with open(journal_chemin) as journal:
            m = re.search(r"http://127\.0\.0\.1:(\d+)/", journal.readline())
        if m:
            return serveur, int(m.group(1))
        time.sleep(0.05)
    arreter(serveur)
    with open(journal_chemin) as journal:
        sys.exit(f"fiches-web n'a pas annoncé son adresse : {journal.read()!r}")


def arreter(processus, sig=None):
    """Stops `processus` with `sig` (SIGTERM by default), killed if it lingers."""
    if processus.poll() is None:
        if sig is None:
            processus.terminate()
        else:
            processus.send_signal(sig)
        try:
            processus.wait(timeout=LIMITE)
        except subprocess.TimeoutExpired:
            processus.kill()
            processus.wait(timeout=LIMITE)


def obtenir(url):
    """(status, headers, body) of a GET, an HTTP error status included."""
    try:
        with ouvreur.open(url, timeout=LIMITE) as r:
            return r.status, r.headers, r.read()
    except urllib.error.HTTPError as e:
        return e.code, e.headers, e.read()
