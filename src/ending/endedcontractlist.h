#pragma once
// The left of the early settlement screen: the office ("选择商场") and its terminated,
// unsettled contracts ("已中止商户合同列表"), one node a contract, keyed by its number.
// It keeps the buildings the user may see, read once with the offices.
#include <QWidget>
#include <functional>

class Db;
class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;
struct Session;

class EndedContractList : public QWidget {
    Q_OBJECT
public:
    explicit EndedContractList(QWidget* screen);

    // Told when the user picks an office (Combo1) and clicks a contract (TreeView1).
    std::function<void()> officeActivated;
    std::function<void(QTreeWidgetItem*)> contractClicked;

    // No office chosen; whether one is, and its code.
    void chooseNoOffice();
    bool hasOffice() const;
    QString officeCode() const;

    // The user's offices and the buildings of the user's range.
    void loadChoices(Db& db, const Session& user);
    QString BuildingRangeList() const;
    // Lists the ended contracts of the chosen office in the user's buildings; false (the
    // list as it was) when the user has no building range, which it says, or the read failed.
    bool listOffice();
    // The contract number a node stands for.
    static QString numberOf(const QTreeWidgetItem* node);
    // Shows the node as the chosen contract, the others plain.
    void markChosen(QTreeWidgetItem* node);
    // Takes a settled contract off the list.
    void remove(const QString& number);

private:
    // Controls by role, the control name beside each.
    QComboBox* office = nullptr;      // Combo1: the office ("选择商场")
    QTreeWidget* contracts = nullptr; // TreeView1: "已中止商户合同列表": the ended contracts of the office

    QList<qint64> m_buildings;
};
