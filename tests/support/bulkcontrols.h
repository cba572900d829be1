#pragma once
// The large payer's collection screen (frm大业主收款处理) as its tests reach it: each
// panel and control found by its object name under the screen.
#include <QString>
#include <QWidget>

#include "collection/bulkconditionpanel.h"
#include "collection/bulklistpanel.h"
#include "collection/bulkmismatchpanel.h"
#include "collection/bulkreceiptpanel.h"
#include "support/findcontrol.h"

class QComboBox;

namespace bulk {

template <class T> T* control(const QWidget& w, const char* name)
{
    return ui::control<T>(&w, QString::fromUtf8(name));
}

// A control of one of the screen's panels (Picture2 the list, Picture3 the
// conditions, Picture4 the receipt, Picture5 the mismatch panel).
template <class T> T* inPanel(const QWidget& w, const char* panel, const QString& name)
{
    return ui::control<T>(control<QWidget>(w, panel), name);
}
template <class T> T* inPanel(const QWidget& w, const char* panel, const char* name)
{
    return inPanel<T>(w, panel, QString::fromUtf8(name));
}

inline QComboBox* officeChoice(const QWidget& w)
{
    return control<QComboBox>(w, "Combo3");
}
inline collection::BulkListPanel* list(const QWidget& w)
{
    return control<collection::BulkListPanel>(w, "Picture2");
}
inline collection::BulkConditionPanel* conditions(const QWidget& w)
{
    return control<collection::BulkConditionPanel>(w, "Picture3");
}
inline collection::BulkReceiptPanel* receipt(const QWidget& w)
{
    return control<collection::BulkReceiptPanel>(w, "Picture4");
}
inline collection::BulkMismatchPanel* mismatch(const QWidget& w)
{
    return control<collection::BulkMismatchPanel>(w, "Picture5");
}

} // namespace bulk
