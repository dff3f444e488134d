#include "ui/picturemodedialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace led {

namespace {
QLabel* note(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: #505050"));
    return l;
}
} // namespace

PictureModeDialog::PictureModeDialog(const PictureMode& mode, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PictureModeDialog"));
    setWindowTitle(QStringLiteral("图片取点方式"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(note(QStringLiteral("打开的图片先按这里的方式变成亮点（红色）和暗点（黑色），"
                                       "预览中显示的就是取样后得到的点。"),
                        this));
    auto* grid = new QGridLayout;
    asIs = new QRadioButton(QStringLiteral("原样"), this);
    asIs->setObjectName(QStringLiteral("asIs"));
    threshold = new QRadioButton(QStringLiteral("亮度阈值"), this);
    threshold->setObjectName(QStringLiteral("threshold"));
    dither = new QRadioButton(QStringLiteral("抖动"), this);
    dither->setObjectName(QStringLiteral("dither"));
    level = new QSpinBox(this);
    level->setObjectName(QStringLiteral("level"));
    level->setRange(0, 255);
    level->setValue(mode.threshold);
    grid->addWidget(asIs, 0, 0);
    grid->addWidget(note(QStringLiteral("图片不变，红色分量大于128的点为亮点。"), this), 0, 1, 1,
                    2);
    grid->addWidget(threshold, 1, 0);
    grid->addWidget(level, 1, 1);
    grid->addWidget(
        note(QStringLiteral("亮度（0～255）大于此值的点为亮点，适合任何颜色的标志。"), this), 1, 2);
    grid->addWidget(dither, 2, 0);
    grid->addWidget(note(QStringLiteral("用亮点的疏密表现明暗，适合照片。"), this), 2, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    top->addLayout(grid);
    switch (mode.kind) {
    case PictureModeKind::AsIs:
        asIs->setChecked(true);
        break;
    case PictureModeKind::Threshold:
        threshold->setChecked(true);
        break;
    case PictureModeKind::Dither:
        dither->setChecked(true);
        break;
    }
    level->setEnabled(threshold->isChecked());
    connect(threshold, &QRadioButton::toggled, level, &QSpinBox::setEnabled);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addWidget(buttons);
    resize(420, sizeHint().height());
}

PictureMode PictureModeDialog::mode() const {
    PictureMode m;
    m.threshold = level->value();
    m.kind = threshold->isChecked() ? PictureModeKind::Threshold
             : dither->isChecked()  ? PictureModeKind::Dither
                                    : PictureModeKind::AsIs;
    return m;
}

} // namespace led
