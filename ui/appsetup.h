#pragma once
// What the window's program sets up before it opens the window.
class QApplication;
class QCoreApplication;

namespace led {

// Loads Qt's own Simplified Chinese words (file dialogs, message-box buttons) into app and
// makes Chinese the default locale, whatever the system's language, since the whole window
// speaks Chinese. Returns false when the catalogue is not installed: Qt's words stay English.
bool installQtChinese(QCoreApplication& app);

// Names the program, keeps freed memory while the user works (WorkingMemory), installs the
// Chinese words and the 9 pt CJK face the window is laid out for. Sets no display name: Qt
// would append it to every window caption.
void setUpApplication(QApplication& app);

} // namespace led
