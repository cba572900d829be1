#pragma once
// The left column of the link screen: the meters of the office and kind chosen on the
// screen with their current links (or the ended links), each linked meter opening on
// its contract unit the first time it is chosen, and the search that finds nodes by
// their text one after the other. The column keeps the unit nodes in the order they
// were added and the search's place; it tells the screen which node was chosen
// (clicked or found) and what the node stands for. Its controls stand on the screen
// itself, laid into the column it is given: a radio button finds its fellows among
// every button under its parent, so the view choice keeps the screen as its parent.
#include <QList>
#include <QObject>
#include <functional>
#include <optional>

#include "energy/meterkeys.h"

class OverlayPanel;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QWidget;

namespace energy {

struct LinkScope;

class MeterLinkTree : public QObject {
    Q_OBJECT

public:
    // Builds the controls on `screen`, laid into `column`.
    MeterLinkTree(QWidget* screen, QVBoxLayout* column);

    // The office and kind chosen on the screen, with the operator.
    std::function<LinkScope()> scope;
    // Option1 switched to another view.
    std::function<void()> viewChanged;
    // A node clicked, or found by the search.
    std::function<void(QTreeWidgetItem*)> nodeChosen;

    // What a chosen node stands for: its meter, and the link the screen works on.
    struct Choice {
        QString meter;
        bool idle = false;  // a meter node of the current view whose meter is not in use
        QString contract;   // the linked contract's number; empty without a link
        QString buildingId; // the linked unit's building; empty without a unit
        qint64 unitId = 0;
        QString link; // the link as the screen shows it ("→" contract line, the unit line); empty without one
    };

    // The tree's current node (null when none) and making a node current.
    QTreeWidgetItem* currentNode() const;
    void setCurrentNode(QTreeWidgetItem* node);
    // While `panel` is open the tree is locked, and `others` after it.
    void lockWhileOpen(OverlayPanel* panel, const QList<QWidget*>& others) const;

    // The root and the meters of the scope in the view chosen, the search starting over.
    void load();
    bool endedView() const;
    // The meter node of `meter`; null when the tree does not show it.
    QTreeWidgetItem* meterNode(const QString& meter) const;
    // What `node` stands for; nullopt for the root. A linked meter node gets its unit
    // node here the first time.
    std::optional<Choice> choiceOf(QTreeWidgetItem* node);
    // The meter node of the current node (itself, or the meter over a unit node): its
    // text and its key; nullopt when no node is current.
    struct CurrentMeter {
        QString shown;
        LinkMeterKey key;
    };
    std::optional<CurrentMeter> currentMeter() const;

    void findClicked(); // Command7

private:
    QRadioButton* m_viewChoice[2] = {};  // Option1: view: 0 "显示已关联及未关联表具", 1 "显示已终止关联表具"
    QTreeWidget* m_meterTree = nullptr;  // TreeView1: the office's meters, each with its linked contract units
    QLineEdit* m_searchKey = nullptr;    // Text5: search key "查找关键字"
    QPushButton* m_findButton = nullptr; // Command7: 查找 / 下一个
    QLabel* m_collectingNote = nullptr;  // Picture3: "正在收集表具，请稍等..." over the screen while the tree fills

    // A search under way: Command7 goes on to the next match ("下一个") instead of starting over ("查找").
    void setSearchNext(bool on);
    bool m_searchNext = false;
    int m_searchFrom = 1;
    QList<QTreeWidgetItem*> m_unitNodes; // unit nodes of the tree, in the order they were added
};

} // namespace energy
