#include "mise_en_page.h"

#include "enonce.h"

#include <algorithm>
#include <string>

namespace fiches {

namespace {

constexpr double COL_W = (A4_WIDTH - 2 * MARGIN) / COLS;

// thin light rule between the margins, then the stroke back to black, width 1
void trait_clair(Canvas& c, double y)
{
    c.set_stroke(PDF_LINE_LIGHT);
    c.set_line_width(0.5);
    c.line(MARGIN, y, A4_WIDTH - MARGIN, y);
    c.set_stroke(PDF_BLACK);
    c.set_line_width(1);
}

// Where the exercise at position k starts: left of its number label, and its baseline,
// 3 pt above the bottom of its cell.
struct Cellule {
    double x;
    double y;
};

Cellule cellule(std::size_t k, double start_y, double row_h)
{
    const auto colonne = static_cast<double>(k % COLS);
    const auto rang = static_cast<double>(k / COLS);
    return {MARGIN + colonne * COL_W + 8, start_y - (rang + 1) * row_h + 3};
}

// the number label "n) " in black, Helvetica 9; returns the x where the line goes on
double numero(Canvas& c, std::size_t k, Cellule cel)
{
    const std::string label = std::to_string(k + 1) + ") ";
    c.set_font(Police::Helvetica, 9);
    c.set_fill(PDF_BLACK);
    c.text_at(cel.x, cel.y, label);
    return cel.x + c.text_width(label);
}

std::span<const Exercice> sur_la_page(std::span<const Exercice> exercices)
{
    return exercices.first(std::min<std::size_t>(exercices.size(), COLS * ROWS));
}

// "n/N" in small grey type, ending on the right margin, its baseline 4 pt above the bottom
// of a grey band: below the header fields' underscores and the title's descenders.
void marque_copie(Canvas& c, double bas_de_bande, NumeroCopie copie)
{
    const std::string marque = std::to_string(copie.numero) + "/" + std::to_string(copie.total);
    c.set_font(Police::Helvetica, 9);
    c.set_fill(PDF_COPY_MARK_GREY);
    c.text_at(A4_WIDTH - MARGIN - c.text_width(marque), bas_de_bande + 4, marque);
}

void fin_de_moitie(Canvas& c)
{
    c.set_font(Police::Helvetica, 10);
    c.set_fill(PDF_BLACK);
}

}  // namespace

void _draw_header_full_width(Canvas& c, double y)
{
    c.set_fill(PDF_HEADER_BG);
    c.fill_rect(0, y - 16, A4_WIDTH, 32);

    c.set_fill(PDF_BLACK);
    c.set_font(Police::Helvetica, 10);
    double total = 0;
    for (std::string_view champ : HEADER_PARTS) {
        total += c.text_width(champ);
    }
    const double ecart = (A4_WIDTH - 2 * MARGIN - total) / (HEADER_PARTS.size() - 1);
    double x = MARGIN;
    for (std::string_view champ : HEADER_PARTS) {
        c.text_at(x, y, champ);
        x += c.text_width(champ) + ecart;
    }

    trait_clair(c, y - 18);
}

void draw_student_half(Canvas& c, std::span<const Exercice> exercices, std::string_view sheet_title,
                       std::optional<NumeroCopie> copie)
{
    const double header_y = A4_HEIGHT - 22;
    _draw_header_full_width(c, header_y);
    if (copie) {
        marque_copie(c, header_y - 16, *copie);
    }

    // the header ends 12 pt below its baseline, then 5 mm, then 14 pt down to the title
    const double title_y = header_y - 12 - 5 * MM - 14;
    c.set_font(Police::HelveticaBold, 15);
    c.set_fill(PDF_TITLE_RED);
    c.text_centered(A4_WIDTH / 2, title_y, sheet_title);

    const double title_bottom = title_y - 6;
    trait_clair(c, title_bottom - 4);

    // rows fill the space down to 10 mm above the cut line
    const double start_y = title_bottom - 12;
    const double margin_above_dashed = 10 * MM;
    const double row_h = (start_y - HALF_HEIGHT - margin_above_dashed) / ROWS;
    const std::span<const Exercice> lignes = sur_la_page(exercices);
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        const Cellule cel = cellule(k, start_y, row_h);
        const double x = numero(c, k, cel);
        c.set_font(Police::Helvetica, 12);
        c.set_fill(PDF_TEXT_BLUE);
        c.text_at(x, cel.y, _student_text(lignes[k]));
    }

    fin_de_moitie(c);
}

void draw_cut_line(Canvas& c)
{
    c.set_stroke(PDF_DASHED_SEPARATOR);
    c.set_line_width(1);
    c.set_dash(4, 4, 0);
    c.line(0, HALF_HEIGHT, A4_WIDTH, HALF_HEIGHT);
    c.clear_dash();
    c.set_stroke(PDF_BLACK);
    c.set_line_width(1);
}

void draw_correction_half(Canvas& c, std::span<const Exercice> exercices, std::string_view sheet_title,
                          std::optional<NumeroCopie> copie)
{
    const double title_y = HALF_HEIGHT - 24;

    // the band's top lies 8 pt below the cut line
    c.set_fill(PDF_HEADER_BG);
    c.fill_rect(0, title_y - 20, A4_WIDTH, 36);

    c.set_font(Police::HelveticaBold, 15);
    c.set_fill(PDF_TITLE_RED);
    c.text_centered(A4_WIDTH / 2, title_y, std::string(sheet_title) + " (correctif)");
    if (copie) {
        marque_copie(c, title_y - 20, *copie);
    }

    trait_clair(c, title_y - 22);

    // rows fill the space down to 25 pt above the bottom edge
    const double title_bottom = title_y - 6;
    const double start_y = title_bottom - 10;
    const double row_h = (start_y - 25) / ROWS;
    const std::span<const Exercice> lignes = sur_la_page(exercices);
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        const Cellule cel = cellule(k, start_y, row_h);
        double x = numero(c, k, cel);
        const PartiesCorrection parties = _correction_parts(lignes[k]);

        c.set_font(Police::Helvetica, 12);
        c.set_fill(PDF_TEXT_BLUE);
        c.text_at(x, cel.y, parties.prefixe);
        x += c.text_width(parties.prefixe);

        c.set_fill(PDF_ANSWER_GREEN);
        c.set_font(Police::Helvetica, 14);
        c.text_at(x, cel.y, parties.reponse);
        x += c.text_width(parties.reponse);

        c.set_fill(PDF_TEXT_BLUE);
        c.set_font(Police::Helvetica, 12);
        c.text_at(x, cel.y, parties.suffixe);
    }

    fin_de_moitie(c);
}

void draw_worksheet(Canvas& c, std::span<const Exercice> exercices, std::string_view sheet_title,
                    std::optional<NumeroCopie> copie)
{
    draw_student_half(c, exercices, sheet_title, copie);
    draw_cut_line(c);
    draw_correction_half(c, exercices, sheet_title, copie);
}

}  // namespace fiches
