// SPDX-License-Identifier: GPL-3.0-or-later
// fiches-web: its answers in-process (the routes), the server on loopback in this process
// (every answer as a browser gets it, the log), then the program itself on loopback
// (memory, slow and idle clients, floods, signals). Every loop is bounded.
#include "web/formulaire.h"
#include "web/html.h"
#include "route/niveaux.h"
#include "tests/outils_essai.h"
#include "route/route_fiche.h"
#include "web/routes.h"
#include "web/serveur.h"

#include "data/donnees_conjugaison.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cctype>
#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <string_view>
#include <thread>

namespace fiches {
namespace {

using essai::DossierTemporaire;
using essai::Execution;

// The command-line program's path, taken from a macro. fiche_cli() runs it with the same choices
// as a web request, and its PDF and JSON are the reference the web answers must equal byte for
// byte.
const std::string FICHES = FICHES_EXE;
// Processus hands this to execv() as it stands, and execv() does not search PATH, so the macro
// must hold a usable path and not a bare program name.
const std::string FICHES_WEB = FICHES_WEB_EXE;

// Pairs sharing a name are all kept, in the order written: {"groupes", "1"} followed by
// {"groupes", "2,3"} stays two fields, as a browser sends several ticked boxes. The tests on
// repeated fields depend on it.
Champs champs(std::initializer_list<std::pair<const std::string, std::string>> liste)
{
    return Champs(liste);
}

// Enough for a request to be accepted: verbs from one group and one tense. It holds no seed, so
// two draws from it may differ; a test that compares two sheets has to add "graine" first, as
// TelechargerEnregistreLeFichier does.
const Champs SELECTION = champs({{"groupes", "1"}, {"temps", "indicatif présent"}});

// ------------------------------------------------------------------ the form

TEST(Formulaire, OffreTousLesChoixChacunAvecSonEtiquette)
{
    // repondre() is called directly, without a socket or a server, so what fails here lies in the
    // route or in the page and not in the transport.
    const Reponse r = repondre("/", {});
    EXPECT_EQ(r.statut, 200);
    EXPECT_EQ(r.type, "text/html; charset=utf-8");
    EXPECT_NE(r.corps.find("<html lang=\"fr\">"), std::string::npos);
    // every verb of the table the request checks, and every tense, as a box
    const auto compter = [&](const std::string& motif) {
        const std::regex re(motif);
        // A default-constructed sregex_iterator is the end marker, so the distance is the number
        // of matches that do not overlap. It is signed, hence the casts to long of the sizes it is
        // compared with.
        return std::distance(std::sregex_iterator(r.corps.begin(), r.corps.end(), re), std::sregex_iterator());
    };
    // The expected count comes from the verb table itself. A verb added to the table but missing
    // from the form breaks the equality, and so does a box shown twice; no number has to be
    // updated here.
    EXPECT_EQ(compter(R"(name="verbes")"), static_cast<long>(verbes_connus().size()));
    EXPECT_EQ(compter(R"(name="temps")"), static_cast<long>(TOUS_LES_TEMPS.size()));
    EXPECT_EQ(compter(R"(name="groupes")"), 3);
    for (std::string_view temps : TOUS_LES_TEMPS) {
        EXPECT_NE(r.corps.find("value=\"" + std::string(temps) + "\""), std::string::npos) << temps;
    }
    for (const char* champ : {"tous-les-temps", "pronoms", "titre", "copies", "graine", "exercice", "corrige_a_part",
                              "noir_et_blanc"}) {
        EXPECT_NE(r.corps.find("name=\"" + std::string(champ) + "\""), std::string::npos) << champ;
    }
    // sentences are a kind, not a box beside the kinds
    EXPECT_EQ(r.corps.find("name=\"phrases\""), std::string::npos);
    // every kind of sheet, today's chosen
    for (const GenreDeFiche& g : genres_de_fiche()) {
        // The closing quote is part of the text sought, so a kind whose name begins another's
        // cannot be taken for it. What follows tells the state: ">" at once means not selected, "
        // selected>" means chosen, which is expected of Genre::Conjuguer alone when the request
        // names no kind.
        const std::string option = "<option value=\"" + std::string(g.nom) + "\"";
        EXPECT_NE(r.corps.find(option + (g.genre == Genre::Conjuguer ? " selected>" : ">")), std::string::npos) << g.nom;
    }
    // every control has its label
    const std::regex controle(R"re(<(input|select)[^>]*\bid="([^"]+)")re");
    // Counted as the loop runs, because the loop alone proves little: if the markup changed so
    // that the pattern matched nothing, it would pass without checking one label. The bound of 200
    // after it rules that out. A control without an id, such as the hidden cases-du-niveau field,
    // is not matched.
    long controles = 0;
    for (auto it = std::sregex_iterator(r.corps.begin(), r.corps.end(), controle); it != std::sregex_iterator();
         ++it, ++controles) {
        EXPECT_NE(r.corps.find("<label for=\"" + (*it)[2].str() + "\">"), std::string::npos) << (*it)[2];
    }
    EXPECT_GT(controles, 200);
    // a plain GET form, and nothing from another site
    EXPECT_NE(r.corps.find(R"(<form method="get" action="apercu">)"), std::string::npos);
    // An absolute address and one that borrows the page's scheme both contain "//", so its absence
    // covers the two at once. It also means that an inline script or a comment holding "//" would
    // fail this test.
    EXPECT_EQ(r.corps.find("//"), std::string::npos);
}

// The form in a teacher's words, the verbs under their groups' headings, and the ways the
// keyboard takes past the list lead to places that exist.
TEST(Formulaire, LesMotsDUnEnseignant)
{
    // The fragments below are compared as exact markup, attributes and their order included.
    // Reordering the attributes of a label or a button fails the test even if a browser would show
    // the same page.
    const std::string page = repondre("/", {}).corps;
    for (const char* texte : {"<label for=\"graine\">Numéro de tirage (facultatif) : le même numéro redonne la même fiche</label>",
                              "<p class=\"condition\" id=\"envoi\" tabindex=\"-1\">Choisissez un niveau, ou des verbes "
                              "et des temps plus bas.</p>",
                              "<label for=\"personne-2S\">2e personne du singulier (tu)</label>",
                              "<button type=\"submit\">Voir la fiche</button>"}) {
        EXPECT_NE(page.find(texte), std::string::npos) << texte;
    }
    EXPECT_EQ(page.find("Graine"), std::string::npos);
    // the JSON after the buttons a teacher uses
    EXPECT_GT(page.find("formaction=\"exercices.json\""), page.find("formaction=\"fiche.pdf\""));
    for (const char* cible : {"envoi", "choix-des-temps"}) {
        EXPECT_NE(page.find("href=\"#" + std::string(cible) + "\""), std::string::npos) << cible;
        EXPECT_NE(page.find("id=\"" + std::string(cible) + "\""), std::string::npos) << cible;
    }
    // each group's verbs after its heading, in the group's own set of boxes
    std::size_t debut = 0;
    // The search for a heading starts at the heading before it, so the groups must also appear in
    // the order 1, 2, 3; a page with group 3 ahead of group 2 stops at the ASSERT.
    for (int g = 1; g <= 3; ++g) {
        const std::string n = std::to_string(g);
        const std::size_t ici =
            page.find("<div class=\"groupe-verbes\" role=\"group\" aria-labelledby=\"titre-groupe-" + n + "\">", debut);
        ASSERT_NE(ici, std::string::npos) << g;
        // The end of a group is the next group's heading. The third has none after it, so its end
        // is the run of three closing tags that shuts the nested blocks; another level of nesting
        // in the page means changing this text.
        const std::size_t fin = g < 3 ? page.find("titre-groupe-" + std::to_string(g + 1), ici) : page.find("</div>\n</div>\n</div>", ici);
        for (const auto& [infinitif, verbe] : verbes_connus()) {
            // The search begins at the previous group's heading, not at this one. A verb of group
            // 2 wrongly listed under group 1 is therefore found before `ici` and fails, where a
            // search from `ici` might have missed it. An absent verb gives npos, which is not
            // below `fin`, and fails too.
            const std::size_t v = page.find("value=\"" + echapper_html(infinitif) + "\"", debut);
            if (verbe->groupe == g) {
                EXPECT_TRUE(v > ici && v < fin) << infinitif << " hors du " << n << "e groupe";
            }
        }
        debut = ici;
    }
}

// The request mixes the ways a choice can reach the form: a comma list for the groups, a
// typographic apostrophe in a verb, a title with characters that HTML reserves, and the older
// "phrases" box. The page must show each of them as its own control would hold it.
TEST(Formulaire, GardeLesChoixDeLaRequete)
{
    const Reponse r = repondre("/", champs({{"groupes", "2,3"},
                                           {"verbes", "s’appeler"},
                                           {"temps", "indicatif imparfait"},
                                           {"pronoms", "1"},
                                           {"phrases", "1"},
                                           {"titre", "Révision \"<b>\""},
                                           {"copies", "30"},
                                           {"graine", "7"},
                                           {"corrige_a_part", "1"}}));
    const auto coche = [&](const std::string& valeur) {
        const std::size_t i = r.corps.find("value=\"" + valeur + "\"");
        // The offset steps over value=" (7 bytes), the value and its closing quote (1 byte), hence
        // size + 8. The 9 bytes of " checked>" must follow at once. Sizes are in bytes, which
        // suits accented values since the page is searched as bytes as well.
        return i != std::string::npos && r.corps.compare(i + valeur.size() + 8, 9, " checked>") == 0;
    };
    // One field, "2,3", has to tick two boxes, and the box for group 1 must stay clear: the check
    // compares presence with the expected state, so a box ticked too many fails as a missing one
    // does.
    for (const auto& [groupe, coche_attendu] : {std::pair{"1", false}, {"2", true}, {"3", true}}) {
        EXPECT_EQ(r.corps.find(std::string("name=\"groupes\" value=\"") + groupe + "\" checked>") != std::string::npos,
                  coche_attendu)
            << groupe;
    }
    // The request wrote s’appeler with a curly apostrophe; the box ticked is the table's
    // s'appeler, whose straight apostrophe the page writes as &#39;. The two spellings must lead
    // to the same verb.
    EXPECT_TRUE(coche("s&#39;appeler"));
    EXPECT_TRUE(coche("indicatif imparfait"));
    EXPECT_FALSE(coche("indicatif présent"));
    EXPECT_NE(r.corps.find(R"(name="pronoms" value="1" checked>)"), std::string::npos);
    // an older address's box of sentences chooses the kind
    EXPECT_NE(r.corps.find(R"(<option value="phrases" selected>)"), std::string::npos);
    EXPECT_NE(r.corps.find(R"(name="corrige_a_part" value="1" checked>)"), std::string::npos);
    // noir_et_blanc was not sent, and ">" straight after the value shows its box unticked. Without
    // this line, a form that ticked both printing boxes whenever one was asked for would pass.
    EXPECT_NE(r.corps.find(R"(name="noir_et_blanc" value="1">)"), std::string::npos);
    EXPECT_NE(r.corps.find(R"(value="Révision &quot;&lt;b&gt;&quot;")"), std::string::npos);
    EXPECT_NE(r.corps.find(R"(name="copies" min="1" max="200" value="30")"), std::string::npos);
    EXPECT_NE(r.corps.find(R"(name="graine" inputmode="numeric" value="7")"), std::string::npos);
}

TEST(Formulaire, RequeteDesChamps)
{
    // repeated fields and comma lists alike; a decomposed accent composed; empty fields none
    const Requete r = requete_de(champs({{"groupes", "1"},
                                         {"groupes", "2,3"},
                                         {"verbes", "e\xCC\x82tre"},
                                         {"tous-les-temps", "1"},
                                         {"pronoms", "0"},
                                         {"titre", "Le pre\xCC\x81sent"},
                                         {"copies", ""},
                                         {"graine", "12"},
                                         {"corrige_a_part", "1"},
                                         {"noir_et_blanc", "0"}}));
    // The comma list comes out unsplit: requete_de() gathers fields and leaves "2,3" as one entry.
    // Splitting it belongs to the code that uses the request, as the ticked boxes 2 and 3 of the
    // previous test show.
    EXPECT_EQ(r.groupes, (std::vector<std::string>{"1", "2,3"}));
    // Sent as e followed by the two bytes CC 82 (a combining circumflex), read back as the single
    // letter ê, bytes C3 AA. When adding such a case, mind that a hexadecimal escape swallows any
    // hexadecimal digit after it: \x82 may be followed by t, not by a letter from a to f.
    EXPECT_EQ(r.verbes, (std::vector<std::string>{"être"}));
    EXPECT_TRUE(r.tous_les_temps);
    // "0" sent for a yes-or-no field means no, like a field left out; the presence of the name is
    // not enough to turn the option on.
    EXPECT_FALSE(r.pronoms);
    EXPECT_FALSE(r.phrases);
    EXPECT_TRUE(requete_de(champs({{"phrases", "1"}})).phrases);
    EXPECT_EQ(r.titre, "Le présent");
    // "copies" was sent with nothing in it and counts as not given, which is what a browser
    // submits for a number field left blank. The request then falls back on its default of one
    // sheet, as the admission test below shows.
    EXPECT_FALSE(r.copies);
    EXPECT_EQ(r.graine, "12");
    EXPECT_TRUE(r.corrige_a_part);
    EXPECT_FALSE(r.noir_et_blanc);
}

// ------------------------------------------------------------------ the sheets

// The same sheet from fiches, written to the file `nom` of the folder (which titles a sheet
// without a title): its exit, and its JSON.
Execution fiche_cli(const DossierTemporaire& dossier, const std::string& nom, std::vector<std::string> options)
{
    // The options come by value and are copied between the subcommand and the output file. With
    // "--json" among them a single run gives both results: the exercises on standard output, in
    // `sortie`, and the PDF in the folder. Callers check `code` before using either.
    std::vector<std::string> argv = {FICHES, "fiche"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.insert(argv.end(), {"-o", dossier / nom});
    return essai::executer(argv);
}

TEST(Fiche, LesMemesOctetsQueFichesPourLaMemeGraine)
{
    DossierTemporaire dossier;
    const Reponse r = repondre("/fiche.pdf", champs({{"groupes", "1"},
                                                     {"temps", "indicatif présent,indicatif imparfait"},
                                                     {"titre", "Le présent"},
                                                     {"graine", "7"}}));
    ASSERT_EQ(r.statut, 200);
    EXPECT_EQ(r.type, "application/pdf");
    // The name is given twice: a plain ASCII form with the accent dropped, and the full form in
    // UTF-8 with percent escapes, where é is %C3%A9 and a space is %20. ".pdf" is added to the
    // title.
    EXPECT_EQ(r.disposition, "inline; filename=\"Le present.pdf\"; filename*=UTF-8''Le%20pr%C3%A9sent.pdf");
    const Execution cli = fiche_cli(dossier, "cli.pdf", {"--groupes", "1", "--temps", "indicatif présent,indicatif imparfait",
                                              "--titre", "Le présent", "--graine", "7"});
    ASSERT_EQ(cli.code, 0) << cli.erreurs;
    // Compared inside EXPECT_TRUE and not with EXPECT_EQ, so that a difference does not print two
    // binary PDFs into the test's output. The other comparisons of PDFs in these tests do the
    // same.
    EXPECT_TRUE(r.corps == essai::lire_fichier(dossier / "cli.pdf"));
    // the link gives the same sheet again; another seed another sheet
    EXPECT_TRUE(repondre("/fiche.pdf", champs({{"groupes", "1"},
                                             {"temps", "indicatif présent"},
                                             {"temps", "indicatif imparfait"},
                                             {"titre", "Le présent"},
                                             {"graine", "7"}}))
                    .corps == r.corps);
}

// Every kind of sheet, from the form's field and from --exercice: the same PDF and the same
// JSON for the same seed; "conjuguer" named is today's sheet, byte for byte.
TEST(Fiche, ChaqueGenreLesMemesOctetsQueFiches)
{
    DossierTemporaire dossier;
    // The reference for a request that names no kind. The last check of the loop compares the PDF
    // of each kind with it, so the copies, seed, grade and title here must stay the same as those
    // of `c` below.
    const Reponse sans_genre =
        repondre("/fiche.pdf", champs({{"niveau", "CE2"}, {"copies", "2"}, {"graine", "9"}, {"titre", "Révisions"}}));
    for (const GenreDeFiche& g : genres_de_fiche()) {
        const std::string genre(g.nom);
        // each kind plain, and with the keys apart in black and white
        for (const bool imprimee : {false, true}) {
            Champs c = champs(
                {{"exercice", genre}, {"niveau", "CE2"}, {"copies", "2"}, {"graine", "9"}, {"titre", "Révisions"}});
            // The same choices as `c` in the program's own words; the two lists must change
            // together. "--json" adds the exercises on standard output, so one run serves both the
            // PDF and the JSON comparisons.
            std::vector<std::string> arguments = {"--exercice", genre, "--niveau", "CE2", "--copies", "2",
                                                  "--graine", "9", "--titre", "Révisions", "--json"};
            if (imprimee) {
                c.emplace("corrige_a_part", "1");
                c.emplace("noir_et_blanc", "1");
                arguments.insert(arguments.end(), {"--corrige-a-part", "--noir-et-blanc"});
            }
            const std::string nom = genre + (imprimee ? ", corrigés à part en noir et blanc" : "");
            const Reponse pdf = repondre("/fiche.pdf", c);
            const Reponse json = repondre("/exercices.json", c);
            ASSERT_EQ(pdf.statut, 200) << nom << pdf.corps;
            ASSERT_EQ(json.statut, 200) << nom << json.corps;
            // The plain and the black-and-white variants write to the same file, one after the
            // other. That works because the file is read back before the next run replaces it.
            const Execution cli = fiche_cli(dossier, genre + ".pdf", arguments);
            ASSERT_EQ(cli.code, 0) << cli.erreurs;
            EXPECT_TRUE(pdf.corps == essai::lire_fichier(dossier / (genre + ".pdf"))) << nom;
            EXPECT_EQ(json.corps, cli.sortie) << nom;
            EXPECT_NE(json.corps.find("\"exercice\": \"" + genre + "\""), std::string::npos) << nom;
            // An equality between two truths, so it tests both ways: the plain "conjuguer" sheet
            // must equal the one without a kind, and any other kind, or the printing options, must
            // give different bytes. An "exercice" field that was ignored would fail here.
            EXPECT_EQ(pdf.corps == sans_genre.corps, genre == "conjuguer" && !imprimee) << nom;
        }
    }
}

// The printing options of the form print as fiches prints them, one sheet or a class set:
// the same bytes for the same seed; the exercises, and their JSON, are those of the same
// request printed without them.
TEST(Fiche, ImpressionCommeFiches)
{
    // One printing choice written twice: `champs` as the form sends it, `options` as the command
    // line takes it. The loop adds each to the same base request and expects equal PDFs.
    struct Cas {
        const char* nom;
        std::vector<std::pair<std::string, std::string>> champs;
        std::vector<std::string> options;
    };
    const Cas cas[] = {
        {"corrigés à part", {{"corrige_a_part", "1"}}, {"--corrige-a-part"}},
        {"noir et blanc", {{"noir_et_blanc", "1"}}, {"--noir-et-blanc"}},
        {"les deux", {{"corrige_a_part", "1"}, {"noir_et_blanc", "1"}}, {"--corrige-a-part", "--noir-et-blanc"}},
    };
    DossierTemporaire dossier;
    for (const char* copies : {"1", "5"}) {
        const Champs base = champs({{"groupes", "1,3"}, {"tous-les-temps", "1"}, {"copies", copies}, {"graine", "31"}, {"titre", "Révisions"}});
        // The run without printing options, made once for each number of copies. Its PDF is what
        // the options must change, and its JSON is what they must leave alone.
        const Execution sans = fiche_cli(dossier, "sans.pdf",
                                         {"--groupes", "1,3", "--tous-les-temps", "--copies", copies, "--graine", "31", "--titre", "Révisions", "--json"});
        ASSERT_EQ(sans.code, 0) << sans.erreurs;
        for (const Cas& c : cas) {
            Champs demande = base;
            std::vector<std::string> options = {"--groupes", "1,3", "--tous-les-temps", "--copies", copies, "--graine", "31",
                                                "--titre", "Révisions"};
            for (const auto& champ : c.champs) {
                // Added to a copy of `base`, so one case does not pass its fields on to the next:
                // "les deux" gets both options because it lists them, not because the two cases
                // before it ran.
                demande.insert(champ);
            }
            options.insert(options.end(), c.options.begin(), c.options.end());
            const Reponse pdf = repondre("/fiche.pdf", demande);
            ASSERT_EQ(pdf.statut, 200) << c.nom;
            const Execution cli = fiche_cli(dossier, "cli.pdf", options);
            ASSERT_EQ(cli.code, 0) << c.nom << " : " << cli.erreurs;
            const std::string attendu = essai::lire_fichier(dossier / "cli.pdf");
            EXPECT_TRUE(pdf.corps == attendu) << c.nom << ", " << copies << " fiche(s)";
            // Without this, both programs could ignore the option and still agree with each other.
            // The printed sheet has to differ from the plain one.
            EXPECT_FALSE(attendu == essai::lire_fichier(dossier / "sans.pdf")) << c.nom;
            // The printing fields are in this request, yet the JSON must be the plain run's, which
            // shows that they change neither the draw nor its order.
            EXPECT_EQ(repondre("/exercices.json", demande).corps, sans.sortie) << c.nom;
        }
    }
}

// A set of three sheets from one seed, read back from the PDF itself: the number of pages and the
// "1/3" marks come from tools that open the file, not from the answer's own headers.
TEST(Fiche, UneSerieNumeroteePourLaClasse)
{
    DossierTemporaire dossier;
    const Reponse r = repondre("/fiche.pdf", champs({{"groupes", "2"},
                                                     {"tous-les-temps", "1"},
                                                     {"copies", "3"},
                                                     {"graine", "5"},
                                                     {"titre", ""}}));
    ASSERT_EQ(r.statut, 200);
    // no title: named and titled by its kind, as fiches names a sheet without one
    EXPECT_EQ(r.disposition, "inline; filename=\"Conjugaison.pdf\"; filename*=UTF-8''Conjugaison.pdf");
    const std::string chemin = dossier / "serie.pdf";
    // The stream is a temporary, closed and flushed at the end of this statement. Kept in a named
    // variable, it could still hold unwritten bytes when pages_pdf() opens the file on the next
    // line.
    std::ofstream(chemin, std::ios::binary) << r.corps;
    EXPECT_EQ(essai::pages_pdf(chemin), 3);
    const std::string texte = essai::texte_pdf(chemin);
    for (const char* numero : {"1/3", "2/3", "3/3"}) {
        EXPECT_NE(texte.find(numero), std::string::npos) << numero;
    }
}

TEST(Fiche, LeJsonDeFichesPourLaMemeGraine)
{
    DossierTemporaire dossier;
    const Reponse r = repondre("/exercices.json", champs({{"verbes", "être,avoir,s'appeler"},
                                                          {"groupes", "3"},
                                                          {"tous-les-temps", "1"},
                                                          {"pronoms", "1"},
                                                          {"copies", "2"},
                                                          {"graine", "42"}}));
    ASSERT_EQ(r.statut, 200);
    EXPECT_EQ(r.type, "application/json; charset=utf-8");
    // The output file's name matters, since no title is given and the program titles such a sheet
    // from it: another name could change the text printed and break the PDF comparison at the end
    // of the test. This one run supplies both the JSON and the PDF.
    const Execution cli = fiche_cli(dossier, "fiche_conjugaison.pdf", {"--verbes", "être,avoir,s'appeler", "--groupes", "3", "--tous-les-temps",
                                              "--pronoms", "--copies", "2", "--graine", "42", "--json"});
    ASSERT_EQ(cli.code, 0) << cli.erreurs;
    EXPECT_EQ(r.corps, cli.sortie);
    // and the PDF of the same address holds the same draw
    const Reponse pdf = repondre("/fiche.pdf", champs({{"verbes", "être,avoir,s'appeler"},
                                                       {"groupes", "3"},
                                                       {"tous-les-temps", "1"},
                                                       {"pronoms", "1"},
                                                       {"copies", "2"},
                                                       {"graine", "42"}}));
    EXPECT_TRUE(pdf.corps == essai::lire_fichier(dossier / "fiche_conjugaison.pdf"));
}

// Sentences: the same JSON and the same PDF as fiches --phrases, with and without a grade.
TEST(Fiche, PhrasesCommeFiches)
{
    DossierTemporaire dossier;
    // Both ways to choose what is drawn: a grade alone, then verbs and tenses named one by one.
    // The field list and the option list grow side by side in each branch and must keep saying the
    // same thing.
    for (const bool niveau : {false, true}) {
        std::vector<std::pair<std::string, std::string>> v = {{"phrases", "1"}, {"copies", "3"}, {"graine", "5"}};
        std::vector<std::string> options = {"--phrases", "--copies", "3", "--graine", "5", "--json"};
        if (niveau) {
            v.emplace_back("niveau", "CE2");
            options.insert(options.end(), {"--niveau", "CE2"});
        } else {
            v.emplace_back("verbes", "aller,être,se lever");
            v.emplace_back("temps", "indicatif futur simple,subjonctif présent,impératif présent");
            options.insert(options.end(), {"--verbes", "aller,être,se lever", "--temps",
                                           "indicatif futur simple,subjonctif présent,impératif présent"});
        }
        Champs c;
        for (const auto& [nom, valeur] : v) {
            // emplace() adds a field without replacing one of the same name, so each pair of `v`
            // reaches the request.
            c.emplace(nom, valeur);
        }
        const Reponse r = repondre("/exercices.json", c);
        ASSERT_EQ(r.statut, 200) << r.corps;
        const Execution cli = fiche_cli(dossier, "fiche_conjugaison.pdf", options);
        ASSERT_EQ(cli.code, 0) << cli.erreurs;
        EXPECT_EQ(r.corps, cli.sortie);
        EXPECT_NE(r.corps.find(".\",\n"), std::string::npos) << r.corps;  // a sentence's full stop
        const Reponse pdf = repondre("/fiche.pdf", c);
        EXPECT_TRUE(pdf.corps == essai::lire_fichier(dossier / "fiche_conjugaison.pdf")) << niveau;
    }
}

// The web request spreads the persons over two fields and writes one in lower case, "3S" and then
// "1p,3P"; the program gets the single list "3S,1P,3P". Equal JSON shows that neither the
// splitting nor the case of the letters changes the draw.
TEST(Fiche, NiveauEtPersonnesCommeFiches)
{
    DossierTemporaire dossier;
    const Reponse r = repondre("/exercices.json", champs({{"niveau", "CM1"},
                                                          {"personnes", "3S"},
                                                          {"personnes", "1p,3P"},
                                                          {"copies", "4"},
                                                          {"graine", "11"}}));
    ASSERT_EQ(r.statut, 200) << r.corps;
    const Execution cli = fiche_cli(dossier, "fiche_conjugaison.pdf",
                                    {"--niveau", "CM1", "--personnes", "3S,1P,3P", "--copies", "4", "--graine", "11", "--json"});
    ASSERT_EQ(cli.code, 0) << cli.erreurs;
    EXPECT_EQ(r.corps, cli.sortie);
}

// What the teacher unticks of a preset goes with the grade as "sauf": the sheet is the one
// `fiches` draws with --sauf, the grade's rules kept, and the form shows it unticked.
TEST(Fiche, UnNiveauSaufCeQueLeFormulaireDecoche)
{
    // The exclusions are one comma list in the field and two separate --sauf options on the
    // command line, a verb and a tense together. Both forms have to lead to the same six sheets.
    DossierTemporaire dossier;
    const Reponse r = repondre("/exercices.json", champs({{"niveau", "CM1"},
                                                          {"sauf", "aller,impératif présent"},
                                                          {"copies", "6"},
                                                          {"graine", "4"}}));
    ASSERT_EQ(r.statut, 200) << r.corps;
    const Execution cli = fiche_cli(dossier, "fiche_conjugaison.pdf",
                                    {"--niveau", "CM1", "--sauf", "aller", "--sauf", "impératif présent", "--copies",
                                     "6", "--graine", "4", "--json"});
    ASSERT_EQ(cli.code, 0) << cli.erreurs;
    EXPECT_EQ(r.corps, cli.sortie);
    // Agreement with the program would not show that the exclusion works, as both could ignore it.
    // The excluded verb, and any mention of the imperative, must be missing from the exercises
    // themselves.
    EXPECT_EQ(r.corps.find("\"aller\""), std::string::npos);
    EXPECT_EQ(r.corps.find("impératif"), std::string::npos);

    const Reponse page = repondre("/", champs({{"niveau", "CM1"}, {"sauf", "aller,impératif présent"}}));
    // A quote followed at once by ">" is an unticked box. The two checks on "devoir" and the passé
    // simple then make sure that the rest of the grade stayed ticked and was not cleared with the
    // exclusions.
    EXPECT_NE(page.corps.find(R"(value="aller">)"), std::string::npos);
    EXPECT_NE(page.corps.find(R"(value="impératif présent">)"), std::string::npos);
    EXPECT_NE(page.corps.find(R"(value="devoir" checked>)"), std::string::npos);
    EXPECT_NE(page.corps.find(R"(value="indicatif passé simple" checked>)"), std::string::npos);

    // a tense the persons chosen leave out of the grade is said on the form, as fiches says it
    const Reponse troisiemes = repondre("/", champs({{"niveau", "CM1"}, {"personnes", "3S"}, {"personnes", "3P"}}));
    // The imperative has the persons tu, nous and vous, and the request keeps the third persons,
    // so no subject is left for it. Coming from a grade, the tense is dropped with this notice;
    // asked for by name, the same conflict is a refusal, as the table of mistakes further down
    // shows.
    EXPECT_NE(troisiemes.corps.find("<p class=\"aide\">" +
                                    echapper_html("temps du niveau laissé de côté : « impératif présent », sans sujet "
                                                  "parmi les personnes choisies : 3e personne du singulier (il, elle), "
                                                  "3e personne du pluriel (ils, elles) ; il en faut une parmi : 2e "
                                                  "personne du singulier (tu), 1re personne du pluriel (nous), 2e "
                                                  "personne du pluriel (vous).") +
                                    "</p>"),
              std::string::npos)
        << troisiemes.corps;
}

TEST(Formulaire, UnNiveauCocheSesTempsEtSesVerbes)
{
    // The grade is written in lower case on purpose: the page must recognise it and select the
    // option "CE2".
    const Reponse r = repondre("/", champs({{"niveau", "ce2"}}));
    EXPECT_NE(r.corps.find(R"(<option value="CE2" data-verbes=")"), std::string::npos);
    const std::optional<Preselection> ce2 = preselection("CE2", verbes_connus());
    // An ASSERT, because the optional is dereferenced in the lines that follow; going on without a
    // value would be undefined behaviour and not a readable failure.
    ASSERT_TRUE(ce2);
    // the option carries what the script ticks; the page from the server ticks the same
    const std::size_t option = r.corps.find(R"(<option value="CE2")");
    const std::size_t fin = r.corps.find("</option>", option);
    std::string verbes, temps;
    // Names are joined with "|" and the separator goes in front of each name but the first, so
    // there is none at either end. The page writes the same list in data-verbes, where the script
    // reads it.
    for (const std::string& v : ce2->verbes) {
        verbes += (verbes.empty() ? "" : "|") + v;
    }
    for (const std::string& t : ce2->temps) {
        temps += (temps.empty() ? "" : "|") + t;
    }
    const std::string attendu = "<option value=\"CE2\" data-verbes=\"" + echapper_html(verbes) + "\" data-temps=\"" +
                                echapper_html(temps) + "\" selected>CE2";
    // The whole option is compared up to its closing tag, so the order of the lists, the absence
    // of anything extra in them, and "selected" are checked together.
    EXPECT_EQ(r.corps.substr(option, fin - option), attendu);
    for (const std::string& v : ce2->verbes) {
        EXPECT_NE(r.corps.find("value=\"" + echapper_html(v) + "\" checked>"), std::string::npos) << v;
    }
    for (const std::string& t : ce2->temps) {
        EXPECT_NE(r.corps.find("value=\"" + t + "\" checked>"), std::string::npos) << t;
    }
    // A tense outside the grade must stay clear. Without this check, a page that ticked the whole
    // form would pass the two loops above.
    EXPECT_EQ(r.corps.find(R"(value="indicatif passé simple" checked>)"), std::string::npos);
    // folded, its heading saying what the grade ticked; the page says which grade its boxes show
    std::string resume = std::to_string(ce2->verbes.size()) + " verbes ; " + std::to_string(ce2->temps.size()) +
                         " temps : ";
    for (const std::string& t : ce2->temps) {
        // The last tense is recognised by its address, which works because `t` is a reference into
        // the vector; with a copy as loop variable no address would match and a comma would be
        // left at the end.
        resume += t + (&t == &ce2->temps.back() ? "" : ", ");
    }
    EXPECT_NE(r.corps.find("<details class=\"section\" id=\"selection\">\n<summary><span class=\"nom-section\">"
                           "Verbes, temps et sujets</span> <span class=\"resume\" id=\"resume\">" +
                           echapper_html(resume) + "</span></summary>"),
              std::string::npos)
        << resume;
    EXPECT_NE(r.corps.find(R"(<input type="hidden" name="cases-du-niveau" value="CE2">)"), std::string::npos);
    // boxes ticked by hand, without a grade: the section open, the hidden field empty
    const Reponse a_la_main = repondre("/", champs({{"verbes", "être"}}));
    // The section opens when it holds boxes ticked by hand and stays folded when a grade ticked
    // them. The empty hidden field tells the next request that no grade's boxes were on the page.
    EXPECT_NE(a_la_main.corps.find("<details class=\"section\" id=\"selection\" open>"), std::string::npos);
    EXPECT_NE(a_la_main.corps.find(R"(<input type="hidden" name="cases-du-niveau" value="">)"), std::string::npos);
}

// The grade's boxes as the page showed them, the script off or on alike: with the same
// grade, what is unticked is left out (the sheets are fiches's with --sauf); another grade
// or « Aucun » chosen, the boxes the first ticked go with it; without the page's field (an
// older address), the grade whole.
TEST(Formulaire, LesCasesDuNiveauSontCeQuiEstTire)
{
    // CE1's own lists come from preselection(), so the cases follow the grade if its verbs or
    // tenses change, as long as it still holds the names unticked below.
    const std::optional<Preselection> ce1 = preselection("CE1", verbes_connus());
    ASSERT_TRUE(ce1);
    // Builds what a browser sends when a grade's boxes are left as shown except those in `sauf`:
    // one field for each box still ticked, nothing for the others. An unticked box is thus visible
    // only by its absence, which is why the hidden cases-du-niveau field is needed to know what to
    // compare with.
    const auto cases_du = [](const Preselection& p, std::initializer_list<std::string_view> sauf) {
        Champs c;
        for (const std::vector<std::string>* liste : {&p.verbes, &p.temps}) {
            for (const std::string& nom : *liste) {
                if (std::find(sauf.begin(), sauf.end(), nom) == sauf.end()) {
                    // The address of the list being read tells whether a name goes out under
                    // "verbes" or "temps", which lets one loop serve both.
                    c.emplace(liste == &p.verbes ? "verbes" : "temps", nom);
                }
            }
        }
        return c;
    };
    struct Cas {
        const char* nom;
        Champs champs;
        std::vector<std::string> options;  // fiches's for the same sheets
    };
    // Takes its fields by value and returns them enlarged, so a case can start from another's
    // boxes without changing them. A name already present gets a second field; nothing is
    // replaced.
    const auto avec = [](Champs c, std::initializer_list<std::pair<const std::string, std::string>> plus) {
        c.insert(plus);
        return c;
    };
    // The options are the meaning expected of the boxes. Être unticked gives no --sauf when group
    // 3 is ticked, because its group brings it back; likewise every tense asked for outweighs the
    // unticked future. When CM1 or no grade is chosen, CE1's ticks vanish, while "finir", which
    // the user added, stays.
    const std::vector<Cas> cas = {
        {"« être » et le futur décochés",
         avec(cases_du(*ce1, {"être", "indicatif futur simple"}), {{"niveau", "CE1"}, {"cases-du-niveau", "CE1"}}),
         {"--niveau", "CE1", "--sauf", "être,indicatif futur simple"}},
        {"« être » décoché mais son groupe coché",
         avec(cases_du(*ce1, {"être"}), {{"niveau", "CE1"}, {"cases-du-niveau", "ce1"}, {"groupes", "3"}}),
         {"--niveau", "CE1", "--groupes", "3"}},
        {"tous les temps cochés",
         avec(cases_du(*ce1, {"indicatif futur simple"}),
              {{"niveau", "CE1"}, {"cases-du-niveau", "CE1"}, {"tous-les-temps", "1"}}),
         {"--niveau", "CE1", "--tous-les-temps"}},
        {"un autre niveau choisi sans ses cases",
         avec(cases_du(*ce1, {"être"}), {{"niveau", "CM1"}, {"cases-du-niveau", "CE1"}, {"verbes", "finir"}}),
         {"--niveau", "CM1", "--verbes", "finir"}},
        {"« Aucun » choisi, un verbe coché à la main gardé",
         avec(cases_du(*ce1, {}), {{"niveau", ""}, {"cases-du-niveau", "CE1"}, {"verbes", "finir"},
                                   {"temps", "indicatif passé simple"}}),
         {"--verbes", "finir", "--temps", "indicatif passé simple"}},
        {"une adresse d'avant, le niveau seul", champs({{"niveau", "CE1"}}), {"--niveau", "CE1"}},
    };
    DossierTemporaire dossier;
    for (const Cas& c : cas) {
        // Copies and seed are added for the draw alone. The form is asked again below with
        // c.champs, the fields as the case wrote them.
        const Champs requete = avec(c.champs, {{"copies", "4"}, {"graine", "9"}});
        const Reponse r = repondre("/exercices.json", requete);
        ASSERT_EQ(r.statut, 200) << c.nom << '\n' << r.corps;
        std::vector<std::string> options = c.options;
        options.insert(options.end(), {"--copies", "4", "--graine", "9", "--json"});
        const Execution cli = fiche_cli(dossier, "fiche_conjugaison.pdf", options);
        ASSERT_EQ(cli.code, 0) << c.nom << '\n' << cli.erreurs;
        EXPECT_EQ(r.corps, cli.sortie) << c.nom;
        // the form asked again shows the boxes so read, and the grade they now show
        const std::string page = repondre("/", c.champs).corps;
        // examiner() gives either an accepted request or a refusal. The boxes of the page are
        // compared with the accepted one, so the form and the sheets are held to a single reading
        // of the same fields.
        const std::variant<Demande, Refus> examen = examiner(requete_de(c.champs), RENVOIS_WEB);
        ASSERT_TRUE(std::holds_alternative<Demande>(examen)) << c.nom;
        const Demande& demande = std::get<Demande>(examen);
        const std::vector<std::string> groupes = requete_de(c.champs).groupes;
        for (const auto& [infinitif, verbe] : verbes_connus()) {
            // binary_search() needs demande.verbes sorted by the strings' own order; on a list in
            // another order it could miss a verb that is there, and the comparison of the boxes
            // would fail for no visible reason.
            const bool tire = std::binary_search(demande.verbes.begin(), demande.verbes.end(), infinitif);
            // a ticked group's verbs are drawn by its box, not their own
            const bool par_groupe =
                std::find(groupes.begin(), groupes.end(), std::to_string(verbe->groupe)) != groupes.end();
            if (!par_groupe) {
                // Checked both ways: a verb that is drawn has its box ticked, and one that is not
                // drawn has it clear. Verbs of a ticked group are passed over, since their own
                // boxes say nothing about the draw.
                EXPECT_EQ(page.find("value=\"" + echapper_html(infinitif) + "\" checked>") != std::string::npos, tire)
                    << c.nom << " : " << infinitif;
            }
        }
    }
}

// The download links and button save the PDF; any other address of it shows it, the same bytes.
TEST(Fiche, TelechargerEnregistreLeFichier)
{
    Champs a_telecharger = SELECTION;
    // The seed has to be fixed before the first request, or the two answers would be two different
    // draws and the comparison of their bodies would mean nothing.
    a_telecharger.emplace("graine", "3");
    const Reponse vue = repondre("/fiche.pdf", a_telecharger);
    a_telecharger.emplace("telecharger", "1");
    const Reponse telechargee = repondre("/fiche.pdf", a_telecharger);
    ASSERT_EQ(telechargee.statut, 200) << telechargee.corps;
    EXPECT_EQ(vue.disposition, disposition_en_ligne("Conjugaison.pdf"));
    EXPECT_EQ(telechargee.disposition, disposition_a_telecharger("Conjugaison.pdf"));
    EXPECT_TRUE(telechargee.disposition.starts_with("attachment; filename=\"Conjugaison.pdf\""));
    EXPECT_EQ(telechargee.corps, vue.corps);
    // the form's button sends its name
    EXPECT_NE(repondre("/", {}).corps.find(R"(formaction="fiche.pdf" name="telecharger" value="1")"), std::string::npos);
}

// ------------------------------------------------------------------ the preview

// The texts of a preview's pupil lines ("enonce") or answers ("reponse"), in page order,
// as HTML without its tags, as a browser reads their text: the parts a line sets apart (the
// form to find, the ending in bold) read as part of it.
std::vector<std::string> textes_apercu(const std::string& page, const std::string& classe)
{
    std::vector<std::string> textes;
    const std::string ouvre = "<span class=\"texte " + classe + "\">";
    for (std::size_t i = page.find(ouvre); i != std::string::npos; i = page.find(ouvre, i)) {
        // Moves past the opening tag, so that the next search cannot find the same one again.
        i += ouvre.size();
        const std::size_t fin = page.find("</li>", i);
        // the text without its tags
        std::string texte;
        bool dans_balise = false;
        // Drops what stands between "<" and ">" and keeps the rest: "chant<b>ons</b>" gives
        // "chantons". A "<" belonging to the text is written &lt; in the page, so it does not open
        // a tag here. Entities stay as they are, which is why valeurs_json() escapes its values
        // before the two lists are compared.
        for (const char c : std::string_view(page).substr(i, fin - i)) {
            if (c == '<') {
                dans_balise = true;
            } else if (dans_balise) {
                dans_balise = c != '>';
            } else {
                texte += c;
            }
        }
        textes.push_back(texte);
    }
    return textes;
}

// The values of `cle` in JSON text, in order, as the page writes them (HTML-escaped).
std::vector<std::string> valeurs_json(const std::string& json, const std::string& cle)
{
    std::vector<std::string> valeurs;
    // The capture takes ordinary characters or a backslash with the character after it, so an
    // escaped quote does not end the value. `cle` goes into the pattern unescaped and must hold no
    // character special to regular expressions.
    const std::regex re("\"" + cle + R"re(": "((?:[^"\\]|\\.)*)")re");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), re); it != std::sregex_iterator(); ++it) {
        const std::string brut = (*it)[1].str();
        std::string texte;
        for (std::size_t i = 0; i < brut.size(); ++i) {
            texte += brut[i] == '\\' && i + 1 < brut.size() ? brut[++i] : brut[i];
        }
        valeurs.push_back(echapper_html(texte));
    }
    return valeurs;
}

