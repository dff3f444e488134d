#include "ui/fonttabledialog.h"

#include "codegen/arrayname.h"
#include "core/linebreaks.h"
#include "files/safewrite.h"
#include "fonttable/charsets.h"
#include "render/fonts.h"
#include "ui/fonttablewords.h"
#include "ui/platform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextDocument>
#include <QVBoxLayout>

namespace led {

namespace {

constexpr int kPreviewGlyphs = 6;
// The preview's glyphs are drawn at most this many pixels high.
constexpr int kPreviewDots = 96;
constexpr int kFirstBytesLines = 3, kSummaryLines = 3;
constexpr qint64 kMaxTextFile = 1024 * 1024;

// The height of a text box that shows lines lines of its font.
int linesHigh(const QPlainTextEdit* box, int lines) {
    const QMargins m = box->contentsMargins();
    return box->fontMetrics().lineSpacing() * lines + int(2 * box->document()->documentMargin()) +
           m.top() + m.bottom();
}

struct Output {
    const char* caption;
    const char* filter;
};
// In FontTableFormat's order.
constexpr Output kOutputs[] = {
    {"保存C51…", "C51 源程序 (*.c)|*.c|所有文件 (*.*)|*.*"},
    {"保存汇编…", "汇编源程序 (*.asm)|*.asm|所有文件 (*.*)|*.*"},
    {"保存头文件…", "C 头文件 (*.h)|*.h|所有文件 (*.*)|*.*"},
    {"保存二进制…", "二进制字库 (*.bin)|*.bin|所有文件 (*.*)|*.*"},
    {"保存总览图…", "PNG 图片 (*.png)|*.png|所有文件 (*.*)|*.*"},
};

// The frames of a glyph's bytes, in order: each the rectangle of its 8 dots (cut at the glyph).
QList<QRect> byteFrames(int width, int height, ScanOrder order) {
    QList<QRect> frames;
    const int bw = (width + 7) / 8, bh = (height + 7) / 8;
    const auto across = [&](int b, int y) {
        frames << QRect(8 * b, y, std::min(8, width - 8 * b), 1);
    };
    const auto down = [&](int x, int b) {
        frames << QRect(x, 8 * b, 1, std::min(8, height - 8 * b));
    };
    switch (order) {
    case ScanOrder::Rows:
        for (int y = 0; y < height; ++y)
            for (int b = 0; b < bw; ++b)
                across(b, y);
        break;
    case ScanOrder::Columns:
        for (int x = 0; x < width; ++x)
            for (int b = 0; b < bh; ++b)
                down(x, b);
        break;
    case ScanOrder::RowBands:
        for (int b = 0; b < bh; ++b)
            for (int x = 0; x < width; ++x)
                down(x, b);
        break;
    case ScanOrder::ColumnBands:
        for (int b = 0; b < bw; ++b)
            for (int y = 0; y < height; ++y)
                across(b, y);
        break;
    }
    return frames;
}

// The outputs that carry the array's name.
bool namesTheArray(FontTableFormat format) {
    return format == FontTableFormat::C51 || format == FontTableFormat::Asm ||
           format == FontTableFormat::Header;
}

} // namespace

QImage scanOrderPicture(ScanOrder order) {
    constexpr int kDots = 16, kZoom = 4;
    QImage image(kDots * kZoom + 1, kDots * kZoom + 1, QImage::Format_RGB32);
    image.fill(QColor(250, 250, 250));
    QPainter p(&image);
    const QList<QRect> frames = byteFrames(kDots, kDots, order);
    p.setPen(QColor(190, 190, 190));
    for (const QRect& f : frames)
        p.drawRect(f.x() * kZoom, f.y() * kZoom, f.width() * kZoom, f.height() * kZoom);
    // The walk from byte to byte, through the middle of each frame; the first byte in red.
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF path;
    for (const QRect& f : frames)
        path << QPointF((f.x() + f.width() / 2.0) * kZoom, (f.y() + f.height() / 2.0) * kZoom);
    p.setPen(QPen(QColor(40, 90, 200), 1.2));
    p.drawPolyline(path);
    p.fillRect(QRectF(frames[0].x() * kZoom, frames[0].y() * kZoom, frames[0].width() * kZoom,
                      frames[0].height() * kZoom),
               QColor(220, 40, 40, 160));
    return image;
}

QImage glyphPreview(const QList<DotImage>& glyphs, ScanOrder order, int zoom) {
    int width = 0, height = 1;
    for (const DotImage& g : glyphs) {
        width += g.width * zoom + zoom;
        height = std::max(height, g.height * zoom);
    }
    QImage image(std::max(1, width), height + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    int left = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const DotImage& g = glyphs[i];
        p.fillRect(left, 0, g.width * zoom, g.height * zoom, QColor(230, 230, 230));
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                if (g.at(x, y))
                    p.fillRect(left + x * zoom, y * zoom, zoom, zoom, QColor(200, 0, 0));
        if (i == 0) {
            // The first glyph's bytes, framed; the first byte stands out.
            const QList<QRect> frames = byteFrames(g.width, g.height, order);
            // Below 3 pixels a dot the frames would hide the glyph: only the first byte shows.
            p.setPen(QColor(90, 120, 200));
            if (zoom >= 3)
                for (const QRect& f : frames)
                    p.drawRect(left + f.x() * zoom, f.y() * zoom, f.width() * zoom - 1,
                               f.height() * zoom - 1);
            p.setPen(QPen(QColor(0, 0, 0), 2));
            const QRect& f = frames.first();
            p.drawRect(left + f.x() * zoom, f.y() * zoom, f.width() * zoom - 1,
                       f.height() * zoom - 1);
        }
        left += g.width * zoom + zoom;
    }
    return image;
}

FontTableDialog::FontTableDialog(Platform& platform, const QString& family,
                                 const QString& initialText, QWidget* parent)
    : QDialog(parent), m_platform(platform) {
    setObjectName(QStringLiteral("FontTableDialog"));
    setWindowTitle(QStringLiteral("字库"));
    auto* top = new QVBoxLayout(this);

    // Characters.
    auto* chars = new QGroupBox(QStringLiteral("字符"), this);
    auto* charsLayout = new QGridLayout(chars);
    source = new QComboBox(chars);
    source->setObjectName(QStringLiteral("fontSource"));
    source->addItems({QStringLiteral("下面的文字（每字一次，按出现的顺序）"),
                      QStringLiteral("ASCII 可打印字符（95 个）"),
                      QStringLiteral("GB2312 一级汉字（3755 个）"),
                      QStringLiteral("GB2312 全部字符（7445 个）")});
    readFile = new QPushButton(QStringLiteral("读入文本文件…"), chars);
    readFile->setObjectName(QStringLiteral("fontReadFile"));
    readFile->setAutoDefault(false);
    text = new QPlainTextEdit(chars);
    text->setObjectName(QStringLiteral("fontText"));
    text->setPlainText(toWidgetText(initialText));
    text->setFixedHeight(60);
    charsLayout->addWidget(source, 0, 0);
    charsLayout->addWidget(readFile, 0, 1);
    charsLayout->addWidget(text, 1, 0, 1, 2);
    top->addWidget(chars);

    // Face and cell.
    auto* form = new QFormLayout;
    face = new QComboBox(this);
    face->setObjectName(QStringLiteral("fontFace"));
    face->addItems(fontListFamilies());
    face->setCurrentText(family.isEmpty() ? defaultFontFamily() : family);
    form->addRow(QStringLiteral("字体："), face);
    auto* sizeRow = new QHBoxLayout;
    size = new QSpinBox(this);
    size->setObjectName(QStringLiteral("fontSize"));
    size->setRange(FontTableSpec::kMinSize, FontTableSpec::kMaxSize);
    size->setValue(16);
    size->setSuffix(QStringLiteral(" 点"));
    sizeRow->addWidget(size);
    sizeRow->addSpacing(12);
    sizeRow->addWidget(new QLabel(QStringLiteral("字模宽×高："), this));
    cellWidth = new QSpinBox(this);
    cellWidth->setObjectName(QStringLiteral("fontCellWidth"));
    cellHeight = new QSpinBox(this);
    cellHeight->setObjectName(QStringLiteral("fontCellHeight"));
    for (QSpinBox* s : {cellWidth, cellHeight}) {
        s->setRange(1, FontTableSpec::kMaxCell);
        s->setValue(16);
    }
    sizeRow->addWidget(cellWidth);
    sizeRow->addWidget(new QLabel(QStringLiteral("×"), this));
    sizeRow->addWidget(cellHeight);
    proportional = new QCheckBox(QStringLiteral("按字宽（比例字体，附宽度表）"), this);
    proportional->setObjectName(QStringLiteral("fontProportional"));
    sizeRow->addWidget(proportional);
    sizeRow->addStretch();
    form->addRow(QStringLiteral("字号："), sizeRow);
    top->addLayout(form);

    // Scan order, each with its picture.
    auto* orders = new QGroupBox(QStringLiteral("取模方式"), this);
    auto* ordersLayout = new QGridLayout(orders);
    auto* orderGroup = new QButtonGroup(this);
    const char* hints[] = {"横向8点一字节，逐行", "纵向8点一字节，逐列",
                           "纵向8点一字节，8行一页从左到右（OLED）",
                           "横向8点一字节，8列一组从上到下"};
    for (int k = 0; k < kScanOrders; ++k) {
        const auto order = static_cast<ScanOrder>(k);
        auto* picture = new QLabel(orders);
        picture->setPixmap(QPixmap::fromImage(scanOrderPicture(order)));
        scanOrders[k] = new QRadioButton(scanOrderName(order), orders);
        scanOrders[k]->setObjectName(QStringLiteral("scan_") + scanOrderOption(order));
        scanOrders[k]->setToolTip(QString::fromUtf8(hints[k]));
        picture->setToolTip(QString::fromUtf8(hints[k]));
        orderGroup->addButton(scanOrders[k], k);
        ordersLayout->addWidget(picture, 0, k, Qt::AlignCenter);
        ordersLayout->addWidget(scanOrders[k], 1, k, Qt::AlignCenter);
    }
    scanOrders[0]->setChecked(true);
    auto* bits = new QHBoxLayout;
    msbFirst = new QRadioButton(QStringLiteral("顺向（高位在前，MSB）"), orders);
    msbFirst->setObjectName(QStringLiteral("fontMsbFirst"));
    lsbFirst = new QRadioButton(QStringLiteral("逆向（低位在前，LSB）"), orders);
    lsbFirst->setObjectName(QStringLiteral("fontLsbFirst"));
    msbFirst->setChecked(true);
    auto* bitGroup = new QButtonGroup(this);
    bitGroup->addButton(msbFirst);
    bitGroup->addButton(lsbFirst);
    positive = new QRadioButton(QStringLiteral("阴码（亮点为1）"), orders);
    positive->setObjectName(QStringLiteral("fontPositive"));
    negative = new QRadioButton(QStringLiteral("阳码（亮点为0）"), orders);
    negative->setObjectName(QStringLiteral("fontNegative"));
    positive->setChecked(true);
    auto* polarityGroup = new QButtonGroup(this);
    polarityGroup->addButton(positive);
    polarityGroup->addButton(negative);
    for (QWidget* w : {static_cast<QWidget*>(msbFirst), static_cast<QWidget*>(lsbFirst),
                       static_cast<QWidget*>(positive), static_cast<QWidget*>(negative)})
        bits->addWidget(w);
    bits->addStretch();
    ordersLayout->addLayout(bits, 2, 0, 1, kScanOrders);
    top->addWidget(orders);

    auto* names = new QHBoxLayout;
    names->addWidget(new QLabel(QStringLiteral("数组名："), this));
    arrayName = new QLineEdit(QStringLiteral("tab"), this);
    arrayName->setObjectName(QStringLiteral("fontArrayName"));
    arrayName->setPlaceholderText(QStringLiteral("tab"));
    names->addWidget(arrayName);
    names->addWidget(new QLabel(QStringLiteral("存储关键字："), this));
    keyword = new QComboBox(this);
    keyword->setObjectName(QStringLiteral("fontKeyword"));
    keyword->addItems({QStringLiteral("code（Keil C51）"), QStringLiteral("__code（SDCC）")});
    names->addWidget(keyword);
    names->addStretch();
    top->addLayout(names);
    // As in the code options: any name may be typed; one the compilers would refuse is
    // explained here, and the outputs that carry it cannot be saved.
    arrayNameProblem = new QLabel(this);
    arrayNameProblem->setObjectName(QStringLiteral("fontArrayNameProblem"));
    arrayNameProblem->setWordWrap(true);
    arrayNameProblem->setStyleSheet(QStringLiteral("color: #c00000"));
    // Room for two lines of reason, kept whether or not there is one, so nothing moves.
    arrayNameProblem->setFixedHeight(2 * arrayNameProblem->fontMetrics().lineSpacing());
    arrayNameProblem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    top->addWidget(arrayNameProblem);

    // Preview.
    auto* previewBox = new QGroupBox(QStringLiteral("预览"), this);
    auto* previewLayout = new QVBoxLayout(previewBox);
    preview = new QLabel(previewBox);
    preview->setObjectName(QStringLiteral("fontPreview"));
    // As high as the tallest preview, so that the dialog neither jumps as the choices change
    // nor lets the picture run under the lines below it.
    preview->setFixedHeight(kPreviewDots + 1);
    preview->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A glyph of 64 x 64 dots is 512 bytes: they scroll in a box of a few lines instead of
    // pushing the dialog's rows over one another.
    firstBytes = new QPlainTextEdit(previewBox);
    firstBytes->setObjectName(QStringLiteral("fontFirstBytes"));
    firstBytes->setReadOnly(true);
    firstBytes->setFixedHeight(linesHigh(firstBytes, kFirstBytesLines));
    summary = new QLabel(previewBox);
    summary->setObjectName(QStringLiteral("fontSummary"));
    summary->setWordWrap(true);
    summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for the longest message, a face's missing characters.
    summary->setFixedHeight(summary->fontMetrics().lineSpacing() * kSummaryLines);
    previewLayout->addWidget(preview);
    previewLayout->addWidget(firstBytes);
    previewLayout->addWidget(summary);
    top->addWidget(previewBox);

    auto* saves = new QHBoxLayout;
    for (int k = 0; k < int(saveButtons.size()); ++k) {
        saveButtons[k] = new QPushButton(QString::fromUtf8(kOutputs[k].caption), this);
        saveButtons[k]->setObjectName(QStringLiteral("fontSave_") +
                                      fontTableFormatOption(static_cast<FontTableFormat>(k)));
        saveButtons[k]->setAutoDefault(false);
        saves->addWidget(saveButtons[k]);
        connect(saveButtons[k], &QPushButton::clicked, this,
                [this, k] { save(static_cast<FontTableFormat>(k)); });
    }
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("fontClose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    saves->addStretch();
    saves->addWidget(close);
    top->addLayout(saves);

    // Every change shows at once.
    const auto update = [this] { updatePreview(); };
    connect(source, &QComboBox::currentIndexChanged, this, update);
    connect(text, &QPlainTextEdit::textChanged, this, update);
    connect(face, &QComboBox::currentTextChanged, this, update);
    connect(size, &QSpinBox::valueChanged, this, [this](int v) {
        // A cell that followed the size keeps following it.
        if (cellWidth->value() == cellHeight->value()) {
            cellWidth->setValue(v);
            cellHeight->setValue(v);
        }
        updatePreview();
    });
    connect(cellWidth, &QSpinBox::valueChanged, this, update);
    connect(cellHeight, &QSpinBox::valueChanged, this, update);
    connect(proportional, &QCheckBox::toggled, this, [this](bool on) {
        cellWidth->setEnabled(!on);
        cellHeight->setEnabled(!on);
        updatePreview();
    });
    connect(orderGroup, &QButtonGroup::idClicked, this, update);
    for (QRadioButton* b : {msbFirst, lsbFirst, positive, negative})
        connect(b, &QRadioButton::toggled, this, update);
    connect(readFile, &QPushButton::clicked, this, &FontTableDialog::onReadFile);
    connect(arrayName, &QLineEdit::textChanged, this, update);
    updatePreview();
}

QList<char32_t> FontTableDialog::characters() const {
    switch (source->currentIndex()) {
    case 1:
        return charactersOfSet(CharSet::Ascii);
    case 2:
        return charactersOfSet(CharSet::Gb2312L1);
    case 3:
        return charactersOfSet(CharSet::Gb2312);
    default:
        return charactersOfText(text->toPlainText());
    }
}

FontTableSpec FontTableDialog::spec() const {
    FontTableSpec s;
    s.family = face->currentText();
    s.size = size->value();
    s.proportional = proportional->isChecked();
    s.cellWidth = cellWidth->value();
    s.cellHeight = cellHeight->value();
    for (int k = 0; k < kScanOrders; ++k)
        if (scanOrders[k]->isChecked())
            s.scan.order = static_cast<ScanOrder>(k);
    s.scan.lsbFirst = lsbFirst->isChecked();
    s.scan.negative = negative->isChecked();
    // An empty box keeps the usual name; a refused one is kept as typed, and saving says why.
    s.arrayName = arrayName->text().isEmpty() ? QStringLiteral("tab") : arrayName->text();
    s.sdccKeyword = keyword->currentIndex() == 1;
    return s;
}

void FontTableDialog::updatePreview() {
    text->setEnabled(source->currentIndex() == 0);
    readFile->setEnabled(source->currentIndex() == 0);
    const QList<char32_t> all = characters();
    const FontTableSpec s = spec();
    const QString nameRefused = arrayNameMessage(s.arrayName);
    arrayNameProblem->setText(nameRefused);
    // The first few glyphs only: a whole set takes longer than a keystroke should.
    const QList<char32_t> few = all.mid(0, kPreviewGlyphs);
    const FontTableResult r = buildFontTable(few, s);
    if (!r.ok()) {
        preview->clear();
        firstBytes->clear();
        summary->setText(fontTableErrorText(r, s));
        for (QPushButton* b : saveButtons)
            b->setEnabled(false);
        return;
    }
    const FontTable& t = r.table;
    preview->setPixmap(QPixmap::fromImage(
        glyphPreview(t.glyphs, s.scan.order, std::clamp(kPreviewDots / s.glyphHeight(), 1, 6))));
    const int firstCount = t.offsets.size() > 1 ? t.offsets[1] : int(t.bytes.size());
    QStringList hex;
    for (int k = 0; k < firstCount; ++k)
        hex << QStringLiteral("%1").arg(uchar(t.bytes[k]), 2, 16, QLatin1Char('0'));
    firstBytes->setPlainText(
        QStringLiteral("“%1”：%2").arg(glyphLabel(t.chars.first()), hex.join(QLatin1Char(' '))));
    const QString perGlyph = s.proportional ? QStringLiteral("宽度不一，附宽度表")
                                            : QStringLiteral("每字 %1 字节").arg(firstCount);
    summary->setText(QStringLiteral("%1 个字符，%2×%3 点，%4。")
                         .arg(all.size())
                         .arg(s.proportional ? QStringLiteral("宽") : QString::number(s.cellWidth))
                         .arg(s.glyphHeight())
                         .arg(perGlyph));
    for (int k = 0; k < int(saveButtons.size()); ++k)
        saveButtons[k]->setEnabled(nameRefused.isEmpty() ||
                                   !namesTheArray(static_cast<FontTableFormat>(k)));
}

void FontTableDialog::onReadFile() {
    const QString path = m_platform.openFile(
        this, QStringLiteral("文本文件 (*.txt)|*.txt|所有文件 (*.*)|*.*"), 1, QString());
    if (path.isEmpty())
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxTextFile) {
        m_platform.message(this,
                           f.isOpen() ? QStringLiteral("文件太大，文本文件最多 1 MB。")
                                      : QStringLiteral("不能打开文件：") + f.errorString(),
                           QString(), MsgButtons::Ok, MsgIcon::None);
        return;
    }
    // UTF-8, or GBK as files of Chinese Windows often are.
    const std::optional<QString> content = characterText(f.readAll());
    if (!content) {
        m_platform.message(this, QStringLiteral("文件既不是 UTF-8 也不是 GBK 文本，没有读入。"),
                           QString(), MsgButtons::Ok, MsgIcon::None);
        return;
    }
    text->setPlainText(*content);
}

bool FontTableDialog::save(FontTableFormat format) {
    const FontTableSpec s = spec();
    const auto tell = [this](const QString& text) {
        m_platform.message(this, text, QString(), MsgButtons::Ok, MsgIcon::None);
        return false;
    };
    if (namesTheArray(format) && !isValidArrayName(s.arrayName))
        return tell(arrayNameMessage(s.arrayName));
    // Laid out and checked first; the glyphs are drawn as the file is written.
    FontTableResult r = planFontTable(characters(), s);
    if (!checkOutputLimits(&r, format))
        return tell(fontTableErrorText(r, s));
    const Output& o = kOutputs[static_cast<int>(format)];
    const QString path =
        m_platform.saveFile(this, QString::fromUtf8(o.filter), QString(), true, QString());
    if (path.isEmpty())
        return false;
    SafeFileWriter file(path);
    const bool made = writeFontTable(r.table, format,
                                     [&file](QByteArrayView piece) { return file.write(piece); });
    if (!made && file.ok())
        return tell(QStringLiteral("总览图太大，无法生成。文件没有写入。"));
    const WriteOutcome written = file.finish();
    if (!written.ok)
        return tell(QStringLiteral("不能写入文件“%1”：%2").arg(path, written.reason));
    summary->setText(
        QStringLiteral("已保存 %1 个字符到“%2”。").arg(r.table.chars.size()).arg(path));
    return true;
}

} // namespace led
