/*
 * Recomputes the synthesised tones and the impact sound in double precision and compares chosen
 * samples with Synth's output to within 1e-6. Sample i stands for time i / 22050, and both
 * formulas multiply a linear attack, a decay that reaches zero at the end, and a sine with a
 * moving frequency. The impact also mixes in noise, which is reproduced by running SynthRandom
 * from the same seed in the same order.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

using engine::Synth;
using engine::SynthRandom;

namespace {

// The tone written out directly, independently of the implementation.
double ToneAt(int i, double f, double d, double sweep)
{
    // The attack climbs to 1 over 4 ms while the squared factor falls to 0 at t = d. The phase
    // integrates a frequency that starts at f and changes by sweep Hz per second, hence the halved
    // t * t: 360 Hz with a sweep of 900 ends at 540 Hz after 0.2 s.
    double t = i / 22050.0;
    return std::min(1.0, t / 0.004) * std::pow(1.0 - t / d, 2.0)
        * std::sin(2.0 * std::numbers::pi * (f * t + sweep * t * t / 2.0)) * 0.45;
}

} // namespace

// 0.07 s gives 1543.5 samples, hence 1544. 0.2 s must stay at 4410 although 0.2f is slightly above
// 0.2, so rounding up the product in double precision would give 4411.
struct ToneLength {
    float duration;
    std::size_t samples;
};
void PrintTo(const ToneLength& c, std::ostream* os) { *os << c.duration << " s"; }

class ToneLengths : public ::testing::TestWithParam<ToneLength> { };

TEST_P(ToneLengths, AreTheDurationTimesTheRateRoundedUp)
{
    EXPECT_EQ(Synth::Tone(440.0f, GetParam().duration, 0.0f).size(), GetParam().samples);
}

INSTANTIATE_TEST_SUITE_P(ContactTones, ToneLengths,
    ::testing::Values(ToneLength { 0.07f, 1544 }, ToneLength { 0.035f, 772 }, ToneLength { 0.32f, 7056 },
        ToneLength { 0.2f, 4410 }, ToneLength { 0.19f, 4190 }),
    [](const auto& info) { return std::to_string(info.param.samples) + "_samples"; });

struct ToneShape {
    float frequency, duration, sweep;
};
void PrintTo(const ToneShape& c, std::ostream* os) { *os << c.frequency << " Hz"; }

class ToneSamples : public ::testing::TestWithParam<ToneShape> { };

TEST_P(ToneSamples, FollowTheEnvelopeAndSweep)
{
    auto [f, d, sweep] = GetParam();
    auto samples = Synth::Tone(f, d, sweep);
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(samples.front(), 0.0f);
    int last = static_cast<int>(samples.size()) - 1;
    // The attack ends at 88.2 samples, so 88 and 89 lie on either side of it, and the final
    // indices check where the decay ends. The shortest tone has 772 samples, which keeps 400 in
    // range.
    for (int i : { 1, 37, 88, 89, 400, last / 2, last - 1, last })
        EXPECT_NEAR(samples[i], ToneAt(i, f, d, sweep), 1e-6) << "sample " << i;
    EXPECT_LT(std::fabs(samples.back()), 1e-5f);
    for (float s : samples)
        ASSERT_LE(std::fabs(s), 0.45f);
}

INSTANTIATE_TEST_SUITE_P(ContactTones, ToneSamples,
    ::testing::Values(ToneShape { 680, 0.07f, 320 }, ToneShape { 420, 0.035f, 120 }, ToneShape { 440, 0.32f, 440 },
        ToneShape { 360, 0.2f, 900 }, ToneShape { 920, 0.19f, -2100 }),
    [](const auto& info) { return std::to_string(static_cast<int>(info.param.frequency)) + "_hz"; });

TEST(Synth, ToneRisesOverFourMilliseconds)
{
    // A quarter period of 22050 / 4 Hz lands on a sine peak at sample 1 and every 4th after it.
    auto samples = Synth::Tone(22050.0f / 4.0f, 1.0f, 0.0f);
    double t = 45 / 22050.0; // just past half the attack
    // 45 and 89 are both one more than a multiple of 4, so the sine is 1 there and only the
    // envelope and the 0.45 level remain.
    EXPECT_NEAR(samples[45], (t / 0.004) * std::pow(1 - t, 2) * 0.45, 1e-6);
    // At 45 the attack stands at 45 / 88.2 = 0.51 and at 89 it is complete. With the slight decay
    // the ratio is about 1.95.
    EXPECT_GT(std::fabs(samples[89]), std::fabs(samples[45]) * 1.9);
}

TEST(Synth, ToneWithoutDurationIsEmpty)
{
    EXPECT_TRUE(Synth::Tone(440.0f, 0.0f, 0.0f).empty());
    EXPECT_TRUE(Synth::Tone(440.0f, -1.0f, 0.0f).empty());
    // NaN compares false with everything, so a check for duration <= 0 alone would not catch it.
    EXPECT_TRUE(Synth::Tone(440.0f, std::nanf(""), 0.0f).empty());
}

TEST(Synth, ImpactFollowsItsFormula)
{
    auto samples = Synth::Impact();
    ASSERT_EQ(samples.size(), 5292u);
    SynthRandom random(34);
    std::vector<double> u(samples.size());
    // One value is drawn for each sample, though few are checked, because u[i] has to be the i-th
    // draw from the seed.
    for (auto& value : u)
        value = random.Next();
    // 66 and 67 lie on either side of the end of the 3 ms attack, at 66.15 samples.
    for (int i : { 0, 1, 30, 66, 67, 500, 2000, 5000, 5291 }) {
        double t = i / 22050.0;
        // The sine's frequency is the derivative of its phase, 125 - 320t, so it falls from 125 Hz
        // to about 48 Hz at 0.24 s. The noise, mapped from 0..1 to -1..1, fades faster than the
        // sine.
        double expected = std::min(1.0, t / 0.003) * std::pow(1 - t / 0.24, 3)
            * (0.55 * std::sin(2 * std::numbers::pi * (125 * t - 160 * t * t))
                + 0.23 * std::exp(-45 * t) * (2 * u[i] - 1));
        EXPECT_NEAR(samples[i], expected, 1e-6) << "sample " << i;
    }
    EXPECT_EQ(samples, Synth::Impact()) << "the same seed gives the same sound";
}

TEST(SynthRandom, SameSeedSameValuesInTheUnitInterval)
{
    SynthRandom a(34), b(34), c(35);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        float x = a.Next();
        ASSERT_GE(x, 0.0f);
        ASSERT_LT(x, 1.0f);
        EXPECT_EQ(x, b.Next());
        // Two seeds may agree on single values; only agreement on all 1000 would fail the test.
        differs |= x != c.Next();
    }
    EXPECT_TRUE(differs);
}
