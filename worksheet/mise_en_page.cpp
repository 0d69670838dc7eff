// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/mise_en_page.h"

#include "engine/enonce.h"
#include "engine/fiche.h"
#include "worksheet/pliage_winansi.h"
#include "texte/texte.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fiches {

namespace {

// Sizes of the type, in points: Helvetica, but for the bold titles.
constexpr double TAILLE_CHAMP = 10;  // also the font each half leaves behind
constexpr double TAILLE_MARQUE = 9;      // "3/28" of a class set

// Lines: the thin light rules under the header and the titles, and every other line.
constexpr double EPAISSEUR_FILET = 0.5;
constexpr double EPAISSEUR_TRAIT = 1;
constexpr double TIRET_DE_COUPE = 4;  // the cut line: 4 pt drawn, 4 pt left out

// Pupil half, from the top of the page down. A "drop" is measured down from a baseline.
constexpr double BASE_EN_TETE_SOUS_HAUT = 22;
constexpr double PORTEE_DE_BANDE = 16;         // the band spans this much below and above the baseline
constexpr double ECART_MIN_CHAMPS = 12;       // the least gap between two fields
constexpr double TRAIT_EN_TETE_SOUS_BASE = 18;          // the rule under the fields
constexpr double FIN_EN_TETE_SOUS_BASE = 12;           // where the header counts as ending
constexpr double ECART_SOUS_EN_TETE = 5 * MM;
constexpr double BASE_TITRE_SOUS_EN_TETE = 14;       // from the end of that gap down to the title's baseline
constexpr double BAS_TITRE_SOUS_BASE = 6;          // where a title counts as ending, both halves
constexpr double TRAIT_ELEVE_SOUS_TITRE = 4;     // the rule, below the title's bottom
constexpr double RANGS_ELEVE_SOUS_TITRE = 12;    // the top of the rows, below the title's bottom
constexpr double BASE_CONSIGNE_SOUS_TITRE = 14;    // the instruction's baseline, below the title's bottom
constexpr double BAS_CONSIGNE_SOUS_BASE = 4;       // where the instruction counts as ending
constexpr double DESCENTE = 0.3;                   // a larger instruction's descenders, in its size

// Key half, from the cut line down.
constexpr double TITRE_CORRIGE_SOUS_HAUT = 24;
constexpr double BANDE_CORRIGE_SOUS_BASE = 20;               // the band's bottom
constexpr double HAUTEUR_BANDE_CORRIGE = 36;             // its top is 8 pt below the cut line
constexpr double TRAIT_CORRIGE_SOUS_BASE = 22;               // the rule, 2 pt under the band
constexpr double RANGS_CORRIGE_SOUS_TITRE = 10;        // the top of the rows, below the title's bottom

// Rows, in both halves.
constexpr double RETRAIT_DE_RANG = 8;  // from the column's left edge to the number
static_assert(X_NUMERO == MARGIN + RETRAIT_DE_RANG);
constexpr double BASE_AU_DESSUS_DU_RANG = 3;

// Keys gathered on pages of their own: rows as close as 12 pt answers read well, from
// just under the heading's rule.
constexpr double HAUTEUR_RANG_RASSEMBLE = 15;
constexpr double RANGS_RASSEMBLES_SOUS_TRAIT = 4;
constexpr double TAILLE_REPONSE_RASSEMBLEE = 12;

// "3/28" of a class set, low in the pupil's header band and in the key's title band.
constexpr double MARQUE_AU_DESSUS_DE_LA_BANDE = 4;

constexpr double LARGEUR_COLONNE = (A4_WIDTH - 2 * MARGIN) / COLS;
constexpr double MARGE_DROITE = A4_WIDTH - MARGIN;  // where the lines of a half must end
constexpr double PLACE_DU_TITRE = A4_WIDTH - 2 * MARGIN;  // a title line fits between the margins
constexpr std::string_view ELLIPSIS = "…";         // in WinAnsiEncoding at 0x85

// thin light rule between the margins, then the stroke back to black, width 1
void trait_clair(Canvas& c, double y, const Palette& couleurs)
{
    c.set_stroke(couleurs.trait);
    c.set_line_width(EPAISSEUR_FILET);
    c.line(MARGIN, y, A4_WIDTH - MARGIN, y);
    c.set_stroke(couleurs.encre);
    c.set_line_width(EPAISSEUR_TRAIT);
}

// a title centred on the page in red, on baseline y, fitted between the margins
void titre_centre(Canvas& c, double y, std::string_view titre, std::string_view suffixe, const Palette& couleurs,
                  Police police = Police::HelveticaBold, double taille = TAILLE_TITRE)
{
    const LigneTitre ligne = ajuster_titre(titre, suffixe, police, taille);
    c.set_font(police, ligne.taille);
    c.set_fill(couleurs.titre);
    c.text_centered(A4_WIDTH / 2, y, ligne.texte);
}

// Where the exercise at position k starts: left of its number label, and its baseline,
// a little above the bottom of its cell.
struct Cellule {
    double x;
    double y;
};

Cellule cellule(std::size_t k, double start_y, double row_h)
{
    const auto colonne = static_cast<double>(k % COLS);
    const auto rang = static_cast<double>(k / COLS);
    return {MARGIN + colonne * LARGEUR_COLONNE + RETRAIT_DE_RANG,
            start_y - (rang + 1) * row_h + BASE_AU_DESSUS_DU_RANG};
}

// the number label "n) " of row k of a part that starts at `tete.premier`; returns the x
// where the line goes on
double numero(Canvas& c, std::size_t k, Cellule cel, const EnTeteFiche& tete, const Palette& couleurs)
{
    return numero_exercice(c, static_cast<int>(k) + tete.premier, cel.x, cel.y, couleurs, *tete.forme);
}

// the window's sheet: the first ten exercises
std::span<const Item> sur_la_page(const std::vector<Item>& items)
{
    return std::span(items).first(std::min<std::size_t>(items.size(), COLS * ROWS));
}

// today's sheet of `exercices`, described as its layout reads it
FicheDecrite lignes_decrites(std::span<const Exercice> exercices, const Presentation& presentation)
{
    Fiche fiche({exercices.begin(), exercices.end()});
    fiche.presentation = presentation;
    return decrire_fiche(fiche);
}

// "n/N" in small grey type, ending on the right margin, low in a grey band: below the
// header fields' underscores and below the title's descenders.
void marque_copie(Canvas& c, double bas_de_bande, NumeroCopie copie, const Palette& couleurs)
{
    const std::string marque = std::to_string(copie.numero) + "/" + std::to_string(copie.total);
    c.set_font(Police::Helvetica, TAILLE_MARQUE);
    c.set_fill(couleurs.marque);
    c.text_at(A4_WIDTH - MARGIN - c.text_width(marque), bas_de_bande + MARQUE_AU_DESSUS_DE_LA_BANDE, marque);
}

// Widths in thousandths of the font size: sums of these stay exact.
long milliemes(std::string_view utf8, Police police = Police::Helvetica)
{
    return largeur_milliemes(utf8, police);
}

// The width at `taille` of a run that many thousandths wide, measured as the canvas measures it.
double points(long milliemes, double taille)
{
    return static_cast<double>(milliemes) * taille / 1000.0;
}

// whether a line that many thousandths wide fits between the margins at `taille`
bool tient(long milliemes, double taille)
{
    return points(milliemes, taille) <= PLACE_DU_TITRE;
}

// The largest size in tenths of a point at which a run that many thousandths wide (not
// none), starting at `debut`, ends by `fin`.
double plus_grande_taille(long largeur, double debut, double fin)
{
    auto dixiemes = static_cast<long>(std::floor((fin - debut) * 10000 / static_cast<double>(largeur)));
    while (dixiemes > 0 && debut + points(largeur, static_cast<double>(dixiemes) / 10) > fin) {
        --dixiemes;  // the division may round up by a hair
    }
    return static_cast<double>(dixiemes) / 10;
}

// The largest size in tenths of a point, at most `taille`, at which a run that many
// thousandths wide and starting at `x` ends by the right margin; TAILLE_TEXTE_MIN when none
// as large does.
double taille_jusqu_a_la_marge(long largeur, double x, double taille)
{
    return taille_qui_tient(largeur, x, MARGE_DROITE, taille);
}

// One run of a line in `police` at `taille`; returns the x where the next one starts.
double morceau(Canvas& c, double x, double y, std::string_view texte, double taille,
               Police police = Police::Helvetica)
{
    c.set_font(police, taille);
    c.text_at(x, y, texte);
    return x + c.text_width(texte);
}

}  // namespace

