// SPDX-License-Identifier: GPL-3.0-or-later
// The verb table: time to build it, time to look up one form, and the heap it keeps.
//
// Heap use is counted by replacing the global operator new and delete in this binary:
// every block's usable size is added when it is handed out and taken off when it is freed.
#include "data/donnees_conjugaison.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> octets_vivants{0};
std::atomic<std::size_t> octets_pic{0};
std::atomic<std::size_t> allocations{0};

void* allouer(std::size_t taille)
{
    void* p = std::malloc(taille == 0 ? 1 : taille);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    const std::size_t vivants = octets_vivants += malloc_usable_size(p);
    std::size_t pic = octets_pic.load();
    while (vivants > pic && !octets_pic.compare_exchange_weak(pic, vivants)) {
    }
    ++allocations;
    return p;
}

void liberer(void* p) noexcept
{
    if (p != nullptr) {
        octets_vivants -= malloc_usable_size(p);
        std::free(p);
    }
}

}  // namespace

void* operator new(std::size_t taille) { return allouer(taille); }
void* operator new[](std::size_t taille) { return allouer(taille); }
void operator delete(void* p) noexcept { liberer(p); }
void operator delete[](void* p) noexcept { liberer(p); }
void operator delete(void* p, std::size_t) noexcept { liberer(p); }
void operator delete[](void* p, std::size_t) noexcept { liberer(p); }

namespace {

// Building a whole table: the 181 verbs (16,290 forms), or the complement of the command
// line. The counters give the heap that the built table keeps, the peak while building
// and the number of allocations.
template <std::vector<fiches::Verbe> (*Construire)()>
void BM_construire(benchmark::State& state)
{
    std::size_t garde = 0, pic = 0, nombre = 0, formes = 0;
    for (auto _ : state) {
        const std::size_t avant = octets_vivants, allocations_avant = allocations;
        octets_pic = avant;
        std::vector<fiches::Verbe> verbes = Construire();
        garde = octets_vivants - avant;
        pic = octets_pic - avant;
        nombre = allocations - allocations_avant;
        formes = 0;
        for (const fiches::Verbe& v : verbes) {
            formes += v.formes.size();
        }
        benchmark::DoNotOptimize(verbes.data());
    }
    state.counters["octets"] = static_cast<double>(garde);
    state.counters["pic_octets"] = static_cast<double>(pic);
    state.counters["allocations"] = static_cast<double>(nombre);
    state.counters["formes"] = static_cast<double>(formes);
}
BENCHMARK(BM_construire<fiches::construire_verbes>)->Name("BM_construire_verbes")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_construire<fiches::construire_complement>)->Name("BM_construire_complement")->Unit(benchmark::kMicrosecond);

// Looking up one form in a built verb, by tense name, person and number.
void BM_trouver_forme(benchmark::State& state)
{
    const fiches::IndexVerbes index = fiches::construire_index_verbes();
    const fiches::Verbe& verbe = *index.at("se promener");
    for (auto _ : state) {
        benchmark::DoNotOptimize(fiches::forme(verbe, "conditionnel passé", 2, 'P'));
    }
}
BENCHMARK(BM_trouver_forme);

// Finding the verb by its infinitive in the index, then the form.
void BM_trouver_verbe_et_forme(benchmark::State& state)
{
    const fiches::IndexVerbes index = fiches::construire_index_verbes();
    for (auto _ : state) {
        const fiches::Verbe& verbe = *index.find("préférer")->second;
        benchmark::DoNotOptimize(fiches::forme(verbe, "indicatif futur simple", 1, 'S'));
    }
}
BENCHMARK(BM_trouver_verbe_et_forme);

}  // namespace

BENCHMARK_MAIN();
