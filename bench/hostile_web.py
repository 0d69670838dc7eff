#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""fiches-web against hostile visitors, on loopback only (127.0.0.0/8), run by hand:

    bench/hostile_web.py FICHES-WEB [SCENARIO…]

Starts FICHES-WEB (a build of fiches-web: this one, or an older one to compare) on a free
port of 127.0.0.1, puts it under one load at a time, and prints what an honest visitor
meets meanwhile: `/sante` and a light sheet, asked from 127.0.0.250, p50, p99 and worst in
milliseconds, with the server's processor time. The scenarios (all by default):

  refus       16 clients loop on refusals that cost: GET and HEAD of 1,300 unknown verbs,
              and the form with a grade
  copies      16 clients loop on class sets the old queue took for single sheets
              (copies=%2B200, copies=%20200) and on 10 copies of endings
  abandon     10 sets of 200 sheets of endings whose clients leave after 0.3 s: the processor time
              they cost, and the wait of a 30-copy set asked after them
  tous        the three kinds above at once, 16 clients of each
  arret       SIGTERM with four sets under way and waiting (two of endings, two plain):
              the empty replies
  inactives   10,000 idle connections from 313 addresses (127.0.0.2 on): the server's
              resident memory, then /sante p99 behind them
  lents       200 clients ask for a big JSON and read none of it: what the server's
              sockets hold in the system's buffers
  polices     the same with the preview's largest font (Andika, 670 kB): the server's
              memory, which holds no copy of the file per connection

