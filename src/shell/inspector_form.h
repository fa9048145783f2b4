#pragma once
// The status window: a small tool window beside the map that shows the
// current city, the guild's money and the date.
#include "shell/toolwindow_form.h"

class QFrame;
class QLabel;

class Tinsform : public ToolWindow {
    Q_OBJECT
public:
    explicit Tinsform(QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* Label1; // "현재위치:"
    QLabel* citystat;
    QFrame* Panel2;
    QLabel* Label2; // "자금:"
    QLabel* goldstat;
    QLabel* Label3; // "GP"
    QLabel* years;
    QLabel* Label4; // "년"
    QLabel* months;
    QLabel* Label5; // "월"
    QLabel* weeks;
    QLabel* Label6; // "주"
    QLabel* turns;
    QLabel* Label7; // "턴"

    // Shows the current city, the money and the date from the world tables.
    void refreshstatus();
    void FormActivate();

protected:
    bool event(QEvent* e) override;
};