double hauteur_corrige_grille(std::size_t rangees, std::size_t par_defaut)
{
    const double demi_page = HALF_HEIGHT - bas_du_corrige(HALF_HEIGHT);
    if (rangees <= par_defaut) {
        return demi_page;
    }
    return demi_page * static_cast<double>(rangees) / static_cast<double>(par_defaut);
}

double bas_du_corrige_grille(double haut, std::size_t rangees, std::size_t par_defaut)
{
    return rangees <= par_defaut ? bas_du_corrige(haut) : haut - hauteur_corrige_grille(rangees, par_defaut);
}

void fin_de_moitie(Canvas& c, const Palette& couleurs)
{
    c.set_font(Police::Helvetica, TAILLE_CHAMP);
    c.set_fill(couleurs.encre);
}

double hausse_de_ligne(const PartiesEnonce& parties, double x, const MiseEnFormeDeFiche& forme)
{
    if (!forme.sans_retrecir) {
        return 0;
    }
    const std::string entiere = parties.avant + std::string(parties.blanc) + parties.apres;
    const std::size_t lignes = couper_en_lignes(entiere, forme.police, forme.taille_texte, MARGE_DROITE - x).size();
    return static_cast<double>(lignes - 1) * forme.interligne;
}

double ligne_numerotee(Canvas& c, int numero, double x, double y, const PartiesEnonce& parties,
                       const Palette& couleurs, const MiseEnFormeDeFiche& forme)
{
    // where the text starts, after its number
    const double debut = x + largeur_texte(std::to_string(numero) + ") ", forme.police_imprimee, forme.taille_numero);
    // a line that goes on under itself has its number on its first line
    numero_exercice(c, numero, x, y + hausse_de_ligne(parties, debut, forme), couleurs, forme);
    dessiner_ligne_eleve(c, debut, y, parties, couleurs, forme);
    return debut;
}

