// Reading ini files and list files of 1, 4 and 16 MB, in the two shapes that
// stress a reader: one section of many keys, and many sections of one key.
// Time per MB (counter `msPerMB`) should stay flat as the size grows: the
// read is linear. Target: a 16 MB file in about a second, so at most
// 62.5 ms per MB whatever the size (counter "ratio": msPerMB over 62.5).
//
// BM_IniReadHeap reads files of 16 MB made to swell a reader (a line of "[",
// lines of "=" or of "[", and the two real shapes) and tells the heap the read
// held at its peak as a multiple of the file's size (counter "heapPerByte").
// Target: at most 8 times the file (counter "ratio": heapPerByte over 8).
#include "common/files/ini.h"
#include "bench/peak_heap.h"
#include "bench/ratio.h"
#include "common/services.h"
#include "common/text/string_list.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

QString writeIni(const QTemporaryDir& dir, bool oneSection, qint64 size) {
    const QString pf = dir.path() + QStringLiteral("/%1-%2.ini").arg(oneSection ? "one" : "many").arg(size);
    if (QFile::exists(pf))
        return pf;
    QByteArray out;
    out.reserve(size);
    if (oneSection)
        out += "[All]\n";
    for (int k = 0;; ++k) {
        QByteArray piece;
        if (!oneSection)
            piece = QByteArray(k > 0 ? "\n" : "") + "[Sec" + QByteArray::number(k) + "]\n";
        piece += "Key" + QByteArray::number(k) + "=v" + QByteArray::number(k) + "\n";
        if (out.size() + piece.size() > size)
            break;
        out += piece;
    }
    QFile f(pf);
    if (f.open(QIODevice::WriteOnly))
        f.write(out);
    return pf;
}

QTemporaryDir& benchDir() {
    static QTemporaryDir dir;
    return dir;
}

qint64 sizeOf(int mb) { return mb >= 16 ? slMaxFileBytes : qint64(mb) * 1024 * 1024; }

constexpr double kTargetMsPerMB = 1000.0 / 16;

double msPerMB(qint64 ns, const benchmark::State& state) {
    return double(ns) / 1e6 / double(state.iterations()) / double(state.range(0));
}

void BM_IniRead(benchmark::State& state) {
    commonServices().messages.show = [](const MessageRequest&) { return 1; };
    const bool oneSection = state.range(1) == 1;
    const QString pf = writeIni(benchDir(), oneSection, sizeOf(int(state.range(0))));
    int sections = 0;
    qint64 ns = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        IniFile ini(pf);
        sections = int(ini.sections().size());
        benchmark::DoNotOptimize(sections);
        ns += t.nsecsElapsed();
    }
    state.SetLabel(oneSection ? "one section" : "one-key sections");
    const double perMB = msPerMB(ns, state);
    state.counters["msPerMB"] = perMB;
    setRatio(state, perMB, kTargetMsPerMB);
    state.counters["sections"] = sections;
}
BENCHMARK(BM_IniRead)
    ->ArgsProduct({{1, 4, 16}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_ListRead(benchmark::State& state) {
    commonServices().messages.show = [](const MessageRequest&) { return 1; };
    const bool sorted = state.range(1) == 1;
    const QString pf = writeIni(benchDir(), true, sizeOf(int(state.range(0))));
    int lines = 0;
    qint64 ns = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        StringList list;
        list.setSorted(sorted);
        slLoadFromFile(list, pf);
        lines = list.count();
        benchmark::DoNotOptimize(lines);
        ns += t.nsecsElapsed();
    }
    state.SetLabel(sorted ? "sorted list" : "list");
    const double perMB = msPerMB(ns, state);
    state.counters["msPerMB"] = perMB;
    setRatio(state, perMB, kTargetMsPerMB);
    state.counters["lines"] = lines;
}
BENCHMARK(BM_ListRead)
    ->ArgsProduct({{1, 4, 16}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// Files of the limit's size, in shapes that a reader which sizes its tables
// by counting characters would swell on.
enum HeapShape { kBrackets, kEqualLines, kBracketLines, kOneKeySections, kOneSection };

QString writeHostileIni(const QTemporaryDir& dir, HeapShape shape) {
    if (shape == kOneKeySections || shape == kOneSection)
        return writeIni(dir, shape == kOneSection, slMaxFileBytes);
    const QString pf = dir.path() + QStringLiteral("/hostile-%1.ini").arg(int(shape));
    if (QFile::exists(pf))
        return pf;
    QByteArray out;
    if (shape == kBrackets)
        out.fill('[', slMaxFileBytes);
    else
        out = QByteArray(shape == kEqualLines ? "=\n" : "[\n").repeated(slMaxFileBytes / 2);
    QFile f(pf);
    if (f.open(QIODevice::WriteOnly))
        f.write(out);
    return pf;
}

constexpr double kTargetHeapPerByte = 8.0;

void BM_IniReadHeap(benchmark::State& state) {
    commonServices().messages.show = [](const MessageRequest&) { return 1; };
    const auto shape = HeapShape(state.range(0));
    const QString pf = writeHostileIni(benchDir(), shape);
    const double size = double(QFileInfo(pf).size());
    long long peak = 0;
    for (auto _ : state) {
        const long long before = heapInUse();
        peakHeapStart();
        {
            IniFile ini(pf);
            benchmark::DoNotOptimize(ini.sections().size());
        }
        peak = std::max(peak, peakHeapSince(before));
    }
    static const char* const labels[] = {"a line of [", "lines of =", "lines of [", "one-key sections",
                                         "one section"};
    state.SetLabel(labels[shape]);
    const double perByte = double(peak) / size;
    state.counters["peakMB"] = double(peak) / (1024.0 * 1024.0);
    state.counters["heapPerByte"] = perByte;
    setRatio(state, perByte, kTargetHeapPerByte);
}
BENCHMARK(BM_IniReadHeap)->DenseRange(kBrackets, kOneSection)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
