#include "ui/codeformatdialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace led {

CodeFormatDialog::CodeFormatDialog(const CodeFormat& format, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CodeFormatDialog"));
    setWindowTitle(QStringLiteral("代码输出格式"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;

    auto* order = new QHBoxLayout;
    msbFirst = new QRadioButton(QStringLiteral("顺向（高位在前，MSB）"), this);
    msbFirst->setObjectName(QStringLiteral("msbFirst"));
    lsbFirst = new QRadioButton(QStringLiteral("逆向（低位在前，LSB）"), this);
    lsbFirst->setObjectName(QStringLiteral("lsbFirst"));
    auto* orderGroup = new QButtonGroup(this);
    orderGroup->addButton(msbFirst);
    orderGroup->addButton(lsbFirst);
    order->addWidget(msbFirst);
    order->addWidget(lsbFirst);
    order->addStretch();
    form->addRow(QStringLiteral("位序："), order);

    // Makers call lit dots of 1 阴码 and lit dots of 0 阳码; both are named so neither is
    // left to be guessed from an unticked box.
    auto* polarity = new QHBoxLayout;
    positive = new QRadioButton(QStringLiteral("阴码（亮点为1）"), this);
    positive->setObjectName(QStringLiteral("positive"));
    inverted = new QRadioButton(QStringLiteral("阳码（各位取反，亮点为0）"), this);
    inverted->setObjectName(QStringLiteral("inverted"));
    auto* polarityGroup = new QButtonGroup(this);
    polarityGroup->addButton(positive);
    polarityGroup->addButton(inverted);
    polarity->addWidget(positive);
    polarity->addWidget(inverted);
    polarity->addStretch();
    form->addRow(QStringLiteral("取模："), polarity);

    arrayName = new QLineEdit(this);
    arrayName->setObjectName(QStringLiteral("arrayName"));
    arrayName->setPlaceholderText(QStringLiteral("tab"));
    // Any name may be typed or pasted; one the compilers would refuse is explained below it
    // rather than silently cut or blocked.
    arrayNameProblem = new QLabel(this);
    arrayNameProblem->setObjectName(QStringLiteral("arrayNameProblem"));
    arrayNameProblem->setWordWrap(true);
    arrayNameProblem->setStyleSheet(QStringLiteral("color: #c00000"));
    // Room for two lines of reason, kept whether or not there is one, so nothing moves.
    arrayNameProblem->setMinimumHeight(2 * arrayNameProblem->fontMetrics().lineSpacing());
    arrayNameProblem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* nameBox = new QVBoxLayout;
    nameBox->addWidget(arrayName);
    nameBox->addWidget(arrayNameProblem);
    form->addRow(QStringLiteral("C51数组名："), nameBox);

    keyword = new QComboBox(this);
    keyword->setObjectName(QStringLiteral("keyword"));
    keyword->addItem(QStringLiteral("code（Keil C51）"));
    keyword->addItem(QStringLiteral("__code（SDCC）"));
    form->addRow(QStringLiteral("存储关键字："), keyword);

    bytesPerLine = new QSpinBox(this);
    bytesPerLine->setObjectName(QStringLiteral("bytesPerLine"));
    bytesPerLine->setRange(1, CodeFormat::kMaxBytesPerLine);
    form->addRow(QStringLiteral("每行字节数："), bytesPerLine);
    top->addLayout(form);

    note =
        new QLabel(QStringLiteral("这些选项只改变代码框中显示和复制到剪贴板的代码。串口发送的数据、"
                                  "生成的HEX文件和保存的点阵文件不受影响，始终是原来的字节，"
                                  "因为本程序配套的显示屏只认这些字节。"),
                   this);
    note->setObjectName(QStringLiteral("note"));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #a00000"));
    top->addWidget(note);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    okButton = buttons->button(QDialogButtonBox::Ok);
    okButton->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    QPushButton* defaults = buttons->button(QDialogButtonBox::RestoreDefaults);
    defaults->setText(QStringLiteral("恢复默认"));
    defaults->setObjectName(QStringLiteral("defaults"));
    connect(defaults, &QPushButton::clicked, this, [this] { setFormat(CodeFormat{}); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addWidget(buttons);

    connect(arrayName, &QLineEdit::textChanged, this, &CodeFormatDialog::checkArrayName);
    setFormat(format);
    checkArrayName();
    resize(440, sizeHint().height());
}

void CodeFormatDialog::checkArrayName() {
    // An empty box keeps the usual name.
    const QString name = arrayName->text();
    const QString why = name.isEmpty() ? QString() : arrayNameMessage(name);
    arrayNameProblem->setText(why);
    okButton->setEnabled(why.isEmpty());
}

void CodeFormatDialog::setFormat(const CodeFormat& f) {
    msbFirst->setChecked(!f.lsbFirst);
    lsbFirst->setChecked(f.lsbFirst);
    positive->setChecked(!f.inverted);
    inverted->setChecked(f.inverted);
    arrayName->setText(f.arrayName);
    keyword->setCurrentIndex(f.sdccKeyword ? 1 : 0);
    bytesPerLine->setValue(f.bytesPerLine);
}

CodeFormat CodeFormatDialog::format() const {
    CodeFormat f;
    f.lsbFirst = lsbFirst->isChecked();
    f.inverted = inverted->isChecked();
    // An empty name keeps the table's usual one; OK is off for any other that is refused.
    f.arrayName = isValidArrayName(arrayName->text()) ? arrayName->text() : QStringLiteral("tab");
    f.sdccKeyword = keyword->currentIndex() == 1;
    f.bytesPerLine = bytesPerLine->value();
    return f;
}

} // namespace led
