#pragma once
// The office's fit-out registrations in a tree: those running under "装修中", those
// ended within the completion date range under "装修结束", each node keyed by its
// registration (K, Y or J and the id) in its data.
#include <QList>
#include <QWidget>
#include <functional>

#include "fitout/fitoutdata.h"
#include "reference/reference_data.h"

class CodedCombo;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class FitoutTreePanel : public QWidget {
    Q_OBJECT
public:
    // The completion date range starts as the last month to today.
    explicit FitoutTreePanel(QWidget* screen);

    // The offices the user may choose, none chosen.
    void setOffices(const QList<reference::OfficeChoice>& offices);
    // The buildings the user may see, handed in once.
    void setBuildings(const QList<qint64>& buildings) { m_buildings = buildings; }
    const QList<qint64>& buildings() const { return m_buildings; }

    // The chosen office's code.
    QString officeCode() const;
    QString officeName() const;
    bool hasOffice() const; // an office is chosen

    // Told when the user chooses an office, and clicks a node of the tree.
    std::function<void()> onOfficeChosen;
    std::function<void(QTreeWidgetItem* node)> onNodeClicked;
    // Lists the office's registrations again (the range read from its boxes).
    void rebuild();
    QTreeWidgetItem* addNode(QTreeWidgetItem* branch, const fitout::TreeEntry& e);
    QTreeWidgetItem* nodeOf(const QString& key) const;
    // A registration just saved, current under "装修中".
    void addRunning(const fitout::TreeEntry& e);
    // The registration's node moves under "装修结束" with the finished key.
    void moveToEnded(qint64 id);

private:
    CodedCombo* m_officeBox = nullptr;  // Combo1: office: "code name", the code as item data
    QTreeWidget* m_tree = nullptr;      // TreeView1: the registrations, running and ended
    QLineEdit* m_fromBox = nullptr;     // Text1(8): the completion date range's start
    QLineEdit* m_toBox = nullptr;       // Text1(9): its end

    QList<qint64> m_buildings;
};