// The link of a page whose text is `texte`, its query read back into fields.
Champs champs_du_lien(const std::string& page, const std::string& texte)
{
    // `texte` becomes part of the pattern, so a caller escapes its parentheses, as in "\\(PDF\\)".
    // The match has to be the link's whole text, since the tag's end and "</a>" enclose it.
    const std::regex re(R"re(<a class="[^"]*" href="([^"]*)">)re" + texte + "</a>");
    std::smatch m;
    if (!std::regex_search(page, m, re)) {
        // Records the failure and returns no fields, which lets the caller go on: its comparisons
        // then fail with this message beside them to explain why.
        ADD_FAILURE() << "aucun lien « " << texte << " »";
        return {};
    }
    // The address is HTML inside an attribute, where "&" is written &amp;. It must become "&"
    // again before the query is cut into fields, or a name would begin with "amp;".
    const std::string lien = std::regex_replace(m[1].str(), std::regex("&amp;"), "&");
    const std::size_t question = lien.find('?');
    return champs_de_requete(question == std::string::npos ? "" : lien.substr(question + 1));
}

// The preview shows every kind of sheet from the items its JSON gives for the same seed,
// keys under their sheets or apart, and its PDF link gives exactly the sheets shown.
TEST(Apercu, LesExercicesDuJsonEtDuPdf)
{
    DossierTemporaire dossier;
    // the words of a text in order: the PDF may set a line's parts apart ("nous irons",
    // "infinitif : ___", "temps : ___")
    const auto mots = [](std::string t) {
        // Removes spaces, colons and commas, so "temps : futur" and "temps:futur" both become
        // "tempsfutur". What remains still has to match in the same order. The cast is required:
        // isspace() given a negative char, such as a byte of é where char is signed, is undefined.
        std::erase_if(t, [](char c) { return std::isspace(static_cast<unsigned char>(c)) || c == ':' || c == ','; });
        return t;
    };
    for (const GenreDeFiche& g : genres_de_fiche()) {
        const std::string genre(g.nom);
        // the kind's instruction, and the tables' headings as printed
        const Champs ce2 = champs({{"exercice", genre}, {"niveau", "CE2"}, {"graine", "2"}});
        const Reponse niveau = repondre("/apercu", ce2);
        ASSERT_EQ(niveau.statut, 200) << genre;
        EXPECT_NE(niveau.corps.find("<p class=\"consigne\">" + echapper_html(g.consigne) + "</p>"), std::string::npos)
            << genre;
        std::ofstream(dossier / "ce2.pdf", std::ios::binary) << repondre("/fiche.pdf", ce2).corps;
        // The text taken from the PDF is escaped as the page escapes its own, so that an
        // apostrophe reads &#39; on both sides before mots() strips them.
        const std::string texte_ce2 = mots(echapper_html(essai::texte_pdf(dossier / "ce2.pdf", "-raw")));
        const std::regex tete(R"re(<h[34]><span class="numero" aria-hidden="true">[0-9]+\)</span> <b>([^<]*)</b>(, [^<]*)</h[34]>)re");
        long tetes = 0;
        // The headings are counted while they are checked. The count then proves that "tableau"
        // has some and that the other kinds have none, which a loop with no match would leave
        // unsaid.
        for (auto it = std::sregex_iterator(niveau.corps.begin(), niveau.corps.end(), tete); it != std::sregex_iterator();
             ++it, ++tetes) {
            EXPECT_NE(texte_ce2.find(mots((*it)[1].str() + (*it)[2].str())), std::string::npos) << genre << " : " << (*it)[0];
            EXPECT_EQ((*it)[2].str().find("indicatif"), std::string::npos) << genre << " : " << (*it)[0];
        }
        EXPECT_EQ(tetes > 0, genre == "tableau") << genre;
        // "0" and "1" pass through the real field, so the keys under their sheets and the keys
        // apart differ in nothing else.
        for (const char* a_part : {"0", "1"}) {
            const Champs c = champs({{"exercice", genre}, {"groupes", "1,2,3"}, {"tous-les-temps", "1"}, {"copies", "3"},
                                     {"graine", "12"}, {"titre", "Révisions"}, {"corrige_a_part", a_part}});
            const std::string cas = genre + (a_part[0] == '1' ? ", corrigés à part" : "");
            const Reponse apercu = repondre("/apercu", c);
            ASSERT_EQ(apercu.statut, 200) << cas << apercu.corps;
            EXPECT_EQ(apercu.type, "text/html; charset=utf-8");
            EXPECT_EQ(apercu.cache, "private, max-age=86400") << cas;
            const std::string json = repondre("/exercices.json", c).corps;
            const std::vector<std::string> enonces = textes_apercu(apercu.corps, "enonce");
            EXPECT_EQ(enonces, valeurs_json(json, "enonce")) << cas;
            EXPECT_EQ(textes_apercu(apercu.corps, "reponse"), valeurs_json(json, "corrige")) << cas;
            // Three copies with at least four lines each. The equality with the JSON above would
            // also hold between two empty lists; this bound excludes that.
            EXPECT_GE(enonces.size(), 3u * 4u) << cas;
            EXPECT_NE(apercu.corps.find("<h2 class=\"titre\">Révisions</h2>"), std::string::npos) << cas;
            EXPECT_NE(apercu.corps.find("Révisions (correctif)"), std::string::npos) << cas;
            EXPECT_NE(apercu.corps.find("Fiche 3/3"), std::string::npos) << cas;
            // keys apart: every pupil's part before the first key
            EXPECT_EQ(apercu.corps.find("tete-corrige") > apercu.corps.rfind("class=\"eleve\""), a_part[0] == '1') << cas;

            // The fields come out of the link printed on the page and not from `c`, so this
            // follows the path a reader takes, the download field included, and must end on the
            // very bytes of a direct request.
            const Reponse pdf = repondre("/fiche.pdf", champs_du_lien(apercu.corps, "Télécharger ces 3 fiches \\(PDF\\)"));
            const Reponse attendu = repondre("/fiche.pdf", c);
            ASSERT_EQ(attendu.statut, 200) << cas;
            EXPECT_TRUE(pdf.corps == attendu.corps) << cas;
            // every line and answer shown is printed, the same words in the same order
            std::ofstream(dossier / "apercu.pdf", std::ios::binary) << pdf.corps;
            const std::string texte = mots(echapper_html(essai::texte_pdf(dossier / "apercu.pdf", "-raw")));
            for (const std::string& e : enonces) {
                EXPECT_NE(texte.find(mots(e)), std::string::npos) << cas << " : " << e;
            }
            for (const std::string& r : textes_apercu(apercu.corps, "reponse")) {
                EXPECT_NE(texte.find(mots(r)), std::string::npos) << cas << " : " << r;
            }
        }
    }
}

