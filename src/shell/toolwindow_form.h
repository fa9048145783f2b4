#pragma once
// The small tool windows that stand beside the map (the command and status
// windows): a title bar without buttons, a fixed size and a fixed place.
#include <QWidget>

class ToolWindow : public QWidget {
    Q_OBJECT
public:
    ToolWindow(const char* name, const QString& caption, QSize client, QPoint place, QWidget* parent = nullptr);

protected:
    // The map shows and hides these windows. A window manager may still give
    // them a close button (and Alt+F4); closed, the player could no longer
    // end a turn, so a close request is refused.
    void closeEvent(QCloseEvent* e) override;
};
