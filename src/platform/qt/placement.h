#pragma once
// Windows that open again where they stood.
class QWidget;

// From now on the window opens where it stood when it was last hidden (where
// the game placed it, or where the player dragged it), unless the game moves
// it while it is hidden.
void keepplace(QWidget& window);
