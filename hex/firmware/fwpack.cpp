#include "hex/firmware/fwpack.h"
#include "hex/hexrecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>

namespace led::fw {

QList<Region> templateRegions(int kind) {
    switch (kind) {
    case 0:
        return {{0x0000, 0x0001, -1}, {0x0003, 0x0077, 0x0073}, {0x0200, 0x020F, -1}};
    case 1:
        return {{0x0000, 0x0001, -1}, {0x0003, 0x00D8, 0x00D3}, {0x0200, 0x0203, -1}};
    case 2:
        return {{0x0000, 0x0001, -1}, {0x000B, 0x000D, -1}, {0x001B, 0x0249, 0x0245}};
    case 3:
        return {{0x0000, 0x0001, -1}, {0x000B, 0x000D, -1}, {0x001B, 0x0247, 0x0245}};
    case 4: // no fixed records: as far as the code goes, below its length word
        return {{0x0000, 0x07FD, -1}};
    default:
        return {};
    }
}

QStringList packTemplate(int kind, const QString& ihxText, QString* error) {
    auto fail = [&](const QString& m) {
        if (error)
            *error = m;
        return QStringList();
    };
    const QList<Region> regions = templateRegions(kind);
    if (regions.isEmpty())
        return fail(QStringLiteral("unknown kind %1").arg(kind));
    QMap<int, quint8> image;
    for (QString line : ihxText.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (!line.startsWith(QLatin1Char(':')))
            return fail(QStringLiteral("not an Intel HEX line: %1").arg(line));
        const QByteArray b = QByteArray::fromHex(line.mid(1).toLatin1());
        if (b.size() < 5 || b.size() != quint8(b[0]) + 5)
            return fail(QStringLiteral("bad record: %1").arg(line));
        const int type = quint8(b[3]);
        if (type == 1)
            break;
        if (type != 0)
            return fail(QStringLiteral("unexpected record type: %1").arg(line));
        const int addr = (quint8(b[1]) << 8) | quint8(b[2]);
        for (int i = 0; i < quint8(b[0]); ++i)
            image[addr + i] = quint8(b[4 + i]);
    }
    for (auto it = image.cbegin(); it != image.cend(); ++it) {
        bool inside = false;
        for (const Region& r : regions)
            inside = inside || (it.key() >= r.first && it.key() <= r.last);
        if (!inside)
            return fail(QStringLiteral("kind %1: byte at 0x%2 lies outside the template's records")
                            .arg(kind)
                            .arg(it.key(), 4, 16, QLatin1Char('0')));
    }
    QStringList lines;
    for (Region r : regions) {
        if (r.lastStart < 0 && kind == 4 && !image.isEmpty())
            r.last = qMin(r.last, image.lastKey()); // no trailing records of 0xFF
        int a = r.first;
        while (a <= r.last) {
            int end = qMin(a + 15, r.last);
            if (r.lastStart > a && end >= r.lastStart)
                end = r.lastStart - 1;
            QByteArray data;
            for (int i = a; i <= end; ++i)
                data.append(char(image.value(i, 0xFF)));
            lines << hexRecordLine(a, 0, QString::fromLatin1(data.toHex().toUpper()));
            a = end + 1;
        }
    }
    return lines;
}

QString assembleFirmware(const QString& asmPath, const QString& workDir, QString* error) {
    auto fail = [&](const QString& m) {
        if (error)
            *error = m;
        return QString();
    };
    const QFileInfo src(asmPath);
    const QString base = src.completeBaseName();
    const QString copy = QDir(workDir).filePath(base + QStringLiteral(".asm"));
    QFile::remove(copy);
    if (!QFile::copy(asmPath, copy))
        return fail(QStringLiteral("cannot copy %1").arg(asmPath));
    auto run = [&](const QString& prog, const QStringList& args) {
        QProcess p;
        p.setWorkingDirectory(workDir);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(prog, args);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0) {
            if (error)
                *error = prog + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll()) +
                         p.errorString();
            return false;
        }
        return true;
    };
    // the source is assembled from a copy, so .include files (strip_common.inc)
    // are looked up next to the original
    if (!run(QStringLiteral("sdas8051"),
             {QStringLiteral("-plosgff"), QStringLiteral("-I") + src.absolutePath(),
              base + QStringLiteral(".asm")}))
        return {};
    if (!run(QStringLiteral("sdld"),
             {QStringLiteral("-i"), base + QStringLiteral(".ihx"), base + QStringLiteral(".rel")}))
        return {};
    QFile f(QDir(workDir).filePath(base + QStringLiteral(".ihx")));
    if (!f.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("no output %1").arg(f.fileName()));
    return QString::fromLatin1(f.readAll());
}

} // namespace led::fw