Every loop is bounded in count and time; nothing leaves 127.0.0.0/8.
"""
import os
import re
import signal
import socket
import subprocess
import sys
import threading
import time

HOTE = "127.0.0.1"
HONNETE = "127.0.0.250"
UNE_FICHE = "/fiche.pdf?groupes=1&temps=indicatif%20pr%C3%A9sent"
SERIE = "/fiche.pdf?groupes=1,2,3&tous-les-temps=1&copies=200"
# the costliest set a request may ask for today: 200 sheets of endings
SERIE_LOURDE = SERIE + "&exercice=terminaisons"
INCONNUS = "verbes=" + ",".join("x%d" % i for i in range(1300)) + "&temps=indicatif%20pr%C3%A9sent"
DUREE = 6.0  # seconds of each load


def demarrer(exe):
    serveur = subprocess.Popen([exe, "--port", "0", "--sans-journal"], stderr=subprocess.PIPE, text=True)
    ligne = serveur.stderr.readline()
    port = int(re.search(r":(\d+)/$", ligne.strip()).group(1))
    threading.Thread(target=lambda: [None for _ in serveur.stderr], daemon=True).start()
    return serveur, port


def requete(port, methode, cible, depuis=None, limite=60.0, partir_apres=None):
    """One request on a connection of its own: (status, bytes of the reply, seconds)."""
    debut = time.monotonic()
    s = socket.socket()
    s.settimeout(limite)
    if depuis:
        s.bind((depuis, 0))
    try:
        s.connect((HOTE, port))
        s.sendall(("%s %s HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n" % (methode, cible)).encode())
        if partir_apres is not None:
            time.sleep(partir_apres)
            return 0, 0, time.monotonic() - debut
        recu = b""
        while True:
            morceau = s.recv(65536)
            if not morceau:
                break
            recu += morceau
    except OSError:
        recu = b""
    finally:
        s.close()
    statut = int(recu[9:12]) if recu.startswith(b"HTTP/1.1 ") else 0
    return statut, len(recu), time.monotonic() - debut


def processeur(pid):
    with open("/proc/%d/stat" % pid) as f:
        champs = f.read().rsplit(")", 1)[1].split()
    return (int(champs[11]) + int(champs[12])) / os.sysconf("SC_CLK_TCK")


def memoire(pid):
    with open("/proc/%d/status" % pid) as f:
        return int(re.search(r"VmRSS:\s+(\d+)", f.read()).group(1)) / 1024


def centiles(durees):
    if not durees:
        return "aucune réponse"
    d = sorted(durees)
    return "p50 %.0f  p99 %.0f  pire %.0f ms (%d)" % (
        1000 * d[len(d) // 2], 1000 * d[min(len(d) - 1, int(len(d) * 0.99))], 1000 * d[-1], len(d))


def sonder(port, fin, mesures):
    """The honest visitor, one request after the other until `fin`."""
    while time.monotonic() < fin:
        for nom, cible in (("sante", "/sante"), ("fiche", UNE_FICHE + "&graine=%d" % len(mesures["fiche"]))):
            statut, _, duree = requete(port, "GET", cible, HONNETE)
            mesures[nom].append(duree if statut == 200 else 60.0)
        time.sleep(0.05)


def charger(port, clients, duree):
    """Hostile clients: (address, method, target) looped until the end; the probes meanwhile."""
    fin = time.monotonic() + duree
    arret = threading.Event()

    def boucle(depuis, methode, cible):
        while not arret.is_set() and time.monotonic() < fin:
            requete(port, methode, cible, depuis, limite=duree + 30)

    fils = [threading.Thread(target=boucle, args=c) for c in clients]
    for f in fils:
        f.start()
    time.sleep(0.3)
    mesures = {"sante": [], "fiche": []}
    sonder(port, fin, mesures)
    arret.set()
    for f in fils:
        f.join()
    return mesures


def hostiles(genre):
    clients = []
    for i in range(16):
        depuis = "127.0.%d.%d" % ({"refus": 1, "copies": 2}.get(genre, 3), i + 2)
        if genre == "refus":
            methode, cible = [("GET", "/fiche.pdf?" + INCONNUS), ("HEAD", "/fiche.pdf?" + INCONNUS),
                              ("GET", "/?niveau=CM1&" + INCONNUS)][i % 3]
        elif genre == "copies":
            methode, cible = "GET", ["/fiche.pdf?groupes=1,2,3&tous-les-temps=1&copies=%2B200",
                                     "/fiche.pdf?groupes=1,2,3&tous-les-temps=1&copies=%20200",
                                     "/fiche.pdf?groupes=1,2,3&tous-les-temps=1&copies=10&exercice=terminaisons"][i % 3]
        clients.append((depuis, methode, cible))
    return clients


def scenario_charge(exe, genres):
    serveur, port = demarrer(exe)
    try:
        clients = [c for g in genres if g != "abandon" for c in hostiles(g)]
        abandons = []
        if "abandon" in genres:
            # sixteen clients that ask for a set and leave after 0.3 s, again and again
            fin = time.monotonic() + DUREE

            def partir(i):
                while time.monotonic() < fin:
                    requete(port, "GET", SERIE_LOURDE + "&graine=%d" % i, "127.0.3.%d" % (i + 2), partir_apres=0.3)
            abandons = [threading.Thread(target=partir, args=(i,)) for i in range(16)]
            for f in abandons:
                f.start()
        avant = processeur(serveur.pid)
        mesures = charger(port, clients, DUREE)
        for f in abandons:
            f.join()
        print("  /sante      %s" % centiles(mesures["sante"]))
        print("  une fiche   %s" % centiles(mesures["fiche"]))
        print("  processeur du serveur : %.1f s en %.0f s" % (processeur(serveur.pid) - avant, DUREE))
    finally:
        serveur.kill()
        serveur.wait()


def scenario_abandon(exe):
    serveur, port = demarrer(exe)
    try:
        avant = processeur(serveur.pid)
        fils = [threading.Thread(target=requete, args=(port, "GET", SERIE_LOURDE + "&graine=%d" % i, "127.0.4.%d" % (i + 2)),
                                 kwargs={"partir_apres": 0.3}) for i in range(10)]
        for f in fils:
            f.start()
        for f in fils:
            f.join()
        statut, _, attente = requete(port, "GET", SERIE.replace("copies=200", "copies=30") + "&graine=99", HONNETE)
        time.sleep(2.0)  # what is still drawn for nobody shows in the processor time
        print("  10 séries abandonnées : %.1f s de processeur ; une série de 30 ensuite : %d en %.2f s" % (
            processeur(serveur.pid) - avant, statut, attente))
    finally:
        serveur.kill()
        serveur.wait()


def scenario_arret(exe):
    vides = total = 0
    for essai in range(5):
        serveur, port = demarrer(exe)
        resultats = []
        fils = [threading.Thread(target=lambda i=i: resultats.append(
            requete(port, "GET", (SERIE_LOURDE if i < 2 else SERIE) + "&graine=%d" % (essai * 10 + i),
                    "127.0.5.%d" % (i + 2))))
            for i in range(4)]
        for f in fils:
            f.start()
        time.sleep(0.2)
        serveur.send_signal(signal.SIGTERM)
        for f in fils:
            f.join()
        code = serveur.wait()
        total += len(resultats)
        vides += sum(1 for statut, _, _ in resultats if statut == 0)
        print("  essai %d : %s, code de sortie %d" % (essai, " ".join(str(s) for s, _, _ in resultats), code))
    print("  réponses vides : %d sur %d" % (vides, total))


def scenario_inactives(exe, nombre=10000):
    serveur, port = demarrer(exe)
    inactives = []
    try:
        repos = memoire(serveur.pid)
        for i in range(nombre):
            s = socket.socket()
            s.bind(("127.0.%d.%d" % (10 + (i // 32) // 250, 2 + (i // 32) % 250), 0))
            s.setblocking(False)
            try:
                s.connect((HOTE, port))
            except BlockingIOError:
                pass
            inactives.append(s)
        time.sleep(1.0)
        pleine = memoire(serveur.pid)
        durees = []
        for _ in range(200):
            statut, _, duree = requete(port, "GET", "/sante", HONNETE, limite=10)
            durees.append(duree if statut == 200 else 10.0)
        print("  mémoire : %.1f MiB au repos, %.1f MiB avec %d connexions inactives (%.1f Kio chacune)" % (
            repos, pleine, nombre, (pleine - repos) * 1024 / nombre))
        print("  /sante derrière elles : %s" % centiles(durees))
    finally:
        for s in inactives:
            s.close()
        serveur.kill()
        serveur.wait()


def en_attente_noyau(port):
    """Bytes the system holds unsent on the server's side of its connections."""
    total = 0
    for fichier in ("/proc/net/tcp", "/proc/net/tcp6"):
        with open(fichier) as f:
            next(f)
            for ligne in f:
                champs = ligne.split()
                if int(champs[1].split(":")[1], 16) == port:
                    total += int(champs[4].split(":")[0], 16)
    return total


