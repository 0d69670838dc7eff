// SPDX-License-Identifier: GPL-3.0-or-later
// The verbs filed in group 3: verbs given by their principal parts (fourteen of the
// catalogue, the others of the complement of the command line), and "être" and "avoir",
// whose simple tenses are the auxiliary tables themselves.
//
// Principal parts of a verb:
//  - present singular: the indicatif présent 1S, 2S, 3S, whole ("sors", "sors", "sort");
//  - plural stem: présent 1P and 2P, the imparfait, subjonctif présent 1P and 2P (sort-);
//  - ils stem: présent 3P, subjonctif présent 1S, 2S, 3S, 3P (vienn- of "venir");
//  - passé-simple stem and family: passé simple and subjonctif imparfait (v-, family in);
//  - future stem: futur simple and conditionnel présent (viendr-);
//  - past participle;
//  - for the few verbs whose subjunctive has a stem of its own: the subjonctif présent
//    stem of 1S, 2S, 3S, 3P (puiss-, veuill-) and, when it differs from the plural
//    stem, that of 1P, 2P (puiss-, sach-).
// The impératif présent copies the présent 1S, 1P and 2P: "couvre", "couvrons", "couvrez".
// A short list of exceptional forms then replaces the derived ones ("dites", "font",
// "vont", "sache"); an exceptional empty form is a form the verb lacks (no imperative
// of "pouvoir").
#include "data/interne/verbes_internes.h"

namespace fiches::interne {

namespace {

enum class Famille { i, in, i_trema, u, a };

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
    /* u  */ {{"us", "us", "ut", "ûmes", "ûtes", "urent"}, {"usse", "usses", "ût", "ussions", "ussiez", "ussent"}},
    /* a  */ {{"ai", "as", "a", "âmes", "âtes", "èrent"}, {"asse", "asses", "ât", "assions", "assiez", "assent"}},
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
    std::string_view radical_subjonctif = {};          // empty: the ils stem
    std::string_view radical_subjonctif_pluriel = {};  // empty: the plural stem
};

constexpr Famille I = Famille::i, IN = Famille::in, U = Famille::u, A = Famille::a;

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
    // the complement of the command line
    {"aller", {"vais", "vas", "va"}, "all", "aill", "all", A, "ir", "allé"},
    {"apprendre", {"apprends", "apprends", "apprend"}, "appren", "apprenn", "appr", I, "apprendr", "appris"},
    {"attendre", {"attends", "attends", "attend"}, "attend", "attend", "attend", I, "attendr", "attendu"},
    {"boire", {"bois", "bois", "boit"}, "buv", "boiv", "b", U, "boir", "bu"},
    {"conduire", {"conduis", "conduis", "conduit"}, "conduis", "conduis", "conduis", I, "conduir", "conduit"},
    {"connaitre", {"connais", "connais", "connait"}, "connaiss", "connaiss", "conn", U, "connaitr", "connu"},
    {"construire", {"construis", "construis", "construit"}, "construis", "construis", "construis", I, "construir",
     "construit"},
    {"courir", {"cours", "cours", "court"}, "cour", "cour", "cour", U, "courr", "couru"},
    {"croire", {"crois", "crois", "croit"}, "croy", "croi", "cr", U, "croir", "cru"},
    {"cueillir", {"cueille", "cueilles", "cueille"}, "cueill", "cueill", "cueill", I, "cueiller", "cueilli"},
    {"descendre", {"descends", "descends", "descend"}, "descend", "descend", "descend", I, "descendr", "descendu"},
    {"devenir", {"deviens", "deviens", "devient"}, "deven", "devienn", "dev", IN, "deviendr", "devenu"},
    {"devoir", {"dois", "dois", "doit"}, "dev", "doiv", "d", U, "devr", "dû"},
    {"dormir", {"dors", "dors", "dort"}, "dorm", "dorm", "dorm", I, "dormir", "dormi"},
    {"entendre", {"entends", "entends", "entend"}, "entend", "entend", "entend", I, "entendr", "entendu"},
    {"lire", {"lis", "lis", "lit"}, "lis", "lis", "l", U, "lir", "lu"},
    {"mettre", {"mets", "mets", "met"}, "mett", "mett", "m", I, "mettr", "mis"},
    {"mourir", {"meurs", "meurs", "meurt"}, "mour", "meur", "mour", U, "mourr", "mort"},
    {"naitre", {"nais", "nais", "nait"}, "naiss", "naiss", "naqu", I, "naitr", "né"},
    {"offrir", {"offre", "offres", "offre"}, "offr", "offr", "offr", I, "offrir", "offert"},
    {"ouvrir", {"ouvre", "ouvres", "ouvre"}, "ouvr", "ouvr", "ouvr", I, "ouvrir", "ouvert"},
    {"partir", {"pars", "pars", "part"}, "part", "part", "part", I, "partir", "parti"},
    {"perdre", {"perds", "perds", "perd"}, "perd", "perd", "perd", I, "perdr", "perdu"},
    {"permettre", {"permets", "permets", "permet"}, "permett", "permett", "perm", I, "permettr", "permis"},
    {"pouvoir", {"peux", "peux", "peut"}, "pouv", "peuv", "p", U, "pourr", "pu", "puiss", "puiss"},
    {"promettre", {"promets", "promets", "promet"}, "promett", "promett", "prom", I, "promettr", "promis"},
    {"recevoir", {"reçois", "reçois", "reçoit"}, "recev", "reçoiv", "reç", U, "recevr", "reçu"},
    {"répondre", {"réponds", "réponds", "répond"}, "répond", "répond", "répond", I, "répondr", "répondu"},
    {"revenir", {"reviens", "reviens", "revient"}, "reven", "revienn", "rev", IN, "reviendr", "revenu"},
    {"revoir", {"revois", "revois", "revoit"}, "revoy", "revoi", "rev", I, "reverr", "revu"},
    {"rire", {"ris", "ris", "rit"}, "ri", "ri", "r", I, "rir", "ri"},
    {"savoir", {"sais", "sais", "sait"}, "sav", "sav", "s", U, "saur", "su", "sach", "sach"},
    {"sentir", {"sens", "sens", "sent"}, "sent", "sent", "sent", I, "sentir", "senti"},
    {"servir", {"sers", "sers", "sert"}, "serv", "serv", "serv", I, "servir", "servi"},
    {"sourire", {"souris", "souris", "sourit"}, "souri", "souri", "sour", I, "sourir", "souri"},
    {"suivre", {"suis", "suis", "suit"}, "suiv", "suiv", "suiv", I, "suivr", "suivi"},
    {"tenir", {"tiens", "tiens", "tient"}, "ten", "tienn", "t", IN, "tiendr", "tenu"},
    {"vendre", {"vends", "vends", "vend"}, "vend", "vend", "vend", I, "vendr", "vendu"},
    {"vivre", {"vis", "vis", "vit"}, "viv", "viv", "véc", U, "vivr", "vécu"},
    {"voir", {"vois", "vois", "voit"}, "voy", "voi", "v", I, "verr", "vu"},
    {"vouloir", {"veux", "veux", "veut"}, "voul", "veul", "voul", U, "voudr", "voulu", "veuill"},
};

