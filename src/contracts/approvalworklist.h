#pragma once
// The approval screen's worklist (TreeView1): the contracts waiting for the signed-in
// user's department and post, or those it has answered, grouped by department. The
// tree keeps each contract's number on its node; an answered contract leaves it.
#include <QTreeWidget>
#include <optional>

class ApprovalWorklist : public QTreeWidget {
    Q_OBJECT
public:
    explicit ApprovalWorklist(QWidget* screen);

    // Lists the contracts awaiting the user's decision (answered: those it has given),
    // the node of `shown` current; on a failure the tree hides and the user is told.
    void load(bool answered, const QString& shown);
    // The node of a contract, nullptr when it is not listed.
    QTreeWidgetItem* nodeOf(const QString& number) const;
    // The contract of a node; none for a group or no node.
    static std::optional<QString> contractOf(const QTreeWidgetItem* node);
    // The answered contract leaves the tree, and its group when it was the last one;
    // no node is current after.
    void removeContract(const QString& number);
};