double numero_exercice(Canvas& c, int numero, double x, double y, const Palette& couleurs,
                       const MiseEnFormeDeFiche& forme)
{
    const std::string label = std::to_string(numero) + ") ";
    c.set_font(forme.police_imprimee, forme.taille_numero);
    c.set_fill(couleurs.encre);
    c.text_at(x, y, label);
    return x + c.text_width(label);
}

double taille_qui_tient(long milliemes, double x, double fin, double taille)
{
    if (milliemes == 0 || x + points(milliemes, taille) <= fin) {
        return taille;
    }
    return std::max(plus_grande_taille(milliemes, x, fin), TAILLE_TEXTE_MIN);
}

double base_du_rang(int k, double haut, double bas, int rangs)
{
    return haut - (k + 1) * (haut - bas) / rangs + BASE_AU_DESSUS_DU_RANG;
}

CaseDeGrille case_de_grille(std::size_t k, int colonnes, int rangees, double haut, double bas)
{
    const double largeur = (A4_WIDTH - 2 * MARGIN) / colonnes;
    const double hauteur = (haut - bas) / rangees;
    const double gauche = MARGIN + static_cast<double>(k % static_cast<std::size_t>(colonnes)) * largeur;
    const double rang = static_cast<double>(k / static_cast<std::size_t>(colonnes));
    return {gauche + RETRAIT_DE_RANG, gauche + largeur - RETRAIT_DE_RANG, haut - rang * hauteur, hauteur};
}

