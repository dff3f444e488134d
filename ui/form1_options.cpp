// Options beside the picture button and the code box: how pictures become dots, the export
// format of the code text, reading a table back, and undo and redo of grid edits.
#include "codegen/codeformat.h"
#include "codegen/codetext.h"
#include "codegen/tableread.h"
#include "core/presets.h"
#include "ui/codeformatdialog.h"
#include "ui/controlroles.h"
#include "ui/form1.h"
#include "ui/gridwidget.h"
#include "ui/platform.h"
#include "ui/tablewords.h"
#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QToolButton>

namespace led {

namespace {
QToolButton* titleButton(QWidget* parent, const controls::ControlRole& role, const QString& text,
                         const QRect& r) {
    auto* b = new QToolButton(parent);
    controls::nameControl(b, role);
    b->setText(text);
    b->setGeometry(r);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    QFont f = b->font();
    f.setPixelSize(11);
    b->setFont(f);
    return b;
}
} // namespace

void Form1::createOptionButtons() {
    // Both sit on the title row of the panel of code properties: the picture choice above the
    // layout buttons that sample the picture, the code options above "汇编" and "C51".
    pictureModeButton = titleButton(optionsFrame, controls::controlRole("pictureModeButton"),
                                    QString(), QRect(196, 0, 120, 15));
    pictureModeButton->setToolTip(QStringLiteral("打开图片时怎样变成点阵：原样、亮度阈值或抖动"));

    // Beside it, as wide as its text needs.
    fitPictureButton = titleButton(optionsFrame, controls::controlRole("fitPictureButton"),
                                   QStringLiteral("适应点阵"), QRect(320, 0, 60, 15));
    fitPictureButton->setToolTip(
        QStringLiteral("把打开的图片按比例一次缩放到点阵的高度，细线条不会丢失"));
    connect(fitPictureButton, &QToolButton::clicked, this, &Form1::fitPictureToGrid);
    updateFitPictureButton();

    codeOptionsButton = titleButton(optionsFrame, controls::controlRole("codeOptionsButton"),
                                    QStringLiteral("代码选项 ▾"), QRect(446, 0, 90, 15));
    codeOptionsButton->setPopupMode(QToolButton::InstantPopup);
    codeOptionsButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    codeOptionsButton->setStyleSheet(
        QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    auto* menu = new QMenu(codeOptionsButton);
    menu->setObjectName(QStringLiteral("codeOptionsMenu"));
    codeFormatAction = menu->addAction(QStringLiteral("代码输出格式（位序、阴阳码、数组名）…"));
    pasteTableAction = menu->addAction(QStringLiteral("粘贴代码表到点阵"));
    pasteTableAction->setShortcut(QKeySequence::Paste);
    pasteTableAction->setShortcutContext(Qt::WidgetShortcut); // shown; the key is window-wide
    menu->addSeparator();
    undoAction = menu->addAction(QStringLiteral("撤销点阵修改"));
    undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction = menu->addAction(QStringLiteral("重做点阵修改"));
    redoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    // The menu shows the keys; the window-wide shortcuts below do the work.
    undoAction->setShortcutContext(Qt::WidgetShortcut);
    redoAction->setShortcutContext(Qt::WidgetShortcut);
    controls::nameControl(codeFormatAction, controls::controlRole("codeFormatAction"));
    controls::nameControl(pasteTableAction, controls::controlRole("pasteTableAction"));
    controls::nameControl(undoAction, controls::controlRole("undoAction"));
    controls::nameControl(redoAction, controls::controlRole("redoAction"));
    codeOptionsButton->setMenu(menu);

    connect(pictureModeButton, &QToolButton::clicked, this, &Form1::onPictureModeDialog);
    connect(codeFormatAction, &QAction::triggered, this, &Form1::onCodeFormatDialog);
    connect(pasteTableAction, &QAction::triggered, this, &Form1::onPasteTable);
    connect(undoAction, &QAction::triggered, this, &Form1::undo);
    connect(redoAction, &QAction::triggered, this, &Form1::redo);

    // Ctrl+V reads a table wherever the focus is but in a text box, which pastes text itself:
    // clicking into the code box first would copy the box's own text over the table.
    auto* pasteKey = new QShortcut(QKeySequence::Paste, this);
    connect(pasteKey, &QShortcut::activated, this, &Form1::onPasteTable);
    // Text boxes keep their own Ctrl+Z while they have the focus.
    auto* undoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    connect(undoKey, &QShortcut::activated, this, &Form1::undo);
    for (const QKeySequence& k :
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}) {
        auto* redoKey = new QShortcut(k, this);
        connect(redoKey, &QShortcut::activated, this, &Form1::redo);
    }
    updateHistoryActions();
    updatePictureModeButton();
}

// Code text format.

void Form1::setCodeFormat(const CodeFormat& format) {
    m_session.setCodeFormat(format);
}

void Form1::updatePictureModeButton() {
    QString mode;
    switch (pictureMode().kind) {
    case PictureModeKind::AsIs:
        mode = QStringLiteral("原样");
        break;
    case PictureModeKind::Threshold:
        mode = QStringLiteral("亮度阈值 %1").arg(pictureMode().threshold);
        break;
    case PictureModeKind::Dither:
        mode = QStringLiteral("抖动");
        break;
    }
    pictureModeButton->setText(QStringLiteral("图片取点：") + mode + QStringLiteral(" ▾"));
    // Wide enough for the whole caption in any font, with "适应点阵" right after it.
    pictureModeButton->resize(pictureModeButton->sizeHint().width(), pictureModeButton->height());
    if (fitPictureButton)
        fitPictureButton->setGeometry(pictureModeButton->geometry().right() + 5, 0,
                                      fitPictureButton->sizeHint().width(),
                                      pictureModeButton->height());
}

void Form1::onCodeFormatDialog() {
    CodeFormatDialog dialog(codeFormat(), this);
    if (dialog.exec() == QDialog::Accepted)
        setCodeFormat(dialog.format());
}

// Reading a table back.

void Form1::onPasteTable() {
    const QString text = m_platform.clipboardText();
    const std::optional<QString> array = pickTable(text);
    if (array && !offerLayoutFinder(text, *array))
        readTable(text, *array);
}

bool Form1::readTable(const QString& text, const QString& array) {
    const TableRead read = m_session.readTable(text, array);
    if (!read.ok()) {
        m_platform.message(this, tableErrorText(read) + QStringLiteral("\r\r点阵没有改变。"),
                           QString(), MsgButtons::Ok, MsgIcon::None);
        return false;
    }
    return true;
}

// Edit history.

bool Form1::undo() {
    return m_session.undo();
}

bool Form1::redo() {
    return m_session.redo();
}

void Form1::updateHistoryActions() {
    if (undoAction)
        undoAction->setEnabled(history().canUndo());
    if (redoAction)
        redoAction->setEnabled(history().canRedo());
}

} // namespace led
