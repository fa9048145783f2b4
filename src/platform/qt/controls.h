#pragma once
// Making the plain controls of the game's windows: named, placed by pixel.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRect>

QLabel* makelabel(QWidget* parent, const char* name, const QString& text, const QRect& place,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A raised panel.
QFrame* makepanel(QWidget* parent, const char* name, const QRect& place);
// A button that Enter does not press unless it has the focus.
QPushButton* makebutton(QWidget* parent, const char* name, const QString& caption, const QRect& place);
