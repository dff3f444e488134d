#include "ui/simulatorwords.h"

namespace led {

QString simWarningText(const sim::SimWarning& w) {
    using sim::SimIssue;
    switch (w.issue) {
    case SimIssue::None:
        break;
    case SimIssue::CylinderTooFast:
        return QStringLiteral("%1 转/分高于固件的工作范围（最高约 %2 转/分，一圈至少 %3 ms）："
                              "一圈只有 %4 ms，窗口还没画完，下一次传感器信号就来了，固件把它漏掉，"
                              "每 %5 圈才画一次窗口；窗口超过一圈，列挤在一起互相重叠，画面闪烁。")
            .arg(w.rpm)
            .arg(w.highestRpm)
            .arg(w.readyMs, 0, 'f', 2)
            .arg(w.turnMs, 0, 'f', 1)
            .arg(w.turnsPerWindow);
    case SimIssue::DiscTooSlow:
        return QStringLiteral("%1 转/分低于固件的工作范围（%2～%3 转/分）：一圈超过 65.5 ms，"
                              "定时器 0 溢出，测得的时间偏短，128 个时隙挤在一圈的前一部分，"
                              "其余部分停在最后一列。")
            .arg(w.rpm)
            .arg(w.lowestRpm)
            .arg(w.highestRpm);
    case SimIssue::DiscTooFast:
        return QStringLiteral("%1 转/分高于固件的工作范围（%2～%3 转/分）：最后一个时隙来不及"
                              "准备下一圈，第 0 个时隙一圈比一圈推迟，画面会漂移、错位。")
            .arg(w.rpm)
            .arg(w.lowestRpm)
            .arg(w.highestRpm);
    case SimIssue::StickBeyondHand:
        return QStringLiteral("每秒 %1 次扫动，手摇达不到（一般每秒 2～8 次）；这里只为看清"
                              "每次扫动画出的内容。")
            .arg(w.sweeps, 0, 'f', 0);
    }
    return QString();
}

QString scenePartName(sim::Scene::Part part) {
    switch (part) {
    case sim::Scene::Part::Magnet:
        return QStringLiteral("磁铁");
    case sim::Scene::Part::Viewer:
        return QStringLiteral("观看者");
    }
    return QString();
}

} // namespace led
