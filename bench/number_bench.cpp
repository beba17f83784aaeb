// Cost per call of each number form, on the values that the program meets
// for every row of an export and in the report.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "text/decimal_digits.h"
#include "text/number_text.h"
#include "text/numeric_model.h"
#include "text/read_number.h"

namespace {

// One call site serves all calls below that ask for one, so it adds no variation between the
// timings.
constexpr Site kSite = 0x5FFF;

// The values run from about 60 to about 8653. The count of 1024 is a power of two because the
// callers wrap their index with "& 1023"; a change of one needs the other.
std::vector<float> Weights() {
  std::vector<float> values;
  for (int i = 0; i < 1024; ++i) values.push_back(static_cast<float>(50 + i * 7) * 1.2f);  // 420.00003 and kin
  return values;
}

void NumberTextWhole(benchmark::State& state) {
  float n = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NumberText(n));
    // Wrapping at 100000 keeps n an exact whole number; a float left to grow would stick at
    // 16777216, where adding 1 changes nothing.
    n = n < 100000 ? n + 1 : 1;
  }
}
BENCHMARK(NumberTextWhole);

void NumberTextWeight(benchmark::State& state) {
  std::vector<float> values = Weights();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NumberText(values[i++ & 1023]));
  }
}
BENCHMARK(NumberTextWeight);

void NumberTextSmallFraction(benchmark::State& state) {
  float value = 0.0001234f;
  for (auto _ : state) benchmark::DoNotOptimize(NumberText(value));
}
BENCHMARK(NumberTextSmallFraction);

void PictureRunningNumber(benchmark::State& state) {
  float n = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatWithPicture("####. ", n));
    // Starting again after 9999 keeps the number within the picture's four digit places.
    n = n < 9999 ? n + 1 : 1;
  }
}
BENCHMARK(PictureRunningNumber);

void PictureEuroFloat(benchmark::State& state) {
  std::vector<float> values = Weights();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FormatWithPicture("####,###,###.## Euro", values[i++ & 1023]));
}
BENCHMARK(PictureEuroFloat);

void PictureVolumeDouble(benchmark::State& state) {
  double value = 0.0669;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatWithPicture("####,###,###.### m^3", value));
    // The value never wraps, so a longer run also times longer numbers: after a million passes it
    // is near 1000.
    value += 0.001;
  }
}
BENCHMARK(PictureVolumeDouble);

void PictureExponentialFallback(benchmark::State& state) {
  // 100000000 has nine digits, more than the picture's four places can hold.
  for (auto _ : state) benchmark::DoNotOptimize(FormatWithPicture("####. ", 1e8f));
}
BENCHMARK(PictureExponentialFallback);

void ExpandDigitsDouble(benchmark::State& state) {
  double value = 0.1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ExpandDigits(value));
    // The tiny factor gives new low digits on each pass but hardly moves the size: ten million
    // passes take 0.1 to about 0.27.
    value *= 1.0000001;
  }
}
BENCHMARK(ExpandDigitsDouble);

void ReadWeightText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadNumber("350 g", kSite));
}
BENCHMARK(ReadWeightText);

void ReadPriceText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadNumber("12.50", kSite));
}
BENCHMARK(ReadPriceText);

void ReadRowText(benchmark::State& state) {
  // EndRow reads a whole row like this one. The letter after the first TAB ends the number at
  // 4711.
  std::string row = "4711\tM\x81ller, Hans\tDas Buch\t1999\tLeinen\t350\t12.50\r";
  for (auto _ : state) benchmark::DoNotOptimize(ReadNumber(row, kSite));
}
BENCHMARK(ReadRowText);

void ReadHexText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadNumber("&HFFFF", kSite));
}
BENCHMARK(ReadHexText);

void StoreProduct(benchmark::State& state) {
  double value = 350;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Store32(value * 1.2, kSite));
    value += 1;
  }
}
BENCHMARK(StoreProduct);

void RoundIndex(benchmark::State& state) {
  double value = 2.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RoundHalfEven(value, kSite));
    // Quarters are exact in binary, so each fourth value is a true tie: 2.5 goes to 2, 3.5 to 4.
    value += 0.25;
  }
}
BENCHMARK(RoundIndex);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
