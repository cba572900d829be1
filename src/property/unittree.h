#pragma once
// The unit editor's tree (TreeView1): the buildings of the office's range, each with
// its current units under it. A building's node is keyed "L<id>", a unit's "D<id>";
// the chosen node is marked.
#include <QList>
#include <QTreeWidget>

class UnitTree : public QTreeWidget {
public:
    explicit UnitTree(QWidget* parent);

    // The office whose buildings are listed and the operator's building list ("12,15").
    void setOffice(const QString& officeCode) { m_office = officeCode; }
    void setBuildingList(const QString& ids);
    // Lists the buildings of the range with their current units; none without a range.
    void load();
    bool loaded() const { return m_loaded; }

    // The node of a key ("L12", "D34"); nullptr when none has it.
    QTreeWidgetItem* findNode(const QString& key);
    QTreeWidgetItem* buildingNode(qint64 buildingId);
    QTreeWidgetItem* unitNode(qint64 unitId);
    // Whether a node is a building's, and the building's or unit's id it stands for.
    static bool isBuilding(const QTreeWidgetItem* node);
    static qint64 idOf(const QTreeWidgetItem* node);

    // Marks a node as the chosen one (and makes it current); nullptr unmarks all.
    void mark(QTreeWidgetItem* node);
    // A unit just stored, under its building's node: the building opens, the unit is marked.
    void addUnit(qint64 buildingId, qint64 unitId, const QString& number);

private:
    QTreeWidgetItem* addUnitNode(QTreeWidgetItem* building, qint64 unitId, const QString& number);

    QString m_office;
    QList<qint64> m_range;
    bool m_loaded = false; // listed once, when the window is first shown or on load()
};
