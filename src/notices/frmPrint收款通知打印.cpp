/*
 * Hands the base screen its SecondScreen tag and the parent, nothing more.
 */
#include "notices/frmPrint收款通知打印.h"

frmPrint收款通知打印::frmPrint收款通知打印(QWidget* parent) : frm收款通知打印(SecondScreen{}, parent) {}
