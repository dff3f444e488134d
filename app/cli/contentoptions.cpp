#include "app/cli/contentoptions.h"
#include "app/cli/glyphsize.h"
#include "app/cli/inputfile.h"
#include "core/codelayouts.h"
#include "core/presets.h"
#include "files/rawpath.h"
#include "render/fonts.h"
#include "render/picturemode.h"
#include <QCommandLineParser>
#include <QStringConverter>
#include <array>
#include <sys/stat.h>

namespace led::cli {

namespace {

// Short names of the layout buttons, in button order.
constexpr std::array<const char*, kLayoutButtons> kLayoutAliases = {"wand", "rotate", "strip-frame",
                                                                    "strip"};

// Far more than any display shows (a segment holds at most 256 characters), and small enough
// that a wrongly chosen file or a device such as /dev/zero is refused at once.
constexpr qint64 kMaxTextFileBytes = 1024 * 1024;

bool readTextFile(const QString& path, QString* text, QString* error) {
    QByteArray bytes;
    if (!readInput(path, kMaxTextFileBytes, QStringLiteral("text file"), &bytes, error))
        return false;
    auto decode = QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    *text = decode(bytes);
    if (decode.hasError()) {
        *error = QStringLiteral("text file %1 is not UTF-8").arg(inputName(path));
        return false;
    }
    if (text->startsWith(QChar(0xfeff)))
        text->remove(0, 1);
    // An editor ends the last line with a break; the text itself does not.
    if (text->endsWith(QLatin1String("\r\n")))
        text->chop(2);
    else if (text->endsWith('\n') || text->endsWith('\r'))
        text->chop(1);
    return true;
}

// Whether the output would overwrite the input: the same file, by whatever path. Devices and
// FIFOs are written into, not replaced, so they never count.
bool sameFile(const QString& out, const QString& in) {
    struct stat a {
    }, b{};
    if (out.isEmpty() || ::stat(bytesOfPath(out).constData(), &a) != 0 ||
        ::stat(bytesOfPath(in).constData(), &b) != 0)
        return false;
    return S_ISREG(a.st_mode) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QString doesNotApply(Opt option, const QString& to) {
    return QStringLiteral("--%1 does not apply to %2").arg(optionName(option), to);
}

} // namespace

QList<Opt> contentOptions() {
    return {Opt::Text, Opt::TextFile, Opt::Picture,     Opt::Pattern, Opt::Preset,
            Opt::Font, Opt::Size,     Opt::PictureMode, Opt::Fit};
}

std::optional<LayoutButton> layoutButtonNamed(const QString& name) {
    for (int k = 0; k < kLayoutButtons; ++k)
        if (name == layoutCaption(layoutButtonAt(k)) || name == QLatin1String(kLayoutAliases[k]))
            return layoutButtonAt(k);
    return std::nullopt;
}

int presetFor(const QString& name) {
    for (int k = 0; k < kPresetCount; ++k)
        if (name.compare(presetCaption(k), Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

namespace {

// --preset is rows x columns where --cell and --size are width x height: a size that is no
// preset but is one the other way round is taken for that mix-up.
QString presetSwapHint(const QString& name) {
    int first = 0, second = 0;
    if (!parseSize(name, &first, &second))
        return QString();
    const QString swapped = QStringLiteral("%1x%2").arg(second).arg(first);
    if (presetFor(swapped) < 0)
        return QString();
    return QStringLiteral(" (did you mean %1, rows x columns: %2 rows of %3 dots?)")
        .arg(swapped)
        .arg(second)
        .arg(first);
}

} // namespace

Outcome readLayout(const QCommandLineParser& parser, ContentRequest* content) {
    const auto button = layoutButtonNamed(value(parser, Opt::Layout));
    if (!button)
        return usageError(QStringLiteral("unknown layout: %1").arg(value(parser, Opt::Layout)));
    content->layoutButton = *button;
    return {};
}

Outcome readContent(const QCommandLineParser& parser, const ContentRules& rules,
                    ContentRequest* content) {
    if (const auto mode = parsePictureMode(value(parser, Opt::PictureMode)))
        content->pictureMode = *mode;
    else
        return usageError(QStringLiteral("--picture-mode must be asis, threshold, threshold=N (N "
                                         "0 to 255) or dither"));
    if (isSet(parser, Opt::PictureMode) && !isSet(parser, Opt::Picture))
        return usageError(QStringLiteral("--picture-mode applies to --picture only"));
    if (isSet(parser, Opt::Fit) && !isSet(parser, Opt::Picture))
        return usageError(QStringLiteral("--fit applies to --picture only"));
    content->fit = isSet(parser, Opt::Fit);

    content->preset = presetFor(value(parser, Opt::Preset));
    if (content->preset < 0)
        return usageError(QStringLiteral("unknown preset: %1").arg(value(parser, Opt::Preset)) +
                          presetSwapHint(value(parser, Opt::Preset)));
    bool sizeOk = false;
    content->points = value(parser, Opt::Size).toInt(&sizeOk);
    if (!sizeOk || content->points < 6 || content->points > 51)
        return usageError(QStringLiteral("--size must be 6 to 51"));

    int inputs = 0;
    for (Opt option : {Opt::Text, Opt::TextFile, Opt::Picture, Opt::Pattern, Opt::Table})
        inputs += isSet(parser, option) ? 1 : 0;
    const QString inputNames =
        rules.takesTable ? QStringLiteral("--text, --text-file, --picture, --pattern, --table")
                         : QStringLiteral("--text, --text-file, --picture, --pattern");
    if (inputs == 0)
        return usageError(QStringLiteral("%1 needs one of %2").arg(rules.command, inputNames));
    if (inputs > 1)
        return usageError(QStringLiteral("give only one of %1").arg(inputNames));
    for (Opt input : {Opt::TextFile, Opt::Picture, Opt::Pattern, Opt::Table}) {
        const QString path = value(parser, input);
        if (isSet(parser, input) && path != QLatin1String("-") && sameFile(rules.out, path))
            return failure(
                QStringLiteral("--out %1 is the same file as --%2 %3; nothing written")
                    .arg(readablePath(rules.out), optionName(input), readablePath(path)));
    }
    if (isSet(parser, Opt::Array) && !isSet(parser, Opt::Table))
        return usageError(QStringLiteral("--array applies to --table only"));
    if (isSet(parser, Opt::Table)) {
        for (Opt option : {Opt::Font, Opt::Size})
            if (isSet(parser, option))
                return usageError(doesNotApply(option, QStringLiteral("--table")));
        content->kind = ContentKind::Table;
        content->path = value(parser, Opt::Table);
        content->array = value(parser, Opt::Array);
        if (isSet(parser, Opt::Array) && content->array.isEmpty())
            return usageError(QStringLiteral("--array needs the name or number of a table"));
    } else if (isSet(parser, Opt::Pattern)) {
        // The file brings its own grid, size and layout.
        for (Opt option : {Opt::Preset, Opt::Layout, Opt::Font, Opt::Size})
            if (isSet(parser, option))
                return usageError(doesNotApply(option, QStringLiteral("--pattern")));
        content->kind = ContentKind::Pattern;
        content->path = value(parser, Opt::Pattern);
    } else if (isSet(parser, Opt::Picture)) {
        content->kind = ContentKind::Picture;
        content->path = value(parser, Opt::Picture);
    } else if (isSet(parser, Opt::Text)) {
        content->text = value(parser, Opt::Text);
        if (hasRawBytes(content->text))
            return failure(
                QStringLiteral("--text is not UTF-8: %1").arg(readablePath(content->text)));
    } else {
        QString error;
        if (!readTextFile(value(parser, Opt::TextFile), &content->text, &error))
            return failure(error);
    }
    if (isSet(parser, Opt::Font)) {
        // Any of the family's names, English or localised, in any locale.
        const QString family = installedFamily(value(parser, Opt::Font));
        if (family.isEmpty())
            return failure(QStringLiteral("font not installed: %1").arg(value(parser, Opt::Font)));
        content->family = family;
    }
    return {};
}

} // namespace led::cli
