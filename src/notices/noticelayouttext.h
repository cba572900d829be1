#pragma once
// The layout text pane of the payment notice screens (PicTxt): a notice type's element
// file shown as text, edited and written back to the type it was loaded from. It keeps
// that type itself; the screen places it, opens it for the chosen type and hears which
// type was written, so that it can reload its elements.
#include <QFrame>
#include <functional>

class QPlainTextEdit;
class QPushButton;

class NoticeLayoutText : public QFrame {
    Q_OBJECT
public:
    // `strict`: a text with a line the reader cannot read is refused, naming its lines
    // (the second notice screen); otherwise it is written and its lines are named after.
    NoticeLayoutText(QWidget* screen, bool strict);

    // Loads the element text of `type` and shows the pane; false (with the message told)
    // when the type has no element file.
    bool open(const QString& type);
    // 保存 (0): writes the text to the type it was loaded from; 退出 (1): hides the pane.
    void Command8_Click(int index);
    // Told the type whose element file was written.
    std::function<void(const QString& type)> written;

    // Its own controls, named by role, the control name beside.

private:
    // Controls by role, the control name beside each.
    QPlainTextEdit* textBox;       // Text4: the element file's text
    QPushButton* actionButtons[2]; // Command8: 0 保存, 1 退出

    const bool m_strict;
    QString m_type; // the type whose element text the pane holds
};