// Without a seed, the preview draws one, shows it, and its links keep it: the PDF and the
// form's way back give these sheets; "Un autre tirage" asks for another seed.
TEST(Apercu, UneGraineTireeEtGardeeDansLesLiens)
{
    // "graine" is sent but empty, as the form sends it when the box is left blank, and it must
    // count as no seed at all: the answer is not to be cached, since the same address would draw
    // other sheets.
    const Champs c = champs({{"groupes", "1"}, {"temps", "indicatif présent"}, {"graine", ""}, {"titre", "Le présent"}});
    const Reponse apercu = repondre("/apercu", c);
    ASSERT_EQ(apercu.statut, 200) << apercu.corps;
    EXPECT_EQ(apercu.cache, "no-store");
    std::smatch m;
    // The seed drawn can be learnt from the page's text alone. An ASSERT, because m[1] means
    // nothing without a match.
    ASSERT_TRUE(std::regex_search(apercu.corps, m, std::regex("numéro de tirage ([0-9]+) : le même numéro redonne la même fiche")));
    const std::string graine = m[1].str();
    const Champs pdf = champs_du_lien(apercu.corps, "Télécharger cette fiche \\(PDF\\)");
    // The empty seed is replaced by the one drawn, not joined by a second field, and the download
    // field is added. The comparison of whole field sets would show anything lost or doubled.
    EXPECT_EQ(pdf, champs({{"groupes", "1"},
                           {"temps", "indicatif présent"},
                           {"graine", graine},
                           {"titre", "Le présent"},
                           {"telecharger", "1"}}));
    EXPECT_EQ(textes_apercu(apercu.corps, "enonce"), valeurs_json(repondre("/exercices.json", pdf).corps, "enonce"));
    const Champs autre = champs_du_lien(apercu.corps, "Un autre tirage");
    ASSERT_EQ(autre.count("graine"), 1u);
    EXPECT_NE(autre.find("graine")->second, graine);
    // The way back carries the fields as they were sent, with "graine" still empty, so it differs
    // from the PDF link, where the drawn number is filled in.
    EXPECT_EQ(champs_du_lien(apercu.corps, "Revenir au formulaire"), c);
    // a HEAD checks the request and draws nothing
    const Reponse tete = repondre_tete("/apercu", c);
    EXPECT_EQ(tete.statut, 200);
    EXPECT_TRUE(tete.corps_omis);
    // Preparing is separate from drawing: preparer() checks the request and gives its weight, here
    // 30 for thirty copies, before a single sheet exists.
    EXPECT_EQ(preparer("/apercu", champs({{"groupes", "1"}, {"temps", "indicatif présent"}, {"copies", "30"}}), false).travail, 30);
    // what the check leaves out is said above the sheets, the persons in words
    const Reponse avis = repondre("/apercu", champs({{"niveau", "CM1"}, {"personnes", "3S,3P"}, {"graine", "2"}}));
    ASSERT_EQ(avis.statut, 200) << avis.corps;
    EXPECT_NE(avis.corps.find("<p class=\"aide\">temps du niveau laissé de côté : « impératif présent », sans sujet "
                              "parmi les personnes choisies : 3e personne du singulier (il, elle), 3e personne du "
                              "pluriel (ils, elles) ; il en faut une parmi"),
              std::string::npos)
        << avis.corps;
}

