// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surface the page layout paints on: one A4 page measured in points, origin
// at the bottom-left corner, x to the right and y upwards.
//
// Text comes in as UTF-8 and is set in WinAnsiEncoding (Windows code page 1252): in the
// base fonts Helvetica and Helvetica-Bold, or in a TrueType font of a Debian package that
// the PDF embeds (a school cursive, a font for beginning readers). The conversion happens
// in one place, `octet_winansi`: a character the encoding lacks is drawn, and measured, as "?".
#pragma once

#include <string>
#include <string_view>

namespace fiches {

inline constexpr double MM = 72.0 / 25.4;  // points in a millimetre

/// The page: A4 portrait, in points.
inline constexpr double A4_WIDTH = 210 * MM;   // 595.2756
inline constexpr double A4_HEIGHT = 297 * MM;  // 841.8898

/// An RGB colour, components from 0 to 1.
struct Couleur {
    double r = 0;
    double g = 0;
    double b = 0;
    friend bool operator==(const Couleur&, const Couleur&) = default;
};

/// The fonts of the sheet: the two base fonts, and the TrueType fonts of the presentations.
enum class Police {
    Helvetica,
    HelveticaBold,
    Cursive,     ///< Écolier court (fonts-ecolier-court): the cursive French schools teach
    Andika,      ///< Andika (fonts-sil-andika): letters a beginning reader tells apart
    AndikaGras,  ///< Andika Bold
};

/// The PDF name of a base font ("Helvetica", "Helvetica-Bold"), or the family of a
/// TrueType font ("Ecolier_court", "Andika").
std::string_view nom_police(Police p);

/// The file a TrueType font is read from, a fixed path of the Debian package that the
/// program depends on; empty for a base font, which the PDF reader has.
std::string_view fichier_police(Police p);

/// The Debian package that holds the font's file; empty for a base font.
std::string_view paquet_police(Police p);

/// The WinAnsiEncoding byte of a character, or '?' when the encoding has none for it
/// (emoji, Chinese, a combining accent, a control character, U+FFFD). Never 0.
/// U+00E9 "é" -> 0xE9, U+0153 "œ" -> 0x9C, U+2019 "’" -> 0x92, U+20AC "€" -> 0x80.
char octet_winansi(char32_t c);

/// UTF-8 text as WinAnsiEncoding bytes, one byte per character; an invalid UTF-8 byte
/// counts as one character and becomes "?". "cœur" -> "c\x9Cur".
std::string vers_winansi(std::string_view utf8);

/// Advance width of a WinAnsiEncoding byte in thousandths of the font size, from the
/// standard Adobe metrics of a base font or the metrics of a TrueType font's file (as
/// libharu embeds them); 0 for the five codes the encoding leaves empty and for control codes.
int largeur_glyphe(Police p, unsigned char octet);

/// Width of UTF-8 text in font `p`, in thousandths of the font size: the sum of the
/// glyph advances, exact (what a size multiplies).
long largeur_milliemes(std::string_view utf8, Police p);

/// Width in points of UTF-8 text as drawn in font `p` at `taille`: the sum of the glyph
/// advances, no kerning, no extra character or word spacing.
/// "fiche_conjugaison" in Helvetica-Bold 15 -> 131.7.
double largeur_texte(std::string_view utf8, Police p, double taille);

/// One page to paint on. Colours, line width, dash pattern and font stay set until
/// changed. Widths are measured by the same code whatever the canvas, so a layout
/// painted on a test canvas lands exactly where it lands in the file.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void set_fill(Couleur c) = 0;
    virtual void set_stroke(Couleur c) = 0;
    virtual void set_line_width(double largeur) = 0;
    /// Dashes of `on` points drawn and `off` points left out, starting `phase` points in.
    virtual void set_dash(double on, double off, double phase) = 0;
    /// Back to solid lines.
    virtual void clear_dash() = 0;

    /// A filled rectangle, never outlined: lower-left corner, width, height.
    virtual void fill_rect(double x, double y, double largeur, double hauteur) = 0;
    /// A straight line in the stroke colour, width and dash pattern.
    virtual void line(double x1, double y1, double x2, double y2) = 0;

    void set_font(Police p, double taille);
    Police police() const { return police_; }
    double taille_police() const { return taille_; }

    /// Text in the current font and fill colour, the left end of its baseline at (x, y).
    virtual void text_at(double x, double y, std::string_view utf8) = 0;
    /// Text whose middle lies on `x_centre`, baseline at `y`.
    void text_centered(double x_centre, double y, std::string_view utf8);
    /// Width in points of the text in the current font and size.
    double text_width(std::string_view utf8) const { return largeur_texte(utf8, police_, taille_); }

protected:
    /// Makes the font current on the page; `set_font` has recorded it already.
    virtual void appliquer_police(Police p, double taille) = 0;

private:
    Police police_ = Police::Helvetica;
    double taille_ = 10;
};

}  // namespace fiches
