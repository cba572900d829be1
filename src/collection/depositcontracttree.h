#pragma once
// The left column of the deposit screen: the office, the tree of its buildings within
// the operator's range with their contracts in force and ended, and the search bar that
// finds contracts by their node text one after the other. The column keeps the nodes in
// the order it built them and the search's place; a contract chosen (clicked or found)
// goes to the screen.
#include <QList>
#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace collection {

class DepositContractTree : public QWidget {
    Q_OBJECT
public:
    explicit DepositContractTree(QWidget* screen);

    // Runs the tree's read the way the screen runs its own (its failure message).
    std::function<bool(const std::function<void()>&)> guarded;
    // A node was clicked, or found by the search.
    std::function<void(QTreeWidgetItem*)> nodeChosen;

    // The buildings the operator may see (BuildingRange).
    void setRange(const QList<qint64>& buildingIds) { m_range = buildingIds; }
    QString officeCode() const; // the office chosen, as item data
    QString officeName() const;
    // An office listed in Combo3 (its code as item data, its name kept), and none chosen.
    void addOffice(const QString& text, const QString& code, const QString& name);
    void chooseNoOffice();
    // Whether a node names a contract, and the contract it names.
    static bool isContract(const QTreeWidgetItem* node);
    static QString contractNo(const QTreeWidgetItem* node);
    // The nodes in the order the tree was built.
    const QList<QTreeWidgetItem*>& nodes() const { return m_nodes; }

    void Combo3_Click();   // an office chosen: its tree built anew
    void Command21_Click(); // 查询 / 下一个

private:
    QComboBox* m_officeChoice = nullptr;   // Combo3 "管理项目": offices, codes as item data
    QTreeWidget* m_tree = nullptr;         // TreeView4
    QWidget* m_searchBar = nullptr;        // Picture4
    QComboBox* m_searchBy = nullptr;       // Combo9 "定位"
    QLineEdit* m_searchText = nullptr;     // Text13 "值"
    QPushButton* m_searchButton = nullptr; // Command21

    // A search under way: the button goes on to the next match ("下一个") instead of searching anew ("查询").
    void setSearchNext(bool on);
    bool m_searchNext = false;
    QList<qint64> m_range;           // BuildingRange
    QList<QTreeWidgetItem*> m_nodes; // in the order the tree was built
    int m_lastFound = 0;             // LastFoundNode, counted from 1
};

} // namespace collection
