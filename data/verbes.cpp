// SPDX-License-Identifier: GPL-3.0-or-later
// The verb table: the catalogue of 181 verbs with their group and auxiliary, and the
// builder that gives each verb of a table its stored forms (simple tenses from
// verbes_reguliers.cpp or verbes_irreguliers.cpp, compound tenses here, pronouns from
// verbes_pronominaux.cpp). The complement of the command line is in verbes_complement.cpp.
#include "data/orthographe.h"
#include "data/interne/verbes_internes.h"

#include <algorithm>

namespace fiches {

namespace {

using namespace interne;

// Each row gives the infinitive, the auxiliary, the group and, where needed, the mute h. The
// infinitive is also the key by which the other tables are searched, so it must be spelled exactly
// as there, pronoun included for a pronominal verb. The group decides the route: 3 looks the verb
// up among the irregular ones, which is why "haïr" is filed there, while 1 and 2 are conjugated by
// rule. The verbs built keep the order of these rows.
constexpr Fiche FICHES[] = {
        // group 1, "avoir" (126)
        {"accepter", "avoir", 1}, {"admirer", "avoir", 1}, {"adorer", "avoir", 1}, {"agacer", "avoir", 1}, {"aider", "avoir", 1}, {"aimer", "avoir", 1},
        {"ajouter", "avoir", 1}, {"amuser", "avoir", 1}, {"annoncer", "avoir", 1}, {"apporter", "avoir", 1}, {"apprécier", "avoir", 1}, {"attraper", "avoir", 1},
        {"bavarder", "avoir", 1}, {"bricoler", "avoir", 1}, {"bronzer", "avoir", 1}, {"cacher", "avoir", 1}, {"célébrer", "avoir", 1}, {"changer", "avoir", 1},
        {"chanter", "avoir", 1}, {"chasser", "avoir", 1}, {"collectionner", "avoir", 1}, {"colorier", "avoir", 1}, {"commander", "avoir", 1}, {"comparer", "avoir", 1},
        {"compléter", "avoir", 1}, {"continuer", "avoir", 1}, {"converser", "avoir", 1}, {"copier", "avoir", 1}, {"corriger", "avoir", 1}, {"couper", "avoir", 1},
        {"créer", "avoir", 1}, {"danser", "avoir", 1}, {"décider", "avoir", 1}, {"déménager", "avoir", 1}, {"déposer", "avoir", 1}, {"désirer", "avoir", 1},
        {"dessiner", "avoir", 1}, {"détester", "avoir", 1}, {"développer", "avoir", 1}, {"diner", "avoir", 1}, {"discuter", "avoir", 1}, {"donner", "avoir", 1},
        {"échanger", "avoir", 1}, {"échouer", "avoir", 1}, {"écouter", "avoir", 1}, {"embêter", "avoir", 1}, {"embrasser", "avoir", 1}, {"employer", "avoir", 1},
        {"emprunter", "avoir", 1}, {"enchanter", "avoir", 1}, {"encourager", "avoir", 1}, {"ennuyer", "avoir", 1}, {"enseigner", "avoir", 1}, {"entourer", "avoir", 1},
        {"épouser", "avoir", 1}, {"essayer", "avoir", 1}, {"éviter", "avoir", 1}, {"exagérer", "avoir", 1}, {"excuser", "avoir", 1}, {"exister", "avoir", 1},
        {"expliquer", "avoir", 1}, {"féliciter", "avoir", 1}, {"fermer", "avoir", 1}, {"filmer", "avoir", 1}, {"fonder", "avoir", 1}, {"former", "avoir", 1},
        {"fumer", "avoir", 1}, {"gagner", "avoir", 1}, {"garder", "avoir", 1}, {"gêner", "avoir", 1}, {"guider", "avoir", 1}, {"habiter", "avoir", 1, H_MUET},
        {"ignorer", "avoir", 1}, {"imaginer", "avoir", 1}, {"indiquer", "avoir", 1}, {"intéresser", "avoir", 1}, {"inviter", "avoir", 1}, {"jouer", "avoir", 1},
        {"lancer", "avoir", 1}, {"laver", "avoir", 1}, {"limiter", "avoir", 1}, {"louer", "avoir", 1}, {"montrer", "avoir", 1}, {"nager", "avoir", 1},
        {"noter", "avoir", 1}, {"oublier", "avoir", 1}, {"passer", "avoir", 1}, {"penser", "avoir", 1}, {"porter", "avoir", 1}, {"poser", "avoir", 1},
        {"préférer", "avoir", 1}, {"préparer", "avoir", 1}, {"présenter", "avoir", 1}, {"prêter", "avoir", 1}, {"prier", "avoir", 1}, {"profiter", "avoir", 1},
        {"protéger", "avoir", 1}, {"prouver", "avoir", 1}, {"quitter", "avoir", 1}, {"raconter", "avoir", 1}, {"rappeler", "avoir", 1}, {"recommander", "avoir", 1},
        {"refuser", "avoir", 1}, {"regarder", "avoir", 1}, {"remercier", "avoir", 1}, {"rencontrer", "avoir", 1}, {"répéter", "avoir", 1}, {"réserver", "avoir", 1},
        {"révéler", "avoir", 1}, {"réviser", "avoir", 1}, {"rouler", "avoir", 1}, {"saluer", "avoir", 1}, {"sauver", "avoir", 1}, {"sembler", "avoir", 1},
        {"signer", "avoir", 1}, {"souhaiter", "avoir", 1}, {"téléphoner", "avoir", 1}, {"terminer", "avoir", 1}, {"tirer", "avoir", 1}, {"tourner", "avoir", 1},
        {"traiter", "avoir", 1}, {"transformer", "avoir", 1}, {"traverser", "avoir", 1}, {"utiliser", "avoir", 1}, {"visiter", "avoir", 1}, {"voler", "avoir", 1},
        // group 1, "être", pronominal (3)
        {"s'appeler", "être", 1}, {"se demander", "être", 1}, {"se promener", "être", 1},
        // group 2, "avoir" (35)
        {"accomplir", "avoir", 2}, {"agir", "avoir", 2}, {"applaudir", "avoir", 2}, {"atterrir", "avoir", 2}, {"bâtir", "avoir", 2}, {"blanchir", "avoir", 2},
        {"choisir", "avoir", 2}, {"convertir", "avoir", 2}, {"dégarnir", "avoir", 2}, {"déguérir", "avoir", 2}, {"désobéir", "avoir", 2}, {"établir", "avoir", 2},
        {"finir", "avoir", 2}, {"fleurir", "avoir", 2}, {"fraichir", "avoir", 2}, {"grandir", "avoir", 2}, {"grossir", "avoir", 2}, {"guérir", "avoir", 2},
        {"investir", "avoir", 2}, {"maigrir", "avoir", 2}, {"mincir", "avoir", 2}, {"munir", "avoir", 2}, {"noircir", "avoir", 2}, {"nourrir", "avoir", 2},
        {"obéir", "avoir", 2}, {"punir", "avoir", 2}, {"ralentir", "avoir", 2}, {"réagir", "avoir", 2}, {"réfléchir", "avoir", 2}, {"remplir", "avoir", 2},
        {"réunir", "avoir", 2}, {"réussir", "avoir", 2}, {"rougir", "avoir", 2}, {"vernir", "avoir", 2}, {"vieillir", "avoir", 2},
        // group 2, "être", pronominal (1)
        {"se réjouir", "être", 2},
        // group 3, "avoir" (14)
        {"avoir", "avoir", 3}, {"comprendre", "avoir", 3}, {"couvrir", "avoir", 3}, {"craindre", "avoir", 3}, {"dire", "avoir", 3}, {"écrire", "avoir", 3},
        {"être", "avoir", 3}, {"faire", "avoir", 3}, {"haïr", "avoir", 3}, {"interdire", "avoir", 3}, {"peindre", "avoir", 3}, {"prendre", "avoir", 3},
        {"recouvrir", "avoir", 3}, {"rendre", "avoir", 3},
        // group 3, "être" (2)
        {"sortir", "être", 3}, {"venir", "être", 3},
};

// Any text other than exactly "être" selects the table of "avoir". participe_s_accorde makes the
// same comparison, so the auxiliary and the agreement cannot disagree.
const std::array<TempsConjugue, 8>& table_auxiliaire(std::string_view auxiliaire)
{
    return auxiliaire == "être" ? AUXILIAIRE_ETRE : AUXILIAIRE_AVOIR;
}

// The row of `temps` in an auxiliary table, or -1.
constexpr int rang_du_temps(const std::array<TempsConjugue, 8>& table, int temps)
{
    // The result is a position among the eight rows of the table, not an index in TOUS_LES_TEMPS,
    // which is what `temps` is. The function is constexpr because the static_assert below calls it
    // as well as the builder.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].temps.indice == temps) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// TEMPS_COMPOSES by position in TOUS_LES_TEMPS.
struct TempsCompose {
    // The tense to build, as an index for Conjugaison::forme.
    int compose;
    // The tense in which its auxiliary stands, to be turned into a table row by rang_du_temps.
    int auxiliaire;
};

// The tense names are resolved to indices at compile time, so building a verb compares integers
// only.
constexpr std::array<TempsCompose, TEMPS_COMPOSES.size()> TEMPS_COMPOSES_INDICES = [] {
    std::array<TempsCompose, TEMPS_COMPOSES.size()> indices{};
    for (std::size_t i = 0; i < TEMPS_COMPOSES.size(); ++i) {
        indices[i] = {indice_temps(TEMPS_COMPOSES[i].first), indice_temps(TEMPS_COMPOSES[i].second)};
    }
    return indices;
}();
// Every compound tense is in the catalogue, and both auxiliary tables hold its auxiliary tense.
static_assert(std::all_of(TEMPS_COMPOSES_INDICES.begin(), TEMPS_COMPOSES_INDICES.end(), [](const TempsCompose& t) {
    // construire_temps_composes relies on this check: it converts the row to an unsigned index
    // without testing for -1, which would read far outside the table. A compound tense added with
    // an auxiliary tense that either table lacks stops the build here.
    return t.compose >= 0 && rang_du_temps(AUXILIAIRE_AVOIR, t.auxiliaire) >= 0 && rang_du_temps(AUXILIAIRE_ETRE, t.auxiliaire) >= 0;
}));

// A compound form is the auxiliary in the auxiliary tense, one space and the participle,
// which agrees in number with "être": "ai aimé", "sommes venus".
void construire_temps_composes(Conjugaison& c, std::string_view auxiliaire)
{
    // The agreement is made on two copies, and c.participe itself stays as the simple tenses left
    // it. With "avoir" both copies remain equal to it; with "être", "venu" gives "venu" and
    // "venus".
    std::string singulier = c.participe;
    std::string pluriel = c.participe;
    if (participe_s_accorde(auxiliaire)) {
        accorder_en_nombre(singulier, 'S');
        accorder_en_nombre(pluriel, 'P');
    }
    const auto& table = table_auxiliaire(auxiliaire);
    for (const TempsCompose& tc : TEMPS_COMPOSES_INDICES) {
        const Six& aux = table[static_cast<std::size_t>(rang_du_temps(table, tc.auxiliaire))].formes;
        for (std::size_t i = 0; i < aux.size(); ++i) {
            // A reference into the conjugation: the assignment below overwrites whatever the
            // previous verb left in this slot.
            std::string& f = c.forme(tc.compose, static_cast<int>(i));
            f.assign(aux[i]);
            // This reads the impératif présent, so the simple tenses must already be in `c`.
            // Without the test, the auxiliary's own imperative would be joined to the participle
            // of a verb that has none.
            if (tc.compose == IMPERATIF_PASSE && c.forme(IMPERATIF_PRESENT, static_cast<int>(i)).empty()) {
                f.clear();  // a verb without imperative ("pouvoir") has no impératif passé either
            }
            // Catches both cases, a person the auxiliary table leaves empty and a form cleared
            // just above. Going on would store a space and a participle with no auxiliary.
            if (f.empty()) {
                continue;  // no imperative at this person
            }
            f += ' ';
            // The person's number picks the copy: for "venir", 1S takes "venu" after "suis", 1P
            // takes "venus" after "sommes". Gender is left out, since the subject is not known
            // here.
            f += SIX_PERSONNES[i].nombre == 'P' ? pluriel : singulier;
        }
    }
}

// Stores every key: six persons a tense, the imperative's 2S, 1P, 2P.
void stocker(const Conjugaison& c, Formes& formes)
{
    std::size_t octets = 0;
    for (const std::string& f : c.formes) {
        // The sum is in bytes, not letters, so "é" counts for two in UTF-8.
        octets += f.size();
    }
    formes.reserver(octets);
    for (std::size_t t = 0; t < TOUS_LES_TEMPS.size(); ++t) {
        for (std::size_t i = 0; i < SIX_PERSONNES.size(); ++i) {
            const std::string& f = c.forme(static_cast<int>(t), static_cast<int>(i));
            // An empty form means that the verb lacks it, so no key is defined: "pouvoir" gets
            // none for the imperative.
            if (!f.empty()) {
                formes.definir(TOUS_LES_TEMPS[t], SIX_PERSONNES[i].personne, SIX_PERSONNES[i].nombre, f);
            }
        }
    }
}

// The simple tenses and participle of one verb of the catalogue.
bool conjuguer_temps_simples(const Fiche& f, Conjugaison& c)
{
    // Only this route can fail, when the infinitive is in neither irregular table; groups 1 and 2
    // go by rule and return true.
    if (f.groupe == 3) {
        return conjuguer_irregulier(f.infinitif, c);
    }
    // A pronominal verb is conjugated here as its base verb, without a pronoun. construire_table
    // adds the pronouns once the compound tenses exist.
    const VerbePronominal* pronominal = trouver_pronominal(f.infinitif);
    conjuguer_regulier(pronominal != nullptr ? pronominal->base : f.infinitif, f.groupe, c);
    return true;
}

}  // namespace

// Makes one verb per row, in the order of the rows, and copies the infinitive and auxiliary into
// strings that the verb owns. The steps for a verb depend on each other: simple tenses, compound
// tenses, pronouns, then storage.
std::vector<Verbe> interne::construire_table(std::span<const Fiche> fiches)
{
    std::vector<Verbe> verbes;
    verbes.reserve(fiches.size());
    // One working conjugation serves every row in turn, so each step has to overwrite or clear
    // what the verb before it left there.
    Conjugaison c;
    for (const Fiche& f : fiches) {
        Verbe& v = verbes.emplace_back(Verbe{std::string(f.infinitif), std::string(f.auxiliaire), f.groupe});
        v.h_muet = f.h_muet;
        // After a failed lookup `c` still holds the forms of the previous verb. Skipping the rest
        // keeps them from being stored under this infinitive; the verb itself stays in the table.
        if (!conjuguer_temps_simples(f, c)) {
            continue;  // not in the tables: a verb without forms
        }
        construire_temps_composes(c, f.auxiliaire);
        // The pronouns come after the compound tenses because they stand before the auxiliary, as
        // in "me suis promené", and before stocker, which copies the finished forms into the verb.
        if (const VerbePronominal* pronominal = trouver_pronominal(f.infinitif)) {
            pronominaliser(*pronominal, c);
        }
        stocker(c, v.formes);
    }
    return verbes;
}

std::vector<Verbe> construire_verbes()
{
    // Builds a fresh table at each call; catalogue_verbes is the one that keeps its result.
    return interne::construire_table(FICHES);
}

const std::vector<Verbe>& catalogue_verbes()
{
    // Built once, on the first call, and then shared: later calls return the same vector, so
    // references to its verbs hold for the rest of the program.
    static const std::vector<Verbe> verbes = construire_verbes();
    return verbes;
}

}  // namespace fiches
