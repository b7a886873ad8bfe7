#include "app/Application.h"
#include "controls/ErrorBox.h"
#include "sound/FluidSynthBackend.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    Application::InitialiseApplication();
    // Music that starts while the windows are made waits for the main window's first frame.
    sound::FluidSynthBackend::holdLoading();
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
