/*
 * Wraps QRandomGenerator with an optional fixed seed and a replaceable program-wide instance;
 * Randomize reseeds from the stored seed or from the steady clock.
 */
#include "Random.h"

#include <chrono>

namespace {

quint32 clockSeed()
{
    // The clock's tick count is cut to its low 32 bits.
    return quint32(std::chrono::steady_clock::now().time_since_epoch().count());
}

Random* installedRandom = nullptr;

} // namespace

Random::Random() : m_generator(clockSeed()) {}

Random::Random(quint32 seed) : m_seed(seed), m_generator(seed) {}

void Random::Randomize()
{
    m_generator.seed(m_seed ? *m_seed : clockSeed());
}

int Random::rnd(int m)
{
    // bounded(m) yields 0 to m - 1; for example, m = 4 gives 0, 1, 2 or 3.
    return m > 0 ? int(m_generator.bounded(quint32(m))) : 0;
}

Random& programRandom()
{
    static Random own;
    return installedRandom ? *installedRandom : own;
}

void setProgramRandom(Random* random)
{
    installedRandom = random;
}
