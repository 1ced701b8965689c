// The demonstration program: the application, its main form, and the event loop.

#include "demo/Frame_Camera.h"
#include "demo/MainForm.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    fw::Application->Initialize();
    RegisterDemoForms();
    ApplyDemoCameraSource();
    fw::Application->CreateForm(QuarvelDemoForm);
    fw::Application->Run();
    return 0;
}
