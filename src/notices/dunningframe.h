#pragma once
// The frame of the two dunning screens: the conditions column (notices/dunningconditions.h),
// the contract column (notices/dunningcontracts.h) and the preview box with its page and
// scroll bars. The screens add their own buttons to the two bottom panels and wire the
// commands. The arrears themselves are notices/dunningdata.h.
#include <QString>
#include <QStringList>
#include <QWidget>

#include "notices/dunningdata.h"

class DunningConditions;
class DunningContracts;
class NoticePreview;
class QScrollBar;
class QStatusBar;

class DunningFrame : public QWidget {
public:
    DunningFrame(const QString& formName, QWidget* parent);

    // The office code of the chosen office; empty when none is chosen.
    QString officeCode() const;
    // Chooses the office with this code (as a click would); false when it is not listed.
    bool chooseOffice(const QString& code);

protected:
    // The office, the fee items, the month and the refresh.
    DunningConditions* conditions() const { return m_conditions; }
    // Frame1 "合同列表": the contract tree and the screen's commands below it.
    DunningContracts* contracts() const { return m_contracts; }

    // The preview, the control name beside each: the screens on this frame draw the page.
    QWidget* previewBox = nullptr;       // PicBOX: the viewport round the page
    NoticePreview* picPrint = nullptr;   // the page shown

    // Rebuilds the contract tree for the fee items and the month in Text1; the first
    // building is expanded and chosen. `checkable` gives the nodes tick boxes.
    bool fillContractTree(const QStringList& items, bool checkable);
    // The page picture's size in millimetres (0: no page) and its placement.
    void setPageSize(double widthMm, double heightMm);
    double pageWidth() const { return m_pageWidth; }
    double pageHeight() const { return m_pageHeight; }
    void placePage();

    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QScrollBar* previewHBar = nullptr;   // HScroll1
    QScrollBar* previewVBar = nullptr;   // VScroll1
    QStatusBar* operatorBar = nullptr;   // StatusBar1: the operator, and what a refresh found
    DunningConditions* m_conditions = nullptr;
    DunningContracts* m_contracts = nullptr;
    double m_pageWidth = 0, m_pageHeight = 0;
};
