// SPDX-License-Identifier: GPL-3.0-or-later
// The sixteen verbs filed in group 3: fourteen verbs given by their principal parts, and
// "être" and "avoir", whose simple tenses are the auxiliary tables themselves.
//
// Principal parts of a verb:
//  - present singular: the indicatif présent 1S, 2S, 3S, whole ("sors", "sors", "sort");
//  - plural stem: présent 1P and 2P, the imparfait, subjonctif présent 1P and 2P (sort-);
//  - ils stem: présent 3P, subjonctif présent 1S, 2S, 3S, 3P (vienn- of "venir");
//  - passé-simple stem and family: passé simple and subjonctif imparfait (v-, family in);
//  - future stem: futur simple and conditionnel présent (viendr-);
//  - past participle.
// The impératif présent copies the présent 1S, 1P and 2P: "couvre", "couvrons", "couvrez".
// Seven exceptional forms then replace the derived ones ("dites", "font", "fassions").
#include "verbes_internes.h"

namespace fiches::interne {

namespace {

enum class Famille { i, in, i_trema };

struct FamillePasseSimple {
    Six passe_simple;
    Six subjonctif_imparfait;
};

// Indexed by Famille. Family ï ("haïr") has a diaeresis where family i has a circumflex.
constexpr FamillePasseSimple FAMILLES[] = {
    /* i  */ {{"is", "is", "it", "îmes", "îtes", "irent"}, {"isse", "isses", "ît", "issions", "issiez", "issent"}},
    /* in */ {{"ins", "ins", "int", "înmes", "întes", "inrent"},
              {"insse", "insses", "înt", "inssions", "inssiez", "inssent"}},
    /* ï  */ {{"ïs", "ïs", "ït", "ïmes", "ïtes", "ïrent"}, {"ïsse", "ïsses", "ït", "ïssions", "ïssiez", "ïssent"}},
};

struct PartiesPrincipales {
    std::string_view infinitif;
    std::array<std::string_view, 3> present_singulier;
    std::string_view radical_pluriel;
    std::string_view radical_ils;
    std::string_view radical_passe_simple;
    Famille famille;
    std::string_view radical_futur;
    std::string_view participe;
};

constexpr PartiesPrincipales VERBES_IRREGULIERS[] = {
    {"sortir", {"sors", "sors", "sort"}, "sort", "sort", "sort", Famille::i, "sortir", "sorti"},
    {"venir", {"viens", "viens", "vient"}, "ven", "vienn", "v", Famille::in, "viendr", "venu"},
    {"haïr", {"hais", "hais", "hait"}, "haïss", "haïss", "ha", Famille::i_trema, "haïr", "haï"},
    {"couvrir", {"couvre", "couvres", "couvre"}, "couvr", "couvr", "couvr", Famille::i, "couvrir", "couvert"},
    {"recouvrir", {"recouvre", "recouvres", "recouvre"}, "recouvr", "recouvr", "recouvr", Famille::i, "recouvrir",
     "recouvert"},
    {"peindre", {"peins", "peins", "peint"}, "peign", "peign", "peign", Famille::i, "peindr", "peint"},
    {"craindre", {"crains", "crains", "craint"}, "craign", "craign", "craign", Famille::i, "craindr", "craint"},
    {"dire", {"dis", "dis", "dit"}, "dis", "dis", "d", Famille::i, "dir", "dit"},
    {"interdire", {"interdis", "interdis", "interdit"}, "interdis", "interdis", "interd", Famille::i, "interdir",
     "interdit"},
    {"faire", {"fais", "fais", "fait"}, "fais", "fass", "f", Famille::i, "fer", "fait"},
    {"rendre", {"rends", "rends", "rend"}, "rend", "rend", "rend", Famille::i, "rendr", "rendu"},
    {"prendre", {"prends", "prends", "prend"}, "pren", "prenn", "pr", Famille::i, "prendr", "pris"},
    {"comprendre", {"comprends", "comprends", "comprend"}, "compren", "comprenn", "compr", Famille::i, "comprendr",
     "compris"},
    {"écrire", {"écris", "écris", "écrit"}, "écriv", "écriv", "écriv", Famille::i, "écrir", "écrit"},
};

// What each form of a simple tense is built on.
enum class Base {
    singulier,     // the present singular form, taken whole
    pluriel,       // plural stem
    ils,           // ils stem
    passe_simple,  // passé-simple stem, with the endings of the verb's family
    futur,         // future stem
};

struct TempsIrregulier {
    NomDeTemps temps;
    std::array<Base, 6> bases;
    Six terminaisons;  // empty for the two tenses that take the family's endings
};

constexpr Base SG = Base::singulier, PL = Base::pluriel, ILS = Base::ils, PS = Base::passe_simple,
               FU = Base::futur;

constexpr TempsIrregulier TEMPS_IRREGULIERS[] = {
    {"indicatif présent",      {SG, SG, SG, PL, PL, ILS},     {"", "", "", "ons", "ez", "ent"}},
    {"indicatif imparfait",    {PL, PL, PL, PL, PL, PL},      {"ais", "ais", "ait", "ions", "iez", "aient"}},
    {"indicatif passé simple", {PS, PS, PS, PS, PS, PS},      {}},
    {"indicatif futur simple", {FU, FU, FU, FU, FU, FU},      {"ai", "as", "a", "ons", "ez", "ont"}},
    {"subjonctif présent",     {ILS, ILS, ILS, PL, PL, ILS},  {"e", "es", "e", "ions", "iez", "ent"}},
    {"subjonctif imparfait",   {PS, PS, PS, PS, PS, PS},      {}},
    {"conditionnel présent",   {FU, FU, FU, FU, FU, FU},      {"ais", "ais", "ait", "ions", "iez", "aient"}},
};

// The only forms that the principal parts do not give.
struct FormeExceptionnelle {
    std::string_view infinitif;
    NomDeTemps temps;
    int personne;  // 0 = 1S … 5 = 3P
    std::string_view forme;
};

constexpr int P1S = 0, P2S = 1, P1P = 3, P2P = 4, P3P = 5;

constexpr int INDICATIF_PRESENT = NomDeTemps("indicatif présent").indice;
constexpr int PASSE_SIMPLE = NomDeTemps("indicatif passé simple").indice;
constexpr int SUBJONCTIF_IMPARFAIT = NomDeTemps("subjonctif imparfait").indice;

constexpr FormeExceptionnelle EXCEPTIONS[] = {
    {"dire", "indicatif présent", P2P, "dites"},
    {"dire", "impératif présent", P2P, "dites"},
    {"faire", "indicatif présent", P2P, "faites"},
    {"faire", "indicatif présent", P3P, "font"},
    {"faire", "subjonctif présent", P1P, "fassions"},
    {"faire", "subjonctif présent", P2P, "fassiez"},
    {"faire", "impératif présent", P2P, "faites"},
};

// "être" and "avoir": the auxiliary tables and their participles.
struct Auxiliaire {
    std::string_view infinitif;
    const std::array<TempsConjugue, 8>& table;
    std::string_view participe;
};

constexpr Auxiliaire AUXILIAIRES[] = {
    {"être", AUXILIAIRE_ETRE, "été"},
    {"avoir", AUXILIAIRE_AVOIR, "eu"},
};

void conjuguer_parties_principales(const PartiesPrincipales& v, Conjugaison& c)
{
    const FamillePasseSimple& famille = FAMILLES[static_cast<int>(v.famille)];
    for (const TempsIrregulier& ligne : TEMPS_IRREGULIERS) {
        const int t = ligne.temps.indice;
        const Six& terminaisons = t == PASSE_SIMPLE ? famille.passe_simple
            : t == SUBJONCTIF_IMPARFAIT             ? famille.subjonctif_imparfait
                                                    : ligne.terminaisons;
        for (int i = 0; i < 6; ++i) {
            const auto k = static_cast<std::size_t>(i);
            std::string& f = c.forme(t, i);
            switch (ligne.bases[k]) {
            case Base::singulier: f = v.present_singulier[k]; break;
            case Base::pluriel: f = v.radical_pluriel; break;
            case Base::ils: f = v.radical_ils; break;
            case Base::passe_simple: f = v.radical_passe_simple; break;
            case Base::futur: f = v.radical_futur; break;
            }
            f += terminaisons[k];
        }
    }
    // the imperative 2S, 1P, 2P are the présent 1S, 1P, 2P: "couvre", but "sors"
    for (int i = 0; i < 6; ++i) {
        c.forme(IMPERATIF_PRESENT, i).clear();
    }
    c.forme(IMPERATIF_PRESENT, P2S) = c.forme(INDICATIF_PRESENT, P1S);
    c.forme(IMPERATIF_PRESENT, P1P) = c.forme(INDICATIF_PRESENT, P1P);
    c.forme(IMPERATIF_PRESENT, P2P) = c.forme(INDICATIF_PRESENT, P2P);

    for (const FormeExceptionnelle& e : EXCEPTIONS) {
        if (e.infinitif == v.infinitif) {
            c.forme(e.temps.indice, e.personne) = e.forme;
        }
    }
    c.participe = v.participe;
}

}  // namespace

bool conjuguer_irregulier(std::string_view infinitif, Conjugaison& c)
{
    for (const Auxiliaire& a : AUXILIAIRES) {
        if (a.infinitif == infinitif) {
            for (const TempsConjugue& tc : a.table) {
                c.copier(tc.temps.indice, tc.formes);
            }
            c.participe = a.participe;
            return true;
        }
    }
    for (const PartiesPrincipales& v : VERBES_IRREGULIERS) {
        if (v.infinitif == infinitif) {
            conjuguer_parties_principales(v, c);
            return true;
        }
    }
    return false;
}

}  // namespace fiches::interne
