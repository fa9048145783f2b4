#pragma once
// The dialogue window: one speaker's lines, shown until the player goes on.
#include <QDialog>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class Ttalkform : public QDialog {
    Q_OBJECT
public:
    explicit Ttalkform(QWidget* parent = nullptr);

    QFrame* mannamep;
    QLabel* manname;
    QPlainTextEdit* dlgmemo;
    QPushButton* Button1;

    // Shows the speaker and the lines and waits until the window closes. Texts are CP949.
    void showtalk(const std::string& speaker, const std::vector<std::string>& lines);

    void Button1Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
