#pragma once
// The invoicing departments and their tax-control keys ("开票部门对应税控钥匙设置"):
// a department tree; for the chosen department its office and its key row (key
// identifier and password, the invoicing computer, seller address and bank, key SN).
#include <QDialog>
#include <QList>

#include "invoicing/taxdevicedata.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frm开票部门对应税控钥匙设置 : public QDialog {
public:
    explicit frm开票部门对应税控钥匙设置(QWidget* parent = nullptr);

    void buildTree(); // 开票部门树刷新
    // Chooses the department of a node (a click; again after a save, a delete, "已删除").
    void chooseDepartment(QTreeWidgetItem* node);
    void chooseDepartment(const QString& code);
    void toggleAdd(); // Command4
    void save();      // Command1
    void remove();    // Command3

protected:
    void showEvent(QShowEvent* e) override;

private:
    // A new key being entered ("新增" pressed; the button then cancels it), with its caption.
    void setAdding(bool on);
    bool m_adding = false;
    void setEditable(bool on);

    QTreeWidget* m_tree = nullptr; // TreeView1
    QGroupBox* m_frame = nullptr;
    QList<QLineEdit*> m_text;        // Text1(0..8)
    QLineEdit* m_office = nullptr;   // Text3
    QLineEdit* m_state = nullptr;    // Text2
    QCheckBox* m_retired = nullptr;  // Check1
    QPushButton* m_save = nullptr;   // Command1
    QPushButton* m_delete = nullptr; // Command3
    QPushButton* m_add = nullptr;    // Command4
    QTreeWidgetItem* m_current = nullptr;
    qint64 m_rowId = 0;
    invoicing::Office m_shownOffice; // the office shown in Text3
    bool m_loaded = false;
};
