// SPDX-License-Identifier: GPL-3.0-or-later
// A canvas that records every call and the state it was made in, for the layout suites:
// widths are measured by the base class, as on the real canvas, so what it records lands
// where the PDF puts it.
#pragma once

#include "worksheet/canvas.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fiches::essai {

struct Dash {
    double on, off, phase;
    friend bool operator==(const Dash&, const Dash&) = default;
};

// What the page looked like when something was painted.
struct Etat {
    Couleur fill;
    Couleur stroke;
    double line_width = 1;
    std::optional<Dash> dash;
    Police police = Police::Helvetica;
    double taille = 10;
};

struct Trace {
    enum Genre { Rect, Ligne, Texte } genre;
    double x1, y1, x2, y2;  // rectangle: x, y, width, height; line: both ends; text: x, y
    std::string texte;
    Etat etat;
};

// Records what is painted and with which state; widths are measured by the base class,
// as on the real canvas.
class CanevasEnregistreur : public Canvas {
public:
    std::vector<Trace> traces;
    Etat etat;  // the state now
    std::vector<Couleur> couleurs;  // every colour set, fill or stroke, painted with or not

    void set_fill(Couleur c) override
    {
        etat.fill = c;
        couleurs.push_back(c);
    }
    void set_stroke(Couleur c) override
    {
        etat.stroke = c;
        couleurs.push_back(c);
    }
    void set_line_width(double w) override { etat.line_width = w; }
    void set_dash(double on, double off, double phase) override { etat.dash = Dash{on, off, phase}; }
    void clear_dash() override { etat.dash.reset(); }
    void fill_rect(double x, double y, double w, double h) override { traces.push_back({Trace::Rect, x, y, w, h, "", etat}); }
    void line(double x1, double y1, double x2, double y2) override { traces.push_back({Trace::Ligne, x1, y1, x2, y2, "", etat}); }
    void text_at(double x, double y, std::string_view t) override { traces.push_back({Trace::Texte, x, y, 0, 0, std::string(t), etat}); }

    std::vector<Trace> textes() const
    {
        std::vector<Trace> t;
        for (const Trace& tr : traces) {
            if (tr.genre == Trace::Texte) {
                t.push_back(tr);
            }
        }
        return t;
    }

protected:
    void appliquer_police(Police p, double taille) override
    {
        etat.police = p;
        etat.taille = taille;
    }
};

}  // namespace fiches::essai
