#include "ui/layoutfinderdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace led {

namespace {
constexpr int kShownDots = 128;
}

QImage readingPicture(const QByteArray& table, const Reading& r, int maxWidth, int zoom) {
    const DotImage s = readingStrip(table, r);
    const int width = std::min(s.width, maxWidth);
    QImage image(std::max(1, width * zoom), std::max(1, s.height * zoom), QImage::Format_RGB32);
    image.fill(QColor(40, 40, 40));
    QPainter p(&image);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < width; ++x)
            if (s.at(x, y))
                p.fillRect(x * zoom, y * zoom, zoom, zoom, QColor(255, 40, 40));
    // Glyph edges, faintly.
    if (!r.isDisplay()) {
        p.setPen(QColor(90, 90, 140));
        for (int x = r.width; x < width; x += r.width)
            p.drawLine(x * zoom, 0, x * zoom, s.height * zoom);
    }
    return image;
}

LayoutFinderDialog::LayoutFinderDialog(const QByteArray& table, const QList<Reading>& readings,
                                       QWidget* parent)
    : QDialog(parent), m_readings(readings) {
    setObjectName(QStringLiteral("LayoutFinderDialog"));
    setWindowTitle(QStringLiteral("识别取模方式"));
    auto* top = new QVBoxLayout(this);
    // A reading that is an earlier one upside down, from the same bytes: which way up is right
    // shows only in the pictures, so the list says which pairs they are.
    const QList<int> upsideDownOf = upsideDownOfEarlier(table, readings);
    QString noteText =
        QStringLiteral("代码表共 %1 字节。下面是最像字形的几种读法，最可能的在最上面。"
                       "请选出显示正确的一种：")
            .arg(table.size());
    if (upsideDownOf.count(-1) < upsideDownOf.size())
        noteText += QStringLiteral("\n标有“上下颠倒”的读法与前面某种读法字节相同，只是图案倒过来，"
                                   "哪种是正的只能看图判断。");
    auto* note = new QLabel(noteText, this);
    note->setObjectName(QStringLiteral("readingsNote"));
    note->setWordWrap(true);
    top->addWidget(note);
    readingsList = new QListWidget(this);
    readingsList->setObjectName(QStringLiteral("readingsList"));
    readingsList->setViewMode(QListView::ListMode);
    readingsList->setIconSize(QSize(kShownDots * 3, 96));
    for (int i = 0; i < readings.size(); ++i) {
        const Reading& r = readings[i];
        const int zoom = std::clamp(96 / std::max(1, r.height), 1, 3);
        QString caption = readingDescription(r);
        if (upsideDownOf[i] >= 0)
            caption += QStringLiteral("（第 %1 种上下颠倒）").arg(upsideDownOf[i] + 1);
        auto* item = new QListWidgetItem(
            QIcon(QPixmap::fromImage(readingPicture(table, r, kShownDots, zoom))), caption,
            readingsList);
        item->setToolTip(readingOptions(r));
    }
    readingsList->setMinimumSize(kShownDots * 3 + 200, 360);
    top->addWidget(readingsList);
    options = new QLabel(this);
    options->setObjectName(QStringLiteral("readingOptions"));
    options->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(options);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("放入点阵"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(readingsList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(readingsList, &QListWidget::currentRowChanged, this, [this](int row) {
        options->setText(row >= 0 ? QStringLiteral("命令行：leddot-cli ") +
                                        readingOptions(m_readings[row])
                                  : QString());
    });
    top->addWidget(buttons);
    if (!readings.isEmpty())
        readingsList->setCurrentRow(0);
}

Reading LayoutFinderDialog::chosen() const {
    const int row = readingsList->currentRow();
    return row >= 0 && row < m_readings.size() ? m_readings[row] : Reading{};
}

} // namespace led
