#pragma once
// The attribute list screens of customers and owners: one design on two tables.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class AttributeListScreen : public QWidget {
    Q_OBJECT
public:
    AttributeListScreen(const QString& table, const QString& caption, QWidget* parent = nullptr);

    // The chosen colour value; the no-colour value while none is chosen.
    qint64 chosenColour() const { return m_colour; }
    void chooseColour(int swatch);
    void newOrCancelClicked(); // Command1
    void saveClicked(); // Command2
    // Deletes the chosen attribute after a question, unless a customer (owner) carries it.
    void deleteClicked(); // Command4
    void attributeClicked(QTreeWidgetItem* node); // TreeView1_NodeClick

private:
    // Controls by role, the control name beside each.
    QLabel* m_colourSample = nullptr;    // Label2: the chosen colour ("对应颜色")
    QPushButton* m_saveButton = nullptr; // Command2 "保存"
    QTreeWidget* m_attributes = nullptr;  // TreeView1: the attributes, one node each
    QLineEdit* m_fields[2] = {};          // Text1: 0 number ("编号", 自动编号, read only), 1 attribute ("属性")
    QToolButton* m_swatches[18] = {};     // Label3: palette swatches
    QPushButton* m_newOrCancel = nullptr; // Command1: new / cancel: "新增" / "取消"
    QPushButton* m_close = nullptr;       // Command3: close: "关闭"
    QPushButton* m_delete = nullptr;      // Command4: delete: "删除"

    // A new attribute being entered ("新增" pressed; Command1 then cancels it), with its caption.
    void setAdding(bool on);
    bool m_adding = false;
    void load();
    void setSample(qint64 colour);
    QTreeWidgetItem* addNode(qint64 id, const QString& number, const QString& name, qint64 colour);

    QString m_table;
    qint64 m_colour;
};

class frm客户属性设置 : public AttributeListScreen {
public:
    explicit frm客户属性设置(QWidget* parent = nullptr);
};

class frm业主属性设置 : public AttributeListScreen {
public:
    explicit frm业主属性设置(QWidget* parent = nullptr);
};
