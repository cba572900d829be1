#include "property/frm房源一览表.h"

#include <QCloseEvent>
#include <QPointer>

namespace {

// The one board that picks units for the contract screen, from its opening until it
// closes: a second "商铺选择" brings it forward instead of opening another picker.
QPointer<frm房源一览表>& pickingBoard()
{
    static QPointer<frm房源一览表> board;
    return board;
}

} // namespace

frm房源一览表::frm房源一览表(QWidget* parent) : UnitBoard(Kind::List, parent)
{
    setObjectName(QStringLiteral("frm房源一览表"));
    setWindowTitle(QStringLiteral("商铺一览表"));
}

void frm房源一览表::closeEvent(QCloseEvent* e)
{
    UnitBoard::closeEvent(e);
    // Closed, it waits for its deletion; the next picking opens a fresh board.
    if (e->isAccepted() && pickingBoard() == this) pickingBoard() = nullptr;
}

frm房源一览表* openUnitPicker(const QString& officeCode, const QDate& start, UnitBoard::PickHandler onConfirm)
{
    QPointer<frm房源一览表>& board = pickingBoard();
    if (!board) {
        board = new frm房源一览表;
        board->setAttribute(Qt::WA_DeleteOnClose);
    }
    board->startContractPicking(officeCode, start, std::move(onConfirm));
    return board;
}
