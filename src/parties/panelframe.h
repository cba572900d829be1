#pragma once
// The framed panels the customer and owner screens lay over their lists: a bold
// title with an "×" button at the right of the title row, the panel's own
// controls below. A panel starts hidden.
#include <QString>

class QFrame;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace parties {

struct PanelFrame {
    QFrame* frame = nullptr;
    QHBoxLayout* head = nullptr; // the title row: title, stretch, close button
    QVBoxLayout* body = nullptr; // the title row, then what the caller adds
    QPushButton* close = nullptr;
};

// `name` is the frame's object name; the close button is named `closeName`, or
// name + "_close" when that is empty.
PanelFrame makePanelFrame(QWidget* host, const QString& name, const QString& title, const QString& closeName = QString());

} // namespace parties
