#pragma once
// The left column of the meter register: the office's meters of the kind as a tree,
// sub-meters under their masters below a root named after the kind, and the search
// below it that finds meters by number, name or attribute one after the other. The
// column keeps its nodes in tree order with each meter and its attribute line, and the
// search's place; it tells the screen which node a search found. Its controls stand
// on the screen itself, laid into the column it is given.
#include "energy/meterrules.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QWidget;

namespace energy {

class RegisterTree : public QObject {
    Q_OBJECT

public:
    // Builds the controls on `screen`, laid into `column`.
    RegisterTree(QWidget* screen, QVBoxLayout* column);

    // A node found by the search; a node clicked.
    std::function<void(QTreeWidgetItem*)> nodeFound;
    std::function<void(QTreeWidgetItem*)> nodeClicked;
    // The tree's current node (null when none) and making a node current.
    QTreeWidgetItem* currentNode() const;
    void setCurrentNode(QTreeWidgetItem* node);

    // The root named `kind`, under it the meters of `office` and `kind` when both are
    // given, each with the attribute line `attributeLine` gives for its attribute code;
    // the search starts over. A failing read leaves the root alone, without a message.
    void load(const QString& office, const QString& kind, const std::function<QString(const QString&)>& attributeLine);
    QTreeWidgetItem* root() const { return m_nodes.value(0); }
    // The node of meter `number`; null when the tree does not show it.
    QTreeWidgetItem* nodeOf(const QString& number) const;
    // Takes the node of meter `number` out of the tree (its sub-nodes with it).
    void removeMeter(const QString& number);
    // `node` made current and scrolled to.
    void bringUp(QTreeWidgetItem* node);
    // The next search starts at the first meter.
    void restartSearch();

    void findClicked(); // Command11

private:
    QTreeWidget* m_meterTree = nullptr;  // TreeView1: the office's meters of the kind, sub-meters under their masters
    QComboBox* m_searchField = nullptr;  // Combo2: search field
    QLineEdit* m_searchValue = nullptr;  // Text3: search value
    QPushButton* m_findButton = nullptr; // Command11: 查找 / 下一个

    // A search under way: Command11 goes on to the next match ("下一个") instead of starting over ("查找").
    void setSearchNext(bool on);

    QList<QTreeWidgetItem*> m_nodes; // by position, the root first
    QHash<QTreeWidgetItem*, QString> m_attributeLines;
    QHash<QTreeWidgetItem*, TreeMeter> m_meters; // each meter node's loaded meter, for the search
    bool m_searchNext = false;
    int m_searchFrom = 1;
};

} // namespace energy
