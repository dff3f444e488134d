#pragma once
// The main window's controls by role: each role is the name of a Form1 member,
// mapped to the objectName that tests and automation find the control by (the
// names of the original control table). The elements of an array share their
// array's objectName and carry their place in an "index" property. Roles that
// share an objectName divide its indexes between them. This is the one list of
// these names: the window names its controls from it.
#include <QObject>
#include <QString>
#include <QVariant>
#include <array>
#include <string_view>

namespace led::controls {

struct ControlRole {
    std::string_view role;       // the Form1 member
    std::string_view objectName; // what findChild() looks for
    int count;                   // 0: one control; n: an array of n elements
    int firstIndex = 0;          // the "index" of element 0 where roles share an objectName
};

inline constexpr std::array kControlRoles = {
    ControlRole{"gridView", "Label10", 0},
    ControlRole{"optionsFrame", "Frame1", 0},
    ControlRole{"presetButtons", "Command10", 12},
    ControlRole{"invertButton", "Command27", 0},
    ControlRole{"layoutButtons", "Command5", 4},
    ControlRole{"openButton", "Command1", 0},
    ControlRole{"saveButton", "Command2", 0},
    ControlRole{"saveAsButton", "Command11", 0},
    ControlRole{"assemblyButton", "Command3", 0},
    ControlRole{"c51Button", "Command4", 0},
    ControlRole{"firmwarePanelButton", "Command6", 0},
    ControlRole{"downloadPanelButton", "Command8", 0},
    ControlRole{"noteLabels", "Label11", 9},
    ControlRole{"codeBox", "Text2", 0},
    ControlRole{"previewView", "Picture1", 0},
    ControlRole{"contentFrame", "Frame2", 0},
    ControlRole{"placementButtons", "Command9", 7},
    ControlRole{"sizeViewButton", "Command24", 0},
    ControlRole{"segmentTextBox", "Text1", 0},
    ControlRole{"fontList", "List1", 0},
    // The colour switches, the font size and the area height share one name, told apart by index.
    ControlRole{"colourSwitches", "Slider1", 3, 0},
    ControlRole{"fontSizeSlider", "Slider1", 1, 3},
    ControlRole{"areaHeightSlider", "Slider1", 1, 4},
    ControlRole{"colourModeLabel", "Label14", 0},
    ControlRole{"colourSwatch", "Label15", 0},
    ControlRole{"segmentTabs", "Label9", 8},
    ControlRole{"areaHeightLabel", "Label8", 0},
    ControlRole{"fontSizeLabel", "Label5", 0},
    ControlRole{"textContentLabel", "Label6", 0},
    ControlRole{"sizeLineLabel", "Label7", 0},
    ControlRole{"editPanel", "Frame3", 0},
    ControlRole{"singleLineCheck", "Check1", 0},
    ControlRole{"editTextBox", "Text4", 0},
    ControlRole{"editNoteLabel", "Label12", 0},
    ControlRole{"editCountLabel", "Label13", 0},
    ControlRole{"editOkButton", "Command12", 0},
    ControlRole{"firmwarePanel", "Frame5", 0},
    ControlRole{"firmwareKindButtons", "Command7", 5},
    ControlRole{"firmwareCloseButton", "Command13", 0},
    ControlRole{"downloadPanel", "Frame6", 0},
    ControlRole{"downloadButtons", "Command14", 5},
    ControlRole{"portBox", "Combo7", 0},
    ControlRole{"baudBox", "Combo1", 0},
    ControlRole{"downloadLabels", "Label17", 5},
    ControlRole{"portDeviceLabel", "Label18", 0},
    ControlRole{"baudLabel", "baudLabel", 0},
    ControlRole{"progressBox", "Picture3", 0},
    ControlRole{"progressFrame", "Frame4", 0},
    ControlRole{"progressLabels", "Label16", 3},
    ControlRole{"renderSurface", "Picture2", 0},
    ControlRole{"hexString", "Text3", 0},
    ControlRole{"tickerTimer", "Timer1", 0},
    // Added to the window since: named by their roles.
    ControlRole{"simulateButton", "simulateButton", 0},
    ControlRole{"fontTableButton", "fontTableButton", 0},
    ControlRole{"pictureModeButton", "pictureModeButton", 0},
    ControlRole{"fitPictureButton", "fitPictureButton", 0},
    ControlRole{"codeOptionsButton", "codeOptionsButton", 0},
    ControlRole{"codeFormatAction", "codeFormatAction", 0},
    ControlRole{"pasteTableAction", "pasteTableAction", 0},
    ControlRole{"identifyAction", "identifyAction", 0},
    ControlRole{"undoAction", "undoAction", 0},
    ControlRole{"redoAction", "redoAction", 0},
    ControlRole{"firmwareResultLabel", "firmwareResultLabel", 0},
};

// The entry of a role; a role that is not in the table does not compile.
consteval const ControlRole& controlRole(std::string_view role) {
    for (const ControlRole& c : kControlRoles)
        if (c.role == role)
            return c;
    throw "no control with this role";
}

// A control's name in the table: its role, and its place when the role is an array.
struct ControlName {
    ControlName(const ControlRole& r, int i = -1) : role(r), index(i) {}
    const ControlRole& role;
    int index;
};

// Gives a control its objectName, and an element of an array its "index".
inline void nameControl(QObject* control, const ControlName& name) {
    const std::string_view n = name.role.objectName;
    control->setObjectName(QString::fromLatin1(n.data(), static_cast<qsizetype>(n.size())));
    Q_ASSERT(name.role.count == 0 ? name.index < 0
                                  : name.index >= 0 && name.index < name.role.count);
    if (name.role.count > 0)
        control->setProperty("index", name.role.firstIndex + name.index);
}

} // namespace led::controls
