#pragma once
// The fame window: the guild's adventure, politics and covert fame as three
// bars of 0..5000 (fame.h).
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class Tfamform : public QDialog {
    Q_OBJECT
public:
    explicit Tfamform(QWidget* parent = nullptr);

    QLabel* Label1;
    QProgressBar* advguage;
    QLabel* Label2;
    QProgressBar* jungguage;
    QLabel* Label3;
    QProgressBar* backguage;
    QPushButton* Button1; // OK

    void FormShow();
    void Button1Click();

protected:
    void showEvent(QShowEvent* e) override;
};
