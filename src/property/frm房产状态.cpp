/*
 * Runs the shared unit board in its Status kind under this title.
 */
#include "property/frm房产状态.h"

frm房产状态::frm房产状态(QWidget* parent) : UnitBoard(Kind::Status, parent)
{
    setObjectName(QStringLiteral("frm房产状态"));
    setWindowTitle(QStringLiteral("商铺状态"));
}
