// SPDX-License-Identifier: GPL-3.0-or-later
// First group (-er) and second group (-ir): endings, stems and the stem changes of the
// first group. A form is the stem (or the future stem) followed by the ending.
//
// The stem is the infinitive less its last two letters: aim- of "aimer", fin- of "finir".
// The future stem, on which the futur simple and the conditionnel présent are built, is
// the whole infinitive ("aimer-", "finir-"), its stem part changed where the verb's class
// says so ("emploier-", "rappeller-", "préfèrer-"), or a stem of its own ("enverr-").
#include "data/interne/verbes_internes.h"

#include <algorithm>

namespace fiches::interne {

namespace {

enum class Base {
    radical,        // aim-, fin-
    radical_futur,  // aimer-, finir-
};

struct Terminaisons {
    NomDeTemps temps;
    Base base;
    Six terminaisons;
};

// Endings of the first group. The imperative 2S ends in e without s: "aime".
constexpr Terminaisons PREMIER_GROUPE[] = {
    {"indicatif présent",      Base::radical,       {"e", "es", "e", "ons", "ez", "ent"}},
    {"indicatif imparfait",    Base::radical,       {"ais", "ais", "ait", "ions", "iez", "aient"}},
    {"indicatif passé simple", Base::radical,       {"ai", "as", "a", "âmes", "âtes", "èrent"}},
    {"indicatif futur simple", Base::radical_futur, {"ai", "as", "a", "ons", "ez", "ont"}},
    {"subjonctif présent",     Base::radical,       {"e", "es", "e", "ions", "iez", "ent"}},
    {"subjonctif imparfait",   Base::radical,       {"asse", "asses", "ât", "assions", "assiez", "assent"}},
    {"conditionnel présent",   Base::radical_futur, {"ais", "ais", "ait", "ions", "iez", "aient"}},
    {"impératif présent",      Base::radical,       {"", "e", "", "ons", "ez", ""}},
};

// Endings of the second group. The subjonctif imparfait 3S "finît" differs from the passé
// simple 3S "finit" by its circumflex.
constexpr Terminaisons DEUXIEME_GROUPE[] = {
    {"indicatif présent",      Base::radical,       {"is", "is", "it", "issons", "issez", "issent"}},
    {"indicatif imparfait",    Base::radical,       {"issais", "issais", "issait", "issions", "issiez", "issaient"}},
    {"indicatif passé simple", Base::radical,       {"is", "is", "it", "îmes", "îtes", "irent"}},
    {"indicatif futur simple", Base::radical_futur, {"ai", "as", "a", "ons", "ez", "ont"}},
    {"subjonctif présent",     Base::radical,       {"isse", "isses", "isse", "issions", "issiez", "issent"}},
    {"subjonctif imparfait",   Base::radical,       {"isse", "isses", "ît", "issions", "issiez", "issent"}},
    {"conditionnel présent",   Base::radical_futur, {"ais", "ais", "ait", "ions", "iez", "aient"}},
    {"impératif présent",      Base::radical,       {"", "is", "", "issons", "issez", ""}},
};

// A mute ending begins with an unpronounced e: e, es and ent on the stem ("aime",
// "aiment"), and every ending on the future stem, whose final -er carries one ("aimerai").
// "ez" is pronounced.
constexpr std::string_view TERMINAISONS_MUETTES[] = {"e", "es", "ent"};

// Stem-change classes of the first group. A verb in no class keeps its stem in every form.
enum Classe : unsigned {
    EN_CER = 1u << 0,   // c of the stem -> ç before a, â, o: "lançons", "lançais", but "lancions"
    EN_GER = 1u << 1,   // g of the stem -> ge before a, â, o: "nageons", "nageât", but "nagions"
    EN_YER = 1u << 2,   // y of the stem -> i before a mute ending: "emploie", "essaierai"
    EN_ELER = 1u << 3,  // l or t of -eler, -eter doubled before a mute ending: "rappelle",
                        // "rappellerai", "jette", "jetterai"
    EN_E_ER = 1u << 4,  // e of the stem -> è before a mute ending: "promène", "promènerai",
                        // "achète", "lève"
    E_AIGU = 1u << 5,   // last é of the stem -> è before a mute ending of the present:
                        // "préfère"; futur and conditionnel by verb (table below)
    EN_IER = 1u << 6,   // no change: the i of the stem meets the i of ions, iez: "oubliions"
};

struct ClasseVerbe {
    std::string_view infinitif;
    unsigned classes;
};

constexpr ClasseVerbe CLASSES[] = {
    {"agacer", EN_CER},       {"annoncer", EN_CER},   {"lancer", EN_CER},
    {"changer", EN_GER},      {"corriger", EN_GER},   {"déménager", EN_GER},  {"échanger", EN_GER},
    {"encourager", EN_GER},   {"nager", EN_GER},      {"protéger", EN_GER | E_AIGU},
    {"employer", EN_YER},     {"ennuyer", EN_YER},    {"essayer", EN_YER},
    {"appeler", EN_ELER},     {"rappeler", EN_ELER},  // appeler: the base of "s'appeler"
    {"promener", EN_E_ER},                            // the base of "se promener"
    {"célébrer", E_AIGU},     {"compléter", E_AIGU},  {"exagérer", E_AIGU},   {"préférer", E_AIGU},
    {"répéter", E_AIGU},      {"révéler", E_AIGU},
    {"apprécier", EN_IER},    {"colorier", EN_IER},   {"copier", EN_IER},     {"oublier", EN_IER},
    {"prier", EN_IER},        {"remercier", EN_IER},
    // the complement of the command line
    {"commencer", EN_CER},    {"placer", EN_CER},
    {"bouger", EN_GER},       {"manger", EN_GER},     {"ranger", EN_GER},     {"voyager", EN_GER},
    {"envoyer", EN_YER},      {"essuyer", EN_YER},    {"nettoyer", EN_YER},   {"payer", EN_YER},
    {"jeter", EN_ELER},
    {"acheter", EN_E_ER},     {"emmener", EN_E_ER},   {"lever", EN_E_ER},     {"mener", EN_E_ER},
    {"espérer", E_AIGU},
    {"crier", EN_IER},        {"étudier", EN_IER},
};

// The é-stem verbs in the futur simple and the conditionnel présent, where current French
// admits é and è: the accent the table takes, the same in all six persons.
struct AccentDuFutur {
    std::string_view infinitif;
    std::string_view futur;
    std::string_view conditionnel;
};

constexpr AccentDuFutur ACCENTS_DU_FUTUR[] = {
    {"célébrer", "è", "é"},  // "célèbrerai", "célébrerais"
    {"compléter", "è", "é"}, // "complèterai", "compléterais"
    {"exagérer", "è", "è"},
    {"préférer", "è", "è"},
    {"protéger", "é", "é"},  // "protégerai", "protégerais"
    {"répéter", "è", "è"},
    {"révéler", "è", "è"},
    {"espérer", "è", "è"},   // "espèrerai", "espèrerais"
};

// The first-group verbs whose future stem is a stem of its own, for the futur simple and
// the conditionnel présent alike.
struct FuturIrregulier {
    std::string_view infinitif;
    std::string_view radical_futur;
};

constexpr FuturIrregulier FUTURS_IRREGULIERS[] = {
    {"envoyer", "enverr"},  // "enverrai", "enverrais"
};

constexpr unsigned classes_de(std::string_view infinitif)
{
    for (const ClasseVerbe& c : CLASSES) {
        if (c.infinitif == infinitif) {
            return c.classes;
        }
    }
    return 0;
}

constexpr std::string_view futur_irregulier(std::string_view infinitif)
{
    for (const FuturIrregulier& f : FUTURS_IRREGULIERS) {
        if (f.infinitif == infinitif) {
            return f.radical_futur;
        }
    }
    return {};
}

constexpr const AccentDuFutur* accent_du_futur(std::string_view infinitif)
{
    for (const AccentDuFutur& a : ACCENTS_DU_FUTUR) {
        if (a.infinitif == infinitif) {
            return &a;
        }
    }
    return nullptr;
}

// Every é-stem verb says which accent its futur and conditionnel take.
constexpr bool accents_complets()
{
    for (const ClasseVerbe& c : CLASSES) {
        if (((c.classes & E_AIGU) != 0) != (accent_du_futur(c.infinitif) != nullptr)) {
            return false;
        }
    }
    return true;
}
static_assert(accents_complets());

constexpr int FUTUR_SIMPLE = NomDeTemps("indicatif futur simple").indice;

constexpr std::string_view E_GRAVE = "è";
constexpr std::string_view E_AIGU_TEXTE = "é";

bool est_muette(Base base, std::string_view terminaison)
{
    return base == Base::radical_futur
        || std::find(std::begin(TERMINAISONS_MUETTES), std::end(TERMINAISONS_MUETTES), terminaison)
        != std::end(TERMINAISONS_MUETTES);
}

// Endings that begin with a, â or o, on which c and g would sound hard.
bool est_dure(Base base, std::string_view terminaison)
{
    return base == Base::radical
        && (terminaison.starts_with('a') || terminaison.starts_with('o') || terminaison.starts_with("â"));
}

// Changes the stem `r` (already copied) for one form, as the verb's classes say.
void changer_radical(std::string& r, unsigned classes, const AccentDuFutur* accent, const Terminaisons& ligne,
                     std::string_view terminaison)
{
    if (est_dure(ligne.base, terminaison)) {
        if ((classes & EN_CER) != 0) {
            r.replace(r.size() - 1, 1, "ç");
        }
        if ((classes & EN_GER) != 0) {
            r += 'e';
        }
    }
    if (!est_muette(ligne.base, terminaison)) {
        return;
    }
    if ((classes & EN_YER) != 0) {
        r.back() = 'i';
    }
    if ((classes & EN_ELER) != 0) {
        r += r.back();
    }
    if ((classes & EN_E_ER) != 0) {
        r.replace(r.rfind('e'), 1, E_GRAVE);
    }
    if ((classes & E_AIGU) != 0) {
        const bool grave = ligne.base == Base::radical
            || (ligne.temps.indice == FUTUR_SIMPLE ? accent->futur : accent->conditionnel) == E_GRAVE;
        if (grave) {
            r.replace(r.rfind(E_AIGU_TEXTE), E_AIGU_TEXTE.size(), E_GRAVE);
        }
    }
}

}  // namespace

void conjuguer_regulier(std::string_view infinitif, int groupe, Conjugaison& c)
{
    const std::string_view radical = infinitif.substr(0, infinitif.size() - 2);
    const std::string_view fin_infinitif = infinitif.substr(radical.size());  // "er", "ir"
    const unsigned classes = groupe == 1 ? classes_de(infinitif) : 0;
    const AccentDuFutur* accent = accent_du_futur(infinitif);
    const std::string_view radical_futur = groupe == 1 ? futur_irregulier(infinitif) : std::string_view();

    const auto& table = groupe == 1 ? PREMIER_GROUPE : DEUXIEME_GROUPE;
    for (const Terminaisons& ligne : table) {
        const int t = ligne.temps.indice;
        for (int i = 0; i < 6; ++i) {
            const std::string_view terminaison = ligne.terminaisons[static_cast<std::size_t>(i)];
            std::string& f = c.forme(t, i);
            f.clear();
            if (terminaison.empty()) {
                continue;  // the imperative has no 1S, 3S, 3P
            }
            if (ligne.base == Base::radical_futur && !radical_futur.empty()) {
                f += radical_futur;
            } else {
                f += radical;
                changer_radical(f, classes, accent, ligne, terminaison);
                if (ligne.base == Base::radical_futur) {
                    f += fin_infinitif;
                }
            }
            f += terminaison;
        }
    }
    c.participe.assign(radical);
    c.participe += groupe == 1 ? "é" : "i";  // "aimé", "créé"; "fini", "bâti"
}

}  // namespace fiches::interne
