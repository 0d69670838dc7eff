// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/transposer.h"

#include "data/etiquettes.h"
#include "data/orthographe.h"
#include "engine/regles.h"
#include "engine/tirage_niveau.h"
#include "texte/texte.h"

#include <algorithm>
#include <any>
#include <array>
#include <optional>

namespace fiches {

namespace {

constexpr std::array<std::string_view, 7> TEMPS_TRANSPOSABLES = {
    "indicatif présent",      "indicatif imparfait",        "indicatif passé simple",   "indicatif futur simple",
    "indicatif passé composé", "indicatif plus-que-parfait", "indicatif futur antérieur",
};

// The changes of tense a class practises, each both ways, by the grade that brings them.
struct PaireDeTemps {
    std::string_view un;
    std::string_view autre;
};
constexpr PaireDeTemps PAIRES[] = {
    // présent, imparfait, futur
    {"indicatif présent", "indicatif futur simple"},
    {"indicatif présent", "indicatif imparfait"},
    {"indicatif imparfait", "indicatif futur simple"},
    // then the passé composé
    {"indicatif présent", "indicatif passé composé"},
    {"indicatif imparfait", "indicatif passé composé"},
    {"indicatif futur simple", "indicatif passé composé"},
    // the passé simple of a told story
    {"indicatif présent", "indicatif passé simple"},
    {"indicatif imparfait", "indicatif passé simple"},
    {"indicatif passé composé", "indicatif passé simple"},
    // an event before another one
    {"indicatif passé composé", "indicatif plus-que-parfait"},
    {"indicatif futur simple", "indicatif futur antérieur"},
};

// The moment of a tense that answers the other sentence's moment: « Aujourd'hui, » facing
// « Autrefois, », « Demain, », and « Ce jour-là, » for the passé composé of a finished event.
std::string_view moment_qui_repond(std::string_view temps)
{
    static constexpr std::pair<std::string_view, std::string_view> MOMENTS[] = {
        {"indicatif présent", "Aujourd'hui, "},
        {"indicatif futur simple", "Demain, "},
        {"indicatif passé composé", "Ce jour-là, "},
    };
    for (const auto& [t, moment] : MOMENTS) {
        if (t == temps) {
            return moment;
        }
    }
    return {};
}

constexpr std::string_view FUTUR_ANTERIEUR = "indicatif futur antérieur";
constexpr std::string_view AVANT_CE_SOIR = " avant ce soir";

bool parmi(std::span<const std::string> liste, std::string_view t)
{
    return std::find(liste.begin(), liste.end(), t) != liste.end();
}

// The sentence rewritten: the other subject, the other tense.
Exercice transpose(const Exercice& ex)
{
    Exercice arrivee = ex;
    arrivee.deux_genres = false;
    if (ex.sujet_transpose != nullptr) {
        arrivee.sujet = ex.sujet_transpose;
    }
    if (!ex.temps_transpose.empty()) {
        arrivee.temps = ex.temps_transpose;
    }
    return arrivee;
}

// The tense of the other sentence of the pair, which each one's moments answer: the
// rewritten one's for the given sentence, the given one's for the rewritten; its own when
// the tense does not change.
std::string_view temps_de_l_autre_phrase(const Exercice& ex, bool donnee)
{
    if (ex.temps_transpose.empty()) {
        return ex.temps;
    }
    return donnee ? std::string_view(ex.temps_transpose) : std::string_view(ex.temps);
}

std::string phrase_entiere(const PartiesCorrection& p)
{
    return p.prefixe + p.reponse + p.suffixe;
}

// "indicatif futur simple" as a class says it after « Réécris »: "au futur simple", "à
// l'imparfait"; "au futur" in cycle 2
std::string au_temps(std::string_view temps, NomsDesTemps noms)
{
    std::string_view nom = nom_du_temps(temps, noms == NomsDesTemps::Classe ? noms : NomsDesTemps::Cycle3);
    constexpr std::string_view indicatif = "indicatif ";
    if (nom.starts_with(indicatif)) {
        nom.remove_prefix(indicatif.size());
    }
    return (commence_par_voyelle(nom) ? "à l'" : "au ") + std::string(nom);
}

// ------------------------------------------------------------------ the draw

// What one line of a sheet is drawn from.
struct Tirage {
    const MatiereDeTirage& matiere;
    Generateur& generateur;
    std::vector<std::string_view> temps;   // the selection's tenses that transpose
    std::vector<const Sujet*> pronoms;     // the pool's personal pronouns
    bool troisieme_exigee = false;         // the line's sentence to write at a third person
};

bool troisieme(const Sujet& s)
{
    return s.personne == 3;
}

// whether the person of `s` may stand at `temps` on this sheet (a grade's passé simple:
// third persons only)
bool personne_permise(const Tirage& t, const Sujet& s, std::string_view temps)
{
    return troisieme(s) || !parmi(t.matiere.regles.temps_troisiemes_personnes, temps);
}

bool temps_du_verbe(const Tirage& t, const Verbe& v, std::string_view temps)
{
    const TempsPermis permis = t.matiere.regles.temps_permis;
    return tient_le_temps(v, temps) && a_des_phrases_au_temps(v, temps) && (permis == nullptr || permis(v, temps));
}

constexpr std::string_view CE_JOUR_LA = "Ce jour-là, ";

// Whether the frame can be told as one day's event (« Ce jour-là, »): the bank says so by
// its taking the passé simple; a state or a slow change (« habiter à la campagne »,
// « vieillir doucement ») does not.
bool un_jour_donne(const Cadre& c, const Exercice& ex)
{
    Exercice passe_simple = ex;
    passe_simple.temps = "indicatif passé simple";
    return cadre_convient(c, passe_simple);
}

// The frames of the verb that read right with both sentences, each with the moments it
// gets facing the other.
std::vector<const Cadre*> cadres_des_deux(const Exercice& ex)
{
    const Exercice arrivee = transpose(ex);
    const bool ce_jour_la = moments_face_a(ex.temps, arrivee.temps).devant == CE_JOUR_LA ||
                            moments_face_a(arrivee.temps, ex.temps).devant == CE_JOUR_LA;
    std::vector<const Cadre*> cadres;
    for (const Cadre* c : cadres_du_verbe(ex.verbe->infinitif)) {
        const bool moment_du_programme = c->phrase.starts_with(MARQUE_SUJET);
        if (cadre_convient(*c, ex) && cadre_convient(*c, arrivee) &&
            (!ce_jour_la || !moment_du_programme || un_jour_donne(*c, ex))) {
            cadres.push_back(c);
        }
    }
    return cadres;
}

// Among candidate lines, one drawn uniformly, with a frame drawn uniformly among those
// that take both of its sentences; none when no candidate has a frame.
std::optional<Exercice> un_des(std::vector<Exercice> candidats, Generateur& generateur)
{
    std::vector<std::pair<Exercice, std::vector<const Cadre*>>> possibles;
    for (Exercice& ex : candidats) {
        if (std::vector<const Cadre*> cadres = cadres_des_deux(ex); !cadres.empty()) {
            possibles.emplace_back(std::move(ex), std::move(cadres));
        }
    }
    if (possibles.empty()) {
        return std::nullopt;
    }
    auto& [ex, cadres] = possibles[choisir(generateur, possibles.size())];
    ex.cadre = cadres[choisir(generateur, cadres.size())];
    return ex;
}

// A line of `verbe` whose tense changes: a pair of tenses drawn, then a subject of the
// pool that some frame takes at both; the next pair while none does.
std::optional<Exercice> changer_le_temps(Tirage& t, const Verbe& verbe)
{
    std::vector<std::pair<std::string_view, std::string_view>> paires;
    for (const PaireDeTemps& p : PAIRES) {
        const bool choisis = std::find(t.temps.begin(), t.temps.end(), p.un) != t.temps.end() &&
                             std::find(t.temps.begin(), t.temps.end(), p.autre) != t.temps.end();
        if (choisis && temps_du_verbe(t, verbe, p.un) && temps_du_verbe(t, verbe, p.autre)) {
            paires.emplace_back(p.un, p.autre);
            paires.emplace_back(p.autre, p.un);
        }
    }
    melanger(paires, t.generateur);
    for (const auto& [de, vers] : paires) {
        std::vector<Exercice> candidats;
        for (const Sujet* s : t.matiere.sujets) {
            // a verb whose form stays (« il punit », présent and passé simple) leaves the
            // pupil only the time word to change
            const auto forme_de = forme(verbe, de, s->personne, s->nombre);
            const bool meme_forme = forme_de && forme_de == forme(verbe, vers, s->personne, s->nombre);
            if (sujet_convient(*s, verbe) && personne_permise(t, *s, de) && personne_permise(t, *s, vers) &&
                (!t.troisieme_exigee || troisieme(*s)) && !meme_forme) {
                Exercice ex{s, &verbe, std::string(de)};
                ex.temps_transpose = std::string(vers);
                candidats.push_back(std::move(ex));
            }
        }
        // the pronouns il, elle, ils, elles one time in three, as on a grade's other sheets,
        // not only noun groups
        std::vector<Exercice> pronoms;
        for (const Exercice& ex : candidats) {
            if (troisieme(*ex.sujet) && std::find(t.pronoms.begin(), t.pronoms.end(), ex.sujet) != t.pronoms.end()) {
                pronoms.push_back(ex);
            }
        }
        if (!pronoms.empty() && choisir(t.generateur, 3) == 0) {
            if (std::optional<Exercice> ex = un_des(std::move(pronoms), t.generateur)) {
                return ex;
            }
        }
        if (std::optional<Exercice> ex = un_des(std::move(candidats), t.generateur)) {
            return ex;
        }
    }
    return std::nullopt;
}

// Whether a sentence shows the subject changed from `a` to `b`: another person or number,
// or another gender where the participle agrees with it (« il est parti » -> « elle est
// partie »).
bool changement_visible(const Sujet& a, const Sujet& b, const Verbe& verbe, std::string_view temps)
{
    if (a.personne != b.personne || a.nombre != b.nombre) {
        return true;
    }
    return a.genre != b.genre && est_temps_compose(temps) && participe_s_accorde(verbe.auxiliaire);
}

// A line of `verbe` whose subject changes: a tense drawn, then a pair of pronouns that
// some frame takes both; the next tense while none does.
std::optional<Exercice> changer_le_sujet(Tirage& t, const Verbe& verbe)
{
    std::vector<std::string_view> temps;
    for (const std::string_view tt : t.temps) {
        if (temps_du_verbe(t, verbe, tt)) {
            temps.push_back(tt);
        }
    }
    melanger(temps, t.generateur);
    for (const std::string_view tt : temps) {
        std::vector<Exercice> candidats;
        for (const Sujet* a : t.pronoms) {
            for (const Sujet* b : t.pronoms) {
                if (sujet_convient(*a, verbe) && sujet_convient(*b, verbe) && personne_permise(t, *a, tt) &&
                    personne_permise(t, *b, tt) && changement_visible(*a, *b, verbe, tt) &&
                    (!t.troisieme_exigee || troisieme(*b))) {
                    Exercice ex{a, &verbe, std::string(tt)};
                    ex.sujet_transpose = b;
                    candidats.push_back(std::move(ex));
                }
            }
        }
        if (std::optional<Exercice> ex = un_des(std::move(candidats), t.generateur)) {
            return ex;
        }
    }
    return std::nullopt;
}

// A list of verbs dealt in turn across a class set: each verb once a round, rounds
// shuffled. A verb that cannot give the line asked waits in its round.
struct Paquet {
    std::vector<const Verbe*> verbes;
    std::vector<std::size_t> ordre;
    std::size_t position = 0;

