// SPDX-License-Identifier: MIT
// The yardstick for the editor's start-up: a bare QMainWindow of the editor's size holding
// as many plain widgets as the editor's main window, in a binary that links Qt Widgets only.
// It shows itself and runs until the benchmark ends it.
//
//     valmora_bench_bare WIDGETS WIDTH HEIGHT     (started by valmora_bench_startup)
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s WIDGETS WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const int count = std::atoi(argv[1]), width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    int qtArgc = 1; // Qt sees only the program name
    QApplication app(qtArgc, argv);

    QMainWindow window;
    auto* central = new QWidget;
    window.setCentralWidget(central);
    // Counted like the editor's: every widget below the main window.
    const int have = static_cast<int>(window.findChildren<QWidget*>().size());
    for (int i = 0; i < count - have; ++i) {
        QWidget* w = nullptr;
        switch (i % 4) {
        case 0:
            w = new QLabel(QStringLiteral("Label %1").arg(i), central);
            break;
        case 1:
            w = new QLineEdit(QString::number(i), central);
            break;
        case 2: {
            auto* box = new QComboBox(central);
            box->addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
            w = box;
            break;
        }
        default:
            w = new QPushButton(QStringLiteral("Button %1").arg(i), central);
            break;
        }
        w->setGeometry(4 + (i % 6) * 96, 4 + (i / 6) * 24, 90, 21);
    }
    window.resize(width, height);
    window.show();
    return QApplication::exec();
}
