#pragma once
// What a screen reader hears of a window's controls: the controls that it
// would announce without a name.
#include <QAccessible>
#include <QStringList>
#include <QWidget>

// Every control of the window (buttons, lists, boxes, edits, bars, pictures)
// whose accessible name is empty, as "object name (class)".
inline QStringList unnamedcontrols(QWidget* window)
{
    static const QAccessible::Role controls[] = {QAccessible::PushButton, QAccessible::CheckBox,
        QAccessible::RadioButton, QAccessible::ComboBox, QAccessible::List, QAccessible::Table, QAccessible::Tree,
        QAccessible::EditableText, QAccessible::SpinBox, QAccessible::ProgressBar, QAccessible::Slider,
        QAccessible::Graphic, QAccessible::ButtonMenu, QAccessible::PageTab, QAccessible::Dial};
    QStringList unnamed;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (w->window() != window)
            continue; // a window of its own is checked as one
        // Qt's own inner parts (the menu bar's overflow button, an edit's
        // clear button) are named by Qt, or not at all.
        if (w->objectName().startsWith(QLatin1String("qt_"))
            || QLatin1String(w->metaObject()->className()) == QLatin1String("QLineEditIconButton"))
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        if (!iface)
            continue;
        bool control = false;
        for (QAccessible::Role role : controls)
            control = control || iface->role() == role;
        if (control && iface->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << w->objectName() + " (" + w->metaObject()->className() + ")";
    }
    return unnamed;
}
