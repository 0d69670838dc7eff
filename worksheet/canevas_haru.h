// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas in a PDF document made with libharu. The document lives in memory and is
// handed back as bytes; libharu's errors are recorded, never thrown, and make the
// document fail as a whole when it is saved.
#pragma once

#include "worksheet/canvas.h"

#include <hpdf.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace fiches {

class HaruDocument;

/// One A4 page of a HaruDocument. Valid while its document lives. When the page could
/// not be added it paints nothing; the document has recorded the error.
class HaruCanvas : public Canvas {
public:
    void set_fill(Couleur c) override;
    void set_stroke(Couleur c) override;
    void set_line_width(double largeur) override;
    void set_dash(double on, double off, double phase) override;
    void clear_dash() override;
    void fill_rect(double x, double y, double largeur, double hauteur) override;
    void line(double x1, double y1, double x2, double y2) override;
    void text_at(double x, double y, std::string_view utf8) override;

protected:
    void appliquer_police(Police p, double taille) override;

private:
    friend class HaruDocument;
    HaruCanvas(HaruDocument& document, HPDF_Page page) : document_(document), page_(page) {}

    HaruDocument& document_;
    HPDF_Page page_;
    bool police_posee_ = false;
};

/// A PDF document: compressed page content, the base fonts in WinAnsiEncoding, a
/// TrueType font embedded (the subset of its glyphs the pages use) when a page uses it,
/// and no dates, so that the same pages give the same bytes. A TrueType font whose file
/// cannot be read fails the document.
class HaruDocument {
public:
    HaruDocument();
    ~HaruDocument();
    HaruDocument(const HaruDocument&) = delete;
    HaruDocument& operator=(const HaruDocument&) = delete;

    /// False when libharu could not even start (no memory).
    bool cree() const { return doc_ != nullptr; }
    /// The first libharu error met so far, HPDF_OK when none.
    HPDF_STATUS erreur() const { return erreur_; }

    /// Creator and title of the document information. The title is kept whole, every
    /// character as typed ("Le présent\u202F: ≠ 😀"); the creator is in WinAnsiEncoding.
    void renseigner(std::string_view createur, std::string_view titre);

    /// Adds an A4 portrait page and returns its canvas.
    HaruCanvas nouvelle_page();

    /// The whole document as bytes; nullopt when any libharu call has failed.
    std::optional<std::string> octets();

private:
    friend class HaruCanvas;
    HPDF_Font police(Police p);

    HPDF_STATUS erreur_ = HPDF_OK;  // written by libharu's error handler through its user data
    HPDF_Doc doc_ = nullptr;
    std::array<HPDF_Font, 5> polices_{};  // by Police, loaded when first used
};

}  // namespace fiches
