// The start-up floor of any Qt program that renders text: create a QGuiApplication, exit.
#include <QGuiApplication>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    return 0;
}
