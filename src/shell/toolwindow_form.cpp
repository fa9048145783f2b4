/*
 * Gives a tool window its name, title, fixed size and place at construction, and ignores close
 * requests so it stays open.
 */
#include "shell/toolwindow_form.h"

#include <QCloseEvent>

ToolWindow::ToolWindow(const char* name, const QString& caption, QSize client, QPoint place, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(client);
    move(place);
}

void ToolWindow::closeEvent(QCloseEvent* e) { e->ignore(); }
