#pragma once
// The bottom row of the meter register: adding (or cancelling the add), saving,
// deleting, moving a meter under another master (or cancelling the move), stopping,
// restarting and the exit. It keeps whether an add or a move is under way, which its
// captions show; the screen hands it its requests and enables them through it. Its buttons stand on
// the screen itself, laid into the row it is given.
#include <QObject>
#include <functional>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace energy {

class RegisterCommandBar : public QObject {
public:
    // Builds the buttons on `screen`, laid into `row`.
    RegisterCommandBar(QWidget* screen, QHBoxLayout* row);

    // A new meter being entered ("添加" pressed; Command1 then cancels it), with its caption.
    bool adding() const { return m_adding; }
    void setAdding(bool on);
    // The master meter being changed ("调整上级表具" pressed; Command10 then cancels it), with its caption.
    bool moving() const { return m_moving; }
    void setMoving(bool on);
    // The commands on a shown meter: save, delete, stop, restart and move.
    void enableShownCommands(bool on);
    // "添加" offered; save and delete offered each on its own (a new meter: save only).
    void enableAdd(bool on);
    void enableSaveAndDelete(bool save, bool remove);

    // The buttons pressed, as the screen wires them.
    struct Requests {
        std::function<void()> add, save, remove, move, stop, restart, exit;
    };
    void setRequests(const Requests& requests);

private:
    QPushButton* m_addButton = nullptr;     // Command1: 添加 / 取消添加
    QPushButton* m_saveButton = nullptr;    // Command2: 保存
    QPushButton* m_deleteButton = nullptr;  // Command4: 删除
    QPushButton* m_moveButton = nullptr;    // Command10: 调整上级表具 / 取消调整
    QPushButton* m_stopButton = nullptr;    // Command7: 停用处理
    QPushButton* m_restartButton = nullptr; // Command8: 重新启用
    QPushButton* m_exitButton = nullptr;    // Command5: 退出

    bool m_adding = false;
    bool m_moving = false;
};

} // namespace energy