def scenario_lents(exe, cible="/exercices.json?groupes=1,2,3&tous-les-temps=1&copies=100&graine=1", nombre=200):
    serveur, port = demarrer(exe)
    lents = []
    try:
        taille = requete(port, "GET", cible, HONNETE)[1]
        for i in range(nombre):
            s = socket.socket()
            s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
            s.bind(("127.0.6.%d" % (2 + i // 30), 0))
            s.connect((HOTE, port))
            s.sendall(("GET %s HTTP/1.1\r\nHost: x\r\n\r\n" % cible).encode())
            lents.append(s)
        time.sleep(3.0)
        print("  %d lecteurs lents de %s (%d octets) : %.1f Mo en attente dans le noyau, mémoire %.1f MiB" % (
            nombre, cible.split("?")[0], taille, en_attente_noyau(port) / 1e6, memoire(serveur.pid)))
    finally:
        for s in lents:
            s.close()
        serveur.kill()
        serveur.wait()


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    exe = sys.argv[1]
    scenarios = sys.argv[2:] or ["refus", "copies", "abandon", "tous", "arret", "inactives", "lents", "polices"]
    for nom in scenarios:
        print("%s — %s" % (nom, exe))
        if nom in ("refus", "copies"):
            scenario_charge(exe, [nom])
        elif nom == "tous":
            scenario_charge(exe, ["refus", "copies", "abandon"])
        elif nom == "abandon":
            scenario_abandon(exe)
        elif nom == "arret":
            scenario_arret(exe)
        elif nom == "inactives":
            scenario_inactives(exe)
        elif nom == "lents":
            scenario_lents(exe)
        elif nom == "polices":
            # a font of the preview, the largest file the server sends
            scenario_lents(exe, "/polices/andika.ttf")
    return 0


if __name__ == "__main__":
    sys.exit(main())