    explicit Paquet(std::vector<const Verbe*> v) : verbes(std::move(v)), position(verbes.size())
    {
        for (std::size_t i = 0; i < verbes.size(); ++i) {
            ordre.push_back(i);
        }
    }

    // The line of the first verb of the round (of a new round when none is left) that gives
    // one, a verb of `sur_la_fiche` only when `repris`.
    template <typename Ligne>
    std::optional<Exercice> suivant(const std::vector<const Verbe*>& sur_la_fiche, bool repris, Generateur& g,
                                    const Ligne& ligne_de)
    {
        for (int tour = 0; tour < 2 && !ordre.empty(); ++tour) {
            if (position == ordre.size()) {
                melanger(ordre, g);
                position = 0;
            }
            for (std::size_t j = position; j < ordre.size(); ++j) {
                const Verbe* v = verbes[ordre[j]];
                if (!repris && std::find(sur_la_fiche.begin(), sur_la_fiche.end(), v) != sur_la_fiche.end()) {
                    continue;
                }
                if (std::optional<Exercice> ligne = ligne_de(*v)) {
                    std::swap(ordre[position], ordre[j]);
                    ++position;
                    return ligne;
                }
            }
            if (position == 0) {
                return std::nullopt;  // a whole round gives no such line: a new one would not either
            }
            position = ordre.size();
        }
        return std::nullopt;
    }
};

// The selection's verbs that have sentences: the grade's named ones and the others.
struct Paquets {
    Paquet nommes;
    Paquet autres;

