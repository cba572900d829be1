#pragma once
// Pop-up pickers (a calendar, a list, a tree shown with Qt::Popup under a field).

class QWidget;

// Shows `popup` at its present size just under `under`, or just above it when the room
// below is too small, kept inside the screen's available area so that none of it is
// cut off; then raises it.
void showPopupUnder(QWidget* popup, const QWidget* under);
