#include "app/Application.h"
#include "cli/SaveCommand.h"
#include "controls/ErrorBox.h"

#include <QApplication>

#include <iostream>

int main(int argc, char* argv[]) {
    // The save commands need no display: they run before anything of Qt is made.
    if (argc > 1 && cli::IsSaveCommand(argv[1]))
        return cli::RunSaveCommand(argc, argv, std::cout, std::cerr);
    QApplication qapp(argc, argv);
    Application::InitialiseApplication();
    int result = 1;
    try {
        Application application;
        result = application.run();
    } catch (const controls::VclError& e) {
        controls::ShowError(e.text());
    } catch (const std::exception& e) {
        controls::ShowError(QString::fromLocal8Bit(e.what()));
    }
    return result;
}
