#pragma once
// The deposit screen (frm押金处理) as its tests reach it: each panel found by its object
// name under the screen, and a control by its name inside its panel.
#include <QString>
#include <QWidget>

#include "collection/depositcollectionstrip.h"
#include "collection/depositcontractheader.h"
#include "collection/depositcontracttree.h"
#include "collection/depositopenpanel.h"
#include "collection/depositreceiptpanel.h"
#include "collection/depositrefundpanel.h"
#include "collection/depositstatuspanel.h"
#include "support/findcontrol.h"

namespace deposit {

inline collection::DepositContractTree* contracts(const QWidget& w)
{
    return ui::control<collection::DepositContractTree>(&w, QStringLiteral("contractTree"));
}
inline collection::DepositContractHeader* header(const QWidget& w)
{
    return ui::control<collection::DepositContractHeader>(&w, QStringLiteral("Frame10"));
}
inline collection::DepositOpenPanel* openDeposits(const QWidget& w)
{
    return ui::control<collection::DepositOpenPanel>(&w, QStringLiteral("Frame3"));
}
inline collection::DepositStatusPanel* status(const QWidget& w)
{
    return ui::control<collection::DepositStatusPanel>(&w, QStringLiteral("Frame8"));
}
inline collection::DepositRefundPanel* refunds(const QWidget& w)
{
    return ui::control<collection::DepositRefundPanel>(&w, QStringLiteral("Frame1"));
}
inline collection::DepositReceiptPanel* receipt(const QWidget& w)
{
    return ui::control<collection::DepositReceiptPanel>(&w, QStringLiteral("Frame5"));
}
inline collection::DepositCollectionStrip* strip(const QWidget& w)
{
    return ui::control<collection::DepositCollectionStrip>(&w, QStringLiteral("Frame4"));
}

// A control of a panel by its name ("Combo2", "MSFlexGrid1" …).
template <class T> T* in(const QWidget* panel, const char* name)
{
    return ui::control<T>(panel, QString::fromUtf8(name));
}

} // namespace deposit
