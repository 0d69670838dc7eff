// SPDX-License-Identifier: GPL-3.0-or-later
#include "route/messages.h"

#include "fichier/ecriture_sure.h"
#include "texte/texte.h"

#include <algorithm>
#include <cerrno>
#include <iterator>

namespace fiches {

namespace {

// One row per failure, in the order of Echec.
constexpr Message MESSAGES_ECHEC[] = {
    {"Aucun verbe", "Veuillez sélectionner au moins un verbe."},
    {"Aucun temps", "Veuillez sélectionner au moins un temps de conjugaison."},
    {"Erreur", "Impossible de générer les exercices (vérifiez vos sélections)."},
    {"Erreur", "Impossible de créer le fichier PDF."},
};
static_assert(std::size(MESSAGES_ECHEC) == static_cast<std::size_t>(Echec::EcritureImpossible) + 1);

struct Raison {
    int code;  // errno value
    std::string_view texte;
};

// Why a write fails, as the user can act on it. ENOENT comes from the folder: the file
// itself need not exist (a file that went during the write is the writer's own
// reason). EINVAL is what the writer says of a target that is neither a file nor a folder
// (a device, a pipe); EAGAIN, of a file another program holds a lease on; EEXIST, of a
// name another program took during the write.
constexpr Raison RAISONS[] = {
    {ENOENT, "dossier introuvable"},
    {ENOTDIR, "un élément du chemin n'est pas un dossier"},
    {EISDIR, "c'est un dossier"},
    {EINVAL, "ce n'est pas un fichier ordinaire"},
    {EACCES, "permission refusée"},
    {EPERM, "opération non permise"},
    {EROFS, "système de fichiers en lecture seule"},
    {ENOSPC, "plus de place sur le disque"},
    {EDQUOT, "quota de disque dépassé"},
    {EFBIG, "fichier trop gros"},
    {ENAMETOOLONG, "nom trop long"},
    {ELOOP, "trop de liens symboliques"},
    {EIO, "erreur d'entrée-sortie"},
    {EMFILE, "trop de fichiers ouverts"},
    {ENFILE, "trop de fichiers ouverts"},
    {ENOMEM, "mémoire insuffisante"},
    {ETXTBSY, "fichier occupé"},
    {EPIPE, "la sortie a été fermée par le programme qui la lisait"},
    {EBADF, "la sortie est fermée"},
    {EBUSY, "ressource occupée"},
    {EAGAIN, "fichier retenu par un autre programme (bail ou verrou)"},
    {EEXIST, "un autre programme a mis un fichier à ce nom pendant l'enregistrement ; il est laissé tel quel"},
};

constexpr std::string_view REMPLACES = "caractères remplacés par « ? » :";

struct Plage {
    char32_t debut;
    char32_t fin;
};

// Characters that show nothing by themselves, or move the text around them: controls,
// combining marks, format and direction controls, separators, private use, tags.
constexpr Plage INVISIBLES[] = {
    {0x0000, 0x001F}, {0x007F, 0x009F}, {0x0300, 0x036F}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200E, 0x200F}, {0x2028, 0x202E}, {0x2061, 0x206F}, {0x20D0, 0x20FF}, {0xE000, 0xF8FF},
    {0xFE20, 0xFE2F}, {0xFFF0, 0xFFFB}, {0xE0000, 0xE007F}, {0xF0000, 0x10FFFF},
};

bool invisible(char32_t c)
{
    return std::ranges::any_of(INVISIBLES, [c](Plage p) { return c >= p.debut && c <= p.fin; });
}

// The writer's own reasons, in the order of ErreurEcriture.
constexpr std::string_view RAISONS_ECRITURE[] = {
    "dossier non modifiable : le fichier est remplacé en entier, son dossier doit donc être modifiable",
    "le fichier a disparu pendant l'enregistrement",
    "fichier d'un autre utilisateur dans un dossier partagé : le système interdit de le remplacer",
    "dossier en ajout seul (attribut « a ») : un fichier ne peut y être ni remplacé ni supprimé",
};
static_assert(std::size(RAISONS_ECRITURE) == static_cast<std::size_t>(ErreurEcriture::DossierEnAjoutSeul));

class CategorieRendu : public std::error_category {
public:
    const char* name() const noexcept override { return "fiches.rendu"; }
    std::string message(int) const override { return "le PDF n'a pas pu être produit"; }
};

}  // namespace

Message message_echec(Echec echec)
{
    return MESSAGES_ECHEC[static_cast<std::size_t>(echec)];
}

std::string message_remplaces(const std::vector<char32_t>& caracteres)
{
    std::string texte(REMPLACES);
    for (char32_t c : caracteres) {
        texte += ' ';
        if (invisible(c)) {
            texte += "U+" + hexadecimal(c, 4, true);
        } else {
            ajouter_utf8(texte, c);
        }
    }
    return texte;
}

std::error_code erreur_rendu() noexcept
{
    static const CategorieRendu categorie;
    return {1, categorie};
}

std::string raison_ecriture(std::error_code erreur)
{
    if (erreur.category() == std::generic_category() || erreur.category() == std::system_category()) {
        for (const Raison& r : RAISONS) {
            if (r.code == erreur.value()) {
                return std::string(r.texte);
            }
        }
        return "erreur système n° " + std::to_string(erreur.value());
    }
    if (erreur.category() == categorie_ecriture() && erreur.value() >= 1 &&
        erreur.value() <= static_cast<int>(std::size(RAISONS_ECRITURE))) {
        return std::string(RAISONS_ECRITURE[erreur.value() - 1]);
    }
    if (erreur == erreur_rendu()) {
        return erreur.message();
    }
    return "erreur inattendue (" + std::string(erreur.category().name()) + " " + std::to_string(erreur.value()) + ")";
}

std::string message_ecriture(std::string_view chemin, std::error_code erreur)
{
    std::string texte(message_echec(Echec::EcritureImpossible).texte);
    texte += ' ';
    texte += chemin;
    texte += " : ";
    texte += raison_ecriture(erreur);
    return texte;
}

}  // namespace fiches
