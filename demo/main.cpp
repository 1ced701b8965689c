// The demonstration program: the application, its main form, and the event loop.

#include "demo/Frame_Camera.h"
#include "demo/MainForm.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The media player's web pages run in Qt WebEngine, which wants the contexts shared before
    // the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication App(argc, argv);
    fw::Application->Initialize();
    RegisterDemoForms();
    ApplyDemoCameraSource();
    fw::Application->CreateForm(QuarvelDemoForm);
    fw::Application->Run();
    return 0;
}