std::size_t rangees_de_grille(std::size_t cases, int colonnes)
{
    const auto c = static_cast<std::size_t>(colonnes);
    return std::max<std::size_t>((cases + c - 1) / c, 1);
}

double cadre_eleve(Canvas& c, const EnTeteFiche& tete, const Palette& couleurs)
{
    return dessiner_tete_eleve(c, tete, couleurs);
}

double cadre_corrige(Canvas& c, double haut, const EnTeteFiche& tete, const Palette& couleurs)
{
    dessiner_tete_corrige(c, haut, tete, couleurs);
    // the rows start in the band, and the first baseline lies well below it
    return haut - TITRE_CORRIGE_SOUS_HAUT - BAS_TITRE_SOUS_BASE - RANGS_CORRIGE_SOUS_TITRE;
}

std::vector<std::string> couper_en_lignes(std::string_view texte, Police police, double taille, double largeur)
{
    std::vector<std::string> lignes;
    std::string ligne;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        // a word with the spaces before it
        std::size_t fin = texte.find(' ', texte.find_first_not_of(' ', debut));
        fin = fin == std::string_view::npos ? texte.size() : fin;
        const std::string_view mot = texte.substr(debut, fin - debut);
        const std::string essai = ligne + std::string(mot);
        if (!ligne.empty() && points(milliemes(essai, police), taille) > largeur) {
            lignes.push_back(std::move(ligne));
            ligne = std::string(rogner(mot));
        } else {
            ligne = essai;
        }
        debut = fin;
    }
    if (!ligne.empty() || lignes.empty()) {
        lignes.push_back(std::move(ligne));
    }
    return lignes;
}

void dessiner_ligne_eleve(Canvas& c, double x, double y, const PartiesEnonce& parties, const Palette& couleurs,
                          const MiseEnFormeDeFiche& forme)
{
    const Police police = forme.police;
    const double taille = forme.taille_texte;
    const std::string entiere = parties.avant + std::string(parties.blanc) + parties.apres;  // _student_text
    if (forme.sans_retrecir) {
        // the line goes on under itself, its first line highest, the last on the baseline
        const std::vector<std::string> lignes = couper_en_lignes(entiere, police, taille, MARGE_DROITE - x);
        c.set_font(police, taille);
        c.set_fill(couleurs.texte);
        for (std::size_t i = 0; i < lignes.size(); ++i) {
            c.text_at(x, y + static_cast<double>(lignes.size() - 1 - i) * forme.interligne, lignes[i]);
        }
        return;
    }
    const TaillesEleve tailles = ajuster_ligne_eleve(parties, x, police, taille);
    if (tailles.avant == taille && tailles.apres == taille) {
        c.set_font(police, taille);
        c.set_fill(couleurs.texte);
        c.text_at(x, y, entiere);
        return;
    }
    c.set_fill(couleurs.texte);
    x = morceau(c, x, y, parties.avant, tailles.avant, police);
    x = morceau(c, x, y, parties.blanc, tailles.blanc, police);
    morceau(c, x, y, parties.apres, tailles.apres, police);
}

