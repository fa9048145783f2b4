#include "platform/qt/application.h"
#include "platform/qt/mediaplayer.h"
#include "platform/qt/qtdialogs.h"
#include "shell/brimwold_form.h"
#include "shell/startup_form.h"

int main(int argc, char** argv)
{
    BrimApplication app(argc, argv);
    QtDialogs port;
    setdialogs(&port);
    createwindows(port, makefluidengine());
    Form1->show();
    int result = app.exec();
    setdialogs(nullptr);
    return result;
}
