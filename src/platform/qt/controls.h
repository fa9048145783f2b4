#pragma once
// Making the plain controls of the game's windows: named, placed by pixel.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <vector>

class QComboBox;
class QDialog;
class QListWidget;

QLabel* makelabel(QWidget* parent, const char* name, const QString& text, const QRect& place,
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A raised panel.
QFrame* makepanel(QWidget* parent, const char* name, const QRect& place);
// A button that Enter does not press unless it has the focus.
QPushButton* makebutton(QWidget* parent, const char* name, const QString& caption, const QRect& place);
// A list box with one selectable line.
QListWidget* makelist(QWidget* parent, const char* name, const QRect& place);
// A fixed-list combo box (no typing).
QComboBox* makecombo(QWidget* parent, const char* name, const QRect& place);
// The 0-based selected line, or -1.
int selectedrow(const QListWidget* list);
// The number that a line map holds for the selected line, or 0 for none.
int linenumber(const QListWidget* list, const std::vector<int>& lines);
int linenumber(const QComboBox* combo, const std::vector<int>& lines);

// Shows a window that has no modality. While a modal window is up, the
// window joins it as a child window until it closes, so that it takes input
// (a modal window blocks every window but its own), and stands beside it
// rather than over its lists; afterwards it is a window of its own again.
void showmodeless(QDialog& w);

// Deletes a window that a global points at and clears the global.
template <class T>
void dropwindow(T*& window)
{
    delete window;
    window = nullptr;
}