LigneTitre ajuster_titre(std::string_view titre_tape, std::string_view suffixe, Police police, double taille_titre)
{
    const auto milliemes_gras = [police](std::string_view texte) { return largeur_milliemes(texte, police); };
    const std::string titre = plier_pour_winansi(titre_tape).texte;
    std::string ligne = std::string(titre).append(suffixe);
    const long largeur = milliemes_gras(ligne);
    if (tient(largeur, taille_titre)) {
        return {std::move(ligne), taille_titre};
    }

    // the largest tenth of a point at which the whole line fits
    if (const double taille = plus_grande_taille(largeur, 0, PLACE_DU_TITRE); taille >= TAILLE_TITRE_MIN) {
        return {std::move(ligne), taille};
    }

    // At the smallest size, as many whole characters of the title as leave room for the
    // ellipsis and the suffix; white space before the cut goes.
    const long fixe = milliemes_gras(ELLIPSIS) + milliemes_gras(suffixe);
    long pris = 0;
    std::size_t fin = 0;
    while (fin < titre.size()) {
        const PointCode p = decoder_utf8(titre, fin);
        const long avec = pris + largeur_glyphe(police, static_cast<unsigned char>(octet_winansi(p.valeur)));
        if (!tient(fixe + avec, TAILLE_TITRE_MIN)) {
            break;
        }
        pris = avec;
        fin += p.octets;
    }
    std::string coupe(rogner_fin(std::string_view(titre).substr(0, fin)));
    coupe.append(ELLIPSIS).append(suffixe);
    return {std::move(coupe), TAILLE_TITRE_MIN};
}

TaillesEleve ajuster_ligne_eleve(const PartiesEnonce& parties, double x, Police police, double pleine)
{
    const long avant = milliemes(parties.avant, police);
    const long blanc = milliemes(parties.blanc, police);
    const long apres = milliemes(parties.apres, police);
    if (x + points(avant + blanc + apres, pleine) <= MARGE_DROITE) {
        return {pleine, pleine, pleine};
    }
    // the hint first, after the subject and the blank at full size
    const double taille_apres = taille_jusqu_a_la_marge(apres, x + points(avant + blanc, pleine), pleine);
    if (x + points(avant + blanc, pleine) + points(apres, taille_apres) <= MARGE_DROITE) {
        return {pleine, taille_apres, pleine};
    }
    // then the subject, the blank and the smallest hint after it: the subject's room
    // ends where they begin
    const double fixe = points(blanc, pleine) + points(apres, TAILLE_TEXTE_MIN);
    const double taille_avant = taille_jusqu_a_la_marge(avant, x + fixe, pleine);
    if (x + fixe + points(avant, taille_avant) <= MARGE_DROITE) {
        return {taille_avant, TAILLE_TEXTE_MIN, pleine};
    }
    // then the blank, between the smallest subject and hint
    const double sans_blanc = points(avant + apres, TAILLE_TEXTE_MIN);
    const double taille_blanc = taille_jusqu_a_la_marge(blanc, x + sans_blanc, pleine);
    if (x + sans_blanc + points(blanc, taille_blanc) <= MARGE_DROITE) {
        return {TAILLE_TEXTE_MIN, TAILLE_TEXTE_MIN, taille_blanc};
    }
    // past that, the whole line at one size
    const double taille = plus_grande_taille(avant + blanc + apres, x, MARGE_DROITE);
    return {taille, taille, taille};
}

double ajuster_reponse(std::string_view reponse, double x, double taille)
{
    return taille_jusqu_a_la_marge(milliemes(reponse), x, taille);
}

TaillesCorrige ajuster_ligne_corrigee(const PartiesCorrection& parties, double x, double taille_reponse)
{
    if (parties.prefixe.empty() && parties.suffixe.empty()) {
        return {TAILLE_TEXTE, ajuster_reponse(parties.reponse, x, taille_reponse)};
    }
    const long autour = milliemes(parties.prefixe) + milliemes(parties.suffixe);
    const long reponse = milliemes(parties.reponse);
    const double ecart = taille_reponse - TAILLE_TEXTE;
    const auto fin = [&](long dixiemes) {
        const double taille = static_cast<double>(dixiemes) / 10;
        return x + points(autour, taille) + points(reponse, taille + ecart);
    };
    auto dixiemes = static_cast<long>(TAILLE_TEXTE * 10);
    while (dixiemes > 1 && fin(dixiemes) > MARGE_DROITE) {
        --dixiemes;
    }
    const double taille = static_cast<double>(dixiemes) / 10;
    return {taille, taille + ecart};
}

