// SPDX-License-Identifier: GPL-3.0-or-later
// Each kind of sheet over every verb and tense (groups 1, 2 and 3, the sixteen tenses): a
// class set of 200 copies drawn, then drawn and rendered to PDF bytes, and one sheet alone,
// as `fiches fiche --exercice KIND --groupes 1,2,3 --tous-les-temps --copies N` asks.
#include "route/requete.h"
#include "route/route_fiche.h"

#include <benchmark/benchmark.h>

#include <string>
#include <variant>

using namespace fiches;

namespace {

// The checked request for `copies` sheets of the kind `genre` over every verb and tense.
Demande demande_de(const GenreDeFiche& genre, int copies)
{
    Requete r;
    r.exercice = std::string(genre.nom);
    r.groupes = {"1,2,3"};
    r.tous_les_temps = true;
    r.copies = std::to_string(copies);
    r.graine = "11";
    return std::get<Demande>(examiner(r));
}

// range(0): the kind, in the order of Genre; range(1): the copies
void BM_tirer(benchmark::State& state)
{
    const GenreDeFiche& genre = genres_de_fiche()[static_cast<std::size_t>(state.range(0))];
    const Demande demande = demande_de(genre, static_cast<int>(state.range(1)));
    state.SetLabel(std::string(genre.nom));
    for (auto _ : state) {
        JeuDeFiches jeu = tirer_demande(demande);
        if (jeu.empty()) {
            state.SkipWithError("nothing drawn");
            return;
        }
        benchmark::DoNotOptimize(jeu);
    }
    // a sheet's share of the time
    state.counters["fiches"] = benchmark::Counter(static_cast<double>(state.range(1)),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

// The same, each set rendered too: the bytes of its PDF.
void BM_tirer_et_rendre(benchmark::State& state)
{
    const GenreDeFiche& genre = genres_de_fiche()[static_cast<std::size_t>(state.range(0))];
    const Demande demande = demande_de(genre, static_cast<int>(state.range(1)));
    state.SetLabel(std::string(genre.nom));
    for (auto _ : state) {
        const std::optional<std::string> octets =
            rendre_fiches(tirer_demande(demande), "Révisions", "", demande.impression);
        if (!octets) {
            state.SkipWithError("rendering failed");
            return;
        }
        benchmark::DoNotOptimize(octets);
    }
    state.counters["fiches"] = benchmark::Counter(static_cast<double>(state.range(1)),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

void genres_et_copies(benchmark::internal::Benchmark* b)
{
    for (long long copies : {1, 200}) {
        for (long long g = 0; g < static_cast<long long>(genres_de_fiche().size()); ++g) {
            b->Args({g, copies});
        }
    }
}

}  // namespace

BENCHMARK(BM_tirer)->Apply(genres_et_copies)->ArgNames({"genre", "copies"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_tirer_et_rendre)->Apply(genres_et_copies)->ArgNames({"genre", "copies"})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
