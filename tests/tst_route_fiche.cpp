// SPDX-License-Identifier: GPL-3.0-or-later
// The road of a sheet that the window and `fiches` share: the checks and their texts,
// the proposed name and the title, the drawing of a class set, the reasons of a failed
// write, and the names suggested for a name typed wrong.
#include "route/noms_proches.h"
#include "tests/outils_essai.h"
#include "route/json.h"
#include "route/requete.h"
#include "fichier/ecriture_sure.h"
#include "route/route_fiche.h"
#include "worksheet/sortie_pdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <variant>

namespace fiches {
namespace {

namespace fs = std::filesystem;

// The smallest selection that passes the checks, for tests that need a valid one but do not look
// at what is drawn.
const std::vector<std::string> UN_VERBE = {"aimer"};
const std::vector<std::string> UN_TEMPS = {"indicatif présent"};

TEST(RouteFiche, ControlesDansL_OrdreEtLeursTextes)
{
    struct Cas {
        std::vector<std::string> verbes, temps;
        std::optional<Echec> echec;
    };
    const Cas cas[] = {
        {{}, {}, Echec::AucunVerbe},  // nothing at all: the verbs are checked first
        {{}, UN_TEMPS, Echec::AucunVerbe},
        {UN_VERBE, {}, Echec::AucunTemps},
        {UN_VERBE, UN_TEMPS, std::nullopt},
    };
    for (const Cas& c : cas) {
        // The sizes are enough to name a failing row, as the four rows are the four combinations
        // of empty and filled lists.
        EXPECT_EQ(verifier_selection(c.verbes, c.temps), c.echec) << c.verbes.size() << ' ' << c.temps.size();
    }

    struct Texte {
        Echec echec;
        std::string_view titre, texte;
    };
    // Two failures share the title "Erreur", so a caller that has to tell them apart must use the
    // `Echec` value and not the title.
    const Texte textes[] = {
        {Echec::AucunVerbe, "Aucun verbe", "Veuillez sélectionner au moins un verbe."},
        {Echec::AucunTemps, "Aucun temps", "Veuillez sélectionner au moins un temps de conjugaison."},
        {Echec::AucunExercice, "Erreur", "Impossible de générer les exercices (vérifiez vos sélections)."},
        {Echec::EcritureImpossible, "Erreur", "Impossible de créer le fichier PDF."},
    };
    for (const Texte& t : textes) {
        EXPECT_EQ(message_echec(t.echec).titre, t.titre);
        EXPECT_EQ(message_echec(t.echec).texte, t.texte);
    }
}

TEST(RouteFiche, NomProposeEtTitreDeLaFiche)
{
    // The proposed name and the title start from the same typed text but follow different rules:
    // the name has to be usable as a file name, while the title is printed on the page.
    struct Cas {
        std::string_view saisi;
        std::string_view nom;
        std::string_view titre;  // of a sheet saved under the proposed name
    };
    const Cas cas[] = {
        {"", "fiche_conjugaison.pdf", "fiche_conjugaison"},
        {" \t\u00A0 ", "fiche_conjugaison.pdf", "fiche_conjugaison"},  // no-break space is white space too
        {"  Le futur  ", "Le futur.pdf", "Le futur"},
        {"Révision : présent", "Révision _ présent.pdf", "Révision : présent"},  // only the name is made safe
        {"a/b", "a_b.pdf", "a/b"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(nom_propose(c.saisi), c.nom) << c.saisi;
        // The title needs the path as well as the typed text. When the text is blank, the title is
        // the file name without its extension: "" proposes "fiche_conjugaison.pdf", which gives
        // "fiche_conjugaison". When it is not, the path has no say: "a/b" stays "a/b" although the
        // file is "a_b.pdf".
        EXPECT_EQ(titre_de_fiche(c.saisi, nom_propose(c.saisi)), c.titre) << c.saisi;
    }
}

// The characters a title loses on the page, and the line that names them; a title that
// folds whole, or a blank one whose file stem prints, loses none.
TEST(RouteFiche, CaracteresRemplacesEtLeurMessage)
{
    struct Cas {
        std::string_view titre;
        std::string_view chemin;
        std::string_view message;  // empty: nothing replaced
    };
    // Each lost character is named once, in the order of first appearance: "a ≠ b 😀 ≠" gives ≠
    // then 😀. The path counts only when the title is blank, so "x ≤ 3" saved as "a ≠ b.pdf"
    // reports ≤ alone. Codes are padded to four hexadecimal digits, as in U+0001, and grow when
    // needed, as in U+10FFFD.
    const Cas cas[] = {
        {"Le présent\u202F: 6ᵉ, ﬁn", "f.pdf", ""},
        {"élève, cœur, s’asseoir €", "f.pdf", ""},
        {"a ≠ b 😀 ≠", "f.pdf", "caractères remplacés par « ? » : ≠ 😀"},
        {"", "/tmp/fiche ≤ 3.pdf", "caractères remplacés par « ? » : ≤"},  // the title is the file's stem
        {"x ≤ 3", "/tmp/a ≠ b.pdf", "caractères remplacés par « ? » : ≤"},
        // what shows nothing by itself is named by its code
        {"e\u0301t\u200Ee\x01", "f.pdf", "caractères remplacés par « ? » : U+0301 U+200E U+0001"},
        {"\U000E0041\U0010FFFD", "f.pdf", "caractères remplacés par « ? » : U+E0041 U+10FFFD"},
    };
    for (const Cas& c : cas) {
        const std::vector<char32_t> remplaces = caracteres_remplaces(c.titre, c.chemin);
        EXPECT_EQ(remplaces.empty(), c.message.empty()) << c.titre;
        // The wording is asked for only when there is something to name. A list wrongly empty, or
        // wrongly filled, is already caught by the comparison above.
        if (!remplaces.empty()) {
            EXPECT_EQ(message_remplaces(remplaces), c.message) << c.titre;
        }
    }
}

TEST(RouteFiche, TirageD_UnJeuDeClasse)
{
    // A fixed seed makes the draw repeatable, so the count of distinct sheets below cannot pass on
    // one run and fail on the next.
    Generateur g(42);
    const auto pages = tirer_fiches({"aimer", "finir", "être"}, {"indicatif imparfait", "subjonctif présent"}, true,
                                    30, g);
    ASSERT_EQ(pages.size(), 30u);
    // With the pronoun flag set to true, the draw must stay within these labels; longer subjects
    // such as "moi, Julia, je" are out.
    const std::set<std::string> pronoms = {"je", "tu", "il", "elle", "nous", "vous", "ils", "elles"};
    // The keys are lists, so the order of the questions counts: two copies with the same questions
    // in another order are two different sheets.
    std::set<std::vector<std::string>> distinctes;
    for (const auto& page : pages) {
        EXPECT_EQ(page.genre, Genre::Conjuguer);
        // Every copy must be full, even from a choice as narrow as three verbs and two tenses.
        ASSERT_EQ(page.exercices.size(), NUM_QUESTIONS);
        std::vector<std::string> lignes;
        for (const Exercice& e : page.exercices) {
            EXPECT_TRUE(pronoms.contains(e.sujet->etiquette)) << e.sujet->etiquette;
            // The key is made of the texts and not of the pointers held by the exercise. The bar
            // keeps the three fields apart, so that two different questions cannot run together
            // into the same string.
            lignes.push_back(e.sujet->etiquette + '|' + e.verbe->infinitif + '|' + e.temps);
        }
        distinctes.insert(lignes);
    }
    EXPECT_EQ(distinctes.size(), 30u);  // each copy its own draw

    Generateur h(42);
    // A verb outside the table leaves nothing to draw from. The result is then an empty set, not
    // three empty sheets, and a caller can test it with `empty()`.
    EXPECT_TRUE(tirer_fiches({"zozoter"}, UN_TEMPS, false, 3, h).empty());
}

// ------------------------------------------------------------------ reasons of a failed write

class EcritureFiches : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number in the name keeps two runs at the same moment out of each other's
        // folder. Within one run the tests share the name, which works because `TearDown` removes
        // the folder before the next `SetUp` creates it again.
        dossier = fs::temp_directory_path() / ("route_fiche_" + std::to_string(::getpid()));
        fs::create_directories(dossier);
        Generateur g(1);
        // A single copy is drawn, which is why the PDF written at the end of the first test must
        // have one page.
        pages = tirer_fiches(UN_VERBE, UN_TEMPS, false, 1, g);
    }
    void TearDown() override { fs::remove_all(dossier); }