void _draw_header_full_width(Canvas& c, double y, const Palette& couleurs, const MiseEnFormeDeFiche& forme)
{
    c.set_fill(couleurs.bande);
    c.fill_rect(0, y - PORTEE_DE_BANDE, A4_WIDTH, 2 * PORTEE_DE_BANDE);

    c.set_fill(couleurs.encre);
    const Police police = forme.police_imprimee;
    c.set_font(police, forme.taille_champ);
    double total = 0;
    for (std::string_view champ : HEADER_PARTS) {
        total += c.text_width(champ);
    }
    if (total + (HEADER_PARTS.size() - 1) * ECART_MIN_CHAMPS > A4_WIDTH - 2 * MARGIN) {
        // a wider font: the size at which the fields keep their gaps
        long milliemes_champs = 0;
        for (std::string_view champ : HEADER_PARTS) {
            milliemes_champs += milliemes(champ, police);
        }
        const double place = A4_WIDTH - 2 * MARGIN - (HEADER_PARTS.size() - 1) * ECART_MIN_CHAMPS;
        c.set_font(police, plus_grande_taille(milliemes_champs, 0, place));
        total = points(milliemes_champs, c.taille_police());
    }
    const double ecart = (A4_WIDTH - 2 * MARGIN - total) / (HEADER_PARTS.size() - 1);
    double x = MARGIN;
    for (std::string_view champ : HEADER_PARTS) {
        c.text_at(x, y, champ);
        x += c.text_width(champ) + ecart;
    }

    trait_clair(c, y - TRAIT_EN_TETE_SOUS_BASE, couleurs);
}

namespace {

// Where the pupil's heading puts its parts, from the top of the page down.
struct PlacesDeLaTete {
    double champs;     // the fields' baseline
    double titre;      // the title's baseline
    double consigne;   // the instruction's baseline, when there is one
    double trait;      // the rule under them
    double exercices;  // the top of the room left for the exercises
};

PlacesDeLaTete places_de_la_tete(const EnTeteFiche& tete)
{
    const MiseEnFormeDeFiche& forme = *tete.forme;
    PlacesDeLaTete p{};
    p.champs = A4_HEIGHT - BASE_EN_TETE_SOUS_HAUT;
    // a larger title sits lower by what it gains
    p.titre = p.champs - FIN_EN_TETE_SOUS_BASE - ECART_SOUS_EN_TETE - BASE_TITRE_SOUS_EN_TETE -
              (forme.taille_titre - TAILLE_TITRE);
    double bas_du_titre = p.titre - BAS_TITRE_SOUS_BASE;
    if (!tete.presentation.consigne.empty()) {
        p.consigne = bas_du_titre - BASE_CONSIGNE_SOUS_TITRE - (forme.taille_consigne - TAILLE_CONSIGNE);
        bas_du_titre = p.consigne - std::max(BAS_CONSIGNE_SOUS_BASE, DESCENTE * forme.taille_consigne);
    }
    p.trait = bas_du_titre - TRAIT_ELEVE_SOUS_TITRE;
    p.exercices = bas_du_titre - RANGS_ELEVE_SOUS_TITRE;
    return p;
}

}  // namespace

double haut_des_exercices(const EnTeteFiche& tete)
{
    return places_de_la_tete(tete).exercices;
}

double dessiner_tete_eleve(Canvas& c, const EnTeteFiche& tete, const Palette& couleurs)
{
    const MiseEnFormeDeFiche& forme = *tete.forme;
    const PlacesDeLaTete p = places_de_la_tete(tete);
    _draw_header_full_width(c, p.champs, couleurs, forme);
    if (tete.copie) {
        marque_copie(c, p.champs - PORTEE_DE_BANDE, *tete.copie, couleurs);
    }

    titre_centre(c, p.titre, tete.titre, {}, couleurs, forme.police_grasse, forme.taille_titre);

    if (!tete.presentation.consigne.empty()) {
        // the instruction to the pupil, between the title and the rule
        const std::string consigne = plier_pour_winansi(tete.presentation.consigne).texte;
        c.set_fill(couleurs.encre);
        morceau(c, MARGIN, p.consigne, consigne,
                taille_jusqu_a_la_marge(milliemes(consigne, forme.police), MARGIN, forme.taille_consigne),
                forme.police);
    }
    trait_clair(c, p.trait, couleurs);
    return p.exercices;
}

