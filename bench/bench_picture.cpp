// Decoding hostile pictures against a plain one: a JPEG of 80,000 and of
// 200,000 comment segments before its frame, a JPEG at the header-segment
// bound, a cut GIF closed again with its terminator and trailer. Target:
// each refused or decoded in well under a second (counter "ratio": the time
// of one decode over a second).
#include "common/picture/picture_decode.h"
#include "bench/ratio.h"

#include <QBuffer>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

QByteArray plainJpeg() {
    QImage img(640, 480, QImage::Format_RGB32);
    img.fill(qRgb(20, 120, 200));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    return bytes;
}

QByteArray withComments(int count, int size) {
    const QByteArray jpeg = plainJpeg();
    const QByteArray one = QByteArray::fromHex("FFFE") + char((size + 2) >> 8) + char((size + 2) & 0xFF) +
                           QByteArray(size, 'c');
    QByteArray out = jpeg.left(2);
    out.reserve(qsizetype(count) * one.size() + jpeg.size());
    for (int i = 0; i < count; ++i)
        out += one;
    return out + jpeg.mid(2);
}

// 4-colour GIF, a clear code before every two pixels (3-bit codes).
QByteArray gif(int w, int h) {
    QByteArray out("GIF89a");
    auto word = [&out](int v) {
        out += char(v & 0xFF);
        out += char((v >> 8) & 0xFF);
    };
    word(w);
    word(h);
    out += QByteArray::fromHex("810000000000FF000000FF000000FF");
    out += char(0x2C);
    word(0);
    word(0);
    word(w);
    word(h);
    out += QByteArray::fromHex("0002");
    QByteArray data;
    quint32 bits = 0;
    int held = 0;
    auto code = [&](int c) {
        bits |= quint32(c) << held;
        held += 3;
        for (; held >= 8; held -= 8, bits >>= 8)
            data += char(bits & 0xFF);
    };
    for (int i = 0; i < w * h; ++i) {
        if (i % 2 == 0)
            code(4);
        code(i % 4);
    }
    code(5);
    if (held > 0)
        data += char(bits & 0xFF);
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray piece = data.mid(at, 255);
        out += char(piece.size()) + piece;
    }
    return out + QByteArray::fromHex("003B");
}

void run(benchmark::State& state, const QByteArray& bytes) {
    bool read = false;
    RunTimes times;
    for (auto _ : state) {
        times.start();
        QImage out;
        read = piDecodePicture(bytes, out);
        benchmark::DoNotOptimize(out);
        times.stop();
    }
    setRatio(state, times.medianMs(), 1000.0);
    state.counters["read"] = read ? 1 : 0;
    state.counters["KB"] = double(bytes.size()) / 1024.0;
}

void BM_PlainJpeg(benchmark::State& state) { run(state, plainJpeg()); }
void BM_JpegComments80000(benchmark::State& state) { run(state, withComments(80'000, 2)); }
void BM_JpegComments200000(benchmark::State& state) { run(state, withComments(200'000, 2)); }
// As many comments as the bounds let through: the most segments, and the
// most bytes of comments.
void BM_JpegCommentsAtTheBound(benchmark::State& state) {
    run(state, withComments(piMaxJpegSegments - 10, int(piMaxJpegCommentBytes / piMaxJpegSegments)));
}
void BM_JpegLargeComments(benchmark::State& state) { run(state, withComments(990, 65000)); }
void BM_WholeGif(benchmark::State& state) { run(state, gif(1000, 1000)); }
void BM_CutGif(benchmark::State& state) {
    const QByteArray whole = gif(1000, 1000);
    run(state, whole.left(whole.size() / 2) + QByteArray::fromHex("003B"));
}

BENCHMARK(BM_PlainJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegComments80000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegComments200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegCommentsAtTheBound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegLargeComments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeGif)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutGif)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
