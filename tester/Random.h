#pragma once

#include <QRandomGenerator>
#include <optional>

// The testing program's random source: the ticket draw, the question draw and the order
// of questions and answers take their numbers from it. By default it is seeded from the
// clock at every Randomize; a test fixes the seed, and every Randomize then starts the same
// sequence again, so the same seed gives the same examination.
class Random
{
public:
    Random();                      // seeded from the clock
    explicit Random(quint32 seed); // fixed seed

    // Seeds again: from the clock, or with the fixed seed.
    void Randomize();
    // A uniform integer from 0 to m - 1 (0 when m is not above 0).
    int rnd(int m);

private:
    std::optional<quint32> m_seed;
    QRandomGenerator m_generator;
};

// The program's one random source; a test may set its own (nullptr restores the default).
Random& programRandom();
void setProgramRandom(Random* random);
