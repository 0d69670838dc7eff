# SPDX-License-Identifier: GPL-3.0-or-later
"""The bash completion of fiches as a user meets it: an interactive bash on a
pseudo-terminal, a line typed, Tab pressed, then the command line read back, and the
words the shell would pass to the program. Unquoted, double-quoted and single-quoted
words; accents, spaces, apostrophes and comma lists.

    completion_terminal.py FICHES COMPLETION_SCRIPT
"""
import os
import pty
import re
import select
import shlex
import sys
import tempfile
import time

TAB = "\t"
LIRE_LIGNE = "\x18\x0c"  # C-x C-l: prints the line being edited (bound below)
EFFACER_LIGNE = "\x15"  # C-u

# (typed before Tab, the line after Tab)
CAS = [
    # one tense: unquoted, in double quotes, in single quotes, after "="
    ("fiches fiche --temps indicatif\\ pr", "fiches fiche --temps indicatif\\ présent "),
    ('fiches fiche --temps "indicatif pr', 'fiches fiche --temps "indicatif présent" '),
    ("fiches fiche --temps 'indicatif pr", "fiches fiche --temps 'indicatif présent' "),
    ('fiches fiche --temps="indicatif pr', 'fiches fiche --temps="indicatif présent" '),
    # without accents or case; several names: their common beginning
    ("fiches fiche --temps IMPÉRATIF\\ PRÉ", "fiches fiche --temps impératif\\ présent "),
    ("fiches fiche --temps impe", "fiches fiche --temps impératif\\ p"),
    ("fiches fiche --verbes etr", "fiches fiche --verbes être "),
    # a space in a verb
    ("fiches conjugaison se\\ prom", "fiches conjugaison se\\ promener "),
    ('fiches conjugaison "se prom', 'fiches conjugaison "se promener" '),
    ("fiches conjugaison 'se prom", "fiches conjugaison 'se promener' "),
    # an apostrophe in a verb, straight or typographic
    ("fiches fiche --verbes s\\'app", "fiches fiche --verbes s\\'appeler "),
    ('fiches fiche --verbes "s\'app', 'fiches fiche --verbes "s\'appeler" '),
    ("fiches fiche --verbes 's'\\''app", "fiches fiche --verbes 's'\\''appeler' "),
    ("fiches fiche --verbes s’app", "fiches fiche --verbes s\\'appeler "),
    # the last item of a comma list
    ("fiches fiche --verbes être,avo", "fiches fiche --verbes être,avoir "),
    ('fiches fiche --verbes "être,avo', 'fiches fiche --verbes "être,avoir" '),
    ("fiches fiche --verbes 'être,se prom", "fiches fiche --verbes 'être,se promener' "),
    ('fiches fiche --temps "indicatif présent,subjonctif pa',
     'fiches fiche --temps "indicatif présent,subjonctif passé" '),
    ("fiches fiche --groupes 1,", "fiches fiche --groupes 1,"),
    # commands and options
    ("fiches conj", "fiches conjugaison "),
    ("fiches fiche --ve", "fiches fiche --verbes "),
    ("fiches fiche --cop", "fiches fiche --copies "),
]


class Terminal:
    """An interactive bash on a pseudo-terminal, with the completion loaded."""

    def __init__(self, fiches, script, dossier):
        rc = os.path.join(dossier, "bashrc")
        os.symlink(os.path.abspath(fiches), os.path.join(dossier, "fiches"))
        with open(rc, "w", encoding="utf-8") as f:
            f.write(f"""PS1='$ '
PATH={shlex.quote(dossier)}:$PATH
bind 'set bell-style none'
bind 'set enable-bracketed-paste off'
source {shlex.quote(os.path.abspath(script))}
bind -x '"\\C-x\\C-l": printf "\\n<<%s>>" "$READLINE_LINE"; \
(eval "set -- $READLINE_LINE" && printf "[%s]" "$@") 2>/dev/null; printf "\\n"'
echo PRET
""")
        environnement = {"HOME": dossier, "TERM": "dumb", "LC_ALL": "C.UTF-8",
                         "PATH": os.environ.get("PATH", "/usr/bin:/bin"), "INPUTRC": "/dev/null"}
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(dossier)  # an empty folder: no file name competes with the names
            os.execve("/bin/bash", ["bash", "--noprofile", "--rcfile", rc, "-i"], environnement)
        self.tampon = b""
        self.attendre(re.compile(rb"PRET\r?\n"))

    def attendre(self, motif, delai=20.0):
        """Reads until `motif` appears; returns its match and forgets what came before."""
        fin = time.monotonic() + delai
        while True:
            trouve = motif.search(self.tampon)
            if trouve:
                self.tampon = self.tampon[trouve.end():]
                return trouve
            reste = fin - time.monotonic()
            if reste <= 0 or not select.select([self.fd], [], [], reste)[0]:
                raise TimeoutError(f"attendu {motif.pattern!r}, reçu {self.tampon[-300:]!r}")
            try:
                self.tampon += os.read(self.fd, 4096)
            except OSError:
                raise TimeoutError(f"bash s'est arrêté, reçu {self.tampon[-300:]!r}")

    def completer(self, tape):
        """The line and its words after typing `tape` and pressing Tab."""
        os.write(self.fd, (tape + TAB + LIRE_LIGNE).encode())
        trouve = self.attendre(re.compile(rb"<<(.*?)>>((?:\[[^]]*\])*)\r?\n"))
        os.write(self.fd, EFFACER_LIGNE.encode())
        mots = re.findall(r"\[([^]]*)\]", trouve.group(2).decode())
        return trouve.group(1).decode(), mots

    def fermer(self):
        os.write(self.fd, b"\x04")
        os.waitpid(self.pid, 0)


def main():
    fiches, script = sys.argv[1:3]
    echecs = 0
    with tempfile.TemporaryDirectory() as dossier:
        terminal = Terminal(fiches, script, dossier)
        for tape, voulu in CAS:
            ligne, mots = terminal.completer(tape)
            # and the words the program receives: the line as a shell reads it
            mots_voulus = shlex.split(voulu)
            if ligne != voulu or mots != mots_voulus:
                print(f"{tape!r} + Tab : attendu {voulu!r} {mots_voulus}, obtenu {ligne!r} {mots}",
                      file=sys.stderr)
                echecs += 1
        terminal.fermer()
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
