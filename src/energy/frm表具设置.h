#pragma once
// The meter register: the meters of an office and kind as a tree of masters and
// sub-meters, the meter's record in the panel beside it, adding, saving, moving a
// meter under another master, stopping and restarting, deleting and searching.
// The panels own their controls; the screen wires them, keeps whether a click on the
// tree picks a master, and runs the commands on the record.
#include <QWidget>

class QLabel;
class QStatusBar;
class QTreeWidgetItem;

namespace energy {
class MeterRecordPanel;
class RegisterCommandBar;
class RegisterScopeChoice;
class RegisterTree;
} // namespace energy

class frm表具设置 : public QWidget {
public:
    explicit frm表具设置(QWidget* parent = nullptr);

    void officeChosen(); // Combo1
    void kindChosen(); // Combo4
    void meterNodeClicked(QTreeWidgetItem* node); // TreeView1
    void addClicked(); // Command1
    void saveClicked(); // Command2
    void deleteClicked(); // Command4
    void stopClicked(); // Command7
    void restartClicked(); // Command8
    void moveClicked(); // Command10

    // Whether a click on the tree picks the master of the meter in the record.
    bool masterPickMode() const { return m_masterPick; }
    QString message() const;

private:
    energy::RegisterScopeChoice* m_scope = nullptr;   // Combo1, Combo4, Label4, Image1: office and kind
    energy::RegisterTree* m_tree = nullptr;           // TreeView1, Combo2, Text3, Command11: the meters and the search
    energy::MeterRecordPanel* m_record = nullptr;     // Frame1: the chosen meter "表具信息"
    energy::RegisterCommandBar* m_commands = nullptr; // Command1, 2, 4, 10, 7, 8, 5
    QStatusBar* m_operatorStatus = nullptr; // StatusBar1: message ("就绪") and operator

    void setMessage(const QString& text);
    // The record emptied, the master's level 1, the commands on a shown meter waiting.
    void showNoMeter();
    void showMeter(const QString& number);

    bool m_masterPick = false;
    QLabel* m_message = nullptr;
};
