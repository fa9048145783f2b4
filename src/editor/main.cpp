// The character editor: one window that makes, opens and saves character files.
#include "editor/chreditor_form.h"
#include "platform/qt/application.h"
#include "platform/qt/qtdialogs.h"

int main(int argc, char** argv)
{
    BrimApplication app(argc, argv);
    QtDialogs port;
    setdialogs(&port);
    int result = 0;
    {
        Tchreditform form;
        form.show();
        result = app.exec();
    }
    setdialogs(nullptr);
    return result;
}
