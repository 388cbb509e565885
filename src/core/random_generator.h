// The application's one uniform random generator. It is never seeded from the
// clock, so every run draws the same sequence from start-up on and every
// build on every machine agrees.
#pragma once

#include <cstdint>

class RandomGenerator {
public:
    static constexpr std::uint32_t Start = 327680;

    // The next value in [0, 1), single precision.
    float Next()
    {
        m_state = (m_state * 1140671485u + 12820163u) & 0xFFFFFFu;
        return static_cast<float>(m_state) / 16777216.0f;
    }

    // Back to the sequence's start, as after a restart of the application.
    void Restart() { m_state = Start; }
    // Goes on from a state that State() gave, so a sequence can continue
    // across processes (and a test can start anywhere).
    void Continue(std::uint32_t state) { m_state = state & 0xFFFFFFu; }

    std::uint32_t State() const { return m_state; }

private:
    std::uint32_t m_state = Start;
};
