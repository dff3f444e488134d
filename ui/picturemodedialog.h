#pragma once
// The choice of how an opened picture becomes dots.
#include "render/picturemode.h"
#include <QDialog>

class QRadioButton;
class QSpinBox;

namespace led {

class PictureModeDialog : public QDialog {
    Q_OBJECT
  public:
    explicit PictureModeDialog(const PictureMode& mode, QWidget* parent = nullptr);
    PictureMode mode() const;

    QRadioButton* asIs = nullptr;
    QRadioButton* threshold = nullptr;
    QRadioButton* dither = nullptr;
    QSpinBox* level = nullptr; // the brightness threshold, 0-255
};

} // namespace led
