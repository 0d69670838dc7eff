// SPDX-License-Identifier: GPL-3.0-or-later
// Making one worksheet: the PDF in memory, and the file written safely to disk.
#include "tests/fixtures_feuille.h"
#include "worksheet/mise_en_page.h"
#include "route/route_fiche.h"
#include "worksheet/sortie_pdf.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace fiches;

namespace {

void BM_rendre_pdf(benchmark::State& state)
{
    const JeuDeFiches pages = {essai::fixture().feuille()};
    std::size_t taille = 0;
    for (auto _ : state) {
        auto octets = rendre_pdf(pages, "Les verbes du premier groupe");
        if (!octets) {
            state.SkipWithError("rendre_pdf failed");
            return;
        }
        taille = octets->size();
        benchmark::DoNotOptimize(octets);
    }
    state.counters["octets"] = static_cast<double>(taille);
}
BENCHMARK(BM_rendre_pdf)->Unit(benchmark::kMicrosecond);

// A class set of 30 numbered sheets, one per pupil.
void BM_rendre_pdf_classe(benchmark::State& state)
{
    const JeuDeFiches pages(30, essai::fixture().feuille());
    for (auto _ : state) {
        auto octets = rendre_pdf(pages, "Les verbes du premier groupe", true);
        if (!octets) {
            state.SkipWithError("rendre_pdf failed");
            return;
        }
        benchmark::DoNotOptimize(octets);
    }
}
BENCHMARK(BM_rendre_pdf_classe)->Unit(benchmark::kMicrosecond);

// The same class set printed otherwise: 1 keys apart (30 pupil pages, then 8 of keys),
// 2 black and white, 3 both.
void BM_rendre_pdf_classe_impression(benchmark::State& state)
{
    const JeuDeFiches pages(30, essai::fixture().feuille());
    const Impression impression{.noir_et_blanc = (state.range(0) & 2) != 0, .corrige_a_part = (state.range(0) & 1) != 0};
    for (auto _ : state) {
        auto octets = rendre_pdf(pages, "Les verbes du premier groupe", true, impression);
        if (!octets) {
            state.SkipWithError("rendre_pdf failed");
            return;
        }
        benchmark::DoNotOptimize(octets);
    }
}
BENCHMARK(BM_rendre_pdf_classe_impression)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The same class set in each presentation: 0 standard, 1 grand, 2 cursive, 3 dys (the
// TrueType fonts loaded and their subset embedded once per document).
void BM_rendre_pdf_classe_presentation(benchmark::State& state)
{
    const JeuDeFiches pages(30, essai::fixture().feuille());
    Impression impression;
    impression.mise_en_forme = static_cast<MiseEnForme>(state.range(0));
    std::size_t taille = 0;
    for (auto _ : state) {
        auto octets = rendre_pdf(pages, "Les verbes du premier groupe", true, impression);
        if (!octets) {
            state.SkipWithError("rendre_pdf failed");
            return;
        }
        taille = octets->size();
        benchmark::DoNotOptimize(octets);
    }
    state.counters["octets"] = static_cast<double>(taille);
}
BENCHMARK(BM_rendre_pdf_classe_presentation)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Fitting the key's title line between the margins, for a title of about n bytes: short
// ones are kept, a hundred characters shrink, longer ones are cut.
void BM_ajuster_titre(benchmark::State& state)
{
    std::string titre;
    while (titre.size() < static_cast<std::size_t>(state.range(0))) {
        titre += "Révisions ";
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(ajuster_titre(titre, " (correctif)"));
    }
}
BENCHMARK(BM_ajuster_titre)->Arg(20)->Arg(100)->Arg(1000)->Arg(100000);

void BM_generate_pdf(benchmark::State& state)
{
    std::string modele = (std::filesystem::temp_directory_path() / "bench_pdf-XXXXXX").string();
    if (::mkdtemp(modele.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path dossier = modele;
    const std::string chemin = (dossier / "fiche.pdf").string();
    const std::vector<Exercice> exercices = essai::fixture().feuille();
    for (auto _ : state) {
        if (!generate_pdf(chemin, exercices, "Les verbes du premier groupe")) {
            state.SkipWithError("generate_pdf failed");
            break;
        }
    }
    std::error_code ignore;
    state.counters["octets"] = static_cast<double>(std::filesystem::file_size(chemin, ignore));
    std::filesystem::remove_all(dossier, ignore);
}
BENCHMARK(BM_generate_pdf)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
