// GetFileMd5 on a 1 GiB file in the page cache as a person's drop meets it:
// in a fresh process each round, so no page of an earlier round's buffer is
// there to reuse. Against, in interleaved rounds, one md5sum process and one
// plain process that reads the whole file into one fresh buffer and digests
// it with OpenSSL; prints the medians, their ratios and each process's peak
// memory. Also GetFileMd5 on a small file, in this process.
//   bench_file [benchmark options]
//   bench_file --ours <path> | --plain <path>   one digest, printed (the rounds' processes)
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "shell/Md5Dlg.h"
#include "tests/support/openssl_md5.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

constexpr std::size_t kBigFile = std::size_t{1} << 30;
constexpr int kRounds = 7;

std::string g_bigFile;
std::string g_smallFile;

// A process's wall time from spawn to exit, its peak resident memory and what it printed.
struct Run {
    double seconds;
    long peakKiB;
    std::string output;
};
struct Contender {
    const char* name;
    std::vector<std::string> argv;
    std::vector<Run> runs;
};
std::vector<Contender> g_contenders;

std::string WriteFile(const test::TempDir& dir, const char* name, std::size_t size) {
    std::string chunk(8 << 20, '\0');
    std::uint64_t x = 0x9E3779B97F4A7C15u;
    for (char& c : chunk) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        c = static_cast<char>(x);
    }
    std::string path = dir / name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    for (std::size_t done = 0; done < size; done += chunk.size())
        std::fwrite(chunk.data(), 1, std::min(chunk.size(), size - done), f);
    std::fclose(f);
    return path;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Runs argv to its end with its output in outputFile; false if it failed.
bool RunProcess(const std::vector<std::string>& argv, const std::string& outputFile, Run* run) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    rusage usage{};
    const bool ok = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0 &&
                    ::wait4(pid, &status, 0, &usage) == pid && status == 0;
    run->seconds = Seconds(started);
    run->peakKiB = usage.ru_maxrss;
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream out(outputFile);
    run->output.assign(std::istreambuf_iterator<char>(out), {});
    return ok;
}

void RoundOf(benchmark::State& state, Contender* contender, const std::string* outputFile) {
    for (auto _ : state) {
        Run run{};
        if (!RunProcess(contender->argv, *outputFile, &run)) {
            state.SkipWithError("the process failed");
            break;
        }
        state.SetIterationTime(run.seconds);
        contender->runs.push_back(run);
    }
}

void GetFileMd5Small(benchmark::State& state) {
    CMd5Dlg dlg;
    CString path(g_smallFile.c_str());
    for (auto _ : state) benchmark::DoNotOptimize(dlg.GetFileMd5(path));
}

double MedianSeconds(const Contender& c) {
    std::vector<double> v;
    for (const Run& r : c.runs) v.push_back(r.seconds);
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

long PeakKiB(const Contender& c) {
    long peak = 0;
    for (const Run& r : c.runs) peak = std::max(peak, r.peakKiB);
    return peak;
}

// This process's resident memory now: the least a process it spawns reports
// as its peak (the kernel counts the spawner's memory at the exec).
long OwnResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// The digest's 32 hexadecimal digits in a process's output, uppercase.
std::string DigestIn(const std::string& output) {
    std::string digits = output.substr(0, std::min<std::size_t>(32, output.size()));
    std::transform(digits.begin(), digits.end(), digits.begin(), [](unsigned char c) { return std::toupper(c); });
    return digits;
}

// The rounds' own processes: one digest each, printed as md5sum prints it.
int DigestOnce(const char* mode, const char* path) {
    if (std::strcmp(mode, "--ours") == 0) {
        CMd5Dlg dlg;
        CString cell(path);
        std::printf("%s\n", static_cast<const char*>(dlg.GetFileMd5(cell)));
        return 0;
    }
    // The whole file into one fresh buffer, then OpenSSL's digest of it.
    std::FILE* f = std::fopen(path, "rb");
    if (!f || std::fseek(f, 0, SEEK_END) != 0) return 1;
    const auto size = static_cast<std::size_t>(std::ftell(f));
    std::rewind(f);
    const auto buffer = std::make_unique_for_overwrite<unsigned char[]>(size);
    const std::size_t got = std::fread(buffer.get(), 1, size, f);
    std::fclose(f);
    std::printf("%s\n", test::Md5Hex(buffer.get(), got).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && (std::strcmp(argv[1], "--ours") == 0 || std::strcmp(argv[1], "--plain") == 0))
        return DigestOnce(argv[1], argv[2]);
    benchmark::Initialize(&argc, argv);
    test::TempDir dir;
    g_bigFile = WriteFile(dir, "1GiB", kBigFile);
    g_smallFile = WriteFile(dir, "64KiB", 64 << 10);
    const std::string outputFile = dir / "output";
    char exe[4096] = {};
    if (::readlink("/proc/self/exe", exe, sizeof exe - 1) <= 0) return 1;

    g_contenders = {{"GetFileMd5", {exe, "--ours", g_bigFile}, {}},
                    {"md5sum", {"md5sum", g_bigFile}, {}},
                    {"plain-read-openssl", {exe, "--plain", g_bigFile}, {}}};
    benchmark::RegisterBenchmark("GetFileMd5/64KiB", GetFileMd5Small);
    Contender warmUp{"warm-up", {"md5sum", g_bigFile}, {}};
    benchmark::RegisterBenchmark("warm-up/md5sum/1GiB", RoundOf, &warmUp, &outputFile)
        ->Iterations(1)
        ->UseManualTime();
    for (int round = 0; round < kRounds; ++round)
        for (Contender& c : g_contenders)
            benchmark::RegisterBenchmark((std::string(c.name) + "/1GiB/fresh-process").c_str(), RoundOf, &c,
                                         &outputFile)
                ->Iterations(1)
                ->UseManualTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const Contender& ours = g_contenders[0];
    const Contender& md5sum = g_contenders[1];
    const Contender& plain = g_contenders[2];
    if (ours.runs.empty() || md5sum.runs.empty() || plain.runs.empty()) return 0;
    for (const Contender& c : g_contenders)
        for (const Run& r : c.runs)
            if (DigestIn(r.output) != DigestIn(md5sum.runs[0].output)) {
                std::fprintf(stderr, "%s gave another digest: %s", c.name, r.output.c_str());
                return 1;
            }
    std::printf("median of %zu interleaved rounds, 1 GiB, a fresh process each:\n", ours.runs.size());
    for (const Contender& c : g_contenders)
        std::printf("  %-20s %.3f s, peak resident memory %.1f MiB\n", c.name, MedianSeconds(c), PeakKiB(c) / 1024.0);
    std::printf("(a spawned process's peak is at least its spawner's resident memory, here %.1f MiB)\n",
                OwnResidentKiB() / 1024.0);
    std::printf("GetFileMd5 / md5sum %.3f (bar 1.15); GetFileMd5 / plain read and OpenSSL digest %.3f\n",
                MedianSeconds(ours) / MedianSeconds(md5sum), MedianSeconds(ours) / MedianSeconds(plain));
    return 0;
}
