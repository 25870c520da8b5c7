#include "access/PasswordKDF.h"
#include "bench/Budget.h"

#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// The inputs of a real unlock: a typical password, a 32-byte salt, the rounds
// every credential is created with.
const QString password = QStringLiteral("correct horse battery staple");
const QByteArray salt(32, '\x5a');

void derive()
{
    benchmark::DoNotOptimize(PasswordKDF::derive(password, salt));
}

// The floor: OpenSSL alone, on bytes prepared beforehand.
void barePbkdf2()
{
    static const QByteArray bytes = password.toUtf8();
    unsigned char out[32];
    PKCS5_PBKDF2_HMAC(bytes.constData(), int(bytes.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                      int(salt.size()), int(PasswordKDF::defaultRounds), EVP_sha256(), sizeof out, out);
    benchmark::DoNotOptimize(out);
}

void BM_Derive(benchmark::State &state)
{
    for (auto _ : state)
        derive();
}
BENCHMARK(BM_Derive)->Unit(benchmark::kMillisecond);

void BM_BarePbkdf2(benchmark::State &state)
{
    for (auto _ : state)
        barePbkdf2();
}
BENCHMARK(BM_BarePbkdf2)->Unit(benchmark::kMillisecond);

double milliseconds(void (*work)())
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

struct Turns
{
    double deriveMs;
    double bareMs;
    double ratio;
};

// Derive and the bare call run in turns, each pair back to back and in
// alternating order, so load from elsewhere on a shared machine falls on both
// alike; the median of the pairs' ratios is the figure.
Turns inTurns(int pairs)
{
    std::vector<double> deriveMs, bareMs, ratios;
    for (int i = 0; i < pairs; ++i) {
        const bool deriveFirst = i % 2 == 0;
        const double first = milliseconds(deriveFirst ? derive : barePbkdf2);
        const double second = milliseconds(deriveFirst ? barePbkdf2 : derive);
        deriveMs.push_back(deriveFirst ? first : second);
        bareMs.push_back(deriveFirst ? second : first);
        ratios.push_back(deriveMs.back() / bareMs.back());
    }
    return {median(deriveMs), median(bareMs), median(ratios)};
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const Turns turns = inTurns(31);
    budgetLine("password-derive-vs-bare-pbkdf2",
               fixed(turns.ratio, "x") + " (derive " + fixed(turns.deriveMs, "ms") + ", bare PKCS5_PBKDF2_HMAC "
                   + fixed(turns.bareMs, "ms") + ", 210000 rounds, median of 31 pairs)",
               "at most 1.1x", turns.ratio <= 1.1);
    benchmark::Shutdown();
    return 0;
}
