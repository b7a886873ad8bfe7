// SPDX-License-Identifier: MIT
// The yardstick for the editor's start-up: a bare QMainWindow of the editor's size holding
// as many plain widgets as the editor's main window, and a hidden window holding as many as
// the editor builds besides before its first frame, in a binary that links Qt Widgets only.
// It shows itself and runs until the benchmark ends it. With --count it prints how many widgets
// it holds at its first paint instead (the main window and the hidden one included) and ends,
// so scripts/bench.sh can check that it matches the editor.
//
//     valmora_bench_bare WIDGETS HIDDEN WIDTH HEIGHT [--count]  (started by valmora_bench_startup)
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The i-th plain widget of a window: labels, line edits, combo boxes and buttons in turn.
void plainWidget(int i, QWidget* parent) {
    QWidget* w = nullptr;
    switch (i % 4) {
    case 0:
        w = new QLabel(QStringLiteral("Label %1").arg(i), parent);
        break;
    case 1:
        w = new QLineEdit(QString::number(i), parent);
        break;
    case 2: {
        auto* box = new QComboBox(parent);
        box->addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
        w = box;
        break;
    }
    default:
        w = new QPushButton(QStringLiteral("Button %1").arg(i), parent);
        break;
    }
    w->setGeometry(4 + (i % 6) * 96, 4 + (i / 6) * 24, 90, 21);
}

// Prints every widget there is at the window's first paint, then ends the message loop.
class FirstPaintCount : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            std::printf("%lld\n", static_cast<long long>(QApplication::allWidgets().size()));
            QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char** argv) {
    const bool counting = argc == 6 && !std::strcmp(argv[5], "--count");
    if (argc != 5 && !counting) {
        std::fprintf(stderr, "usage: %s WIDGETS HIDDEN WIDTH HEIGHT [--count]\n", argv[0]);
        return 2;
    }
    const int count = std::atoi(argv[1]), hidden = std::atoi(argv[2]);
    const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    int qtArgc = 1; // Qt sees only the program name
    QApplication app(qtArgc, argv);

    // Plain widgets, as many as `n`, in `parent`.
    auto fill = [](QWidget* parent, int n) {
        for (int i = 0; i < n; ++i)
            plainWidget(i, parent);
    };
    QMainWindow window;
    auto* central = new QWidget;
    window.setCentralWidget(central);
    // Counted like the editor's: every widget below the main window.
    fill(central, count - static_cast<int>(window.findChildren<QWidget*>().size()));
    // The other windows' widgets, made before the first frame and not shown.
    QWidget others;
    fill(&others, hidden - 1);
    window.resize(width, height);
    FirstPaintCount counter;
    if (counting) window.installEventFilter(&counter);
    window.show();
    return QApplication::exec();
}
