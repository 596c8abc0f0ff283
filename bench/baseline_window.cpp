// The yardstick for start-up: a bare window with the calculator's widgets
// (one label, 25 buttons in a grid, Fusion style) and nothing else.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStyleFactory>
#include <QVBoxLayout>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));

    QMainWindow window;
    window.resize(400, 710);
    auto* central = new QWidget(&window);
    auto* column = new QVBoxLayout(central);
    column->addWidget(new QLabel("0,00", central));
    auto* keypad = new QWidget(central);
    auto* grid = new QGridLayout(keypad);
    for (int key = 0; key < 25; ++key) {
        grid->addWidget(new QPushButton(QString::number(key), keypad), key / 4, key % 4);
    }
    column->addWidget(keypad);
    window.setCentralWidget(central);
    window.show();
    return QApplication::exec();
}