// What each form of a simple tense is built on.
enum class Base {
    singulier,     // the present singular form, taken whole
    pluriel,       // plural stem
    ils,           // ils stem
    passe_simple,  // passé-simple stem, with the endings of the verb's family
    futur,         // future stem
    subjonctif,    // subjunctive stem, or the ils stem
    subjonctif_pluriel,  // subjunctive stem of 1P, 2P, or the plural stem
};

struct TempsIrregulier {
    NomDeTemps temps;
    std::array<Base, 6> bases;
    Six terminaisons;  // empty for the two tenses that take the family's endings
};

constexpr Base SG = Base::singulier, PL = Base::pluriel, ILS = Base::ils, PS = Base::passe_simple,
               FU = Base::futur, SJ = Base::subjonctif, SJP = Base::subjonctif_pluriel;

constexpr TempsIrregulier TEMPS_IRREGULIERS[] = {
    {"indicatif présent",      {SG, SG, SG, PL, PL, ILS},     {"", "", "", "ons", "ez", "ent"}},
    {"indicatif imparfait",    {PL, PL, PL, PL, PL, PL},      {"ais", "ais", "ait", "ions", "iez", "aient"}},
    {"indicatif passé simple", {PS, PS, PS, PS, PS, PS},      {}},
    {"indicatif futur simple", {FU, FU, FU, FU, FU, FU},      {"ai", "as", "a", "ons", "ez", "ont"}},
    {"subjonctif présent",     {SJ, SJ, SJ, SJP, SJP, SJ},    {"e", "es", "e", "ions", "iez", "ent"}},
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
    {"aller", "indicatif présent", P3P, "vont"},
    {"aller", "impératif présent", P2S, "va"},
    {"pouvoir", "impératif présent", P2S, ""},
    {"pouvoir", "impératif présent", P1P, ""},
    {"pouvoir", "impératif présent", P2P, ""},
    {"savoir", "impératif présent", P2S, "sache"},
    {"savoir", "impératif présent", P1P, "sachons"},
    {"savoir", "impératif présent", P2P, "sachez"},
    {"vouloir", "impératif présent", P2S, "veuille"},
    {"vouloir", "impératif présent", P1P, "veuillons"},
    {"vouloir", "impératif présent", P2P, "veuillez"},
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
            case Base::subjonctif:
                f = v.radical_subjonctif.empty() ? v.radical_ils : v.radical_subjonctif;
                break;
            case Base::subjonctif_pluriel:
                f = v.radical_subjonctif_pluriel.empty() ? v.radical_pluriel : v.radical_subjonctif_pluriel;
                break;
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
