#include "property/frm房源一览表.h"

frm房源一览表::frm房源一览表(QWidget* parent) : UnitBoard(Kind::List, parent)
{
    setObjectName(QStringLiteral("frm房源一览表"));
    setWindowTitle(QStringLiteral("商铺一览表"));
}

frm房源一览表* openUnitPicker(const QString& officeCode, const QDate& start, UnitBoard::PickHandler onConfirm)
{
    auto* board = new frm房源一览表;
    board->setAttribute(Qt::WA_DeleteOnClose);
    board->startContractPicking(officeCode, start, std::move(onConfirm));
    return board;
}