    explicit Paquets(const MatiereDeTirage& matiere)
        : nommes(parmi_les_nommes(matiere, true)), autres(parmi_les_nommes(matiere, false))
    {
    }
    static std::vector<const Verbe*> parmi_les_nommes(const MatiereDeTirage& matiere, bool nomme)
    {
        std::vector<const Verbe*> verbes = verbes_connus_du_tirage(matiere.verbes, matiere.regles);
        const std::vector<std::string>& noms = matiere.regles.verbes_nommes;
        std::erase_if(verbes, [&](const Verbe* v) {
            return !a_des_phrases(v->infinitif) ||
                   (std::find(noms.begin(), noms.end(), v->infinitif) != noms.end()) != nomme;
        });
        return verbes;
    }
    bool vide() const { return nommes.verbes.empty() && autres.verbes.empty(); }
};

}  // namespace

std::span<const std::string_view> temps_transposables()
{
    return TEMPS_TRANSPOSABLES;
}

bool se_transpose(std::string_view de, std::string_view vers)
{
    return std::any_of(std::begin(PAIRES), std::end(PAIRES), [&](const PaireDeTemps& p) {
        return (p.un == de && p.autre == vers) || (p.un == vers && p.autre == de);
    });
}

MomentsDeLaPhrase moments_face_a(std::string_view temps, std::string_view autre)
{
    std::string_view devant = moment_devant(temps);
    if (devant.empty() && !moment_devant(autre).empty()) {
        devant = moment_qui_repond(temps);
    }
    const bool avant_ce_soir = temps == FUTUR_ANTERIEUR || (temps == "indicatif futur simple" && autre == FUTUR_ANTERIEUR);
    return {devant, avant_ce_soir ? AVANT_CE_SOIR : std::string_view()};
}

PartiesCorrection phrase_donnee(const Exercice& ex)
{
    Exercice depart = ex;
    depart.deux_genres = false;
    return phrase_corrigee(depart, moments_face_a(ex.temps, temps_de_l_autre_phrase(ex, true)));
}

PartiesCorrection phrase_transposee(const Exercice& ex)
{
    const Exercice arrivee = transpose(ex);
    return phrase_corrigee(arrivee, moments_face_a(arrivee.temps, temps_de_l_autre_phrase(ex, false)));
}

std::string demande_de_transposition(const Exercice& ex, NomsDesTemps noms)
{
    if (ex.sujet_transpose != nullptr) {
        return "Remplace « " + ex.sujet->etiquette + " » par « " + ex.sujet_transpose->etiquette + " ».";
    }
    std::string demande = "Réécris " + au_temps(transpose(ex).temps, noms);
    // a moment the pupil could not guess: the one the rewritten sentence starts with
    const std::string_view avant = moments_face_a(ex.temps, ex.temps_transpose).devant;
    const std::string_view apres = moments_face_a(ex.temps_transpose, ex.temps).devant;
    const bool cadre_sans_moment = ex.cadre != nullptr && ex.cadre->phrase.starts_with(MARQUE_SUJET);
    if (cadre_sans_moment && !apres.empty() && apres != avant) {
        demande += " en commençant par « " + std::string(apres.substr(0, apres.size() - 2)) + " »";
    }
    return demande + ".";
}

std::vector<Exercice> tirer_transposer(const MatiereDeTirage& matiere, Generateur& generateur)
{
    Tirage t{matiere, generateur, {}, {}, false};
    for (const std::string_view temps : TEMPS_TRANSPOSABLES) {
        if (parmi(matiere.temps, temps)) {
            t.temps.push_back(temps);
        }
    }
    // the personal pronouns of the pool, as the catalogue labels them
    std::vector<std::string_view> pronoms;
    for (const Sujet* s : sujets_pronoms()) {
        pronoms.push_back(s->etiquette);
    }
    for (const Sujet* s : matiere.sujets) {
        if (std::find(pronoms.begin(), pronoms.end(), s->etiquette) != pronoms.end()) {
            t.pronoms.push_back(s);
        }
    }
    // a grade's verbs are dealt in turn across its class set; other sheets each deal their own
    if (!matiere.reserve.has_value() || matiere.regles.verbes_nommes.empty()) {
        matiere.reserve = Paquets(matiere);
    }
    Paquets& paquets = std::any_cast<Paquets&>(matiere.reserve);
    if (t.temps.empty() || paquets.vide() || matiere.sujets.empty()) {
        return {};
    }

    // as many sentences as the teacher asks, PHRASES_A_TRANSPOSER by default
    const int nombre = matiere.regles.nombre > 0 ? matiere.regles.nombre : PHRASES_A_TRANSPOSER;
    // a grade's named verbs on the first lines, about as many as on its other sheets; the
    // third persons on half of them, wherever they fall, in cycle 2
    const int nommees = paquets.nommes.verbes.empty()
                            ? 0
                            : (LIGNES_NOMMEES * nombre + NUM_QUESTIONS - 1) / NUM_QUESTIONS;
    const int troisiemes = matiere.regles.troisiemes_d_abord ? (nombre + 1) / 2 : 0;
    const int premiere_troisieme = static_cast<int>(choisir(generateur, nombre - troisiemes + 1));

    std::vector<Exercice> lignes;
    std::vector<const Verbe*> sur_la_fiche;
    const Changement changement = matiere.regles.changement;
    for (int i = 0; i < nombre; ++i) {
        // line by line in turn when both are asked; the other where one cannot be drawn
        const bool temps_d_abord =
            changement == Changement::Temps || (changement == Changement::Mixte && i % 2 == 0);
        const auto ligne_de = [&](const Verbe& verbe) {
            std::optional<Exercice> ligne = temps_d_abord ? changer_le_temps(t, verbe) : changer_le_sujet(t, verbe);
            if (!ligne && changement == Changement::Mixte) {
                ligne = temps_d_abord ? changer_le_sujet(t, verbe) : changer_le_temps(t, verbe);
            }
            return ligne;
        };
        Paquet& premier = i < nommees ? paquets.nommes : paquets.autres;
        Paquet& second = i < nommees ? paquets.autres : paquets.nommes;
        // a verb not yet on the sheet, then one again; the named ones first on their lines
        const auto ligne_des_paquets = [&] {
            std::optional<Exercice> ligne;
            for (const bool repris : {false, true}) {
                for (Paquet* paquet : {&premier, &second}) {
                    if (!ligne) {
                        ligne = paquet->suivant(sur_la_fiche, repris, generateur, ligne_de);
                    }
                }
            }
            return ligne;
        };
        // at a third person where asked, at any where none can be
        t.troisieme_exigee = i >= premiere_troisieme && i < premiere_troisieme + troisiemes;
        std::optional<Exercice> ligne = ligne_des_paquets();
        if (!ligne && t.troisieme_exigee) {
            t.troisieme_exigee = false;
            ligne = ligne_des_paquets();
        }
        if (!ligne) {
            break;
        }
        sur_la_fiche.push_back(ligne->verbe);
        lignes.push_back(std::move(*ligne));
    }
    melanger(lignes, generateur);
    return lignes;
}

Item decrire_transposer(const Exercice& e, int numero, const Presentation& presentation)
{
    const PartiesCorrection donnee = phrase_donnee(e);
    Item item{{phrase_entiere(donnee), "", ""}, {}, phrase_transposee(e), {}, {}, {}};
    item.demande = demande_de_transposition(e, presentation.noms_des_temps);
    const Exercice arrivee = transpose(e);
    item.champs = {
        {"corrige", texte_corrige(item)},
        {"demande", item.demande},
        {"enonce", texte_enonce(item)},
        {"numero", numero},
        {"reponse", item.corrige.reponse},
        {"sujet", e.sujet->etiquette},
        {"sujet_transpose", arrivee.sujet->etiquette},
        {"temps", e.temps},
        {"temps_transpose", arrivee.temps},
        {"verbe", e.verbe->infinitif},
    };
    return item;
}

}  // namespace fiches
