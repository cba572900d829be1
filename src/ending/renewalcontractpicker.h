#pragma once
// The renewal screen's contract picker: the chosen office's contracts to renew as a
// tree, one node per contract ("编号 商户"), and the search by tenant name ("按商户名称")
// that finds them one after the other ("查询" / "下一个"). The picker keeps the search's
// place and tells the screen which contract a search found. The tree stands in the
// screen's left column and the search in its command bar, each built in the widget it
// is given, in the screen's order.
#include <QList>
#include <QObject>
#include <functional>

#include "ending/renewal.h"

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class RenewalContractPicker : public QObject {
    Q_OBJECT
public:
    // Builds the tree in `column`.
    explicit RenewalContractPicker(QWidget* column);
    // Builds the search in `bar`.
    void buildSearch(QWidget* bar);

    // A contract found by the search; a contract's node clicked.
    std::function<void(QTreeWidgetItem*)> contractFound;
    std::function<void(QTreeWidgetItem*)> contractClicked;
    // The tree into the screen's left column, the search's box and button into its bar.
    void placeTree(QBoxLayout* column, int stretch);
    void placeSearch(QBoxLayout* bar);

    // The tree shows `contracts`.
    void show(const QList<ending::renewal::TreeContract>& contracts);
    // The 1-based place of the node last found; 0 before a search and after it ran through.
    int searchPosition() const { return m_searchPosition; }

    void searchClicked(); // Command4: 查询 / 下一个

private:
    // Controls by role, the control name beside each.
    QTreeWidget* m_contracts = nullptr; // TreeView1: the office's contracts to renew
    QLineEdit* m_searchText = nullptr;  // Text13: "值": the tenant name searched for ("按商户名称")
    QPushButton* m_search = nullptr;    // Command4: search: "查询" / "下一个"

    // A search under way: Command4 goes on to the next match ("下一个") instead of searching anew ("查询").
    void setSearchNext(bool on);
    bool m_searchNext = false;
    int m_searchPosition = 0;
};
