// Runs a fuzz target over its seed files, then over a fixed number of inputs made from them by
// small random edits, so the normal test run keeps each target working without a fuzzer.
// Usage: replay CORPUS_DIR [GENERATED_INPUTS]
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdio>
#include <random>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void run(const QByteArray& bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()),
                           size_t(bytes.size()));
}

QByteArray mutate(QByteArray bytes, std::mt19937& random) {
    const int edits = 1 + int(random() % 4);
    for (int e = 0; e < edits; ++e) {
        const qsizetype at = bytes.isEmpty() ? 0 : qsizetype(random() % bytes.size());
        switch (random() % 5) {
        case 0: // flip a bit
            if (!bytes.isEmpty())
                bytes[at] = char(bytes[at] ^ (1 << (random() % 8)));
            break;
        case 1: // a byte that often matters
            if (!bytes.isEmpty())
                bytes[at] = "\x00\xff\x7f\x80|\"\r\n0"[random() % 9];
            break;
        case 2: // cut
            bytes.truncate(at);
            break;
        case 3: // repeat a piece
            bytes.insert(at, bytes.mid(at, qsizetype(random() % 16)));
            break;
        default: // drop a piece
            bytes.remove(at, qsizetype(random() % 8));
            break;
        }
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR [GENERATED_INPUTS]\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const long generated = argc > 2 ? std::atol(argv[2]) : 2000;
    QList<QByteArray> seeds;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        seeds << f.readAll();
        run(seeds.back());
    }
    if (seeds.isEmpty()) {
        std::fprintf(stderr, "no seeds in %s\n", argv[1]);
        return 1;
    }
    std::mt19937 random(20261216); // the same inputs on every run
    for (long i = 0; i < generated; ++i)
        run(mutate(seeds[qsizetype(random() % seeds.size())], random));
    std::printf("%lld seeds and %ld generated inputs ran\n", static_cast<long long>(seeds.size()),
                generated);
    return 0;
}
