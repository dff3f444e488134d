// Font tables ("字库") and tables of unknown layout ("识别取模方式…").
#include "codegen/codeformat.h"
#include "codegen/tableread.h"
#include "core/presets.h"
#include "fonttable/layoutfinder.h"
#include "render/fonts.h"
#include "ui/controlroles.h"
#include "ui/fonttabledialog.h"
#include "ui/form1.h"
#include "ui/gridwidget.h"
#include "ui/layoutfinderdialog.h"
#include "ui/platform.h"
#include "ui/tablewords.h"

#include <QAction>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

namespace led {

namespace {
constexpr int kReadingsShown = 6;
// An 8051's whole code memory: no table of its firmware is longer.
constexpr qsizetype kMaxTableBytes = 65536;
} // namespace

void Form1::createFontTableControls() {
    // The free stretch of optionsFrame's title row between the picture choice and the code
    // options: nothing else moves.
    fontTableButton = new QPushButton(QStringLiteral("字库"), optionsFrame);
    controls::nameControl(fontTableButton, controls::controlRole("fontTableButton"));
    fontTableButton->setGeometry(370, 0, 56, 16);
    fontTableButton->setAutoDefault(false);
    QFont small = fontTableButton->font();
    small.setPixelSize(11);
    fontTableButton->setFont(small);
    fontTableButton->setToolTip(
        QStringLiteral("为自己的程序做字库：选定的字、字体和大小，按显示屏的取模方式输出"));
    connect(fontTableButton, &QPushButton::clicked, this, &Form1::openFontTableDialog);

    if (QMenu* menu = codeOptionsButton ? codeOptionsButton->menu() : nullptr) {
        identifyAction = new QAction(QStringLiteral("识别取模方式…"), menu);
        controls::nameControl(identifyAction, controls::controlRole("identifyAction"));
        identifyAction->setToolTip(QStringLiteral("剪贴板里的代码表不知道怎样取模时，"
                                                  "试遍各种方式，选出显示正确的一种"));
        // Right after "粘贴代码表到点阵".
        const QList<QAction*> actions = menu->actions();
        const qsizetype at = actions.indexOf(pasteTableAction);
        menu->insertAction(at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr,
                           identifyAction);
        connect(identifyAction, &QAction::triggered, this, &Form1::onIdentifyTable);
    }
}

void Form1::openFontTableDialog() {
    const QList<QListWidgetItem*> chosen = fontList->selectedItems();
    FontTableDialog dialog(m_platform,
                           chosen.isEmpty() ? defaultFontFamily() : chosen.first()->text(),
                           state().segmentTexts[state().segment], this);
    dialog.exec();
}

void Form1::onIdentifyTable() {
    const QString text = m_platform.clipboardText();
    const std::optional<QString> array = pickTable(text);
    if (!array)
        return;
    const TableRead read = led::readTable(text, *array);
    if (!read.ok()) {
        m_platform.message(
            this, QStringLiteral("剪贴板里没有可识别的代码表。\r\r") + tableErrorText(read),
            QString(), MsgButtons::Ok, MsgIcon::None);
        return;
    }
    identifyTable(read.bytes);
}

std::optional<QString> Form1::pickTable(const QString& text) {
    const TableRead read = led::readTable(text);
    if (read.error != TableError::SeveralTables)
        return QString(); // one table, or a fault that reading it will show
    QStringList captions;
    for (const Table& t : read.tables)
        captions << tableCaption(t);
    const int pick = m_platform.chooseItem(this, chooseTableQuestion(captions.size()), captions);
    if (pick < 0 || pick >= captions.size())
        return std::nullopt;
    return QString::number(pick + 1);
}

bool Form1::offerLayoutFinder(const QString& text, const QString& array) {
    const TableRead read = led::readTable(text, array);
    if (!read.ok())
        return false; // readTable says what is wrong
    const int gridBytes = state().rows * state().cols / 8;
    // Code copied out of this program is whole columns (column bytes) or whole rows of bands (row
    // bytes), shorter or longer than the grid when the content is; only a table that cannot be
    // such a content is worth a question.
    const int unit =
        rowBytes(state().orientation) ? std::max(1, state().rows) : std::max(1, state().rows / 8);
    if (read.bytes.size() % unit == 0)
        return false;
    const MsgAnswer answer = m_platform.message(
        this,
        QStringLiteral("代码表有 %1 字节，当前点阵（%2×%3）是 %4 字节，取模方式可能不同。"
                       "\r\r要识别它的取模方式吗？选“否”则照当前点阵读入。")
            .arg(read.bytes.size())
            .arg(state().rows)
            .arg(state().cols)
            .arg(gridBytes),
        QString(), MsgButtons::YesNoCancel, MsgIcon::None);
    if (answer == MsgAnswer::No)
        return false;
    if (answer == MsgAnswer::Yes)
        identifyTable(read.bytes);
    return true;
}

bool Form1::identifyTable(const QByteArray& table) {
    if (table.size() > kMaxTableBytes) {
        m_platform.message(this,
                           QStringLiteral("代码表有 %1 字节，太长了：最多识别 %2 字节。")
                               .arg(table.size())
                               .arg(kMaxTableBytes),
                           QString(), MsgButtons::Ok, MsgIcon::None);
        return false;
    }
    const QList<Reading> readings = findLayouts(table, {}, kReadingsShown);
    if (readings.isEmpty()) {
        m_platform.message(this,
                           QStringLiteral("%1 字节的代码表不合任何取模方式。").arg(table.size()),
                           QString(), MsgButtons::Ok, MsgIcon::None);
        return false;
    }
    LayoutFinderDialog dialog(table, readings, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    takeReading(table, dialog.chosen());
    return true;
}

void Form1::takeReading(const QByteArray& table, const Reading& r) {
    const DotImage strip = readingStrip(table, r);
    const int preset = readingPreset(r, strip.width, strip.height);
    const int rows = presetRows(preset);
    // A display layout's bytes keep their own orientation; glyphs go in the grid's.
    const ByteOrientation orientation = r.displayOrientation.value_or(state().orientation);
    m_session.takeDots(displayBits(strip, rows, orientation), preset, orientation);
}

} // namespace led