// ------------------------------------------------------------------ mistakes

struct Erreur {
    // One mistaken request. `nom` labels a failure, and `messages` holds the refusal's lines in
    // the order the page gives them, as plain text that the test escapes itself.
    const char* nom;
    Champs champs;
    std::vector<std::string> messages;
};

// Each refusal in the form's words: its fields by their labels, and what to choose instead.
TEST(Refus, ChaqueErreurDansLesMotsDuFormulaireEtLeRetourAuFormulaire)
{
    const std::string AUCUN_VERBE = "Aucun verbe choisi : choisissez un niveau, ou cochez un groupe ou des verbes "
                                    "dans « Verbes, temps et sujets ».";
    const std::string AUCUN_TEMPS = "Aucun temps choisi : choisissez un niveau, ou cochez des temps dans « Verbes, "
                                    "temps et sujets ».";
    // Several rows sit on a limit: 0 and 201 copies are the first values outside 1 to 200. In the
    // row with CE1 and être, cases-du-niveau says that the grade's boxes were shown, so the
    // missing tense fields mean that the tenses were unticked, and the answer is the one for no
    // tense chosen.
    const std::vector<Erreur> erreurs = {
        {"rien", {}, {AUCUN_VERBE, AUCUN_TEMPS}},
        {"aucun verbe", champs({{"temps", "indicatif présent"}}), {AUCUN_VERBE}},
        {"aucun temps", champs({{"groupes", "1"}}), {AUCUN_TEMPS}},
        {"aucun temps d'un niveau décoché",
         champs({{"niveau", "CE1"}, {"cases-du-niveau", "CE1"}, {"verbes", "être"}}),
         {AUCUN_TEMPS}},
        {"verbe presque juste",
         champs({{"verbes", "etre"}, {"temps", "indicatif présent"}}),
         {"verbe inconnu : \"etre\". Vouliez-vous dire \"être\" ?"}},
        {"verbe inconnu",
         champs({{"verbes", "zzzz"}, {"temps", "indicatif présent"}}),
         {"verbe inconnu : \"zzzz\". La liste des verbes est sur la page du formulaire."}},
        {"temps inconnu et groupe en mots",
         champs({{"groupes", "2e groupe"}, {"temps", "qqqq"}}),
         {"groupe inconnu : \"2e groupe\" (groupes possibles : 1, 2, 3). Vouliez-vous dire \"2\" ?",
          "temps inconnu : \"qqqq\". La liste des temps est sur la page du formulaire."}},
        {"trop de copies",
         champs({{"groupes", "1"}, {"temps", "indicatif présent"}, {"copies", "201"}}),
         {"« Nombre de fiches » : \"201\" ne convient pas ; écrivez un nombre de 1 à 200, une fiche par élève."}},
        {"copies nulles",
         champs({{"groupes", "1"}, {"temps", "indicatif présent"}, {"copies", "0"}}),
         {"« Nombre de fiches » : \"0\" ne convient pas ; écrivez un nombre de 1 à 200, une fiche par élève."}},
        {"niveau inconnu",
         champs({{"niveau", "zz"}}),
         {"niveau inconnu : \"zz\". La liste des niveaux est sur la page du formulaire."}},
        {"deux niveaux",
         champs({{"niveau", "CE1"}, {"niveau", "CM2"}}),
         {"un seul niveau à la fois : \"CE1\" et \"CM2\" sont demandés."}},
        {"sauf inconnu",
         champs({{"niveau", "CE1"}, {"sauf", "aler"}}),
         {"temps ou verbe inconnu : \"aler\". Vouliez-vous dire \"aller\" ?"}},
        {"personne inconnue",
         champs({{"groupes", "1"}, {"temps", "indicatif présent"}, {"personnes", "1S,4P"}}),
         {"personne inconnue : \"4P\" (personnes possibles : 1re personne du singulier (je), 2e personne du "
          "singulier (tu), 3e personne du singulier (il, elle), 1re personne du pluriel (nous), 2e personne du "
          "pluriel (vous), 3e personne du pluriel (ils, elles))."}},
        {"temps sans sujet parmi les personnes",
         champs({{"groupes", "1"}, {"temps", "impératif présent"}, {"personnes", "3S"}}),
         {"aucun sujet pour « impératif présent » parmi les personnes choisies : 3e personne du singulier (il, elle) ; "
          "il en faut une parmi : 2e personne du singulier (tu), 1re personne du pluriel (nous), 2e personne du "
          "pluriel (vous)."}},
        {"genre de fiche presque juste",
         champs({{"exercice", "tablau"}, {"groupes", "1"}, {"temps", "indicatif présent"}}),
         {"exercice inconnu : \"tablau\". Vouliez-vous dire « tableau » ?"}},
        {"graine invalide",
         champs({{"groupes", "1"}, {"temps", "indicatif présent"}, {"graine", "-3"}}),
         {"« Numéro de tirage » : \"-3\" ne convient pas ; écrivez un nombre entier positif, ou rien pour un "
          "tirage au hasard."}},
        {"un temps que les verbes choisis n'ont pas",
         champs({{"verbes", "pouvoir"}, {"temps", "impératif présent"}}),
         {"aucun verbe pour « impératif présent » parmi les verbes choisis (pouvoir) : « pouvoir » n'a pas "
          "d'impératif. Cochez un autre temps ou d'autres verbes."}},
        {"des phrases sans verbe qui en ait",
         champs({{"exercice", "phrases"}, {"verbes", "munir,vernir"}, {"temps", "indicatif présent"}}),
         {"aucun des verbes choisis n'a de phrases : « munir », « vernir ». Cochez d'autres verbes, ou choisissez un "
          "autre exercice."}},
        {"des phrases et des tableaux, d'une adresse d'avant",
         champs({{"exercice", "tableau"}, {"phrases", "1"}, {"groupes", "1"}, {"temps", "indicatif présent"}}),
         {"l'exercice « phrases » et l'exercice « tableau » sont demandés ensemble : choisissez-en un seul dans "
          "« Exercice »."}},
        {"terminaisons sans forme qui se coupe en radical et terminaison",
         champs({{"exercice", "terminaisons"}, {"verbes", "acheter"}, {"temps", "indicatif futur simple"}}),
         {"Aucun exercice « terminaisons » ne se tire des verbes et des temps choisis : aucune de leurs formes ne "
          "se prête à cet exercice. Cochez d'autres verbes ou d'autres temps dans « Verbes, temps et sujets », ou "
          "choisissez un autre exercice."}},
        {"terminaisons du 3e groupe seul",
         champs({{"exercice", "terminaisons"}, {"groupes", "3"}, {"temps", "indicatif présent"}}),
         {"aucun des verbes choisis ne convient à l'exercice « terminaisons », qui ne prend que des verbes réguliers "
          "du 1er groupe (en -er) ou du 2e groupe (en -ir), non pronominaux : choisissez le 1er ou le 2e groupe, ou "
          "des verbes comme « chanter » et « finir »."}},
    };
    for (const Erreur& e : erreurs) {
        // The three routes that draw must refuse with the same page. A browser may follow any of
        // them from the form, so even the PDF and JSON addresses answer a mistake in HTML and
        // without a file name.
        for (const char* chemin : {"/fiche.pdf", "/exercices.json", "/apercu"}) {
            const Reponse r = repondre(chemin, e.champs);
            EXPECT_EQ(r.statut, 400) << e.nom;
            EXPECT_EQ(r.type, "text/html; charset=utf-8") << e.nom;
            EXPECT_TRUE(r.disposition.empty()) << e.nom;
            std::string liste;
            for (const std::string& m : e.messages) {
                // The whole list is rebuilt with its opening and closing tags, so a message too
                // many, one missing or two swapped all fail. Looking for each message on its own
                // would let an extra one through.
                liste += "<li>" + echapper_html(m) + "</li>\n";
            }
            EXPECT_NE(r.corps.find("<ul class=\"messages\">\n" + liste + "\n</ul>"), std::string::npos)
                << e.nom << '\n' << r.corps;
            // back to the form, which holds the same choices (the bare form for none)
            const std::string chaine = chaine_de_requete(e.champs);
            const std::string retour = chaine.empty() ? "./" : "./?" + chaine;
            EXPECT_NE(r.corps.find("<a href=\"" + echapper_html(retour) + "\">"), std::string::npos) << e.nom;
        }
    }
}

TEST(Refus, MilleNomsInconnusCoutentCeQueCoutentQuelquesUns)
{
    // the same unknown name many times is said once; the first three names are searched
    // (their nearest said), the next said without a search, past a screenful only counted
    std::string verbes = "chanterr,chanterr,chanterr,finirr,venirr,partirr";
    // Adds x0 to x1296. With chanterr, sent three times but counted once, and the three other
    // misspelt verbs, that makes 1297 + 4 = 1301 different unknown names.
    for (int i = 0; i < 1297; ++i) {
        verbes += ",x" + std::to_string(i);
    }
    const Reponse r = repondre("/fiche.pdf", champs({{"verbes", verbes}, {"temps", "indicatif présent"}}));
    ASSERT_EQ(r.statut, 400);
    const auto messages = [](const std::string& page) {
        std::vector<std::string> liste;
        // Steps over the four characters of the opening tag and takes the text up to its closing
        // tag, still escaped; the expected messages are therefore escaped too.
        for (std::size_t i = page.find("<li>"); i != std::string::npos; i = page.find("<li>", i)) {
            i += 4;
            liste.push_back(page.substr(i, page.find("</li>", i) - i));
        }
        return liste;
    };
    const std::vector<std::string> dits = messages(r.corps);
    // Twelve names are spelled out and a last line counts the others: 1301 - 12 = 1289. Of the
    // twelve, three come with a suggestion, one is partirr, and the remaining eight are x0 to x7.
    ASSERT_EQ(dits.size(), 13u) << r.corps;
    const std::string sinon = ". La liste des verbes est sur la page du formulaire.";
    EXPECT_EQ(dits[0], echapper_html("verbe inconnu : \"chanterr\". Vouliez-vous dire \"chanter\" ?"));
    EXPECT_EQ(dits[1], echapper_html("verbe inconnu : \"finirr\". Vouliez-vous dire \"finir\" ?"));
    EXPECT_EQ(dits[2], echapper_html("verbe inconnu : \"venirr\". Vouliez-vous dire \"venir\" ?"));
    EXPECT_EQ(dits[3], echapper_html("verbe inconnu : \"partirr\"" + sinon));
    EXPECT_EQ(dits[4], echapper_html("verbe inconnu : \"x0\"" + sinon));
    EXPECT_EQ(dits[12], "… et 1 289 autres noms inconnus.");
    // one more than a screenful, and the count says it in the singular
    const Reponse un = repondre("/fiche.pdf", champs({{"verbes", "a,b,c,d,e,f,g,h,i,j,k,l,m"}, {"temps", "indicatif présent"}}));
    // Thirteen unknown names leave exactly one beyond the twelve, the smallest number that makes
    // the counting line appear.
    EXPECT_EQ(messages(un.corps).back(), "… et 1 autre nom inconnu.");
}

TEST(Admission, LaFileSuitLesCopiesQueLaVerificationALues)
{
    // the copies as sent -> as the check reads them (0: refused at once, nothing to draw);
    // the drawing's queue follows from them, never from a second reading of the field
    const std::pair<std::string, int> cas[] = {
        {"30", 30}, {"200", 200}, {" 200", 200}, {"+200", 200}, {"0200", 200},
        {"2000", 0}, {"10", 10}, {"11", 11}, {"", 1},
    };
    for (const auto& [copies, lues] : cas) {
        // preparer() returns the work without doing it: `dessin` is the function that draws, empty
        // when there is nothing to draw; `travail` is the number of sheets by which the request is
        // queued; `reponse` holds the refusal, if there is one.
        const Preparation p =
            preparer("/fiche.pdf", champs({{"groupes", "1"}, {"temps", "indicatif présent"}, {"copies", copies}}), false);
        // Spellings such as " 200", "+200" and "0200" are read as 200 and must weigh 200. Were the
        // weight read separately from the field, one of them could pass for a light request and
        // still draw the full set. "2000" is over the maximum, so it has no drawing and no weight.
        EXPECT_EQ(static_cast<bool>(p.dessin), lues > 0) << '"' << copies << '"';
        EXPECT_EQ(p.travail, lues) << '"' << copies << '"';
        // The table has no value between 11 and 30, so the 20 written here separates its rows and
        // does not claim to be the exact value of TRAVAIL_LEGER.
        EXPECT_EQ(p.travail > TRAVAIL_LEGER, lues > 20) << '"' << copies << '"';
        if (lues == 0) {
            EXPECT_EQ(p.reponse.statut, 400);
        }
    }
    // every kind weighs its sheets, on every route that draws them: ten are light, thirty not
    for (const GenreDeFiche& g : genres_de_fiche()) {
        for (const std::string_view route : {"/fiche.pdf", "/exercices.json", "/apercu"}) {
            const Champs dix = champs(
                {{"groupes", "1"}, {"temps", "indicatif présent"}, {"exercice", std::string(g.nom)}, {"copies", "10"}});
            Champs trente = dix;
            // The old field is erased first because emplace() would add a second "copies" beside
            // it: fields may repeat.
            trente.erase("copies");
            trente.emplace("copies", "30");
            EXPECT_LE(preparer(route, dix, false).travail, TRAVAIL_LEGER) << g.nom << route;
            EXPECT_GT(preparer(route, trente, false).travail, TRAVAIL_LEGER) << g.nom << route;
        }
    }
    const Champs dix = champs({{"groupes", "1"}, {"temps", "indicatif présent"}, {"exercice", "terminaisons"}, {"copies", "10"}});
    // a HEAD, the form and a refusal draw nothing
    EXPECT_FALSE(preparer("/fiche.pdf", dix, true).dessin);
    EXPECT_FALSE(preparer("/", dix, false).dessin);
    // the drawing gives up when its client has gone
    const Preparation p = preparer("/fiche.pdf", dix, false);
    // The argument is the question the drawing asks as it goes, "has the client gone?". Answering
    // yes from the start must stop it, and a status of 0 means that there is no answer to send.
    EXPECT_EQ(p.dessin([] { return true; }).statut, 0);
}

// The fields are a valid selection, so a path taken for a known one would draw a sheet and answer
// 200. The 404 can come from the path alone; a final slash after a known name is enough to make it
// unknown.
TEST(Refus, CheminsInconnus)
{
    for (const char* chemin : {"/fiche", "/index.html", "/../etc/passwd", "/fiche.pdf/"}) {
        EXPECT_EQ(repondre(chemin, SELECTION).statut, 404) << chemin;
    }
}

TEST(Echappement, RienDeCeQueLeClientEnvoieNeDevientDuHtml)
{
    // The text first closes the attribute and the tag it would be written in, then opens another
    // tag. It ends with an entity already written out, which must itself be escaped, giving
    // &amp;amp;, so that the reader sees exactly what was typed.
    const std::string piege = "\"><script>alert('x')</script>&amp;";
    const std::string echappe = "&quot;&gt;&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;amp;";
    EXPECT_EQ(echapper_html(piege), echappe);
    const Champs c = champs({{"verbes", piege}, {"temps", piege}, {"titre", piege}, {"copies", piege}});
    // Three pages repeat what was sent: the form in its fields, and two refusals in their
    // messages, the second for a seed. Looking for 'x' with its bare apostrophes also covers the
    // quotes, which matter inside attributes.
    for (const Reponse& r : {repondre("/", c), repondre("/fiche.pdf", c), repondre("/fiche.pdf", champs({{"graine", piege}}))}) {
        EXPECT_EQ(r.corps.find("<script>"), std::string::npos) << r.corps;
        EXPECT_EQ(r.corps.find("'x'"), std::string::npos);
    }
    EXPECT_NE(repondre("/", c).corps.find("value=\"" + echappe + "\""), std::string::npos);
    // the link back is built from the decoded fields, percent-encoded again
    EXPECT_EQ(chaine_de_requete(champs({{"titre", "a&b=c d\"é"}})), "titre=a%26b%3Dc%20d%22%C3%A9");
}

TEST(Echappement, NomDuFichierDansSonEntete)
{
    // What the plain name does with each kind of character: an accented letter loses its accent,
    // while œ, a quote, a percent sign, a backslash, CR and LF become "_" one for one. The four
    // bytes of the emoji give a single "_", so the replacement counts characters and not bytes.
    // The second form keeps everything, percent-encoded.
    const std::pair<const char*, const char*> cas[] = {
        {"Révision _ présent.pdf", "inline; filename=\"Revision _ present.pdf\"; "
                                   "filename*=UTF-8''R%C3%A9vision%20_%20pr%C3%A9sent.pdf"},
        {"cœur \"1\" 100% \\.pdf", "inline; filename=\"c_ur _1_ 100_ _.pdf\"; "
                                    "filename*=UTF-8''c%C5%93ur%20%221%22%20100%25%20%5C.pdf"},
        {"a\r\nSet-Cookie: x.pdf", "inline; filename=\"a__Set-Cookie: x.pdf\"; filename*=UTF-8''a%0D%0ASet-Cookie%3A%20x.pdf"},
        {"été 🙂.pdf", "inline; filename=\"ete _.pdf\"; filename*=UTF-8''%C3%A9t%C3%A9%20%F0%9F%99%82.pdf"},
    };
    for (const auto& [nom, attendu] : cas) {
        EXPECT_EQ(disposition_en_ligne(nom), attendu);
    }
}

// ------------------------------------------------------------------ a client on loopback

