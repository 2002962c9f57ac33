// The yardstick for the start-up bench: an empty Qt window of the main
// window's size, made and shown the way the program shows its own.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.setFixedSize(835, 608);
    window.show();
    return app.exec();
}
