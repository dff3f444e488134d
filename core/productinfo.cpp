#include "core/productinfo.h"

namespace led::product {

QString productName() {
    return QStringLiteral("LED点阵编辑器");
}

QString titleLine() {
    // The guide is named in words: a file address means nothing in a caption.
    return productName() + QStringLiteral(" 1.0　　使用说明：按F1键打开");
}

QString updateNotice() {
    return QStringLiteral("欢迎使用LED点阵编辑器！要打开版本说明页面，了解新版本的情况吗？");
}

QString kindTitle(FirmwareKind kind) {
    static const std::array<QString, 5> titles = {
        QStringLiteral("立体交叉旋转屏（89C51直接驱动）"),
        QStringLiteral("平面圆形旋转屏（74HC595驱动）"),
        QStringLiteral("3.75毫米条形屏（可级联加长）"),
        QStringLiteral("5毫米单面板条形屏（可级联）"),
        QStringLiteral("串口接收条形屏（断电保存８段）"),
    };
    return titles.at(indexOf(kind));
}

const std::array<QString, 8>& defaultSegmentTexts() {
    static const std::array<QString, 8> texts = {
        QStringLiteral("读书是一件安静而长久的事情。每天抽出半个小时，放下手机，翻开一本好书，"
                       "慢慢读，认真想。日积月累，书中的知识会变成自己的见识，遇到难题时也多了几分"
                       "从容。读过的书不会白读，它们会在需要的时候悄悄帮助你。"),
        QStringLiteral("任何一门手艺都离不开反复的练习。刚开始动手时难免出错，焊点不圆，程序不通，"
                       "这都很正常。把每一次失败记下来，想清楚原因，再试一次。坚持下去，手会越来越"
                       "稳，心会越来越静，技术也就一点一点地长进了。"),
        QStringLiteral("自己动手做一件小东西，是一种特别的快乐。从画图、选料、焊接到调试，每一步都"
                       "要细心。当亲手做的点阵屏第一次亮起来，滚动出自己写的文字时，那份成就感是买"
                       "来的东西给不了的。欢迎大家多动手，多交流。"),
        QStringLiteral("学习电子技术，可以从最简单的电路开始：一个电池、一个电阻、一个发光二极管。"
                       "弄懂了电压和电流，再去认识三极管、集成电路和单片机。理论与实践结合，边学边"
                       "做，就会发现电子世界其实并不神秘，而是充满乐趣。"),
        QStringLiteral(
            "单片机是一台小小的计算机，它有处理器、存储器和输入输出口。用几行程序，就能"
            "让它点亮发光管、读取按键、驱动显示屏。八零五一系列单片机资料丰富，价格低廉，"
            "非常适合初学者入门。先从点亮一个灯开始吧。"),
        QStringLiteral(
            "做事情要有耐心。电路不工作时，不要急着换零件，先静下心来，用万用表一点一点"
            "地测量，对照原理图逐级检查。很多故障其实只是一个虚焊点或者一根接错的线。耐心"
            "找到问题所在，比盲目更换零件省时又省钱。"),
        QStringLiteral(
            "知识越分享越多。把自己做成的作品、踩过的坑、总结的经验写下来，分享给身边的"
            "朋友和网上的同好，既能帮助别人少走弯路，也能听到不同的意见，让自己的作品变得"
            "更好。互相学习，共同进步，是最好的学习方式。"),
        QStringLiteral(
            "生活中总有许多事情不能尽如人意。计划赶不上变化的时候，不妨放松心情，顺其自然，"
            "做好眼前能做的事。天晴时出门走走，下雨时在家读书、做做小制作，每一天都可以"
            "过得充实而愉快。心态平和，路就会越走越宽。"),
    };
    return texts;
}

QString homePageName() {
    return QStringLiteral("index.html");
}

QString updatePageName() {
    return QStringLiteral("versions.html");
}

QString updatePageQuery() {
    return QStringLiteral("i=led");
}

QString kindPageName(FirmwareKind kind) {
    return QStringLiteral("kind%1.html").arg(indexOf(kind));
}

} // namespace led::product
