// The frame cipher and the password digest beside OpenSSL's.
#include "BenchSupport.h"

#include "net/MD5.h"
#include "net/RC4Encrypt.h"

// The low-level RC4 and MD5 calls are deprecated in OpenSSL 3; they are the
// plain baselines here.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>
#include <openssl/rc4.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Both RC4 benchmarks use this 24-character key, so their key setup costs can be compared.
const std::string kKey = "benchmark key 0123456789";

// Sends standard output to /dev/null while it lives: RC4Encrypt::rc4 writes
// a debug line per call.
class QuietStandardOutput {
public:
    QuietStandardOutput()
    {
        // Text still buffered belongs to the real output, so it is flushed before descriptor 1 is
        // swapped; otherwise it would vanish into /dev/null.
        std::fflush(stdout);
        // The duplicate keeps the original output open while descriptor 1 points elsewhere; the
        // destructor needs it to switch back.
        m_saved = dup(STDOUT_FILENO);
        const int sink = open("/dev/null", O_WRONLY);
        dup2(sink, STDOUT_FILENO);
        // Descriptor 1 now refers to the same open file, so this extra descriptor is no longer
        // needed.
        close(sink);
    }
    ~QuietStandardOutput()
    {
        // The debug lines may still sit in stdout's buffer; they must go out while descriptor 1 is
        // /dev/null, or they would appear on the real output after the switch back.
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
    }
    // A copy would hold the same saved descriptor and close it a second time.
    QuietStandardOutput(const QuietStandardOutput&) = delete;
    QuietStandardOutput& operator=(const QuietStandardOutput&) = delete;

private:
    int m_saved = -1;
};

std::vector<unsigned char> message(std::size_t size)
{
    std::vector<unsigned char> bytes(size);
    // The bytes follow a fixed pattern, so every run sees the same input: 7, 138, then 269 cut to
    // 13, and so on, repeating after 256 bytes.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(i * 131 + 7);
    return bytes;
}

void Rc4(benchmark::State& state)
{
    const std::vector<unsigned char> input = message(static_cast<std::size_t>(state.range(0)));
    std::vector<unsigned char> output(input.size());
    QuietStandardOutput quiet;
    for (auto _ : state) {
        RC4Encrypt::rc4(kKey, input.data(), static_cast<int>(input.size()), output.data());
        benchmark::DoNotOptimize(output.data());
    }
    bench::countBytes(state, state.range(0));
}
BENCHMARK(Rc4)->Arg(1 << 10)->Arg(1 << 16);

void Rc4_Baseline(benchmark::State& state)
{
    const std::vector<unsigned char> input = message(static_cast<std::size_t>(state.range(0)));
    std::vector<unsigned char> output(input.size());
    for (auto _ : state) {
        // RC4 changes its key state as it runs, so the state is set up anew in each pass; this
        // also puts the key setup in the measured time, as in Rc4, which hands over the key on
        // every call.
        RC4_KEY key;
        RC4_set_key(&key, static_cast<int>(kKey.size()), reinterpret_cast<const unsigned char*>(kKey.data()));
        RC4(&key, input.size(), input.data(), output.data());
        benchmark::DoNotOptimize(output.data());
    }
    bench::countBytes(state, state.range(0));
}
BENCHMARK(Rc4_Baseline)->Arg(1 << 10)->Arg(1 << 16);

void Md5(benchmark::State& state)
{
    const std::vector<unsigned char> input = message(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        class MD5 digest;  // the class, not OpenSSL's function of the same name
        digest.update(input.data(), input.size());
        benchmark::DoNotOptimize(digest.digest().data());
    }
    bench::countBytes(state, state.range(0));
}
BENCHMARK(Md5)->Arg(64)->Arg(1 << 16);

void Md5_Baseline(benchmark::State& state)
{
    const std::vector<unsigned char> input = message(static_cast<std::size_t>(state.range(0)));
    unsigned char digest[MD5_DIGEST_LENGTH];
    for (auto _ : state) {
        // Without the word class in front, the name MD5 means OpenSSL's function here, although
        // the class is visible too.
        MD5(input.data(), input.size(), digest);
        benchmark::DoNotOptimize(digest);
    }
    bench::countBytes(state, state.range(0));
}
BENCHMARK(Md5_Baseline)->Arg(64)->Arg(1 << 16);

}  // namespace
