#pragma once
// The application object. Every event handler runs inside notify(), so this is
// the one place where an error that a handler let through is caught: it shows
// the standard error box and the program goes on.
#include <QApplication>

class BrimApplication : public QApplication {
public:
    BrimApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows the standard error box for the error being handled.
void showexception(std::exception_ptr error);
