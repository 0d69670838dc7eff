#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The layers of the program, as its includes draw them.

    fronts (app, cli, web) -> route -> worksheet -> engine -> data;  texte and fichier below all

Each #include of a header of the program names its folder ("engine/fiche.h"); a file
includes from its own folder or from a layer below its own, never from above nor from
another front; a front reaches the sheets through the road (route/), never engine/ or
worksheet/ directly; data/interne/ is the verb table's own. Prints each fault and exits 1.

    couches.py RACINE
"""
import os
import re
import sys

RANGS = {'texte': 0, 'fichier': 0, 'data': 1, 'engine': 2, 'worksheet': 3, 'route': 4,
         'app': 5, 'cli': 5, 'web': 5}
FRONTS = {'app', 'cli', 'web'}
INTERDITS_AUX_FRONTS = {'engine', 'worksheet'}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def fautes(racine):
    entetes = set()
    sources = []
    for dossier in RANGS:
        for base, _, noms in os.walk(os.path.join(racine, dossier)):
            for nom in noms:
                chemin = os.path.relpath(os.path.join(base, nom), racine)
                if nom.endswith('.h'):
                    entetes.add(nom)
                if re.search(r'\.(cpp|h|in)$', nom):
                    sources.append(chemin)
    for chemin in sorted(sources):
        dossier = chemin.split(os.sep)[0]
        with open(os.path.join(racine, chemin), encoding='utf-8') as f:
            texte = f.read()
        for numero, ligne in enumerate(texte.splitlines(), 1):
            m = INCLUDE.match(ligne)
            if not m:
                continue
            inclus = m.group(1)
            ou = f'{chemin}:{numero}: "{inclus}"'
            if '/' not in inclus:
                if inclus in entetes:
                    yield f'{ou} ne nomme pas son dossier'
                continue
            cible = inclus.split('/')[0]
            if cible not in RANGS:
                continue
            if inclus.startswith('data/interne/') and dossier != 'data':
                yield f'{ou} : data/interne/ est à la table des verbes seule'
            elif cible != dossier and RANGS[cible] >= RANGS[dossier]:
                yield f'{ou} : {cible}/ n\'est pas sous {dossier}/'
            elif dossier in FRONTS and cible in INTERDITS_AUX_FRONTS:
                yield f'{ou} : un front passe par route/'


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    trouvees = list(fautes(sys.argv[1]))
    for faute in trouvees:
        print(faute, file=sys.stderr)
    return 1 if trouvees else 0


if __name__ == '__main__':
    sys.exit(main())
