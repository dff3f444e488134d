// The status ticker: caption, update notice and the deferred write.
#include "ui/form1.h"
#include "ui/pages.h"
#include "ui/platform.h"
#include <QTimer>

namespace led {

void Form1::tick() {
    ++m_ticks;
    setWindowTitle(pages::titleLine());
    // The current file is the pattern file that 保存 writes, not a picture or HEX file chosen
    // since; an untitled pattern has none.
    if (m_ticks % 10 > 5)
        setWindowTitle(QStringLiteral("当前文件：") +
                       (state().filename == kUntitled ? QString() : state().filename));
    if (m_ticks > kUpdateNoticeTick) {
        if (m_ticks < kDownloadTick) {
            m_ticks = 0;
            tickerTimer->stop();
            if (m_platform.message(this, pages::updateNotice(), QStringLiteral("软件更新提示："),
                                   MsgButtons::YesNoCancel, MsgIcon::None) == MsgAnswer::Yes)
                openLink(pages::updatePage());
            tickerTimer->start();
        } else if (m_ticks > kDownloadDueTick) {
            // Cleared first, so ticks during the download's message cannot start it again.
            m_ticks = 0;
            download();
        }
    }
}

} // namespace led