std::string blanc_qui_tient(const PartiesEnonce& parties, Police police, double taille, double largeur)
{
    constexpr std::size_t BLANC_MIN = 6;  // underscores a pupil still writes on
    std::string blanc(parties.blanc);
    const long autour = milliemes(parties.avant, police) + milliemes(parties.apres, police);
    while (blanc.size() > BLANC_MIN && points(autour + milliemes(blanc, police), taille) > largeur) {
        blanc.pop_back();
    }
    return parties.avant + blanc + parties.apres;
}

double pas_des_rangs(const MiseEnFormeDeFiche& forme, double haut, double bas, std::size_t rangs)
{
    return forme.pas > 0 ? forme.pas : (haut - bas) / static_cast<double>(std::max<std::size_t>(rangs, 1));
}

void regler_pour_ecrire(Canvas& c, const MiseEnFormeDeFiche& forme, double haut, double bas, double base,
                        const Palette& couleurs)
{
    if (forme.seyes) {
        // the margin's line just left of the numbers
        regler_seyes(c, haut, bas, base, MARGIN + RETRAIT_DE_RANG / 2, couleurs.texte == couleurs.encre);
    }
}

void dessiner_lignes_eleve(Canvas& c, std::span<const Item> items, const EnTeteFiche& tete, double bas,
                           const Palette& couleurs)
{
    const MiseEnFormeDeFiche& forme = *tete.forme;
    const double start_y = dessiner_tete_eleve(c, tete, couleurs);
    const double row_h = pas_des_rangs(forme, start_y, bas, items.size());
    regler_pour_ecrire(c, forme, start_y, start_y - static_cast<double>(items.size()) * row_h,
                       start_y - row_h + BASE_AU_DESSUS_DU_RANG, couleurs);
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Cellule cel = cellule(k, start_y, row_h);
        // in blue, one run when it fits, three when it shrinks
        ligne_numerotee(c, static_cast<int>(k) + tete.premier, cel.x, cel.y, items[k].enonce, couleurs, forme);
    }

    fin_de_moitie(c, couleurs);
}

void draw_student_half(Canvas& c, std::span<const Exercice> exercices, std::string_view sheet_title,
                       std::optional<NumeroCopie> copie, const Presentation& presentation, const Palette& couleurs)
{
    dessiner_lignes_eleve(c, sur_la_page(lignes_decrites(exercices, presentation).blocs.front().items),
                          {sheet_title, copie, presentation}, BAS_MOITIE_ELEVE, couleurs);
}

void dessiner_ligne_de_coupe(Canvas& c, const Palette& couleurs)
{
    c.set_stroke(couleurs.coupe);
    c.set_line_width(EPAISSEUR_TRAIT);
    c.set_dash(TIRET_DE_COUPE, TIRET_DE_COUPE, 0);
    c.line(0, HALF_HEIGHT, A4_WIDTH, HALF_HEIGHT);
    c.clear_dash();
    c.set_stroke(couleurs.encre);
    c.set_line_width(EPAISSEUR_TRAIT);
}

double dessiner_tete_corrige(Canvas& c, double haut, const EnTeteFiche& tete, const Palette& couleurs)
{
    const double title_y = haut - TITRE_CORRIGE_SOUS_HAUT;

    c.set_fill(couleurs.bande);
    c.fill_rect(0, title_y - BANDE_CORRIGE_SOUS_BASE, A4_WIDTH, HAUTEUR_BANDE_CORRIGE);

    titre_centre(c, title_y, tete.titre, tete.presentation.suffixe_du_corrige, couleurs);  // in print
    if (tete.copie) {
        marque_copie(c, title_y - BANDE_CORRIGE_SOUS_BASE, *tete.copie, couleurs);
    }

    const double trait = title_y - TRAIT_CORRIGE_SOUS_BASE;
    trait_clair(c, trait, couleurs);
    return trait;
}

