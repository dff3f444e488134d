#pragma once
// The export options of the code text.
#include "codegen/codeformat.h"
#include <QDialog>

class QRadioButton;
class QLineEdit;
class QComboBox;
class QSpinBox;
class QLabel;
class QPushButton;

namespace led {

class CodeFormatDialog : public QDialog {
    Q_OBJECT
  public:
    explicit CodeFormatDialog(const CodeFormat& format, QWidget* parent = nullptr);
    CodeFormat format() const;
    void setFormat(const CodeFormat& f);

    QRadioButton* msbFirst = nullptr;
    QRadioButton* lsbFirst = nullptr;
    QRadioButton* positive = nullptr; // 阴码: lit dots are 1
    QRadioButton* inverted = nullptr; // 阳码: every bit flipped, lit dots are 0
    QLineEdit* arrayName = nullptr;
    QComboBox* keyword = nullptr; // 0: code (Keil), 1: __code (SDCC)
    QSpinBox* bytesPerLine = nullptr;
    QLabel* note = nullptr;             // what the options never change
    QLabel* arrayNameProblem = nullptr; // why the array name is refused; empty when it is not
    QPushButton* okButton = nullptr;    // off while the array name is refused

  private:
    void checkArrayName();
};

} // namespace led
