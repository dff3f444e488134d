// leddot-fwpack KIND SOURCE.asm OUT.hex
// Assembles one firmware source with sdas8051/sdld and writes the packed
// template records (one per line, LF) to OUT.hex. Used by pack.sh.
#include "hex/firmware/fwpack.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: leddot-fwpack KIND SOURCE.asm OUT.hex\n");
        return 2;
    }
    const int kind = args[1].toInt();
    QTemporaryDir dir;
    QString error;
    const QString ihx = led::fw::assembleFirmware(args[2], dir.path(), &error);
    if (ihx.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QStringList lines = led::fw::packTemplate(kind, ihx, &error);
    if (lines.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QFile out(args[3]);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[3]));
        return 1;
    }
    out.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLatin1());
    return 0;
}
