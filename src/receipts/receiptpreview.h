#pragma once
// The receipt on screen at its true size: the page with the layout's lines and
// texts drawn, and one editable box per data field holding the value to print.
#include <QList>
#include <QWidget>
#include <functional>

#include "receipts/receiptsheet.h"

class QLineEdit;

class ReceiptPreviewPage : public QWidget {
public:
    explicit ReceiptPreviewPage(QWidget* parent = nullptr);
    // Shows the sheet; a box edited by the user writes its text back through `edited`.
    void setSheet(const receipts::ReceiptSheet& sheet, std::function<void(int field, const QString& text)> edited);
    // Puts a new value in one box (the receipt number once it is known).
    void setValue(int field, const QString& text);
    // One box shown, not typed over (a stored value: money, its capitals, the number).
    void setReadOnly(int field);
    double pixelsPerMm() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    ReceiptLayout m_layout;
    QList<QLineEdit*> m_boxes;
};
