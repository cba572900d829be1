#pragma once
// The payer column of the cashier's collection screen: the management office, the
// payer trees of the office (contracts by building with their ended years, households
// by building, parking spaces by garage) and the locate bar under them. The finder
// keeps the kind of payer chosen, the nodes of each tree in the order they were added,
// the office each tree was last built for and the operator's buildings; what a chosen
// node loads is the screen's.
#include <QList>
#include <QWidget>
#include <functional>

#include "collection/frontdesk.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace collection {

struct ContractNode;

class DeskPayerFinder : public QWidget {
    Q_OBJECT
public:
    explicit DeskPayerFinder(QWidget* screen);

    // Runs the finder's reads the way the screen runs its own (busy pointer, its
    // failure message naming the step).
    std::function<void(const QString& what, const std::function<void()>& work)> guarded;
    // A node the locate bar found: the screen chooses it as a click on it does.
    std::function<void(QTreeWidgetItem* node)> nodeFound;
    // The value to locate edited: the screen empties what the last payer showed.
    std::function<void()> locateEdited;
    // The office chosen by the cashier (Combo3), and a node of a kind's tree clicked.
    std::function<void()> officeActivated;
    std::function<void(PayerType kind, QTreeWidgetItem* node)> nodeClicked;
    // The cursor on the office list.
    void focusOffice();

    // The offices of the desk and the operator's buildings, read when the screen opens.
    void listOffices(Db& db, const QString& userNo);
    QString officeCode() const;
    bool officeChosen() const;

    PayerType kind() const { return m_kind; }
    void chooseKind(PayerType kind) { m_kind = kind; }
    // The chosen kind's tree shown, built again unless it was built for this office;
    // the locate bar starts again in it.
    void showKind();
    // The locate bar's ways for the chosen kind, none chosen.
    void listLocateWays();
    // The office chosen: every tree is to be built again, the same office too.
    void officeChanged();
    // The chosen kind's tree built again for the office.
    void buildShownTree();

    // The node chosen in a kind's tree (none when nothing is chosen), and a node chosen there.
    QTreeWidgetItem* currentNode(PayerType t) const;
    void setCurrentNode(PayerType t, QTreeWidgetItem* node);
    // Nodes of a tree in the order they were added (positions from 1 in the locate bar).
    const QList<QTreeWidgetItem*>& nodes(PayerType t) const;
    // An ended year's node of the contract tree opened on its contracts, once.
    void openEndedYear(QTreeWidgetItem* year);
    // A building's node of the household tree opened on its households, once.
    void openHouseholdBuilding(QTreeWidgetItem* building);

    // Handlers.
    void locateClicked();      // Command21
    void locateValueChanged(); // Text13
    void locateWayChosen();    // Combo9

signals:
    // The office shown in Combo3 changed, by the cashier or by the code.
    void officeShown();

private:
    // The controls, by role, each with its control name.
    QComboBox* m_office = nullptr;          // Combo3: the management office, its code as item data
    QStackedWidget* trees = nullptr;        // the tree of the kind chosen
    QTreeWidget* m_merchantTree = nullptr;  // TreeView4: merchants: their contracts
    QTreeWidget* m_householdTree = nullptr; // TreeView1: households, by building
    QTreeWidget* garageTree = nullptr;      // TreeView2: parking payers, by garage
    QComboBox* m_locateBy = nullptr;        // Combo9: locate by: "按客户名称" / "按商铺编号"
    QLineEdit* m_locateValue = nullptr;     // Text13: the value to locate: "值"
    QPushButton* m_locateButton = nullptr;  // Command21: locate: "查询"

    QTreeWidget* tree(PayerType t) const;
    void buildTree(PayerType t);
    QTreeWidgetItem* addNode(PayerType t, QTreeWidgetItem* parent, const QString& key, const QString& text, const QVariant& tag = QVariant());
    // A contract node of the merchant tree: its text as ContractNode::text(), the
    // contract's 座落 as its tag, and its number, counterparty and overdue mark kept.
    QTreeWidgetItem* addContractNode(QTreeWidgetItem* parent, const QString& key, const ContractNode& c);
    void run(const QString& what, const std::function<void()>& work);

    PayerType m_kind = PayerType::Merchant;
    LocateSearch m_locate;
    QList<QTreeWidgetItem*> m_nodes[3];
    int m_builtFor[3] = {-1, -1, -1}; // the office (list position) each tree was last built for
    QList<qint64> m_operatorBuildings;
};

} // namespace collection
