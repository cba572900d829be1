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

    QTreeWidget* TreeView1 = nullptr;   // the attributes, one node each
    QLineEdit* Text1[2] = {};           // 0 number ("编号", 自动编号, read only), 1 attribute ("属性")
    QLabel* colourSample = nullptr;     // Label2: the chosen colour ("对应颜色")
    QToolButton* Label3[18] = {};       // palette swatches
    QPushButton* Command1 = nullptr;    // new / cancel: "新增" / "取消"
    QPushButton* saveButton = nullptr;  // Command2 "保存"
    QPushButton* Command3 = nullptr;    // close: "关闭"
    QPushButton* Command4 = nullptr;    // delete: "删除"

    // The chosen colour value; the no-colour value while none is chosen.
    qint64 chosenColour() const { return m_colour; }
    void chooseColour(int swatch);
    void Command1_Click();
    void Command2_Click();
    // Deletes the chosen attribute after a question, unless a customer (owner) carries it.
    void Command4_Click();
    void TreeView1_NodeClick(QTreeWidgetItem* node);

private:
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
