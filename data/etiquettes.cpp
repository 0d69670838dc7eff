// SPDX-License-Identifier: GPL-3.0-or-later
// The tags of the subjects and verbs. A verb takes any subject only where a thing of the
// catalogue (the sun, the rain, the wind, a mountain, stars, a problem, an apple and a
// pear…) reads right as its subject in a pupil's sentence; an animal fits a verb of the
// living (« le chat dort », « les oiseaux volent »); the rest needs a person.
#include "data/etiquettes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace fiches {

namespace {

using enum NatureSujet;

// Decides whether a subject and a verb make a sensible sentence together. One constant table
// classes subject labels as person, animal or thing, and a second gives the least demanding kind
// of subject each infinitive accepts. Both are searched by exact text through one shared template;
// the wrappers that take a whole record replace a missing entry with a cautious default, and the
// final check compares the two classes. The question of open gender stands apart, with its own
// short list of labels. Nothing here changes after compilation, so the calls need no setup or
// order.
constexpr std::pair<std::string_view, NatureSujet> NATURES[] = {
    // the pronouns, "on" and the indefinite pronouns stand for people
    {"je", Personne}, {"tu", Personne}, {"il", Personne}, {"elle", Personne},
    {"nous", Personne}, {"vous", Personne}, {"ils", Personne}, {"elles", Personne},
    {"on", Personne}, {"tout le monde", Personne}, {"quelqu'un", Personne}, {"personne", Personne},
    {"chacun", Personne}, {"chacune", Personne}, {"certains", Personne}, {"certaines", Personne},
    {"plusieurs", Personne}, {"celui-ci", Personne}, {"celle-là", Personne},
    {"moi, Julia, je", Personne}, {"moi, Jules, je", Personne},
    {"mon ami et moi", Personne}, {"mon amie et moi", Personne}, {"toi et lui", Personne},
    {"toi et elle", Personne}, {"lui et elle", Personne},
    // people named by a noun
    {"ma voisine", Personne}, {"mon voisin", Personne}, {"mes voisines", Personne}, {"mes voisins", Personne},
    {"mon père", Personne}, {"ma mère", Personne}, {"le boulanger", Personne}, {"la boulangère", Personne},
    {"l'étudiant", Personne}, {"l'étudiante", Personne}, {"un enfant", Personne}, {"le roi", Personne},
    {"la reine", Personne}, {"les enfants", Personne}, {"les filles", Personne}, {"mes parents", Personne},
    {"tes sœurs", Personne}, {"les professeurs", Personne}, {"quelques femmes", Personne},
    {"Pierre et Paul", Personne}, {"Marie et Julie", Personne}, {"Paul et Marie", Personne},
    {"Lucas", Personne}, {"Emma", Personne}, {"Maxime", Personne}, {"Camille", Personne},
    {"Benjamin", Personne}, {"Chloé", Personne}, {"Samuel", Personne}, {"Sarah", Personne},
    {"Thomas", Personne}, {"Léa", Personne}, {"Louis", Personne},
    {"Jeanne et Pauline", Personne}, {"Thomas et Louis", Personne}, {"Chloé et Benjamin", Personne},
    {"Samuel et Sarah", Personne}, {"Lucas et Emma", Personne}, {"Maxime et Camille", Personne},
    // animals
    {"le chat", Animal}, {"la chatte", Animal}, {"les oiseaux", Animal}, {"les lionnes", Animal},
    {"le chien et la chatte", Animal},
    // things
    {"le soleil", Chose}, {"la pluie", Chose}, {"le vent", Chose}, {"la montagne", Chose},
    {"les ordinateurs", Chose}, {"les étoiles", Chose}, {"le problème", Chose}, {"la solution", Chose},
    {"la pomme et la poire", Chose},
};

// Short names that keep the verb table below readable. The enum has to be spelled out here because
// a bare Personne in this namespace is already the NatureSujet enumerator, a different type from
// what a verb needs.
constexpr auto P = SujetDuVerbe::Personne;
// Admits people and animals but no thing: "dormir" takes "le chat" and refuses "la pluie".
constexpr auto V = SujetDuVerbe::Vivant;
// The widest need, and the only one that lets a thing through, so marking a verb with it also
// opens it to "le problème" or "les ordinateurs".
constexpr auto T = SujetDuVerbe::Tout;

// Every verb of the window's table and of the complement, by infinitive.
constexpr std::pair<std::string_view, SujetDuVerbe> BESOINS[] = {
    // the window's first group
    {"accepter", P}, {"admirer", P}, {"adorer", V}, {"agacer", T}, {"aider", P}, {"aimer", V},
    {"ajouter", P}, {"amuser", V}, {"annoncer", P}, {"apporter", P}, {"apprécier", P}, {"attraper", V},
    {"bavarder", P}, {"bricoler", P}, {"bronzer", P}, {"cacher", V}, {"célébrer", P}, {"changer", T},
    {"chanter", V}, {"chasser", V}, {"collectionner", P}, {"colorier", P}, {"commander", P}, {"comparer", P},
    {"compléter", P}, {"continuer", T}, {"converser", P}, {"copier", P}, {"corriger", P}, {"couper", P},
    {"créer", P}, {"danser", V}, {"décider", P}, {"déménager", P}, {"déposer", P}, {"désirer", P},
    {"dessiner", P}, {"détester", V}, {"développer", P}, {"diner", V}, {"discuter", P}, {"donner", P},
    {"échanger", P}, {"échouer", P}, {"écouter", V}, {"embêter", V}, {"embrasser", P}, {"employer", P},
    {"emprunter", P}, {"enchanter", V}, {"encourager", P}, {"ennuyer", V}, {"enseigner", P}, {"entourer", V},
    {"épouser", P}, {"essayer", P}, {"éviter", V}, {"exagérer", P}, {"excuser", P}, {"exister", T},
    {"expliquer", P}, {"féliciter", P}, {"fermer", P}, {"filmer", P}, {"fonder", P}, {"former", P},
    {"fumer", P}, {"gagner", P}, {"garder", V}, {"gêner", V}, {"guider", P}, {"habiter", V},
    {"ignorer", P}, {"imaginer", P}, {"indiquer", P}, {"intéresser", T}, {"inviter", P}, {"jouer", V},
    {"lancer", P}, {"laver", P}, {"limiter", P}, {"louer", P}, {"montrer", P}, {"nager", V},
    {"noter", P}, {"oublier", P}, {"passer", T}, {"penser", P}, {"porter", V}, {"poser", P},
    {"préférer", V}, {"préparer", P}, {"présenter", P}, {"prêter", P}, {"prier", P}, {"profiter", V},
    {"protéger", V}, {"prouver", P}, {"quitter", V}, {"raconter", P}, {"rappeler", P}, {"recommander", P},
    {"refuser", V}, {"regarder", V}, {"remercier", P}, {"rencontrer", V}, {"répéter", P}, {"réserver", P},
    {"révéler", P}, {"réviser", P}, {"rouler", T}, {"saluer", P}, {"sauver", V}, {"sembler", T},
    {"signer", P}, {"souhaiter", P}, {"téléphoner", P}, {"terminer", P}, {"tirer", V}, {"tourner", T},
    {"traiter", P}, {"transformer", P}, {"traverser", V}, {"utiliser", P}, {"visiter", P}, {"voler", V},
    {"s'appeler", V}, {"se demander", P}, {"se promener", V},
    // the window's second group
    {"accomplir", P}, {"agir", V}, {"applaudir", P}, {"atterrir", V}, {"bâtir", V}, {"blanchir", T},
    {"choisir", V}, {"convertir", P}, {"dégarnir", P}, {"déguérir", P}, {"désobéir", V}, {"établir", P},
    {"finir", T}, {"fleurir", T}, {"fraichir", T}, {"grandir", V}, {"grossir", V}, {"guérir", V},
    {"investir", P}, {"maigrir", V}, {"mincir", V}, {"munir", P}, {"noircir", T}, {"nourrir", V},
    {"obéir", V}, {"punir", P}, {"ralentir", T}, {"réagir", V}, {"réfléchir", P}, {"remplir", P},
    {"réunir", P}, {"réussir", P}, {"rougir", T}, {"vernir", P}, {"vieillir", V},
    {"se réjouir", P},
    // the window's third group
    {"avoir", T}, {"comprendre", V}, {"couvrir", T}, {"craindre", V}, {"dire", P}, {"écrire", P},
    {"être", T}, {"faire", T}, {"haïr", V}, {"interdire", P}, {"peindre", P}, {"prendre", V},
    {"recouvrir", T}, {"rendre", P}, {"sortir", V}, {"venir", T},
    // the complement's first group
    {"acheter", P}, {"appeler", V}, {"bouger", V}, {"chercher", V}, {"commencer", T}, {"crier", V},
    {"emmener", P}, {"envoyer", P}, {"espérer", P}, {"essuyer", P}, {"étudier", P}, {"jeter", P},
    {"lever", P}, {"manger", V}, {"marcher", V}, {"mener", P}, {"nettoyer", P}, {"parler", P},
    {"payer", P}, {"placer", P}, {"pleurer", P}, {"ranger", P}, {"trouver", V}, {"voyager", V},
    {"arriver", T}, {"entrer", V}, {"monter", T}, {"rentrer", V}, {"rester", T}, {"retourner", V},
    {"tomber", T},
    {"s'habiller", P}, {"se coucher", V}, {"se laver", V}, {"se lever", V}, {"se réveiller", V},
    // the complement's third group
    {"apprendre", P}, {"attendre", V}, {"boire", V}, {"conduire", P}, {"connaitre", P}, {"construire", V},
    {"courir", V}, {"croire", P}, {"cueillir", P}, {"devoir", V}, {"dormir", V}, {"entendre", V},
    {"lire", P}, {"mettre", P}, {"offrir", P}, {"ouvrir", P}, {"perdre", V}, {"permettre", P},
    {"pouvoir", V}, {"promettre", P}, {"recevoir", P}, {"répondre", P}, {"revoir", V}, {"rire", P},
    {"savoir", P}, {"sentir", T}, {"servir", P}, {"sourire", P}, {"suivre", V}, {"tenir", V},
    {"vendre", P}, {"vivre", V}, {"voir", V}, {"vouloir", V},
    {"aller", V}, {"descendre", T}, {"devenir", T}, {"mourir", V}, {"naitre", V}, {"partir", V},
    {"revenir", T},
};

// Linear search shared by both tables; the array's length is deduced, so adding a row needs no
// other change. Rows may stand in any order, but if a key were repeated the first row would win.
// The value comes back as a copy, and nullopt keeps "not listed" distinct from every real class.
template <class Valeur, std::size_t N>
std::optional<Valeur> chercher(const std::pair<std::string_view, Valeur> (&table)[N], std::string_view cle)
{
    // The comparison is byte for byte, so accents, case and the apostrophe must match the key.
    // "naitre" is found as a verb of the living, while "naître" is not found at all and would fall
    // back to needing a person.
    const auto* it = std::find_if(std::begin(table), std::end(table), [&](const auto& ligne) { return ligne.first == cle; });
    if (it == std::end(table)) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace

// Leaves a missing label visible to the caller, unlike nature_du_sujet, which hides it behind a
// default.
std::optional<NatureSujet> nature_par_etiquette(std::string_view etiquette)
{
    return chercher(NATURES, etiquette);
}

// The reflexive pronoun is part of the key, so a pronominal verb needs a row of its own: "lever"
// asks for a person, "se lever" accepts any living being.
std::optional<SujetDuVerbe> besoin_par_infinitif(std::string_view infinitif)
{
    return chercher(BESOINS, infinitif);
}

// Goes by the label alone and does not read the record's genre field, which holds a single letter
// even for these subjects.
bool genre_ouvert(const Sujet& s)
{
    // Whole labels are compared, not the words inside them: "Camille" is open but "Maxime et
    // Camille" is not, and "moi, Julia, je" does not match "je". A new subject of open gender must
    // be added here as well as to the table of natures.
    static constexpr std::string_view OUVERTS[] = {"je", "tu", "nous", "vous", "mon amie et moi", "toi et elle",
                                                    "Camille"};
    return std::find(std::begin(OUVERTS), std::end(OUVERTS), s.etiquette) != std::end(OUVERTS);
}

NatureSujet nature_du_sujet(const Sujet& s)
{
    // As a thing, an unlisted label is still accepted by verbs that take any subject, such as
    // "tomber", and refused by the others. A person missing from the table would therefore lose
    // most verbs without any error.
    return nature_par_etiquette(s.etiquette).value_or(NatureSujet::Chose);
}

SujetDuVerbe sujet_du_verbe(const Verbe& v)
{
    // With this default an unlisted verb keeps its human subjects and loses animals and things, so
    // a forgotten row narrows the choice of subjects but never yields an odd sentence with a
    // thing.
    return besoin_par_infinitif(v.infinitif).value_or(SujetDuVerbe::Personne);
}

// Combines the two classes, with either default applied first. An unlisted label with an unlisted
// verb is a thing facing a need for a person, which gives false.
bool sujet_convient(const Sujet& s, const Verbe& v)
{
    // The verb's need is looked up only for animals and things, since a person passes whatever the
    // verb asks.
    switch (nature_du_sujet(s)) {
    case NatureSujet::Personne:
        return true;
    case NatureSujet::Animal:
        // Both wider needs accept an animal: "le chat" passes with "dormir" (living) and "tomber"
        // (any subject), but fails with "parler" (person).
        return sujet_du_verbe(v) != SujetDuVerbe::Personne;
    case NatureSujet::Chose:
        // Equality is required here because a need for a living being is not enough: "le soleil"
        // passes with "tourner" and fails with "danser".
        return sujet_du_verbe(v) == SujetDuVerbe::Tout;
    }
    // Every enumerator returns above, so this is reached only by a value outside the enum's names,
    // and it refuses the subject. A new nature added without its own case would also end here.
    return false;
}

}  // namespace fiches
