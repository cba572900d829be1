#pragma once
// The contract screen's button bar (Picture1): the list shown or hidden ("◀" / "▶"),
// the list's search laid in by the list panel, and the record's commands: "新增"
// (reading "取消" while adding), "确定", "提交" (the route's steps once submitted),
// "删除", "作废", "合同文本生成" and "退出". The screen hands the bar its requests and
// turns commands on and off through it; the bar keeps what "提交" does for the
// contract on screen.
#include <QFrame>
#include <functional>

#include "common/listscreen.h"

class QPushButton;

namespace contracts {

struct Commands;
class ContractListPanel;

class ContractActionBar : public QFrame {
    Q_OBJECT
public:
    // The bar under the page, its caption of "新增" following the screen's mode; the
    // list is the one "◀" and "▶" hide and show, its search laid into the bar.
    ContractActionBar(ListScreen* screen, ContractListPanel* list);

    // No contract: "删除", "提交" and "作废" off, "提交" submitting again.
    void clear();
    // What the contract's state allows of the record's commands.
    void applyCommands(const Commands& k);
    // Whether "提交" submits the contract; otherwise it shows the route's steps.
    bool submits() const { return m_submits; }
    // The contract was submitted: "提交" now shows its route ("流转信息").
    void showSubmitted();

    // The record's commands pressed, as the screen wires them.
    struct Requests {
        std::function<void()> addNew, confirm, submit, remove, makeDocument, close;
    };
    void setRequests(const Requests& requests);
    // The commands the screen turns on and off itself.
    enum class Command { AddNew, Confirm, MakeDocument };
    void enable(Command c, bool on);

    void showListClicked(); // Command28
    void hideListClicked(); // Command29

    // Members by role, the control name beside each.

private:
    // Controls by role, the control name beside each.
    QPushButton* hideListButton = nullptr; // Command29 "◀" "隐藏合同列表"
    QPushButton* showListButton = nullptr; // Command28 "▶" "显示合同列表"
    QPushButton* voidButton = nullptr;     // Command10 "作废"
    QPushButton* closeButton = nullptr;    // Command6 "退出"
    QPushButton* m_addNew = nullptr;       // Command1: "新增" / "取消"
    QPushButton* m_confirm = nullptr;      // Command2: "确定"
    QPushButton* m_submit = nullptr;       // Command9: "提交", or the route once submitted
    QPushButton* m_delete = nullptr;       // Command3: "删除"
    QPushButton* m_makeDocument = nullptr; // Command30: "合同文本生成"

    ContractListPanel* m_list = nullptr;
    bool m_submits = true; // Command9 submits ("提交"); otherwise it shows the route, with the caption it has then
};

} // namespace contracts
