#include "app/Application.h"
#include "controls/ErrorBox.h"

#include <QApplication>

int main(int argc, char* argv[]) {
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