void dessiner_lignes_corrige(Canvas& c, std::span<const Item> items, const EnTeteFiche& tete, double haut,
                             PlaceDuCorrige place, const Palette& couleurs)
{
    const double trait = dessiner_tete_corrige(c, haut, tete, couleurs);
    double start_y = trait - RANGS_RASSEMBLES_SOUS_TRAIT;
    double row_h = HAUTEUR_RANG_RASSEMBLE;
    double taille_reponse = TAILLE_REPONSE_RASSEMBLEE;
    if (place == PlaceDuCorrige::DemiPage) {
        // the rows start in the band, and the first baseline lies well below it
        start_y = haut - TITRE_CORRIGE_SOUS_HAUT - BAS_TITRE_SOUS_BASE - RANGS_CORRIGE_SOUS_TITRE;
        row_h = (start_y - BAS_CORRIGE) / static_cast<double>(items.size());  // down to the bottom of the rows
        taille_reponse = TAILLE_REPONSE;
    }
    const std::span<const Item> lignes = items;
    // the key in print, numbered as the pupil's part
    const EnTeteFiche en_print{tete.titre, tete.copie, tete.presentation, &mise_en_forme(MiseEnForme::Standard),
                               tete.premier};
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        const Cellule cel = cellule(k, start_y, row_h);
        double x = numero(c, k, cel, en_print, couleurs);
        const PartiesCorrection& parties = lignes[k].corrige;

        const TaillesCorrige tailles = ajuster_ligne_corrigee(parties, x, taille_reponse);

        c.set_font(Police::Helvetica, tailles.autour);
        c.set_fill(couleurs.texte);
        c.text_at(x, cel.y, parties.prefixe);
        x += c.text_width(parties.prefixe);

        c.set_fill(couleurs.reponse);
        c.set_font(Police::Helvetica, tailles.reponse);
        c.text_at(x, cel.y, parties.reponse);
        x += c.text_width(parties.reponse);

        c.set_fill(couleurs.texte);
        c.set_font(Police::Helvetica, tailles.autour);
        c.text_at(x, cel.y, parties.suffixe);
    }

    fin_de_moitie(c, couleurs);
}

double hauteur_corrige_rassemble(std::size_t lignes)
{
    return TITRE_CORRIGE_SOUS_HAUT + TRAIT_CORRIGE_SOUS_BASE + RANGS_RASSEMBLES_SOUS_TRAIT +
           static_cast<double>(lignes) * HAUTEUR_RANG_RASSEMBLE;
}

void draw_correction_half(Canvas& c, std::span<const Exercice> exercices, std::string_view sheet_title,
                          std::optional<NumeroCopie> copie, const Presentation& presentation, const Palette& couleurs)
{
    dessiner_lignes_corrige(c, sur_la_page(lignes_decrites(exercices, presentation).blocs.front().items),
                            {sheet_title, copie, presentation}, HALF_HEIGHT, PlaceDuCorrige::DemiPage, couleurs);
}

void dessiner_feuille(Canvas& c, std::span<const Exercice> exercices, std::string_view sheet_title,
                    std::optional<NumeroCopie> copie, const Presentation& presentation, const Palette& couleurs)
{
    const FicheDecrite fiche = lignes_decrites(exercices, presentation);
    const EnTeteFiche tete{sheet_title, copie, presentation};
    dessiner_lignes_eleve(c, sur_la_page(fiche.blocs.front().items), tete, BAS_MOITIE_ELEVE, couleurs);
    dessiner_ligne_de_coupe(c, couleurs);
    dessiner_lignes_corrige(c, sur_la_page(fiche.blocs.front().items), tete, HALF_HEIGHT, PlaceDuCorrige::DemiPage,
                            couleurs);
}

}  // namespace fiches