using Horloge = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A connection to `adresse` (loopback) and `port`, from `source` if given; -1 if refused.
int connecter(int port, const char* adresse = "127.0.0.1", const char* source = nullptr)
{
    // A colon appears in a written IPv6 address and not in an IPv4 one, which settles the family.
    // The address must be numeric, as inet_pton() does not look names up.
    const bool v6 = std::string_view(adresse).find(':') != std::string_view::npos;
    // SOCK_CLOEXEC keeps the programs started by these tests from inheriting the connection. An
    // inherited copy would hold it open after close() here, and a server waiting for its client to
    // leave would see nothing.
    const int s = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_storage cible{};
    socklen_t taille = 0;
    if (v6) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&cible);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET6, adresse, &a->sin6_addr);
        taille = sizeof *a;
    } else {
        auto* a = reinterpret_cast<sockaddr_in*>(&cible);
        a->sin_family = AF_INET;
        a->sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, adresse, &a->sin_addr);
        taille = sizeof *a;
    }
    // Binding before connecting sets the address the server sees, and port 0 lets the system
    // choose the port. On Linux the whole 127 block is loopback, so a test can play several
    // clients without any network setup.
    if (source) {
        sockaddr_in depuis{};
        depuis.sin_family = AF_INET;
        ::inet_pton(AF_INET, source, &depuis.sin_addr);
        ::bind(s, reinterpret_cast<sockaddr*>(&depuis), sizeof depuis);
    }
    if (::connect(s, reinterpret_cast<sockaddr*>(&cible), taille) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

// send() may accept part of the bytes, so the loop goes on with the remainder. MSG_NOSIGNAL turns
// writing to a closed connection into an error; without it SIGPIPE would end the test program.
// False means that the server has stopped listening, which several tests expect.
bool envoyer(int s, std::string_view octets)
{
    while (!octets.empty()) {
        const ssize_t n = ::send(s, octets.data(), octets.size(), MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        octets.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// `brute` is what arrived, byte for byte, and the other members are read out of it. A status of 0
// means that no complete head came: connection refused, closed early, or out of time.
struct ReponseHttp {
    int statut = 0;
    // Several lines of the same name are kept, which lets a test count them, as for
    // content-disposition, expected exactly once.
    std::multimap<std::string, std::string> entetes;  // names in lower case
    std::string corps;
    std::string brute;

    std::string entete(const std::string& nom) const
    {
        // An absent header and an empty one both give an empty string. Where the difference
        // matters, the tests use count() on `entetes` instead.
        const auto it = entetes.find(nom);
        return it == entetes.end() ? std::string() : it->second;
    }
};

// One answer read from `s`: its head, then its Content-Length bytes, or everything until
// the server closes when it gives no length; the head only for a HEAD. At most `limite`.
ReponseHttp lire_reponse(int s, bool tete, std::chrono::seconds limite = 30s)
{
    ReponseHttp r;
    const auto fin = Horloge::now() + limite;
    // npos stands for "not known yet" in both variables. Once the head is read, `attendu` keeps
    // npos if the server gave no length, and only the closing of the connection then ends the
    // reading.
    std::size_t fin_tete = std::string::npos;
    std::size_t attendu = std::string::npos;
    while (Horloge::now() < fin) {
        // The left side of the test makes the head be parsed once, on the first turn where its
        // blank line has arrived. It stands before the read, so a head that came with the previous
        // packet is handled before waiting for more.
        if (fin_tete == std::string::npos && (fin_tete = r.brute.find("\r\n\r\n")) != std::string::npos) {
            std::istringstream lignes(r.brute.substr(0, fin_tete));
            std::string ligne;
            std::getline(lignes, ligne);
            r.statut = std::atoi(ligne.c_str() + std::string_view("HTTP/1.1 ").size());
            while (std::getline(lignes, ligne)) {
                const std::size_t deux_points = ligne.find(':');
                std::string nom = ligne.substr(0, deux_points);
                std::transform(nom.begin(), nom.end(), nom.begin(), [](unsigned char c) { return std::tolower(c); });
                // Skips the colon and the space after it. The lines are cut at LF, so each still
                // ends in CR, which the next lines remove; left in place, it would make every
                // comparison of a header's value fail.
                std::string valeur = ligne.substr(std::min(ligne.size(), deux_points + 2));
                if (!valeur.empty() && valeur.back() == '\r') {
                    valeur.pop_back();
                }
                r.entetes.emplace(nom, valeur);
            }
            const std::string longueur = r.entete("content-length");
            // For a HEAD the length announced is the GET's and no body follows, so nothing more is
            // awaited. Otherwise, a head of 120 bytes with a Content-Length of 3 is complete at
            // 120 + 4 + 3 = 127 bytes, the 4 being the blank line.
            attendu = tete ? 0 : longueur.empty() ? std::string::npos : std::stoul(longueur);
        }
        if (fin_tete != std::string::npos && attendu != std::string::npos && r.brute.size() >= fin_tete + 4 + attendu) {
            break;
        }
        pollfd p{s, POLLIN, 0};
        // A wait of 100 ms at most, then the loop looks at the clock again, so a silent server
        // cannot hold the test much beyond `limite`. What was read so far is returned even if it
        // is incomplete.
        if (::poll(&p, 1, 100) <= 0) {
            continue;
        }
        char tampon[65536];
        const ssize_t n = ::recv(s, tampon, sizeof tampon, 0);
        if (n <= 0) {
            break;
        }
        r.brute.append(tampon, static_cast<std::size_t>(n));
    }
    if (fin_tete != std::string::npos) {
        r.corps = r.brute.substr(fin_tete + 4);
    }
    return r;
}

// What the server sends until it closes, or until `limite` passes.
std::string lire_jusqua_fermeture(int s, std::chrono::milliseconds limite, bool& ferme)
{
    std::string recu;
    const auto fin = Horloge::now() + limite;
    ferme = false;
    for (auto maintenant = Horloge::now(); maintenant < fin; maintenant = Horloge::now()) {
        pollfd p{s, POLLIN, 0};
        // Rounded up, because a remainder under a millisecond would become a wait of 0 and the
        // loop would spin until the deadline. The ceiling of 50 ms applies when more time is left.
        const auto reste = std::chrono::ceil<std::chrono::milliseconds>(fin - maintenant);
        if (::poll(&p, 1, static_cast<int>(std::min<std::chrono::milliseconds::rep>(reste.count(), 50))) <= 0) {
            continue;
        }
        char tampon[4096];
        const ssize_t n = ::recv(s, tampon, sizeof tampon, 0);
        // A clean close and a reset both count as closed. `ferme` stays false when time ran out
        // first, and that is how callers tell a server that hung up from one that said nothing.
        if (n <= 0) {
            ferme = true;
            break;
        }
        recu.append(tampon, static_cast<std::size_t>(n));
    }
    return recu;
}

// One connection for one request, closed afterwards. The request is sent as written, so malformed
// ones can be tried; the method is read from its text to know whether a body should follow. A
// refused connection gives an empty answer with status 0.
ReponseHttp echanger(int port, const std::string& requete, std::chrono::seconds limite = 30s,
                     const char* source = nullptr)
{
    const int s = connecter(port, "127.0.0.1", source);
    if (s < 0) {
        return {};
    }
    envoyer(s, requete);
    ReponseHttp r = lire_reponse(s, requete.starts_with("HEAD "), limite);
    ::close(s);
    return r;
}

// `cible` goes into the request line unchanged, so spaces and accents must already be
// percent-encoded by the caller.
ReponseHttp obtenir(int port, const std::string& cible, std::chrono::seconds limite = 30s, const char* source = nullptr)
{
    return echanger(port, "GET " + cible + " HTTP/1.1\r\nHost: essai\r\n\r\n", limite, source);
}

// The processor time a process has used so far, user and system.
std::chrono::milliseconds temps_processeur(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string tout((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The second field of this file is the program's name in parentheses, and a name may hold
    // spaces or parentheses. Starting two characters after the last ")" lands on the third field
    // whatever the name. For a process that has gone, the text is empty and the result is 0.
    std::istringstream champs(tout.substr(std::min(tout.size(), tout.rfind(')') + 2)));
    std::string champ;
    long tics = 0;
    // Numbering follows proc's own: the first field read here is the 3rd, and the 14th and 15th
    // are the user and system times in clock ticks. At 100 ticks a second, 25 ticks make 250 ms,
    // and nothing shorter than 10 ms can be seen.
    for (int i = 3; i <= 15 && champs >> champ; ++i) {
        if (i >= 14) {
            tics += std::stol(champ);
        }
    }
    return std::chrono::milliseconds(tics * 1000 / ::sysconf(_SC_CLK_TCK));
}

// Waits, `limite` at most, until `pid` has worked `travail` more than `avant` (its
// processor time before a request was sent): that request is then being drawn. False at
// the limit.
bool attendre_travail(pid_t pid, std::chrono::milliseconds avant, std::chrono::milliseconds travail,
                      std::chrono::seconds limite = 30s)
{
    // Processor time and not elapsed time: on a loaded machine a pause of fixed length may end
    // before the drawing has begun, while work actually done shows that the request is being
    // handled.
    for (const auto fin = Horloge::now() + limite; Horloge::now() < fin; std::this_thread::sleep_for(5ms)) {
        if (temps_processeur(pid) - avant >= travail) {
            return true;
        }
    }
    return false;
}

// The light request of the load tests. It names no copies, hence one sheet, and no seed.
const std::string UNE_FICHE = "/fiche.pdf?groupes=1&temps=indicatif%20pr%C3%A9sent";
// The heaviest set the form allows: 200 copies, every group and every tense. Tests append
// "&graine=" with different numbers, so that each client asks for a set of its own.
const std::string SERIE_200 = "/fiche.pdf?groupes=1,2,3&tous-les-temps=1&copies=200";

// ------------------------------------------------------------------ the server, in this process

// fiches-web's server on a free loopback port of this process, its log kept.
class ServeurEssai {
public:
    explicit ServeurEssai(bool acces = true, std::chrono::milliseconds delai_requete = DELAI_REQUETE)
        : serveur_(
              [this](const std::string& ligne) {
                  // The server calls this while the test's own thread may be reading the lines, so
                  // both sides take the same lock.
                  const std::lock_guard garde(verrou_);
                  lignes_.push_back(ligne);
              },
              acces, delai_requete)
    {
        // Port 0 asks the system for a free port, and the one obtained comes back in ecoute.port.
        // Test runs in parallel do not compete for a number.
        const Ecoute ecoute = ecouter("127.0.0.1", 0);
        port_ = ecoute.port;
        // A failure to listen or to start is kept and not raised, since a constructor cannot use
        // ASSERT. A test asks demarre() first, so as not to blame the answers.
        demarre_ = ecoute.socket >= 0 && serveur_.demarrer(ecoute.socket);
    }
    int port() const { return port_; }
    bool demarre() const { return demarre_; }
    // The qualified name is needed: inside the class, plain echanger would mean this member, which
    // hides the free function.
    ReponseHttp echanger(const std::string& requete) { return fiches::echanger(port_, requete); }
    ReponseHttp get(const std::string& cible) { return obtenir(port_, cible); }

    /// The log line that ends the request sent after `depuis` lines were there, and that
    /// matches `motif`, waited for a few seconds (it is written once the answer is sent).
    std::string ligne(std::size_t depuis, const std::regex& motif)
    {
        // The client may have its answer before the line is written, so looking once would fail
        // from time to time. The lock is taken anew on each turn and released during the sleep, or
        // the server could not add the line awaited. An empty string means that it did not come.
        for (const auto fin = Horloge::now() + 5s; Horloge::now() < fin; std::this_thread::sleep_for(10ms)) {
            const std::lock_guard garde(verrou_);
            for (std::size_t i = depuis; i < lignes_.size(); ++i) {
                if (std::regex_search(lignes_[i], motif)) {
                    return lignes_[i];
                }
            }
        }
        return {};
    }
    std::size_t lignes()
    {
        const std::lock_guard garde(verrou_);
        return lignes_.size();
    }
    std::vector<std::string> depuis(std::size_t n)
    {
        const std::lock_guard garde(verrou_);
        // `n` is brought down to the number of lines there are, which keeps the start of the range
        // from passing its end.
        return {lignes_.begin() + static_cast<long>(std::min(n, lignes_.size())), lignes_.end()};
    }

private:
    // This lock and the lines are declared before `serveur_`, so they are built before it and
    // destroyed after it. The server's callback uses both, and lines may still arrive while the
    // server is being taken down.
    std::mutex verrou_;
    std::vector<std::string> lignes_;
    Serveur serveur_;
    int port_ = 0;
    bool demarre_ = false;
};

// Built at the first call and then shared by the tests that need nothing special. Its log
// therefore holds the lines of earlier tests: one that looks for its own line notes lignes()
// before sending and searches from there. A test with other settings builds its own ServeurEssai.
ServeurEssai& serveur()
{
    static ServeurEssai s;
    return s;
}

TEST(Http, EntetesCommunsSurChaqueReponse)
{
    ASSERT_TRUE(serveur().demarre());
    const std::string selection = "groupes=1&temps=indicatif%20pr%C3%A9sent";
    // One request for each kind of outcome, from a plain page to the refusals made before any
    // route is reached. The last two carry 9000 letters, once in the address and once in a header,
    // and must differ in status: 414, then 431.
    const std::vector<std::pair<std::string, int>> requetes = {
        {"GET / HTTP/1.1\r\nHost: x\r\n\r\n", 200},
        {"GET /style.css HTTP/1.1\r\nHost: x\r\n\r\n", 200},
        {"GET /page.js HTTP/1.1\r\nHost: x\r\n\r\n", 200},
        {"GET /sante HTTP/1.1\r\nHost: x\r\n\r\n", 200},
        {"GET /fiche.pdf?" + selection + " HTTP/1.1\r\nHost: x\r\n\r\n", 200},
        {"HEAD /fiche.pdf?" + selection + " HTTP/1.1\r\nHost: x\r\n\r\n", 200},
        {"GET /exercices.json?" + selection + " HTTP/1.1\r\nHost: x\r\n\r\n", 200},
        {"GET /fiche.pdf HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"GET /inconnu HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", 405},
        {"GET /?titre=" + essai::repete("a", 9000) + " HTTP/1.1\r\nHost: x\r\n\r\n", 414},
        {"GET / HTTP/1.1\r\nHost: x\r\nX-Long: " + essai::repete("a", 9000) + "\r\n\r\n", 431},
    };
    for (const auto& [requete, statut] : requetes) {
        // The label in failure messages: the request line cut at its CR or at 40 characters, so
        // that the very long addresses do not flood the output.
        const std::string nom = requete.substr(0, std::min<std::size_t>(40, requete.find('\r')));
        const ReponseHttp r = serveur().echanger(requete);
        EXPECT_EQ(r.statut, statut) << nom;
        EXPECT_EQ(r.entete("x-content-type-options"), "nosniff") << nom;
        EXPECT_EQ(r.entete("referrer-policy"), "no-referrer") << nom;
        const std::string csp = r.entete("content-security-policy");
        EXPECT_NE(csp.find("default-src 'none'"), std::string::npos) << nom;
        EXPECT_NE(csp.find("frame-ancestors 'none'"), std::string::npos) << nom;
        EXPECT_FALSE(r.entete("cache-control").empty()) << nom;
        // every answer is drawn afresh: no part of one is offered
        EXPECT_EQ(r.entetes.count("accept-ranges"), 0u) << nom;
        if (statut >= 400) {
            EXPECT_NE(r.corps.find("<html lang=\"fr\">"), std::string::npos) << nom;
        }
    }
    const ReponseHttp sante = serveur().get("/sante");
    EXPECT_EQ(sante.corps, "ok\n");
}

// The preview's fonts: the very files the PDF embeds, as fonts the page's policy lets in,
// each named by an @font-face of the style sheet; another name under /polices/ is unknown.
TEST(Http, LesPolicesDeLApercuSontCellesDuPdf)
{
    const std::string style = serveur().get("/style.css").corps;
    const std::pair<std::string, std::string> polices[] = {
        {"ecolier-court.ttf", "/usr/share/fonts/truetype/ecolier-court/Ecolier-court.ttf"},
        {"andika.ttf", "/usr/share/fonts/truetype/andika/Andika-Regular.ttf"},
        {"andika-gras.ttf", "/usr/share/fonts/truetype/andika/Andika-Bold.ttf"},
    };
    // The bytes are compared with the font files installed on the machine, so the test needs those
    // files at these paths.
    for (const auto& [nom, fichier] : polices) {
        const ReponseHttp r = serveur().get("/polices/" + nom);
        EXPECT_EQ(r.statut, 200) << nom;
        EXPECT_EQ(r.entete("content-type"), "font/ttf") << nom;
        EXPECT_TRUE(r.corps == essai::lire_fichier(fichier)) << nom;
        EXPECT_NE(r.entete("content-security-policy").find("font-src 'self'"), std::string::npos) << nom;
        EXPECT_NE(style.find("url(\"polices/" + nom + "\")"), std::string::npos) << nom;
    }
    // The address differs from a served one by its capital letter alone: names are matched
    // exactly.
    EXPECT_EQ(serveur().get("/polices/Andika.ttf").statut, 404);
}

TEST(Http, LeNavigateurGardeLeFormulaireEtLesFichesQuUneGraineFixe)
{
    const std::string selection = "groupes=1&temps=indicatif%20pr%C3%A9sent";
    // What may be cached is what cannot change for its address. With a seed the same address draws
    // the same sheet, kept for 86400 s, a day; without one each visit is a new draw, so nothing is
    // stored. A refusal is not kept either, even when it carries a seed.
    const std::pair<std::string, std::string> cas[] = {
        {"/", "private, max-age=300"},
        {"/?groupes=2", "private, max-age=300"},
        {"/style.css", "private, max-age=300"},
        {"/page.js", "private, max-age=300"},
        {"/sante", "no-store"},
        {"/fiche.pdf?" + selection, "no-store"},
        {"/exercices.json?" + selection, "no-store"},
        {"/fiche.pdf?" + selection + "&graine=3", "private, max-age=86400"},
        {"/exercices.json?" + selection + "&graine=3", "private, max-age=86400"},
        {"/fiche.pdf?graine=3", "no-store"},  // refused
        {"/inconnu", "no-store"},
    };
    // The cases with and without "graine" share the same selection, so the seed alone explains the
    // difference in their headers.
    for (const auto& [cible, cache] : cas) {
        EXPECT_EQ(serveur().get(cible).entete("cache-control"), cache) << cible;
    }
}

TEST(Http, SeulsGetEtHead)
{
    // HEAD: the headers of the GET, no body; a sheet is checked but not drawn
    const int s = connecter(serveur().port());
    ASSERT_GE(s, 0);
    envoyer(s, "HEAD /fiche.pdf?groupes=1&tous-les-temps=1&copies=200 HTTP/1.1\r\nHost: x\r\n\r\n");
    const ReponseHttp tete = lire_reponse(s, false);  // all it sends, to the connection's end
    ::close(s);
    EXPECT_EQ(tete.statut, 200);
    EXPECT_EQ(tete.entete("content-type"), "application/pdf");
    EXPECT_EQ(tete.entete("content-disposition"), disposition_en_ligne(nom_propose("Conjugaison")));
    EXPECT_TRUE(tete.corps.empty());
    // Neither a length nor chunked sending is announced: the sheet was checked and not drawn, so
    // its size is unknown, and a guess would be wrong.
    EXPECT_EQ(tete.entetes.count("content-length") + tete.entetes.count("transfer-encoding"), 0u);
    // A HEAD goes through the same checks as a GET: group 9 does not exist, and the refusal must
    // show in the status.
    EXPECT_EQ(serveur().echanger("HEAD /fiche.pdf?groupes=9 HTTP/1.1\r\nHost: x\r\n\r\n").statut, 400);
    // Taken before the request is sent. The line is looked for from this index on, so one left by
    // an earlier test cannot satisfy the pattern.
    const std::size_t avant = serveur().lignes();
    serveur().echanger("HEAD /exercices.json?groupes=1&tous-les-temps=1 HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_FALSE(serveur().ligne(avant, std::regex("^HEAD /exercices\\.json 200 0 octets")).empty());
    // the form's HEAD gives the length of its GET
    EXPECT_EQ(serveur().echanger("HEAD / HTTP/1.1\r\nHost: x\r\n\r\n").entete("content-length"),
              std::to_string(serveur().get("/").corps.size()));

    // Known methods and invented ones are refused alike, and the "Allow" header says what would
    // work. Each request carries five bytes of body, so a refusal must also hold when there is
    // something left to read.
    for (const char* methode : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS", "BREW", "PROPFIND"}) {
        const ReponseHttp r = serveur().echanger(std::string(methode) + " /fiche.pdf HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nabcde");
        EXPECT_EQ(r.statut, 405) << methode;
        EXPECT_EQ(r.entete("allow"), "GET, HEAD") << methode;
        EXPECT_NE(r.corps.find("Méthode non permise"), std::string::npos) << methode;
    }
    // a GET carries nothing
    const ReponseHttp corps = serveur().echanger("GET / HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nabcde");
    EXPECT_EQ(corps.statut, 413);
    EXPECT_NE(corps.corps.find("Requête trop grande"), std::string::npos);
    // a request line that is not one gets no page: the library closes the connection
    const int mauvaise = connecter(serveur().port());
    ASSERT_GE(mauvaise, 0);
    envoyer(mauvaise, "GET\r\n\r\n");
    bool ferme = false;
    const std::string reponse = lire_jusqua_fermeture(mauvaise, 5s, ferme);
    ::close(mauvaise);
    EXPECT_TRUE(ferme);
    EXPECT_FALSE(reponse.starts_with("HTTP/1.1 200")) << reponse;
}

TEST(Http, UnTitreAvecRetourALaLigneNAjouteAucunEntete)
{
    // The title decodes to line breaks with a header-like line between them, then a blank line,
    // which is what ends the headers in HTTP. Written as it stands into the file name, it would
    // cut the head in two; the checks below look for that in both the parsed headers and the raw
    // text.
    const ReponseHttp r = serveur().get(
        "/fiche.pdf?groupes=1&temps=indicatif%20pr%C3%A9sent&graine=1&titre=a%0D%0ASet-Cookie:%20x%3D1%0D%0A%0D%0A<b>");
    ASSERT_EQ(r.statut, 200);
    EXPECT_EQ(r.entetes.count("set-cookie"), 0u);
    // the header lines are the server's own, one each, the file named as fiches names it
    const std::string tete = r.brute.substr(0, r.brute.find("\r\n\r\n"));
    EXPECT_EQ(tete.find("\nSet-Cookie"), std::string::npos) << tete;
    EXPECT_EQ(r.entetes.count("content-disposition"), 1u);
    // The expected value goes through the server's own naming functions, whose treatment of CR and
    // LF is tested separately under Echappement. Here the point is that the header carries their
    // result unchanged.
    EXPECT_EQ(r.entete("content-disposition"), disposition_en_ligne(nom_propose("a\r\nSet-Cookie: x=1\r\n\r\n<b>")));
    EXPECT_EQ(r.entete("content-disposition").find_first_of("\r\n"), std::string::npos);
    EXPECT_TRUE(r.corps.starts_with("%PDF-"));
}

TEST(Http, RequetesTropLongues)
{
    // the request line: 414, with its page
    const ReponseHttp adresse = serveur().get("/fiche.pdf?titre=" + essai::repete("a", 9000));
    EXPECT_EQ(adresse.statut, 414);
    EXPECT_NE(adresse.corps.find("Adresse trop longue"), std::string::npos);
    // the header lines together, or a single one: 431
    std::string entetes;
    // Five lines of about 2000 bytes make some 10000 together, though none is long in itself: the
    // limit applies to the sum. The second case of the loop reaches it with a single line of 9000.
    for (int i = 0; i < 5; ++i) {
        entetes += "X-Essai-" + std::to_string(i) + ": " + essai::repete("b", 2000) + "\r\n";
    }
    for (const std::string& trop : {entetes, "X-Seule: " + essai::repete("c", 9000) + "\r\n"}) {
        const ReponseHttp tetes = serveur().echanger("GET /sante HTTP/1.1\r\nHost: e\r\n" + trop + "\r\n");
        EXPECT_EQ(tetes.statut, 431);
        EXPECT_NE(tetes.corps.find("En-têtes trop longs"), std::string::npos);
    }
    // beyond what a connection may hold, the request is refused before it is stored
    const ReponseHttp enorme = serveur().echanger("GET /sante HTTP/1.1\r\nHost: x\r\nX-Enorme: " + essai::repete("d", 200000) + "\r\n\r\n");
    // Status 0 is accepted as well: the server may close while the client is still sending, and
    // the answer can then be lost on the way. What counts is that the request is not served.
    EXPECT_TRUE(enorme.statut == 431 || enorme.statut == 0) << enorme.statut;
    // a long title that fits in the request is a sheet, its title fitted to the page
    const ReponseHttp titre = serveur().get("/fiche.pdf?groupes=1&temps=indicatif%20futur%20simple&titre=" +
                                            essai::repete("%C3%A9t%C3%A9%20", 500));
    // Each repetition is 16 characters in the address, so 500 make 8000, under the limit that 9000
    // passes. Decoded, that is still a title of 3000 bytes, far wider than a page.
    EXPECT_EQ(titre.statut, 200);
    EXPECT_TRUE(titre.corps.starts_with("%PDF-"));
}

TEST(Http, UnRangeEstIgnoreEtLeCorpsEnvoyeUneFois)
{
    // Together with the loop below this makes 8 + 2649 x 3 = 7955 bytes, which stays under the
    // size that earns a 431. The header is therefore read, and it is the Range itself that must
    // have no effect.
    std::string parties = "bytes=0-";
    for (int i = 1; i < 2650; ++i) {
        parties += ",0-";
    }
    const std::string cible = "/fiche.pdf?groupes=1,2&tous-les-temps=1&copies=3&graine=4";
    const ReponseHttp entier = serveur().get(cible);
    ASSERT_EQ(entier.statut, 200);
    const ReponseHttp r = serveur().echanger("GET " + cible + " HTTP/1.1\r\nHost: x\r\nRange: " + parties + "\r\n\r\n");
    EXPECT_EQ(r.statut, 200);
    // 200 and not 206, no Content-Range, and one whole body: honouring the parts would have meant
    // sending the document 2650 times.
    EXPECT_EQ(r.entetes.count("content-range"), 0u);
    EXPECT_EQ(r.entete("content-type"), "application/pdf");
    EXPECT_TRUE(r.corps == entier.corps);
}

TEST(Http, UnEgalDansUneValeurEtLesPairesRepetees)
{
    // The rules of reading a query, by example. The first "=" ends the name and later ones belong
    // to the value. "+" is a space and %2B a plus. A name without "=" has an empty value, and
    // empty pairs are skipped. An escape that is not one stays as typed: "100%25%" gives "100%%".
    // Names are decoded too, t%69tre being titre.
    const std::pair<const char*, Champs> cas[] = {
        {"titre=x=y", champs({{"titre", "x=y"}})},
        {"graine=5=7", champs({{"graine", "5=7"}})},
        {"verbes=%C3%AAtre&verbes=%C3%AAtre", champs({{"verbes", "être"}, {"verbes", "être"}})},
        {"titre=a+b%20c%2B", champs({{"titre", "a b c+"}})},
        {"pronoms&titre=", champs({{"pronoms", ""}, {"titre", ""}})},
        {"&&groupes=2&", champs({{"groupes", "2"}})},
        {"titre=100%25%&t%69tre=%zz", champs({{"titre", "100%%"}, {"titre", "%zz"}})},
    };
    for (const auto& [requete, attendu] : cas) {
        const Champs lus = champs_de_requete(requete);
        // Compared as lists of pairs, so the order of repeated names counts. The parentheses
        // matter: with braces, std::vector would hold the two iterators themselves and not the
        // fields between them.
        EXPECT_EQ(std::vector(lus.begin(), lus.end()), std::vector(attendu.begin(), attendu.end())) << requete;
    }
    // through the server: the title "x=y" names the file; "5=7" is no seed
    const std::string selection = "groupes=1&temps=indicatif%20pr%C3%A9sent";
    EXPECT_EQ(serveur().get("/fiche.pdf?" + selection + "&titre=x=y").entete("content-disposition"),
              disposition_en_ligne("x=y.pdf"));
    const ReponseHttp graine = serveur().get("/fiche.pdf?" + selection + "&graine=5=7");
    EXPECT_EQ(graine.statut, 400);
    EXPECT_NE(graine.corps.find(echapper_html("« Numéro de tirage » : \"5=7\" ne convient pas")), std::string::npos) << graine.corps;
    // a repeated pair counts as fiches counts a repeated option
    DossierTemporaire dossier;
    const Execution cli = fiche_cli(dossier, "f.pdf", {"--verbes", "être", "--verbes", "être", "--temps", "indicatif présent",
                                                       "--graine", "9", "--json"});
    ASSERT_EQ(cli.code, 0) << cli.erreurs;
    // Giving être twice could change the draw, for instance by weighing the verb double. Whatever
    // the program makes of it, the web answer must be the same.
    EXPECT_EQ(serveur().get("/exercices.json?verbes=%C3%AAtre&verbes=%C3%AAtre&temps=indicatif%20pr%C3%A9sent&graine=9").corps,
              cli.sortie);
}

TEST(Http, UneLigneDeJournalParRequeteRienDeForge)
{
    struct Cas {
        std::string requete;
        std::string ligne;  // a pattern
    };
    // The first pattern stops right after the path: what follows the "?" does not appear in the
    // log. Bytes that a terminal would obey are written as \x and two digits, while percent
    // escapes stay as they were sent, undecoded. The 3 bytes of the first line are "ok" and its
    // newline.
    const Cas cas[] = {
        {"GET /sante?nom=Jeanne HTTP/1.1\r\nHost: x\r\n\r\n", R"(^GET /sante 200 3 octets \d+ ms$)"},
        {"GET /fiche.pdf?graine=x HTTP/1.1\r\nHost: x\r\n\r\n", R"(^GET /fiche\.pdf 400 \d+ octets \d+ ms$)"},
        {"GET /inconnu HTTP/1.1\r\nHost: x\r\n\r\n", R"(^GET /inconnu 404 \d+ octets \d+ ms$)"},
        {"DELETE /eleves HTTP/1.1\r\nHost: x\r\n\r\n", R"(^DELETE /eleves 405 \d+ octets \d+ ms$)"},
        {"GET /a%0D%0Ab HTTP/1.1\r\nHost: x\r\n\r\n", R"(^GET /a%0D%0Ab 404 \d+ octets \d+ ms$)"},
        {"GET /\x1b[31mrouge\xff\x7f HTTP/1.1\r\nHost: x\r\n\r\n", R"(^GET /\\x1b\[31mrouge\\xff\\x7f 404 \d+ octets \d+ ms$)"},
        // a backslash sent is doubled: "\x1b" typed out is not the escape byte's "\x1b"
        {"GET /a\\x1b\\ HTTP/1.1\r\nHost: x\r\n\r\n", R"(^GET /a\\\\x1b\\\\ 404 \d+ octets \d+ ms$)"},
    };
    for (const Cas& c : cas) {
        const std::size_t avant = serveur().lignes();
        serveur().echanger(c.requete);
        EXPECT_FALSE(serveur().ligne(avant, std::regex(c.ligne)).empty()) << c.ligne;
    }
    // Reads the whole log of the shared server, earlier tests included. A line holding a raw LF
    // would look like two entries in a file; the bytes below 0x20 and 0x7F are the control
    // characters of ASCII.
    for (const std::string& ligne : serveur().depuis(0)) {
        EXPECT_EQ(std::find_if(ligne.begin(), ligne.end(), [](unsigned char o) { return o < 0x20 || o == 0x7F; }), ligne.end())
            << ligne;
    }
    // without access lines, refusals still have theirs
    ServeurEssai discret(false);
    ASSERT_TRUE(discret.demarre());
    discret.get("/sante");
    discret.get("/inconnu");
    EXPECT_FALSE(discret.ligne(0, std::regex("^GET /inconnu 404 ")).empty());
    // Two requests, one line. The refusal's line was awaited just above and its request came
    // second, so the count shows that the successful one before it left none.
    EXPECT_EQ(discret.lignes(), 1u);
}

TEST(Http, AdressesAnnoncees)
{
    EXPECT_EQ(adresses_annoncees("127.0.0.1", 8080), std::vector<std::string>{"http://127.0.0.1:8080/"});
    EXPECT_EQ(adresses_annoncees("::1", 80), std::vector<std::string>{"http://[::1]:80/"});
    EXPECT_EQ(adresses_annoncees("[::1]", 80), std::vector<std::string>{"http://[::1]:80/"});
    for (const char* toutes : {"0.0.0.0", "::"}) {
        // A wildcard address means "every interface" and cannot be opened in a browser, so real
        // addresses are announced in its place, loopback first. Link-local IPv6 addresses are left
        // out, and listening on IPv4 alone must announce no bracketed address.
        const std::vector<std::string> urls = adresses_annoncees(toutes, 8080);
        ASSERT_FALSE(urls.empty()) << toutes;
        EXPECT_EQ(urls.front(), "http://127.0.0.1:8080/") << toutes;
        for (const std::string& url : urls) {
            EXPECT_EQ(url.find("0.0.0.0"), std::string::npos) << url;
            EXPECT_EQ(url.find("[::]"), std::string::npos) << url;
            EXPECT_EQ(url.find("[fe80"), std::string::npos) << url;
            EXPECT_TRUE(std::string_view(toutes) == "::" || url.find('[') == std::string::npos) << url;
        }
    }
}

// ------------------------------------------------------------------ the program, on loopback

// fiches-web started on a free loopback port, stopped at the end.
class Processus {
public:
    explicit Processus(std::vector<std::string> options)
    {
        int erreurs[2];
        // Both ends close by themselves when the child changes program. The copy that dup2() puts
        // on descriptor 2 does not inherit that flag, so the child keeps its standard error and
        // nothing else of the pipe.
        if (::pipe2(erreurs, O_CLOEXEC) != 0) {
            return;
        }
        std::vector<std::string> argv = {FICHES_WEB};
        argv.insert(argv.end(), options.begin(), options.end());
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(erreurs[1], 2);
            std::vector<char*> args;
            for (std::string& a : argv) {
                // These pointers lead into the strings of `argv`, which must not be changed or
                // moved before execv(). The null pointer added after them is how execv() knows
                // where the list ends.
                args.push_back(a.data());
            }
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
        ::close(erreurs[1]);
        // The parent has closed its own copy of the writing end just above, so when the child
        // exits the reads here come to an end; otherwise they would wait on a pipe that this very
        // process holds open.
        erreurs_ = erreurs[0];
        // its first line, at most ten seconds away
        pollfd p{erreurs_, POLLIN, 0};
        // One byte at a time, so that nothing after the first newline is taken: the rest stays in
        // the pipe for lire_erreurs(). If the program dies or says nothing for ten seconds, the
        // line stays incomplete and port() gives -1.
        while (premiere_ligne.find('\n') == std::string::npos && ::poll(&p, 1, 10000) > 0) {
            char c;
            if (::read(erreurs_, &c, 1) != 1) {
                break;
            }
            premiere_ligne += c;
        }
    }
    ~Processus()
    {
        // Covers tests that leave early through an ASSERT. SIGKILL cannot be ignored, and
        // waitpid() then removes the dead child from the process table. After a successful
        // arreter() pid_ is -1, and nothing is signalled, as that number may by then belong to
        // another process.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (erreurs_ >= 0) {
            ::close(erreurs_);
        }
    }
    int port() const
    {
        std::smatch m;
        // The port is read from the announced address, the digits between the last colon and "/",
        // because with "--port 0" nobody knows it beforehand. The pattern includes the newline, so
        // a line cut short does not give a port with digits missing.
        return std::regex_search(premiere_ligne, m, std::regex(R"(:(\d+)/\n$)")) ? std::stoi(m[1]) : -1;
    }
    pid_t pid() const { return pid_; }
    /// Sends `signal`, then waits `limite` at most for the end: its wait status, or -1.
    int arreter(int signal, std::chrono::seconds limite)
    {
        ::kill(pid_, signal);
        for (const auto fin = Horloge::now() + limite; Horloge::now() < fin; std::this_thread::sleep_for(20ms)) {
            int statut = 0;
            // WNOHANG makes waitpid() return at once, so the limit can be respected. When it is
            // reached the result is -1, which WIFEXITED does not take for a normal end, and pid_
            // is kept so that the destructor still kills the process.
            if (::waitpid(pid_, &statut, WNOHANG) == pid_) {
                pid_ = -1;
                return statut;
            }
        }
        return -1;
    }

    /// What it writes on stderr within `limite`.
    std::string lire_erreurs(std::chrono::milliseconds limite)
    {
        std::string lu;
        pollfd p{erreurs_, POLLIN, 0};
        // Reads whatever comes until the limit, in waits of 10 ms, and stops sooner if the program
        // closes its end. Calls follow one another without overlap: what one has read, the next
        // does not see, so a caller adds the pieces together.
        for (const auto fin = Horloge::now() + limite; Horloge::now() < fin && ::poll(&p, 1, 10) >= 0;) {
            if (p.revents & POLLIN) {
                char tampon[4096];
                const ssize_t n = ::read(erreurs_, tampon, sizeof tampon);
                if (n <= 0) {
                    break;
                }
                lu.append(tampon, static_cast<std::size_t>(n));
            }
        }
        return lu;
    }

    // The first line written on standard error, newline included. Public because tests compare it
    // whole, and print it when the port is missing: it is then the program's own account of why it
    // did not start.
    std::string premiere_ligne;

private:
    // -1 from the start if the pipe or the fork failed, and again once arreter() has seen the end.
    // The destructor acts on positive values only.
    pid_t pid_ = -1;
    int erreurs_ = -1;
};

TEST(Programme, ServiceSurLaBoucleLocale)
{
    // Still running while the refusals below are tried: the first of them needs its port to be
    // taken.
    Processus web({"--port", "0"});
    ASSERT_GT(web.port(), 0) << web.premiere_ligne;
    EXPECT_EQ(web.premiere_ligne, "En service : http://127.0.0.1:" + std::to_string(web.port()) + "/\n");
    const ReponseHttp sante = obtenir(web.port(), "/sante");
    EXPECT_EQ(sante.statut, 200);
    EXPECT_EQ(sante.corps, "ok\n");

    // a port that cannot be had says why
    const std::pair<std::vector<std::string>, std::string> refus[] = {
        {{"--port", std::to_string(web.port())},
         "fiches-web : impossible d'écouter sur 127.0.0.1 port " + std::to_string(web.port()) + " : port déjà pris.\n"},
        {{"--adresse", "192.0.2.1", "--port", "0"},
         "fiches-web : impossible d'écouter sur 192.0.2.1 port 0 : pas une adresse de cet ordinateur.\n"},
        {{"--adresse", "pas.une.adresse.invalid", "--port", "0"},
         "fiches-web : impossible d'écouter sur pas.une.adresse.invalid port 0 : adresse inconnue.\n"},
    };
    for (const auto& [options, message] : refus) {
        std::vector<std::string> argv = {FICHES_WEB};
        argv.insert(argv.end(), options.begin(), options.end());
        const Execution r = essai::executer(argv);
        // 1 is the code for a start that failed for a reason outside the command line; a mistake
        // in the options themselves gives 2, as OptionsInvalides checks. The message ends there,
        // without the hint about --help.
        EXPECT_EQ(r.code, 1) << message;
        EXPECT_EQ(r.erreurs, message);
    }
}

TEST(Programme, UneAdresseIpv6EntreCrochets)
{
    const int essai6 = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    a.sin6_addr = in6addr_loopback;
    // Opening an IPv6 socket can succeed on a machine whose loopback has no IPv6 address, so the
    // probe goes as far as binding to it, on a port left to the system.
    const bool ipv6 = essai6 >= 0 && ::bind(essai6, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(essai6);
    if (!ipv6) {
        GTEST_SKIP() << "pas d'IPv6 sur la boucle locale";
    }
    for (const char* adresse : {"[::1]", "::1"}) {
        // The brackets are optional on the command line, but the address announced has them in
        // both cases, since a URL needs them to tell the address from the port.
        Processus web({"--adresse", adresse, "--port", "0"});
        ASSERT_GT(web.port(), 0) << web.premiere_ligne;
        EXPECT_EQ(web.premiere_ligne, "En service : http://[::1]:" + std::to_string(web.port()) + "/\n");
        const int s = connecter(web.port(), "::1");
        ASSERT_GE(s, 0);
        envoyer(s, "GET /sante HTTP/1.0\r\n\r\n");
        // An HTTP/1.0 request without a Host header is enough here. Reading ends at the length
        // announced or when the server closes.
        EXPECT_EQ(lire_reponse(s, false).corps, "ok\n");
        ::close(s);
    }
}

TEST(Http, UneRequeteQuiNeFinitPasEstFermeeASonEcheance)
{
    // the program's deadline is DELAI_REQUETE; the same server with a shorter one, not to
    // wait seconds for it
    constexpr auto delai = 1s;
    ServeurEssai web(true, delai);
    ASSERT_TRUE(web.demarre());
    // a connection that sends nothing at all, waited for at the same time
    const int muette = connecter(web.port());
    ASSERT_GE(muette, 0);
    // one byte every 100 ms: each byte would restart a timeout of inactivity, not this one
    const int lent = connecter(web.port());
    ASSERT_GE(lent, 0);
    // 161 bytes at ten a second would take some 16 s, and the header is left unfinished, so the
    // request cannot be complete before the deadline of 1 s. The server must close while bytes are
    // still arriving.
    const std::string requete = "GET /fiche.pdf?groupes=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Suite: " + essai::repete("a", 100);
    const auto debut = Horloge::now();
    bool ferme = false;
    for (std::size_t i = 0; i < requete.size() && !ferme; ++i) {
        if (!envoyer(lent, requete.substr(i, 1))) {
            break;
        }
        // Serves as the pause between two bytes and as the watch on the server at once: it returns
        // after 100 ms, or as soon as the connection closes.
        lire_jusqua_fermeture(lent, 100ms, ferme);
    }
    const auto duree = Horloge::now() - debut;
    ::close(lent);
    EXPECT_TRUE(ferme);
    // A close that came too early would also leave `ferme` true. The lower bound allows 100 ms,
    // one step of the loop, and the upper one 2 s for a busy machine.
    EXPECT_GE(duree, delai - 100ms);
    EXPECT_LT(duree, delai + 2s);
    // the silent one, closed by then or within the same bound
    ferme = false;
    // What is left of a common limit, not a new one: both connections were opened before `debut`,
    // and the silent one has no right to more time than the slow one.
    lire_jusqua_fermeture(muette, std::chrono::duration_cast<std::chrono::milliseconds>(delai + 2s - duree), ferme);
    ::close(muette);
    EXPECT_TRUE(ferme);
    EXPECT_LT(Horloge::now() - debut, delai + 2s);
}

TEST(Programme, LesConnexionsInactivesNeRetardentPersonne)
{
    Processus web({"--port", "0", "--sans-journal"});
    ASSERT_GT(web.port(), 0);
    // Two hundred open connections that send nothing. A server that gave a thread to each would
    // have none left for the probes below.
    std::vector<int> inactives;
    for (int i = 0; i < 200; ++i) {
        const int s = connecter(web.port());
        ASSERT_GE(s, 0) << i;
        inactives.push_back(s);
    }
    // 8 clients that send a byte every 100 ms, as long as the probes last
    std::atomic<bool> fin = false;
    std::vector<std::thread> lents;
    for (int i = 0; i < 8; ++i) {
        // `i` is captured by value because the loop goes on changing it while the thread runs; the
        // rest is shared by reference and outlives the threads, which are joined before the end.
        // The request has no blank line, so it stays incomplete however long it is sent.
        lents.emplace_back([&, i] {
            const int s = connecter(web.port());
            const std::string requete = "GET /sante?client=" + std::to_string(i) + " HTTP/1.1\r\nHost: x\r\n";
            for (std::size_t k = 0; k < requete.size() && !fin; ++k) {
                envoyer(s, requete.substr(k, 1));
                std::this_thread::sleep_for(100ms);
            }
            ::close(s);
        });
    }
    // Three probes spread over time, each timed on its own, while the slow clients are still
    // sending. One second is far above what this address costs when nothing holds it up.
    for (int essai = 0; essai < 3; ++essai) {
        std::this_thread::sleep_for(150ms);
        const auto avant = Horloge::now();
        const ReponseHttp r = obtenir(web.port(), "/sante");
        EXPECT_EQ(r.corps, "ok\n");
        EXPECT_LT(Horloge::now() - avant, 1s) << essai;
    }
    // Tells the slow clients to stop before the end of their request. They are joined before `web`
    // goes, since they use its port.
    fin = true;
    for (std::thread& t : lents) {
        t.join();
    }
    for (const int s : inactives) {
        ::close(s);
    }
}

TEST(Http, UneAdresseNeTientQuUnNombreBorneDeConnexions)
{
    ServeurEssai web(false);
    ASSERT_TRUE(web.demarre());
    // from 127.0.0.2: the loopback addresses 127.0.0.1 and ::1 are a proxy's, and count none
    std::vector<int> connexions;
    // Eight more than one address may hold. They are opened one after another and kept, so the
    // server meets them in this order and the limit falls between two known positions.
    for (unsigned i = 0; i < CONNEXIONS_PAR_ADRESSE + 8; ++i) {
        const int s = connecter(web.port(), "127.0.0.1", "127.0.0.2");
        if (s >= 0) {
            connexions.push_back(s);
        }
    }
    // the first ones are served; the others are closed unanswered (accepted in order)
    ASSERT_EQ(connexions.size(), CONNEXIONS_PAR_ADRESSE + 8);
    unsigned servies = 0, fermees = 0;
    for (std::size_t i = 0; i < connexions.size(); ++i) {
        if (i < CONNEXIONS_PAR_ADRESSE) {
            envoyer(connexions[i], "GET /sante HTTP/1.1\r\nHost: x\r\n\r\n");
            // Sent on connections already open, which shows that those under the limit were kept
            // for use and not merely accepted.
            servies += lire_reponse(connexions[i], false, 10s).corps == "ok\n" ? 1 : 0;
        } else {
            bool ferme = false;
            const std::string recu = lire_jusqua_fermeture(connexions[i], 10s, ferme);
            // Both conditions are needed: closed, and without a byte. A connection that stayed
            // open unanswered, or one that received an error page, does not count.
            fermees += ferme && recu.empty() ? 1 : 0;
        }
    }
    EXPECT_EQ(servies, CONNEXIONS_PAR_ADRESSE);
    EXPECT_EQ(fermees, 8u);
    // said once in the log, not once per refusal
    EXPECT_FALSE(web.ligne(0, std::regex("^fiches-web : connexion refusée à 127\\.0\\.0\\.2 : " +
                                               std::to_string(CONNEXIONS_PAR_ADRESSE) + " connexions")).empty());
    EXPECT_EQ(web.lignes(), 1u);  // the probes' answers are not logged without `acces`
    // another client is served the while
    EXPECT_EQ(web.get("/sante").corps, "ok\n");
    for (const int s : connexions) {
        ::close(s);
    }
}

TEST(Programme, UneRequeteNeTientQuUnPeuDeMemoire)
{
    if (FICHES_SANITIZE) {
        GTEST_SKIP() << "AddressSanitizer keeps what is freed for a while: the memory of a process says nothing here";
    }
    Processus web({"--port", "0", "--sans-journal"});
    ASSERT_GT(web.port(), 0);
    const std::string serie = SERIE_200 + "&graine=1";
    const ReponseHttp une = obtenir(web.port(), serie);  // the heap a set needs, once
    ASSERT_EQ(une.statut, 200);
    // VmRSS is what the process holds now and VmHWM the most it has held. Both are needed: a large
    // buffer freed straight away leaves the first unchanged and raises the second. The set drawn
    // just before makes the drawing's own memory part of the reference.
    const long repos = essai::memoire_processus(web.pid(), "VmRSS");
    const long pic_repos = essai::memoire_processus(web.pid(), "VmHWM");

    // a Range of 2,650 parts: one body, as without it
    std::string parties = "bytes=0-";
    for (int i = 1; i < 2650; ++i) {
        parties += ",0-";
    }
    const ReponseHttp range = echanger(web.port(), "GET " + serie + " HTTP/1.1\r\nHost: x\r\nRange: " + parties + "\r\n\r\n");
    EXPECT_EQ(range.statut, 200);
    EXPECT_EQ(range.corps.size(), une.corps.size());

    // a million header lines: refused before they are stored
    const int s = connecter(web.port());
    ASSERT_GE(s, 0);
    envoyer(s, "GET /sante HTTP/1.1\r\nHost: x\r\n");
    std::string paquet;
    // A packet of 1000 lines of 8 bytes. The loop below sends it up to 1000 times, a million lines
    // and 8 MB of text, but stops as soon as the server has closed, since envoyer() then returns
    // false.
    for (int i = 0; i < 1000; ++i) {
        paquet += "X-a: b\r\n";
    }
    int envoyes = 0;
    while (envoyes < 1000 && envoyer(s, paquet)) {
        ++envoyes;
    }
    bool ferme = false;
    const std::string reponse = lire_jusqua_fermeture(s, 5s, ferme);
    ::close(s);
    // An empty answer is allowed: when the server closes with bytes still unread, the connection
    // is reset and the 431 may not reach the client.
    EXPECT_TRUE(reponse.empty() || reponse.starts_with("HTTP/1.1 431")) << reponse.substr(0, 100);

    const long apres = essai::memoire_processus(web.pid(), "VmRSS");
    const long pic = essai::memoire_processus(web.pid(), "VmHWM");
    // The values are in kB, so the margin is 8 MB, for the resting size and for the peak. The
    // earlier set used the same seed, so drawing it again with a Range should need nothing new.
    EXPECT_LT(apres - repos, 8 * 1024) << repos << " kB -> " << apres << " kB";
    EXPECT_LT(pic - pic_repos, 8 * 1024) << pic_repos << " kB -> " << pic << " kB";
    EXPECT_EQ(obtenir(web.port(), "/sante").corps, "ok\n");
}

TEST(Programme, LesGrandesSeriesNAffamentPasLesFichesSeules)
{
    Processus web({"--port", "0", "--sans-journal"});
    ASSERT_GT(web.port(), 0);
    std::atomic<bool> fin = false;
    // The outcomes of the clients' threads. 503 is a legitimate answer under this load if it says
    // when to come back; `autres` gathers what is not allowed, such as a lost connection or a
    // truncated head.
    std::atomic<int> servies = 0, occupe = 0, autres = 0;
    std::vector<std::thread> clients;
    // Read before the first client starts, so that the work seen afterwards is theirs and not that
    // of starting the program.
    const auto avant = temps_processeur(web.pid());
    for (int c = 0; c < 16; ++c) {
        clients.emplace_back([&, c] {
            // sixteen clients, each from an address of its own
            const std::string depuis = "127.0.0." + std::to_string(c + 2);
            // Twenty sets for each client at most, fewer once the probes are done: `fin` is looked
            // at between two requests, and a set already asked for is waited for.
            for (int i = 0; i < 20 && !fin; ++i) {
                // a set waits its turn behind the others' (slow under a sanitizer)
                const ReponseHttp r =
                    obtenir(web.port(), SERIE_200 + "&graine=" + std::to_string(c * 100 + i), 300s, depuis.c_str());
                if (r.statut == 200 && r.corps.starts_with("%PDF-")) {
                    ++servies;
                } else if (r.statut == 503 && !r.entete("retry-after").empty()) {
                    ++occupe;
                } else {
                    ++autres;
                }
            }
        });
    }
    // the sets are being drawn
    ASSERT_TRUE(attendre_travail(web.pid(), avant, 300ms));
    for (int i = 0; i < 5; ++i) {
        // Timed request by request, because an average could hide one sheet that waited behind a
        // whole set. The health check has the tighter limit, as it draws nothing.
        const auto avant = Horloge::now();
        const ReponseHttp r = obtenir(web.port(), UNE_FICHE);
        EXPECT_EQ(r.statut, 200);
        EXPECT_TRUE(r.corps.starts_with("%PDF-"));
        EXPECT_LT(Horloge::now() - avant, 2s) << i;
        const auto avant_sante = Horloge::now();
        EXPECT_EQ(obtenir(web.port(), "/sante").corps, "ok\n");
        EXPECT_LT(Horloge::now() - avant_sante, 1s) << i;
    }
    fin = true;
    for (std::thread& t : clients) {
        t.join();
    }
    // At least one set must have come through: if they had all been turned away, the single sheets
    // would have been quick without proving that the two kinds of work share the server.
    EXPECT_GT(servies, 0);
    EXPECT_EQ(autres, 0);
}

TEST(Programme, UnClientQuiFermeSonEnvoiAQuandMemeSaReponse)
{
    Processus web({"--port", "0", "--sans-journal"});
    ASSERT_GT(web.port(), 0);
    for (int i = 0; i < 5; ++i) {
        // What follows is a client that closes its sending side and still listens, as some
        // command-line tools do. The server reads an end of input, which must not be taken for a
        // client that has left.
        const int s = connecter(web.port());
        ASSERT_GE(s, 0);
        envoyer(s, "GET /sante HTTP/1.0\r\n\r\n");
        ::shutdown(s, SHUT_WR);
        bool ferme = false;
        const std::string reponse = lire_jusqua_fermeture(s, 5s, ferme);
        ::close(s);
        EXPECT_TRUE(reponse.starts_with("HTTP/1.1 200 OK\r\n")) << i << ": " << reponse;
        EXPECT_TRUE(reponse.ends_with("\r\n\r\nok\n")) << i;
    }
}

TEST(Programme, UnSignalLArreteApresLesReponsesEnCours)
{
    // The three signals must have the same effect, so each gets a program of its own; a process
    // stopped by the first could not receive the second.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        Processus web({"--port", "0"});
        ASSERT_GT(web.port(), 0);
        const int s = connecter(web.port());
        ASSERT_GE(s, 0);
        const auto avant = temps_processeur(web.pid());
        envoyer(s, "GET /fiche.pdf?groupes=1,2,3&tous-les-temps=1&copies=30&graine=2 HTTP/1.1\r\nHost: x\r\n\r\n");
        ASSERT_TRUE(attendre_travail(web.pid(), avant, 10ms)) << signal;
        // Stopping happens in its own thread, because arreter() waits for the end of the program
        // and the program waits until its answer has been sent. This thread has to read that
        // answer in the meantime.
        std::thread arret([&] {
            const int statut = web.arreter(signal, GRACE_ARRET + 5s);
            EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << signal << " : " << statut;
        });
        const ReponseHttp r = lire_reponse(s, false);
        ::close(s);
        arret.join();
        EXPECT_EQ(r.statut, 200) << signal;
        // "%PDF-" opens the file and "%%EOF" stands at its end, so finding both shows that the
        // sheet was not cut off by the signal.
        EXPECT_TRUE(r.corps.starts_with("%PDF-") && r.corps.find("%%EOF") != std::string::npos) << signal;
    }
}

TEST(Programme, UnClientPartiNEstPasServi)
{
    Processus web({"--port", "0"});
    ASSERT_GT(web.port(), 0);
    // two sets keep the workers of big sets busy; three more wait, and their clients leave
    const auto avant = temps_processeur(web.pid());
    // The two clients that stay. They come from different addresses, so neither uses up the
    // other's share, and they must receive their sets whole in spite of those who leave.
    std::vector<std::thread> restent;
    std::atomic<int> servies = 0;
    for (int c = 0; c < 2; ++c) {
        restent.emplace_back([&, c] {
            const std::string depuis = "127.0.0." + std::to_string(c + 2);
            const ReponseHttp r = obtenir(web.port(), SERIE_200 + "&graine=" + std::to_string(c), 300s, depuis.c_str());
            servies += r.statut == 200 && r.corps.ends_with("%%EOF\n") ? 1 : 0;
        });
    }
    ASSERT_TRUE(attendre_travail(web.pid(), avant, 50ms));
    for (int c = 0; c < 3; ++c) {
        // The three that leave share a third address. Each sends its request and closes at once,
        // without reading, while both earlier sets are still being drawn.
        const int s = connecter(web.port(), "127.0.0.1", "127.0.0.9");
        envoyer(s, "GET " + SERIE_200 + "&graine=" + std::to_string(10 + c) + " HTTP/1.1\r\nHost: x\r\n\r\n");
        ::close(s);
    }
    for (std::thread& t : restent) {
        t.join();
    }
    EXPECT_EQ(servies, 2);
    // the sets left behind are logged as cut, nothing sent, and cost next to nothing: a
    // light sheet after them is drawn at once, by a worker they did not hold
    const ReponseHttp une = obtenir(web.port(), UNE_FICHE);
    EXPECT_EQ(une.statut, 200);
    const auto compter = [](const std::string& journal, const char* motif) {
        const std::regex re(motif);
        return std::distance(std::sregex_iterator(journal.begin(), journal.end(), re), std::sregex_iterator());
    };
    // A dash in place of the status marks a request that got no answer. The other pattern asks for
    // a size that does not begin with 0, so the two cannot match the same line.
    const char* const coupee = "GET /fiche\\.pdf - 0 octets";
    const char* const entiere = "GET /fiche\\.pdf 200 [1-9]";
    std::string journal;
    // Log lines are written after the answers, so the test may get here before them. It gathers
    // the log piece by piece until both counts are reached, or gives up after 30 s and lets the
    // comparisons below show what is missing.
    for (const auto fin = Horloge::now() + 30s;
         (compter(journal, coupee) < 3 || compter(journal, entiere) < 3) && Horloge::now() < fin;) {
        journal += web.lire_erreurs(100ms);
    }
    EXPECT_EQ(compter(journal, coupee), 3) << journal;
    EXPECT_EQ(compter(journal, entiere), 3) << journal;  // the two sets kept, the light sheet
}

TEST(Programme, UnArretRepondACeQuIlAPris)
{
    Processus web({"--port", "0", "--sans-journal"});
    ASSERT_GT(web.port(), 0);
    // sets under way and sets waiting, from four clients, when the signal comes
    const auto avant = temps_processeur(web.pid());
    std::vector<std::thread> clients;
    // Given its full size before the threads start: each writes to its own element, so no lock is
    // needed, and the vector must not grow meanwhile, as that would move the elements.
    std::vector<ReponseHttp> reponses(8);
    for (int c = 0; c < 8; ++c) {
        clients.emplace_back([&, c] {
            // Eight clients over four addresses, two for each: the numbers 2 to 5 each come up
            // twice. That fills the queue without one address taking it all.
            const std::string depuis = "127.0.0." + std::to_string(c % 4 + 2);
            reponses[static_cast<std::size_t>(c)] =
                obtenir(web.port(), SERIE_200 + "&graine=" + std::to_string(c), 300s, depuis.c_str());
        });
    }
    ASSERT_TRUE(attendre_travail(web.pid(), avant, 50ms));
    // Returns when the program has ended or the limit has passed; the clients' threads are reading
    // their answers the while, and their results are looked at after join().
    const int statut = web.arreter(SIGTERM, GRACE_ARRET + 30s);
    for (std::thread& t : clients) {
        t.join();
    }
    EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << statut;
    // each had its answer: its set, whole, or come back later; none an empty reply
    int fiches = 0, plus_tard = 0;
    for (const ReponseHttp& r : reponses) {
        if (r.statut == 200) {
            EXPECT_TRUE(r.corps.starts_with("%PDF-") && r.corps.ends_with("%%EOF\n"));
            ++fiches;
        } else {
            EXPECT_EQ(r.statut, 503) << r.brute.substr(0, 200);
            EXPECT_EQ(r.entete("retry-after"), "5");
            ++plus_tard;
        }
    }
    // The branches above accept a whole set or a 503 with its delay. How many there are of each
    // depends on the machine, so the sum alone is fixed.
    EXPECT_EQ(fiches + plus_tard, 8);
}

TEST(Programme, ChaqueClientNAQueSaPartDeLAttente)
{
    for (const bool derriere_proxy : {false, true}) {
        std::vector<std::string> options = {"--port", "0", "--sans-journal"};
        if (derriere_proxy) {
            options.insert(options.end(), {"--proxy", "127.0.0.1"});
        }
        Processus web(options);
        ASSERT_GT(web.port(), 0);
        // one client asks for twelve sets at once; past its share it is told to come back,
        // while another client's set waits its turn and is served. Behind the proxy
        // declared, the clients are those its X-Forwarded-For names; a header from anyone
        // else names no one.
        const auto requete = [&](int graine, const char* nom) {
            // The first address in the header is the same for both clients and the last one
            // differs. Behind the declared proxy, the clients can be told apart only if the last
            // is read, the one the nearest proxy added; taking the first would merge them, and the
            // second client would be refused for the other's load.
            return "GET " + SERIE_200 + "&graine=" + std::to_string(graine) + " HTTP/1.1\r\nHost: x\r\n" +
                   "X-Forwarded-For: 198.51.100.1, " + nom + "\r\n\r\n";
        };
        // Behind the proxy both clients connect from the proxy's address and differ by the header.
        // Without one they connect from two addresses, and the header must change nothing.
        const char* gourmand = derriere_proxy ? "127.0.0.1" : "127.0.0.2";
        std::vector<std::thread> clients;
        std::atomic<int> servies = 0, renvoyees = 0;
        for (int i = 0; i < 12; ++i) {
            clients.emplace_back([&, i] {
                const ReponseHttp r = echanger(web.port(), requete(i, "192.0.2.1"), 300s, gourmand);
                servies += r.statut == 200 ? 1 : 0;
                renvoyees += r.statut == 503 && r.entete("retry-after") == "5" ? 1 : 0;
            });
        }
        for (std::thread& t : clients) {
            t.join();
        }
        EXPECT_EQ(servies + renvoyees, 12) << derriere_proxy;
        // How many sets are turned away depends on speed, but out of twelve at once some must be,
        // or the share has no effect. The sum just above makes sure that nobody was left without a
        // proper answer.
        EXPECT_GT(renvoyees, 0) << derriere_proxy;
        // the same load again; once the first client is told to come back, another client
        // asks: it is never told so
        std::vector<std::thread> encore;
        std::atomic<int> encore_renvoyees = 0;
        for (int i = 0; i < 12; ++i) {
            encore.emplace_back([&, i] {
                encore_renvoyees += echanger(web.port(), requete(100 + i, "192.0.2.1"), 300s, gourmand).statut == 503;
            });
        }
        // Waits until the first client has gone over its share, which is the moment that matters:
        // asking earlier would meet a queue that still has room and prove nothing. The limit of 60
        // s keeps the loop finite if no refusal comes.
        for (const auto fin = Horloge::now() + 60s; encore_renvoyees == 0 && Horloge::now() < fin;) {
            std::this_thread::sleep_for(1ms);
        }
        const char* autre = derriere_proxy ? "127.0.0.1" : "127.0.0.3";
        const ReponseHttp r = echanger(web.port(), requete(7, "192.0.2.2"), 300s, autre);
        EXPECT_EQ(r.statut, 200) << derriere_proxy;
        for (std::thread& t : encore) {
            t.join();
        }
    }
    // a proxy's address must be one
    const Execution r = essai::executer({FICHES_WEB, "--port", "0", "--proxy", "nginx"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.erreurs, "fiches-web : adresse de proxy invalide : \"nginx\" (une adresse IP est attendue).\n"
                         "« fiches-web --help » détaille les options.\n");
}

TEST(Http, RequetesMalFormees)
{
    ASSERT_TRUE(serveur().demarre());
    // HTTP/1.1 names its site; HTTP/1.0 need not
    EXPECT_EQ(serveur().echanger("GET /sante HTTP/1.1\r\n\r\n").statut, 400);
    EXPECT_EQ(serveur().echanger("GET /sante HTTP/1.0\r\n\r\n").statut, 200);
    // a query of many fields is read whole (the library stores none of them), too many is
    // a French 414
    for (const int n : {480, 900}) {
        std::string requete;
        for (int i = 0; i < n; ++i) {
            requete += (i ? "&" : "") + std::string("v=") + std::to_string(i % 10);
        }
        const ReponseHttp r = serveur().echanger("GET /?" + requete + " HTTP/1.1\r\nHost: x\r\n\r\n");
        EXPECT_EQ(r.statut, 200) << n;
    }
    const ReponseHttp trop = serveur().echanger("GET /?" + essai::repete("a&", 2000) + " HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(trop.statut, 414);
    EXPECT_NE(trop.corps.find("Adresse trop longue"), std::string::npos);
}

TEST(Http, UnJournalBloqueNeBloquePersonne)
{
    // a journal that takes nothing until told: the server answers the while, and the lines
    // it could not keep are counted, then said
    std::mutex verrou;
    std::condition_variable debloque;
    // Both are read and changed under `verrou`. `pris` tells the test that the journal has a line
    // in hand; `bloque` keeps it there until the test lets it go.
    bool bloque = true, pris = false;
    std::vector<std::string> lignes;
    // A hundred more requests than the lines the server keeps waiting, so some must be lost while
    // the journal stands still.
    const std::size_t n = JOURNAL_MAX + 100;
    {
        Serveur serveur(
            [&](const std::string& ligne) {
                std::unique_lock garde(verrou);
                pris = true;
                debloque.notify_all();
                // Waiting releases the lock, so the test can take it to read `pris` and later to
                // change `bloque`. The condition is looked at again on each wake-up, which covers
                // wake-ups without a cause.
                debloque.wait(garde, [&] { return !bloque; });
                lignes.push_back(ligne);
            },
            true);
        const Ecoute ecoute = ecouter("127.0.0.1", 0);
        ASSERT_TRUE(serveur.demarrer(ecoute.socket));
        const int s = connecter(ecoute.port);
        // a first line, that the journal takes and holds
        envoyer(s, "GET /sante HTTP/1.1\r\nHost: x\r\n\r\n");
        std::size_t servies = lire_reponse(s, false, 10s).corps == "ok\n" ? 1 : 0;
        {
            std::unique_lock garde(verrou);
            // The first line must be in the journal's hands before the others are sent. It then no
            // longer counts among the lines waiting, and the numbers at the end can be foretold.
            ASSERT_TRUE(debloque.wait_for(garde, 10s, [&] { return pris; }));
        }
        // The requests follow one another on the same connection, each answered before the next. A
        // server that waited for its journal would stop answering once the waiting lines were
        // full, and `servies` would fall short.
        for (std::size_t i = 1; i < n; ++i) {
            envoyer(s, "GET /sante HTTP/1.1\r\nHost: x\r\n\r\n");
            servies += lire_reponse(s, false, 10s).corps == "ok\n" ? 1 : 0;
        }
        ::close(s);
        EXPECT_EQ(servies, n);
        {
            const std::lock_guard garde(verrou);
            // Changed under the lock and announced after it is released. Without the lock, the
            // change could slip in between the journal's check and its wait, and the wake-up would
            // be missed.
            bloque = false;
        }
        debloque.notify_all();
        // Stopping is done before the lines are examined, and the server itself is destroyed at
        // the end of this block, so nothing adds to `lignes` while the test reads it.
        EXPECT_TRUE(serveur.arreter());
    }
    // the lines taken before the journal stalled, then JOURNAL_MAX waiting, the rest counted
    // (the last answers' lines may come after the count: a line is noted once its answer is sent)
    const std::regex dit("fiches-web : ([0-9]+) lignes du journal perdues \\(le journal n'avançait plus\\)\\.");
    const auto compte = std::find_if(lignes.begin(), lignes.end(), [&](const std::string& l) { return std::regex_match(l, dit); });
    ASSERT_NE(compte, lignes.end());
    std::smatch m;
    std::regex_match(*compte, m, dit);
    const std::size_t perdues = std::stoul(m[1]);
    // Each request is either a line or one of those counted; the 1 removed is the counting line
    // itself. For instance one line held, JOURNAL_MAX waiting and 99 lost give JOURNAL_MAX + 2
    // lines, and JOURNAL_MAX + 1 + 99 is again n.
    EXPECT_EQ(lignes.size() - 1 + perdues, n);
    // 99 would be the exact figure if each line were noted before the next request. The last ones
    // may come after the journal has started again and find room, hence the lower bound.
    EXPECT_GE(perdues, 90u);
    EXPECT_GE(static_cast<std::size_t>(compte - lignes.begin()), JOURNAL_MAX);
}

TEST(Programme, OptionsInvalides)
{
    // Each message is the program's full first line. 65536 is the first number past the range of
    // ports, and the unknown option is named without its dashes.
    const std::pair<std::vector<std::string>, std::string> cas[] = {
        {{"--port", "65536"}, "fiches-web : port invalide : \"65536\" (de 0 à 65535).\n"},
        {{"--port", "http"}, "fiches-web : port invalide : \"http\" (de 0 à 65535).\n"},
        {{"--adresse", ""}, "fiches-web : l'adresse est vide.\n"},
        {{"--ecouter"}, "fiches-web : Option inconnue \"ecouter\".\n"},
        {{"ici"}, "fiches-web : argument inattendu : \"ici\".\n"},
    };
    for (const auto& [options, message] : cas) {
        std::vector<std::string> argv = {FICHES_WEB};
        argv.insert(argv.end(), options.begin(), options.end());
        const Execution r = essai::executer(argv);
        // 2 is the code for a command line that cannot be used, and these calls must end by
        // themselves: none of them may get as far as listening.
        EXPECT_EQ(r.code, 2) << message;
        EXPECT_EQ(r.erreurs, message + "« fiches-web --help » détaille les options.\n");
        EXPECT_TRUE(r.sortie.empty());
    }
    const Execution aide = essai::executer({FICHES_WEB, "--help"});
    EXPECT_EQ(aide.code, 0);
    EXPECT_TRUE(aide.sortie.starts_with("Usage :\n  fiches-web [OPTIONS…]\n")) << aide.sortie;
    EXPECT_NE(aide.sortie.find("--adresse 0.0.0.0"), std::string::npos);
    // a terminal of 80 columns shows every line whole (characters, not bytes)
    std::istringstream lignes(aide.sortie);
    for (std::string ligne; std::getline(lignes, ligne);) {
        // Counts the bytes that begin a character. In UTF-8 the following bytes have the form
        // 10xxxxxx, so é, written C3 A9, counts once: C3 & C0 gives C0, and A9 & C0 gives 80.
        // Counting bytes would find lines with accents too long when they fit.
        const auto colonnes = std::count_if(ligne.begin(), ligne.end(), [](unsigned char o) { return (o & 0xC0) != 0x80; });
        EXPECT_LE(colonnes, 80) << ligne;
    }
}

}  // namespace
}  // namespace fiches