    fs::path dossier;
    JeuDeFiches pages;
};

TEST_F(EcritureFiches, ChaqueEchecASaRaisonEnFrancais)
{
    // The stream is a temporary: it is closed at the end of this statement, so the file is
    // complete on disk before the first case runs.
    std::ofstream(dossier / "fichier") << "un fichier";
    fs::create_directories(dossier / "un dossier");
    struct Cas {
        std::string nom;
        std::string chemin;
        std::errc code;
        std::string_view raison;
    };
    // Each target is wrong in a different way, so each reason is reached by a real attempt to
    // write. The name of 300 letters goes past the 255 bytes that common Linux file systems allow.
    // "/dev/null" could be opened and written to, yet it must be refused, because it is not an
    // ordinary file.
    const Cas cas[] = {
        {"dossier absent", (dossier / "absent/fiche.pdf").string(), std::errc::no_such_file_or_directory,
         "dossier introuvable"},
        {"un fichier au lieu d'un dossier", (dossier / "fichier/fiche.pdf").string(), std::errc::not_a_directory,
         "un élément du chemin n'est pas un dossier"},
        {"un dossier pour cible", (dossier / "un dossier").string(), std::errc::is_a_directory, "c'est un dossier"},
        {"un périphérique pour cible", "/dev/null", std::errc::invalid_argument, "ce n'est pas un fichier ordinaire"},
        {"nom trop long", (dossier / std::string(300, 'a')).string(), std::errc::filename_too_long, "nom trop long"},
    };
    for (const Cas& c : cas) {
        const std::error_code erreur = ecrire_fiches(c.chemin, pages, "");
        // Two `std::error_code` values are equal when both number and category match. The writer
        // must therefore return these failures in the generic category; the same number in the
        // system category would fail here.
        EXPECT_EQ(erreur, std::make_error_code(c.code)) << c.nom << ": " << erreur.message();
        EXPECT_EQ(raison_ecriture(erreur), c.raison) << c.nom;
    }
    // The message is made of three parts: the general text of `Echec::EcritureImpossible`, the
    // path, then the reason after " : ".
    EXPECT_EQ(message_ecriture("/x/fiche.pdf", std::make_error_code(std::errc::no_such_file_or_directory)),
              "Impossible de créer le fichier PDF. /x/fiche.pdf : dossier introuvable");
    // what stood there is untouched, and nothing was left beside it
    std::set<std::string> noms;
    // The names go into a set because a directory is listed in no fixed order. A temporary file
    // left by one of the failed writes would appear as an extra name.
    for (const auto& entree : fs::directory_iterator(dossier)) {
        noms.insert(entree.path().filename().string());
    }
    EXPECT_EQ(noms, (std::set<std::string>{"fichier", "un dossier"}));
    EXPECT_TRUE(fs::is_empty(dossier / "un dossier"));

    // An `std::error_code` converts to false when there is no error, so EXPECT_FALSE means that
    // the write succeeded. It also shows that the failed attempts left `pages` fit for use.
    EXPECT_FALSE(ecrire_fiches((dossier / "fiche.pdf").string(), pages, ""));
    EXPECT_EQ(essai::pages_pdf((dossier / "fiche.pdf").string()), 1);
}

TEST_F(EcritureFiches, DossierImmuableOuDisquePlein)
{
    // The hostile folders are prepared only where the system tests are enabled; elsewhere the test
    // is reported as skipped and not as passed.
    if (!essai::essais_systeme()) {
        GTEST_SKIP() << essai::SANS_ESSAIS_SYSTEME;
    }
    essai::pour_chaque_dossier_hostile(dossier, [&](const essai::DossierHostile& hostile) {
        const std::error_code erreur = ecrire_fiches(hostile.fichier(), pages, "");
        // One body serves both kinds of folder, so either error is accepted. The comparison is
        // with `std::errc`, a condition, which matches equivalent codes from the system category
        // too, unlike the comparison of two codes in the test above.
        EXPECT_TRUE(erreur == std::errc::operation_not_permitted || erreur == std::errc::no_space_on_device)
            << erreur.message();
        EXPECT_TRUE(raison_ecriture(erreur) == "opération non permise" ||
                    raison_ecriture(erreur) == "plus de place sur le disque")
            << raison_ecriture(erreur);
        // A failed write must also leave the folder as it was, whichever of the two errors stopped
        // it.
        EXPECT_TRUE(hostile.intact());
    });
}

TEST(RouteFiche, RaisonsSansEcriture)
{
    struct Cas {
        // `ErreurEcriture` values can stand here beside the standard codes because they convert to
        // `std::error_code`.
        std::error_code erreur;
        std::string raison;
    };
    // These reasons are checked from codes built by hand, with no disk involved. EDQUOT is given
    // by number because `std::errc` has no name for it. A code without a wording still yields a
    // usable text: 9999 gives "erreur système n° 9999", and 9 in the program's own category gives
    // that category's name and the number. The category must thus be looked at along with the
    // number.
    const Cas cas[] = {
        {std::make_error_code(std::errc::read_only_file_system), "système de fichiers en lecture seule"},
        {std::make_error_code(std::errc::permission_denied), "permission refusée"},
        {std::make_error_code(std::errc::no_space_on_device), "plus de place sur le disque"},
        {std::error_code(EDQUOT, std::system_category()), "quota de disque dépassé"},
        {std::make_error_code(std::errc::resource_unavailable_try_again),
         "fichier retenu par un autre programme (bail ou verrou)"},
        {std::make_error_code(std::errc::file_exists),
         "un autre programme a mis un fichier à ce nom pendant l'enregistrement ; il est laissé tel quel"},
        {ErreurEcriture::DossierNonModifiable,
         "dossier non modifiable : le fichier est remplacé en entier, son dossier doit donc être modifiable"},
        {ErreurEcriture::FichierDisparu, "le fichier a disparu pendant l'enregistrement"},
        {ErreurEcriture::FichierDAutrui,
         "fichier d'un autre utilisateur dans un dossier partagé : le système interdit de le remplacer"},
        {std::error_code(9999, std::generic_category()), "erreur système n° 9999"},
        {std::error_code(9, categorie_ecriture()), "erreur inattendue (fiches.ecriture 9)"},
        {erreur_rendu(), "le PDF n'a pas pu être produit"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(raison_ecriture(c.erreur), c.raison) << c.erreur.message();
    }
}

// ------------------------------------------------------------------ names typed wrong

TEST(NomsProches, Repliement)
{
    // Folding turns a name into a form fit for comparison. "  indicatif   plus-que-parfait " loses
    // its outer blanks, its inner runs shrink to one space and its hyphens become spaces, giving
    // "indicatif plus que parfait". An accent goes whether it is part of the letter or a combining
    // mark after it, a ligature opens into two letters, and the curly apostrophe becomes the
    // straight one.
    const std::pair<std::string_view, std::string_view> cas[] = {
        {"Être", "etre"},
        {"e\u0302tre", "etre"},  // combining circumflex
        {"sœurs", "soeurs"},
        {"s’appeler", "s'appeler"},
        {"  indicatif   plus-que-parfait ", "indicatif plus que parfait"},
        {"ÇA ÿ Æ ß", "ca y ae ss"},
    };
    for (const auto& [nom, replie] : cas) {
        EXPECT_EQ(replier(nom), replie) << nom;
    }
}

TEST(NomsProches, Suggestions)
{
    const std::vector<std::string_view> temps(TOUS_LES_TEMPS.begin(), TOUS_LES_TEMPS.end());
    std::vector<std::string_view> verbes;
    for (const Verbe& v : VERBES) {
        verbes.push_back(v.infinitif);
    }
    // Suggestions come back in the order of the catalogue passed in, so the verbs are sorted first
    // to give that order a meaning.
    std::sort(verbes.begin(), verbes.end());
    using Noms = std::vector<std::string_view>;
    struct Cas {
        std::string_view saisi;
        // A reference, not a copy: `temps` and `verbes` must outlive the table and must not be
        // changed while it is in use.
        const std::vector<std::string_view>& catalogue;
        Noms proches;
    };
    // The groups go from the strictest match to the loosest. "etre" stops at the first with "être"
    // alone. "present" matches by word and is cut at three names, which leaves out "impératif
    // présent". "avior" has no such match and reaches "avoir" by swapping i and o, counted as one
    // edit. Text that is empty or near nothing yields an empty list.
    const Cas cas[] = {
        // 1. equal once accents and case are folded
        {"etre", verbes, {"être"}},
        {"ETRE", verbes, {"être"}},
        {"indicatif present", temps, {"indicatif présent"}},
        {"s’appeler", verbes, {"s'appeler"}},
        // 2. every typed word is (or begins) a word of the name; at most three, in catalogue order
        {"present", temps, {"indicatif présent", "subjonctif présent", "conditionnel présent"}},
        {"passe compose", temps, {"indicatif passé composé"}},
        {"plus que parfait", temps, {"indicatif plus-que-parfait", "subjonctif plus-que-parfait"}},
        {"futur", temps, {"indicatif futur simple", "indicatif futur antérieur"}},
        {"imperatif", temps, {"impératif présent", "impératif passé"}},
        {"appeler", verbes, {"s'appeler"}},
        {"promener", verbes, {"se promener"}},
        // 3. the fewest edits away, and only those
        {"chanterr", verbes, {"chanter"}},
        {"aimmer", verbes, {"aimer"}},
        {"finnir", verbes, {"finir"}},
        {"indicatif imparfiat", temps, {"indicatif imparfait"}},
        // two neighbours swapped: one edit, within reach of a short name
        {"avior", verbes, {"avoir"}},
        {"ifnir", verbes, {"finir"}},
        // nothing near
        {"xyz", verbes, {}},
        {"", temps, {}},
        {"e", temps, {}},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(noms_proches(c.saisi, c.catalogue), c.proches) << c.saisi;
    }
}

TEST(NomsProches, VouliezVousDire)
{
    using Noms = std::vector<std::string_view>;
    // No names give an empty text, not a question without an answer.
    EXPECT_EQ(vouliez_vous_dire(Noms{}), "");
    EXPECT_EQ(vouliez_vous_dire(Noms{"être"}), "Vouliez-vous dire \"être\" ?");
    EXPECT_EQ(vouliez_vous_dire(Noms{"a", "b"}), "Vouliez-vous dire \"a\" ou \"b\" ?");
    // Commas separate the names except before the last, which takes "ou".
    EXPECT_EQ(vouliez_vous_dire(Noms{"a", "b", "c"}), "Vouliez-vous dire \"a\", \"b\" ou \"c\" ?");
    // The quotation marks are arguments, and the spaces inside « and » belong to them: the
    // function adds none of its own.
    EXPECT_EQ(vouliez_vous_dire(Noms{"--verbes", "--temps"}, "« ", " »"),
              "Vouliez-vous dire « --verbes » ou « --temps » ?");
}

// A request as a front receives it, checked: every value read as people type it, every
// mistake said in the order of the fields, and a request that holds what it asked for.
TEST(Requete, ExamenDesValeursEtDesNoms)
{
    struct Cas {
        const char* nom;
        Requete requete;
        // No value means that the request must be accepted.
        std::optional<Refus::Nature> refus;
        std::vector<std::string> messages;
    };
    // Starts from a valid request and applies one change, so that a refusal can come from nothing
    // but the fields the row touches. The row with neither verb nor tense cannot use it, since
    // this base has both.
    const auto avec = [](auto&& changer) {
        Requete r{.verbes = {"aimer"}, .temps = {"indicatif présent"}};
        changer(r);
        return r;
    };
    // The bounds are tested on both sides. 200 copies pass and 201 do not. The seed
    // 18446744073709551615 is the largest value of 64 bits; one more must be refused and not wrap
    // round to 0. A verb list of " , " holds no name and counts as empty: with a tense chosen
    // there is nothing to do, whereas with both lists empty it is a usage error.
    const std::vector<Cas> cas = {
        {"valide", avec([](Requete&) {}), std::nullopt, {}},
        {"copies : 200", avec([](Requete& r) { r.copies = " +200 "; }), std::nullopt, {}},
        {"copies : 0", avec([](Requete& r) { r.copies = "0"; }), Refus::Nature::Usage,
         {"nombre de copies invalide : \"0\" (de 1 à 200)."}},
        {"copies : 201", avec([](Requete& r) { r.copies = "201"; }), Refus::Nature::Usage,
         {"nombre de copies invalide : \"201\" (de 1 à 200)."}},
        {"copies : 1e2", avec([](Requete& r) { r.copies = "1e2"; }), Refus::Nature::Usage,
         {"nombre de copies invalide : \"1e2\" (de 1 à 200)."}},
        {"graine : la plus grande", avec([](Requete& r) { r.graine = "18446744073709551615"; }), std::nullopt, {}},
        {"graine : trop grande", avec([](Requete& r) { r.graine = "18446744073709551616"; }), Refus::Nature::Usage,
         {"graine invalide : \"18446744073709551616\" (un entier positif est attendu)."}},
        {"graine : négative", avec([](Requete& r) { r.graine = "-1"; }), Refus::Nature::Usage,
         {"graine invalide : \"-1\" (un entier positif est attendu)."}},
        // all unknown names together, groups and verbs before tenses
        {"noms inconnus", avec([](Requete& r) {
             // One entry may hold several names separated by commas. "indicatif présent" is known,
             // so "present" alone is reported.
             r.temps = {"present, indicatif présent"};
             r.verbes = {"etre"};
             // The fields are filled in the reverse of the order expected in the messages, which
             // must follow the check and not the filling.
             r.groupes = {"4", "1er"};
         }),
         Refus::Nature::NomInconnu,
         {"groupe inconnu : \"4\" (groupes possibles : 1, 2, 3).",
          "groupe inconnu : \"1er\" (groupes possibles : 1, 2, 3). Vouliez-vous dire \"1\" ?",
          "verbe inconnu : \"etre\". Vouliez-vous dire \"être\" ?",
          "temps inconnu : \"present\". Vouliez-vous dire \"indicatif présent\", \"subjonctif présent\" ou "
          "\"conditionnel présent\" ?"}},
        {"rien de proche", avec([](Requete& r) { r.verbes = {"xyzzy"}; }), Refus::Nature::NomInconnu,
         {"verbe inconnu : \"xyzzy\". « fiches verbes » donne la liste."}},
        {"aucun verbe", avec([](Requete& r) { r.verbes = {" , "}; }), Refus::Nature::RienAFaire,
         {"Veuillez sélectionner au moins un verbe."}},
        {"aucun temps", avec([](Requete& r) { r.temps = {}; }), Refus::Nature::RienAFaire,
         {"Veuillez sélectionner au moins un temps de conjugaison."}},
        // nothing asked for: a request misread, both choices named
        {"ni verbe ni temps", Requete{.titre = "Révisions"}, Refus::Nature::Usage,
         {"Veuillez sélectionner au moins un verbe.", "Veuillez sélectionner au moins un temps de conjugaison."}},
    };
    for (const Cas& c : cas) {
        const std::variant<Demande, Refus> examen = examiner(c.requete);
        if (!c.refus) {
            EXPECT_TRUE(std::holds_alternative<Demande>(examen)) << c.nom;
            continue;
        }
        // `get_if` gives null when the request was accepted; the ASSERT below stops the test
        // before that pointer is used.
        const Refus* refus = std::get_if<Refus>(&examen);
        ASSERT_NE(refus, nullptr) << c.nom;
        // `c.refus` has a value here, because the rows without one left the loop at `continue`.
        EXPECT_EQ(refus->nature, *c.refus) << c.nom;
        EXPECT_EQ(refus->messages, c.messages) << c.nom;
    }
}

TEST(Requete, LaDemandeTientCeQuiEstDemande)
{
    // The repeats are deliberate: "2" and " 2 " are one group, and "impératif présent" is asked
    // for twice, first and last. The fields are named in the order in which the structure declares
    // them, as C++ requires.
    const Requete r{.groupes = {"2", " 2 "},
                    .verbes = {"s’appeler,être", "avoir"},
                    .temps = {"impératif présent", "indicatif présent,impératif présent"},
                    .pronoms = true,
                    .titre = "Révisions",
                    .copies = "3",
                    .graine = "7"};
    const auto examen = examiner(r);
    ASSERT_TRUE(std::holds_alternative<Demande>(examen));
    // A reference into `examen`, which must stay alive as long as `d` is used.
    const Demande& d = std::get<Demande>(examen);
    // code-point order, each verb once: the group's verbs and the named ones, "être" last
    EXPECT_TRUE(std::is_sorted(d.verbes.begin(), d.verbes.end()));
    // `adjacent_find` sees equal neighbours only, so it proves the absence of duplicates because
    // the list is sorted.
    EXPECT_EQ(std::adjacent_find(d.verbes.begin(), d.verbes.end()), d.verbes.end());
    // In UTF-8 the first byte of "ê" is greater than any ASCII letter, which puts "être" after the
    // verbs in plain letters.
    EXPECT_EQ(d.verbes.back(), "être");
    // Typed with a curly apostrophe, found under the catalogue's spelling with a straight one.
    EXPECT_NE(std::find(d.verbes.begin(), d.verbes.end(), "s'appeler"), d.verbes.end());
    // Nobody named this verb: it comes from group 2.
    EXPECT_NE(std::find(d.verbes.begin(), d.verbes.end(), "finir"), d.verbes.end());
    EXPECT_EQ(d.temps, (std::vector<std::string>{"indicatif présent", "impératif présent"}));  // catalogue order
    EXPECT_TRUE(d.pronoms);
    EXPECT_EQ(d.copies, 3);
    EXPECT_EQ(d.graine, 7u);
    EXPECT_EQ(d.titre, "Révisions");

    // a seed gives the same sheets again; each copy is its own draw, on the pronouns alone
    const auto pages = tirer_demande(d);
    ASSERT_EQ(pages.size(), 3u);
    // The second draw starts again from the seed kept in the request, so nothing left over from
    // the first may influence it. Comparing the JSON texts compares subjects, verbs and tenses at
    // once.
    EXPECT_EQ(exercices_json(pages, d.titre), exercices_json(tirer_demande(d), d.titre));
    EXPECT_NE(exercices_json({pages[0]}, d.titre), exercices_json({pages[1]}, d.titre));
    for (const Fiche& page : pages) {
        for (const Exercice& e : page.exercices) {
            // The size is in bytes, and "elles", the longest pronoun, has five; a subject such as
            // "moi, Julia, je" would exceed it.
            EXPECT_LE(e.sujet->etiquette.size(), 5u) << e.sujet->etiquette;  // je … elles
        }
    }
}

// The number of sheets a value of copies asks for, read in one place for every front (the
// server's queues take it from the request checked): blanks around it and a "+" in front
// let through, anything else but digits refused, and the count from 1 to COPIES_MAX.
TEST(Requete, NombreDeCopies)
{
    // A field left out means one copy, but a field sent empty is refused. Zeros in front are
    // ignored, so "0200" is 200. One "+" may lead, not two, and the full-width digit U+FF12 is no
    // digit here. A number too long for any integer type is refused like the others, without
    // overflowing.
    const struct {
        std::optional<std::string> saisi;
        std::optional<int> copies;  // none: refused
    } cas[] = {
        {std::nullopt, 1}, {"1", 1},      {"30", 30},         {" 200", 200},     {"+200", 200},
        {"0200", 200},     {" +7 ", 7},   {"200 ", 200},      {"", std::nullopt}, {" ", std::nullopt},
        {"0", std::nullopt}, {"201", std::nullopt}, {"2000", std::nullopt}, {"+", std::nullopt},
        {"-1", std::nullopt}, {"2 0", std::nullopt}, {"++2", std::nullopt}, {"abc", std::nullopt},
        {"\uFF12", std::nullopt}, {"99999999999999999999999", std::nullopt},
    };
    for (const auto& c : cas) {
        const std::string nom = c.saisi ? "\"" + *c.saisi + "\"" : "aucune";
        // The verb and the tense are valid, so `copies` is the one field that can cause a refusal.
        Requete r{.verbes = {"aimer"}, .temps = {"indicatif présent"}};
        r.copies = c.saisi;
        const std::variant<Demande, Refus> examen = examiner(r);
        if (c.copies) {
            ASSERT_TRUE(std::holds_alternative<Demande>(examen)) << nom;
            EXPECT_EQ(std::get<Demande>(examen).copies, *c.copies) << nom;
        } else {
            ASSERT_TRUE(std::holds_alternative<Refus>(examen)) << nom;
            // The message quotes the value as typed, blanks included: " " comes back as a space
            // between quotes. `c.saisi` has a value in this branch, as the one row without it
            // expects a copy count.
            EXPECT_EQ(std::get<Refus>(examen).messages,
                      std::vector<std::string>{"nombre de copies invalide : \"" + *c.saisi + "\" (de 1 à 200)."})
                << nom;
        }
    }
}

TEST(Requete, ElementsDesListes)
{
    // Each entry is cut at its commas, and each piece trimmed at both ends and dropped if nothing
    // is left. " ,aller," thus yields "aller" alone, while the space inside "se promener" is kept.
    // The order of typing is preserved.
    EXPECT_EQ(elements({"être, avoir", "", " ,aller,", "se promener"}),
              (std::vector<std::string>{"être", "avoir", "aller", "se promener"}));
}

}  // namespace
}  // namespace fiches
