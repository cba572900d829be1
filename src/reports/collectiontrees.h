#pragma once
// The condition trees of the collection reports: the office and building tree of the
// signed-in operator; what a fee-item tree (reference/feeitemtree.h) has ticked.
#include <QList>
#include <QString>
#include <QStringList>


class Db;
class Dialect;
class Decimal;
class QVariant;
class TickTree;

namespace reports {

// One building under its office.
struct RegionBuilding {
    qint64 id = 0;
    QString address;
};
struct RegionOffice {
    QString code;
    QString name;
    QList<RegionBuilding> buildings;
};
// The commercial offices (商用物业 = 1) the department serves through a current link,
// by the length of the code, then the code; under each, its buildings within the
// operator's range (楼域范围设置), by the length and text of 楼编号, then of 地址1 to 地址4.
// Two statements.
QList<RegionOffice> regionOffices(Db& db, const QString& departmentNo, const QString& operatorNo);
// Fills a tree: "Q" + office code over "L" + building id, offices with the picture of
// the fee trees' categories, buildings with that of their items.
void fillRegionTree(TickTree* tree, const QList<RegionOffice>& offices);

struct FeeItemNode {
    QString code;
    QString name;
};
// The ticked fee items of such a tree in tree order: code and the text its node shows.
QList<FeeItemNode> tickedFeeItems(const TickTree* tree);


} // namespace reports
